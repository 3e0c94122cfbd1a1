/*
 * Checks when UserADLimitInfo reports an advertisement as limited: by the number of views within
 * 24 hours of the last one, by the conditions of its rule, or because no rule exists. Each test
 * builds its rules with Rule() and Limits(), moves a fake clock, and compares the answers with the
 * count and time saved in the preferences. Those saved values outlive a login, so a second
 * Limits() call in the same test plays a restart.
 */
#include "engine/io/preferences.h"
#include "engine/time/clock.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "services_fixture.h"

using namespace game;

namespace {

class AdLimitTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The hook reads the member at each call, so a test moves time just by changing wall.
        eng::Time::SetWallClock([this] { return wall; });
        // A fixed hour ahead of UTC keeps the saved local times independent of the time zone of
        // the machine.
        eng::Time::SetUtcOffset([] { return std::int64_t{3600}; });
        Player(10);
    }
    // The defaults make a rule that is open from level 1, shown to payers and active, so a test
    // names only what it varies. A limit of 0 means that views are not limited.
    static ADSpec Rule(int aid, int limit, int unlock = 1, int payer = 1, int active = 1) {
        ADSpec s;
        s.aid = aid;
        s.view_limit = limit;
        s.unlock_level = unlock;
        s.shown_to_payer = payer;
        s.ad_activation = active;
        return s;
    }
    UserADLimitInfo& Limits(std::vector<ADSpec> rules) {
        auto& limits = UserADLimitInfo::NewForLogin();
        limits.Init(rules);
        return limits;
    }
    double wall = 1'700'000'000.0;
};

TEST_F(AdLimitTest, ThreeViewsLimitUntil24HoursAfterTheLastOneAcrossRestarts) {
    // A pointer, because it is aimed at the object of the second login further down.
    auto* limits = &Limits({Rule(1, 3)});
    const auto id = SPEC_AD_ID::LIFE_ZERO;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(limits->IsLimited(id)) << i;
        limits->InCreaseViewCount(id);
        wall += 3600; // each view an hour later
    }
    EXPECT_TRUE(limits->IsLimited(id));
    const std::string timeAtLimit = eng::Preferences::Shared().GetString("LIFE_ZERO_time");
    limits->InCreaseViewCount(id); // a fourth changes nothing
    EXPECT_EQ(eng::Preferences::Shared().GetInt("LIFE_ZERO_count"), 3);
    EXPECT_EQ(eng::Preferences::Shared().GetString("LIFE_ZERO_time"), timeAtLimit);

    limits = &Limits({Rule(1, 3)}); // a new login: the saved count decides
    // The loop moved the clock once more after the third view, and the fourth call saved nothing,
    // so the last view lies one hour back.
    const double lastView = wall - 3600;
    // One second before and one second after the 24 hours, which run from the third view and not
    // from the first, two hours earlier.
    wall = lastView + 24 * 3600 - 1;
    EXPECT_TRUE(limits->IsLimited(id));
    wall = lastView + 24 * 3600 + 1;
    EXPECT_FALSE(limits->IsLimited(id));
    EXPECT_EQ(limits->GetViewCount(id), 0);
    // The reset also saves a new time, that of the check itself, as local time.
    EXPECT_EQ(eng::Preferences::Shared().GetString("LIFE_ZERO_time"),
              UserADLimitInfo::LocalTimeText(wall + 3600));
}

TEST_F(AdLimitTest, RuleTestsLevelPayerActivationAndOffline) {
    // Aids 2 to 5 belong to START_3_MOVE, LEVEL_FAIL_MOVE_3, COIN_50_PERCENT and
    // INTERSTITIAL_LEVEL_COUNT_2; each rule but the first fails one condition, the payer one only
    // once the player has paid.
    auto& limits = Limits({Rule(2, 0, 10), Rule(3, 0, 11), Rule(4, 0, 1, 0), Rule(5, 0, 1, 1, 2)});
    EXPECT_FALSE(limits.IsLimited(SPEC_AD_ID::START_3_MOVE));     // level 10 of 10
    EXPECT_TRUE(limits.IsLimited(SPEC_AD_ID::LEVEL_FAIL_MOVE_3)); // needs 11
    EXPECT_FALSE(limits.IsLimited(SPEC_AD_ID::COIN_50_PERCENT));
    DataManager::MyInfo()->pay_count = 1;
    EXPECT_TRUE(limits.IsLimited(SPEC_AD_ID::COIN_50_PERCENT));            // payers do not see it
    EXPECT_FALSE(limits.IsLimited(SPEC_AD_ID::START_3_MOVE));              // payers see this one
    EXPECT_TRUE(limits.IsLimited(SPEC_AD_ID::INTERSTITIAL_LEVEL_COUNT_2)); // activation 2
    // START_3_MOVE passed all its other conditions above, so being offline alone limits it.
    online_ = false;
    EXPECT_TRUE(limits.IsLimited(SPEC_AD_ID::START_3_MOVE));
}

TEST_F(AdLimitTest, NoLimitStillCountsAndAWindowMovesWithEachView) {
    auto& limits = Limits({Rule(2, 0)});
    limits.InCreaseViewCount(SPEC_AD_ID::START_3_MOVE);
    wall += 23 * 3600;
    limits.InCreaseViewCount(SPEC_AD_ID::START_3_MOVE);
    wall += 23 * 3600; // 46 h after the first, 23 h after the second: no reset yet
    EXPECT_FALSE(limits.IsLimited(SPEC_AD_ID::START_3_MOVE));
    // A window that ran from the first view would have ended by now and left a count of 0.
    EXPECT_EQ(limits.GetViewCount(SPEC_AD_ID::START_3_MOVE), 2);
}

TEST_F(AdLimitTest, MissingRuleIsLimitedAndAnUnreadableTimeResetsTheRule) {
    auto& limits = Limits({Rule(1, 2)});
    EXPECT_TRUE(limits.IsLimited(SPEC_AD_ID::COIN_50_PERCENT));
    // A view of an advertisement without a rule is not saved.
    limits.InCreaseViewCount(SPEC_AD_ID::COIN_50_PERCENT);
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("COIN_50_PERCENT_count"));

    // Two views of two would be limited if the time could be read; instead the count goes to 0 and
    // a readable time is saved.
    eng::Preferences::Shared().SetInt("LIFE_ZERO_count", 2);
    eng::Preferences::Shared().SetString("LIFE_ZERO_time", "13.11.2023 14:00:00"); // another culture
    EXPECT_FALSE(limits.IsLimited(SPEC_AD_ID::LIFE_ZERO));
    EXPECT_EQ(limits.GetViewCount(SPEC_AD_ID::LIFE_ZERO), 0);
    EXPECT_TRUE(UserADLimitInfo::ParseLocalTimeText(eng::Preferences::Shared().GetString("LIFE_ZERO_time")));
    // Right in form, but February has no 30th day.
    EXPECT_FALSE(UserADLimitInfo::ParseLocalTimeText("2023-02-30 10:00:00"));
}

} // namespace

namespace {

// The view time is the user's general date-and-time text of the local clock; a time that an
// earlier version saved as "yyyy-MM-dd HH:mm:ss" still counts towards the 24 hours.
TEST_F(AdLimitTest, TheViewTimeIsTheUsersDateTextAndAnEarlierFormStillCounts) {
    auto& limits = Limits({Rule(1, 1)});
    limits.InCreaseViewCount(SPEC_AD_ID::LIFE_ZERO);
    // The offset is already added, so gmtime_r yields the local clock. ParseLocalTimeText gives
    // back these same shifted seconds, not UTC.
    std::time_t local = static_cast<std::time_t>(wall) + 3600;
    std::tm tm{};
    gmtime_r(&local, &tm);
    char expected[64];
    std::strftime(expected, sizeof expected, "%x %X", &tm); // the "C" locale of the tests
    EXPECT_EQ(eng::Preferences::Shared().GetString("LIFE_ZERO_time"), expected);
    EXPECT_EQ(UserADLimitInfo::ParseLocalTimeText(expected), static_cast<double>(local));

    auto& later = Limits({Rule(1, 1)});
    // Only the time text is replaced; the count of 1 saved above still stands and reaches the
    // limit of 1. The checks follow 23 and 25 hours after the view.
    eng::Preferences::Shared().SetString("LIFE_ZERO_time", "2023-11-14 23:13:20"); // wall + 1 h, local
    wall += 23 * 3600;
    EXPECT_TRUE(later.IsLimited(SPEC_AD_ID::LIFE_ZERO));
    wall += 2 * 3600;
    EXPECT_FALSE(later.IsLimited(SPEC_AD_ID::LIFE_ZERO));
}

} // namespace
