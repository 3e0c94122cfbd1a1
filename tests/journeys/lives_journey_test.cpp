// Lives: a level given up costs one; with none left the lobby offers more instead of a level, and
// once claimed the player plays on.
#include "journey_fixture.h"

namespace journeys {
namespace {

TEST_F(Journey, LevelsGivenUpSpendTheLivesUntilNoneAreLeft) {
    StartServer();
    FirstStartToLevelTwo();
    ASSERT_FALSE(HasFatalFailure());
    const int lives = Lives();
    ASSERT_GT(lives, 0);
    for (int left = lives - 1; left >= 0; --left) {
        ASSERT_TRUE(Press("StartButton"));
        ASSERT_TRUE(Press("Start"));
        ASSERT_TRUE(InScene("Ingame_LandScape"));
        ASSERT_TRUE(Until(BoardTakesASwap, 30.0f));
        if (Live("SkipBtn")) ASSERT_TRUE(Press("SkipBtn"));
        Wait(1.0f);
        ASSERT_TRUE(Press("btnPause"));
        ASSERT_TRUE(Press("Exit"));
        ASSERT_TRUE(TapOnTo("_2_Lobby", {"Leave", "OK"})) << "popup " << ActivePopup();
        TapThroughStory();
        EXPECT_EQ(Lives(), left);
    }
    // With no life left, Play offers lives instead of the level; claimed, they play on.
    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(Until([] { return ActivePopup() == "BonusLifePopup"; }, 10.0f)) << "popup " << ActivePopup();
    EXPECT_EQ(Live("Start"), nullptr) << "a level offered with no lives";
    Look("no_lives");
    ASSERT_TRUE(Press("Claim"));
    ASSERT_TRUE(Until([] { return Lives() > 0; }, 20.0f));
    ASSERT_TRUE(Press("Start")); // the claim goes on to the level's start popup
    ASSERT_TRUE(InScene("Ingame_LandScape"));
}

} // namespace
} // namespace journeys
