#pragma once
// What the refill asks of the turn flow: the sub-level shown, and animator triggers.
#include "engine/scene/object.h"

#include <string_view>

namespace game {

struct RefillLinks {
    // The number of the sub-level shown, 0 on the main board.
    static int ShowedSubLevelCount();
    // Plays a trigger on the object's animator; an object without one just shows.
    static void Trigger(eng::Object& object, std::string_view trigger);
};

} // namespace game
