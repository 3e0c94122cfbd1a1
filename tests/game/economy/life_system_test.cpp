// Lives on an injected wall clock: regeneration, restarts, clocks moved, unlimited time, the tick
// and the login that replaces the user container.
#include "economy_fixture.h"
#include "engine/io/json_record.h"
#include "game/economy/lives/life_system.h"

using namespace game;
using economy_fixture::kStart;

namespace {

class LifeSystemTest : public economy_fixture::EconomyTest {
protected:
    LifeInfo& life() { return *container().lifeData; }
    // One second on both clocks.
    void OneSecond() {
        Later(1);
        Run(1.0f);
    }
    void Set(int count, int remain, double sinceSeconds) {
        life().life_count = count;
        life().remainTime = remain;
        life().lastUpdatedDate = static_cast<std::int64_t>(wall - sinceSeconds);
        life().unlimitedLifeEndDate = -1;
    }
};

TEST_F(LifeSystemTest, TheRegenerationStep) {
    struct Case {
        int count, remain, elapsed, wantCount, wantRemain;
    } cases[] = {
        {1, 1000, 7300, 3, 900},  // two hours and the carried remainder
        {3, 3599, 3599, 4, 3600}, // the remainder equals the wait: a life, and full
        {3, 3600, 3599, 3, 1},    {0, 3600, 3600 * 9, 4, 3600}, // a clock set forward fills up, no further
        {2, 1200, -500, 2, 1700}, // set back: no life, the wait grows by the remainder
        {0, 0, 0, 1, 3600},       // a spent wait gives its life at once
    };
    for (const Case& c : cases) {
        Set(c.count, c.remain, c.elapsed);
        LifeInfoRules::UpdateLifeInfo(life());
        EXPECT_EQ(life().life_count, c.wantCount) << c.count << "/" << c.remain << " +" << c.elapsed;
        EXPECT_EQ(life().remainTime, c.wantRemain) << c.count << "/" << c.remain << " +" << c.elapsed;
        EXPECT_EQ(life().lastUpdatedDate, static_cast<std::int64_t>(kStart));
    }
    // A new record (all zero) is full at its first update.
    life() = LifeInfo{};
    LifeInfoRules::UpdateLifeInfo(life());
    EXPECT_EQ(life().life_count, 4);
    EXPECT_EQ(life().remainTime, 3600);
    EXPECT_EQ(life().unlimitedLifeEndDate, -1);
}

TEST_F(LifeSystemTest, NowIsTheWallClockRoundedToTheNearestSecond) {
    SetClock(kStart + 0.6);
    EXPECT_EQ(LifeInfoRules::Now(), static_cast<std::int64_t>(kStart) + 1);
    SetClock(kStart + 0.4);
    EXPECT_EQ(LifeInfoRules::Now(), static_cast<std::int64_t>(kStart));
}

TEST_F(LifeSystemTest, OneLifePerHourAcrossARestartAndAClockMovedBack) {
    Set(4, 3600, 0);
    LifeSystem::Instance()->Init(container().lifeData);
    ASSERT_TRUE(LifeSystem::Instance()->UseLife());
    ASSERT_TRUE(LifeSystem::Instance()->UseLife());
    EXPECT_EQ(life().life_count, 2);

    // The game closes: the record is saved with the user container.
    std::string saved = container().ToJsonText();
    Later(3600 + 1200); // closed for 80 minutes
    auto reloaded = eng::FromJsonText<UserInfoContainer>(saved);
    ASSERT_TRUE(reloaded && reloaded->lifeData);
    LifeInfoRules::UpdateLifeInfo(*reloaded->lifeData);
    EXPECT_EQ(reloaded->lifeData->life_count, 3);
    EXPECT_EQ(reloaded->lifeData->remainTime, 2400);

    // The clock is set back half an hour: no life comes or goes, the wait is half an hour longer.
    Later(-1800);
    LifeInfoRules::UpdateLifeInfo(*reloaded->lifeData);
    EXPECT_EQ(reloaded->lifeData->life_count, 3);
    EXPECT_EQ(reloaded->lifeData->remainTime, 4200);
    // ... and from the new stamp the next life comes when those 4200 s have run out.
    Later(3599);
    LifeInfoRules::UpdateLifeInfo(*reloaded->lifeData);
    EXPECT_EQ(reloaded->lifeData->life_count, 3);
    EXPECT_EQ(reloaded->lifeData->remainTime, 601);
    Later(601);
    LifeInfoRules::UpdateLifeInfo(*reloaded->lifeData);
    EXPECT_EQ(reloaded->lifeData->life_count, 4);
}

TEST_F(LifeSystemTest, SpendingAndGranting) {
    LifeSystem* lives = LifeSystem::Instance();
    lives->Init(container().lifeData);
    // From full, the hour for the next life starts at the spend.
    Set(4, 3600, 500);
    ASSERT_TRUE(lives->UseLife());
    EXPECT_EQ(life().life_count, 3);
    EXPECT_EQ(life().remainTime, 3600);
    EXPECT_EQ(life().lastUpdatedDate, static_cast<std::int64_t>(kStart));

    // Below full the clock is untouched by a grant; to full it stamps -1 until the next update.
    Set(3, 900, 100);
    ASSERT_TRUE(lives->AddLife(1));
    EXPECT_EQ(life().life_count, 4);
    EXPECT_EQ(life().lastUpdatedDate, -1);
    EXPECT_EQ(LifeInfoRules::GetRemainTimeToFull(life()), 0);
    EXPECT_FALSE(lives->AddLife(4)) << "full refuses";
    lives->UpdateLifeInfo();
    EXPECT_EQ(life().life_count, 4);
    EXPECT_EQ(life().lastUpdatedDate, static_cast<std::int64_t>(kStart));

    Set(0, 1200, 0);
    EXPECT_FALSE(lives->UseLife());
    EXPECT_EQ(life().life_count, 0);
    EXPECT_FALSE(lives->IsAbleToStartGame());
    Set(1, 1200, 0);
    EXPECT_EQ(LifeInfoRules::GetRemainTimeToFull(life()), 8400);
}

TEST_F(LifeSystemTest, UnlimitedLifeTime) {
    LifeSystem* lives = LifeSystem::Instance();
    lives->Init(container().lifeData);
    Set(1, 3000, 0);
    lives->AddUnlimitedLife(3600);
    EXPECT_EQ(life().life_count, 4) << "unlimited time fills the lives";
    EXPECT_EQ(LifeInfoRules::GetUnlimitedTimeLeft(life()), 3600);
    EXPECT_TRUE(lives->IsAbleToStartGame());

    // Spending costs nothing while time is left, even the last second.
    Later(3599);
    ASSERT_TRUE(lives->UseLife());
    EXPECT_EQ(life().life_count, 4);
    // Time added while some is left extends the end.
    lives->AddUnlimitedLife(3600);
    EXPECT_EQ(LifeInfoRules::GetUnlimitedTimeLeft(life()), 3601);
    // At exactly 0 left a spend is a real one; an end equal to now survives that update and the
    // next one clears it.
    Later(3601);
    ASSERT_TRUE(lives->UseLife());
    EXPECT_EQ(life().life_count, 3);
    EXPECT_EQ(life().unlimitedLifeEndDate, static_cast<std::int64_t>(wall));
    Later(1);
    lives->UpdateLifeInfo();
    EXPECT_EQ(life().unlimitedLifeEndDate, -1);

    // An expired end restarts from now.
    lives->AddUnlimitedLife(1800);
    EXPECT_EQ(LifeInfoRules::GetUnlimitedTimeLeft(life()), 1800);

    // The login reply's remaining seconds set the end; 0 ends it at the next update.
    user().myLifeList = {MyLifeInfo{.iid = 19, .item_cnt = 1, .expire_remain_time = 7200}};
    LifeInfoRules::UpdateUnlimitedLifeFromServer(life(), user());
    EXPECT_EQ(LifeInfoRules::GetUnlimitedTimeLeft(life()), 7200);
}

TEST_F(LifeSystemTest, TheTickCountsDownAndOneLoginAfterAnotherKeepsOneTick) {
    LifeSystem* lives = LifeSystem::Instance();
    Set(2, 10, 0);
    lives->Init(container().lifeData);
    lives->Init(container().lifeData); // the login after a restart
    EXPECT_EQ(lives->LifeRemainSec(), 10);
    for (int i = 0; i < 4; ++i) {
        OneSecond();
    }
    EXPECT_EQ(lives->LifeRemainSec(), 6) << "one second per second, not two";

    // The step that finds 0 updates from the wall clock: the life comes, the countdown restarts
    // from the record (the second the cache lagged behind is taken from the new wait).
    for (int i = 0; i < 6; ++i)
        OneSecond();
    EXPECT_EQ(lives->LifeRemainSec(), 0);
    EXPECT_EQ(life().life_count, 2);
    OneSecond();
    EXPECT_EQ(life().life_count, 3);
    EXPECT_EQ(life().remainTime, 3599);
    EXPECT_EQ(lives->LifeRemainSec(), 3598);
}

TEST_F(LifeSystemTest, TheTickKeepsTheSavedRecordWhenTheLoginReplacesTheUserContainer) {
    LifeSystem::InstallDataManagerHooks();
    Set(2, 10, 0);
    LifeSystem::Instance()->Init(container().lifeData);

    auto fromServer = std::make_shared<UserInfoContainer>();
    fromServer->myInfo.current_game_level = 40;
    fromServer->myInfo.myLifeList = {MyLifeInfo{.iid = 19, .expire_remain_time = 0}};
    data->SetUserDataFromServer(fromServer);
    ASSERT_EQ(data->userInfoContainer, fromServer);
    LifeSystem::Instance()->Init(container().lifeData);

    for (int i = 0; i < 12; ++i) {
        OneSecond();
    }
    EXPECT_EQ(container().lifeData->life_count, 3) << "the new container's record is the ticking one";
    EXPECT_EQ(container().lifeData.get(), LifeSystem::Instance()->lifeData.get());
    EXPECT_EQ(container().lifeData->unlimitedLifeEndDate, -1) << "the server's 0 ended unlimited time";
}

} // namespace
