#include "game/services/support/support_settings.h"

#include "game/framework/statics.h"

namespace game {

namespace {
SupportSettings current;
bool resetRegistered = false;
void ResetSettings() { current = SupportSettings{}; }
} // namespace

void SetSupportSettings(SupportSettings settings) {
    OnWorldReset(resetRegistered, &ResetSettings);
    current = std::move(settings);
}

const SupportSettings& GetSupportSettings() { return current; }

std::string MessengerMediaType(const std::string& messenger) {
    return messenger.empty() ? std::string("application/json") : "application/vnd." + messenger + "-v2+json";
}

} // namespace game
