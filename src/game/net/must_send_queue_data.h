#pragma once
// The two unsent-message files: each a JSON object with one array `eventList`; the first holds
// each queued request's wire text, the second its class name at the same position.
#include "engine/io/record_fields.h"
#include "game/net/net_message.h"

#include <map>
#include <string>
#include <vector>

namespace game {

struct TestJSon {
    std::vector<std::string> eventList;
    ENG_FIELDS(eventList)
};

struct MustSendQueueData {
    // The data file's text; `names` receives the class names in the same order.
    static std::string GetJSonString(const std::map<int, NetEventPtr>& queue,
                                     std::vector<std::string>& names);
    static std::string GetTypeString(const std::vector<std::string>& names);
    // The ordered queue read back. Reading stops at the first entry that fails (its reason in
    // `error`), keeping the entries before it.
    static std::map<int, NetEventPtr> ToDic(const std::string& dataText, const std::string& typeText,
                                            std::string& error);
};

} // namespace game
