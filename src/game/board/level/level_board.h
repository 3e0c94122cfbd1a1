#pragma once
// All the board strings of one level record, decoded in the order the level load reads them.
// Any bad string fails the whole record, so a level is built entirely or not at all.
#include "game/board/level/data_parsing_manager.h"
#include "game/board/level/level_data.h"

namespace game {

struct LevelBoard {
    std::vector<BlockDataObject> blocks;
    std::vector<TileDataObject> tiles;
    ExtraBlockGroups extraBlocks; // empty when block_data_add is
    DropPointList dropRate;
    std::vector<CollectObject> collectList; // an absent collect_data gives no goals
};

// The error names the field: "tile_data entry 3: cell (7, 2) is off the board".
Decoded<LevelBoard> DecodeLevel(const LevelData& level);

// Column queues of the generators: slot j of each group, in group order, joins queue j.
std::vector<std::vector<BlockDataObject>> DropAddQueues(const ExtraBlockGroups& groups);

} // namespace game
