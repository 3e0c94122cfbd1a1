#pragma once
// The clear-out steps of a game restart that belong to modules above the framework (the content
// bundles); the app registers them when it starts. They run before the popups are cleared.
#include <functional>

namespace game {

struct GameRestart {
    static void AddClearStep(std::function<void()> step);
    static void RunClearSteps();
};

} // namespace game
