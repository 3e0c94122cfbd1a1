#pragma once
// A level from the server may name goal kinds that this build does not know. Such a goal could
// never be shown or reached and would leave the level unwinnable, so the level plays without it.
#include "game/board/level/level_records.h"

#include <vector>

namespace game {

// The goals this build can show and count, in their order; each one left out is logged.
std::vector<CollectObject> PlayableGoals(std::vector<CollectObject> goals);

} // namespace game
