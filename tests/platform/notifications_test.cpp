/*
 * Schedules, shows and cancels desktop notifications under a clock the tests move by hand. The
 * list and the last id given are kept in notifications.json in the data folder, and
 * Notifications::Install(nullptr) plays the end of a run: the next Current() reads that file
 * again. No frames are stepped, since what is due follows from the wall clock when it is asked
 * for.
 */
#include "platform/notifications.h"
#include "platform_fixture.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/time/clock.h"

using namespace platform;

namespace {

class NotificationsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Reads the member at each call, so adding to `now` is all it takes to move time on.
        eng::Time::SetWallClock([this] { return now; });
        // One hour ahead of UTC. The notice set 4800 seconds on is due at 23:33:20 UTC, so
        // Describe must print 00:33:20 on the next day.
        eng::Time::SetUtcOffset([] { return std::int64_t{3600}; });
    }
    NotificationRequest Lives(std::int64_t inSeconds) const {
        return {"Gablemoor",    "Your lives are full",
                "small_icon_0", "icon_0",
                "1002",         static_cast<std::int64_t>(now) + inSeconds};
    }
    double now = 1'700'000'000.0; // 2023-11-14 22:13:20 UTC
};

TEST_F(NotificationsTest, ScheduledOnesKeepTheirIdsAcrossRunsAndShowWhenDue) {
    auto& n = DesktopNotifications::Current();
    n.RegisterChannel({"1002", "Gablemoor", "Gablemoor push notification"});
    EXPECT_EQ(n.Schedule(Lives(4800)), 1);
    EXPECT_EQ(n.Schedule(Lives(100)), 2);
    EXPECT_TRUE(n.Scheduled()[0].channelRegistered);

    // The next run reads the file and goes on counting.
    Notifications::Install(nullptr);
    // The service behind `n` has been replaced, so it must be looked up again.
    auto& again = DesktopNotifications::Current();
    ASSERT_EQ(again.Scheduled().size(), 2u);
    EXPECT_EQ(again.Scheduled()[0].request.text, "Your lives are full");
    EXPECT_EQ(again.Schedule(Lives(9000)), 3);

    // Passes only #2, due after 100 seconds; #1 at 4800 and #3 at 9000 go on waiting.
    now += 200;
    ASSERT_EQ(again.Displayed().size(), 1u);
    EXPECT_EQ(again.Displayed()[0].id, 2);
    EXPECT_EQ(again.Scheduled().size(), 2u);
    std::string text = again.Describe();
    EXPECT_NE(text.find("scheduled #1 2023-11-15 00:33:20 [1002] Gablemoor: Your lives are full"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("shown #2"), std::string::npos) << text;
}

TEST_F(NotificationsTest, CancellingClearsShownScheduledOrBoth) {
    auto& n = DesktopNotifications::Current();
    n.Schedule(Lives(10));
    n.Schedule(Lives(1000));
    // The first is now shown and the second still waits, so each cancel has one to remove and one
    // it must leave alone.
    now += 20;
    n.CancelDisplayed();
    EXPECT_TRUE(n.Displayed().empty());
    EXPECT_EQ(n.Scheduled().size(), 1u);
    n.CancelScheduled();
    EXPECT_TRUE(n.Scheduled().empty());

    n.Schedule(Lives(10));
    n.Schedule(Lives(1000));
    now += 20;
    n.CancelAll();
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_TRUE(n.Displayed().empty());
    Notifications::Install(nullptr);
    EXPECT_TRUE(DesktopNotifications::Current().Scheduled().empty()) << "the cancel was saved";
    // Four ids were used above, so the next is 5: the count outlives both the cancel and the
    // restart.
    EXPECT_EQ(DesktopNotifications::Current().Schedule(Lives(5)), 5) << "ids are never given twice";
}

TEST_F(NotificationsTest, UnknownChannelIsMarkedRefusalGivesMinusOneAndABadFileStartsEmpty) {
    auto& n = DesktopNotifications::Current();
    n.Schedule(Lives(60));
    EXPECT_FALSE(n.Scheduled()[0].channelRegistered);
    n.SetPermissionDenied(true);
    // A refused request gets no id and adds nothing to the list.
    EXPECT_EQ(n.Schedule(Lives(60)), -1);
    EXPECT_EQ(n.Scheduled().size(), 1u);

    Notifications::Install(nullptr);
    eng::FileWriter::Drain(); // the schedule's own writes land first, then the damage
    ASSERT_TRUE(eng::WriteFileAtomic(dataFolder_ / "notifications.json", "{not json"));
    EXPECT_TRUE(DesktopNotifications::Current().Scheduled().empty());
    // The count was in the damaged file too, so numbering starts again at 1. The refusal set above
    // went with the old service.
    EXPECT_EQ(DesktopNotifications::Current().Schedule(Lives(60)), 1);
}

} // namespace
