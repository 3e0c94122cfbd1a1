// The playtest bot against the real puzzle scene: a seed replays to the same play, and each
// fault it watches for, planted at the first rest, ends the play as hung or broken and says why.
#include "engine/render/label.h"
#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/cell_key.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/goals/goal_manager.h"
#include "game/turn/timeline_manager.h"
#include "level_play.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace playtest;
using game::GlobalDataManager;
using game::HexaObject;

namespace {

// Dereferences the lookup unchecked, so it may be called only while a scene with an active board
// is up, as it is inside a planted fault.
GlobalDataManager& Board() { return *eng::World::FindActive<GlobalDataManager>(); }

// The first two cells in board order that hold a block.
std::vector<game::DataPos> FilledCells() {
    // Both loop conditions test the size, so the scan ends at the second block found, going along
    // x within each y. Callers index [0] and [1] without a check, so the level must have that many
    // blocks at its first rest.
    std::vector<game::DataPos> cells;
    for (int y = 0; y <= Board().maxPositionY && cells.size() < 2; ++y)
        for (int x = 0; x < game::kColumnCount && cells.size() < 2; ++x)
            if (Board().SelectBlock(x, y)) cells.push_back({x, y});
    return cells;
}

// SelectBlock gives null for an empty cell, so pass only cells that FilledCells returned.
HexaObject& BlockAt(game::DataPos c) { return *Board().SelectBlock(c.x, c.y); }

// Without a plant the hook stays an empty function and the play runs undisturbed.
PlayOptions Play(int level, std::uint64_t seed, std::function<void()> plant = {}) {
    PlayOptions o;
    o.level = level;
    o.seed = seed;
    o.atFirstRest = std::move(plant);
    return o;
}

} // namespace

TEST(Playtest, ASeedReplaysToTheSamePlayAndAnotherSeedToAnother) {
    PlayResult first = PlayLevel(Play(3, 11));
    PlayResult again = PlayLevel(Play(3, 11));
    PlayResult other = PlayLevel(Play(3, 12));
    // Checked first because two plays that broke in the same way would also compare equal below.
    ASSERT_TRUE(first.outcome == Outcome::Won || first.outcome == Outcome::Lost) << first.reason;
    EXPECT_GT(first.swaps, 0);
    EXPECT_EQ(first.trace, again.trace);
    EXPECT_EQ(first.outcome, again.outcome);
    EXPECT_EQ(first.movesLeft, again.movesLeft);
    EXPECT_EQ(first.swaps, again.swaps);
    EXPECT_DOUBLE_EQ(first.seconds, again.seconds);
    // Only the trace has to differ: two seeds may well end with the same outcome and number of
    // swaps.
    EXPECT_NE(first.trace, other.trace);
}

TEST(Playtest, AFaultAtRestBreaksThePlayAndIsNamed) {
    struct Case {
        const char* fault;
        std::function<void()> plant;
        const char* reason;
    };
    // Each reason is a fragment that must occur in the play's own reason, so a play broken by some
    // other fault fails the case.
    const Case cases[] = {
        {"a block in two cells",
         [] {
             // The second cell gives up its own block and takes a reference to the first cell's,
             // so one object sits in both.
             auto c = FilledCells();
             Board().BlockDataList.Empty(c[1].x, c[1].y);
             Board().BlockDataList.Insert(c[1].x, c[1].y, eng::Ref<HexaObject>(BlockAt(c[0])));
         },
         "is in cells"},
        {"a block off its cell",
         [] {
             eng::Object& o = BlockAt(FilledCells()[0]).GetObject();
             glm::vec3 p = o.LocalPosition();
             o.SetLocalPosition({p.x + 3.0f, p.y, p.z});
         },
         "rests at"},
        {"a pooled block on the board", [] { eng::Pools::Despawn(&BlockAt(FilledCells()[0]).GetObject()); },
         "back in its pool"},
        {"a shown block no cell holds",
         [] {
             // Only the cell lets go of the block; nothing here despawns it.
             auto c = FilledCells()[0];
             Board().BlockDataList.Empty(c.x, c.y);
         },
         "no cell holds it"},
        {"the two move counts apart",
         [] {
             auto& mirror = game::IngameDataStorage::Instance()->moveCount;
             mirror.Set(mirror.Value() + 1);
         },
         "moves apart"},
        {"goal text and count apart",
         [] {
             // The shown group counts from 1 and slots from 0, so group 1 is slots[0]. Only the
             // label changes, not the count behind it.
             auto* goals = eng::World::FindActive<game::GoalManager>();
             int n = goals->ShownGroup();
             goals->slots[static_cast<std::size_t>(n - 1)][0].text->SetText("99");
         },
         "shows \"99\""},
    };
    for (const Case& c : cases) {
        PlayResult r = PlayLevel(Play(2, 5, c.plant));
        EXPECT_EQ(r.outcome, Outcome::Broken) << c.fault;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.fault << ": " << r.reason;
        // No swaps means the fault was caught at the rest where it was planted, before the bot
        // moved.
        EXPECT_EQ(r.swaps, 0) << c.fault;
    }
}

TEST(Playtest, ATurnThatNeverEndsHangsAfterAMinuteOfGameTime) {
    PlayResult r =
        PlayLevel(Play(2, 5, [] { game::TimelineManager::Set(game::EventType::MakingBlock_Start); }));
    // The event is set once and nothing here ends it. The time bounds below leave ten seconds of
    // slack over the minute.
    EXPECT_EQ(r.outcome, Outcome::Hung);
    EXPECT_NE(r.reason.find("MakingBlock_Start"), std::string::npos) << r.reason;
    EXPECT_GE(r.seconds, 60.0);
    EXPECT_LT(r.seconds, 70.0);
}
