// A new player's first start: the title, the account the server makes, the story, the first
// design bought, the rent claimed, level 1 won by swaps, and the same place after a restart.
#include "journey_fixture.h"

namespace journeys {
namespace {

TEST_F(Journey, FirstStartThroughTheTutorialsToTheSecondLevel) {
    StartServer();
    FirstStartToLevelTwo();
    ASSERT_FALSE(HasFatalFailure());

    // Started again, the game comes back to the same place.
    Launch();
    ASSERT_TRUE(Press("StartButton", 60.0f));
    ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
    EXPECT_EQ(CurrentLevel(), 2);
    EXPECT_TRUE(Until([] { return Live("StartButton") != nullptr; }, 20.0f)) << LiveButtons();
    EXPECT_TRUE(App().Errors().empty()) << App().Errors().front();
}

} // namespace
} // namespace journeys
