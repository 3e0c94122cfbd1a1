// A new player's first start: the title, the account the server makes, the story, the first
// design bought, the rent claimed, level 1 won by swaps, and the same place after a restart.
#include "journey_fixture.h"

namespace journeys {
namespace {

TEST_F(Journey, FirstStartThroughTheTutorialsToTheSecondLevel) {
    StartServer();
    Launch();
    ASSERT_TRUE(InScene("_1_Login"));
    ASSERT_TRUE(Press("StartButton", 60.0f));
    ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
    TapThroughStory();
    ASSERT_TRUE(Press("SlotButton"));
    ASSERT_TRUE(DragOntoItsSpot());
    ASSERT_TRUE(Press("Confirm"));
    TapThroughStory();
    Look("confirmed");
    ASSERT_TRUE(Press("RentalFeeButton"));
    ASSERT_TRUE(Press("Claim"));
    Wait(2.0f);
    TapThroughStory();
    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(Press("Start"));
    ASSERT_TRUE(InScene("Ingame_LandScape"));
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_EQ(game::LevelResultChecker::currentResult, game::CURRENT_LEVEL_RESULT::SUCCESS);
    Look("won");
    ASSERT_TRUE(TapOnTo("_2_Lobby", {"TabToSkip", "OK"}));
    TapThroughStory();
    Look("back");
    EXPECT_EQ(CurrentLevel(), 2);

    // Started again, the game comes back to the same place.
    Launch();
    ASSERT_TRUE(Press("StartButton", 60.0f));
    ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
    EXPECT_EQ(CurrentLevel(), 2);
    EXPECT_TRUE(Until([] { return Live("StartButton") != nullptr; }, 20.0f)) << LiveButtons();
    EXPECT_TRUE(app_->Errors().empty()) << app_->Errors().front();
}

} // namespace
} // namespace journeys
