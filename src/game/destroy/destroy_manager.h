#pragma once
// The removal of board blocks. The destruction pass queues the blocks a match, blast, combination
// or item hands it, launches the special blocks among them, makes the specials a match earned,
// and destroys the whole queue at once in the first pass that launches nothing while no launch
// effect is in flight; each landed effect runs the pass again on its hit cells (the chain
// reaction). A wave ends with Destroy_End, on which the refill starts.
//
// The manager lives in the puzzle scene: its timers, routines and the pieces they hold end with
// it, so leaving a level in the middle of a chain touches nothing of the unloaded board.
#include "engine/scene/lifetime.h"
#include "engine/scene/static.h"
#include "engine/time/routine.h"
#include "game/board/cells/cell_kinds.h"
#include "game/board/geometry/object_utils.h"
#include "game/destroy/destroy_services.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"
#include "game/match/data_special_match.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Object;
}

namespace game {

class HexaObject;
class TileObject;

class DestroyManager final : public Singleton<DestroyManager> {
public:
    // The cover that keeps touches off the board while effects run.
    eng::Ref<eng::Object> BlockBlocker;
    // Colours taken by UFOs of the running chain; emptied at every launch effect's end.
    std::vector<ColorType> UseColorList;
    // The removal queue, in queue order.
    BlockList _deleteList;
    // Tiles whose breakable fences a blast opened; their pictures go in the destroying step.
    std::vector<eng::Ref<TileObject>> _fenceDeleteList;
    // The last special block a pass launched (the score call's destination; scoring is off).
    eng::Ref<HexaObject> specialblock;
    float deleteSpeed = 0.1f;
    // Blocks the boomerangs of the running chain must not pick again.
    BlockList FlyExceptList;

    DestroyServices services;

    // --- the pass ---------------------------------------------------------------------------
    // Edits `matchList` in place: dropped and already queued entries leave it.
    void DestoryBlocks_re(BlockList& matchList, std::vector<Data_SpecialMatch>* specialMatchList = nullptr,
                          bool isAround = false, HexaObject* pogoOBject = nullptr);
    void OnCompleteMakeSpecialBlock();
    // The UFO chain's form: launches one special every 0.5 s; holds the list across its waits.
    eng::Routine DestoryBlocks_reByRainBow(std::shared_ptr<BlockList> matchList,
                                           std::vector<Data_SpecialMatch> specialMatchList, bool isAround);

    // --- one block ----------------------------------------------------------------------------
    void DestroyBlock(HexaObject* block);
    void DeleteImmediately(HexaObject& block);
    void DeleteImmediately1(HexaObject& block);
    void CheckTileObject(HexaObject& block);
    void DeleteBlock_LogicEffect(HexaObject& block);

    // --- launches and blast shapes ------------------------------------------------------------
    // True when the launch scheduled its effect's end (only then does it count as launched).
    bool GetBlockBySpecialBlock(HexaObject* block);
    BlockList GetStripe1Blocks(HexaObject& block);
    BlockList GetStripe2Blocks(HexaObject& block);
    BlockList GetStripe3Blocks(HexaObject& block);
    BlockList GetStarBlock(HexaObject& block);
    // Also the bomb item's cells; `block` may be a fake block, never in the result.
    BlockList GetTriangleBlocks(HexaObject& block);
    // The same twelve cells without any side effect (the bomb item's preview).
    BlockList GetTriangleOnlyBlocks(HexaObject& block);
    // Codes 1 to 9 and 16; any other code changes nothing.
    void CheckDeleteFenceType(DataPos pos, int type);
    void checkDeleteColorTile(HexaObject& block, ColorType color1);

    // --- effects ------------------------------------------------------------------------------
    float ShowSpecialBlockFX(HexaObject& block, HexaObject* effectTargetBlock);
    float ShowFlyBlockFX(HexaObject& block, HexaObject& target);
    void ShowDestroyEffectAndDespawnBlock(HexaObject& block, bool isEffect);
    void ShowDestroyEffectOnly(HexaObject& block);
    float ShowSpecialEffectMatch(HexaObject* block, eng::Object& matchTarget);

    // --- the UFO ------------------------------------------------------------------------------
    // Picks a colour not yet taken in the chain, appends its removable blocks to `blockList` and
    // starts the chain sweep; the effect time, or 0 when no colour is left.
    float EffectUFO(HexaObject& UFOBlock, BlockList& blockList);
    eng::Routine ShowRainbowEffect(eng::Ref<HexaObject> rainbowBlock,
                                   std::shared_ptr<BlockList> mainMatchList);

    // --- queries --------------------------------------------------------------------------------
    bool InDeleteList(const HexaObject& block) const;
    // The block's object is out of the block pool (despawned or held back: false).
    bool IsOut(const HexaObject& block) const;
    static int EffectCount();

    // A one-shot timer that ends with this manager.
    void After(double seconds, std::function<void()> action);

protected:
    void OnDestroyed() override;

private:
    struct Launch;
    void EndOfEffect(const std::shared_ptr<Launch>& launch);
    void DestroyingStep(bool withFences);
    void EndOfWaveCheck();
    HexaObject* BoomerangTarget(HexaObject& boomerang);
    void ShowBlocker(bool show);
    // Back to the block pool, or held back while the removal queue still holds it, so that no
    // block made meanwhile can be that object.
    void DespawnBlock(HexaObject& block);
    void ReleaseHeldBlocks();
    void MakeSpecialBlock(const Data_SpecialMatch& order, std::function<void()> onComplete);
    void OpenRandomBox(int x, int y, ColorType color);

    BlockList held_;          // despawned while queued: back to the pool when the queue empties
    BlockList removedAtOnce_; // queued blocks DeleteImmediately removed: counted once already
    TLog log_{"DestroyManager"};
};

// Quest counters of destruction, process-wide, cleared by World::ResetAll.
struct DestroyQuests {
    static inline eng::Static<int> quest_random_remove{0};
    static inline eng::Static<int> quest_red_block_remove{0}, quest_orange_block_remove{0},
        quest_yellow_block_remove{0}, quest_green_block_remove{0}, quest_blue_block_remove{0},
        quest_purple_block_remove{0}, quest_pink_block_remove{0};
    // The colour's counter, or null for no colour.
    static int* ForColor(ColorType color);
};

// Blocks are compared by identity.
bool Holds(const BlockList& list, const HexaObject* block);
// The first occurrence leaves the list.
void RemoveFirst(BlockList& list, const HexaObject* block);

} // namespace game
