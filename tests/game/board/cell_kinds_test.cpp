/*
 * Checks the numbers behind the cell enums and the plain lookups built on them: layer hits, tile
 * colour and kind, effect letters and block template names. The tests need no board: they pass
 * enum values to free functions or default-construct a record, then compare the answers. They
 * share no state, so they can run in any order. The two table tests send rows through the lookups,
 * so a new kind is covered by adding a row.
 */
#include "game/board/cells/block_template.h"
#include "game/board/cells/cell_attributes.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The stored numbers are shared with level records, goals and drop texts: pin the odd ones.
TEST(CellKinds, StoredValuesKeepTheirGapsAndOrder) {
    EXPECT_EQ(Code(BlockType::Fake), -3);
    EXPECT_EQ(Code(BlockType::Rainbow), 6);
    EXPECT_EQ(Code(ColorType::Pink), 7);
    EXPECT_EQ(Code(ObstacleType::TopSpin_1), 13);
    // The right fish is stored before the left one, 15 then 16, so swapping the enumerators would
    // turn the fish in stored levels round.
    EXPECT_EQ(Code(ObstacleType::BubbleFish_R), 15);
    EXPECT_EQ(Code(ObstacleType::BubbleFish_L), 16);
    // All layer families share one run of numbers, so a stored number is not a hit count: Tick_2
    // is stored as 7 but takes two hits.
    EXPECT_EQ(Code(ObstacleLayerType::Pack_1), 2);
    EXPECT_EQ(Code(ObstacleLayerType::Tick_2), 7);
    EXPECT_EQ(Code(ObstacleLayerType::Jandi_5), 13);
    EXPECT_EQ(Code(TileType::Pogo_Tile_Sand_PINK_Lv1), 124);
    EXPECT_EQ(Code(TopLayerType::Wall), 204);
}

TEST(CellKinds, FreshAttributesReadAsNothing) {
    HexaObjectAttribute block;
    EXPECT_EQ(block.blockType, BlockType::Blank);
    EXPECT_EQ(block.colorType, ColorType::None);
    EXPECT_EQ(block.obstacleType, ObstacleType::None);
    EXPECT_EQ(block.obstacleLayerType, ObstacleLayerType::None);
    // Nine flags share one assertion: a single default of true fails it, without telling which
    // flag it was.
    EXPECT_FALSE(block.isRemoveAble || block.isSwapAble || block.isDropAble || block.isShuffleAble ||
                 block.isSpecialBlock || block.isObstacle || block.isAround || block.isPoint ||
                 block.isChangePogo);
    TileObjectAttribute tile;
    EXPECT_EQ(tile.tileType, TileType::Blank);
    EXPECT_EQ(tile.topLayerType, TopLayerType::None);
}

TEST(CellKinds, LayerHitsFollowTheirKind) {
    EXPECT_EQ(LayerHits(ObstacleLayerType::Tick_1), 1);
    EXPECT_EQ(LayerHits(ObstacleLayerType::Tick_2), 2);
    EXPECT_EQ(LayerHits(ObstacleLayerType::Pack_1), 1);
    EXPECT_EQ(LayerHits(ObstacleLayerType::Pack_5), 5);
    EXPECT_EQ(LayerHits(ObstacleLayerType::Jandi_3), 3);
    // Bubble has no number in its name and counts as one hit; Blank is no layer at all and counts
    // as none.
    EXPECT_EQ(LayerHits(ObstacleLayerType::Bubble), 1);
    EXPECT_EQ(LayerHits(ObstacleLayerType::Blank), 0);
    EXPECT_TRUE(IsUncovered(ObstacleLayerType::Blank));
    EXPECT_FALSE(IsUncovered(ObstacleLayerType::Bubble));
}

TEST(CellKinds, PaperTilesCarryTheirColourAndKind) {
    // The three flags are independent questions about one tile, and colourType must be None where
    // colour is false.
    struct Row {
        TileType tile;
        bool paper, colour, pogo;
        ColorType colourType;
    };
    const Row rows[] = {
        {TileType::Tile_Normal, false, false, false, ColorType::None},
        {TileType::Pogo_Tile, false, false, true, ColorType::None},
        {TileType::Sand_Tile_Lv1, true, false, false, ColorType::None},
        {TileType::Pogo_Tile_Sand_level2, true, false, true, ColorType::None},
        {TileType::Sand_Tile_RED_Lv1, true, true, false, ColorType::Red},
        {TileType::Sand_Tile_PINK_Lv1, true, true, false, ColorType::Pink},
        {TileType::Pogo_Tile_Sand_RED_Lv1, true, true, true, ColorType::Red},
        {TileType::Pogo_Tile_Sand_PINK_Lv1, true, true, true, ColorType::Pink},
    };
    for (const Row& row : rows) {
        // The rows share the assertions below, so the trace adds the tile's number to a failure.
        SCOPED_TRACE(Code(row.tile));
        EXPECT_EQ(IsPaperTile(row.tile), row.paper);
        EXPECT_EQ(IsColorTile(row.tile), row.colour);
        EXPECT_EQ(IsPogoTile(row.tile), row.pogo);
        EXPECT_EQ(PaperColor(row.tile), row.colourType);
    }
}

TEST(CellKinds, ColourLettersNameEffects) {
    EXPECT_EQ(ColorLetter(ColorType::Red), "R");
    // Purple is V because P belongs to Pink; Random gives an empty text, not a letter.
    EXPECT_EQ(ColorLetter(ColorType::Purple), "V");
    EXPECT_EQ(ColorLetter(ColorType::Pink), "P");
    EXPECT_EQ(ColorLetter(ColorType::Random), "");
}

// Grass wins over everything, a plain block over its obstacle, and an obstacle without a
// template of its own (Bomb, Bunny outside grass) is made as a special block.
TEST(BlockTemplates, FactoryTestsRunInOrder) {
    using O = ObstacleType;
    using L = ObstacleLayerType;
    struct Row {
        BlockType block;
        O obstacle;
        L layer;
        std::string_view name;
    };
    // The second and third rows differ only in the grass: with Jandi_1 the pair makes JandiBlock,
    // without it the Normal block type decides before Lego is looked at. Names are compared
    // exactly, odd spellings included.
    const Row rows[] = {
        {BlockType::Blank, O::Bunny, L::Jandi_2, "JandiBlock"},
        {BlockType::Normal, O::Lego, L::Jandi_1, "JandiBlock"},
        {BlockType::Normal, O::Lego, L::None, "Normal_Block"},
        {BlockType::Blank, O::Lego, L::Tick_1, "LegoBlcok"},
        {BlockType::Blank, O::PocketBall, L::None, "Poketball_Block"},
        {BlockType::Blank, O::Pierrot, L::None, "JackBlock"},
        {BlockType::Blank, O::BubbleFish_L, L::None, "BubbleFishBlock"},
        {BlockType::Blank, O::BubbleFish_R, L::None, "BubbleFishBlock"},
        {BlockType::Blank, O::PogoStick_End, L::None, "PogoEnd"},
        {BlockType::Stripe2, O::Bomb, L::None, "Special_Block"},
        {BlockType::Fly, O::None, L::None, "Special_Block"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TemplateName(TemplateFor(row.block, row.obstacle, row.layer)), row.name)
            << Code(row.block) << " " << Code(row.obstacle) << " " << Code(row.layer);
}

} // namespace
} // namespace game
