#include "game/net/must_send_queue_data.h"

#include "engine/io/json_record.h"
#include "game/net/messages/net_requests.h"

namespace game {

std::string MustSendQueueData::GetJSonString(const std::map<int, NetEventPtr>& queue,
                                             std::vector<std::string>& names) {
    TestJSon data;
    for (const auto& [index, event] : queue) {
        data.eventList.push_back(event->ToJsonText());
        names.emplace_back(event->ClassName());
    }
    return eng::ToJsonText(data);
}

std::string MustSendQueueData::GetTypeString(const std::vector<std::string>& names) {
    TestJSon types;
    types.eventList = names;
    return eng::ToJsonText(types);
}

namespace {
// The member names of a JSON object, in order; empty for anything else.
std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    if (auto json = eng::ParseJson(text); json && json->is_object())
        for (auto it = json->begin(); it != json->end(); ++it)
            keys.push_back(it.key());
    return keys;
}
} // namespace

std::map<int, NetEventPtr> MustSendQueueData::ToDic(const std::string& dataText, const std::string& typeText,
                                                    std::string& error) {
    std::map<int, NetEventPtr> queue;
    TestJSon types;
    if (!eng::ReadJsonText(typeText, types)) return queue;
    TestJSon data;
    if (!eng::ReadJsonText(dataText, data)) {
        error = "the data file does not read";
        return queue;
    }
    // The data file is written first, so a crash between the two writes can leave names of
    // entries delivered just before it at the front of the type file: skip those.
    std::size_t skip =
        types.eventList.size() > data.eventList.size() ? types.eventList.size() - data.eventList.size() : 0;
    for (std::size_t i = 0; i + skip < types.eventList.size(); ++i) {
        if (i >= data.eventList.size()) {
            error = "no data for entry " + std::to_string(i);
            break;
        }
        const std::string& name = types.eventList[i + skip];
        NetEventPtr event = MakeNetEventFromText(name, data.eventList[i], error);
        if (!event) break;
        // A name that is not this entry's class would read it leniently into the wrong request.
        if (Keys(event->ToJsonText()) != Keys(data.eventList[i])) {
            error = "entry " + std::to_string(i) + " is not a " + name;
            break;
        }
        if (queue.contains(event->messageIdx)) {
            error = "index " + std::to_string(event->messageIdx) + " is already present";
            break;
        }
        event->isFromFailedCache = true;
        queue.emplace(event->messageIdx, std::move(event));
    }
    return queue;
}

} // namespace game
