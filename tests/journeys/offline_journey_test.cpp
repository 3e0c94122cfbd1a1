// Playing with the server down: a level won while it is away, the game quit and started again,
// and the result caught up once the server is back, so that a fresh install finds it there.
#include "journey_fixture.h"

namespace journeys {
namespace {

TEST_F(Journey, ALevelWonWithTheServerDownReachesItOnceItIsBack) {
    StartServer();
    FirstStartToLevelTwo();
    ASSERT_FALSE(HasFatalFailure());

    StopServer();
    PlayTheNextLevel();
    ASSERT_FALSE(HasFatalFailure());
    Look("won_offline");
    EXPECT_EQ(CurrentLevel(), 3);

    // Quit, and started again with the server back.
    eng::World::SendQuit();
    StartServer();
    Launch();
    ASSERT_TRUE(Press("StartButton", 60.0f));
    ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
    EXPECT_EQ(CurrentLevel(), 3);
    Wait(10.0f);

    // The same device with nothing on it: what it finds is what the server kept.
    eng::World::SendQuit();
    player_->Close();
    fs::remove_all(root_ / "device");
    fs::create_directories(root_ / "device");
    Launch();
    ASSERT_TRUE(Press("StartButton", 60.0f));
    ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
    EXPECT_EQ(CurrentLevel(), 3) << "the level won offline never reached the server";
}

} // namespace
} // namespace journeys
