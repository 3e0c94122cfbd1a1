/*
 * Pins the results of the game's general helpers: number, time and reward texts, stage and icon
 * lookup, waiting routines, sequence queries, shuffles, digests, screen quadrants, angles and
 * parenting. Most checks are plain input and output pairs. Those that depend on the world, the
 * clock, the dice or the current scene set that state first, and the wall clock is put back at the
 * end of its test.
 */
#include "game/framework/game_state.h"
#include "game/framework/util/collection_util.h"
#include "game/framework/util/game_utils.h"
#include "game/framework/util/math_util.h"
#include "game/ingame_ui/popups/older_popups.h"

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <list>
#include <set>
#include <sstream>

using namespace game;

namespace {

class GameUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::World::ResetAll(); }
    void TearDown() override { eng::World::ResetAll(); }
};

TEST_F(GameUtilsTest, NumbersGetACommaBeforeEveryGroupOfThree) {
    struct Case {
        long long n;
        const char* comma;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1,000"},
                 {12345, "12,345"},
                 {100000, "100,000"},
                 {1234567, "1,234,567"},
                 {-1234, "-1,234"}};
    for (auto& c : cases) {
        EXPECT_EQ(GameUtils::SetCommaText(c.n), c.comma) << c.n;
        // The int formatters get the values that fit an int, and all three must agree on the text.
        if (c.n > INT32_MIN && c.n < INT32_MAX) {
            EXPECT_EQ(DalmUtil::StringUtil::FormatNumber(static_cast<int>(c.n)), c.comma) << c.n;
            EXPECT_EQ(GameUtils::GetCurrencyNumberString(static_cast<int>(c.n)), c.comma) << c.n;
        }
    }
    EXPECT_EQ(GameUtils::SetCommaText(9223372036854775807LL), "9,223,372,036,854,775,807");
    // The lowest value has no positive counterpart in 64 bits, so a formatter that first negates
    // its input would overflow here.
    EXPECT_EQ(GameUtils::SetCommaText(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST_F(GameUtilsTest, TimesAndRewardsAsText) {
    EXPECT_EQ(GameUtils::MakeHourTimeString(3725), "01:02:05");
    // Hours are not wrapped into days and may take more than two digits.
    EXPECT_EQ(GameUtils::MakeHourTimeString(360000), "100:00:00");
    EXPECT_EQ(GameUtils::MakeHourTimeString(0), "00:00:00");
    EXPECT_EQ(GameUtils::SecToMinSec(125), "02:05");
    EXPECT_EQ(GameUtils::SecToDHMS(0), "00:00:00");
    EXPECT_EQ(GameUtils::SecToDHMS(3661), "01:01:01");
    EXPECT_EQ(GameUtils::SecToDHMS(86399), "23:59:59");
    EXPECT_EQ(GameUtils::SecToDHMS(86400), "1D 00:00:00");
    EXPECT_EQ(GameUtils::SecToDHMS(86400 + 3661), "1D 01:01:01");
    // 3 h 2 min 5 s: the seconds are dropped, not rounded.
    EXPECT_EQ(GameUtils::SecToHM(3 * 3600 + 125), "03:02");
    EXPECT_EQ(GameUtils::SecToHour(7200), "2Hour");
    EXPECT_EQ(GameUtils::RewardCountToString(5), "x5");
    // Below 1800 the number is shown as a count. From 1800 it is read as seconds and shown in
    // whole minutes, from 3600 in whole hours, so 5400 gives 1hr.
    EXPECT_EQ(GameUtils::RewardCountToString(1799), "x1799");
    EXPECT_EQ(GameUtils::RewardCountToString(1800), "30min");
    EXPECT_EQ(GameUtils::RewardCountToString(3599), "59min");
    EXPECT_EQ(GameUtils::RewardCountToString(3600), "1hr");
    EXPECT_EQ(GameUtils::RewardCountToString(5400), "1hr");
}

TEST_F(GameUtilsTest, StagesIconsAndClock) {
    EXPECT_EQ(GameUtils::LevelToStage(0), 0);
    // Fifteen levels make a stage and a begun stage counts: 15 is the last level of stage 1, 16
    // the first of stage 2.
    EXPECT_EQ(GameUtils::LevelToStage(15), 1);
    EXPECT_EQ(GameUtils::LevelToStage(16), 2);
    EXPECT_EQ(GameUtils::GetAppEventHighestStage(14), "01-15"); // highest level 15
    // The argument is one less than the level: 30 means level 31, the first of stage 3. The stage
    // is padded to two digits, the level is not.
    EXPECT_EQ(GameUtils::GetAppEventHighestStage(30), "03-1");
    EXPECT_EQ(GameUtils::GetAppEventHighestStage(29), "02-15");
    EXPECT_FALSE(GameUtils::IsValidTVUID(""));
    EXPECT_FALSE(GameUtils::IsValidTVUID("none"));
    EXPECT_FALSE(GameUtils::IsValidTVUID("off"));
    EXPECT_TRUE(GameUtils::IsValidTVUID("u123"));

    // Several ids share an icon, for example 10, 11 and 12, and the indexes do not follow the id
    // order: 22 goes back to 8.
    const std::pair<int, int> icons[] = {{1, 0},   {2, 1},   {3, 2},   {10, 9},  {11, 9},  {12, 9},  {15, 10},
                                         {16, 11}, {18, 11}, {20, 11}, {17, 12}, {19, 12}, {21, 12}, {22, 8}};
    for (auto [iid, index] : icons)
        EXPECT_EQ(GameUtils::GetItemIconIndex(iid), index) << iid;
    // An id outside the table falls back to index 0, the same icon as id 1.
    EXPECT_EQ(GameUtils::GetItemIconIndex(13), 0);
    // The highest index in the table is 12, so the list needs 13 sprites.
    std::vector<std::string> sprites(13);
    for (int i = 0; i < 13; ++i)
        sprites[i] = "icon" + std::to_string(i);
    EXPECT_EQ(*GameUtils::GetItemIcon(22, sprites), "icon8");

    double day = 86400.0 * 3; // 1970-01-04 was a Sunday
    // The clock reads day by reference, so it has to be reset before this test returns.
    eng::Time::SetWallClock([&] { return day + 9 * 3600 + 29 * 60; });
    eng::Time::SetUtcOffset([] { return std::int64_t{2 * 3600}; });
    // Times are cut down to the half hour: 09:29 gives 09:00, and 09:30 further down stays 09:30.
    // Local time adds the two-hour offset before the cut.
    EXPECT_EQ(GameUtils::GetAppEventNowTime(), "09:00");
    EXPECT_EQ(GameUtils::GetAppEventNowLocalTime(), "11:00");
    EXPECT_EQ(GameUtils::GetAppEventNowDayOfWeek(), "SUN");
    eng::Time::SetWallClock([&] { return day + 86400 + 9 * 3600 + 30 * 60; });
    EXPECT_EQ(GameUtils::GetAppEventNowTime(), "09:30");
    EXPECT_EQ(GameUtils::GetAppEventNowDayOfWeek(), "MON");
    eng::Time::SetWallClock({});
    eng::Time::SetUtcOffset({});
}

TEST_F(GameUtilsTest, EffectTemplateNamesAreDistinctAndKeepTheirSpelling) {
    auto& names = GameUtils::EffectTemplateNames();
    EXPECT_EQ(names.size(), 57u);
    // A set drops duplicates, so an equal size means no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 57u);
    EXPECT_STREQ(GameUtils::TEMPLATE_ROCKET_TRAIL, "FX_BlockRocetTail");
    EXPECT_STREQ(GameUtils::TEMPLATE_ROCKLET_ROCKETACTionR, "FX_BlockRocetxRocetActionR");
}

TEST_F(GameUtilsTest, WaitForNeedsTheConditionToHoldWithoutABreak) {
    auto* owner = eng::Object::Create("owner");
    int frame = 0;
    // False on frame 3 starts the count again; frames 4-6 bring it past 0.25 s, and the routine
    // sees that when it wakes on frame 7.
    auto handle = eng::StartRoutine(*owner, GameUtils::WaitFor([&] { return frame != 3; }, 0.25f));
    int ended = -1;
    // The condition reads this same frame variable by reference. The limit of 20 keeps a routine
    // that does not end from hanging the test; ended would stay -1 and fail.
    for (frame = 1; frame < 20 && ended < 0; ++frame) {
        eng::World::Frame(0.1f);
        eng::World::EndFrame();
        if (!handle.IsRunning()) ended = frame;
    }
    EXPECT_EQ(ended, 7);
}

TEST_F(GameUtilsTest, SequenceQueries) {
    std::vector<int> v{3, 5, 7};
    auto below6 = [](int x) { return x < 6; };
    EXPECT_EQ(LinqEx::LastOrDefault(&v), 7);
    EXPECT_EQ(LinqEx::LastOrDefault(&v, below6), 5);
    EXPECT_EQ(LinqEx::FirstOrDefault(&v, below6), 3);
    // The elements are pointers, so the default for an empty sequence is a null pointer.
    std::vector<int*> empty;
    EXPECT_EQ(LinqEx::FirstOrDefault(&empty), nullptr);
    const std::vector<int>* none = nullptr;
    // Caught by hand because the message is compared as well as the type.
    try {
        LinqEx::FirstOrDefault(none);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "source is null");
    }
    std::function<bool(int)> noPredicate;
    // An empty std::function counts as a missing predicate and is refused, not called.
    EXPECT_THROW(LinqEx::LastOrDefault(&v, noPredicate), std::invalid_argument);
    EXPECT_FALSE(LinqEx::Any(std::vector<int>{}, [](int) { return true; }));

    std::vector<std::pair<int, char>> keyed{{4, 'a'}, {9, 'b'}, {9, 'c'}, {2, 'd'}};
    auto key = [](const auto& p) { return p.first; };
    // Max and Min return the key, not the element, so the two entries with key 9 need no
    // tie-break.
    EXPECT_EQ(LinqEx::Max(keyed, key), 9);
    EXPECT_EQ(LinqEx::Min(keyed, key), 2);
    EXPECT_EQ(LinqEx::Sum(std::list<int>{1, 2, 3}, [](int x) { return x; }), 6);
    // An empty average is not a number, so callers cannot compare it with == to detect it.
    EXPECT_TRUE(std::isnan(LinqEx::Average(std::vector<float>{}, [](float x) { return x; })));

    std::vector<int> unique{1};
    // 1 is already there and is skipped; 0 is new and goes to the end.
    CollectionUtil::AddUnique(unique, 1);
    CollectionUtil::AddUnique(unique, 0);
    EXPECT_EQ(unique, (std::vector<int>{1, 0}));
    auto q = CollectionUtil::ListToQueue(v);
    EXPECT_EQ(q.front(), 3);
    EXPECT_EQ(q.back(), 7);

    // Both shuffles use the engine's dice, so a scripted draw decides them.
    std::vector<int> two{1, 2};
    eng::Random::Script({1});
    CollectionUtil::Shuffle(two);
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
    // The two shuffles use a draw differently. A draw of 1 swapped the pair above but leaves it
    // alone here, and 0 makes this one swap.
    eng::Random::Script({1});
    GameUtils::Shuffle(&two);
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
    eng::Random::Script({0});
    GameUtils::Shuffle(&two);
    EXPECT_EQ(two, (std::vector<int>{1, 2}));
}

TEST_F(GameUtilsTest, DigestsScreenQuadrantsTimeSpansAndPlacing) {
    EXPECT_EQ(Md5Ex::GetMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    std::istringstream stream("The quick brown fox jumps over the lazy dog");
    EXPECT_EQ(Md5Ex::GetMd5Hash(stream), "9e107d9d372bb6826bd81d3542a419d6");
    // The digest compares equal in upper case too.
    EXPECT_TRUE(Md5Ex::VerifyMd5Hash("", "D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_FALSE(Md5Ex::VerifyMd5Hash("x", "d41d8cd98f00b204e9800998ecf8427e"));

    eng::Screen::SetSize(200, 100);
    // The exact centre belongs to quadrant 2. The other three are told apart by x below or above
    // 100 and y below or above 50.
    EXPECT_EQ(ScreenSize::GetWhereAmIOnScreen({100, 50}), 2);
    EXPECT_EQ(ScreenSize::GetWhereAmIOnScreen({10, 90}), 0);
    EXPECT_EQ(ScreenSize::GetWhereAmIOnScreen({150, 90}), 1);
    EXPECT_EQ(ScreenSize::GetWhereAmIOnScreen({10, 10}), 3);

    auto t0 = std::chrono::system_clock::time_point{} + std::chrono::hours(100);
    auto earlier = t0 - std::chrono::hours(2);
    // 90 minutes are exactly 1.5 hours, so the limit itself counts as past.
    EXPECT_TRUE(MathUtil::IsPastHoursAsWantHours(t0, t0 + std::chrono::minutes(90), 1.5));
    EXPECT_FALSE(MathUtil::IsPastHoursAsWantHours(t0, earlier, 0.5));
    // The difference keeps its sign: -2 hours is at least -3 but not at least -1.
    EXPECT_TRUE(MathUtil::IsPastHoursAsWantHours(t0, earlier, -3));
    EXPECT_FALSE(MathUtil::IsPastHoursAsWantHours(t0, earlier, -1));
    EXPECT_NEAR(MathUtil::GetDegreeBetweenTwoPoint({1, 0}, {0, 0}), 90.0f, 1e-4f);
    // Angles run from 0 up to 360, so the opposite side gives 270 and not -90.
    EXPECT_NEAR(MathUtil::GetDegreeBetweenTwoPoint({-1, 0}, {0, 0}), 270.0f, 1e-4f);

    auto* holder = eng::Object::Create("holder");
    holder->SetLocalPosition({5, 7, 0});
    // Scale and rotation would move any offset the item kept from its old position; landing
    // exactly on (5, 7) shows that its local position became zero.
    holder->SetLocalScale(2.0f);
    holder->SetLocalEuler({0, 0, 30});
    auto* item = eng::Object::Create("item");
    item->SetLocalPosition({-3, 4, 0});
    SceneObjectUtil::SetParentWithZeroPos(item, holder);
    EXPECT_EQ(item->Parent(), holder);
    EXPECT_NEAR(item->Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(item->Position().y, 7.0f, 1e-4f);

    eng::Ref<eng::Object> gone(eng::Object::Create("gone"));
    gone->Destroy();
    // Both answers are true for a destroyed object: ISNotNull does not notice the destruction,
    // ISStrictNull does.
    EXPECT_TRUE(SceneObjectUtil::ISNotNull(gone));
    EXPECT_TRUE(SceneObjectUtil::ISStrictNull(gone));
}

} // namespace

namespace {

// The board's popup blocker answers outside the lobby only.
TEST(GameUtilsBlocker, ThePopupBlockerIsShownOutsideTheLobbyOnly) {
    eng::World::ResetAll();
    eng::Object* blocker = eng::Object::Create("popUpBlocker");
    // Starts hidden, so the lobby check shows that the call left it as it was.
    blocker->SetActive(false);
    game::OlderPopupMotion::popUpBlocker = eng::Ref<eng::Object>(*blocker);
    game::GameGlobalData::CURRENT_SCENE = game::GameGlobalData::LOBBY_SCENE;
    game::GameUtils::ShowPopupBlocker(true);
    EXPECT_FALSE(blocker->ActiveSelf());
    game::GameGlobalData::CURRENT_SCENE = game::GameGlobalData::INGAME_SCENE;
    game::GameUtils::ShowPopupBlocker(true);
    EXPECT_TRUE(blocker->ActiveSelf());
    game::GameUtils::ShowPopupBlocker(false);
    EXPECT_FALSE(blocker->ActiveSelf());
    eng::World::ResetAll();
}

} // namespace
