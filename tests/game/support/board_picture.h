#pragma once
// A board written as text, one line per row y from 0, cells from x = 0 separated by blanks.
// Odd rows sit half a cell to the right on the board; indent them for the eye (ignored).
//
//   "R  G  .  -  B"      R O Y G B V P  plain block of that colour (removable, swappable)
//   "  R  .  L  U"       r o y g b v p  the same colour, fixed: neither removable nor swappable
//                        U  UFO (no colour, swappable)   L  Lego obstacle (no colour, fixed)
//                        .  floor, no block             -  hole (no tile)
// Cells missing at the end of a line are holes. A bad code fails the test that drew it.
#include "game/board/geometry/board_store.h"

#include <string_view>

namespace game::test {

BoardStore BoardFromPicture(std::string_view picture);

// Fences side `side` of cell (x, y) with a fence of the given kind.
void Fence(BoardStore& board, int x, int y, Side side, FenceKind kind = FenceKind::Fixed);

} // namespace game::test
