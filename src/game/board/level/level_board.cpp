/*
 * Decodes a level's texts into one board and arranges its extra blocks into a queue per generator
 * column. Decoding stops at the first text that fails and passes that reason on, so a caller gets
 * a whole board or none.
 */
#include "game/board/level/level_board.h"

namespace game {

Decoded<LevelBoard> DecodeLevel(const LevelData& level) {
    using Result = Decoded<LevelBoard>;
    LevelBoard board;
    auto blocks = DataParsingManager::ConvertTextToBlockDataObjectList(level.block_data);
    if (!blocks) return Result::Fail(blocks.error);
    auto tiles = DataParsingManager::ConvertTextToTileDataObjectList(level.tile_data);
    if (!tiles) return Result::Fail(tiles.error);
    board.blocks = std::move(*blocks);
    board.tiles = std::move(*tiles);
    // The decoder would read empty text as one group with one empty slot, so it is not called.
    if (!level.block_data_add.empty()) {
        auto extra = DataParsingManager::ConvertTextToExtraBlockDataObjectList(level.block_data_add);
        if (!extra) return Result::Fail(extra.error);
        board.extraBlocks = std::move(*extra);
    }
    auto drops = DataParsingManager::ParseDropBlockString(level.drop_rate);
    if (!drops) return Result::Fail(drops.error);
    board.dropRate = std::move(*drops);
    auto goals = DataParsingManager::ConvertCollectObjectString(level.collect_data);
    if (!goals) return Result::Fail(goals.error);
    if (*goals) board.collectList = std::move(**goals);
    return Result::Ok(std::move(board));
}

// Queues follow group order and skip empty slots: groups {A, none} and {B, C} give column 0 A then
// B, and column 1 just C.
std::vector<std::vector<BlockDataObject>> DropAddQueues(const ExtraBlockGroups& groups) {
    std::vector<std::vector<BlockDataObject>> queues(kDropColumnCount);
    for (const auto& group : groups)
        for (std::size_t j = 0; j < group.size() && j < queues.size(); ++j)
            if (group[j]) queues[j].push_back(*group[j]);
    return queues;
}

} // namespace game
