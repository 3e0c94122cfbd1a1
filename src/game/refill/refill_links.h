#pragma once
// What the refill asks of its neighbours in the turn: the phase, the match check's changed
// cells, the sub-level shown, and two destruction steps the special-block maker needs.
#include "engine/scene/object.h"

#include <functional>
#include <string_view>

namespace game {

class HexaObject;

struct RefillLinks {
    // Marks a cell for the next match check (the scene's match manager, else the board's list).
    static void AddChangedPosition(int x, int y);
    // The number of the sub-level shown, 0 on the main board.
    static int ShowedSubLevelCount();
    // Plays a trigger on the object's animator; an object without one just shows.
    static void Trigger(eng::Object& object, std::string_view trigger);

    // TODO(issue 7): destruction's removal without goal credit. The default gives the block
    // back to its pool and empties its cell, with no effect.
    static inline std::function<void(HexaObject&)> deleteImmediately1;
    static void DeleteImmediately1(HexaObject& block);
    // TODO(issue 7): destruction's merge flight of a shape's block into the new special. The
    // default flies a plain copy of the block's picture there in 0.5 s.
    static inline std::function<void(HexaObject& source, HexaObject& special)> showSpecialEffectMatch;
    static void ShowSpecialEffectMatch(HexaObject& source, HexaObject& special);
};

} // namespace game
