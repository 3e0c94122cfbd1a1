#pragma once
// Time stamps and the upload of the event library. Times come from the engine's wall clock, so a
// test can set them.
#include "engine/net/http_client.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

using HeaderMap = std::vector<std::pair<std::string, std::string>>;
// The finished request and the body that could not be delivered.
using JSONUploadErrorCallback = std::function<void(const eng::HttpResponse&, const std::string&)>;

struct AppEventUtility {
    static constexpr std::int64_t EPOCH_START = 0; // 1970-01-01 00:00:00 UTC

    static std::int64_t GetUnixTimestamp();
    // "yyyy-MM-ddTHH:mm:ss.fffffffZ"
    static std::string GetIsoTimestamp();
    static std::string IsoTimestamp(double utcSeconds);
    static std::int64_t GetUnixTimestampLocal();
    static std::int64_t GetDaysFromEpochLocal();

    // A PUT of the UTF-8 text with "Content-Type" "application/json" and the extra headers. Only a
    // failure to reach the endpoint (no connection, time-out) calls `errorCallback`: an HTTP error
    // status counts as delivered.
    static void UploadJSON(const std::string& endpoint, const std::string& data,
                           const HeaderMap& additionalHeaders, JSONUploadErrorCallback errorCallback);
};

} // namespace game
