#pragma once
// Tells whether a calendar date set in a template has come: the login screen shows the
// event-offer banner from its start date on and hides it from its end date on. Dates are written
// in one fixed form, yyyy-MM-dd, and compared with today's UTC date.
#include "engine/scene/object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Days since 1970-01-01 of a "yyyy-MM-dd" text; none for any other text or an impossible date.
std::optional<std::int64_t> ParseDayNumber(std::string_view text);

class DateNotifier : public eng::Component {
public:
    std::string expireDate;
    int checkInterval = 10; // read by nothing
    std::function<void()> _onListener;
    std::function<void()> _interval; // its disposal; nothing sets it

    // True (after Notify) when today, in UTC, is on or after the date. A text that is not a date
    // is logged and answers false.
    bool CheckDay();
    void AddListener(std::function<void()> action) { _onListener = std::move(action); }
    void RemoveListener() { _onListener = nullptr; }
    void Notify();

protected:
    void OnStart() override { CheckDay(); }
    virtual const char* NotifyLine() const = 0;
    virtual const char* Tag() const = 0;
};

class StartDateNotifyer : public DateNotifier {
protected:
    const char* NotifyLine() const override { return " ToDay is that day"; }
    const char* Tag() const override { return "StartDateNotifyer"; }
};

class ExpireDateNotifyer : public DateNotifier {
protected:
    const char* NotifyLine() const override { return "Expire Day"; }
    const char* Tag() const override { return "ExpireDateNotifyer"; }
};

} // namespace game
