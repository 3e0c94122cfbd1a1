#pragma once
// The live board: the blocks and tiles of the board in play, keyed by cell, the warp entries,
// the armed in-game item and the screen geometry. The board queries run on it through
// BoardView, reading the components' own records.
#include "game/board/geometry/board_view.h"
#include "game/board/geometry/cell_dictionary.h"
#include "game/board/geometry/object_utils.h"
#include "game/framework/singleton.h"

#include <glm/vec2.hpp>
#include <map>

namespace game {

class HexaObject;
class TileObject;

class GlobalDataManager : public Singleton<GlobalDataManager>, public BoardView {
public:
    static constexpr float BlockWidth = BoardGeometry::BlockWidth;
    static constexpr float TileWidth = BoardGeometry::TileWidth;
    static constexpr float BlockHeight = BoardGeometry::BlockHeight;
    static constexpr float TileHeight = BoardGeometry::TileHeight;
    static constexpr float TilePosAnchor_X = BoardGeometry::TilePosAnchor_X;
    static constexpr float TilePosAnchor_Y = BoardGeometry::TilePosAnchor_Y;
    // Set and never read.
    static constexpr int LongLineMax_X = 3, ShortLineMax_X = 2, LongLineMaxTopY = 0, ShortLineMaxTopY = 1,
                         LongLineMaxDownY = 6, ShortLineMaxDownY = 5;

    CellDictionary<eng::Ref<HexaObject>> BlockDataList;
    CellDictionary<eng::Ref<TileObject>> TileDataList;
    std::map<int, glm::ivec2> StartWarp; // warp entry cell by pair number
    bool isStartDropBlock = false;
    bool isScssorsButton = false, isPunchGunButton = false, isSapButton = false, isDartButton = false,
         isNetButton = false;
    // The bottom row of the board in play, set by the board builder.
    int maxPositionY = 0;

    // The live block / tile of a cell, or null (empty, hole, off the board, or destroyed).
    HexaObject* SelectBlock(int x, int y) const;
    TileObject* SelectTile(int x, int y) const;
    // Into the cell of its attribute, unless that cell holds a block already.
    bool InsertBlock(HexaObject& block);
    // Empties the cell's entry when it holds this block; the key stays.
    void DeleteBlock(const HexaObject& block);
    bool InsertTile(TileObject& tile);
    void ClearBoard();

    // BoardView over the components' records.
    const TileCell* SelectTileData(int x, int y) const override;
    const HexaObjectAttribute* SelectBlockData(int x, int y) const override;
    int MaxPositionY() const override { return maxPositionY; }

    ObjectUtils Utils() const { return ObjectUtils(*this); }
};

} // namespace game
