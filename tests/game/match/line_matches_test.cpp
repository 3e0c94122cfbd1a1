// Lines of five, four and three along the three axes.
#include "match_fixture.h"

namespace game::test {
namespace {

// Draws runs of blocks on an empty floor, calls the manager's line checks from one cell C, and
// compares the special left in the slot and the blocks collected in the list. The checks for five
// and for an exact four walk the run both ways from C, while the swap check fits windows of four
// in which C is second or third. The rocket of a swap comes from the swipe, which the manager
// reads through the fixture's hook, so a test sets the swipe before the call. The line of three
// has no slot and answers through the list and allMatched.
class LineMatches : public MatchTest {
protected:
    // Red blocks at c and at the offsets, on an empty floor.
    void Shape(DataPos c, const std::vector<Offset>& cells, ColorType colour = ColorType::Red) {
        // The floor is redrawn on each call because Put asserts that its cell is empty, and the
        // looping tests use the same cells again.
        board = FloorBoard();
        Put(board, c, colour);
        for (Offset o : cells)
            Put(board, CellAt(c, o), colour);
    }
    // C comes first and the offsets keep their order, so comparing with this also checks the order
    // in which the blocks were collected.
    std::vector<DataPos> Expected(DataPos c, const std::vector<Offset>& cells) {
        std::vector<DataPos> out{c};
        for (Offset o : cells)
            out.push_back(CellAt(c, o));
        return out;
    }
    std::vector<MatchBlock> list;
    // GoogleTest builds a new fixture for each test, so the list and slot start empty. A test that
    // calls a check in a loop resets the slot, or a result of the previous pass could answer for
    // this one.
    MatchManager::Slot slot;
};

TEST_F(LineMatches, FiveOrMoreMakeAColourlessUfoWithTheWholeRunWalkedBothWaysFromC) {
    const DataPos c{2, 12}; // the bottom of the run: found, since the run is walked both ways
    for (int length : {5, 6}) {
        std::vector<Offset> up;
        // Neighbours in a column are two rows apart: length 5 fills rows 12, 10, 8, 6 and 4, and
        // length 6 adds row 2.
        for (int i = 1; i < length; ++i)
            up.push_back({0, -2 * i});
        Shape(c, up);
        slot.reset();
        list.clear();
        manager->CheckMatch_5LineMatch_re(list, c, slot);
        ASSERT_TRUE(slot.has_value()) << length;
        EXPECT_EQ(slot->specialMatchType, BlockType::Rainbow);
        EXPECT_EQ(slot->specialMatchColorType, ColorType::None);
        EXPECT_EQ(Cells(slot->sourceBlocks), Expected(c, up));
    }
}

TEST_F(LineMatches, FourAfterADropIsAnExactRunAndTheRocketFollowsIt) {
    struct Row {
        const char* axis;
        std::vector<Offset> cells; // in collected order: the first direction, then the other
        BlockType rocket;
    };
    const DataPos c{2, 7};
    // C at (2, 7) is doubled column 5, so the offset {1, -1} is doubled column 6 in row 6, the
    // cell (3, 6).
    for (const Row& row : std::vector<Row>{
             {"Top-Down", {{0, -2}, {0, 2}, {0, 4}}, BlockType::Stripe1},
             {"RightTop-LeftDown", {{1, -1}, {-1, 1}, {-2, 2}}, BlockType::Stripe2},
             {"LeftTop-RightDown", {{-1, -1}, {-2, -2}, {1, 1}}, BlockType::Stripe3},
         }) {
        SCOPED_TRACE(row.axis);
        Shape(c, row.cells);
        slot.reset();
        manager->Check4Line_re(list, c, slot);
        ASSERT_TRUE(slot.has_value());
        EXPECT_EQ(slot->specialMatchType, row.rocket);
        EXPECT_EQ(slot->specialMatchColorType, ColorType::Red);
        EXPECT_EQ(Cells(slot->sourceBlocks), Expected(c, row.cells));
    }
    // Counting C, these are columns of three and of five. Both must leave the slot empty, since
    // this check wants four and no more.
    for (const std::vector<Offset>& notFour :
         {std::vector<Offset>{{0, -2}, {0, 2}}, std::vector<Offset>{{0, -2}, {0, 2}, {0, 4}, {0, 6}}}) {
        Shape(c, notFour);
        slot.reset();
        manager->Check4Line_re(list, c, slot);
        EXPECT_FALSE(slot.has_value()) << notFour.size() + 1 << " in a line";
    }
}

// The run stays vertical in all six rows and only the swipe changes, so a difference in the rocket
// can come from nothing else. Opposite swipes share an axis and give the same rocket.
TEST_F(LineMatches, FourAfterASwapTakesTheSwipesAxisNotTheRuns) {
    struct Row {
        PositionType swipe;
        BlockType rocket;
    };
    const DataPos c{2, 6};
    const std::vector<Offset> vertical{{0, -2}, {0, -4}, {0, 2}}; // C third from the top
    for (Row row :
         {Row{PositionType::Top, BlockType::Stripe1}, Row{PositionType::Down, BlockType::Stripe1},
          Row{PositionType::RightTop, BlockType::Stripe2}, Row{PositionType::LeftDown, BlockType::Stripe2},
          Row{PositionType::LeftTop, BlockType::Stripe3}, Row{PositionType::RightDown, BlockType::Stripe3}}) {
        Shape(c, vertical);
        swipe = row.swipe;
        slot.reset();
        manager->CheckMatch_4LineMatch(list, c, slot);
        ASSERT_TRUE(slot.has_value());
        EXPECT_EQ(slot->specialMatchType, row.rocket) << static_cast<int>(row.swipe);
    }
}

// C at (2, 6) is the bottom of rows 0, 2, 4 and 6, while a window needs a block of the run on both
// sides of C.
TEST_F(LineMatches, FourAfterASwapWithCAtTheEndOfTheRunFitsNoWindow) {
    board = BoardFromPicture(". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n");
    manager->CheckMatch_4LineMatch(list, {2, 6}, slot);
    EXPECT_FALSE(slot.has_value());
    EXPECT_TRUE(list.empty());
    manager->CheckMatch_3LineMatch(list, {2, 6});
    EXPECT_EQ(list.size(), 4u) << "the line of three still takes the four, with no special";
}

TEST_F(LineMatches, FourAfterASwapOnTwoAxesMatchesBothAndTheLaterWindowGivesTheRocket) {
    const DataPos c{2, 8};
    // Vertical with C second from the top (fourth window), falling with C third from the top (sixth).
    Shape(c, {{0, 2}, {0, 4}, {0, -2}, {-1, -1}, {-2, -2}, {1, 1}});
    swipe = PositionType::Top;
    manager->CheckMatch_4LineMatch(list, c, slot);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->specialMatchType, BlockType::Stripe1);
    // The slot holds only the falling four, although the rocket type still follows the Top swipe.
    EXPECT_EQ(Cells(slot->sourceBlocks), Expected(c, {{-1, -1}, {-2, -2}, {1, 1}}));
    // Two runs of four share C, so 4 + 4 - 1 blocks are listed, each once.
    EXPECT_EQ(list.size(), 7u);
}

TEST_F(LineMatches, RandomIsAColourToTheSwapWindowsAndTheLineOfThreeButNotToTheLongLines) {
    const DataPos c{2, 6};
    Shape(c, {{0, -2}, {0, -4}, {0, 2}, {0, 4}}, ColorType::Random);
    manager->CheckMatch_5LineMatch_re(list, c, slot);
    manager->Check4Line_re(list, c, slot);
    EXPECT_FALSE(slot.has_value());
    // The column is five long, yet a window of four around C still fits inside it: unlike the
    // exact check, this one accepts a longer run.
    manager->CheckMatch_4LineMatch(list, c, slot);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->specialMatchColorType, ColorType::Random);
    // Emptied so that the count of five comes from the line of three alone.
    list.clear();
    manager->CheckMatch_3LineMatch(list, c);
    EXPECT_EQ(list.size(), 5u);
}

TEST_F(LineMatches, ThreeInALineTestsAFixedCOnlyOnTheDiagonals) {
    // r is red but neither removable nor swappable: a vertical run and a falling run through it.
    board = BoardFromPicture(". . R . .\n"
                             "  . R . . .\n"
                             ". . r . .\n"
                             "  . . R . .\n"
                             ". . R . .\n");
    manager->CheckMatch_3LineMatch(list, {2, 2});
    // The falling run (1, 1), (2, 2), (2, 3) is complete too, but its cells are absent because C
    // is not removable.
    EXPECT_EQ(Cells(list), (std::vector<DataPos>{{2, 2}, {2, 0}, {2, 4}}));
    EXPECT_TRUE(manager->allMatched);
}

// C at (1, 4) has one red below it and the gap above. Cut there, the run is two long; a walk that
// passed over the gap would reach the red at (1, 0) and match.
TEST_F(LineMatches, ALineIsCutByAHoleAnEmptyCellAFixedBlockOrAnotherColour) {
    for (const char* gap : {"-", ".", "r", "B"}) {
        board = BoardFromPicture(std::string(". R . . .\n"
                                             "  . . . . .\n") +
                                 ". " + gap +
                                 " . . .\n"
                                 "  . . . . .\n"
                                 ". R . . .\n"
                                 "  . . . . .\n"
                                 ". R . . .\n");
        list.clear();
        // A match sets this flag, so each pass starts from false to show that this call left it
        // alone.
        manager->allMatched = false;
        manager->CheckMatch_3LineMatch(list, {1, 4});
        EXPECT_TRUE(list.empty()) << gap;
        EXPECT_FALSE(manager->allMatched) << gap;
    }
}

TEST_F(LineMatches, AColourlessCAndASpecialInTheRun) {
    board = BoardFromPicture(". U . . .\n"
                             "  . . . . .\n"
                             ". U . . .\n"
                             "  . . . . .\n"
                             ". U . . .\n");
    manager->CheckMatch_3LineMatch(list, {1, 2});
    EXPECT_TRUE(list.empty()) << "a UFO has no colour to match";

    board = BoardFromPicture(". G . . .\n"
                             "  . . . . .\n"
                             ". G . . .\n"
                             "  . . . . .\n"
                             ". G . . .\n");
    BlockAt(board, 1, 4).blockType = BlockType::Stripe1; // a green rocket counts like a block
    BlockAt(board, 1, 4).isSpecialBlock = true;
    // C is the top of the run here and the rocket its far end, so the walk must pass through the
    // plain block and accept the rocket by its colour.
    manager->CheckMatch_3LineMatch(list, {1, 0});
    EXPECT_EQ(list.size(), 3u);
}

} // namespace
} // namespace game::test
