#pragma once
// TODO(5): the match checker's list of cells to examine after the next refill. The match
// neighbour reads and clears it (MatchManager.changedPositionList).
#include "game/board/geometry/object_utils.h"

#include <vector>

namespace game {

struct MatchManagerLink {
    static inline std::vector<DataPos> changedPositionList;
    // Duplicates are kept.
    static void AddChangedPosition(int x, int y);
};

} // namespace game
