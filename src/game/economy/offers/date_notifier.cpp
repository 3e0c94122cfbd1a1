/*
 * Turns a yyyy-MM-dd text into a day number and compares it with today's, so the date test is a
 * plain integer comparison. When the day has come CheckDay runs Notify, which hands out the
 * listener and the disposal once each.
 */
#include "game/economy/offers/date_notifier.h"

#include "engine/io/text_format.h"
#include "engine/time/clock.h"
#include "game/framework/log.h"

#include <chrono>
#include <cmath>

namespace game {

std::optional<std::int64_t> ParseDayNumber(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    auto y = eng::ParseInt(text.substr(0, 4));
    auto m = eng::ParseInt(text.substr(5, 2));
    auto d = eng::ParseInt(text.substr(8, 2));
    if (!y || !m || !d) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(*y), std::chrono::month(static_cast<unsigned>(*m)),
                                     std::chrono::day(static_cast<unsigned>(*d))};
    // 2023-02-30 has the right shape but is no calendar day, so it ends here.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

bool DateNotifier::CheckDay() {
    // Rounded down to whole days: 86399 s is still day 0, 86400 s is day 1.
    const auto today = static_cast<std::int64_t>(std::floor(eng::Time::WallSeconds() / 86400.0));
    std::optional<std::int64_t> date = ParseDayNumber(expireDate);
    if (!date) {
        // A template with a mistyped date must not stop the login screen.
        TLog(Tag(), true).LogError("Not a date (yyyy-MM-dd): \"" + expireDate + "\"");
        return false;
    }
    if (today < *date) return false;
    Notify();
    return true;
}

void DateNotifier::Notify() {
    TLog(Tag(), true).Log(NotifyLine());
    if (_onListener) {
        // Taken out before the call, so a listener that registers a new one keeps it and a later
        // Notify does not repeat this one.
        auto action = std::move(_onListener);
        _onListener = nullptr;
        action();
    }
    if (_interval) {
        auto dispose = std::move(_interval);
        _interval = nullptr;
        dispose();
    }
}

} // namespace game
