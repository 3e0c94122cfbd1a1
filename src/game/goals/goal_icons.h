#pragma once
// The icon a goal slot shows: the obstacle's goal picture when the obstacle has one, otherwise
// the block's picture by kind and colour. Paper and pogo slots use fixed entries of the goal-icon
// table.
#include "game/board/cells/cell_kinds.h"

#include <string>

namespace game {

struct GoalIcons {
    static constexpr const char* kTable = "GoalUIImage";
    static constexpr int kPierrot = 0, kPocketBall = 1, kWhitePaper = 2, kLego = 3, kPogo = 4, kTick = 5,
                         kColorPaper = 6, kRedPaper = 7, kBubble = 14;

    // The sprite name for a goal, or empty when it has none (reported by the table lookup).
    static std::string GetImageName(BlockType blockType, ColorType color, ObstacleType obstacleType);
    // The flying paper of a cleared tile: 0 white, 1 .. 7 the colour paper; empty otherwise.
    static std::string PaperImage(int color);
    static std::string Entry(int index);
};

} // namespace game
