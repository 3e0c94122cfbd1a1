/*
 * Turns a goal's kind, colour and obstacle into a sprite name by looking up entries of the image
 * tables. An obstacle with its own picture wins over the block's kind and colour, and the fixed
 * icons share one table through Entry.
 */
#include "game/goals/goal_icons.h"

#include "game/board/live/image_manager.h"
#include "game/framework/log.h"

namespace game {

std::string GoalIcons::Entry(int index) { return ImageManager::Name(kTable, index); }

std::string GoalIcons::GetImageName(BlockType blockType, ColorType color, ObstacleType obstacleType) {
    switch (obstacleType) {
    case ObstacleType::Lego:
        return Entry(kLego);
    case ObstacleType::PocketBall:
        return Entry(kPocketBall);
    case ObstacleType::Pierrot:
        return Entry(kPierrot);
    case ObstacleType::TopSpin:
        return ImageManager::Name("SpinBlock", 0);
    case ObstacleType::Tick:
        return ImageManager::Name("tickImage", 0);
    case ObstacleType::Pack:
        return ImageManager::Name("packImage", 5);
    case ObstacleType::Cushion:
        return ImageManager::Name("cushionBlockImage", 0);
    case ObstacleType::Bubble:
        return Entry(kBubble);
    case ObstacleType::Bunny:
        return ImageManager::Name("BunnyImage", 0);
    default:
        break;
    }
    // Reached for obstacles without a picture of their own, so the block decides.
    const int c = static_cast<int>(color);
    // The block tables hold 8 colours per kind: a colour outside them would show the next kind.
    const bool coloured = blockType >= BlockType::Normal && blockType <= BlockType::Triangle;
    if (coloured && (c < 0 || c > 7)) {
        TLog("ImageManager").LogError("no goal picture for colour " + std::to_string(c));
        return {};
    }
    switch (blockType) {
    case BlockType::Normal:
        return ImageManager::Name("NormalBlock", c);
    case BlockType::Fly:
    case BlockType::Star:
    case BlockType::Stripe1:
    case BlockType::Stripe2:
    case BlockType::Stripe3:
    case BlockType::Triangle:
        // Each kind has a run of 8 entries, one per colour: kind code 2 with colour 3 reads entry
        // 3 + 16 = 19.
        return ImageManager::Name("SpecialBlock", c + 8 * static_cast<int>(blockType));
    case BlockType::Rainbow:
        return ImageManager::Name("SpecialBlock", 48);
    default:
        return {};
    }
}

std::string GoalIcons::PaperImage(int color) {
    if (color == 0) return Entry(kWhitePaper);
    // Colours 1 to 7 give entries 7 to 13, from kRedPaper to the one before kBubble.
    if (color >= 1 && color <= 7) return Entry(6 + color);
    return {};
}

} // namespace game
