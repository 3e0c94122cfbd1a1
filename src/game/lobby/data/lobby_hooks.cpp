/*
 * Each wrapper tests its hooks before calling them, so a payout made while no owner is registered
 * skips that step.
 */
#include "game/lobby/data/lobby_hooks.h"

namespace game {

namespace {} // namespace

void LobbyHooks::SendFunnelStep(const std::string& step) {
    if (sendFunnelStep) sendFunnelStep(step);
}

void LobbyHooks::EndLobbyTutorialIfRunning() {
    if (isLobbyTutorialInProgress && isLobbyTutorialInProgress() && endLobbyTutorial) endLobbyTutorial();
}

} // namespace game
