#pragma once
// Process-wide statics of the game register their reset here, so that World::ResetAll gives
// every test a fresh process.
#include "engine/scene/world.h"

namespace game {

// Runs `reset` at every World::ResetAll from now on; `registered` makes repeated calls cheap.
inline void OnWorldReset(bool& registered, void (*reset)()) {
    if (registered) return;
    registered = true;
    eng::World::AddResetHook(reset);
}

} // namespace game
