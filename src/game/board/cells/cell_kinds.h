#pragma once
// The vocabulary of a board cell: what block stands there, its colour, the obstacle it is,
// the layer over it, and the floor tile under it. The numbers are stored in level records,
// goal texts and drop-rate texts, so every value is fixed, gaps and odd orders included.
#include <cstdint>
#include <string_view>

namespace game {

// At namespace scope, so that headers may declare it ahead (enum class ColorType;).
enum class ColorType : std::int32_t {
    None = -1,
    Random = 0, // in a record: drawn from the level's colours; in a goal: any colour
    Red = 1,
    Orange = 2,
    Yellow = 3,
    Green = 4,
    Blue = 5,
    Purple = 6,
    Pink = 7,
    COLOR_MAX = 8,
};

struct HexaObjectDefine {
    enum class BlockType : std::int32_t {
        Fake = -3,  // item preview on an empty paper tile; never on the board dictionary
        Blank = -2, // no block kind: obstacles, grass cells, pogo sticks
        Normal = -1,
        Fly = 0,      // boomerang
        Star = 1,     // turtle
        Stripe1 = 2,  // rocket, Top-Down axis
        Stripe2 = 3,  // rocket, LeftDown-RightTop axis
        Stripe3 = 4,  // rocket, LeftTop-RightDown axis
        Triangle = 5, // TNT
        Rainbow = 6,  // UFO (wild); colourless
        BLOCK_MAX = 7,
    };

    using ColorType = game::ColorType;

    enum class ObstacleType : std::int32_t {
        None = -1,
        Lego = 0,
        Bomb = 1,
        PocketBall = 2,
        Pierrot = 3,
        TopSpin = 4,
        PogoStick_Start = 5,
        PogoStick_End = 6,
        Tick = 7, // goal kind of ropes
        Pack = 8, // bear under slime; also the slime goal
        Cushion = 9,
        RandomBox = 10,
        Paper_Creater = 11,
        Bubble = 12,    // drop-rate code and goal kind
        TopSpin_1 = 13, // drop-rate code only: a spinning top
        Bunny = 14,
        BubbleFish_R = 15,
        BubbleFish_L = 16,
        BubbleFish_Sleep = 17,
    };

    // Tick_2 comes after the slime layers, not before them.
    enum class ObstacleLayerType : std::int32_t {
        None = -1,
        Blank = 0,
        Tick_1 = 1,
        Pack_1 = 2,
        Pack_2 = 3,
        Pack_3 = 4,
        Pack_4 = 5,
        Pack_5 = 6,
        Tick_2 = 7,
        Bubble = 8,
        Jandi_1 = 9,
        Jandi_2 = 10,
        Jandi_3 = 11,
        Jandi_4 = 12,
        Jandi_5 = 13,
    };
};

struct TileObjectDefine {
    // "Sand" in the names is paper.
    enum class TileType : std::int32_t {
        Blank = 100,
        Tile_Normal = 101,
        Pogo_Tile_Start = 102,
        Pogo_Tile = 103,
        Pogo_Tile_End = 104,
        Sand_Tile_Lv1 = 105,
        Sand_Tile_Lv2 = 106,
        Sand_Tile_Lv3 = 107,
        Sand_Tile_Lv4 = 108,
        Pogo_Tile_Sand_level1 = 109,
        Pogo_Tile_Sand_level2 = 110,
        Sand_Tile_RED_Lv1 = 111,
        Sand_Tile_ORANGE_Lv1 = 112,
        Sand_Tile_YELLOW_Lv1 = 113,
        Sand_Tile_GREEN_Lv1 = 114,
        Sand_Tile_BLUE_Lv1 = 115,
        Sand_Tile_PURPLE_Lv1 = 116,
        Sand_Tile_PINK_Lv1 = 117,
        Pogo_Tile_Sand_RED_Lv1 = 118,
        Pogo_Tile_Sand_ORANGE_Lv1 = 119,
        Pogo_Tile_Sand_YELLOW_Lv1 = 120,
        Pogo_Tile_Sand_GREEN_Lv1 = 121,
        Pogo_Tile_Sand_BLUE_Lv1 = 122,
        Pogo_Tile_Sand_PURPLE_Lv1 = 123,
        Pogo_Tile_Sand_PINK_Lv1 = 124,
        TILE_MAX = 125,
    };

    enum class TopLayerType : std::int32_t {
        None = 200,
        Drop_Point = 201, // stored only; generators come from isDropStartPoint
        Warp_Start = 202,
        Warp_End = 203,
        Wall = 204, // stored only
    };
};

using BlockType = HexaObjectDefine::BlockType;
using ObstacleType = HexaObjectDefine::ObstacleType;
using ObstacleLayerType = HexaObjectDefine::ObstacleLayerType;
using TileType = TileObjectDefine::TileType;
using TopLayerType = TileObjectDefine::TopLayerType;

template <class E> constexpr std::int32_t Code(E value) { return static_cast<std::int32_t>(value); }

// --- the values a record may carry (count markers excluded) --------------------------------

constexpr bool IsKnown(BlockType t) {
    return Code(t) >= Code(BlockType::Fake) && Code(t) <= Code(BlockType::Rainbow);
}
constexpr bool IsKnown(ColorType c) {
    return Code(c) >= Code(ColorType::None) && Code(c) <= Code(ColorType::Pink);
}
constexpr bool IsKnown(ObstacleType o) {
    return Code(o) >= Code(ObstacleType::None) && Code(o) <= Code(ObstacleType::BubbleFish_Sleep);
}
constexpr bool IsKnown(ObstacleLayerType l) {
    return Code(l) >= Code(ObstacleLayerType::None) && Code(l) <= Code(ObstacleLayerType::Jandi_5);
}
constexpr bool IsKnown(TileType t) {
    return Code(t) >= Code(TileType::Blank) && Code(t) <= Code(TileType::Pogo_Tile_Sand_PINK_Lv1);
}
constexpr bool IsKnown(TopLayerType t) {
    return Code(t) >= Code(TopLayerType::None) && Code(t) <= Code(TopLayerType::Wall);
}

// --- blocks ---------------------------------------------------------------------------------

constexpr bool IsSpecial(BlockType t) {
    return Code(t) >= Code(BlockType::Fly) && Code(t) <= Code(BlockType::Rainbow);
}
// Red to Pink; Random and None are not colours of their own.
constexpr bool IsRealColor(ColorType c) {
    return Code(c) >= Code(ColorType::Red) && Code(c) <= Code(ColorType::Pink);
}

// The letter that names a colour in effect template names ("FX_BlockCrushR"); empty for none.
constexpr std::string_view ColorLetter(ColorType c) {
    constexpr std::string_view letters[] = {"R", "O", "Y", "G", "B", "V", "P"};
    return IsRealColor(c) ? letters[Code(c) - 1] : std::string_view{};
}

// --- layers ---------------------------------------------------------------------------------

constexpr bool IsRopeLayer(ObstacleLayerType l) {
    return l == ObstacleLayerType::Tick_1 || l == ObstacleLayerType::Tick_2;
}
constexpr bool IsSlimeLayer(ObstacleLayerType l) {
    return Code(l) >= Code(ObstacleLayerType::Pack_1) && Code(l) <= Code(ObstacleLayerType::Pack_5);
}
constexpr bool IsGrassLayer(ObstacleLayerType l) {
    return Code(l) >= Code(ObstacleLayerType::Jandi_1) && Code(l) <= Code(ObstacleLayerType::Jandi_5);
}
// Most tests for an uncovered block accept Blank as well as None.
constexpr bool IsUncovered(ObstacleLayerType l) {
    return l == ObstacleLayerType::None || l == ObstacleLayerType::Blank;
}
// Hits left on a rope or slime layer (grass counts its levels the same way); 0 for the others.
constexpr int LayerHits(ObstacleLayerType l) {
    if (IsRopeLayer(l)) return l == ObstacleLayerType::Tick_2 ? 2 : 1;
    if (IsSlimeLayer(l)) return Code(l) - Code(ObstacleLayerType::Pack_1) + 1;
    if (IsGrassLayer(l)) return Code(l) - Code(ObstacleLayerType::Jandi_1) + 1;
    return l == ObstacleLayerType::Bubble ? 1 : 0;
}

// --- tiles ----------------------------------------------------------------------------------

constexpr bool IsWhitePaperTile(TileType t) {
    return Code(t) >= Code(TileType::Sand_Tile_Lv1) && Code(t) <= Code(TileType::Pogo_Tile_Sand_level2);
}
constexpr bool IsColorTile(TileType t) {
    return Code(t) >= Code(TileType::Sand_Tile_RED_Lv1) && Code(t) <= Code(TileType::Pogo_Tile_Sand_PINK_Lv1);
}
constexpr bool IsPaperTile(TileType t) { return IsWhitePaperTile(t) || IsColorTile(t); }
constexpr bool IsPogoTile(TileType t) {
    return t == TileType::Pogo_Tile || t == TileType::Pogo_Tile_Sand_level1 ||
           t == TileType::Pogo_Tile_Sand_level2 ||
           (Code(t) >= Code(TileType::Pogo_Tile_Sand_RED_Lv1) &&
            Code(t) <= Code(TileType::Pogo_Tile_Sand_PINK_Lv1));
}
// A coloured paper's colour is its offset in its run of seven; None for any other tile.
constexpr ColorType PaperColor(TileType t) {
    if (!IsColorTile(t)) return ColorType::None;
    return static_cast<ColorType>((Code(t) - Code(TileType::Sand_Tile_RED_Lv1)) % 7 + 1);
}

} // namespace game
