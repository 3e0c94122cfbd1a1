#pragma once
// What the lobby's payouts call in services that other modules own: the first-run funnel event
// and the lobby tutorial (the coin flight goes through the economy's top-bar links). Each owner sets its hook
// when it starts; an unset hook is skipped. World::ResetAll clears them.
#include <functional>
#include <string>

namespace game {

struct LobbyHooks {
    static inline std::function<void(const std::string& step)> sendFunnelStep;
    // The lobby tutorial: whether it runs, and how to end it.
    static inline std::function<bool()> isLobbyTutorialInProgress;
    static inline std::function<void()> endLobbyTutorial;
    static void EndLobbyTutorialIfRunning();
    static void SendFunnelStep(const std::string& step);
};

} // namespace game
