#pragma once
// The state records of a cell. The game reads and writes their fields directly; the
// block and tile components hold one each, and the board queries read them through
// BoardView (board_view.h) so that they run on a plain store as well as on the live board.
#include "game/board/cells/cell_kinds.h"

#include <array>

namespace game {

// Sides of a cell, clockwise from the top. The neighbour across side k faces it with
// side (k + 3) mod 6.
enum class Side : int { Top = 0, RightTop = 1, RightDown = 2, Down = 3, LeftDown = 4, LeftTop = 5 };
inline constexpr int kSideCount = 6;
constexpr int FacingSide(int side) { return (side + 3) % kSideCount; }

struct HexaObjectAttribute {
    BlockType blockType = BlockType::Blank;
    ColorType colorType = ColorType::None;
    ObstacleType obstacleType = ObstacleType::None;
    ObstacleLayerType obstacleLayerType = ObstacleLayerType::None;
    int x = 0;
    int y = 0;
    int modeIndex = 0; // per kind: Lego hit points, ball number, top variant, fish strength
    bool isSpecialBlock = false;
    bool isRemoveAble = false;
    bool isSwapAble = false;
    bool isShuffleAble = false;
    bool isDropAble = false;
    bool isObstacle = false;
    bool isCombinedObstacleAndBlock = false; // nothing reads it
    bool isAround = false;                   // removed by a match: its neighbours take a hit too
    bool isPoint = false;
    bool isChangePogo = false; // the pogo stick takes this cell when the block goes
};

struct TileObjectAttribute {
    TileType tileType = TileType::Blank;
    TopLayerType topLayerType = TopLayerType::None;
    int tileIndex = 0; // warp pair number, or order along the pogo path
    int x = 0;
    int y = 0;
    float createBlockVelocity = 0.0f;
};

// Fence kinds stored per side.
enum class FenceKind : int { None = 0, Breakable = 1, Fixed = 2 };

// What the board queries read of a tile: its attribute and its six fence sides. A fence is
// stored on one of the two cells only, so a crossing tests both.
struct TileCell {
    TileObjectAttribute attribute;
    std::array<bool, kSideCount> isFence{};
    std::array<FenceKind, kSideCount> fenceType{};
    // On the pogo path: the direction code 1..6 towards the previous cell (0 none); on the end
    // tile, towards the last path tile. The path's light-up turns its pieces by it.
    int pogoBeforIDX = 0;
};

} // namespace game
