#include "game/lobby/data/lobby_hooks.h"

#include "game/framework/statics.h"

namespace game {

namespace {
bool registered = false;
void Reset() {
    LobbyHooks::sendFunnelStep = nullptr;
    LobbyHooks::isLobbyTutorialInProgress = nullptr;
    LobbyHooks::endLobbyTutorial = nullptr;
}
} // namespace

void LobbyHooks::SendFunnelStep(const std::string& step) {
    OnWorldReset(registered, &Reset);
    if (sendFunnelStep) sendFunnelStep(step);
}

void LobbyHooks::EndLobbyTutorialIfRunning() {
    OnWorldReset(registered, &Reset);
    if (isLobbyTutorialInProgress && isLobbyTutorialInProgress() && endLobbyTutorial) endLobbyTutorial();
}

} // namespace game
