/*
 * Checks that a level record survives the trip to JSON and back, and that the coded strings inside
 * it decode into blocks, tiles, drop weights and goals. SampleLevel builds one valid record from
 * Block and Tile, encoding its lists with the DataParsingManager converters. The LevelJson tests
 * send it, or hand-written text, through LevelDataFromJson, while the LevelBoard tests adjust a
 * string or two of it and call DecodeLevel. The sample has to stay valid, because the failure
 * tests prove their point by spoiling a single field.
 */
#include "game/board/level/level_board.h"
#include "game/board/level/level_data.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using DPM = DataParsingManager;

BlockDataObject Block(BlockType type, ColorType colour, ObstacleType obstacle, ObstacleLayerType layer, int x,
                      int y, int modeIndex = 0) {
    BlockDataObject b;
    b.blockType = type;
    b.colorType = colour;
    b.obstacleType = obstacle;
    b.obstacleLayerType = layer;
    b.positionX = static_cast<std::int16_t>(x);
    b.positionY = static_cast<std::int16_t>(y);
    // Derived from the obstacle type so that the two fields cannot disagree: None gives false,
    // Lego gives true.
    b.isObstacle = obstacle != ObstacleType::None;
    b.modeIndex = static_cast<std::int16_t>(modeIndex);
    return b;
}

TileDataObject Tile(TileType type, int x, int y, bool generator = false) {
    TileDataObject t;
    t.tileType = type;
    t.topLayerType = TopLayerType::None;
    t.positionX = static_cast<std::int16_t>(x);
    t.positionY = static_cast<std::int16_t>(y);
    t.isDropStartPoint = generator;
    return t;
}

// A small collect level: two plain blocks, a roped Lego, three tiles, a generator.
LevelData SampleLevel() {
    LevelData level;
    level.gid = 42;
    level.block_data = DPM::ConvertBlockDataObjectListToText({
        Block(BlockType::Normal, ColorType::Red, ObstacleType::None, ObstacleLayerType::None, 0, 0),
        Block(BlockType::Normal, ColorType::Random, ObstacleType::None, ObstacleLayerType::None, 1, 1),
        Block(BlockType::Blank, ColorType::None, ObstacleType::Lego, ObstacleLayerType::Tick_1, 0, 2, 3),
    });
    level.tile_data = DPM::ConvertTileDataObjectListToText({
        Tile(TileType::Tile_Normal, 0, 0, true),
        Tile(TileType::Sand_Tile_Lv2, 1, 1),
        Tile(TileType::Sand_Tile_GREEN_Lv1, 0, 2),
    });
    level.drop_rate = "-1^0^-1:10&&&&&&&&";
    // Two goals split by _, each with block type, colour and obstacle joined by ^ and then a
    // count; the second asks for 12.
    level.collect_data = "-2^-1^0:1_-1^1^-1:12";
    // Set but empty, so the JSON must contain it, whereas fence_data is left unset and must not be
    // written.
    level.random_data = "";
    level.game_mode = 1;
    level.moves = 25;
    level.move = 25;
    level.star_point_1 = 1000;
    level.star_point_2 = 2000;
    level.star_point_3 = 3000;
    level.difficulty = 2;
    level.startTimeStamp = 12.5f;
    level.isHardLevel = true;
    level.is_drop = true;
    level.goal_data = "ot_1/ro_12";
    return level;
}

TEST(LevelJson, ARecordEncodesAndDecodesToTheSameText) {
    LevelData level = SampleLevel();
    std::string text = ToJson(level);
    std::string error;
    auto back = LevelDataFromJson(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, level);
    // Comparing the second encoding with the first also catches a change in key order or number
    // format, which equality of the records would miss.
    EXPECT_EQ(ToJson(*back), text);
    // Keys are the field names, in field order, absent strings left out.
    EXPECT_EQ(text.find("{\"gid\":42,\"tile\":\"\","), 0u);
    EXPECT_NE(text.find("\"random_data\":\"\""), std::string::npos);
    EXPECT_EQ(text.find("fence_data"), std::string::npos);
    EXPECT_NE(text.find("\"startTimeStamp\":12.5,"), std::string::npos);
}

TEST(LevelJson, AbsentTextDiffersFromEmptyText) {
    auto absent = LevelDataFromJson(R"({"gid":3})");
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->collect_data);
    auto empty = LevelDataFromJson(R"({"gid":3,"collect_data":""})");
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->collect_data);
    EXPECT_EQ(*empty->collect_data, "");
    // null is accepted for a text and for a number alike; for the text it means absent, the same
    // as leaving the key out.
    auto null = LevelDataFromJson(R"({"gid":3,"collect_data":null,"moves":null})");
    ASSERT_TRUE(null);
    EXPECT_FALSE(null->collect_data);
}

TEST(LevelJson, MissingAndUnknownKeysKeepTheDefaults) {
    auto level = LevelDataFromJson(R"({"gid":7,"server_note":"x","moves":30})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->gid, 7);
    EXPECT_EQ(level->moves, 30);
    EXPECT_EQ(level->last_update_date, "2020-03-19 07:27:56");
    EXPECT_EQ(level->game_mode, 0);
    EXPECT_FALSE(level->isHardLevel);
}

TEST(LevelJson, WrongTypesAndBrokenTextFailWithAReason) {
    // The cases fall into three groups: a value of the wrong kind, a number that does not fit
    // (4294967296 is 2^32, and 1e300 is beyond a float), and text that is not one complete JSON
    // object.
    for (std::string_view bad :
         {R"({"gid":"7"})", R"({"gid":1.5})", R"({"gid":4294967296})", R"({"is_drop":1})",
          R"({"block_data":5})", R"({"collect_data":[]})", R"({"startTimeStamp":"0"})",
          R"({"startTimeStamp":1e300})", R"([1,2])", R"("level")", R"({"gid":)", ""}) {
        std::string error;
        EXPECT_FALSE(LevelDataFromJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(LevelJson, ListsRoundTripAndFailAsAWhole) {
    LevelData sub = SampleLevel();
    sub.order = 2;
    std::vector<LevelData> levels = {SampleLevel(), sub};
    std::string text = ToJson(levels);
    auto back = LevelListFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, levels);
    std::string error;
    EXPECT_FALSE(LevelListFromJson(R"([{"gid":1},{"gid":"2"}])", &error));
    // The index in the message counts from 0, so the bad second record is named as level 1.
    EXPECT_NE(error.find("level 1"), std::string::npos) << error;
}

TEST(LevelBoard, DecodesEveryStringOfARecord) {
    LevelData level = SampleLevel();
    // The leading _ leaves slot 0 of the first group empty, which puts the Stripe1 in slot 1.
    // Slots stand for columns, so DropAddQueues must return it in queues[1]; the block's own
    // position of (0, 0) plays no part in that.
    level.block_data_add =
        "_" + Block(BlockType::Stripe1, ColorType::Blue, ObstacleType::None, ObstacleLayerType::None, 0, 0)
                  .Serialize();
    auto board = DecodeLevel(level);
    ASSERT_TRUE(board) << board.error;
    EXPECT_EQ(board->blocks.size(), 3u);
    EXPECT_EQ(board->blocks[2].obstacleLayerType, ObstacleLayerType::Tick_1);
    EXPECT_EQ(board->tiles.size(), 3u);
    EXPECT_TRUE(board->tiles[0].isDropStartPoint);
    EXPECT_EQ(board->dropRate.size(), 9u);
    ASSERT_EQ(board->collectList.size(), 2u);
    EXPECT_EQ(board->collectList[1].collectCount, 12);
    auto queues = DropAddQueues(board->extraBlocks);
    ASSERT_EQ(queues.size(), 9u);
    EXPECT_TRUE(queues[0].empty());
    ASSERT_EQ(queues[1].size(), 1u);
    EXPECT_EQ(queues[1][0].blockType, BlockType::Stripe1);
}

TEST(LevelBoard, AnAbsentGoalTextGivesNoGoals) {
    LevelData level = SampleLevel();
    level.collect_data.reset();
    auto board = DecodeLevel(level);
    ASSERT_TRUE(board) << board.error;
    EXPECT_TRUE(board->collectList.empty());
}

TEST(LevelBoard, ABadStringFailsTheRecordAndNamesIt) {
    struct Case {
        void (*spoil)(LevelData&);
        const char* field;
    };
    // Each change breaks one rule: an empty block list, a trailing separator that leaves an empty
    // tile, a third group whose slot is not a record, a drop kind with two numbers in place of
    // three, and a goal kind with one.
    const Case cases[] = {
        {[](LevelData& l) { l.block_data = ""; }, "block_data"},
        {[](LevelData& l) { l.tile_data += "_"; }, "tile_data"},
        {[](LevelData& l) { l.block_data_add = "&&x"; }, "block_data_add"},
        {[](LevelData& l) { l.drop_rate = "-1^0:10"; }, "drop_rate"},
        {[](LevelData& l) { l.collect_data = "1:1"; }, "collect_data"},
    };
    for (const Case& c : cases) {
        LevelData level = SampleLevel();
        c.spoil(level);
        auto board = DecodeLevel(level);
        EXPECT_FALSE(board) << c.field;
        EXPECT_NE(board.error.find(c.field), std::string::npos) << board.error;
    }
}

} // namespace
} // namespace game
