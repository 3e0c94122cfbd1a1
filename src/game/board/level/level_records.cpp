/*
 * Packs blocks and tiles into fixed byte records and unpacks them again, with Base64 as the text
 * form. The bytes carry no field names or version, so each Serialize and its DeSerialize must
 * handle the same fields in the same order and widths. A cursor in the writer or reader moves on
 * with each field. Changing an order or a width makes existing level strings decode into wrong
 * values.
 */
#include "game/board/level/level_records.h"

#include "game/board/level/base64.h"

#include <array>

namespace game {

namespace {

// Little-endian writer and reader over a fixed record.
template <std::size_t N> struct ByteWriter {
    std::array<std::uint8_t, N> bytes{};
    std::size_t at = 0;
    // Keeps the low 16 bits, low byte first: 300 is written as 2c 01 and -1 as ff ff.
    void Int16(std::int32_t value) {
        auto v = static_cast<std::uint16_t>(value);
        bytes[at++] = static_cast<std::uint8_t>(v & 0xff);
        bytes[at++] = static_cast<std::uint8_t>(v >> 8);
    }
    void Bool(bool value) { bytes[at++] = value ? 1 : 0; }
};

// Does no bounds check, so the caller must test the size before the first read.
struct ByteReader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    std::int16_t Int16() {
        // The bytes are joined as unsigned and only then made signed, so ff ff becomes 65535 and
        // then -1.
        auto v = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        return static_cast<std::int16_t>(v);
    }
    bool Bool() { return bytes[at++] != 0; } // any non-zero byte is true
};

// A number without a named enum value passes through unchanged.
template <class E> E Enum(std::int16_t raw) { return static_cast<E>(raw); }

} // namespace

// The byte order differs from the field order: the layer comes last.
std::string BlockDataObject::Serialize() const {
    // Seven 16-bit values and four flags make 14 + 4 = 18 bytes, which is kByteSize.
    ByteWriter<kByteSize> w;
    w.Int16(Code(blockType));
    w.Int16(Code(colorType));
    w.Int16(Code(obstacleType));
    w.Int16(positionX);
    w.Int16(positionY);
    w.Bool(isObstacle);
    w.Bool(isSwappable);
    w.Bool(isShufflable);
    w.Bool(isDroppable);
    w.Int16(modeIndex);
    w.Int16(Code(obstacleLayerType));
    return EncodeBase64(w.bytes);
}

std::optional<BlockDataObject> BlockDataObject::DeSerialize(std::string_view base64DataString) {
    auto bytes = DecodeBase64(base64DataString);
    // This has to come before the reads, which rely on a full record. A longer one is accepted and
    // its tail ignored.
    if (!bytes || bytes->size() < kByteSize) return std::nullopt;
    ByteReader r{*bytes};
    BlockDataObject b;
    b.blockType = Enum<BlockType>(r.Int16());
    b.colorType = Enum<ColorType>(r.Int16());
    b.obstacleType = Enum<ObstacleType>(r.Int16());
    b.positionX = r.Int16();
    b.positionY = r.Int16();
    b.isObstacle = r.Bool();
    b.isSwappable = r.Bool();
    b.isShufflable = r.Bool();
    b.isDroppable = r.Bool();
    b.modeIndex = r.Int16();
    b.obstacleLayerType = Enum<ObstacleLayerType>(r.Int16());
    return b;
}

std::string TileDataObject::Serialize() const {
    // Five 16-bit values and one flag make 10 + 1 = 11 bytes.
    ByteWriter<kByteSize> w;
    w.Int16(Code(tileType));
    w.Int16(Code(topLayerType));
    w.Int16(positionX);
    w.Int16(positionY);
    w.Int16(tileIndex);
    w.Bool(isDropStartPoint);
    return EncodeBase64(w.bytes);
}

std::optional<TileDataObject> TileDataObject::DeSerialize(std::string_view base64DataString) {
    auto bytes = DecodeBase64(base64DataString);
    // Bytes past the eleventh are ignored; fewer give no tile.
    if (!bytes || bytes->size() < kByteSize) return std::nullopt;
    ByteReader r{*bytes};
    TileDataObject t;
    t.tileType = Enum<TileType>(r.Int16());
    t.topLayerType = Enum<TopLayerType>(r.Int16());
    t.positionX = r.Int16();
    t.positionY = r.Int16();
    t.tileIndex = r.Int16();
    t.isDropStartPoint = r.Bool();
    return t;
}

} // namespace game
