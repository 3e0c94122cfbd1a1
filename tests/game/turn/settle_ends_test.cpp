// The settle decision's start drop, and the goal display test that ends a won board.
#include "turn_fixture.h"

#include <set>

namespace game::test {
namespace {

using GGD = GameGlobalData;

constexpr std::string_view kFullBoard = "R G B Y O\n"
                                        "  B Y O R G\n"
                                        "G B Y O R\n";
constexpr std::string_view kBoardWithAGap = "R G B Y O\n"
                                            "  B Y . R G\n"
                                            "G B Y O R\n";

using StartDrop = TurnTest;

// A level that starts with a drop refills its empty cells first; with none, the same call
// settles as the first one would.
TEST_F(StartDrop, EmptyCellsAreRefilledFirstElseTheFirstSettleRunsAtOnce) {
    struct Case {
        std::string_view picture;
        int drops;
        bool readyForInput;
    };
    for (Case c : {Case{kBoardWithAGap, 1, false}, Case{kFullBoard, 0, true}}) {
        SCOPED_TRACE(c.picture);
        Draw(c.picture);
        drops = 0;
        flow->isFirstCheck = false;
        flow->isStartDropBlock = true;
        GGD::INGAME_STATE = GGD::GAME_START;
        moves->moveCount = 10;
        flow->initGames();
        EXPECT_FALSE(flow->isStartDropBlock) << "the flag is spent";
        EXPECT_TRUE(flow->isFirstCheck);
        EXPECT_EQ(GGD::INGAME_STATE, GGD::GAME_PLAY);
        EXPECT_EQ(drops, c.drops);
        if (!c.readyForInput) continue;
        // The whole-board check finds nothing on a quiet board; its end brings the next settle.
        ASSERT_TRUE(RunUntil([&] { return Phase() == EventType::ReadyInput; }, 2.0f))
            << "stuck in " << EventTypeName(Phase());
    }
}

// Which goal counter texts must be empty for a won board, by mode, goal count and shown group.
TEST(GoalTexts, TheGroupInUseMustShowEveryGoalDone) {
    eng::World::ResetAll();
    std::set<std::string, std::less<>> empty, shown;
    TurnServices& s = Turn();
    s.goalText = [&](std::string_view name) -> std::optional<std::string> {
        return empty.contains(name) ? std::string() : std::string("3");
    };
    s.isGoalGroupShown = [&](std::string_view group) { return shown.contains(group); };
    struct Case {
        int mode;
        int goals;
        std::set<std::string, std::less<>> shownGroups, emptyTexts;
        bool done;
    };
    const std::set<std::string, std::less<>> four = {"colT4_1", "colT4_2", "colT4_3", "colT4_4"};
    const Case cases[] = {
        {GGD::GAME_COLLECT, 1, {}, {"colT1"}, true},
        {GGD::GAME_COLLECT, 4, {}, four, true},
        {GGD::GAME_COLLECT, 4, {}, {"colT4_1", "colT4_2", "colT4_3"}, false},
        {GGD::GAME_COLLECT, 5, {}, four, false},
        {GGD::GAME_TILE, 0, {"Collect_1"}, {"colT1"}, true},
        {GGD::GAME_TILE, 0, {"Collect_2"}, {"colT1"}, false},
        {GGD::GAME_TILE, 0, {"Collect_2"}, {"colT2_1", "colT2_2"}, true},
        {GGD::GAME_TILE, 0, {}, {"colT1", "colT2_1", "colT2_2"}, false},
        {GGD::GAME_TILE, 1, {"Collect_3", "Collect_2"}, {"colT2_1", "colT2_2"}, false},
        {GGD::GAME_TILE, 1, {"Collect_2"}, {"colT2_1", "colT2_2"}, true},
        {GGD::GAME_TILE, 2, {"Collect_4"}, four, true},
        {GGD::GAME_TILE, 3, {}, four, true},
        {GGD::GAME_TILE, 4, {"Collect_4"}, four, false},
        {GGD::GAME_POGOSTIC, 1, {}, {"colT1"}, true},
        {GGD::GAME_POGOSTIC, 1, {}, {}, false},
    };
    GameManager* flow = eng::Object::Create("GameManager")->Add<GameManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << c.mode << ", " << c.goals << " goals, case " << (&c - cases));
        GGD::GAME_MODE = c.mode;
        GGD::collectList.assign(static_cast<std::size_t>(c.goals), {});
        shown = c.shownGroups;
        empty = c.emptyTexts;
        EXPECT_EQ(flow->CheckIsText(), c.done);
    }
    eng::World::ResetAll();
}

} // namespace
} // namespace game::test
