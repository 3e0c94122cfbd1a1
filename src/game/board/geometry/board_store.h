#pragma once
// A board held as plain records: for tools, tests and anything that reasons about a board
// without its objects. Same keys and rules as the live board.
#include "game/board/geometry/board_view.h"
#include "game/board/geometry/cell_dictionary.h"

namespace game {

class BoardStore final : public BoardView {
public:
    CellDictionary<TileCell> TileDataList;
    CellDictionary<HexaObjectAttribute> BlockDataList;
    int maxPositionY = 0;

    // A tile at its attribute's cell; the bottom row follows the tiles.
    void InsertTile(const TileCell& tile) {
        if (TileDataList.Insert(tile.attribute.x, tile.attribute.y, tile) && tile.attribute.y > maxPositionY)
            maxPositionY = tile.attribute.y;
    }
    // A block at its attribute's cell, unless one stands there already.
    bool InsertBlockData(const HexaObjectAttribute& block) {
        return BlockDataList.Insert(block.x, block.y, block);
    }
    void DeleteBlockData(int x, int y) { BlockDataList.Empty(x, y); }
    void Clear() {
        TileDataList.Clear();
        BlockDataList.Clear();
        maxPositionY = 0;
    }

    const TileCell* SelectTileData(int x, int y) const override { return TileDataList.Find(x, y); }
    const HexaObjectAttribute* SelectBlockData(int x, int y) const override {
        return BlockDataList.Find(x, y);
    }
    int MaxPositionY() const override { return maxPositionY; }
};

} // namespace game
