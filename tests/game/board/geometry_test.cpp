/*
 * Pins down the board's cell arithmetic: keys, neighbour offsets, screen positions and the walks
 * that blasts follow. Odd rows sit half a cell to the right, so a diagonal step changes the column
 * or not depending on the row's parity. The static queries of ObjectUtils work from coordinates
 * alone, while the neighbour queries of an instance also look for a tile on the board it was built
 * with. The walks append to a list owned by the caller, which is why tests clear it or start a new
 * one between walks.
 */
#include "game/board/geometry/object_utils.h"
#include "support/board_picture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace game {
namespace {

using test::BoardFromPicture;
using P = PositionType;

// Every cell of the rectangle has a floor, none a block.
BoardStore FullFloor(int rows = kRowCount) {
    std::string picture;
    // Odd rows are indented by two spaces, as the picture format shows the shifted rows.
    for (int y = 0; y < rows; ++y)
        picture += y & 1 ? "  . . . . .\n" : ". . . . .\n";
    return BoardFromPicture(picture);
}

TEST(CellKeys, AreXUnderscoreYOnTheBoardOnly) {
    EXPECT_EQ(XYString(0, 0), "0_0");
    // The last valid cell: columns run from 0 to 4 and rows from 0 to 16. Anything beyond gives an
    // empty key instead of a failure.
    EXPECT_EQ(XYString(4, 16), "4_16");
    EXPECT_EQ(XYString(5, 0), "");
    EXPECT_EQ(XYString(0, 17), "");
    EXPECT_EQ(XYString(-1, 3), "");
}

// The offsets of all 22 types from an even and an odd row: p = y & 1 shifts the diagonals.
TEST(Geometry, OffsetTableFromEvenAndOddRows) {
    struct Row {
        PositionType type;
        DataPos fromEven; // from (2, 8)
        DataPos fromOdd;  // from (2, 9)
    };
    // Moves over an odd number of rows depend on parity: LeftTop goes from (2, 8) to column 1 but
    // from (2, 9) stays in column 2. Moves over an even number of rows do not, so LeftTopx2 gives
    // column 1 from both. Top spans two rows, because the row directly above is shifted.
    const Row rows[] = {
        {P::LeftTop, {1, 7}, {2, 8}},
        {P::LeftTopx2, {1, 6}, {1, 7}},
        {P::RightTop, {2, 7}, {3, 8}},
        {P::RightTopx2, {3, 6}, {3, 7}},
        {P::Top, {2, 6}, {2, 7}},
        {P::Topx2, {2, 4}, {2, 5}},
        {P::Down, {2, 10}, {2, 11}},
        {P::Downx2, {2, 12}, {2, 13}},
        {P::LeftDown, {1, 9}, {2, 10}},
        {P::LeftDownx2, {1, 10}, {1, 11}},
        {P::RightDown, {2, 9}, {3, 10}},
        {P::RightDownx2, {3, 10}, {3, 11}},
        {P::LeftX2, {1, 8}, {1, 9}},
        {P::RightX2, {3, 8}, {3, 9}},
        {P::LeftTopTop, {1, 5}, {2, 6}},
        {P::LeftTopTopLeftTop, {1, 4}, {1, 5}},
        {P::RightTopTop, {2, 5}, {3, 6}},
        {P::RightTopTopRightTop, {3, 4}, {3, 5}},
        {P::LeftDownDown, {1, 11}, {2, 12}},
        {P::LeftDownDownLeftDown, {1, 12}, {1, 13}},
        {P::RightDownDown, {2, 11}, {3, 12}},
        {P::RightDownDownRightDown, {3, 12}, {3, 13}},
    };
    // A complete floor, so that no offset is refused for lack of a tile; rows 8 and 9 leave room
    // for four rows up and down.
    BoardStore board = FullFloor();
    ObjectUtils utils(board);
    for (const Row& row : rows) {
        // Names the type by its number when a check in the loop fails.
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(utils.GetPositionType(2, 8, row.type), row.fromEven);
        EXPECT_EQ(utils.GetPositionType(2, 9, row.type), row.fromOdd);
    }
}

TEST(Geometry, NegativeRowsKeepTheirParity) {
    // Row -1 is odd: a remainder of -1 would put its diagonals a column too far left.
    EXPECT_EQ(ObjectUtils::GetPositionWithPositionType_SS(2, -1, P::LeftTop), (DataPos{2, -2}));
    EXPECT_EQ(ObjectUtils::GetPositionWithPositionType_SS(2, -1, P::RightTop), (DataPos{3, -2}));
    EXPECT_EQ(ObjectUtils::GetPositionWithPositionType_SS(2, -1, P::LeftDown), (DataPos{2, 0}));
    EXPECT_TRUE(ObjectUtils::IsAroundPosition(2, -1, 2, 0));
}

TEST(Geometry, NeighboursNeedATile) {
    BoardStore board = BoardFromPicture(". . . . .\n"
                                        "  . . . . .\n"
                                        ". . . . .\n"
                                        "  . . - . .\n"
                                        ". . . . .\n");
    ObjectUtils utils(board);
    EXPECT_EQ(utils.GetPositionType(2, 3, P::LeftTop), (DataPos{2, 2}));
    EXPECT_EQ(utils.GetPositionType(2, 4, P::LeftTop), (DataPos{1, 3}));
    EXPECT_EQ(utils.GetPositionType(2, 3, P::RightTop), (DataPos{3, 2}));
    EXPECT_FALSE(utils.GetPositionType(2, 4, P::RightTop)); // the hole at (2, 3)
    EXPECT_FALSE(utils.GetPositionType(0, 2, P::LeftTop));  // column -1
    EXPECT_FALSE(utils.GetPositionType(4, 1, P::RightTop)); // column 5
    EXPECT_FALSE(utils.GetPositionType(1, 0, P::Top));      // row -2
    // Without tiles even a target well inside the board is refused.
    BoardStore empty;
    EXPECT_FALSE(ObjectUtils(empty).GetPositionType(2, 4, P::Down));
}

TEST(Geometry, UnknownTypesGiveTheOriginUntested) {
    BoardStore empty;
    ObjectUtils utils(empty);
    // The fallback (0, 0) skips the tile test, which is why a board without tiles returns it. A
    // caller cannot tell it from a real answer of (0, 0).
    EXPECT_EQ(utils.GetPositionType(3, 3, static_cast<PositionType>(22)), (DataPos{0, 0}));
    EXPECT_EQ(utils.GetPositionType(3, 3, static_cast<PositionType>(-1)), (DataPos{0, 0}));
    // The plain offset queries know only the first twelve types.
    EXPECT_EQ(ObjectUtils::GetPositionWithPositionType_SS(3, 3, P::LeftX2), (DataPos{0, 0}));
    // The same offsets as whole cells in a float vector: two rows down and one column right of (3,
    // 3).
    EXPECT_EQ(ObjectUtils::GetPositionWithPositionType(3, 3, P::RightDownx2), glm::vec2(4, 5));
}

TEST(Geometry, AroundListHasAFixedOrderAndOnlyExistingCells) {
    BoardStore board = FullFloor();
    ObjectUtils utils(board);
    // Four of the six neighbours of the corner lie off the board; the two left keep their order.
    EXPECT_EQ(utils.GetAroundPositionList(0, 0), (std::vector<DataPos>{{0, 1}, {0, 2}}));
    // The order is Top, LeftTop, RightTop, RightDown, LeftDown, Down; callers that index into the
    // list depend on it.
    EXPECT_EQ(utils.GetAroundPositionList(2, 5),
              (std::vector<DataPos>{{2, 3}, {2, 4}, {3, 4}, {3, 6}, {2, 6}, {2, 7}}));
    BoardStore lonely = BoardFromPicture(". - .\n"
                                         "  - - -\n"
                                         "- . -\n");
    // Cell (1, 2) has a floor itself, but the cells around it are holes or outside the picture.
    EXPECT_TRUE(ObjectUtils(lonely).GetAroundPositionList(1, 2).empty());
}

TEST(Geometry, AroundByCoordinatesAlone) {
    EXPECT_TRUE(ObjectUtils::IsAroundPosition(1, 4, 0, 3));
    EXPECT_TRUE(ObjectUtils::IsAroundPosition(1, 3, 1, 2));
    EXPECT_TRUE(ObjectUtils::IsAroundPosition(1, 4, 1, 3));
    EXPECT_TRUE(ObjectUtils::IsAroundPosition(1, 4, 1, 6));
    // From an even row the upper right neighbour keeps its column, so (1, 3) touches (1, 4) and
    // (2, 3) does not.
    EXPECT_FALSE(ObjectUtils::IsAroundPosition(1, 4, 2, 3));
    EXPECT_FALSE(ObjectUtils::IsAroundPosition(1, 4, 1, 4));
    EXPECT_FALSE(ObjectUtils::IsAroundPosition(1, 4, 1, 5 + 3));
}

TEST(Geometry, ScreenPositionsInWorldUnits) {
    auto near = [](glm::vec2 a, glm::vec2 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
    };
    EXPECT_TRUE(near(ObjectUtils::GetPos(0, 0), {-3.08f, 3.43f}));
    // An odd row is shifted right by 0.766, half the column step of 1.532, and each row lies 0.469
    // lower: -3.08 + 0.766 = -2.314 and 3.43 - 0.469 = 2.961.
    EXPECT_TRUE(near(ObjectUtils::GetPos(0, 1), {-2.314f, 2.961f}));
    EXPECT_TRUE(near(ObjectUtils::GetPos(4, 16), {3.048f, -4.074f}));
    EXPECT_TRUE(near(ObjectUtils::GetPosTile(4, 15), {3.814f, -3.605f}));
    // The finger stands 0.3 to the right of the cell's centre.
    glm::vec3 finger = ObjectUtils::GetPosFXTutoFinger(0, 0, 0.0f);
    EXPECT_NEAR(finger.x, -2.78f, 1e-4f);
    EXPECT_NEAR(finger.y, 3.43f, 1e-4f);
    EXPECT_EQ(finger.z, -90.0f);
    // The third argument is added to the height: 3.43 - 1.407 + 0.5 = 2.523. The z is fixed by the
    // kind of effect, as the checks below show.
    glm::vec3 fx = ObjectUtils::GetPosFX(1, 3, 0.5f);
    EXPECT_NEAR(fx.y, 3.43f - 0.469f * 3 + 0.5f, 1e-4f);
    EXPECT_EQ(fx.z, -75.0f);
    EXPECT_EQ(ObjectUtils::GetPosFX_TilePaper(0, 0, 0).z, -30.0f);
    EXPECT_EQ(ObjectUtils::GetPosFX_Tile(0, 0, 0).z, -80.0f);
    EXPECT_EQ(ObjectUtils::GetPosFXForGoal(0, 0, 0).z, -80.0f);
    EXPECT_EQ(ObjectUtils::GetPosCollectFX(0, 0, 0).z, -70.0f);
    // Here the third argument moves the position sideways instead: -3.08 + 1 = -2.08.
    EXPECT_NEAR(ObjectUtils::GetPosFXTuto(0, 0, 1.0f, 0).x, -2.08f, 1e-4f);
}

// --- walks ------------------------------------------------------------------------------------

HexaObjectAttribute BlockAt(int x, int y) {
    // The cell is all the walks need from the record here; direction and block type are passed
    // separately.
    HexaObjectAttribute block;
    block.x = x;
    block.y = y;
    return block;
}

TEST(Walks, StarStripeRunsToColumnFiveThroughHoles) {
    BoardStore board = FullFloor();
    std::vector<DataPos> line;
    ObjectUtils(board).GetPositionsOfDirection_StarStripe({3, 6}, P::RightTop, line);
    // The start cell is listed too. Column 5 does not exist on the board but is still listed; the
    // next step would be (6, 0), where the walk ends.
    EXPECT_EQ(line, (std::vector<DataPos>{{3, 6}, {3, 5}, {4, 4}, {4, 3}, {5, 2}, {5, 1}}));
}

TEST(Walks, StarStripeEndsOneRowBelowTheBoard) {
    BoardStore board = FullFloor(9); // rows 0..8
    std::vector<DataPos> line;
    ObjectUtils(board).GetPositionsOfDirection_StarStripe({0, 4}, P::Down, line);
    // The step after row 8 would be row 10, past the one extra row allowed, so this walk ends on
    // the board.
    EXPECT_EQ(line, (std::vector<DataPos>{{0, 4}, {0, 6}, {0, 8}}));
    line.clear();
    ObjectUtils(board).GetPositionsOfDirection_StarStripe({0, 5}, P::Down, line);
    EXPECT_EQ(line, (std::vector<DataPos>{{0, 5}, {0, 7}, {0, 9}}));
}

TEST(Walks, RayFromTheTopRowListsOnlyItsOwnCell) {
    BoardStore board = BoardFromPicture(". . R . .\n"
                                        "  . . . . .\n"
                                        ". . . . .\n");
    std::vector<DataPos> ray;
    HexaObjectAttribute block = BlockAt(2, 0);
    // The first step would be row -2, so there is no ray, and the block's own cell is listed in
    // its place.
    ObjectUtils(board).GetPositionsOfDirection(&block, P::Top, ray, BlockType::Normal);
    EXPECT_EQ(ray, (std::vector<DataPos>{{2, 0}}));
    std::vector<DataPos> none;
    // A null block leaves the list as it was.
    ObjectUtils(board).GetPositionsOfDirection(nullptr, P::Top, none, BlockType::Normal);
    EXPECT_TRUE(none.empty());
}

TEST(Walks, ThinRayCrossesHolesAndSkipsThem) {
    BoardStore board = BoardFromPicture(". R . . .\n"
                                        "  . . . . .\n"
                                        ". . . . .\n"
                                        "  . . . . .\n"
                                        ". - . . .\n"
                                        "  . . . . .\n"
                                        ". . . . .\n"
                                        "  . . . . .\n"
                                        ". . . . .\n");
    HexaObjectAttribute block = BlockAt(1, 0);
    std::vector<DataPos> ray;
    ObjectUtils(board).GetPositionsOfDirection(&block, P::Down, ray, BlockType::Normal);
    // The hole at (1, 4) is left out but does not stop the ray. The block's own cell is not
    // listed, since the ray does have cells.
    EXPECT_EQ(ray, (std::vector<DataPos>{{1, 2}, {1, 6}, {1, 8}}));
    // Diagonally it walks past the last column without listing cells that do not exist.
    HexaObjectAttribute corner = BlockAt(3, 6);
    std::vector<DataPos> diagonal;
    ObjectUtils(board).GetPositionsOfDirection(&corner, P::RightTop, diagonal, BlockType::Normal);
    EXPECT_EQ(diagonal, (std::vector<DataPos>{{3, 5}, {4, 4}, {4, 3}}));
}

TEST(Walks, ThickRayListsEachCellOnce) {
    BoardStore board = FullFloor();
    ObjectUtils utils(board);
    HexaObjectAttribute block = BlockAt(2, 8);
    std::vector<DataPos> ray;
    utils.GetPositionsOfDirection(&block, P::Top, ray, BlockType::Stripe1);

    // A thick ray is the four cells above the block plus the neighbours of each, rebuilt here from
    // the neighbour query.
    std::set<std::pair<int, int>> expected;
    for (DataPos cell : {DataPos{2, 6}, DataPos{2, 4}, DataPos{2, 2}, DataPos{2, 0}}) {
        expected.insert({cell.x, cell.y});
        for (DataPos n : utils.GetAroundPositionList(cell.x, cell.y))
            expected.insert({n.x, n.y});
    }
    std::set<std::pair<int, int>> listed;
    for (DataPos p : ray)
        listed.insert({p.x, p.y});
    // Sets compare the cells regardless of order and repeats; the size check after it catches a
    // repeated cell.
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(ray.size(), listed.size()) << "a cell was listed twice";
    // Neighbours of a step come before the next ray cell; that cell is not listed again.
    EXPECT_EQ(ray.front(), (DataPos{2, 6}));
    // Cell (2, 4) is both a neighbour of (2, 6) and the next cell of the ray, so it would come up
    // twice without a check.
    EXPECT_EQ(std::count(ray.begin(), ray.end(), DataPos{2, 4}), 1);
}

// Walks joined by a caller into one list keep every entry: the caller decides.
TEST(Walks, JoinedWalksKeepEarlierEntries) {
    BoardStore board = FullFloor();
    HexaObjectAttribute block = BlockAt(2, 8);
    std::vector<DataPos> rays = {{2, 6}};
    ObjectUtils(board).GetPositionsOfDirection(&block, P::Top, rays, BlockType::Normal);
    EXPECT_EQ(std::count(rays.begin(), rays.end(), DataPos{2, 6}), 2);
    // One entry from before plus the four ray cells at rows 6, 4, 2 and 0.
    EXPECT_EQ(rays.size(), 5u);
}

} // namespace
} // namespace game
