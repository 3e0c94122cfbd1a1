#pragma once
// Two special blocks swapped together, or a UFO swapped with a block: the dispatch picks the
// combination by the pair's kinds (one row of a table), the combination takes its cells at once
// (fences, tiles, marks) and starts its effects, both blocks hide, and when the combination's
// delay has passed the finish hands the hit cells to the destruction pass and spends the move.
//
// During a combination the partner carries the swap cell's coordinates, so every pattern is
// centred on the cell the dragged block entered; the finish gives it its own cell back.
//
// The manager lives in the puzzle scene: its timers and routines end with it, so leaving a level
// in the middle of a combination touches nothing of the unloaded board.
#include "engine/scene/lifetime.h"
#include "engine/scene/static.h"
#include "engine/time/routine.h"
#include "game/board/geometry/object_utils.h"
#include "game/destroy/destroy_services.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Object;
}

namespace game {

class HexaObject;

// Which routine a pair runs; the dispatch table names one per row.
enum class Combo {
    UfoUfo,
    UfoSpecial,
    FlyFly,
    FlyStripe,
    FlyTriangle,
    FlyStar,
    StripeStripe,
    TriangleStripe,
    StarStripe,
    TriangleTriangle,
    StarTriangle,
    StarStar,
};

class ComboManager final : public Singleton<ComboManager> {
public:
    // The combination's match list: the routines fill it, the UFO with a special replaces it with
    // its converted list, and the finish hands the list it holds then to destruction.
    std::shared_ptr<BlockList> matchList = std::make_shared<BlockList>();

    // On Special_SwapEnd and on RainBow_SwapEnd.
    void CheckSpecial();
    void CheckRainBowMatch();

    // The combination routines. Each fills `mainMatchList`, sets the match manager's allMatched
    // and returns its delay (seconds from the dispatch to the finish).
    float CheckRainBowXRainBow(HexaObject& block, HexaObject& block1);
    // A timed routine; its first step sets the match manager's rainBowDelay.
    eng::Routine CheckRainBowXSpecial(eng::Ref<HexaObject> block1, eng::Ref<HexaObject> block2);
    float GetFlyXFlyBlock(HexaObject* block, HexaObject* targetBlock, BlockList& mainMatchList);
    float GetFlyXStripeBlock(HexaObject& stripeBlock, HexaObject& movedBlock, bool isStripe,
                             BlockList& mainMatchList);
    float GetFlyXTriangleBlock(HexaObject& block, HexaObject* targetBlock, BlockList& mainMatchList);
    float GetFlyXStarBlock(HexaObject& block, HexaObject& targetBlock, BlockList& mainMatchList);
    float GetStripeXStripeBlock(std::vector<HexaObject*> block, BlockList& mainMatchList);
    float GetTriangleXStripeBlock(HexaObject& block, HexaObject& targetBlock, BlockList& mainMatchList);
    float GetTriangleXTriangleBlock(HexaObject& block, HexaObject& block1, BlockList& mainMatchList);
    float GetStarXStripeBlock(HexaObject& stripeBlock, HexaObject& movedBlock, BlockList& mainMatchList);
    float GetStarXTriangleBlock(HexaObject& stripeBlock, HexaObject& movedBlock, BlockList& mainMatchList);
    float GetStarXStarBlock(HexaObject& block, HexaObject& block1, BlockList& mainMatchList);

    // The routine a pair of block types runs, and the row's quest counter; none for a pair that
    // is no combination.
    struct Row {
        Combo combo;
        int* quest;
        float fixedDelay; // 0: the routine's own delay (or the UFO sweep's rainBowDelay)
    };
    static const Row* Dispatch(BlockType first, BlockType second);

    // A one-shot timer that ends with this manager.
    void After(double seconds, std::function<void()> action);

protected:
private:
    struct UfoRun;
    float Run(const Row& row, HexaObject& first, HexaObject& second);
    void FinishSpecial(eng::Ref<HexaObject> first, eng::Ref<HexaObject> second, DataPos cell1,
                       bool isSpecialByRainbow);
    void FinishRainBow(eng::Ref<HexaObject> startBlock);
    // The UFO with a special hands its converted list over once: at its own step or at the
    // finish, whichever comes first.
    void HandOver(UfoRun& run);
    float SameOrCross(std::vector<HexaObject*> block, BlockList& mainMatchList);
    float StarWith(HexaObject& stripeBlock, HexaObject& movedBlock, BlockList& mainMatchList,
                   std::string_view effect, std::string_view sound);

    std::shared_ptr<UfoRun> ufoRun_;
    TLog log_{"ComboManager"};
};

// Quest counters of the combinations, one a pair, process-wide, cleared by World::ResetAll.
struct ComboQuests {
    static inline eng::Static<int> quest_ufo_ufo_create{0}, quest_boomerang_ufo_create{0},
        quest_turtle_ufo_create{0}, quest_tnt_ufo_create{0}, quest_rocket_ufo_create{0},
        quest_boomerang_boomerang_create{0}, quest_rocket_boomerang_create{0}, quest_boomerang_tnt_create{0},
        quest_boomerang_turtle_create{0}, quest_rocket_rocket_create{0}, quest_rocket_tnt_create{0},
        quest_rocket_turtle_create{0}, quest_tnt_tnt_create{0}, quest_tnt_turtle_create{0},
        quest_turtle_turtle_create{0};
};

} // namespace game
