#pragma once
// What a match produces: the blocks it removes and the special blocks it earns.
#include "game/board/cells/cell_attributes.h"

#include <vector>

namespace game {

// A block as the matcher names it: the record the board view hands out for the block's cell.
// The view hands out one record per block, so within a check the same pointer is the same
// block. Valid only until the board changes: destruction takes a match over in the call that
// hands it on and turns each entry into its own handle (the block standing at the entry's x, y).
using MatchBlock = const HexaObjectAttribute*;

// One special block to make after a match, at the changed cell where its shape was found.
// Every field starts at zero (a zero type reads as Fly, a zero colour as Random), as the
// records this replaces did; only the families fill one in.
struct Data_SpecialMatch {
    int posX = 0;
    int posY = 0;
    BlockType specialMatchType = static_cast<BlockType>(0);
    ColorType specialMatchColorType = static_cast<ColorType>(0);
    std::vector<MatchBlock> sourceBlocks; // the shape's blocks, the changed cell's first
};

} // namespace game
