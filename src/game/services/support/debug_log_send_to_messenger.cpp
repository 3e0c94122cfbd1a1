/*
 * Turns the text of a log label into a JSON message and posts it to the webhook from the support
 * settings. A press checks the address first, then reads the label, builds the body with
 * MessageBody and sends it; the outcome of the post is neither awaited nor reported.
 */
#include "game/services/support/debug_log_send_to_messenger.h"

#include "engine/net/http_client.h"
#include "engine/render/label.h"
#include "game/framework/log.h"
#include "game/services/support/support_settings.h"
#include "platform/url_opener.h"

#include <nlohmann/json.hpp>

namespace game {

const std::string& DebugLogSendToMessenger::url() const { return GetSupportSettings().webhookUrl; }

std::string DebugLogSendToMessenger::MessageBody(const std::string& logText) {
    // ordered_json writes the keys in the order they are added here; the plain json type would
    // sort them.
    nlohmann::ordered_json message;
    message["body"] = "Debug Log Trace";
    message["connectColor"] = "#FF9966";
    nlohmann::ordered_json info;
    info["title"] = "Log";
    info["description"] = logText;
    message["connectInfo"] = nlohmann::ordered_json::array({info});
    // A log holds whatever was printed: invalid UTF-8 is replaced rather than thrown on.
    return message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DebugLogSendToMessenger::OnPressSendToMessenger() {
    if (url().empty()) return;
    if (platform::ClassifyUrl(url()) != platform::UrlKind::Web) {
        TLog("DebugLogSendToMessenger")
            .LogError("the webhook setting is not a web address; nothing was sent");
        return;
    }
    // Without a label the message still goes out, with an empty description.
    const std::string text = LogString ? LogString->Text() : std::string();
    eng::HttpClient::Shared().Post(
        url(), MessageBody(text),
        {{"Accept", GetSupportSettings().webhookAccept}, {"Content-Type", "application/json"}},
        [](const eng::HttpResponse&) {});
}

} // namespace game
