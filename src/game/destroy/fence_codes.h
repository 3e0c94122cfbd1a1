#pragma once
// Fence clearing by fence code: a blast names, for each cell of its pattern, which edges around
// the cell it crosses, and the breakable fences on them open at once in the board data (their
// tiles queued for the pictures to go at the wave's end). Fixed fences never open.
#include "game/board/geometry/object_utils.h"

namespace game {

struct FenceCodes {
    // Single special blocks know codes 1 to 9 and 16; combinations know 1 to 26. Any other code
    // changes nothing.
    static void Apply(DataPos pos, int code, bool combinationCodes);
    // The edges (bit k: side k) the code opens on the hit cell's own tile; 0 for an unknown code.
    static int OwnEdges(int code);
};

} // namespace game
