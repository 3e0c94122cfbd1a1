#pragma once
// The help desk's build settings: the support service's key, domain and app id, the two help-desk
// hosts (no scheme) and the team messenger's webhook. All empty until the app sets them, so
// nothing leaves the machine by default.
#include <string>

namespace game {

struct SupportSettings {
    std::string apiKey{};
    std::string domain{};
    std::string appId{};
    std::string supportHost{};
    std::string vipSupportHost{};
    std::string webhookUrl{};
    // The messenger's version-2 JSON media type, sent as "Accept" with the debug log.
    std::string webhookAccept = "application/json";
};

// The version-2 JSON media type of the messenger its media types call `messenger`
// ("application/vnd.<messenger>-v2+json"); plain JSON for none.
std::string MessengerMediaType(const std::string& messenger);

void SetSupportSettings(SupportSettings settings);
const SupportSettings& GetSupportSettings();

} // namespace game
