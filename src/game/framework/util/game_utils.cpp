/*
 * Collects stateless helpers for the game: time conversion, number and duration texts, level and
 * item lookups, labels for app events, and small scene, log and waiting calls. Moments are counted
 * in seconds from the start of 1970. The event labels read the engine's wall clock and share the
 * half-hour rounding of HalfHourText. Duration texts cut off what they do not show and do not
 * round it.
 */
#include "game/framework/util/game_utils.h"

#include "engine/io/text_format.h"
#include "engine/time/clock.h"
#include "game/framework/game_state.h"
#include "game/ingame_ui/popups/older_popups.h"

#include <cmath>

namespace game {

namespace {

using namespace std::chrono;

double SecondsSinceEpoch(GameUtils::DateTime value) {
    return duration_cast<duration<double>>(value.time_since_epoch()).count();
}

// Hours and minutes of a moment, the minutes rounded down to 0 or 30.
std::string HalfHourText(double seconds) {
    // floor and not a plain cast, which would round moments before 1970 up towards zero.
    auto whole = static_cast<std::int64_t>(std::floor(seconds));
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -1 becomes 86399, which is shown as 23:30.
    std::int64_t ofDay = ((whole % 86400) + 86400) % 86400;
    int hour = static_cast<int>(ofDay / 3600);
    // For 49620 seconds into the day the hour is 13 and the minute 47, which becomes 30, so the
    // text is 13:30.
    int minute = static_cast<int>(ofDay % 3600 / 60) < 30 ? 0 : 30;
    return eng::Format("{0:D2}:{1:D2}", hour, minute);
}

} // namespace

const std::vector<const char*>& GameUtils::EffectTemplateNames() {
    // Built on the first call and shared afterwards. A new template constant is in the list only
    // when it is added here too.
    static const std::vector<const char*> names = {
        TEMPLATE_EFFECT_MOVER,
        TEMPLATE_DUMMY_BLOCK,
        TEMPLATE_BASIC_BLOCK_MATCH,
        TEMPLATE_BASIC_BLOCK_HINT,
        TEMPLATE_BLOCK_SPECIAL_GLOW,
        TEMPLATE_BLOCK_2X2_CREATION,
        TEMPLATE_BLOCK_2X2_ACTION,
        TEMPLATE_BLOCK_2X2_ACTION_TAIL,
        TEMPLATE_BLOCK_2X2_ACTION_BOOM,
        TEMPLATE_ROCKET_CREATION,
        TEMPLATE_ROCKET_CREATION_LEFT,
        TEMPLATE_ROCKET_CREATION_RIGHT,
        TEMPLATE_ROCKET_ACTION,
        TEMPLATE_ROCKET_ACTION_LEFT,
        TEMPLATE_ROCKET_ACTION_RIGHT,
        TEMPLATE_ROCKET_TRAIL,
        TEMPLATE_TNT_CREATION,
        TEMPLATE_TNT_ACTION_BOOM,
        TEMPLATE_TNT_ACTION_A_RED,
        TEMPLATE_TNT_ACTION_A_ORANGE,
        TEMPLATE_TNT_ACTION_A_YELLOW,
        TEMPLATE_TNT_ACTION_A_GREEN,
        TEMPLATE_TNT_ACTION_A_BLUE,
        TEMPLATE_TNT_ACTION_A_VIOLET,
        TEMPLATE_TNT_ACTION_A_PINK,
        TEMPLATE_TNT_ACTION_B_RED,
        TEMPLATE_TNT_ACTION_B_ORANGE,
        TEMPLATE_TNT_ACTION_B_YELLOW,
        TEMPLATE_TNT_ACTION_B_GREEN,
        TEMPLATE_TNT_ACTION_B_BLUE,
        TEMPLATE_TNT_ACTION_B_VIOLET,
        TEMPLATE_TNT_ACTION_B_PINK,
        TEMPLATE_TURTLE_CREATION_RED,
        TEMPLATE_TURTLE_CREATION_ORANGE,
        TEMPLATE_TURTLE_CREATION_YELLOW,
        TEMPLATE_TURTLE_CREATION_GREEN,
        TEMPLATE_TURTLE_CREATION_BLUE,
        TEMPLATE_TURTLE_CREATION_VIOLET,
        TEMPLATE_TURTLE_CREATION_PINK,
        TEMPLATE_TURTLE_ACTION_A,
        TEMPLATE_TURTLE_ACTION_B,
        TEMPLATE_WILD_CREATION,
        TEMPLATE_WILD_ACTION_A,
        TEMPLATE_WILD_LINE,
        TEMPLATE_WILD_READY,
        TEMPLATE_WILD_BOOM,
        TEMPLATE_ROCKLET_ROCKETACTionA,
        TEMPLATE_ROCKLET_ROCKETACTionB,
        TEMPLATE_ROCKLET_ROCKETACTionR,
        TEMPLATE_TNT_TURTLE_A,
        TEMPLATE_ROCKLET_TURTLEACTion,
        TEMPLATE_ROCKLET_TURTLEACTionL,
        TEMPLATE_ROCKLET_TURTLEACTionR,
        TEMPLATE_TNT_TNT_A,
        TEMPLATE_TNT_TNT_B,
        TEMPLATE_TURTLE_TURTLE,
        TEMPLATE_ONE_TRY_IN_GAME,
    };
    return names;
}

int GameUtils::ConvertToTimestamp(DateTime value) { return static_cast<int>(SecondsSinceEpoch(value)); }
int GameUtils::ConvertToTimestampHours(DateTime value) {
    // Part hours are dropped: 7199 seconds gives 1.
    return static_cast<int>(SecondsSinceEpoch(value) / 3600.0);
}
float GameUtils::ConvertToTimestampDouble(DateTime value) {
    return static_cast<float>(SecondsSinceEpoch(value));
}
GameUtils::DateTime GameUtils::UnixTimeStampToDateTime(double seconds) {
    // Fractions of a second are kept as far as the clock's own tick allows.
    return DateTime(duration_cast<system_clock::duration>(duration<double>(seconds)));
}

// The constant is used as the format string itself, so it must hold the place for the value.
std::string GameUtils::GetCurrencyNumberString(int value) { return eng::Format(strCurrencyHeader, value); }
std::string GameUtils::GetCurrencyNumberString(unsigned value) {
    return eng::Format(strCurrencyHeader, value);
}

// Negative numbers keep their sign in front of the grouped digits.
std::string GameUtils::SetCommaText(long long _num) {
    // Negated as unsigned, because the smallest long long has no positive counterpart and negating
    // it directly would overflow.
    unsigned long long magnitude = _num < 0 ? 0ull - static_cast<unsigned long long>(_num) : _num;
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the number of digits left is a multiple of three: 1234567 gets one
        // with 6 left and one with 3 left, giving 1,234,567. The test i > 0 stops 123456 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return _num < 0 ? "-" + out : out;
}

std::string GameUtils::MakeHourTimeString(int restTime) {
    // Hours are not wrapped into days, so a rest time of more than a day shows 24 hours or more.
    int hours = restTime / GameConstant::ONE_HOUR;
    int minutes = restTime / GameConstant::ONE_MINUTE - hours * 60;
    int seconds = restTime % GameConstant::ONE_MINUTE;
    return eng::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
}

std::string GameUtils::SecToMinSec(int rawSec) {
    // Minutes are not wrapped into hours: 3725 gives 62:05.
    return eng::Format("{0:D2}:{1:D2}", rawSec / 60, rawSec % 60);
}

std::string GameUtils::SecToDHMS(int rawSec) {
    int days = rawSec / GameConstant::ONE_DAY;
    int rest = rawSec % GameConstant::ONE_DAY;
    int hours = rest / GameConstant::ONE_HOUR;
    rest %= GameConstant::ONE_HOUR;
    int minutes = rest / 60, seconds = rest % 60;
    // The day part appears only from one full day on: 3661 gives 01:01:01, and a day more gives 1D
    // 01:01:01.
    if (days == 0) return eng::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
    return eng::Format("{0}D {1:D2}:{2:D2}:{3:D2}", days, hours, minutes, seconds);
}

std::string GameUtils::SecToHM(int rawSec) {
    return eng::Format("{0:D2}:{1:D2}", rawSec / GameConstant::ONE_HOUR,
                       rawSec % GameConstant::ONE_HOUR / 60);
}

std::string GameUtils::SecToHour(int rawSec) {
    return eng::Format("{0}Hour", rawSec / GameConstant::ONE_HOUR);
}

std::string GameUtils::RewardCountToString(int rewardCount) {
    // Below 1800 the number is shown as a count, from there on as a time in seconds: 1799 gives
    // x1799, 1800 gives 30min and 7200 gives 2hr. Part hours are dropped, so 5400 gives 1hr.
    if (rewardCount < 1800) return "x" + std::to_string(rewardCount);
    if (rewardCount < 3600) return std::to_string(rewardCount / 60) + "min";
    return std::to_string(rewardCount / 3600) + "hr";
}

// Divides by 15 rounding up, so levels 1 to 15 are stage 1 and level 16 opens stage 2.
int GameUtils::LevelToStage(int level) { return level / 15 + (level % 15 != 0 ? 1 : 0); }

std::string GameUtils::GetAppEventHighestStage(int currentGameLevel) {
    int level = GetAppEventHighestLevel(currentGameLevel);
    // The last level of a stage has remainder 0 but is place 15: level 30 gives 02-15 and level 31
    // gives 03-1.
    int place = level % 15 == 0 ? 15 : level % 15;
    return eng::Format("{0:D2}-{1}", LevelToStage(level), place);
}

bool GameUtils::IsValidTVUID(std::string_view tvuid) {
    // Refuses an empty id and the two marker values; the form of other ids is not checked.
    return !tvuid.empty() && tvuid != GameConstant::EMPTY_TV_UID && tvuid != GameConstant::OFF_TV_UID;
}

std::string GameUtils::GetAppEventNowDayOfWeek() {
    static constexpr const char* kDays[] = {"THU", "FRI", "SAT", "SUN",
                                            "MON", "TUE", "WED"}; // 1970-01-01 was a Thursday
    auto days = static_cast<std::int64_t>(std::floor(eng::Time::WallSeconds() / 86400.0));
    // Day 0 is the first entry, so day 4 gives MON. The second remainder keeps the index in 0 to 6
    // for days before 1970. No local offset is added, unlike in GetAppEventNowLocalTime.
    return kDays[((days % 7) + 7) % 7];
}

std::string GameUtils::GetAppEventNowTime() { return HalfHourText(eng::Time::WallSeconds()); }
std::string GameUtils::GetAppEventNowLocalTime() {
    // The offset is added before the rounding, which matters for offsets that are not whole half
    // hours: 10:20 with 5:45 added is 16:05 and gives 16:00. HalfHourText wraps a sum that passes
    // midnight.
    return HalfHourText(eng::Time::WallSeconds() + static_cast<double>(eng::Time::UtcOffsetSeconds()));
}

bool GameUtils::IsLobbyScene() { return GameGlobalData::CURRENT_SCENE == GameGlobalData::LOBBY_SCENE; }

void GameUtils::ShowPopupBlocker(bool bShow) {
    // In the lobby scene both showing and hiding are ignored.
    if (!IsLobbyScene()) OlderPopupMotion::ShowBlocker(bShow);
}

eng::Object* GameUtils::CreateFX(std::string_view name) {
    LogError("[PL FX] Create FX failed!! - " + std::string(name));
    return nullptr;
}

int GameUtils::GetItemIconIndex(int iid) {
    if (iid == 1) return 0;
    if (iid == 2) return 1;
    // Ids 3 to 10 move down by one, to icons 2 to 9. Several ids share an icon: 10, 11 and 12 use
    // 9, while 9 and 22 use 8.
    if (iid >= 3 && iid <= 10) return iid - 1;
    if (iid == 11 || iid == 12) return 9;
    if (iid == 15) return 10;
    if (iid == 16 || iid == 18 || iid == 20) return 11;
    if (iid == 17 || iid == 19 || iid == 21) return 12;
    if (iid == 22) return 8;
    LogError(eng::Format("[ERROR] Critical Error item icon for iid[{0}] is not exist!!", iid));
    // Ids with no case above, such as 13 and 14, log an error and get the same icon as id 1.
    return 0;
}

eng::Routine GameUtils::WaitFor(std::function<bool()> condition, float delay) {
    float elapsed = 0.0f;
    // Ends once the condition has held without a break for longer than delay. With a delay of 0.5,
    // a condition that holds for 0.4 seconds and then fails for one frame starts again from zero.
    // A negative delay ends at once without asking the condition.
    while (elapsed <= delay) {
        if (condition())
            elapsed += eng::Time::UnscaledDelta();
        else
            elapsed = 0.0f;
        co_await eng::NextFrame{};
    }
}

void GameUtils::Log(std::string_view message) { SharedLog::WriteUntagged(LogLevel::Info, message); }
void GameUtils::LogError(std::string_view message) { SharedLog::WriteUntagged(LogLevel::Error, message); }

} // namespace game
