// The flight from a cell to its slot in the one world space of board and status bar, and what
// landings and goal-object arrivals do to the slot; the level flow's wait for empty texts.
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "game/goals/goal_icons.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"
#include "goals_fixture.h"

using namespace game;
using namespace game::test;

namespace {

using GGD = GameGlobalData;
using O = ObstacleType;
using B = BlockType;
using C = ColorType;
using L = ObstacleLayerType;

glm::vec2 XY(glm::vec3 p) { return {p.x, p.y}; }

TEST(GoalFlightTime, IsThreeTenthsPlusAnEighthPerUnit) {
    EXPECT_FLOAT_EQ(GoalManager::FlightSeconds({0.0f, 0.0f}, {2.0f, 0.0f}), 0.55f);
    EXPECT_FLOAT_EQ(GoalManager::FlightSeconds({1.0f, 1.0f}, {4.0f, 5.0f}), 0.925f);
    EXPECT_FLOAT_EQ(GoalManager::FlightSeconds({3.0f, 3.0f}, {3.0f, 3.0f}), 0.3f);
}

class FlightAtAspect : public GoalsTest, public ::testing::WithParamInterface<glm::ivec2> {};

// The slot's count text drops when the flight lands, at 0.3 + 0.125 s per world unit from the
// cell to the slot image; the image's world position is read in board units at any aspect.
TEST_P(FlightAtAspect, LandsOnTheSlotImageAfterTheFormulaTime) {
    eng::Screen::SetSize(GetParam().x, GetParam().y);
    Step(0.02f);
    Lay(GGD::GAME_COLLECT, {ColourGoal(C::Red, 5)});
    HexaObject* red = Place(3, 12, O::None, L::None, 0, B::Normal, C::Red);
    const glm::vec2 from = XY(red->GetObject().Position());
    const glm::vec2 to = XY(Slot(0).icon->GetObject().Position());
    // The status bar is on screen where the camera shows that world point.
    const glm::vec2 screen = camera->WorldToScreen(to);
    EXPECT_GT(screen.x, 0.0f);
    EXPECT_LT(screen.x, static_cast<float>(GetParam().x) * 0.3f);
    EXPECT_LT(screen.y, static_cast<float>(GetParam().y) * 0.6f);

    goals->CollectCheck(B::Normal, C::Red, O::None, red);
    ASSERT_EQ(Flying().size(), 1u);
    eng::Ref<eng::Object> fx(Flying()[0]);
    const float expected = GoalManager::FlightSeconds(from, to);
    const double start = eng::Time::Now();
    glm::vec2 last{};
    while (Texts() == "5" && eng::Time::Now() - start < 5.0) {
        if (fx) last = XY(fx->Position());
        Step(0.005f, 0.005f);
    }
    EXPECT_EQ(Texts(), "4");
    EXPECT_NEAR(eng::Time::Now() - start, expected, 0.011);
    EXPECT_NEAR(last.x, to.x, 0.15f);
    EXPECT_NEAR(last.y, to.y, 0.15f);
    EXPECT_TRUE(Flying().empty()); // given back on landing
    EXPECT_EQ(Played("sfx_ingame_ob_collect_ui_in"), 1);
}

INSTANTIATE_TEST_SUITE_P(Aspects, FlightAtAspect,
                         ::testing::Values(glm::ivec2{1024, 768}, glm::ivec2{1600, 720}));

TEST_F(GoalsTest, TheLastLandingEmptiesTheTextAndShowsTheCheckMarkOnce) {
    Lay(GGD::GAME_COLLECT, {ObstacleGoal(O::Lego, 1)});
    LandOnSlot(Slot(0), true);
    EXPECT_EQ(Texts(), "+");
    EXPECT_EQ(Played("sfx_ingame_ui_goal_complete"), 1);
    EXPECT_TRUE(Slot(0).glow->ActiveSelf());
    Step(0.1f);
    EXPECT_GT(Slot(0).text->GetObject().LocalScale().x, 1.0f); // the punch
    LandOnSlot(Slot(0), true); // an empty text stays empty: glow and sound only
    EXPECT_EQ(Texts(), "+");
    EXPECT_EQ(Played("sfx_ingame_ui_goal_complete"), 1);
    EXPECT_EQ(Played("sfx_ingame_ob_collect_ui_in"), 2);
    Step(1.0f);
    EXPECT_FALSE(Slot(0).glow->ActiveSelf());
    EXPECT_FLOAT_EQ(Slot(0).text->GetObject().LocalScale().x, 1.0f);

    // A check mark already shown by another route: no second goal-complete sound.
    Lay(GGD::GAME_COLLECT, {ObstacleGoal(O::Lego, 1)});
    Slot(0).check->SetActive(true);
    LandOnSlot(Slot(0), true);
    EXPECT_EQ(Played("sfx_ingame_ui_goal_complete"), 1);
}

TEST_F(GoalsTest, BunnyAndBearShowLargerBeforeTheyFly) {
    Lay(GGD::GAME_COLLECT, {ObstacleGoal(O::Bunny, 2), ObstacleGoal(O::Pack, 2)});
    HexaObject* grass = Place(1, 4, O::Bunny, L::Jandi_1);
    goals->CollectCheck(B::Blank, C::None, O::Bunny, grass);
    ASSERT_EQ(Flying().size(), 1u);
    eng::Object* bunny = Flying()[0];
    const glm::vec3 cell = bunny->Position();
    EXPECT_FLOAT_EQ(bunny->LocalScale().x, 1.5f);
    EXPECT_FALSE(bunny->Require("Block")->ActiveSelf());
    EXPECT_EQ(bunny->Require("Block")->Get<eng::Sprite>()->SpriteName(), "bunny");
    Step(0.65f);
    EXPECT_FALSE(bunny->Require("Block")->ActiveSelf());
    EXPECT_EQ(bunny->Position(), cell);
    Step(0.1f);
    EXPECT_TRUE(bunny->Require("Block")->ActiveSelf());
    EXPECT_TRUE(bunny->Require("Particles")->ActiveSelf());

    HexaObject* bear = Place(2, 4, O::Pack, L::Pack_1);
    goals->CollectCheck(B::Blank, C::None, O::Pack, bear);
    eng::Object* flying = Flying().back();
    EXPECT_TRUE(flying->Require("Block")->ActiveSelf());
    EXPECT_FALSE(flying->Require("Particles")->ActiveSelf());
    EXPECT_FLOAT_EQ(flying->LocalScale().x, 1.5f);
    Step(3.0f);
    EXPECT_EQ(Texts(), "1|1");
}

// A freed bear waits 0.7 s on its cell, then flies still; its flight is measured from where its
// block stands when it leaves.
TEST_F(GoalsTest, AHeldBearMeasuresItsFlightAsItLeavesAndFliesWithoutItsMotion) {
    Lay(GGD::GAME_COLLECT, {ObstacleGoal(O::Pack, 2)});
    HexaObject* bear = Place(2, 4, O::Pack, L::Pack_1);
    goals->CollectCheck(B::Blank, C::None, O::Pack, bear);
    ASSERT_EQ(Flying().size(), 1u);
    eng::Object* flying = Flying()[0];
    const glm::vec2 leaves{0.0f, -30.0f}; // far below, where its block has gone meanwhile
    bear->GetObject().SetPosition({leaves.x, leaves.y, 0.0f});
    Step(0.75f);
    EXPECT_FALSE(flying->Require("Particles")->ActiveSelf()) << "a bear flies on still";
    const float seconds = GoalManager::FlightSeconds(leaves, XY(Slot(0).icon->GetObject().Position()));
    Step(seconds - 0.1f);
    EXPECT_EQ(Texts(), "2") << "still in the air";
    Step(0.2f);
    EXPECT_EQ(Texts(), "1");
    EXPECT_TRUE(flying->Require("Particles")->ActiveSelf()) << "back in its pool with its motion on";
}

TEST_F(GoalsTest, GoalObjectsCountTheirSlotTextDownOnArrival) {
    Lay(GGD::GAME_COLLECT, {ColourGoal(C::Red, 20), ObstacleGoal(O::Pierrot, 2)});
    ASSERT_EQ(goals->jackIndex, 1);
    HexaObject* jack = Place(1, 4, O::Pierrot);
    goals->CollectCheck(B::Blank, C::None, O::Pierrot, jack); // counted, flies by its own code
    EXPECT_EQ(Counts()[1], 1);
    EXPECT_EQ(Texts(), "20|2");
    GoalManagerLink::ChangeGoalTextForJack();
    EXPECT_EQ(Texts(), "20|1");
    EXPECT_TRUE(Slot(1).glow->ActiveSelf());
    EXPECT_EQ(Played("sfx_ingame_ob_collect_ui_in"), 1);
    GoalManagerLink::ChangeGoalTextForJack();
    EXPECT_EQ(Texts(), "20|+");
    EXPECT_EQ(Played("sfx_ingame_ui_goal_complete"), 1);
    GoalManagerLink::ChangeGoalTextForJack(); // a third arrival plays nothing
    EXPECT_EQ(Played("sfx_ingame_ob_collect_ui_in"), 2);
    GoalManagerLink::ChangeGoalTextForPockeBall(); // no such goal
    goals->topSpinIndex = 3;                       // outside the shown group
    GoalManagerLink::ChangeGoalTextForTopSpin();
    EXPECT_EQ(Texts(), "20|+");
    EXPECT_EQ(Played("sfx_ingame_ob_collect_ui_in"), 2);
}

TEST_F(GoalsTest, RefreshBringsTheTextsInLineWithTheCounts) {
    Lay(GGD::GAME_COLLECT, {ColourGoal(C::Red, 5), ColourGoal(C::Blue, 1), ColourGoal(C::Green, 2)});
    Slot(1).text->SetText("");
    Slot(1).check->SetActive(true);
    goals->colCount = {4, 0, 2, 0};
    goals->ChangeGoalText();
    EXPECT_EQ(Texts(), "4|+|2");
    EXPECT_EQ(Played("sfx_ingame_ob_collect_ui_in"), 1);
    EXPECT_EQ(Played("sfx_ingame_ui_goal_complete"), 0);
}

// The level flow decides on the counts, then waits for the texts: a goal met on the counts is
// not yet done while its pictures are in the air.
TEST_F(GoalsTest, SuccessWaitsForTheFlightsToLand) {
    GameManager* flow = eng::Object::Create("GameManager", managers)->Add<GameManager>();
    Lay(GGD::GAME_COLLECT, {ColourGoal(C::Red, 1), ObstacleGoal(O::Cushion, 1)});
    EXPECT_FALSE(Turn().isMissionSuccess());
    goals->CollectCheck(B::Normal, C::Red, O::None, Place(0, 5, O::None, L::None, 0, B::Normal, C::Red));
    goals->CollectCheck(B::Blank, C::None, O::Cushion, Place(4, 5, O::Cushion));
    EXPECT_TRUE(Turn().isMissionSuccess());
    EXPECT_FALSE(flow->CheckIsText());
    EXPECT_EQ(Turn().goalText("colT2_1"), "1");
    EXPECT_TRUE(Turn().isGoalGroupShown("Collect_2"));
    Step(0.3f);
    EXPECT_FALSE(flow->CheckIsText());
    Step(3.0f);
    EXPECT_TRUE(flow->CheckIsText());
    EXPECT_EQ(Texts(), "+|+");

    // Without slot objects nothing is ever done.
    goals->slots[1].clear();
    EXPECT_FALSE(flow->CheckIsText());
}

// Flights, held pictures, paper planes and glow timers end with the puzzle scene.
TEST_F(GoalsTest, LeavingTheSceneWithPicturesInTheAirIsHarmless) {
    Paper(0, 0, TileType::Sand_Tile_Lv1);
    Lay(GGD::GAME_TILE, {ObstacleGoal(O::Bunny, 3)});
    goals->CollectCheck(B::Blank, C::None, O::Bunny, Place(1, 4, O::Bunny, L::Jandi_1));
    goals->CollectCheck(B::Blank, C::None, O::Bunny, Place(2, 4, O::Bunny, L::Jandi_1));
    goals->CheckSandTile(*TileAt(0, 0), 0);
    LandOnSlot(Slot(1), true);
    Step(0.2f);
    eng::World::RegisterScene("Elsewhere", [] { eng::Object::Create("Lobby"); });
    eng::World::LoadScene("Elsewhere");
    for (int k = 0; k < 60 && eng::World::ActiveSceneName() != "Elsewhere"; ++k)
        Step(0.05f);
    ASSERT_EQ(eng::World::ActiveSceneName(), "Elsewhere");
    EXPECT_FALSE(GoalManager::HasInstance());
    Step(3.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
