// The cells each special block's blast takes, in order, on a full board: even and odd rows,
// edges and corners, and a ray that ends at an uncovered cushion.
#include "destroy_fixture.h"

namespace game::test {
namespace {

using Expected = std::vector<std::pair<int, int>>;

struct ShapeCase {
    const char* name;
    BlockType type;
    int x, y;
    Expected expected;
};

class BlastShapes : public DestroyTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(BlastShapes, TakeTheStatedCellsInOrder) {
    const ShapeCase& c = GetParam();
    Full(9);
    HexaObject* s = Special(c.x, c.y, c.type);
    ASSERT_NE(s, nullptr);
    BlockList hit;
    switch (c.type) {
    case BlockType::Stripe1:
        hit = dm->GetStripe1Blocks(*s);
        break;
    case BlockType::Stripe2:
        hit = dm->GetStripe2Blocks(*s);
        break;
    case BlockType::Stripe3:
        hit = dm->GetStripe3Blocks(*s);
        break;
    case BlockType::Star:
        hit = dm->GetStarBlock(*s);
        break;
    default:
        hit = dm->GetTriangleBlocks(*s);
        EXPECT_TRUE(Cells(dm->GetTriangleOnlyBlocks(*s)) == c.expected);
        break;
    }
    EXPECT_TRUE(Cells(hit) == c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BlastShapes,
    ::testing::Values(
        ShapeCase{"rocket_td_even", BlockType::Stripe1, 2, 4, {{2, 2}, {2, 0}, {2, 4}, {2, 6}, {2, 8}}},
        // On the top row the up ray is the rocket's own cell, listed by the walk and again by the join.
        ShapeCase{"rocket_td_top_row", BlockType::Stripe1, 2, 0, {{2, 0}, {2, 2}, {2, 4}, {2, 6}, {2, 8}}},
        ShapeCase{"rocket_ldrt_odd",
                  BlockType::Stripe2,
                  1,
                  3,
                  {{1, 3}, {1, 4}, {0, 5}, {0, 6}, {2, 2}, {2, 1}, {3, 0}}},
        // The down ray crosses the empty row below the board and stops past it.
        ShapeCase{
            "rocket_ltrd_left_edge", BlockType::Stripe3, 0, 4, {{0, 4}, {0, 5}, {1, 6}, {1, 7}, {2, 8}}},
        ShapeCase{"turtle", BlockType::Star, 2, 4, {{1, 3}, {1, 2}, {0, 1}, {0, 0}, {2, 3}, {3, 2}, {3, 1},
                                                    {4, 0}, {2, 2}, {2, 0}, {2, 6}, {2, 8}, {1, 5}, {1, 6},
                                                    {0, 7}, {0, 8}, {2, 5}, {3, 6}, {3, 7}, {4, 8}}},
        ShapeCase{
            "tnt_odd",
            BlockType::Triangle,
            2,
            3,
            {{2, 1}, {2, 2}, {2, 4}, {2, 5}, {3, 4}, {3, 2}, {1, 1}, {1, 5}, {3, 5}, {3, 1}, {1, 3}, {3, 3}}},
        ShapeCase{"tnt_corner", BlockType::Triangle, 0, 0, {{0, 2}, {0, 1}, {1, 2}, {1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestroyTest, AnUncoveredCushionEndsARayAndACoveredOneDoesNot) {
    Full(9);
    HexaObject* rocket = Special(2, 4, BlockType::Stripe1);
    Place(2, 2, ObstacleType::Cushion);
    // The cushion ends the first list before the rocket's own cell.
    EXPECT_TRUE((Cells(dm->GetStripe1Blocks(*rocket)) == Expected{{2, 2}, {2, 6}, {2, 8}}));
    Place(2, 6, ObstacleType::Cushion, ObstacleLayerType::Tick_1);
    EXPECT_TRUE((Cells(dm->GetStripe1Blocks(*rocket)) == Expected{{2, 2}, {2, 6}, {2, 8}}));
    HexaObject* turtle = Special(2, 4, BlockType::Star);
    BlockList star = dm->GetStarBlock(*turtle);
    EXPECT_TRUE(Holds(star, At(2, 2)));
    EXPECT_FALSE(Holds(star, At(2, 0))) << "behind the cushion";
    EXPECT_TRUE(Holds(star, At(2, 8))) << "through the covered cushion";
}

TEST_F(DestroyTest, BlastsHitPaperOnEmptyCellsAtOnceAndMarkColourPaperUnderBlocks) {
    Full(9);
    auto paper = [this](int x, int y, TileType t) {
        TileObject* tile = TileAt(x, y);
        tile->tileObjectAttribute.tileType = t;
        tile->SetTile();
        return tile;
    };
    HexaObject* rocket = Special(2, 4, BlockType::Stripe1, ColorType::Red);
    // Empty cells: white paper peels one level, red paper clears only for a red blast.
    for (int y : {0, 2, 6}) {
        HexaObject* b = At(2, y);
        eng::Pools::Despawn(&b->GetObject());
        CreateManagerLink::DeleteBlockData(*b);
    }
    TileObject* white = paper(2, 0, TileType::Sand_Tile_Lv3);
    TileObject* red = paper(2, 2, TileType::Sand_Tile_RED_Lv1);
    TileObject* blue = paper(2, 6, TileType::Sand_Tile_BLUE_Lv1);
    // Under a blue block in the red line: marked, cleared when the block goes.
    TileObject* under = paper(2, 8, TileType::Sand_Tile_RED_Lv1);
    dm->GetStripe1Blocks(*rocket);
    EXPECT_EQ(white->tileObjectAttribute.tileType, TileType::Sand_Tile_Lv2);
    EXPECT_EQ(red->tileObjectAttribute.tileType, TileType::Tile_Normal);
    EXPECT_EQ(blue->tileObjectAttribute.tileType, TileType::Sand_Tile_BLUE_Lv1);
    EXPECT_TRUE(under->isDeleteColor);
    EXPECT_EQ(under->tileObjectAttribute.tileType, TileType::Sand_Tile_RED_Lv1);
    dm->GetStripe1Blocks(*rocket); // a second blast of the wave: one more level
    EXPECT_EQ(white->tileObjectAttribute.tileType, TileType::Sand_Tile_Lv1);
    HexaObject* blueBlock = At(2, 8);
    blueBlock->hexaObjectAttribute.colorType = ColorType::Blue;
    dm->DestroyBlock(blueBlock);
    EXPECT_EQ(under->tileObjectAttribute.tileType, TileType::Tile_Normal);

    // A covered block never marks; the item preview changes nothing at all.
    TileObject* covered = paper(1, 3, TileType::Sand_Tile_RED_Lv1);
    Place(1, 3, ObstacleType::None, ObstacleLayerType::Tick_1, 0, BlockType::Normal, ColorType::Red);
    HexaObject* tnt = Special(2, 3, BlockType::Triangle, ColorType::Red);
    dm->GetTriangleOnlyBlocks(*tnt);
    EXPECT_TRUE(dm->_fenceDeleteList.empty());
    dm->GetTriangleBlocks(*tnt);
    EXPECT_FALSE(covered->isDeleteColor);
}

} // namespace
} // namespace game::test
