#pragma once
// What the in-game screens call in screens built elsewhere (the lobby's bars and tutorial). Each
// owner sets its entry.
#include "engine/scene/hook.h"
#include <functional>

namespace game {

struct IngameUiLinks {
    // The lobby tutorial's first-slot step may go on (the start popup's Start).
    static inline eng::Hook<void()> lobbyTutorialNextStep{"IngameUiLinks::lobbyTutorialNextStep"};
    // The lobby hides its bars before the puzzle scene loads.
    static inline eng::Hook<void()> hideLobbyBars{"IngameUiLinks::hideLobbyBars"};
};

} // namespace game
