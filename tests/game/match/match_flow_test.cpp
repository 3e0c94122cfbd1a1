// The checks after a swap and after a drop, the phase poll, and the ranking of overlapping specials.
#include "match_fixture.h"

#include <algorithm>

namespace game::test {
namespace {

// Drives the manager through whole checks: a test draws a board, marks changed cells, then either
// calls the swap or drop check directly or sets a phase and steps frames so that the poll starts
// it. A check examines the marked cells, collects blocks and special records, reduces overlapping
// records to one, and hands the rest over once; with no match, a swap is reverted and a drop ends
// the cascade. The fixture's hooks only record these calls, so the blocks stay on the board after
// a handover. Later tests call the ranking and single shape checks by themselves.
int Code(MatchPhase p) { return static_cast<int>(p); }

// Keeps the order of the records, so the comparisons also check which special comes first.
std::vector<BlockType> Types(const std::vector<Data_SpecialMatch>& results) {
    std::vector<BlockType> types;
    for (const auto& r : results)
        types.push_back(r.specialMatchType);
    return types;
}

bool Contains(const std::vector<DataPos>& cells, DataPos cell) {
    return std::ranges::find(cells, cell) != cells.end();
}

using MatchFlow = MatchTest;

// Neither swapped cell completes a line, so the whole path of a miss runs: poll, wait, failed
// check, sound and revert, then input again once the blocks are back.
TEST_F(MatchFlow, ASwapThatMatchesNothingIsSwappedBackAfterATenthAndSpendsNoMove) {
    board = BoardFromPicture(". R . . .\n"
                             "  . G . . .\n"
                             ". B . . .\n");
    manager->AddChangedPosition(1, 0);
    manager->AddChangedPosition(1, 2);
    SetPhaseAndPoll(MatchPhase::Swap_End);
    Step(0.05f);
    EXPECT_EQ(reverts, 0) << "the check waits a tenth of a second";
    // The two steps after the poll add up to 0.11 seconds, just past the wait.
    Step(0.06f);
    EXPECT_EQ(reverts, 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"sfx_ingame_block_mismatch"});
    // Only phases set by the manager are recorded here. SetPhaseAndPoll writes the phase directly,
    // so Swap_End is not in the list.
    EXPECT_EQ(phases,
              (std::vector<int>{Code(MatchPhase::CheckMatch_Start), Code(MatchPhase::MatchMiss_Start)}));
    EXPECT_EQ(movesSpent, 0);
    EXPECT_TRUE(handovers.empty());
    EXPECT_TRUE(manager->changedPositionList.empty());

    SetPhaseAndPoll(MatchPhase::MatchMiss_End); // the blocks are back
    EXPECT_EQ(phase, Code(MatchPhase::ReadyInput));
}

TEST_F(MatchFlow, ASwapCanEarnASpecialAtEachSwappedCellForOneMove) {
    // A diagonal X of red around (1, 8); blue four in the column x 3, the swapped cell (3, 4)
    // second from its top. The swipe went LeftTop, so the rocket takes that axis.
    board = BoardFromPicture(". . . . .\n"
                             "  . . . . .\n"
                             ". . . B .\n"
                             "  . . . . .\n"
                             ". . . B .\n"
                             "  . . . . .\n"
                             ". . . B .\n"
                             "  R R . . .\n"
                             ". R . B .\n"
                             "  R R . . .\n");
    swipe = PositionType::LeftTop;
    manager->AddChangedPosition(1, 8);
    manager->AddChangedPosition(3, 4);
    manager->CheckMatchBySwap();
    ASSERT_EQ(handovers.size(), 1u);
    const Handover& h = handovers[0];
    // The records follow the order in which the cells were marked: the X at (1, 8), then the blue
    // four at (3, 4).
    EXPECT_EQ(Types(h.results), (std::vector<BlockType>{BlockType::Triangle, BlockType::Stripe3}));
    EXPECT_EQ((DataPos{h.results[0].posX, h.results[0].posY}), (DataPos{1, 8}));
    EXPECT_EQ(h.results[1].specialMatchColorType, ColorType::Blue);
    // Five red and four blue blocks with no cell in common, handed over in one call.
    EXPECT_EQ(h.blocks.size(), 9u);
    EXPECT_TRUE(h.isAround);
    EXPECT_EQ(movesSpent, 1);
    EXPECT_EQ(hintResets, 1);
    // The flag is down again after the handover, so the next check does not start with an old
    // match.
    EXPECT_FALSE(manager->allMatched);
    EXPECT_EQ(phases, std::vector<int>{Code(MatchPhase::CheckMatch_Start)});
}

// Both marked cells lie inside the same run of four, second and third from the top, so a window
// would fit at either. The first takes the whole run, which leaves nothing to do for the second.
TEST_F(MatchFlow, ASwappedCellAlreadyMatchedIsSkipped) {
    board = BoardFromPicture(". . . . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n");
    swipe = PositionType::Down;
    manager->AddChangedPosition(2, 4);
    manager->AddChangedPosition(2, 6);
    manager->CheckMatchBySwap();
    ASSERT_EQ(handovers.size(), 1u);
    ASSERT_EQ(Types(handovers[0].results), std::vector<BlockType>{BlockType::Stripe1});
    // Had (2, 6) been examined as well, its equal record would have won the tie as the later one
    // and posY would be 6.
    EXPECT_EQ(handovers[0].results[0].posY, 4);
}

TEST_F(MatchFlow, AUfoAfterASwapStillTakesTheOtherLinesButAfterADropLeavesThem) {
    // Five down the column x 2 to (2, 8), and five rising through it from (1, 9) to (3, 5).
    const char* picture = ". . R . .\n"
                          "  . . . . .\n"
                          ". . R . .\n"
                          "  . . . . .\n"
                          ". . R . .\n"
                          "  . . . R .\n"
                          ". . R R .\n"
                          "  . . R . .\n"
                          ". . R . .\n"
                          "  . R . . .\n";
    // The swap goes first and spends the only move, so the count of one after the loop shows that
    // the drop added none.
    for (bool bySwap : {true, false}) {
        board = BoardFromPicture(picture);
        handovers.clear();
        manager->AddChangedPosition(2, 8);
        bySwap ? manager->CheckMatchBySwap() : manager->CheckMatchByDrop();
        ASSERT_EQ(handovers.size(), 1u);
        const Handover& h = handovers[0];
        ASSERT_EQ(Types(h.results), std::vector<BlockType>{BlockType::Rainbow}) << bySwap;
        EXPECT_EQ(h.results[0].sourceBlocks.size(), 5u) << "the first axis, the column, makes the UFO";
        // The column and the rising line share (2, 8): 5 + 5 - 1 = 9 after a swap, and the
        // column's five alone after a drop.
        EXPECT_EQ(h.blocks.size(), bySwap ? 9u : 5u) << bySwap;
        // The far end of the rising line belongs to no other run, so its presence tells whether
        // the second line was taken.
        EXPECT_EQ(Contains(h.blocks, {3, 5}), bySwap);
    }
    EXPECT_EQ(movesSpent, 1) << "a drop spends no move";
}

// In both shapes the cell above C, (2, 6), is red and in line with C and the block below. It is
// not part of the special's own shape, so it is handed over only if the line of three still runs
// after the special is found.
TEST_F(MatchFlow, AfterADropATurtleOrBoomerangLetsTheLineOfThreeInButATntDoesNot) {
    struct Row {
        const char* shape;
        std::vector<Offset> cells;
        BlockType made;
        Offset lineOnly; // joins only by the line of three through C
        bool lineJoins;
    };
    const DataPos c{2, 8};
    for (const Row& row : std::vector<Row>{
             {"Y plus one above",
              {{-1, -1}, {1, -1}, {0, 2}, {0, 4}, {0, -2}},
              BlockType::Star,
              {0, -2},
              true},
             {"X plus a column",
              {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {0, -2}, {0, 2}},
              BlockType::Triangle,
              {0, -2},
              false},
         }) {
        SCOPED_TRACE(row.shape);
        board = FloorBoard();
        Put(board, c, ColorType::Red);
        for (Offset o : row.cells)
            Put(board, CellAt(c, o), ColorType::Red);
        handovers.clear();
        manager->AddChangedPosition(c.x, c.y);
        manager->CheckMatchByDrop();
        ASSERT_EQ(handovers.size(), 1u);
        EXPECT_EQ(Types(handovers[0].results), std::vector<BlockType>{row.made});
        EXPECT_EQ(Contains(handovers[0].blocks, CellAt(c, row.lineOnly)), row.lineJoins);
    }
}

// Two reds and a green give no line. The check itself only sets CheckMatch_End; the settling call
// comes from the poll in the next frame.
TEST_F(MatchFlow, ADropThatFindsNothingEndsTheCascadeAndThePollSettles) {
    board = BoardFromPicture(". R . . .\n"
                             "  . . . . .\n"
                             ". R . . .\n"
                             "  . . . . .\n"
                             ". G . . .\n");
    manager->AddChangedPosition(1, 2);
    manager->CheckMatchByDrop();
    EXPECT_EQ(phases,
              (std::vector<int>{Code(MatchPhase::CheckMatch_Start), Code(MatchPhase::CheckMatch_End)}));
    EXPECT_TRUE(handovers.empty());
    Step(0.016f);
    EXPECT_EQ(settles, 1);

    phases.clear();
    manager->CheckMatchBySwap(); // nothing marked: a miss
    // An empty list of changed cells takes the same path as a failed swap, so the revert is called
    // here too.
    EXPECT_EQ(reverts, 1);
}

// Column 1 already holds three reds, but only (3, 2) is marked and its own column is green, blue,
// green. Whoever changes a cell must mark it, or a match there goes unnoticed.
TEST_F(MatchFlow, OnlyTheChangedCellsAreExaminedSoAMatchCanBeLeftStanding) {
    board = BoardFromPicture(". R . G .\n"
                             "  . . . . .\n"
                             ". R . B .\n"
                             "  . . . . .\n"
                             ". R . G .\n");
    manager->AddChangedPosition(3, 2);
    manager->CheckMatchByDrop();
    EXPECT_TRUE(handovers.empty());
    EXPECT_EQ(phase, Code(MatchPhase::CheckMatch_End));
}

TEST_F(MatchFlow, FencesNeverBlockAMatch) {
    board = BoardFromPicture(". R . . .\n"
                             "  . . . . .\n"
                             ". R . . .\n"
                             "  . . . . .\n"
                             ". R . . .\n");
    // The two fences lie between (1, 0) and (1, 2) and between (1, 2) and (1, 4), across both
    // joins of the run.
    Fence(board, 1, 2, Side::Top);
    Fence(board, 1, 4, Side::Top);
    manager->AddChangedPosition(1, 2);
    manager->CheckMatchByDrop();
    ASSERT_EQ(handovers.size(), 1u);
    EXPECT_EQ(handovers[0].blocks.size(), 3u);
}

TEST_F(MatchFlow, TheFirstSettleMarksOnlyRemovableBlocksAndChecksAtOnce) {
    // The fixed r would complete the column if it were examined: the vertical line of three does
    // not ask its changed cell to be removable.
    board = BoardFromPicture(". r . . .\n"
                             "  . . . . .\n"
                             ". R . . .\n"
                             "  . . . . .\n"
                             ". R . . .\n");
    // No frame is stepped before the phases are compared: this call marks the cells and runs the
    // check itself, without the wait used by the poll.
    manager->AllMatchCheck();
    EXPECT_EQ(phases,
              (std::vector<int>{Code(MatchPhase::CheckMatch_Start), Code(MatchPhase::CheckMatch_End)}));
    EXPECT_TRUE(handovers.empty());

    // Now the column counts from all three cells. Each of them is marked and finds the same run,
    // yet it is handed over once with three blocks.
    BlockAt(board, 1, 0).isRemoveAble = true;
    manager->AllMatchCheck();
    ASSERT_EQ(handovers.size(), 1u);
    EXPECT_EQ(handovers[0].blocks.size(), 3u);
    EXPECT_TRUE(manager->changedPositionList.empty());
}

// Unlike the swap check, the drop check examines a cell that an earlier one has already matched.
// The three marks give equal records over the same blocks, and the ranking must bring them down to
// one or several rockets would come from one run.
TEST_F(MatchFlow, ACellMarkedTwiceInADropGivesOneSpecial) {
    board = BoardFromPicture(". . . . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n");
    manager->AddChangedPosition(2, 4);
    manager->AddChangedPosition(2, 4);
    manager->AddChangedPosition(2, 8); // the same run, found again from its end
    manager->CheckMatchByDrop();
    ASSERT_EQ(handovers.size(), 1u);
    ASSERT_EQ(Types(handovers[0].results), std::vector<BlockType>{BlockType::Stripe1});
    EXPECT_EQ(handovers[0].results[0].posY, 8) << "of equal records the later one is made";
}

// The poll compares the phase once a frame, so it sees only the value that stands when the frame
// runs. Code that sets a phase must let a frame pass before replacing it, or the step tied to it
// is lost.
TEST_F(MatchFlow, ThePollActsOnceOnEachNewPhaseAndMissesOneReplacedWithinAFrame) {
    SetPhaseAndPoll(MatchPhase::Special_SwapEnd);
    Step(0.016f);
    EXPECT_EQ(specialCombos, 1) << "acted on once, not every frame";
    SetPhaseAndPoll(MatchPhase::RainBow_SwapEnd);
    EXPECT_EQ(ufoCombos, 1);
    SetPhaseAndPoll(MatchPhase::MakingSpecialBlock_End);
    EXPECT_EQ(phase, Code(MatchPhase::Destroy_End));

    // Swap_End replaced by ReadyInput before the poll: no check ever runs.
    board = FloorBoard();
    manager->AddChangedPosition(0, 0);
    phase = Code(MatchPhase::Swap_End);
    phase = Code(MatchPhase::ReadyInput);
    // Twenty frames of 0.016 make 0.32 seconds, well past the tenth that a started check would
    // wait.
    for (int i = 0; i < 20; ++i)
        Step(0.016f);
    EXPECT_EQ(reverts, 0);
    // The mark is still there because no check ran to use it up.
    EXPECT_EQ(manager->changedPositionList.size(), 1u);
}

// No swap is being judged here, so the match costs no move, and (1, 0) is found although it is the
// end of its run.
TEST_F(MatchFlow, TheShovelsExchangeIsCheckedLikeADrop) {
    board = BoardFromPicture(". R . . .\n"
                             "  . . . . .\n"
                             ". R . . .\n"
                             "  . . . . .\n"
                             ". R . . .\n");
    manager->AddChangedPosition(1, 0);
    SetPhaseAndPoll(MatchPhase::Sap_End);
    // Lets the tenth of a second between the poll and the check go by.
    Step(0.1f);
    ASSERT_EQ(handovers.size(), 1u);
    EXPECT_EQ(movesSpent, 0);
}

TEST_F(MatchFlow, TheDeveloperClearTakesEveryBlockObstaclesIncluded) {
    board = BoardFromPicture(". R L . .\n"
                             "  - . U . .\n");
    manager->AllBlockRemve();
    ASSERT_EQ(handovers.size(), 1u);
    // Blocks come row by row. The hole at (0, 1) and the empty cells add nothing, while the L and
    // the colourless U are taken although neither could match by colour.
    EXPECT_EQ(handovers[0].blocks, (std::vector<DataPos>{{1, 0}, {2, 0}, {2, 1}}));
    EXPECT_TRUE(handovers[0].results.empty());
    // A matched swap hands over with this flag set; the clear does not.
    EXPECT_FALSE(handovers[0].isAround);
    EXPECT_FALSE(manager->allMatched);
}

// --- overlapping specials ----------------------------------------------------------------------

class SpecialRanking : public MatchTest {
protected:
    // A record of `type` whose shape covers the given cells (blocks of a wide floor board).
    Data_SpecialMatch Record(BlockType type, std::vector<DataPos> cells) {
        Data_SpecialMatch r;
        r.specialMatchType = type;
        for (DataPos c : cells) {
            // Records overlap by naming the same cell, so a block placed for an earlier record is
            // used again. A second Put there would fail, since it wants an empty cell.
            if (!board.BlockDataList.Find(c.x, c.y)) Put(board, c, ColorType::Red);
            r.sourceBlocks.push_back(board.BlockDataList.Find(c.x, c.y));
        }
        // The first cell stands for the place where the special is made, which lets a test tell
        // apart two records of the same type.
        r.posX = cells.front().x;
        r.posY = cells.front().y;
        return r;
    }
    void SetUp() override {
        // The base must run first: it resets the world and fetches the manager the tests call.
        MatchTest::SetUp();
        board = FloorBoard();
    }
};

TEST_F(SpecialRanking, TheHigherRankedOfTwoOverlappingRecordsIsMadeAndTiesGoToTheLater) {
    struct Row {
        BlockType first, second;
        BlockType made;
        int madeIndex; // 0 the earlier record, 1 the later
    };
    // Together the rows give the order Rainbow, Star, Triangle, any Stripe, Fly. The higher rank
    // wins from either position, and only the last row, a tie, is decided by order.
    for (Row row : {Row{BlockType::Stripe2, BlockType::Triangle, BlockType::Triangle, 1},
                    Row{BlockType::Star, BlockType::Triangle, BlockType::Star, 0},
                    Row{BlockType::Rainbow, BlockType::Star, BlockType::Rainbow, 0},
                    Row{BlockType::Stripe3, BlockType::Fly, BlockType::Stripe3, 0},
                    Row{BlockType::Stripe1, BlockType::Stripe1, BlockType::Stripe1, 1}}) {
        // Both records cover (0, 2). The earlier starts at x 0 and the later at x 1, so posX of
        // the survivor equals madeIndex.
        std::vector<Data_SpecialMatch> results{Record(row.first, {{0, 0}, {0, 2}}),
                                               Record(row.second, {{1, 4}, {0, 2}})};
        manager->CompareSpecialBlock(results);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].specialMatchType, row.made);
        EXPECT_EQ(results[0].posX, row.madeIndex)
            << "the record made is the one found at (" << row.madeIndex << ", ...)";
    }
}

TEST_F(SpecialRanking, ALoserStillBeatsALowerOneAndSeparateRecordsStay) {
    // Star beats Stripe1 at (0, 2), and Stripe1 beats the first Fly at (2, 2). Star and that Fly
    // share no cell, so the Fly is dropped only because a record that itself lost still counts
    // against it. The last Fly touches nothing and stays.
    std::vector<Data_SpecialMatch> results{
        Record(BlockType::Star, {{0, 0}, {0, 2}}), Record(BlockType::Stripe1, {{1, 2}, {0, 2}, {2, 2}}),
        Record(BlockType::Fly, {{3, 4}, {2, 2}}), Record(BlockType::Fly, {{4, 16}, {4, 14}})};
    manager->CompareSpecialBlock(results);
    EXPECT_EQ(Types(results), (std::vector<BlockType>{BlockType::Star, BlockType::Fly}));
    EXPECT_EQ(results[1].posY, 16);
}

TEST_F(SpecialRanking, TwoRecordsOverlapByCellEvenWithDistinctBlockRecords) {
    // Two separate objects with the same coordinates: comparing the pointers would find no overlap
    // here, comparing x and y does.
    HexaObjectAttribute a, b;
    a.x = b.x = 2;
    a.y = b.y = 6;
    Data_SpecialMatch low, high;
    low.specialMatchType = BlockType::Fly;
    low.sourceBlocks = {&a};
    high.specialMatchType = BlockType::Triangle;
    high.sourceBlocks = {&b};
    // The pairwise comparison returns the loser, as a reference to the very object passed in,
    // which is why addresses are compared.
    EXPECT_EQ(&manager->CompareSpecialBlock1(high, low), &low);
    std::vector<Data_SpecialMatch> results{low, high};
    manager->CompareSpecialBlock(results);
    EXPECT_EQ(Types(results), std::vector<BlockType>{BlockType::Triangle});
}

// --- the changed cell -------------------------------------------------------------------------

TEST_F(MatchFlow, TheSpecialIsMadeAtTheChangedCellWhoseOwnRemovabilityIsNotAsked) {
    // A diagonal X of red centred on (2, 8). From its RightTop arm (2, 7) the TNT is made there;
    // from its RightDown arm (2, 9) no X placement fits at all.
    board = BoardFromPicture(". . . . .\n"
                             "  . . . . .\n"
                             ". . . . .\n"
                             "  . . . . .\n"
                             ". . . . .\n"
                             "  . . . . .\n"
                             ". . . . .\n"
                             "  . R R . .\n"
                             ". . R . .\n"
                             "  . R R . .\n");
    std::vector<MatchBlock> list;
    MatchManager::Slot slot;
    manager->CheckMatchXType(list, {2, 9}, slot);
    // A failed check leaves both slot and list as they were, so the same two can be used for the
    // next call.
    EXPECT_FALSE(slot.has_value());
    EXPECT_TRUE(list.empty());

    BlockAt(board, 2, 7).isRemoveAble = false; // covered, yet the shape is found from it
    manager->CheckMatchXType(list, {2, 7}, slot);
    ASSERT_TRUE(slot.has_value());
    // The special goes to the cell the check was called for, not to the centre of the X at (2, 8).
    EXPECT_EQ((DataPos{slot->posX, slot->posY}), (DataPos{2, 7}));
    EXPECT_EQ(slot->sourceBlocks.size(), 5u);
}

TEST_F(MatchFlow, APlacementCutByTheEdgeGivesWayToTheNextPair) {
    // A corner at (4, 4) on the right edge: the RightTop arm's far cell is off the board, so
    // the V takes its LeftTop arm.
    board = BoardFromPicture(". . . . R\n"
                             "  . . . . .\n"
                             ". . . R R\n"
                             "  . . . R R\n"
                             ". . . . R\n");
    std::vector<MatchBlock> list;
    MatchManager::Slot slot;
    // From (4, 4) the RightTop arm has a red at (4, 3), but its second cell would be (5, 2),
    // outside the five columns. The LeftTop arm through (3, 3) to (3, 2) fits, so one missing cell
    // rejects a placement without ending the search.
    manager->CheckMatchVType_re(list, {4, 4}, slot);
    ASSERT_TRUE(slot.has_value());
    // The order is C, the arm going up, then the arm to the left.
    EXPECT_EQ(Cells(slot->sourceBlocks), (std::vector<DataPos>{{4, 4}, {4, 2}, {4, 0}, {3, 3}, {3, 2}}));
}

TEST_F(MatchFlow, AFilledSlotStopsEveryFamilyButTheFirstAxisOfFive) {
    board = BoardFromPicture(". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n"
                             "  . . . . .\n"
                             ". . R . .\n");
    std::vector<MatchBlock> list;
    // A default record is enough to fill the slot: the checks ask whether it has a value, not what
    // is in it.
    MatchManager::Slot slot = Data_SpecialMatch{};
    manager->CheckMatchYType(list, {2, 4}, slot);
    manager->CheckMatchTwoByTwo(list, {2, 4}, slot);
    manager->Check4Line_re(list, {2, 4}, slot);
    // A window of four fits around (2, 4), so here the filled slot alone keeps the list empty.
    manager->CheckMatch_4LineMatch(list, {2, 4}, slot);
    EXPECT_TRUE(list.empty());
    // The first axis of the five does not ask whether the slot is free and replaces the record in
    // it. Called after another family, it would therefore overwrite that special.
    manager->CheckMatch_5LineMatch_re(list, {2, 4}, slot);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->specialMatchType, BlockType::Rainbow);
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

TEST_F(MatchFlow, AHookTheSceneLeftEmptyIsReportedNotSkippedSilently) {
    std::vector<std::string> errors;
    SharedLog::AddListener([&](LogLevel level, const std::string& text, const std::string&) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    // Empties the hook for this test only, since SetUp assigns it again before each one.
    manager->services.board = nullptr;
    manager->AddChangedPosition(0, 0);
    manager->CheckMatchByDrop();
    // Must stop the test when nothing was logged, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("no board service"), std::string::npos) << errors.front();
    // Without a board the drop check counts as one that found nothing, so the phase still moves on
    // and the game does not hang in CheckMatch_Start.
    EXPECT_EQ(phase, Code(MatchPhase::CheckMatch_End));
}

} // namespace
} // namespace game::test
