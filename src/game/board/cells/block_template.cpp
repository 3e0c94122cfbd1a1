/*
 * Turns a block record into a template kind by ordered tests and a table search, then the kind
 * into its pool name by array index, keeping no state between calls.
 */
#include "game/board/cells/block_template.h"

#include <utility>

namespace game {

namespace {

// Both fish directions share one template. An obstacle without a row, such as BubbleFish_Sleep,
// falls through to Special_Block.
constexpr std::pair<ObstacleType, BlockTemplate> kObstacleTemplates[] = {
    {ObstacleType::PocketBall, BlockTemplate::Poketball_Block},
    {ObstacleType::Lego, BlockTemplate::LegoBlcok},
    {ObstacleType::TopSpin, BlockTemplate::TopSpinBlock},
    {ObstacleType::Pierrot, BlockTemplate::JackBlock},
    {ObstacleType::PogoStick_Start, BlockTemplate::PogoStart},
    {ObstacleType::PogoStick_End, BlockTemplate::PogoEnd},
    {ObstacleType::Pack, BlockTemplate::PackBlock},
    {ObstacleType::RandomBox, BlockTemplate::RandomBox_Block},
    {ObstacleType::Cushion, BlockTemplate::Cushion},
    {ObstacleType::BubbleFish_L, BlockTemplate::BubbleFishBlock},
    {ObstacleType::BubbleFish_R, BlockTemplate::BubbleFishBlock},
};

// Indexed by the enum's value, so the order must match BlockTemplate: PackBlock is 9 and its name
// is entry 9. The size is deduced, so a forgotten name still compiles.
constexpr std::string_view kTemplateNames[] = {
    "Normal_Block",    "Special_Block", "JandiBlock",      "Poketball_Block", "LegoBlcok",
    "TopSpinBlock",    "JackBlock",     "PogoStart",       "PogoEnd",         "PackBlock",
    "RandomBox_Block", "Cushion",       "BubbleFishBlock",
};

} // namespace

BlockTemplate TemplateFor(BlockType blockType, ObstacleType obstacleType, ObstacleLayerType layer) {
    if (IsGrassLayer(layer)) return BlockTemplate::JandiBlock;
    // Returns before the obstacle is looked at: Normal with Lego gives Normal_Block.
    if (blockType == BlockType::Normal) return BlockTemplate::Normal_Block;
    for (auto [obstacle, kind] : kObstacleTemplates)
        if (obstacle == obstacleType) return kind;
    return BlockTemplate::Special_Block;
}

std::string_view TemplateName(BlockTemplate kind) { return kTemplateNames[static_cast<int>(kind)]; }

} // namespace game
