// Every placement of every family, written as offsets in doubled columns (X = 2x + (y & 1),
// y the row) in the order the cells are collected, and found on an even and on an odd row.
#include "match_fixture.h"

namespace game::test {
namespace {

// Checks shape detection by building one shape at a time on an otherwise blockless board and
// calling a single MatchManager entry at C. Each test passes a table of placements, the entry and
// the block type it should make to a shared helper, which turns the offsets into cells, fills them
// and compares the record, its source blocks and the output list. The entry is called directly
// through a member pointer, so the order in which the game tries the families plays no part. A
// row's cell order is part of the expectation: reordering cells that look equivalent makes the row
// fail.
struct ShapeRow {
    const char* name;
    std::vector<Offset> cells; // besides C, in collected order
};

using Entry = void (MatchManager::*)(std::vector<MatchBlock>&, DataPos, MatchManager::Slot&);

// The board and the manager come from the fixture and are reused by all rows of one test, so the
// helper resets what a previous row could leave behind. GoogleTest builds a new fixture object for
// each test, so nothing set here carries over to the next family.
class ShapeFamilies : public MatchTest {
protected:
    // Only the shape's cells hold blocks, all red; the family alone is asked at C.
    void ExpectEveryRow(Entry entry, BlockType makes, const std::vector<ShapeRow>& rows) {
        // The same offset changes x differently by row parity. With offset {-1, 1}, C = {2, 8} has
        // X = 4 and lands on X = 3 in row 9, which is x = 1; C = {2, 7} has X = 5 and lands on X =
        // 4 in row 8, which is x = 2. Column 2 also leaves room for the widest rows: an X offset
        // of -4 ends at x = 0. The tables reach from 5 rows above C to 6 below, so rows 2 to 14
        // are used.
        for (DataPos c : {DataPos{2, 8}, DataPos{2, 7}}) {
            for (const ShapeRow& row : rows) {
                // The trace names the placement and the parity in any failure below, which would
                // otherwise show just this shared helper.
                SCOPED_TRACE(std::string(row.name) + (c.y & 1 ? " on an odd row" : " on an even row"));
                // A new board for each row, or the red cells of the previous placement could join
                // this one into a different shape.
                board = FloorBoard();
                // C comes first because the entry is expected to collect the cell it was asked at
                // before the others.
                std::vector<DataPos> expected{c};
                Put(board, c, ColorType::Red);
                for (Offset o : row.cells) {
                    expected.push_back(CellAt(c, o));
                    Put(board, expected.back(), ColorType::Red);
                }
                // The list and the slot start empty for each row, so blocks or a record from an
                // earlier call cannot satisfy the checks.
                std::vector<MatchBlock> list;
                MatchManager::Slot slot;
                // The flag lives on the shared manager; without this reset, one successful row
                // would make the last check pass for the rows after it.
                manager->allMatched = false;
                (manager->*entry)(list, c, slot);
                // The slot is dereferenced below, so an empty one has to stop here. ASSERT returns
                // from the helper, which also skips the remaining rows and the other parity.
                ASSERT_TRUE(slot.has_value());
                EXPECT_EQ(slot->specialMatchType, makes);
                EXPECT_EQ(slot->specialMatchColorType, ColorType::Red);
                // The outer parentheses are needed: the preprocessor does not treat braces as
                // grouping and would split the macro argument at the comma.
                EXPECT_EQ((DataPos{slot->posX, slot->posY}), c);
                // The comparison is by position as well as by content, in the record and in the
                // list alike.
                EXPECT_EQ(Cells(slot->sourceBlocks), expected);
                EXPECT_EQ(Cells(list), expected);
                EXPECT_TRUE(manager->allMatched);
            }
        }
    }
};

// An X is two straight lines of three crossing in one cell. When C is an arm, the crossing cell
// comes first: for "LeftTop arm" it is {1, 1}, and the other three cells lie at {0, -2}, {0, 2}
// and {1, 1} from it.
TEST_F(ShapeFamilies, X) {
    ExpectEveryRow(&MatchManager::CheckMatchXType, BlockType::Triangle,
                   {
                       {"centre, diagonal", {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}},
                       {"centre, Top-Down and LeftTop-RightDown", {{-1, -1}, {0, -2}, {0, 2}, {1, 1}}},
                       {"centre, Top-Down and RightTop-LeftDown", {{0, -2}, {1, -1}, {-1, 1}, {0, 2}}},
                       {"RightTop arm, diagonal", {{-1, 1}, {-2, 0}, {-2, 2}, {0, 2}}},
                       {"LeftTop arm, diagonal", {{1, 1}, {2, 0}, {2, 2}, {0, 2}}},
                       {"LeftTop arm", {{1, 1}, {1, -1}, {1, 3}, {2, 2}}},
                       {"RightTop arm", {{-1, 1}, {-1, -1}, {-1, 3}, {-2, 2}}},
                       {"RightDown arm", {{-1, -1}, {-1, -3}, {-1, 1}, {-2, -2}}},
                       {"LeftDown arm", {{1, -1}, {1, -3}, {1, 1}, {2, -2}}},
                   });
}

// A Y is a junction with two fork tips and a straight stem of two cells, and C is the junction,
// the middle of the stem or its end. For "stem end, fork RightTop" the stem steps by {1, -1} to
// the junction at {2, -2}, and the tips {2, -4} and {3, -1} are its Top and RightDown neighbours.
// The "both forks" row has seven cells and still expects one record holding all of them.
TEST_F(ShapeFamilies, Y) {
    ExpectEveryRow(&MatchManager::CheckMatchYType, BlockType::Star,
                   {
                       {"junction, fork Top", {{-1, -1}, {1, -1}, {0, 2}, {0, 4}}},
                       {"junction, fork RightTop", {{0, -2}, {1, 1}, {-1, 1}, {-2, 2}}},
                       {"junction, fork RightDown", {{1, -1}, {0, 2}, {-1, -1}, {-2, -2}}},
                       {"junction, fork Down", {{1, 1}, {-1, 1}, {0, -2}, {0, -4}}},
                       {"junction, fork LeftDown", {{0, 2}, {-1, -1}, {1, -1}, {2, -2}}},
                       {"junction, fork LeftTop", {{-1, 1}, {0, -2}, {1, 1}, {2, 2}}},
                       {"stem, vertical, Top fork", {{0, -2}, {0, 2}, {1, -3}, {-1, -3}}},
                       {"stem, vertical, Down fork", {{0, -2}, {0, 2}, {-1, 3}, {1, 3}}},
                       {"stem, vertical, both forks", {{0, -2}, {0, 2}, {1, -3}, {-1, -3}, {-1, 3}, {1, 3}}},
                       {"stem, LeftTop-RightDown, LeftTop fork", {{-1, -1}, {1, 1}, {-1, -3}, {-2, 0}}},
                       {"stem, LeftTop-RightDown, RightDown fork", {{-1, -1}, {1, 1}, {2, 0}, {1, 3}}},
                       {"stem, LeftDown-RightTop, LeftDown fork", {{-1, 1}, {1, -1}, {-2, 0}, {-1, 3}}},
                       {"stem, LeftDown-RightTop, RightTop fork", {{-1, 1}, {1, -1}, {1, -3}, {2, 0}}},
                       {"stem end, fork Top", {{0, -2}, {0, -4}, {1, -5}, {-1, -5}}},
                       {"stem end, fork RightTop", {{1, -1}, {2, -2}, {2, -4}, {3, -1}}},
                       {"stem end, fork RightDown", {{1, 1}, {2, 2}, {3, 1}, {2, 4}}},
                       {"stem end, fork Down", {{0, 2}, {0, 4}, {-1, 5}, {1, 5}}},
                       {"stem end, fork LeftDown", {{-1, 1}, {-2, 2}, {-3, 1}, {-2, 4}}},
                       {"stem end, fork LeftTop", {{-1, -1}, {-2, -2}, {-2, -4}, {-3, -1}}},
                   });
}

// A rhombus is four cells, two of which touch all the others. C is either one of those (obtuse) or
// a tip that touches two cells and not the far tip. Three orientations with four places for C make
// the twelve rows.
TEST_F(ShapeFamilies, Rhombus) {
    ExpectEveryRow(&MatchManager::CheckMatchTwoByTwo, BlockType::Fly,
                   {
                       {"tip, far tip left", {{-1, -1}, {-2, 0}, {-1, 1}}},
                       {"obtuse, around Top", {{0, -2}, {-1, -1}, {1, -1}}},
                       {"tip, far tip right", {{1, -1}, {2, 0}, {1, 1}}},
                       {"obtuse, around Down", {{0, 2}, {-1, 1}, {1, 1}}},
                       {"tip, far tip right below", {{1, 1}, {1, 3}, {0, 2}}},
                       {"tip, far tip left below", {{-1, 1}, {-1, 3}, {0, 2}}},
                       {"tip, far tip right above", {{1, -1}, {1, -3}, {0, -2}}},
                       {"tip, far tip left above", {{-1, -1}, {0, -2}, {-1, -3}}},
                       {"obtuse, around LeftTop", {{0, -2}, {-1, -1}, {-1, 1}}},
                       {"obtuse, around RightTop", {{0, -2}, {1, -1}, {1, 1}}},
                       {"obtuse, around LeftDown", {{0, 2}, {-1, 1}, {-1, -1}}},
                       {"obtuse, around RightDown", {{0, 2}, {1, 1}, {1, -1}}},
                   });
}

// A T is a straight bar of three with a stem of two from its middle. On this grid a stem has four
// directions per bar, since the other two run along the bar. In the bar-end rows the far end is
// collected before the middle: "upper bar end, stem RightTop" lists {0, 4}, then {0, 2}, then the
// stem {1, 1} and {2, 0}.
TEST_F(ShapeFamilies, T) {
    ExpectEveryRow(&MatchManager::CheckMatchTType, BlockType::Triangle,
                   {
                       {"middle of a rising bar, stem LeftTop", {{-1, 1}, {1, -1}, {-1, -1}, {-2, -2}}},
                       {"middle of a rising bar, stem Top", {{-1, 1}, {1, -1}, {0, -2}, {0, -4}}},
                       {"middle of a rising bar, stem Down", {{-1, 1}, {1, -1}, {0, 2}, {0, 4}}},
                       {"middle of a rising bar, stem RightDown", {{-1, 1}, {1, -1}, {1, 1}, {2, 2}}},
                       {"middle of a vertical bar, stem LeftTop", {{0, -2}, {0, 2}, {-1, -1}, {-2, -2}}},
                       {"middle of a vertical bar, stem LeftDown", {{0, -2}, {0, 2}, {-1, 1}, {-2, 2}}},
                       {"middle of a vertical bar, stem RightTop", {{0, -2}, {0, 2}, {1, -1}, {2, -2}}},
                       {"middle of a vertical bar, stem RightDown", {{0, -2}, {0, 2}, {1, 1}, {2, 2}}},
                       {"middle of a falling bar, stem RightTop", {{-1, -1}, {1, 1}, {1, -1}, {2, -2}}},
                       {"middle of a falling bar, stem Top", {{-1, -1}, {1, 1}, {0, -2}, {0, -4}}},
                       {"middle of a falling bar, stem Down", {{-1, -1}, {1, 1}, {0, 2}, {0, 4}}},
                       {"middle of a falling bar, stem LeftDown", {{-1, -1}, {1, 1}, {-1, 1}, {-2, 2}}},
                       {"stem cell, bar middle RightTop", {{-1, 1}, {1, -1}, {1, -3}, {1, 1}}},
                       {"stem cell, bar middle LeftTop", {{1, 1}, {-1, -1}, {-1, -3}, {-1, 1}}},
                       {"upper bar end, stem RightTop", {{0, 4}, {0, 2}, {1, 1}, {2, 0}}},
                       {"upper bar end, stem RightDown", {{0, 4}, {0, 2}, {1, 3}, {2, 4}}},
                       {"upper bar end, stem LeftTop", {{0, 4}, {0, 2}, {-1, 1}, {-2, 0}}},
                       {"upper bar end, stem LeftDown", {{0, 4}, {0, 2}, {-1, 3}, {-2, 4}}},
                       {"upper-left bar end, stem Top", {{2, 2}, {1, 1}, {1, -1}, {1, -3}}},
                       {"upper-left bar end, stem Down", {{2, 2}, {1, 1}, {1, 3}, {1, 5}}},
                       {"upper-left bar end, stem RightTop", {{2, 2}, {1, 1}, {2, 0}, {3, -1}}},
                       {"upper-left bar end, stem LeftDown", {{2, 2}, {1, 1}, {0, 2}, {-1, 3}}},
                       {"stem cell, vertical stem, rising bar", {{0, -2}, {0, 2}, {1, 1}, {-1, 3}}},
                       {"stem cell, vertical stem, falling bar", {{0, -2}, {0, 2}, {1, 3}, {-1, 1}}},
                       {"stem cell, falling stem, horizontal bar", {{-1, -1}, {1, 1}, {2, 0}, {0, 2}}},
                       {"stem cell, falling stem, vertical bar", {{-1, -1}, {1, 1}, {1, -1}, {1, 3}}},
                   });
}

// A corner V is listed from both of its arms; only the earlier listing can complete, so the
// rows here are those that do.
TEST_F(ShapeFamilies, V) {
    // A V is two arms of two cells meeting in a corner. Six directions give 15 pairs, and leaving
    // out the three opposite pairs, which would be straight lines of five, gives the twelve corner
    // rows. In the other rows C is the far end or the middle of one arm: with "far end, corner
    // RightDownx2, arm Top" the corner is {2, 2} and the second arm climbs to {2, 0} and {2, -2}.
    ExpectEveryRow(&MatchManager::CheckMatchVType_re, BlockType::Triangle,
                   {
                       {"corner, Top and RightTop", {{0, -2}, {0, -4}, {1, -1}, {2, -2}}},
                       {"corner, Top and RightDown", {{0, -2}, {0, -4}, {1, 1}, {2, 2}}},
                       {"corner, Top and LeftTop", {{0, -2}, {0, -4}, {-1, -1}, {-2, -2}}},
                       {"corner, Top and LeftDown", {{0, -2}, {0, -4}, {-1, 1}, {-2, 2}}},
                       {"corner, RightTop and Down", {{1, -1}, {2, -2}, {0, 2}, {0, 4}}},
                       {"corner, RightTop and RightDown", {{1, -1}, {2, -2}, {1, 1}, {2, 2}}},
                       {"corner, RightTop and LeftTop", {{1, -1}, {2, -2}, {-1, -1}, {-2, -2}}},
                       {"corner, RightDown and Down", {{1, 1}, {2, 2}, {0, 2}, {0, 4}}},
                       {"corner, RightDown and LeftDown", {{1, 1}, {2, 2}, {-1, 1}, {-2, 2}}},
                       {"corner, Down and LeftTop", {{0, 2}, {0, 4}, {-1, -1}, {-2, -2}}},
                       {"corner, Down and LeftDown", {{0, 2}, {0, 4}, {-1, 1}, {-2, 2}}},
                       {"corner, LeftDown and LeftTop", {{-1, 1}, {-2, 2}, {-1, -1}, {-2, -2}}},
                       {"far end, corner RightDownx2, arm RightTop", {{1, 1}, {2, 2}, {3, 1}, {4, 0}}},
                       {"far end, corner RightDownx2, arm Top", {{1, 1}, {2, 2}, {2, 0}, {2, -2}}},
                       {"far end, corner RightDownx2, arm Down", {{1, 1}, {2, 2}, {2, 4}, {2, 6}}},
                       {"far end, corner RightDownx2, arm LeftDown", {{1, 1}, {2, 2}, {1, 3}, {0, 4}}},
                       {"far end, corner LeftDownx2, arm LeftTop", {{-1, 1}, {-2, 2}, {-3, 1}, {-4, 0}}},
                       {"far end, corner LeftDownx2, arm Top", {{-1, 1}, {-2, 2}, {-2, 0}, {-2, -2}}},
                       {"far end, corner LeftDownx2, arm Down", {{-1, 1}, {-2, 2}, {-2, 4}, {-2, 6}}},
                       {"far end, corner LeftDownx2, arm RightDown", {{-1, 1}, {-2, 2}, {-1, 3}, {0, 4}}},
                       {"middle, corner RightDown, arm Top", {{-1, -1}, {1, 1}, {1, -1}, {1, -3}}},
                       {"middle, corner RightDown, arm RightTop", {{-1, -1}, {1, 1}, {2, 0}, {3, -1}}},
                       {"middle, corner RightDown, arm Down", {{-1, -1}, {1, 1}, {1, 3}, {1, 5}}},
                       {"middle, corner RightDown, arm LeftDown", {{-1, -1}, {1, 1}, {0, 2}, {-1, 3}}},
                       {"middle, corner Down, arm RightDown", {{0, -2}, {0, 2}, {1, 3}, {2, 4}}},
                       {"middle, corner Down, arm RightTop", {{0, -2}, {0, 2}, {1, 1}, {2, 0}}},
                       {"middle, corner Down, arm LeftDown", {{0, -2}, {0, 2}, {-1, 3}, {-2, 4}}},
                       {"middle, corner Down, arm LeftTop", {{0, -2}, {0, 2}, {-1, 1}, {-2, 0}}},
                       {"middle, corner RightTop, arm RightDown", {{-1, 1}, {1, -1}, {2, 0}, {3, 1}}},
                       {"middle, corner RightTop, arm Down", {{-1, 1}, {1, -1}, {1, 1}, {1, 3}}},
                       {"middle, corner RightTop, arm LeftTop", {{-1, 1}, {1, -1}, {0, -2}, {-1, -3}}},
                       {"middle, corner RightTop, arm Top", {{-1, 1}, {1, -1}, {1, -3}, {1, -5}}},
                   });
}

// The six windows of four after a swap, each with the swipe's rocket; the last window that
// fits gives the record.
TEST_F(ShapeFamilies, FourAfterASwap) {
    // Set before the helper runs because every row shares this swipe: Stripe2 is expected for
    // vertical, rising and falling lines alike, so the line's own direction does not choose the
    // rocket.
    swipe = PositionType::LeftDown;
    // C is the second or third cell in each window; at an end, the other three would already be a
    // line before the swap. The side with two cells is listed first, nearest cell first, then the
    // single cell on the other side. Each row holds exactly four cells, so just one window fits
    // it.
    ExpectEveryRow(&MatchManager::CheckMatch_4LineMatch, BlockType::Stripe2,
                   {
                       {"vertical, C third from the top", {{0, -2}, {0, -4}, {0, 2}}},
                       {"rising, C third from the top", {{1, -1}, {2, -2}, {-1, 1}}},
                       {"falling, C second from the top", {{1, 1}, {2, 2}, {-1, -1}}},
                       {"vertical, C second from the top", {{0, 2}, {0, 4}, {0, -2}}},
                       {"rising, C second from the top", {{-1, 1}, {-2, 2}, {1, -1}}},
                       {"falling, C third from the top", {{-1, -1}, {-2, -2}, {1, 1}}},
                   });
}

} // namespace
} // namespace game::test
