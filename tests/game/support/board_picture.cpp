/*
 * Turns a text picture into a BoardStore: every cell but a hole gets a tile, and a known letter
 * adds a block on it. A bad code is reported as a test failure and reading goes on, so one run
 * shows all the mistakes in a picture. Fence() is for afterwards, since it needs the tile to
 * exist.
 */
#include "support/board_picture.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace game::test {

namespace {

struct Code {
    char letter;
    BlockType blockType;
    ColorType colour;
    ObstacleType obstacle;
    bool movable; // removable, swappable, droppable, shufflable
};

// Holds capitals only; BlockFor() derives the fixed blocks from the rows of type Normal.
constexpr Code kCodes[] = {
    {'R', BlockType::Normal, ColorType::Red, ObstacleType::None, true},
    {'O', BlockType::Normal, ColorType::Orange, ObstacleType::None, true},
    {'Y', BlockType::Normal, ColorType::Yellow, ObstacleType::None, true},
    {'G', BlockType::Normal, ColorType::Green, ObstacleType::None, true},
    {'B', BlockType::Normal, ColorType::Blue, ObstacleType::None, true},
    {'V', BlockType::Normal, ColorType::Purple, ObstacleType::None, true},
    {'P', BlockType::Normal, ColorType::Pink, ObstacleType::None, true},
    {'U', BlockType::Rainbow, ColorType::None, ObstacleType::None, true},
    {'L', BlockType::Blank, ColorType::None, ObstacleType::Lego, false},
};

std::optional<HexaObjectAttribute> BlockFor(char c, int x, int y) {
    bool fixed = c >= 'a' && c <= 'z';
    char letter = fixed ? static_cast<char>(c - 'a' + 'A') : c;
    for (const Code& code : kCodes) {
        // 'r' becomes 'R' and finds the red row, but 'u' and 'l' match nothing and end as unknown
        // codes, because only plain blocks have a fixed form.
        if (code.letter != letter || (fixed && code.blockType != BlockType::Normal)) continue;
        HexaObjectAttribute block;
        block.blockType = code.blockType;
        block.colorType = code.colour;
        block.obstacleType = code.obstacle;
        block.isObstacle = code.obstacle != ObstacleType::None;
        block.isSpecialBlock = IsSpecial(code.blockType);
        bool movable = code.movable && !fixed;
        block.isRemoveAble = block.isSwapAble = block.isDropAble = block.isShuffleAble = movable;
        block.x = x;
        block.y = y;
        return block;
    }
    return std::nullopt;
}

} // namespace

BoardStore BoardFromPicture(std::string_view picture) {
    BoardStore board;
    std::istringstream lines{std::string(picture)};
    std::string line;
    for (int y = 0; std::getline(lines, line); ++y) {
        std::istringstream cells(line);
        std::string token;
        // Reading by token skips any run of blanks, so the indent of a row does not shift x. An
        // empty line still takes up a row.
        for (int x = 0; cells >> token; ++x) {
            // A bad token keeps its column: in "R RG B" the B still lands at x = 2.
            if (token.size() != 1) {
                ADD_FAILURE() << "cell (" << x << ", " << y << "): code \"" << token
                              << "\" is not one letter";
                continue;
            }
            char c = token[0];
            if (c == '-') continue;
            // The tile goes in before the letter is looked up, so an unknown code leaves plain
            // floor.
            TileCell tile;
            tile.attribute.tileType = TileType::Tile_Normal;
            tile.attribute.x = x;
            tile.attribute.y = y;
            board.InsertTile(tile);
            if (c == '.') continue;
            if (auto block = BlockFor(c, x, y))
                board.InsertBlockData(*block);
            else
                ADD_FAILURE() << "cell (" << x << ", " << y << "): unknown code '" << c << "'";
        }
    }
    return board;
}

void Fence(BoardStore& board, int x, int y, Side side, FenceKind kind) {
    TileCell* tile = board.TileDataList.Find(x, y);
    // This leaves only Fence(); the calling test runs on.
    ASSERT_NE(tile, nullptr) << "no tile at (" << x << ", " << y << ") to fence";
    // Marks this cell's side alone; the neighbour's facing side stays as it was.
    tile->isFence[static_cast<int>(side)] = true;
    tile->fenceType[static_cast<int>(side)] = kind;
}

} // namespace game::test
