/*
 * Checks how ObjectUtils finds matches and possible shapes around one cell of a board drawn as
 * text. The functions ending in _1 want equal colours; isStreak and NemoCheck_N look at the shape
 * alone, and isStreakForSpecial asks for a neighbour to swap with. Picture rows count y from 0 and
 * odd rows sit half a cell to the right, so vertical neighbours are two rows apart and diagonal
 * ones are in adjacent rows.
 */
#include "game/board/geometry/object_utils.h"
#include "support/board_picture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using test::BoardFromPicture;
using test::Fence;

struct Cell {
    int x, y;
};

TEST(LineTests, ThreeInAColumnMatchAtEachCell) {
    BoardStore board = BoardFromPicture(". . . . .\n"
                                        "  . . . . .\n"
                                        ". R . . .\n"
                                        "  . . . . .\n"
                                        ". R . . .\n"
                                        "  . . . . .\n"
                                        ". R . . .\n");
    ObjectUtils utils(board);
    for (Cell c : {Cell{1, 2}, Cell{1, 4}, Cell{1, 6}}) {
        // The run is counted in both directions and includes the cell itself, so the top, middle
        // and bottom cells all give 3.
        EXPECT_TRUE(utils.isStreak_1(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(utils.colStreak_1(c.x, c.y), 3);
    }
    EXPECT_FALSE(utils.isStreak(1, 4)) << "three in a line is not the shape of a possible match";
}

TEST(LineTests, ThreeOnEachDiagonalAxis) {
    // RightTop-LeftDown through (2, 4): (2, 3) and (1, 5). LeftTop-RightDown: (1, 3) and (2, 5).
    BoardStore rising = BoardFromPicture(". . . . .\n"
                                         "  . . . . .\n"
                                         ". . . . .\n"
                                         "  . . G . .\n"
                                         ". . G . .\n"
                                         "  . G . . .\n");
    EXPECT_EQ(ObjectUtils(rising).rowStreak_1_1(2, 4), 3);
    EXPECT_TRUE(ObjectUtils(rising).isStreak_1(1, 5));
    BoardStore falling = BoardFromPicture(". . . . .\n"
                                          "  . . . . .\n"
                                          ". . . . .\n"
                                          "  . B . . .\n"
                                          ". . B . .\n"
                                          "  . . B . .\n");
    EXPECT_EQ(ObjectUtils(falling).rowStreak_2_1(2, 4), 3);
    // With no partner on this axis the cell counts just itself, hence 1 and not 0.
    EXPECT_EQ(ObjectUtils(falling).rowStreak_1_1(2, 4), 1);
}

TEST(LineTests, AFixedBlockOrAHoleBreaksTheLine) {
    // A small r has the colour of R but is fixed. The match fails at (0, 0), whose next cell is
    // fixed, and at the fixed cell itself.
    BoardStore fixed = BoardFromPicture("R . . . .\n"
                                        "  . . . . .\n"
                                        "r . . . .\n"
                                        "  . . . . .\n"
                                        "R . . . .\n");
    EXPECT_FALSE(ObjectUtils(fixed).isStreak_1(0, 0));
    EXPECT_FALSE(ObjectUtils(fixed).isStreak_1(0, 2)) << "a block that cannot be removed is no match";
    BoardStore hole = BoardFromPicture("R . . . .\n"
                                       "  . . . . .\n"
                                       "- . . . .\n"
                                       "  . . . . .\n"
                                       "R . . . .\n"
                                       "  . . . . .\n"
                                       "R . . . .\n");
    // From (0, 4) the run takes in (0, 6) but stops upward at the hole in (0, 2), so the R at (0,
    // 0) is not counted and the run is one short of a match.
    EXPECT_EQ(ObjectUtils(hole).colStreak_1(0, 4), 2);
    EXPECT_FALSE(ObjectUtils(hole).isStreak_1(0, 4));
}

TEST(LineTests, AColourlessBlockIsNeverAMatch) {
    BoardStore board = BoardFromPicture("R . . . .\n"
                                        "  . . . . .\n"
                                        "U . . . .\n"
                                        "  . . . . .\n"
                                        "U . . . .\n"
                                        "  . . . . .\n"
                                        "U . . . .\n");
    EXPECT_FALSE(ObjectUtils(board).isStreak_1(0, 4));
    // The R above the three UFOs makes four blocks in a line, which would be a shape at (0, 4) if
    // colourless blocks counted.
    EXPECT_FALSE(ObjectUtils(board).isStreak(0, 4)) << "a UFO has no colour, so it is no part of a shape";
}

// Tips (1, 1) and (1, 4), middles (1, 2) and (1, 3).
constexpr std::string_view kRhombus = ". . . . .\n"
                                      "  . R . . .\n"
                                      ". R . . .\n"
                                      "  . R . . .\n"
                                      ". R . . .\n"
                                      "  . . . . .\n";

TEST(LineTests, ARhombusOfFourMatchesAtAllFourCells) {
    BoardStore board = BoardFromPicture(kRhombus);
    ObjectUtils utils(board);
    for (Cell c : {Cell{1, 1}, Cell{1, 2}, Cell{1, 3}, Cell{1, 4}}) {
        EXPECT_TRUE(utils.isStreak_1(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_TRUE(utils.isStreak(c.x, c.y)) << c.x << "," << c.y;
        // No column run is longer than 2, so the match comes from the rhombus and not from a line
        // of three.
        EXPECT_LE(utils.colStreak_1(c.x, c.y), 2);
    }
    EXPECT_TRUE(utils.NemoCheck_N_1(1, 1, 4));
    EXPECT_TRUE(utils.NemoCheck_N(1, 1, 4));
    // Twelve rhombi can hold a cell, so number 13 names none and is answered with false.
    EXPECT_FALSE(utils.NemoCheck_N_1(13, 1, 4));
}

TEST(LineTests, RhombusOfMixedColoursIsAShapeButNoMatch) {
    BoardStore board = BoardFromPicture(". . . . .\n"
                                        "  . R . . .\n"
                                        ". G . . .\n"
                                        "  . B . . .\n"
                                        ". Y . . .\n");
    ObjectUtils utils(board);
    // (1, 1) and (1, 4) are the tips. The four colours differ, which matters to the match test
    // below but not to the shape test.
    EXPECT_TRUE(utils.isStreak(1, 1));
    EXPECT_TRUE(utils.isStreak(1, 4));
    EXPECT_FALSE(utils.isStreak_1(1, 4));
}

// The shape test leaves out the rhombus in which the cell is a middle beside its Top or its
// RightTop neighbour. Here (1, 4) is a middle beside RightTop (1, 3); tips (1, 2), (1, 5).
TEST(LineTests, TheShapeTestMissesTwoOfTheTwelveRhombi) {
    BoardStore board = BoardFromPicture(". . . . .\n"
                                        "  . . . . .\n"
                                        ". G . . .\n"
                                        "  . G . . .\n"
                                        ". G . . .\n"
                                        "  . G . . .\n");
    ObjectUtils utils(board);
    EXPECT_TRUE(utils.isStreak_1(1, 4));
    EXPECT_TRUE(utils.NemoCheck_N_1(7, 1, 4));
    EXPECT_FALSE(utils.isStreak(1, 4));
    // The tips still report the rhombus that its middle cell misses, so a scan over the whole
    // board finds it.
    EXPECT_TRUE(utils.isStreak(1, 2));
    EXPECT_TRUE(utils.isStreak(1, 5));
}

TEST(LineTests, FourInALineOfAnyColoursIsAShape) {
    BoardStore board = BoardFromPicture(". R . . .\n"
                                        "  . . . . .\n"
                                        ". G . . .\n"
                                        "  . . . . .\n"
                                        ". B . . .\n"
                                        "  . . . . .\n"
                                        ". Y . . .\n");
    ObjectUtils utils(board);
    // A shape needs four in a line, where three of one colour are enough for a match; isStreak was
    // false for the line of three in the first test.
    for (Cell c : {Cell{1, 0}, Cell{1, 2}, Cell{1, 4}, Cell{1, 6}})
        EXPECT_TRUE(utils.isStreak(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_FALSE(utils.isStreak(0, 0)) << "an empty cell is never a shape";
    EXPECT_FALSE(utils.isStreak_1(1, 2));
}

TEST(LineTests, SpecialNeedsAnUnfencedSwappableNeighbour) {
    // The L at (2, 5) does not touch (1, 4), whose lower diagonal sides lead to (0, 5) and (1, 5),
    // so the R above is the one block it could swap with.
    constexpr std::string_view picture = ". . . . .\n"
                                         "  . . . . .\n"
                                         ". R . . .\n" // the only neighbour, on side Top
                                         "  . . . . .\n"
                                         ". U . . .\n"
                                         "  . . L . .\n";
    BoardStore open = BoardFromPicture(picture);
    EXPECT_TRUE(ObjectUtils(open).isStreakForSpecial(1, 4));
    EXPECT_FALSE(ObjectUtils(open).isStreakForSpecial(0, 0)) << "no block in the cell";

    BoardStore ownSide = BoardFromPicture(picture);
    Fence(ownSide, 1, 4, Side::Top);
    EXPECT_FALSE(ObjectUtils(ownSide).isStreakForSpecial(1, 4));

    // The Down side of (1, 2) and the Top side of (1, 4) are the same edge, so a fence recorded at
    // either cell blocks the swap. The breakable kind blocks it as well.
    BoardStore facingSide = BoardFromPicture(picture);
    Fence(facingSide, 1, 2, Side::Down, FenceKind::Breakable);
    EXPECT_FALSE(ObjectUtils(facingSide).isStreakForSpecial(1, 4));

    // Both fences stand on edges away from the shared one, so the swap between (1, 2) and (1, 4)
    // stays open.
    BoardStore otherSide = BoardFromPicture(picture);
    Fence(otherSide, 1, 4, Side::Down);
    Fence(otherSide, 1, 2, Side::Top);
    EXPECT_TRUE(ObjectUtils(otherSide).isStreakForSpecial(1, 4));

    BoardStore onlyFixed = BoardFromPicture(". . . . .\n"
                                            "  . . . . .\n"
                                            ". r . . .\n"
                                            "  . . . . .\n"
                                            ". U . . .\n");
    EXPECT_FALSE(ObjectUtils(onlyFixed).isStreakForSpecial(1, 4));
}

} // namespace
} // namespace game
