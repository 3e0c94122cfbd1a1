/*
 * Decides whether an ad offer is open to the player and counts the views. Init loads the rules,
 * IsLimited tests one, and InCreaseViewCount records a view. Counts and times are kept in the
 * preferences, so they outlast the object that NewForLogin replaces. The time is local, written as
 * text, and a count starts again once 24 hours have passed since it.
 */
#include "game/services/ads/user_ad_limit_info.h"

#include "engine/io/preferences.h"
#include "engine/io/text_format.h"
#include "engine/scene/static.h"
#include "engine/time/clock.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/global_functions.h"
#include "game/framework/log.h"
#include "game/framework/util/math_util.h"

#include <cmath>
#include <ctime>
#include <memory>

namespace game {

namespace {

// Seconds since the epoch, as the time helpers take them.
MathUtil::DateTime AsDateTime(double seconds) {
    return MathUtil::DateTime(
        std::chrono::duration_cast<MathUtil::DateTime::duration>(std::chrono::duration<double>(seconds)));
}

eng::Static<std::unique_ptr<UserADLimitInfo>> current;

const TLog& AdLimitLog() {
    static const TLog log("UserADLimitInfo", true);
    return log;
}

// Local wall time as seconds: at two hours ahead of UTC, 7200 is added. Saved times use the same
// scale, so the two can be compared directly.
double LocalNow() { return eng::Time::WallSeconds() + static_cast<double>(eng::Time::UtcOffsetSeconds()); }

constexpr double kWindowHours = 24.0;

} // namespace

// These names are part of the preference keys, so changing one loses the count and time saved
// under it.
std::string_view EnumName(SPEC_AD_ID id) {
    switch (id) {
    case SPEC_AD_ID::LIFE_ZERO:
        return "LIFE_ZERO";
    case SPEC_AD_ID::START_3_MOVE:
        return "START_3_MOVE";
    case SPEC_AD_ID::LEVEL_FAIL_MOVE_3:
        return "LEVEL_FAIL_MOVE_3";
    case SPEC_AD_ID::COIN_50_PERCENT:
        return "COIN_50_PERCENT";
    case SPEC_AD_ID::INTERSTITIAL_LEVEL_COUNT_2:
        return "INTERSTITIAL_LEVEL_COUNT_2";
    case SPEC_AD_ID::INTERSTITIAL_LEVEL_FAIL_COUNT_2:
        return "INTERSTITIAL_LEVEL_FAIL_COUNT_2";
    }
    return {};
}

UserADLimitInfo& UserADLimitInfo::userAdLimitInfo() {
    if (!current) current = std::make_unique<UserADLimitInfo>();
    return *current;
}

UserADLimitInfo& UserADLimitInfo::NewForLogin() {
    // Destroys the earlier object, so a reference from userAdLimitInfo() must not be kept across a
    // login.
    current = std::make_unique<UserADLimitInfo>();
    return *current;
}

std::string UserADLimitInfo::CountKey(SPEC_AD_ID id) { return std::string(EnumName(id)) + "_count"; }
std::string UserADLimitInfo::TimeKey(SPEC_AD_ID id) { return std::string(EnumName(id)) + "_time"; }

std::string UserADLimitInfo::LocalTimeText(double localSeconds) {
    std::time_t t = static_cast<std::time_t>(std::floor(localSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm); // the seconds are local already
    return eng::CultureDateTimeText(tm);
}

std::optional<double> UserADLimitInfo::ParseLocalTimeText(std::string_view text) {
    if (auto tm = eng::ParseCultureDateTimeText(text)) return static_cast<double>(timegm(&*tm));
    // Earlier versions wrote exactly "yyyy-MM-dd HH:mm:ss"; a saved time of theirs still counts.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    // Accepts digits alone, so a sign or a space inside a field makes the text unreadable. That is
    // also why hour, minute and second need no test for negative values below.
    auto field = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        for (std::size_t i = at; i < at + length; ++i)
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
        return eng::ParseInt(text.substr(at, length));
    };
    auto year = field(0, 4), month = field(5, 2), day = field(8, 2), hour = field(11, 2),
         minute = field(14, 2), second = field(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    tm.tm_year = *year - 1900;
    tm.tm_mon = *month - 1;
    tm.tm_mday = *day;
    tm.tm_hour = *hour;
    tm.tm_min = *minute;
    tm.tm_sec = *second;
    // timegm carries an impossible day over instead of refusing it: 31 April becomes 1 May, and
    // the day read back is 1, not 31.
    std::time_t t = timegm(&tm);
    std::tm back{};
    gmtime_r(&t, &back);
    if (back.tm_mday != *day) return std::nullopt; // 31 April and the like
    return static_cast<double>(t);
}

void UserADLimitInfo::Init() {
    GameInfoContainer* info = DataManager::GameInfo();
    // Without game info the rules stay as they are, and IsLimited answers true for an id that has
    // none.
    if (!info) return;
    Init(info->adList);
}

void UserADLimitInfo::Init(const std::vector<ADSpec>& adList) {
    // Rules are merged by id: for a repeated aid the last one wins, and ids not in the list keep
    // their earlier rule.
    for (const ADSpec& spec : adList)
        dicSpecADData[static_cast<SPEC_AD_ID>(spec.aid)] = spec;
}

const ADSpec* UserADLimitInfo::GetADSpec(SPEC_AD_ID id) const {
    auto it = dicSpecADData.find(id);
    return it == dicSpecADData.end() ? nullptr : &it->second;
}

int UserADLimitInfo::GetViewCount(SPEC_AD_ID id) const {
    return eng::Preferences::Shared().GetInt(CountKey(id), 0);
}

bool UserADLimitInfo::CountTestPasses(const ADSpec& spec, SPEC_AD_ID id) const {
    // A view_limit of 0 means no limit. With a limit of 3, counts 0, 1 and 2 pass and 3 does not.
    return spec.view_limit == 0 || GetViewCount(id) < spec.view_limit;
}

void UserADLimitInfo::ResetRule(SPEC_AD_ID id, double localNow) {
    // The count in memory and the saved one are set together; otherwise the next view would go on
    // from the old number.
    dicViewCount[id] = 0;
    auto& prefs = eng::Preferences::Shared();
    prefs.SetInt(CountKey(id), 0);
    prefs.SetString(TimeKey(id), LocalTimeText(localNow));
}

bool UserADLimitInfo::IsLimited(SPEC_AD_ID id) {
    // Tested before anything is read, so an offline call does not reset a count.
    if (GlobalFunctions::IsOffline()) return true;
    const ADSpec* spec = GetADSpec(id);
    if (!spec) {
        AdLimitLog().LogError("no ad rule for " + std::string(EnumName(id)) + ": the offer stays limited");
        return true;
    }
    auto& prefs = eng::Preferences::Shared();
    const double now = LocalNow();
    // No saved time means no view has been counted yet, so there is no window to end.
    if (prefs.HasKey(TimeKey(id))) {
        std::string saved = prefs.GetString(TimeKey(id));
        auto when = ParseLocalTimeText(saved);
        if (!when) {
            AdLimitLog().LogError("unreadable ad time \"" + saved + "\" for " + std::string(EnumName(id)) +
                                  ": the rule starts again");
            // Writes a readable time, so the next call doesn't meet the same bad text.
            ResetRule(id, now);
        } else if (MathUtil::IsPastHoursAsWantHours(AsDateTime(*when), AsDateTime(now), kWindowHours)) {
            ResetRule(id, now);
        }
    }
    // Without user data the player counts as level 0 with no payments, so a rule with an unlock
    // level above 0 stays closed.
    const UserInfo* me = DataManager::MyInfo();
    const int level = me ? me->current_game_level : 0;
    const int payCount = me ? me->pay_count : 0;
    // All four tests must pass. With ad_activation 1, unlock_level 10, shown_to_payer 0 and views
    // left, a level 12 player who never paid gets the offer; after one payment it is closed.
    bool open = CountTestPasses(*spec, id) && spec->ad_activation == 1 && level >= spec->unlock_level &&
                (spec->shown_to_payer == 1 || payCount < 1);
    return !open;
}

void UserADLimitInfo::InCreaseViewCount(SPEC_AD_ID id) {
    const ADSpec* spec = GetADSpec(id);
    if (!spec) {
        AdLimitLog().LogError("no ad rule for " + std::string(EnumName(id)) + ": the view is not counted");
        return;
    }
    auto& prefs = eng::Preferences::Shared();
    // A new object has no counts in memory. Starting from the saved one keeps the increment below
    // from writing 1 over it.
    if (!dicViewCount.contains(id)) dicViewCount[id] = GetViewCount(id);
    // At the limit neither count nor time changes, so further calls do not push back the end of
    // the 24 hours.
    if (!CountTestPasses(*spec, id)) return;
    // With a limit of 3 and a saved count of 2, this stores 3 and the current time; IsLimited then
    // answers true until the window has passed.
    int count = ++dicViewCount[id];
    prefs.SetInt(CountKey(id), count);
    prefs.SetString(TimeKey(id), LocalTimeText(LocalNow()));
}

} // namespace game
