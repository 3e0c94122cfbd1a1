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
    for (std::size_t i = 0; i < types.eventList.size(); ++i) {
        if (i >= data.eventList.size()) {
            error = "no data for entry " + std::to_string(i);
            break;
        }
        NetEventPtr event = MakeNetEventFromText(types.eventList[i], data.eventList[i], error);
        if (!event) break;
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
