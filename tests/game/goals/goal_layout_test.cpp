// The slot layout by mode, goal list and the paper on the board; what a sub-level's set-up keeps
// and clears; the goal objects' indices and the level label.
#include "game/framework/data/data_manager.h"
#include "game/goals/goal_icons.h"
#include "game/net/data/user_info.h"
#include "game/turn/game_manager.h"
#include "goals_fixture.h"

using namespace game;
using namespace game::test;

namespace {

using GGD = GameGlobalData;
using O = ObstacleType;
using T = TileType;

const std::string kWhite = "tile_paper_l1", kColour = "tile_paper_pink";

TEST_F(GoalsTest, TileLayoutsFollowThePaperOnTheBoard) {
    struct Case {
        const char* name;
        int white, colour, goals;
        int group;
        std::string texts;
        std::vector<std::string> icons; // leading paper slots
        std::array<int, 4> counts;
    };
    const std::vector<Case> cases = {
        {"both papers, one goal", 3, 2, 1, 3, "3|2|10", {kWhite, kColour}, {3, 2, 10, 0}},
        {"colour paper only, no goal", 0, 4, 0, 1, "4", {kColour}, {4, 0, 0, 0}},
        {"white paper only, no goal", 2, 0, 0, 1, "2", {kWhite}, {2, 0, 0, 0}},
        {"both papers, no goal", 1, 1, 0, 2, "1|1", {kWhite, kColour}, {1, 1, 0, 0}},
        {"white only, two goals", 2, 0, 2, 3, "2|10|10", {kWhite}, {2, 10, 10, 0}},
        {"three goals: one combined slot", 2, 1, 3, 4, "3|10|10|10", {kColour}, {3, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalDataManager::Instance()->ClearBoard();
        int x = 0, y = 0;
        auto next = [&] {
            if (++x > 4) x = 0, ++y;
        };
        for (int k = 0; k < c.white; ++k, next())
            Paper(x, y, T::Sand_Tile_Lv2);
        for (int k = 0; k < c.colour; ++k, next())
            Paper(x, y, T::Sand_Tile_BLUE_Lv1);
        Paper(x, y, T::Pogo_Tile_Sand_level1); // the pogo path's white paper is counted by none
        GoalManager::GoalList list;
        for (int k = 0; k < c.goals; ++k)
            list.push_back(ColourGoal(ColorType::Red, 10));
        Lay(GGD::GAME_TILE, list);
        EXPECT_EQ(goals->ShownGroup(), c.group);
        EXPECT_EQ(Texts(), c.texts);
        for (std::size_t s = 0; s < c.icons.size(); ++s)
            EXPECT_EQ(Icon(static_cast<int>(s)), c.icons[s]) << "slot " << s + 1;
        EXPECT_EQ(Counts(), c.counts);
        for (int g = 1; g <= 4; ++g)
            EXPECT_EQ(goals->IsGroupShown("Collect_" + std::to_string(g)), g == c.group);
    }
}

TEST_F(GoalsTest, CollectLayoutsAndTheGoalObjectsSlots) {
    Lay(GGD::GAME_COLLECT,
        {ColourGoal(ColorType::Red, 12), ObstacleGoal(O::Pierrot, 2), ObstacleGoal(O::TopSpin, 3)});
    EXPECT_EQ(goals->ShownGroup(), 3);
    EXPECT_EQ(Texts(), "12|2|3");
    EXPECT_EQ(Icon(0), "block_red");
    EXPECT_EQ(Icon(1), GoalIcons::Entry(GoalIcons::kPierrot));
    EXPECT_EQ(goals->jackIndex, 1);
    EXPECT_EQ(goals->topSpinIndex, 2);
    EXPECT_EQ(goals->pocketBallIndex, -1);
    EXPECT_TRUE(GoalManager::HasJackCollect());
    EXPECT_EQ(GGD::PierrotDestinationPosition.Get(), &Slot(1).icon->GetObject());
    EXPECT_EQ(GGD::TopSpinDestinationPosition.Get(), &Slot(2).icon->GetObject());

    // Any-colour rockets show the rocket of no colour; a UFO goal the UFO.
    Lay(GGD::GAME_COLLECT, {Goal(BlockType::Stripe1, ColorType::Random, O::None, 4),
                            Goal(BlockType::Rainbow, ColorType::Random, O::None, 1),
                            ObstacleGoal(O::Bubble, 5), ObstacleGoal(O::Pack, 2)});
    EXPECT_EQ(goals->ShownGroup(), 4);
    EXPECT_EQ(Icon(0), "rocket_td_any");
    EXPECT_EQ(Icon(1), "ufo");
    EXPECT_EQ(Icon(2), GoalIcons::Entry(GoalIcons::kBubble));
    EXPECT_EQ(Icon(3), "bear");
    EXPECT_TRUE(GoalManager::HasBubbleCollect());
    EXPECT_EQ(GoalManager::BubbleCollectCount(), 5);

    Lay(GGD::GAME_COLLECT, {}); // no goal laid out: nothing shown
    EXPECT_EQ(goals->ShownGroup(), 0);
}

TEST_F(GoalsTest, PocketBallGoalCountsTheBallsOfTheBoardInPlay) {
    for (int x = 0; x < 3; ++x)
        Place(x, 2, O::PocketBall, ObstacleLayerType::None, 1, BlockType::Blank, ColorType::Blue);
    GGD::pocketBallCount = 5; // with the balls of a later sub-board
    Lay(GGD::GAME_COLLECT, {ObstacleGoal(O::PocketBall, 1)});
    EXPECT_EQ(Texts(), "3");
    EXPECT_EQ(Counts()[0], 3);
    EXPECT_EQ(goals->pocketBallIndex, 0);
    EXPECT_EQ(GGD::collectList[0]->collectCount, 3);
    EXPECT_EQ(GGD::PocketBallDestinationPosition.Get(), &Slot(0).icon->GetObject());
}

TEST_F(GoalsTest, ASubLevelStartsFromClearedValues) {
    // Board one: both papers, a Pierrot and a bubble goal.
    Paper(0, 0, T::Sand_Tile_Lv1);
    Paper(1, 0, T::Sand_Tile_RED_Lv1);
    Lay(GGD::GAME_TILE, {ObstacleGoal(O::Pierrot, 2), ObstacleGoal(O::Bubble, 3)});
    ASSERT_EQ(goals->ShownGroup(), 4);
    ASSERT_EQ(goals->jackIndex, 2);

    // Board two: white paper only and no goals. It shows its own count, not the colour count.
    GlobalDataManager::Instance()->ClearBoard();
    Paper(0, 0, T::Sand_Tile_Lv1);
    Paper(1, 0, T::Sand_Tile_Lv3);
    Lay(GGD::GAME_TILE, {});
    EXPECT_EQ(goals->ShownGroup(), 1);
    EXPECT_EQ(Texts(), "2");
    EXPECT_EQ(Icon(0), kWhite);
    EXPECT_FALSE(goals->isColorTile);
    EXPECT_EQ(goals->jackIndex, -1);
    EXPECT_FALSE(GoalManager::HasJackCollect());
    EXPECT_FALSE(GoalManager::HasBubbleCollect());
    EXPECT_FALSE(GGD::PierrotDestinationPosition);

    // Board three after a board with both papers: three goals sit behind one combined slot and
    // count into their own slots.
    Paper(2, 0, T::Sand_Tile_GREEN_Lv1);
    Lay(GGD::GAME_TILE, {});
    ASSERT_EQ(goals->ShownGroup(), 2);
    Lay(GGD::GAME_TILE,
        {ColourGoal(ColorType::Red, 1), ColourGoal(ColorType::Blue, 1), ColourGoal(ColorType::Green, 1)});
    EXPECT_EQ(Texts(), "3|1|1|1");
    HexaObject* green = Place(0, 3, O::None, ObstacleLayerType::None, 0, BlockType::Normal, ColorType::Green);
    goals->CollectCheck(BlockType::Normal, ColorType::Green, O::None, green);
    EXPECT_EQ(Counts(), (std::array<int, 4>{3, 1, 1, 0}));
}

TEST_F(GoalsTest, ASlotWithNothingToCollectIsDoneFromTheStart) {
    Lay(GGD::GAME_TILE, {}); // a tile level without paper
    EXPECT_EQ(goals->ShownGroup(), 1);
    EXPECT_EQ(Texts(), "+");
    EXPECT_TRUE(goals->isMissionSuccess());
    Lay(GGD::GAME_COLLECT, {ObstacleGoal(O::PocketBall, 2), ColourGoal(ColorType::Red, 1)}); // no balls
    EXPECT_EQ(Texts(), "+|1");
    EXPECT_FALSE(goals->isMissionSuccess());
}

TEST_F(GoalsTest, PogoGoalAndTheLevelLabel) {
    auto user = std::make_shared<UserInfoContainer>();
    user->myInfo.current_game_level = 12;
    DataManager::Instance()->SetUserDataFromServer(user);
    GameOptionInfo::MaxLevel = 500;
    Lay(GGD::GAME_POGOSTIC, {});
    EXPECT_EQ(goals->levelText->Text(), "Lv12");
    EXPECT_EQ(Texts(), "1");
    EXPECT_EQ(Icon(0), GoalIcons::Entry(GoalIcons::kPogo));
    EXPECT_EQ(GGD::PogoDestinationPosition.Get(), &Slot(0).icon->GetObject());
    EXPECT_FALSE(goals->isMissionSuccess());
    goals->CheckPogoMode();
    EXPECT_EQ(Texts(), "+");
    EXPECT_TRUE(goals->isMissionSuccess());

    // Score mode shows nothing and is never won by play: the score stays 0.
    GGD::star_point_1 = 100;
    Lay(GGD::GAME_SCORE, {});
    EXPECT_EQ(goals->ShownGroup(), 0);
    EXPECT_FALSE(goals->isMissionSuccess());
}

TEST_F(GoalsTest, ProgressQueries) {
    Lay(GGD::GAME_COLLECT, {ColourGoal(ColorType::Red, 4), ColourGoal(ColorType::Blue, 3)});
    goals->colCount = {1, 1, 0, 0};
    EXPECT_EQ(goals->GetRequiredObjectCount(GGD::GAME_COLLECT, &GGD::collectList), 7);
    EXPECT_EQ(goals->GetLeftObjectCount(GGD::GAME_COLLECT), 2);
    EXPECT_EQ(goals->GetProgressRatioPercentile(GGD::GAME_COLLECT, &GGD::collectList), 71);
    EXPECT_EQ(goals->GetProgressRatioFloat(GGD::GAME_COLLECT, nullptr), 0.0f);
    // Pogo: the path's length, less the steps the stick has taken.
    EXPECT_EQ(goals->GetRequiredObjectCount(GGD::GAME_POGOSTIC, nullptr), 0) << "no level flow";
    GameManager* flow = eng::Object::Create("GameManager")->Add<GameManager>();
    flow->PogoTileList = {{1, 1}, {1, 3}, {1, 5}, {1, 7}};
    flow->pogoCurrentIdx = 1;
    EXPECT_EQ(goals->GetRequiredObjectCount(GGD::GAME_POGOSTIC, nullptr), 4);
    EXPECT_EQ(goals->GetLeftObjectCount(GGD::GAME_POGOSTIC), 3);
    EXPECT_EQ(goals->GetProgressRatioPercentile(GGD::GAME_POGOSTIC, nullptr), 25);
    flow->pogoCurrentIdx = 5; // one past the end once the goal is reached
    EXPECT_EQ(goals->GetLeftObjectCount(GGD::GAME_POGOSTIC), 0);
}

} // namespace
