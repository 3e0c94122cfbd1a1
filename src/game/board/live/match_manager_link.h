#pragma once
// The match check's cells to examine after the next refill, as the board's cells report them:
// they go to the scene's MatchManager. A board with no match manager (the cell tests) keeps them
// in its own list.
#include "engine/scene/static.h"
#include "game/board/geometry/object_utils.h"

#include <vector>

namespace game {

struct MatchManagerLink {
    static inline eng::Static<std::vector<DataPos>> changedPositionList;
    // Duplicates are kept.
    static void AddChangedPosition(int x, int y);
};

} // namespace game
