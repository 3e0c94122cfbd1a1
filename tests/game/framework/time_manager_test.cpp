/*
 * Runs keyed countdowns through simulated frames and checks their ticks, remaining time, pausing
 * and restarting, then checks the clock texts on their own. Time moves only when a test calls
 * Seconds, which makes the tick values exact.
 */
#include "game/framework/time_manager.h"

#include "engine/scene/world.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct Clock : eng::Component {
    std::vector<float> seen;
    void OnTick(float v) { seen.push_back(v); }
};

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override { eng::World::ResetAll(); }
    void TearDown() override { eng::World::ResetAll(); }
    static void Seconds(int n) {
        // Four frames of 0.25 s make a second. 0.25 is exact in binary, so the sums land on whole
        // seconds without drift.
        for (int i = 0; i < n * 4; ++i) {
            eng::World::Frame(0.25f);
            eng::World::EndFrame();
        }
    }
};

TEST_F(TimeManagerTest, CountdownReportsBelowZeroEndsOneTickLaterAndKeepsItsKey) {
    auto* clock = eng::Object::Create("clock")->Add<Clock>();
    TimeManager::Add("k", 2.0f, 1.0f);
    TimeManager::Add("k", 2.0f, 5.0f); // second Add only refreshes the time
    TimeManager::AddTickListener("k", {clock, &Clock::OnTick});
    // An unknown key is dropped. It names the same clock, so a stray call would show up in seen.
    TimeManager::AddTickListener("unknown", {clock, &Clock::OnTick});
    Seconds(5);
    EXPECT_EQ(clock->seen, (std::vector<float>{1.0f, 0.0f, -1.0f}));
    EXPECT_TRUE(TimeManager::HasTimer("k"));
    EXPECT_FALSE(TimeManager::getTimeCounter("k")->IsRunning());
    // The last tick reported -1, yet the remaining time reads 0.
    EXPECT_EQ(TimeManager::getRemainTime("k"), 0.0f);
    TimeManager::AddTickListener("k", {clock, &Clock::OnTick});
    Seconds(2);
    EXPECT_EQ(clock->seen.size(), 3u); // ended: no calls until restarted
    TimeManager::RefreshTime("k", 10.0f);
    Seconds(1);
    EXPECT_EQ(clock->seen.back(), 9.0f);
    // A missing key also reads 0, so HasTimer is what tells it from an ended countdown.
    EXPECT_EQ(TimeManager::getRemainTime("missing"), 0.0f);
}

TEST_F(TimeManagerTest, PausedCountdownSkipsTicks) {
    TimeManager::Add("p", 10.0f, 1.0f);
    TimeManager::Pause("p");
    Seconds(3);
    EXPECT_EQ(TimeManager::getRemainTime("p"), 10.0f);
    TimeManager::Start("p");
    Seconds(2);
    // The three paused seconds are not caught up: 10 - 2 = 8.
    EXPECT_EQ(TimeManager::getRemainTime("p"), 8.0f);
}

TEST(TimeManagerFormat, ClockTexts) {
    std::string sb;
    EXPECT_EQ(TimeManager::parseHourMinSec(3725, sb), "01:02:05");
    sb.clear();
    EXPECT_EQ(TimeManager::parseHourMinSec(100000, sb), "27:46:40");
    sb.clear();
    EXPECT_EQ(TimeManager::parseMinSec(3725, sb), "62:05");
    sb.clear();
    // A full day still reads as 24 hours; the day part appears from 86401 on. The last case also
    // shows that text is appended to what the string holds.
    EXPECT_EQ(TimeManager::parseDayHourMinSec(86400, sb), "24:00:00");
    sb = "t=";
    EXPECT_EQ(TimeManager::parseDayHourMinSec(86401, sb), "t=1D00:00:01");
}

} // namespace
