#pragma once
// The board's one reader of the pointer. Each frame it advances the idle cues, then turns the
// primary pointer into a swap of two neighbouring blocks, an aim or a tap of the armed in-game
// item, or the restricted touch of a tutorial step. It also holds the item routines: the target
// rules and preview, the drag aims, the cancel, and the five item effects on one-shot timers.
//
// Board input is open only in ReadyInput with no popup open and no item effect running. The UI
// dispatches its clicks in the input phase, before this routine runs, so a release on an item
// button disarms the item before the drag release here can see it.
#include "engine/scene/lifetime.h"
#include "engine/scene/static.h"
#include "game/board/geometry/object_utils.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace eng {
class Object;
}

namespace game {

class HexaObject;
class GlobalDataManager;

class InputManager final : public Singleton<InputManager> {
public:
    static constexpr float kFingerDepth = -1900.0f;    // the finger effect, world z
    static constexpr float kLiftedBlockDepth = -60.0f; // a target block above the blocker
    static constexpr float kFakeRaise = 0.03f;
    static inline eng::Static<double> SCISSORS_SOUND_DELAY{0.5};

    // The swap gesture: slot 0 the first cell, slot 1 the second; both empty between gestures.
    std::array<eng::Ref<HexaObject>, 2> downUpAttrs;
    // The two cells of a tutorial swap.
    std::array<eng::Ref<HexaObject>, 2> tutorialObject;
    bool isItemActive = false;    // an item effect runs: all board input closed
    bool isItemTouchDown = false; // this drag began with a touch-down in an item mode
    // The frame whose click armed an item: that click's touch was the button's, not a drag's.
    std::uint64_t armedFrame = ~std::uint64_t{0};
    eng::Ref<HexaObject> ItemMoveBlock;              // the aimed target
    std::vector<eng::Ref<HexaObject>> MoveListBlock; // the bomb and dart highlight
    eng::Ref<eng::Object> ItemFingerAniObject;
    std::array<eng::Ref<HexaObject>, 2> shovelObject;
    // The fake blocks alive (CreateManager.fakeBlocks): touch targets on empty paper cells.
    std::vector<eng::Ref<HexaObject>> fakeBlocks;
    // The board blocker, unless destruction shows its own (InputServices::blockBlocker).
    eng::Ref<eng::Object> BlockBlocker;

    void ResetDownUpAttrs();

    // --- hit test -------------------------------------------------------------------------------
    // The block whose cell shape holds the screen point: live blocks of the board in play and
    // fake blocks only; blocks back in their pool, of other boards or hidden never answer.
    HexaObject* HitTest(glm::vec2 screenPoint) const;
    HexaObject* BlockUnderPointer() const;

    // --- target rules ---------------------------------------------------------------------------
    // Hammer, bomb and dart.
    bool IsAbleToUseItem(const HexaObject& block) const;
    static bool IsScissorsTap(const HexaObject& block); // removable and uncovered
    static bool IsShovelTarget(const HexaObject& block);
    static bool IsOnPaper(const HexaObject& block);

    // --- preview and fake blocks (GameManager.SetItemUse, CreateManager's fake blocks) ---------
    void SetItemUse(bool isActive, int type);
    HexaObject* MakeFakeBlock(int x, int y);
    void DeleteFakeBlocks();
    std::vector<eng::Ref<HexaObject>> GetDartBlocks(HexaObject& block) const;
    std::vector<eng::Ref<HexaObject>> GetTriangleOnlyBlocks(const HexaObject& block) const;

    // --- arming -----------------------------------------------------------------------------------
    void CancelItem();
    void ResetShovelObject();
    void ResetItemFingerEffect();
    void ShowBlocker(bool shown);

    // --- the effects ------------------------------------------------------------------------------
    void UsePunchGunItem(HexaObject& block, bool isTutorial);
    void UseSissorItem(HexaObject& block, bool isTutorial);
    void UseNetGunItem(HexaObject& block, bool isTutorial);
    void UseDartItem(HexaObject& block, bool isTutorial);
    void UseSapItem(HexaObject& block, bool isTutorial);

    // The item is in its tutorial level: free, no count spent and no message.
    static bool IsItemTutorialLevel(int iid);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    struct Firing;
    void TutorialPath();
    void NormalMode();
    void DragMode(int iid);
    void FireTutorialItem(HexaObject& block);
    void ClearHighlight();
    void Highlight(HexaObject& target, int iid);
    eng::Object* SpawnUIEffect(const char* templateName, glm::vec3 localPosition);
    void ReturnUIEffect(const eng::Ref<eng::Object>& effect);
    void Spend(int iid);
    void Destroy(const std::vector<eng::Ref<HexaObject>>& blocks);
    void After(double seconds, std::function<void()> step);
    void PaperHit(const HexaObject& target) const;
    void LiftTile(int x, int y, bool lifted) const;
    void EndTutorialCell(bool isTutorial);
    void EndFakeUse(bool wasFake);
    eng::Object* ShovelEffect(const char* templateName, HexaObject& shown, const HexaObject& at);

    TLog log_{"InputManager"};
};

// Bomb and dart: the waiting pocket balls, which neither item touches.
bool IsWaitingPocketBall(const HexaObject& block);

} // namespace game
