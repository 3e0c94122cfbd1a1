#pragma once
// The board's builder and block factory. It owns the queries and changes of the live board's
// two dictionaries (cell to block, cell to tile), builds the main board and the sub-boards
// from a level's records, makes every block that enters the board (the level's, the
// generators', the specials a match earns and the contents of random boxes) and keeps the
// generator cells.
//
// One instance belongs to the puzzle scene, so each level starts from these defaults.
#include "engine/scene/lifetime.h"
#include "game/board/geometry/cell_dictionary.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/level/level_records.h"
#include "game/board/live/create_manager_link.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"
#include "game/turn/timeline_manager.h"

#include <functional>
#include <vector>

namespace eng {
class Object;
}

namespace game {

class HexaObject;
class TileObject;

using BlockMap = CellDictionary<eng::Ref<HexaObject>>;
using TileMap = CellDictionary<eng::Ref<TileObject>>;

class CreateManager final : public Singleton<CreateManager> {
public:
    // The main board's containers, set by the scene.
    eng::Ref<eng::Object> Blocks, backgroundTiles;
    // The bottom row of the board: every full-board scan runs y from 0 to it. Only grows.
    int maxPositionY = 0;
    bool isHaveTile = false;
    DataPos LastConvertSrcPos, LastConvertDstPos;
    std::vector<DataPos> makeGameBlockPositionList; // generator cells, duplicates kept
    std::vector<eng::Ref<HexaObject>> fakeBlocks;
    // One map pair per sub-level, in record order; empty until the scene finds sub-levels.
    std::vector<BlockMap> subBlockDataList;
    std::vector<TileMap> subTileDataList;
    // The containers of the sub-boards' blocks, in order (the scene's).
    std::vector<eng::Ref<eng::Object>> SubBlocks;

    // --- the live board ------------------------------------------------------------------------
    static std::string_view XYString(int x, int y);
    HexaObject* SelectBlockData(int x, int y) const;
    TileObject* SelectTileData(int x, int y) const;
    // Into its own cell unless that cell holds a block; isSub 0 the live board, 2.. sub-board
    // isSub - 2. A Pierrot on the live board joins the jack list even when not stored.
    void InsertBlockData(HexaObject& block, int isSub = 0);
    void InsertTileData(TileObject& tile, int isSub = 0);
    // Empties the block's cell when the block is the one stored there; the key stays.
    void DeleteBlockData(HexaObject& block, bool isDestroy = false);
    // Swaps two cells' contents (either may be empty); each block takes its new cell.
    void ConvertBlockData(int srcPosX, int srcPosY, int dstPosX, int dstPosY);
    void RevertBlockData();
    void InitCreateTileVelocity();

    // --- board building ------------------------------------------------------------------------
    // The main board: tiles, bottom row and generators, then blocks.
    void BuildMainBoard(const std::vector<BlockDataObject>& blocks, const std::vector<TileDataObject>& tiles);
    void SetBackgroundTiles(const std::vector<TileDataObject>& resultTileDataList);
    TileObject* SpawnBackgroundTile(int x, int y, const TileDataObject& record, eng::Object* container,
                                    int isSub);
    void SetBlockDropStatPositions(const std::vector<TileDataObject>& resultTileDataList);
    void SetMakingBlockPositions(int X, int Y);
    void SetBlocks(const std::vector<BlockDataObject>& resultBlockDataList);
    void SetBackgroundTilesSub(const std::vector<TileDataObject>& resultTileDataList, int idx,
                               eng::Object* container);
    void SetSubBlocks(const std::vector<BlockDataObject>& resultBlockDataList, int idx,
                      eng::Object* container);
    // Appends the empty maps of one more sub-board.
    void AddSubBoard();
    // Sub-board `index` becomes the live board; its generators and bottom row from its tiles.
    void ShowSubBoard(int index, const std::vector<TileDataObject>& tiles);
    void ReMakeDropPosition(const std::vector<TileDataObject>& resultTileDataList);
    // The live board's copy of the bottom row, which the board queries read.
    void SyncBottomRow();
    // The main board's block container (the scene's, when none is set here).
    eng::Object* MainBlocks() const;

    // --- generator cells -----------------------------------------------------------------------
    void AddMakingBlockPos(int posX, int posY);
    void ResetMakeBlockPosition();
    bool CheckAddMakinBlockPosition(int x, int y) const;
    // A new block from the cell's queue or bag, falling into the empty generator cell.
    void MakeNormalBlock_Re(int posX, int posY);

    // --- the factory ---------------------------------------------------------------------------
    HexaObject* SpawnBlocks(const SpawnRequest& request, eng::Object* blocksTransform);
    // Opens a random box of that colour in its cell.
    void CreateRandomBlock(int posX, int posY, ColorType colorType);
    // The container new blocks of the board in play go under.
    eng::Object* ShownBlocksContainer() const;

    // --- special blocks ------------------------------------------------------------------------
    void MakeSpecialBlock(ColorType color, BlockType type, const std::vector<eng::Ref<HexaObject>>* sources,
                          int posX, int posY, std::function<void()> done);

    // Its poll follows the refill's.
    int UpdateOrder() const override { return -18; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    BlockMap* BlockMapFor(int isSub);
    TileMap* TileMapFor(int isSub);

    PhasePoll poll_;
    TLog log_{"CreateManager"};
};

} // namespace game
