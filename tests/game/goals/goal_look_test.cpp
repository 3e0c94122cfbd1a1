// The status bar with one to four goals over a board at the narrowest and widest screens, and a
// strip of frames of a flight from the board to its slot. The PNGs land in $GABLEMOOR_SHOTS (or
// the test's temporary folder) for a look.
#include "engine/app/headless.h"
#include "game/framework/data/data_manager.h"
#include "game/net/data/user_info.h"
#include "goals_fixture.h"
#include "support/shot_path.h"

#include <algorithm>

#include <cstdlib>

using namespace game;
using namespace game::test;

namespace {

using GGD = GameGlobalData;
using O = ObstacleType;
using B = BlockType;
using C = ColorType;

using test_support::ShotPath;

// The name becomes part of every PNG's file name, so the two screen sizes never overwrite each
// other's pictures.
struct Shape {
    const char* name;
    int w, h;
};

class GoalLookTest : public GoalsTest, public ::testing::WithParamInterface<Shape> {
protected:
    // Odd rows hold one cell fewer. The formula yields colour values 1 to 6, never 0, and
    // neighbours in a row differ: row 0 alternates 1 and 4, row 1 has 3 and 6, row 2 has 5 and 2,
    // and row 3 repeats row 0.
    void FillBoard() {
        for (int y = 0; y < kRowCount; ++y)
            for (int x = 0; x < kColumnCount - (y & 1); ++x) {
                CreateManagerLink::SpawnTile({.tileType = TileType::Tile_Normal, .x = x, .y = y}, tiles);
                Place(x, y, O::None, ObstacleLayerType::None, 0, B::Normal,
                      static_cast<C>(1 + (x * 3 + y * 2) % 6));
            }
    }
};

TEST_P(GoalLookTest, OneToFourGoalsOverABoard) {
    const Shape& shape = GetParam();
    eng::Screen::SetSize(shape.w, shape.h);
    FillBoard();
    // List k holds k + 1 goals, so the number in the file name is the goal count.
    const std::vector<GoalManager::GoalList> lists = {
        {ColourGoal(C::Red, 25)},
        {ColourGoal(C::Blue, 18), ObstacleGoal(O::Lego, 6)},
        {Goal(B::Stripe1, C::Random, O::None, 4), ObstacleGoal(O::Pierrot, 2), ObstacleGoal(O::Bubble, 12)},
        {ColourGoal(C::Green, 30), Goal(B::Rainbow, C::Random, O::None, 2), ObstacleGoal(O::Pack, 5),
         ObstacleGoal(O::TopSpin, 3)},
    };
    // Gives the level label a player level to show.
    auto user = std::make_shared<UserInfoContainer>();
    user->myInfo.current_game_level = 12;
    DataManager::Instance()->SetUserDataFromServer(user);
    GameOptionInfo::MaxLevel = 300;
    eng::Headless headless(shape.w, shape.h);
    for (std::size_t k = 0; k < lists.size(); ++k) {
        Lay(GGD::GAME_COLLECT, lists[k]);
        if (k == 3) { // one goal done
            // Writing the count alone leaves the slot's text as laid out; ChangeGoalText brings
            // the two in line.
            goals->colCount[3] = 0;
            goals->ChangeGoalText();
        }
        headless.Step(2);
        ASSERT_TRUE(headless.Capture(ShotPath("goals_" + std::to_string(k + 1) + "_" + shape.name)));
    }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(GoalLookTest, AFlightFromTheBoardToItsSlot) {
    const Shape& shape = GetParam();
    eng::Screen::SetSize(shape.w, shape.h);
    FillBoard();
    Lay(GGD::GAME_COLLECT, {ColourGoal(C::Red, 3), ObstacleGoal(O::Lego, 2)});
    eng::Headless headless(shape.w, shape.h);
    headless.Step(2);
    HexaObject* red = Place(3, 14, O::None, ObstacleLayerType::None, 0, B::Normal, C::Red);
    // Hides the block in its cell so that only the flying picture shows; its position is still
    // read for the flight time below.
    red->SetActive(false);
    goals->CollectCheck(B::Normal, C::Red, O::None, red);
    const float total = GoalManager::FlightSeconds(
        {red->GetObject().Position().x, red->GetObject().Position().y},
        {Slot(0).icon->GetObject().Position().x, Slot(0).icon->GetObject().Position().y});
    // A fifth of the flight at 60 frames a second, rounded down: 4 units take 0.8 s, which gives 9
    // frames, so the sixth picture comes after 1 + 5 * 9 = 46 of 48 frames.
    const int frames = std::max(1, static_cast<int>(total / 5.0f * 60.0f));
    for (int f = 0; f < 6; ++f) {
        headless.Step(f == 0 ? 1 : frames);
        ASSERT_TRUE(headless.Capture(ShotPath("goal_flight_" + std::to_string(f) + "_" + shape.name)));
    }
    // Rounding down loses fewer than five frames over the five steps, so 20 more are enough.
    headless.Step(20); // past the landing and into the punch
    ASSERT_TRUE(headless.Capture(ShotPath("goal_flight_landed_" + std::string(shape.name))));
    EXPECT_EQ(Texts(), "2|2");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, GoalLookTest,
                         ::testing::Values(Shape{"4x3", 1024, 768}, Shape{"20x9", 1600, 720}),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so a third shape needs
                             // its own branch here.
                             return std::string(info.param.name) == "4x3" ? "FourByThree" : "TwentyByNine";
                         });

} // namespace
