/*
 * Keeps the support settings in one static object that SetSupportSettings replaces as a whole, and
 * builds media types: "chat" gives "application/vnd.chat-v2+json".
 */
#include "game/services/support/support_settings.h"

#include "engine/scene/static.h"

namespace game {

namespace {
eng::Static<SupportSettings> current;
} // namespace

void SetSupportSettings(SupportSettings settings) { current = std::move(settings); }

const SupportSettings& GetSupportSettings() { return current; }

std::string MessengerMediaType(const std::string& messenger) {
    return messenger.empty() ? std::string("application/json") : "application/vnd." + messenger + "-v2+json";
}

} // namespace game
