#pragma once
// Which template the block factory spawns for a record. The tests run in a fixed order:
// grass first, then a plain block, then the obstacles that have a template of their own;
// everything else (Bomb included) is made as a special block of its block type.
#include "game/board/cells/cell_kinds.h"

#include <string_view>

namespace game {

enum class BlockTemplate {
    Normal_Block,
    Special_Block,
    JandiBlock,
    Poketball_Block,
    LegoBlcok,
    TopSpinBlock,
    JackBlock,
    PogoStart,
    PogoEnd,
    PackBlock,
    RandomBox_Block,
    Cushion,
    BubbleFishBlock,
};

BlockTemplate TemplateFor(BlockType blockType, ObstacleType obstacleType, ObstacleLayerType layer);

// The template's name in the game-block pool, spelt as the pool spells it.
std::string_view TemplateName(BlockTemplate kind);

} // namespace game
