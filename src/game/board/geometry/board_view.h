#pragma once
// What the board queries read of the live board: the tile and the block of a cell, and the
// bottom row. The plain store (board_store.h) answers from records; the scene's board answers
// from its block and tile components. Returned pointers are for the query only: never keep one.
#include "game/board/cells/cell_attributes.h"

namespace game {

class BoardView {
public:
    virtual ~BoardView() = default;
    // None for a hole, or a cell outside x 0..4, y 0..16.
    virtual const TileCell* SelectTileData(int x, int y) const = 0;
    // None for an empty cell, a cell without an entry, or one off the board.
    virtual const HexaObjectAttribute* SelectBlockData(int x, int y) const = 0;
    // The largest row holding a tile; at most 16.
    virtual int MaxPositionY() const = 0;
};

} // namespace game
