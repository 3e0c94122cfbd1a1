#pragma once
// The clear-out steps of a game restart that belong to other modules (content bundles, popups,
// back-key actions); each registers its step when it starts.
#include <functional>

namespace game {

struct GameRestart {
    static void AddClearStep(std::function<void()> step);
    static void RunClearSteps();
};

} // namespace game
