/*
 * Turns the engine's wall clock into the number and text stamps used by the event library, and
 * sends JSON bodies over HTTP. The local-time functions build on each other: seconds are shifted
 * by the UTC offset first and only then divided into days.
 */
#include "game/services/events/app_event_utility.h"

#include "engine/time/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace game {

std::int64_t AppEventUtility::GetUnixTimestamp() {
    return static_cast<std::int64_t>(std::floor(eng::Time::WallSeconds()));
}

std::string AppEventUtility::IsoTimestamp(double utcSeconds) {
    double whole = std::floor(utcSeconds);
    // The fraction is counted in units of 100 ns, seven digits. Because whole comes from floor,
    // the fraction is never negative, even before 1970: -0.5 gives whole -1 and 5,000,000 ticks.
    auto ticks = static_cast<std::int64_t>(std::llround((utcSeconds - whole) * 1e7));
    // Rounding can reach a full second, which would print eight digits. For 1.99999999 the ticks
    // round to 10,000,000, so they become 0 and the second becomes 2.
    if (ticks >= 10'000'000) {
        ticks -= 10'000'000;
        whole += 1;
    }
    std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long long>(ticks));
    return buffer;
}

std::string AppEventUtility::GetIsoTimestamp() { return IsoTimestamp(eng::Time::WallSeconds()); }

std::int64_t AppEventUtility::GetUnixTimestampLocal() {
    return static_cast<std::int64_t>(std::floor(eng::Time::WallSeconds())) + eng::Time::UtcOffsetSeconds();
}

std::int64_t AppEventUtility::GetDaysFromEpochLocal() {
    // The day must change at local midnight: 82,800 s UTC with an offset of 7,200 s is 90,000 s,
    // which is day 1 although UTC is still in day 0.
    std::int64_t local = GetUnixTimestampLocal();
    return local / 86400; // truncated, as the day count has always been
}

void AppEventUtility::UploadJSON(const std::string& endpoint, const std::string& data,
                                 const HeaderMap& additionalHeaders, JSONUploadErrorCallback errorCallback) {
    eng::HttpRequest request;
    request.method = "PUT";
    request.url = endpoint;
    request.body = data;
    request.headers.emplace_back("Content-Type", "application/json");
    for (const auto& header : additionalHeaders)
        request.headers.push_back(header);
    request.timeoutSeconds = 30;
    // The callback runs after this call may have returned, so it holds its own copy of the body;
    // the one in the request has been moved away.
    eng::HttpClient::Shared().Send(
        std::move(request), [data, errorCallback](const eng::HttpResponse& response) {
            const bool networkFailure = response.outcome == eng::HttpOutcome::Error ||
                                        response.outcome == eng::HttpOutcome::ConnectionTimedOut ||
                                        response.outcome == eng::HttpOutcome::TimedOut;
            if (networkFailure && errorCallback) errorCallback(response, data);
        });
}

} // namespace game
