/*
 * Checks when the reminder about full lives is scheduled and withdrawn. Losing the focus or
 * quitting schedules it from the player's life data, getting the focus back cancels it, and the
 * scene and the number of lives can rule it out. The tests read the pending requests from the
 * desktop notification service.
 */
#include "engine/time/clock.h"
#include "game/services/notifications/local_push_notification.h"
#include "platform/notifications.h"
#include "services_fixture.h"

using namespace game;

namespace {

class LocalPushTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        eng::Time::SetWallClock([this] { return wall; });
        // The scenes build nothing, as only their names matter here.
        for (const char* s : {"_0_Init", "_1_Login", "_2_Lobby"})
            eng::World::RegisterScene(s, [] {});
        LocalPushNotification::InstallDataManagerHook();
    }
    // Steps one frame so that the scene change has taken effect before the focus or quit calls.
    void Enter(const char* scene) {
        eng::World::LoadScene(scene);
        Step();
    }
    static platform::DesktopNotifications& service() { return platform::DesktopNotifications::Current(); }
    double wall = 1'700'000'000.0;
};

TEST_F(LocalPushTest, LeavingSchedulesLivesFullAndComingBackCancelsIt) {
    auto& dm = Player(12, 2);
    dm.userInfoContainer->lifeData->remainTime = 1200;
    Enter("_2_Lobby");
    MaroviaLifePushMessages::Instance()->NextEpTitle = " Cottage";
    for (int round = 0; round < 2; ++round) { // leave and return twice: nothing piles up
        eng::World::SendFocus(false);
        auto scheduled = service().Scheduled();
        ASSERT_EQ(scheduled.size(), 1u) << round;
        const auto& r = scheduled[0].request;
        // The 1200 s left on the running life plus 3600 s for what is still missing after it.
        EXPECT_EQ(r.fireAtUtc, static_cast<std::int64_t>(wall) + 4800);
        EXPECT_EQ(r.title, "Gablemoor");
        // The title was given with a leading space, yet exactly one space stands before it in the
        // text.
        EXPECT_EQ(r.text, "Are you ready for your next project? Let\u2019s renovate the Cottage");
        EXPECT_EQ(r.channelId, "1002");
        EXPECT_EQ(r.smallIcon, "small_icon_0");
        EXPECT_EQ(r.largeIcon, "icon_0");
        EXPECT_TRUE(scheduled[0].channelRegistered);
        eng::World::SendFocus(true);
        EXPECT_TRUE(service().Scheduled().empty());
    }
}

TEST_F(LocalPushTest, FullLivesAndTheFirstScenesScheduleNothingAndQuitSchedules) {
    auto& dm = Player(12, 4);
    Enter("_1_Login");
    eng::World::SendFocus(false);
    EXPECT_TRUE(service().Scheduled().empty());
    Enter("_2_Lobby");
    eng::World::SendFocus(false);
    EXPECT_TRUE(service().Scheduled().empty()); // four lives: nothing to tell
    // With one life fewer there is something to announce, and quitting schedules it without
    // waiting for a change of focus.
    dm.userInfoContainer->lifeData->life_count = 3;
    dm.userInfoContainer->lifeData->remainTime = 600;
    eng::World::SendQuit();
    auto scheduled = service().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    // No title of a next episode was set in this test, so the general wording is used.
    EXPECT_EQ(scheduled[0].request.text, "Are you ready for your next project? Let\u2019s start renovating!");
}

} // namespace
