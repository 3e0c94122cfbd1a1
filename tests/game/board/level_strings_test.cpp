/*
 * Checks the text codecs of a level: base64 byte records for blocks and tiles, and the
 * separator-based texts for extra blocks, drop rates, collect goals and goal data. Many tests
 * parse a text with DataParsingManager, look at the result and encode it again, which holds a
 * parser and its encoder to one format. The parsers for those texts report failure through a
 * result that tests false and carries an error, while ParseGoalData returns a plain list.
 * PlainBlock and FloorTile give valid records at a chosen cell, and the refusal tests alter one
 * field or more before serializing.
 */
#include "game/board/level/base64.h"
#include "game/board/level/data_parsing_manager.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using DPM = DataParsingManager;

BlockDataObject PlainBlock(int x, int y, ColorType colour) {
    BlockDataObject b;
    b.blockType = BlockType::Normal;
    b.colorType = colour;
    b.obstacleType = ObstacleType::None;
    b.obstacleLayerType = ObstacleLayerType::None;
    b.positionX = static_cast<std::int16_t>(x);
    b.positionY = static_cast<std::int16_t>(y);
    b.isSwappable = b.isShufflable = b.isDroppable = true;
    return b;
}

TileDataObject FloorTile(int x, int y) {
    TileDataObject t;
    t.tileType = TileType::Tile_Normal;
    t.topLayerType = TopLayerType::None;
    t.positionX = static_cast<std::int16_t>(x);
    t.positionY = static_cast<std::int16_t>(y);
    return t;
}

// --- byte records -----------------------------------------------------------------------------

TEST(LevelRecords, PlainRedBlockHasItsKnownBytes) {
    BlockDataObject red = PlainBlock(2, 4, ColorType::Red);
    // A fixed text guards the layout itself, which a round trip cannot: if Serialize and
    // DeSerialize swapped two fields in the same way, they would still agree with each other. The
    // 18 bytes make 24 base64 characters with no padding.
    EXPECT_EQ(red.Serialize(), "//8BAP//AgAEAAABAQEAAP//");
    auto bytes = DecodeBase64(red.Serialize());
    ASSERT_TRUE(bytes);
    const std::vector<std::uint8_t> expected = {0xff, 0xff, 0x01, 0x00, 0xff, 0xff, 0x02, 0x00, 0x04,
                                                0x00, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0xff, 0xff};
    EXPECT_EQ(*bytes, expected);
    EXPECT_EQ(BlockDataObject::DeSerialize("//8BAP//AgAEAAABAQEAAP//"), red);
}

TEST(LevelRecords, GeneratorTileHasItsKnownBytes) {
    TileDataObject tile = FloorTile(2, 4);
    tile.topLayerType = TopLayerType::Drop_Point;
    tile.isDropStartPoint = true;
    // A tile record is 11 bytes, so its 16 characters end in one = sign.
    EXPECT_EQ(tile.Serialize(), "ZQDJAAIABAAAAAE=");
    EXPECT_EQ(TileDataObject::DeSerialize("ZQDJAAIABAAAAAE="), tile);
}

TEST(LevelRecords, AnyNonZeroFlagByteIsTrueAndExtraBytesAreIgnored) {
    // Twelve bytes, one more than a tile needs, with 2 where Serialize writes 1 for a set flag.
    // Writing the tile again gives the normal form: the flag is back to 1 and the extra byte is
    // gone.
    std::vector<std::uint8_t> bytes = {0x65, 0x00, 0xc9, 0x00, 0x02, 0x00,
                                       0x04, 0x00, 0x00, 0x00, 0x02, 0x7f};
    auto tile = TileDataObject::DeSerialize(EncodeBase64(bytes));
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->isDropStartPoint);
    EXPECT_EQ(tile->Serialize(), "ZQDJAAIABAAAAAE=");
}

TEST(LevelRecords, ShortOrBrokenBase64IsNoRecord) {
    // In order: no bytes at all, ten bytes where eleven are needed, missing padding, a character
    // outside the alphabet, padding in the middle, and data after the padding.
    for (std::string_view bad : {"", "ZQDJAAIABAAAAA==", "ZQDJAAIABAAAAAE",
                                 "ZQDJ*AIABAAAAAE=", "ZQ=JAAIABAAAAAE=", "ZQDJAAIABAAAAAE=ZQ=="})
        EXPECT_FALSE(TileDataObject::DeSerialize(bad)) << bad;
}

// --- block_data and tile_data -----------------------------------------------------------------

TEST(BlockData, RoundTripsInTextOrder) {
    BlockDataObject lego;
    lego.blockType = BlockType::Blank;
    lego.colorType = ColorType::None;
    lego.obstacleType = ObstacleType::Lego;
    lego.obstacleLayerType = ObstacleLayerType::Tick_2;
    // Column 4 is the last column, row 16 of the third block is the last row, and modeIndex 4 is
    // the highest a Lego may have, so this round trip also covers the upper limits.
    lego.positionX = 4;
    lego.positionY = 15;
    lego.isObstacle = true;
    lego.modeIndex = 4;
    std::vector<BlockDataObject> blocks = {PlainBlock(2, 4, ColorType::Red), lego,
                                           PlainBlock(0, 16, ColorType::Random)};
    std::string text = DPM::ConvertBlockDataObjectListToText(blocks);
    // Three records of 24 characters and the two _ signs between them. Standard base64 uses
    // neither _ nor &, so a separator cannot be mistaken for part of a record.
    EXPECT_EQ(text.size(), 3 * 24 + 2);
    auto decoded = DPM::ConvertTextToBlockDataObjectList(text);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded, blocks);
    EXPECT_EQ(DPM::ConvertBlockDataObjectListToText(*decoded), text);
}

TEST(TileData, RoundTripsInTextOrder) {
    TileDataObject warp = FloorTile(3, 7);
    warp.topLayerType = TopLayerType::Warp_Start;
    warp.tileIndex = 5;
    std::vector<TileDataObject> tiles = {FloorTile(0, 0), warp};
    std::string text = DPM::ConvertTileDataObjectListToText(tiles);
    auto decoded = DPM::ConvertTextToTileDataObjectList(text);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded, tiles);
    EXPECT_EQ(DPM::ConvertTileDataObjectListToText(*decoded), text);
}

TEST(BlockData, EmptyPiecesFailTheWholeDecode) {
    std::string one = PlainBlock(0, 0, ColorType::Red).Serialize();
    // Splitting an empty text still gives one empty piece, so it fails like a leading, trailing or
    // doubled _. AAAA is valid base64 but yields three bytes, far short of the 18 in a block
    // record.
    for (const std::string& bad : {std::string(), one + "_", "_" + one, one + "__" + one, one + "_AAAA"}) {
        auto decoded = DPM::ConvertTextToBlockDataObjectList(bad);
        EXPECT_FALSE(decoded) << bad;
        EXPECT_FALSE(decoded.error.empty());
    }
}

// Numbers that would index a picture table or the cell keys out of range are refused.
TEST(BlockData, OutOfRangeRecordsAreRefused) {
    struct Case {
        const char* why;
        void (*change)(BlockDataObject&);
    };
    const Case cases[] = {
        {"unknown colour", [](BlockDataObject& b) { b.colorType = static_cast<ColorType>(8); }},
        {"plain block without colour", [](BlockDataObject& b) { b.colorType = ColorType::None; }},
        {"unknown block type", [](BlockDataObject& b) { b.blockType = static_cast<BlockType>(7); }},
        {"unknown obstacle", [](BlockDataObject& b) { b.obstacleType = static_cast<ObstacleType>(18); }},
        {"unknown layer",
         [](BlockDataObject& b) { b.obstacleLayerType = static_cast<ObstacleLayerType>(14); }},
        {"column 5", [](BlockDataObject& b) { b.positionX = 5; }},
        {"row 17", [](BlockDataObject& b) { b.positionY = 17; }},
        {"negative row", [](BlockDataObject& b) { b.positionY = -1; }},
        {"Lego with six hit points",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Blank;
             b.obstacleType = ObstacleType::Lego;
             // modeIndex counts from 0, so 5 means six hit points; 4, or five hit points, is the
             // highest accepted.
             b.modeIndex = 5;
         }},
        {"Lego with negative hit points",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Blank;
             b.obstacleType = ObstacleType::Lego;
             b.modeIndex = -1;
         }},
        {"top variant 2",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Blank;
             b.obstacleType = ObstacleType::TopSpin;
             b.modeIndex = 2;
         }},
        {"no obstacle and no kind", [](BlockDataObject& b) { b.blockType = BlockType::Blank; }},
        {"rocket without colour",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Stripe1;
             // Whether a colour is required depends on the kind: Stripe1 and PocketBall need one,
             // while Rainbow, Lego, Bunny and Pack are accepted with None in the test below.
             b.colorType = ColorType::None;
         }},
        {"ball without colour",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Blank;
             b.obstacleType = ObstacleType::PocketBall;
             b.colorType = ColorType::None;
         }},
    };
    for (const Case& c : cases) {
        // Starting from a valid red block ties the refusal to the change. Serialize writes the bad
        // number as it is; the range check comes when the text is read.
        BlockDataObject b = PlainBlock(1, 1, ColorType::Red);
        c.change(b);
        auto decoded = DPM::ConvertTextToBlockDataObjectList(b.Serialize());
        EXPECT_FALSE(decoded) << c.why;
    }
}

TEST(BlockData, EveryKindThatHasAPictureIsAccepted) {
    struct Case {
        const char* what;
        void (*change)(BlockDataObject&);
    };
    const Case cases[] = {
        {"random plain", [](BlockDataObject& b) { b.colorType = ColorType::Random; }},
        {"colourless UFO",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Rainbow;
             b.colorType = ColorType::None;
         }},
        {"pink TNT",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Triangle;
             b.colorType = ColorType::Pink;
         }},
        {"Lego 4",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Blank;
             b.colorType = ColorType::None;
             b.obstacleType = ObstacleType::Lego;
             b.modeIndex = 4;
         }},
        {"bunny in grass",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Blank;
             b.colorType = ColorType::None;
             b.obstacleType = ObstacleType::Bunny;
             b.obstacleLayerType = ObstacleLayerType::Jandi_5;
         }},
        {"bear in slime",
         [](BlockDataObject& b) {
             b.blockType = BlockType::Blank;
             b.colorType = ColorType::None;
             b.obstacleType = ObstacleType::Pack;
             b.obstacleLayerType = ObstacleLayerType::Pack_5;
         }},
        {"a cell (4, odd row)",
         [](BlockDataObject& b) {
             // x may reach 4 on an odd row too, so the shifted rows are not one cell shorter than
             // the even ones.
             b.positionX = 4;
             b.positionY = 15;
         }},
    };
    for (const Case& c : cases) {
        BlockDataObject b = PlainBlock(1, 1, ColorType::Red);
        c.change(b);
        auto decoded = DPM::ConvertTextToBlockDataObjectList(b.Serialize());
        EXPECT_TRUE(decoded) << c.what << ": " << decoded.error;
    }
}

TEST(TileData, OutOfRangeTilesAreRefused) {
    // The lambdas are called on the spot, since this table stores finished tiles and not functions
    // that change one.
    const std::pair<const char*, TileDataObject> cases[] = {
        {"tile 99",
         [] {
             auto t = FloorTile(0, 0);
             t.tileType = static_cast<TileType>(99);
             return t;
         }()},
        {"tile 125",
         [] {
             auto t = FloorTile(0, 0);
             t.tileType = TileType::TILE_MAX;
             return t;
         }()},
        {"top 205",
         [] {
             auto t = FloorTile(0, 0);
             t.topLayerType = static_cast<TopLayerType>(205);
             return t;
         }()},
        {"column -1", FloorTile(-1, 0)},
        {"row 17", FloorTile(0, 17)},
    };
    for (const auto& [why, tile] : cases)
        EXPECT_FALSE(DPM::ConvertTextToTileDataObjectList(tile.Serialize())) << why;
}

// --- block_data_add ---------------------------------------------------------------------------

TEST(BlockDataAdd, SlotsKeepTheirColumns) {
    std::string red = PlainBlock(0, 0, ColorType::Red).Serialize();
    std::string blue = PlainBlock(0, 0, ColorType::Blue).Serialize();
    // & divides groups and _ divides slots, so this reads as an empty slot and red, then blue,
    // then one empty slot. An empty slot decodes to no value and keeps its place, unlike in
    // block_data, where an empty piece fails the text. The last & therefore still makes a third
    // group.
    std::string text = "_" + red + "&" + blue + "&";
    auto groups = DPM::ConvertTextToExtraBlockDataObjectList(text);
    ASSERT_TRUE(groups) << groups.error;
    ASSERT_EQ(groups->size(), 3u);
    ASSERT_EQ((*groups)[0].size(), 2u);
    EXPECT_FALSE((*groups)[0][0]);
    EXPECT_EQ((*groups)[0][1]->colorType, ColorType::Red);
    EXPECT_EQ((*groups)[1][0]->colorType, ColorType::Blue);
    EXPECT_FALSE((*groups)[2][0]);
    EXPECT_EQ(DPM::ConvertBlockDataObjectListToText(*groups), text);
}

TEST(BlockDataAdd, ATenthSlotOrABadSlotFails) {
    std::string red = PlainBlock(0, 0, ColorType::Red).Serialize();
    // One record and eight _ signs make nine slots, the most a group may have; one more _ makes
    // the tenth.
    std::string nine = red;
    for (int i = 1; i < 9; ++i)
        nine += "_";
    EXPECT_TRUE(DPM::ConvertTextToExtraBlockDataObjectList(nine));
    EXPECT_FALSE(DPM::ConvertTextToExtraBlockDataObjectList(nine + "_"));
    EXPECT_FALSE(DPM::ConvertTextToExtraBlockDataObjectList(red + "&_x"));
}

// --- drop_rate --------------------------------------------------------------------------------

TEST(DropRate, PointsAreFilledToNineAndNeverCut) {
    auto empty = DPM::ParseDropBlockString("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 9u);
    std::string ten = "-1^0^-1:1";
    for (int i = 1; i < 10; ++i)
        ten += "&-1^0^-1:1";
    EXPECT_EQ(DPM::ParseDropBlockString(ten)->size(), 10u);
    auto three = DPM::ParseDropBlockString("-1^1^-1:5&-1^2^-1:6&-1^3^-1:7");
    ASSERT_EQ(three->size(), 9u);
    EXPECT_EQ((*three)[2][0].dropRate, 7);
    EXPECT_TRUE((*three)[3].empty());
}

TEST(DropRate, AnEmptyPointShiftsLaterPointsLeft) {
    // The parser drops the empty text between the two & signs, so the Blue entry, third in the
    // text, lands at index 1. The fill to nine comes afterwards, which is why index 2 exists and
    // is empty.
    auto points = DPM::ParseDropBlockString("-1^1^-1:5&&-1^5^-1:3");
    ASSERT_TRUE(points) << points.error;
    ASSERT_EQ(points->size(), 9u);
    EXPECT_EQ((*points)[1][0].dropObjectType.colorType, ColorType::Blue);
    EXPECT_TRUE((*points)[2].empty());
}

TEST(DropRate, EntriesKeepTheirOrderWeightsAndKinds) {
    // An entry is block type, colour and obstacle, then its weight: -1, 1, -1 is Normal, Red and
    // None, while obstacle 12 is Bubble and 13 is TopSpin_1.
    auto points = DPM::ParseDropBlockString("-1^1^-1:5_-2^-1^12:2_-2^-1^13:1&&&&&&&&");
    ASSERT_TRUE(points) << points.error;
    const auto& first = (*points)[0];
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].dropObjectType,
              (DropObjectType{BlockType::Normal, ColorType::Red, ObstacleType::None, 0}));
    EXPECT_EQ(first[0].dropRate, 5);
    EXPECT_EQ(first[1].dropObjectType.obstacleType, ObstacleType::Bubble);
    EXPECT_EQ(first[2].dropObjectType.obstacleType, ObstacleType::TopSpin_1);
}

// "74" is an old spelling of Normal, in the block type of a drop entry only. Any other number
// is kept as sent, a kind this build does not know included: the server may be newer, and the
// generator and the goals decide what to do with it.
TEST(DropRate, SeventyFourIsNormalInTheBlockTypeOnlyAndOtherNumbersAreKept) {
    auto kind = [](std::string_view text) {
        auto points = DPM::ParseDropBlockString(text);
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // lambda that returns one. The fallback below then keeps a failed parse from being
        // dereferenced.
        EXPECT_TRUE(points) << text << ": " << points.error;
        return points ? (*points)[0][0].dropObjectType : DropObjectType{};
    };
    EXPECT_EQ(kind("74^1^-1:5"), (DropObjectType{BlockType::Normal, ColorType::Red, ObstacleType::None, 0}));
    // 740 begins with 74 but is not replaced, so the old spelling has to match the whole number
    // text.
    EXPECT_EQ(Code(kind("740^1^-1:5").blockType), 740);
    EXPECT_EQ(Code(kind("-1^74^-1:5").colorType), 74);
    EXPECT_EQ(Code(kind("-1^1^74:5").obstacleType), 74);
    EXPECT_EQ(kind("-1^-1^-1:5"),
              (DropObjectType{BlockType::Normal, ColorType::None, ObstacleType::None, 0}));
    auto goals = DPM::ParseCollectList("74^1^-1:5_-1^9^-1:2_-1^3^19:2");
    ASSERT_TRUE(goals) << goals.error;
    ASSERT_EQ(goals->size(), 3u);
    // Goals have no old spelling, so 74 stays a number here.
    EXPECT_EQ(Code((*goals)[0].collectObjectType.blockType), 74);
    EXPECT_EQ(Code((*goals)[1].collectObjectType.colorType), 9);
    EXPECT_EQ(Code((*goals)[2].collectObjectType.obstacleType), 19);
}

TEST(DropRate, MalformedEntriesFailWithoutAPartialList) {
    // Weights are 16-bit, so 32768 is one too high while -32768 below is accepted. A plus sign, a
    // lone minus or a trailing letter spoils a number, and a bad entry in the second point
    // discards the good first one as well.
    for (std::string_view bad : {"-1^1^-1", "-1^1:5", "-1^x^-1:5", "-1^1^-1:5x", "-1^1^-1:+5",
                                 "-1^1^-1:32768", "-1^1^-1:5&-1^1:3", "-1^1^-1:-", "99999999999^1^-1:5"}) {
        auto points = DPM::ParseDropBlockString(bad);
        EXPECT_FALSE(points) << bad;
        EXPECT_FALSE(points.error.empty()) << bad;
    }
    EXPECT_TRUE(DPM::ParseDropBlockString("-1^1^-1:-32768"));
    // Surplus parts are ignored: here the text after a second colon, and in the next check a
    // fourth number in the kind.
    EXPECT_TRUE(DPM::ParseDropBlockString("-1^1^-1:5:extra"));
    EXPECT_TRUE(DPM::ParseDropBlockString("-1^1^-1^9:5"));
}

TEST(DropRate, RoundTripsAFullText) {
    const std::string text =
        "-1^1^-1:5_-1^2^-1:5&-2^-1^0:1&-1^0^-1:10&&-2^-1^12:2&&-1^7^-1:1&-2^-1^13:1&-1^3^-1:4";
    auto points = DPM::ParseDropBlockString(text);
    ASSERT_TRUE(points) << points.error;
    // The input has nine points, two of them empty texts. Parsing closes those gaps and adds two
    // empty points at the end, so the text comes back as seven filled points followed by &&.
    EXPECT_EQ(DPM::ConvertDropRateToText(DPM::ToDropObjectItems(*points)),
              "-1^1^-1:5_-1^2^-1:5&-2^-1^0:1&-1^0^-1:10&-2^-1^12:2&-1^7^-1:1&-2^-1^13:1&-1^3^-1:4&&");
    // An empty list gives an empty text and not eight & signs.
    EXPECT_EQ(DPM::ConvertDropRateToText({}), "");
}

// A block type that is the number 74 is not the text "74", which reads as Normal: it is written
// so that it reads back as 74, and Normal is still written as -1. The level build writes drop
// rates with this encoder, so a lost 74 would change a level without a word.
TEST(DropRate, ABlockTypeOfSeventyFourRoundTripsAndStaysApartFromNormal) {
    // The old spelling is matched as text, so 074 misses it and is read as the number 74. The
    // encoder writes a real 74 with this leading zero, and the 74 of the third entry, read as
    // Normal, comes out as -1.
    const std::string text = "-1^1^-1:5_074^2^-1:5_74^3^-1:4&-2^-1^12:2";
    auto points = DPM::ParseDropBlockString(text);
    ASSERT_TRUE(points) << points.error;
    ASSERT_EQ((*points)[0].size(), 3u);
    EXPECT_EQ(Code((*points)[0][1].dropObjectType.blockType), 74);
    EXPECT_EQ((*points)[0][2].dropObjectType.blockType, BlockType::Normal);
    std::string again = DPM::ConvertDropRateToText(DPM::ToDropObjectItems(*points));
    EXPECT_EQ(again, "-1^1^-1:5_074^2^-1:5_-1^3^-1:4&-2^-1^12:2&&&&&&&");
    auto reread = DPM::ParseDropBlockString(again);
    ASSERT_TRUE(reread) << reread.error;
    EXPECT_EQ(*reread, *points);
    // Only the block type has the old spelling; 740 and a colour of 74 are written as they are.
    auto others = DPM::ParseDropBlockString("740^74^74:1");
    EXPECT_EQ(DPM::ConvertDropRateToText(DPM::ToDropObjectItems(*others)), "740^74^74:1&&&&&&&&");
}

// A point that lists no entry but is not empty text ("_") keeps its column; the encoder
// writes an empty point that way whenever a later point has entries, so nothing shifts.
TEST(DropRate, AnEmptyPointInTheMiddleIsWrittenSoItKeepsItsColumn) {
    // The _ splits into two empty entries, which are skipped, but the point's own text was not
    // empty and so the point is kept.
    auto points = DPM::ParseDropBlockString("-1^1^-1:5&_&-1^5^-1:3");
    ASSERT_TRUE(points) << points.error;
    EXPECT_TRUE((*points)[1].empty());
    EXPECT_EQ((*points)[2][0].dropObjectType.colorType, ColorType::Blue);
    std::string text = DPM::ConvertDropRateToText(DPM::ToDropObjectItems(*points));
    // The gap before the Blue point is written as _, whereas the six empty points after it can
    // stay bare because the parser fills them in again.
    EXPECT_EQ(text, "-1^1^-1:5&_&-1^5^-1:3&&&&&&");
    EXPECT_EQ(*DPM::ParseDropBlockString(text), *points);
}

// --- collect_data -----------------------------------------------------------------------------

TEST(CollectData, AbsentIsNoneAndEmptyIsNoGoals) {
    // The result has two layers: the outer one tells whether decoding worked, the inner one
    // whether there was a text. Absent text is therefore a success that holds no list.
    auto absent = DPM::ConvertCollectObjectString(std::optional<std::string>());
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->has_value());
    auto empty = DPM::ConvertCollectObjectString(std::optional<std::string>(""));
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->has_value());
    EXPECT_TRUE((*empty)->empty());
}

TEST(CollectData, GoalsRoundTripInTextOrder) {
    // The first goal reads as Normal, Yellow, no obstacle, 20 to collect. Goals are not filled up
    // to a fixed number as drop points are, so the list has the four of the text.
    const std::string text = "-1^3^-1:20_-2^-1^8:6_0^0^-1:3_-2^-1^2:1";
    auto goals = DPM::ParseCollectList(text);
    ASSERT_TRUE(goals) << goals.error;
    ASSERT_EQ(goals->size(), 4u);
    EXPECT_EQ((*goals)[0].collectObjectType,
              (ObjectType{BlockType::Normal, ColorType::Yellow, ObstacleType::None}));
    EXPECT_EQ((*goals)[0].collectCount, 20);
    EXPECT_EQ((*goals)[1].collectObjectType.obstacleType, ObstacleType::Pack);
    EXPECT_EQ(DPM::ConvertCollectListToText(*goals), text);
    EXPECT_EQ(DPM::ConvertCollectListToText({}), "");
}

TEST(CollectData, MalformedGoalsFail) {
    // In order: two numbers in the kind, no count, a count that is not a number, a count above the
    // 16-bit limit of 32767, a colour that is not a number, and a block type too large for 32
    // bits.
    for (std::string_view bad :
         {"-1^3:20", "-1^3^-1", "-1^3^-1:abc", "-1^3^-1:40000", "-1^x^-1:2", "99999999999^3^-1:2"})
        EXPECT_FALSE(DPM::ParseCollectList(bad)) << bad;
}

// --- goal_data --------------------------------------------------------------------------------

TEST(GoalData, ListEndsAtTheFirstEmptyEntry) {
    // The empty entry between the two slashes ends the list, so oro_3 is not read.
    auto goals = DPM::ParseGoalData("ot_12//oro_3");
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0], (GoalDataEntry{"ot", "12"}));
    // oto has no _ and is passed over, while opu_4_extra gives its first two parts; neither ends
    // the list as an empty entry does.
    auto skipped = DPM::ParseGoalData("oto/opu_4_extra/oro_2");
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0], (GoalDataEntry{"opu", "4"}));
    EXPECT_EQ(DPM::ConvertGoalDataToText(DPM::ParseGoalData("ot_12/oro_3")), "ot_12/oro_3");
}

} // namespace
} // namespace game
