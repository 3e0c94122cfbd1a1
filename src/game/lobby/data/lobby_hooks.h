#pragma once
// What the lobby's payouts call in services that other modules own: the first-run funnel event
// and the lobby tutorial (the coin flight goes through the economy's top-bar links). Each owner
// sets its hook when it starts; World::ResetAll clears them.
#include "engine/scene/hook.h"
#include <functional>
#include <string>

namespace game {

struct LobbyHooks {
    static inline eng::Hook<void(const std::string& step)> sendFunnelStep{"LobbyHooks::sendFunnelStep"};
    // The lobby tutorial: whether it runs, and how to end it.
    static inline eng::Hook<bool()> isLobbyTutorialInProgress{"LobbyHooks::isLobbyTutorialInProgress"};
    static inline eng::Hook<void()> endLobbyTutorial{"LobbyHooks::endLobbyTutorial"};
    static void EndLobbyTutorialIfRunning();
    static void SendFunnelStep(const std::string& step);
};

} // namespace game
