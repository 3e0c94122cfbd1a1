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

} // namespace game
