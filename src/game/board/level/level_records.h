#pragma once
// The small records a level's strings decode into. Blocks and tiles are fixed-size
// little-endian byte records, each written as one Base64 text.
#include "game/board/cells/cell_kinds.h"
#include "game/board/level/decoded.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// One block of block_data or block_data_add. A fresh record is all zeros, which reads as a
// boomerang with obstacle Lego: writers put -1 for "no obstacle" and "no layer".
struct BlockDataObject {
    static constexpr std::size_t kByteSize = 18;

    BlockType blockType{};
    ColorType colorType{};
    ObstacleType obstacleType{};
    ObstacleLayerType obstacleLayerType{};
    std::int16_t positionX = 0;
    std::int16_t positionY = 0;
    bool isObstacle = false;
    bool isSwappable = false;
    bool isShufflable = false;
    bool isDroppable = false;
    std::int16_t modeIndex = 0;

    // 24 characters, never "=".
    std::string Serialize() const;
    // Reads the first 18 bytes; none for bad Base64 or fewer bytes. No range check here.
    static std::optional<BlockDataObject> DeSerialize(std::string_view base64DataString);

    bool operator==(const BlockDataObject&) const = default;
};

// One tile of tile_data; its byte order is its field order.
struct TileDataObject {
    static constexpr std::size_t kByteSize = 11;

    TileType tileType{};
    TopLayerType topLayerType{};
    std::int16_t positionX = 0;
    std::int16_t positionY = 0;
    std::int16_t tileIndex = 0; // warp pair number, or order along the pogo path
    bool isDropStartPoint = false;

    // 16 characters, the last one "=".
    std::string Serialize() const;
    static std::optional<TileDataObject> DeSerialize(std::string_view base64DataString);

    bool operator==(const TileDataObject&) const = default;
};

// The kind of a goal object.
struct ObjectType {
    BlockType blockType = BlockType::Blank;
    ColorType colorType = ColorType::None;
    ObstacleType obstacleType = ObstacleType::None;
    bool operator==(const ObjectType&) const = default;
};

// One goal: collect this many of that kind.
struct CollectObject {
    ObjectType collectObjectType;
    std::int16_t collectCount = 0;
    bool operator==(const CollectObject&) const = default;
};

// One thing a generator can make.
struct DropObjectType {
    BlockType blockType = BlockType::Blank;
    ColorType colorType = ColorType::None;
    ObstacleType obstacleType = ObstacleType::None;
    int modeIndex = 0;
    bool operator==(const DropObjectType&) const = default;
};

// One entry of drop_rate as decoded.
struct DropRateObject {
    DropObjectType dropObjectType;
    std::int16_t dropRate = 0; // weight
    bool operator==(const DropRateObject&) const = default;
};

// One entry of drop_rate as the encoder takes it (no modeIndex).
struct DropObjectItem {
    ObjectType dropObjectType;
    std::int16_t dropRate = 0;
    bool operator==(const DropObjectItem&) const = default;
};

// One entry of a random box's bag, parsed by the board builder from random_data.
struct RandomObject {
    BlockType blockType = BlockType::Blank;
    ObstacleType obstacleType = ObstacleType::None;
    ObstacleLayerType obstacleLayrtType = ObstacleLayerType::None;
    int modeIndex = 0;
};

// One goal of the older goal_data text: a short code and its count, as text.
struct GoalDataEntry {
    std::string code;
    std::string count;
    bool operator==(const GoalDataEntry&) const = default;
};

} // namespace game
