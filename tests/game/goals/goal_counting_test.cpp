// Which removals count on which goals, which of them fly to their slot, and the paper tiles.
#include "game/goals/goal_icons.h"
#include "goals_fixture.h"

using namespace game;
using namespace game::test;

namespace {

using GGD = GameGlobalData;
using O = ObstacleType;
using B = BlockType;
using C = ColorType;
using L = ObstacleLayerType;

// Played once for each collect flight that starts, so the tests count flights by counting this
// sound.
constexpr const char* kFlight = "sfx_ingame_block_collect";

// The three values handed to CollectCheck, in its order.
struct Report {
    B block;
    C colour;
    O obstacle;
};

TEST_F(GoalsTest, EachKindCountsOnItsGoal) {
    struct Case {
        const char* name;
        std::shared_ptr<CollectObject> goal;
        Report report;
        // counts means the goal's number drops at once; flies means a collect flight starts and
        // the shown text follows when it lands.
        bool counts, flies;
    };
    // A goal with colour Random takes its kind in any colour, and a goal for one rocket kind takes
    // the others: Stripe1 accepts a Stripe3. A rocket goal with a fixed colour does not count even
    // for the same rocket in that colour.
    const std::vector<Case> cases = {
        {"red block", ColourGoal(C::Red, 5), {B::Normal, C::Red, O::None}, true, true},
        {"blue block on a red goal", ColourGoal(C::Red, 5), {B::Normal, C::Blue, O::None}, false, false},
        {"a red special counts as red", ColourGoal(C::Red, 5), {B::Triangle, C::Red, O::None}, true, true},
        {"boomerang of any colour",
         Goal(B::Fly, C::Random, O::None, 2),
         {B::Fly, C::Green, O::None},
         true,
         true},
        {"turtle of any colour",
         Goal(B::Star, C::Random, O::None, 2),
         {B::Star, C::Blue, O::None},
         true,
         true},
        {"TNT of any colour",
         Goal(B::Triangle, C::Random, O::None, 2),
         {B::Triangle, C::Pink, O::None},
         true,
         true},
        {"any rocket for a rocket goal",
         Goal(B::Stripe1, C::Random, O::None, 2),
         {B::Stripe3, C::Red, O::None},
         true,
         true},
        {"a turtle is no rocket",
         Goal(B::Stripe2, C::Random, O::None, 2),
         {B::Star, C::Red, O::None},
         false,
         false},
        {"a UFO goal takes any UFO",
         Goal(B::Rainbow, C::Red, O::None, 1),
         {B::Rainbow, C::None, O::None},
         true,
         true},
        {"a red rocket goal never counts",
         Goal(B::Stripe1, C::Red, O::None, 2),
         {B::Stripe1, C::Red, O::None},
         false,
         false},
        {"Lego", ObstacleGoal(O::Lego, 3), {B::Blank, C::None, O::Lego}, true, true},
        {"rope", ObstacleGoal(O::Tick, 3), {B::Blank, C::None, O::Tick}, true, true},
        {"slime bear", ObstacleGoal(O::Pack, 3), {B::Blank, C::None, O::Pack}, true, true},
        {"cushion", ObstacleGoal(O::Cushion, 3), {B::Blank, C::None, O::Cushion}, true, true},
        {"bubble", ObstacleGoal(O::Bubble, 3), {B::Blank, C::None, O::Bubble}, true, true},
        {"bunny", ObstacleGoal(O::Bunny, 3), {B::Blank, C::None, O::Bunny}, true, true},
        {"pocket ball flies by itself",
         ObstacleGoal(O::PocketBall, 3),
         {B::Blank, C::Blue, O::PocketBall},
         true,
         false},
        {"Pierrot flies by itself",
         ObstacleGoal(O::Pierrot, 3),
         {B::Blank, C::None, O::Pierrot},
         true,
         false},
        {"top flies by itself", ObstacleGoal(O::TopSpin, 3), {B::Blank, C::None, O::TopSpin}, true, false},
        {"Lego on a rope goal", ObstacleGoal(O::Tick, 3), {B::Blank, C::None, O::Lego}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int x = 0; x < 3; ++x) // balls for the pocket-ball goal's count
            Place(x, 1, O::PocketBall, L::None, 1, B::Blank, C::Blue);
        Lay(GGD::GAME_COLLECT, {c.goal});
        // Read after laying the goals rather than taken from the table, because the pocket-ball
        // goal gets its number from the balls on the board.
        const int before = Counts()[0];
        // The block is a red one in every case, whatever is reported, so the decision has to come
        // from the reported values: a blue report on a red goal must not count.
        HexaObject* block = Place(2, 4, O::None, L::None, 0, B::Normal, C::Red);
        // Earlier cases have already played this sound, so the difference is compared and not the
        // total.
        const int flightsBefore = Played(kFlight);
        goals->CollectCheck(c.report.block, c.report.colour, c.report.obstacle, block);
        EXPECT_EQ(Counts()[0], before - (c.counts ? 1 : 0));
        EXPECT_EQ(Played(kFlight) - flightsBefore, c.flies ? 1 : 0);
        Step(3.0f); // let the flights land
        // Kinds that fly by themselves lower the count but not the text here, because no collect
        // flight lands for them. A text of zero is shown as +, as for the UFO goal that goes from
        // 1 to 0.
        const int shown = before - (c.flies ? 1 : 0);
        EXPECT_EQ(Texts(), shown ? std::to_string(shown) : "+");
    }
}

TEST_F(GoalsTest, OneRemovalCountsOnEveryMatchingGoal) {
    Lay(GGD::GAME_COLLECT, {ColourGoal(C::Red, 5), Goal(B::Stripe1, C::Random, O::None, 2)});
    HexaObject* rocket = Place(1, 3, O::None, L::None, 0, B::Stripe2, C::Red);
    goals->CollectCheck(B::Stripe2, C::Red, O::None, rocket);
    // One red rocket lowers both goals, 5 to 4 and 2 to 1, and starts a flight for each.
    EXPECT_EQ(Counts(), (std::array<int, 4>{4, 1, 0, 0}));
    EXPECT_EQ(Played(kFlight), 2);
}

TEST_F(GoalsTest, FinishedObstacleGoalsStillFlyInCollectModeOnly) {
    Lay(GGD::GAME_COLLECT, {ObstacleGoal(O::Lego, 1)});
    HexaObject* block = Place(1, 3, O::Lego);
    goals->CollectCheck(B::Blank, C::None, O::Lego, block);
    // The goal is already at 0. The count stays there instead of going negative, but a second
    // flight still starts, and the complete sound is heard once.
    goals->CollectCheck(B::Blank, C::None, O::Lego, block);
    EXPECT_EQ(Counts()[0], 0);
    EXPECT_EQ(Played(kFlight), 2);
    Step(3.0f);
    EXPECT_EQ(Texts(), "+");
    EXPECT_EQ(Played("sfx_ingame_ui_goal_complete"), 1);

    // The paper tile takes slot 0, so the Lego goal moves to index 1 in tile mode.
    Paper(0, 0, TileType::Sand_Tile_Lv1);
    Lay(GGD::GAME_TILE, {ObstacleGoal(O::Lego, 1)});
    goals->CollectCheck(B::Blank, C::None, O::Lego, block);
    goals->CollectCheck(B::Blank, C::None, O::Lego, block);
    EXPECT_EQ(Counts()[1], 0);
    // Two flights from collect mode plus one: in tile mode the second report finds the goal
    // finished and starts none.
    EXPECT_EQ(Played(kFlight), 3);
}

TEST_F(GoalsTest, ClearedBubblesLowerTheBubblesStillNeeded) {
    Lay(GGD::GAME_COLLECT, {ObstacleGoal(O::Bubble, 3)});
    HexaObject* block = Place(1, 3, O::None, L::Bubble, 0, B::Normal, C::Blue);
    goals->CollectCheck(B::Blank, C::None, O::Bubble, block);
    EXPECT_EQ(Counts()[0], 2);
    // The static bubble count has to follow the goal's own number, here from 3 to 2.
    EXPECT_EQ(GoalManager::BubbleCollectCount(), 2);
}

TEST_F(GoalsTest, TileModeGoalsSitBehindThePaperSlots) {
    Paper(0, 0, TileType::Sand_Tile_Lv1);
    Paper(1, 0, TileType::Sand_Tile_BLUE_Lv1);
    Lay(GGD::GAME_TILE, {ColourGoal(C::Red, 4)});
    HexaObject* red = Place(2, 3, O::None, L::None, 0, B::Normal, C::Red);
    goals->CollectCheck(B::Normal, C::Red, O::None, red);
    // Plain and blue paper hold slots 0 and 1, so the red goal sits at 2 and drops from 4 to 3.
    EXPECT_EQ(Counts(), (std::array<int, 4>{1, 1, 3, 0}));
    // RemainCount is asked by goal, not by slot: goal 0 is the one in slot 2.
    EXPECT_EQ(goals->RemainCount(0), 3);
    Step(3.0f);
    EXPECT_EQ(Texts(), "1|1|3");
}

TEST_F(GoalsTest, PaperTilesCountOnTheirSlotAndFlyTheirPicture) {
    Paper(0, 0, TileType::Sand_Tile_Lv1);
    Paper(1, 0, TileType::Sand_Tile_BLUE_Lv1);
    Paper(2, 0, TileType::Sand_Tile_BLUE_Lv1);
    Lay(GGD::GAME_TILE, {});
    ASSERT_EQ(Texts(), "1|2");

    // One of the two blue tiles goes, so the second slot falls from 2 to 1 before anything has
    // flown.
    goals->CheckSandTile(*TileAt(1, 0), 5);
    EXPECT_EQ(Counts(), (std::array<int, 4>{1, 1, 0, 0}));
    // Early in the flight the object still shows its plane; the paper itself is checked after 0.5
    // s in all.
    Step(0.1f);
    std::vector<eng::Object*> out = Flying();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->Require("PaperPlane")->Get<eng::Sprite>()->SpriteName(), GoalIcons::Entry(11));
    Step(0.4f); // the plane goes at 0.467 s, and the paper flies
    out = Flying();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->Require("Block")->Get<eng::Sprite>()->SpriteName(), GoalIcons::Entry(11));
    EXPECT_FLOAT_EQ(out[0]->LocalScale().x, 1.0f);
    Step(3.0f);
    EXPECT_EQ(Texts(), "1|1");

    // The last plain and the last blue tile finish both slots, which gives two complete sounds.
    goals->CheckSandTile(*TileAt(0, 0), 0);
    goals->CheckSandTile(*TileAt(2, 0), 5);
    Step(3.0f);
    EXPECT_EQ(Texts(), "+|+");
    EXPECT_EQ(Played("sfx_ingame_ui_goal_complete"), 2);
    goals->CheckSandTile(*TileAt(2, 0), 5); // more paper than counted: nothing shows
    EXPECT_EQ(Counts()[1], 0);
    Step(0.1f);
    EXPECT_TRUE(Flying().empty());

    GGD::GAME_MODE = GGD::GAME_COLLECT; // paper counts in tile mode only
    // Set by hand to a number above zero, since a slot already at 0 could not show that collect
    // mode leaves it alone.
    goals->colCount = {2, 0, 0, 0};
    goals->CheckSandTile(*TileAt(0, 0), 0);
    EXPECT_EQ(Counts()[0], 2);
}

TEST_F(GoalsTest, FourSlotPaperFlightsAreLargerAndDoNotPunch) {
    Paper(0, 0, TileType::Sand_Tile_Lv1);
    Paper(1, 0, TileType::Sand_Tile_RED_Lv1);
    Lay(GGD::GAME_TILE, {ColourGoal(C::Red, 3), ColourGoal(C::Blue, 3)});
    // Two paper kinds and two colour goals fill four slots, the layout in which flights use scale
    // 1.3 instead of 1.
    ASSERT_EQ(goals->ShownGroup(), 4);
    goals->CheckSandTile(*TileAt(0, 0), 0);
    Step(0.5f);
    std::vector<eng::Object*> out = Flying();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0]->LocalScale().x, 1.3f);
    eng::Object& text = Slot(0).text->GetObject();
    // Steps in 0.02 s until slot 0 no longer starts with 1, at most 2.4 s. The text scale is
    // checked after every step, including the one in which the number changes, so even a brief
    // punch would be caught.
    for (int k = 0; k < 120 && Texts().starts_with("1"); ++k) {
        Step(0.02f, 0.02f);
        EXPECT_FLOAT_EQ(text.LocalScale().x, 1.0f);
    }
    EXPECT_EQ(Texts(), "+|1|3|3");
}

} // namespace
