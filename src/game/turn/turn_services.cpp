#include "game/turn/turn_services.h"

#include "game/framework/log.h"
#include "game/framework/statics.h"

#include <string>

namespace game {

namespace {
TurnServices services;
bool registered = false;
void ResetServices() { services = TurnServices{}; }
} // namespace

TurnServices& Turn() {
    OnWorldReset(registered, &ResetServices);
    return services;
}

bool HasHook(bool present, std::string_view hook) {
    if (!present)
        SharedLog::Write(LogLevel::Error, "TurnServices", "no " + std::string(hook) + " hook wired");
    return present;
}

} // namespace game
