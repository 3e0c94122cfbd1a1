// The rental fee on an injected wall clock: resuming after time away, collecting every six hours,
// and the remainder the saved record keeps.
#include "engine/io/preferences.h"
#include "engine/scene/reactive.h"
#include "engine/time/clock.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/time_manager.h"
#include "game/lobby/rental/coin_save_manager.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr double kNoon = 1714564800.0; // 2024-05-01 12:00:00 UTC

class RentalFeeTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override {
        eng::Time::SetWallClock(nullptr);
        eng::World::ResetAll();
    }
    // A fresh process that starts from `saved` (remainder, save time).
    void Restart(float remain = 0.0f, std::string savedAt = "") {
        eng::World::ResetAll();
        eng::Time::SetWallClock([this] { return now; });
        auto user = std::make_shared<UserInfoContainer>();
        user->myInfo.coin = 100;
        user->myInfo.lastRemainSecond = remain;
        user->myInfo.lastSavedTimeString = std::move(savedAt);
        DataManager::Instance()->userInfoContainer = user;
        auto career = std::make_shared<EpisodeProgressContainer>();
        for (int code : {10011, 10012, 10021}) {
            EpisodeProgressInfo r;
            r.episodeCode = code;
            r.episodeClearReward = 150;
            r.selectedSlotItems = code == 10021 ? std::vector<int>{-1, 2} : std::vector<int>{1, 3};
            career->episodeProgressInfo.push_back(r);
        }
        DataManager::Instance()->episodeProgress = career;
        completes = 0;
        eng::Broker::Receive<CoinTimeSecondComplete>([this](const CoinTimeSecondComplete&) { ++completes; });
    }
    CoinSaveManager* MakeManager() { return eng::Object::Create("CoinSaveManager")->Add<CoinSaveManager>(); }
    static UserInfo& Me() { return *DataManager::MyInfo(); }
    static float Remain() { return TimeManager::getRemainTime(CoinSaveManager::CoinSaveTimeKey); }
    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            eng::World::Frame(0.25f);
            eng::World::EndFrame();
        }
    }
    double now = kNoon;
    int completes = 0;
};

TEST_F(RentalFeeTest, ANewPlayerCollectsAtOnceAndAgainSixHoursLater) {
    CoinSaveManager* m = MakeManager();
    EXPECT_TRUE(m->IsTimeOver());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(m->GetCollectableCoinAmount(), 3300); // two cleared career episodes
    m->CollectingCoin();
    EXPECT_EQ(Me().coin, 3400);
    EXPECT_FALSE(m->IsTimeOver());
    // Kept at once: a save before the first tick must not say "due".
    EXPECT_FLOAT_EQ(Me().lastRemainSecond, 21600.0f);
    Run(3.0f);
    EXPECT_NEAR(Me().lastRemainSecond, 21597.0f, 1.0f);

    // The app is closed with that state and opened six hours later.
    float remain = Me().lastRemainSecond;
    now += 3.0;
    std::string saved = "2024-05-01 12:00:03"; // as the user record's save writes it
    now += 21600.0;
    Restart(remain, saved);
    m = MakeManager();
    EXPECT_TRUE(m->IsTimeOver());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Me().lastRemainSecond, 0.0f); // the saved pair says "due" too
    EXPECT_FALSE(TimeManager::HasTimer(CoinSaveManager::CoinSaveTimeKey));
}

TEST_F(RentalFeeTest, TimeAwayIsTakenOffTheRemainder) {
    Restart(7200.0f, "2024-05-01 11:00:00");
    CoinSaveManager* m = MakeManager();
    EXPECT_FALSE(m->IsTimeOver());
    EXPECT_NEAR(Remain(), 3600.0f, 0.01f);
    EXPECT_EQ(completes, 0);

    std::string shown;
    eng::Broker::Receive<CoinTimeSecondData>(
        [&](const CoinTimeSecondData& d) { shown = d.RemainTimeString; });
    TimeManager::RefreshTime(CoinSaveManager::CoinSaveTimeKey, 3662.7f);
    Run(1.0f);
    EXPECT_EQ(shown, "01:01:01");

    // The countdown reaches zero while the app runs: the fee becomes due.
    m->RegisterTime(2.0f);
    Run(3.0f);
    EXPECT_TRUE(m->IsTimeOver());
    EXPECT_EQ(completes, 1);
}

TEST_F(RentalFeeTest, BackAfterTheWholePeriodTheRunningCountdownGivesWayToTheClaim) {
    CoinSaveManager* m = MakeManager();
    m->CollectingCoin();
    Run(2.0f);
    Me().lastSavedTimeString = "2024-05-01 12:00:00"; // the save as the app went away
    now += 7.0 * 3600.0;
    m->Init(false); // focus is back; the countdown stood still meanwhile
    EXPECT_TRUE(m->IsTimeOver());
    EXPECT_FALSE(TimeManager::HasTimer(CoinSaveManager::CoinSaveTimeKey));
    EXPECT_EQ(Me().lastRemainSecond, 0.0f); // a save now keeps the fee due
}

TEST_F(RentalFeeTest, ANewManagerKeepsARunningCountdown) {
    CoinSaveManager* first = MakeManager();
    first->CollectingCoin();
    Run(10.0f);
    float before = Remain();
    // The last save is an hour old; taking that hour off again would shorten the period.
    Me().lastSavedTimeString = "2024-05-01 11:00:00";
    eng::Object::Destroy(&first->GetObject());
    CoinSaveManager* second = MakeManager();
    EXPECT_FLOAT_EQ(Remain(), before);
    Run(2.0f);
    EXPECT_NEAR(Me().lastRemainSecond, before - 2.0f, 0.01f); // its listener ticks, once a second
    (void)second;
}

TEST_F(RentalFeeTest, SavedTimesThatDoNotReadOrLieAhead) {
    EXPECT_EQ(ParseSavedUtcTime("2024-05-01 12:00:00").value_or(0), kNoon);
    EXPECT_FALSE(ParseSavedUtcTime("yesterday"));
    EXPECT_FALSE(ParseSavedUtcTime("2024-13-01 12:00:00"));
    Restart(600.0f, "2024-05-01 13:00:00"); // saved "after" now: a clock set back
    CoinSaveManager* m = MakeManager();
    EXPECT_NEAR(Remain(), 600.0f, 0.01f);

    // An unreadable save makes the fee due, and the running countdown must not say otherwise,
    // or the claim shows and pays nothing.
    Me().lastSavedTimeString = "yesterday";
    m->Init(false);
    EXPECT_TRUE(m->IsTimeOver());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Me().lastRemainSecond, 0.0f);
}

} // namespace
} // namespace game
