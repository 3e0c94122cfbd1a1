/*
 * Holds the single process-wide set of turn hooks; a missing hook is logged by name as an error
 * and the caller decides what follows.
 */
#include "game/turn/turn_services.h"

#include "engine/scene/static.h"
#include "game/framework/log.h"

#include <string>

namespace game {

namespace {
eng::Static<TurnServices> services;
} // namespace

TurnServices& Turn() { return services; }

bool HasHook(bool present, std::string_view hook) {
    if (!present)
        SharedLog::Write(LogLevel::Error, "TurnServices", "no " + std::string(hook) + " hook wired");
    return present;
}

} // namespace game
