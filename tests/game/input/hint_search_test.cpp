// The hint search and its display on small boards where one swap stands out: the richest shape
// wins over a plain line whatever the shuffled visiting order, the block that completes the line
// rocks towards its partner, fences and colourless blocks gate the pairs, and a board with no
// move stops the timer. Empty floor ('.') keeps every other pair out.
#include "input_fixture.h"

namespace game::test {
namespace {

// Lays out small boards from text, runs the hint search on them and checks both the cached hint
// and what the tiles draw for it. Board() comes first, then Settle(), and only then a search,
// since the order of the tries must be filled before it is shuffled. The result lives in one
// shared list, HintManagerLink::nowHintList, which a new search overwrites. ShowHint() adds the
// outline and the rocking to the search, and StopHint() takes them away. The last test leaves the
// showing to the timer and plays its swaps through real input.
class HintSearch : public InputTest {
protected:
    // Adds one block to a board that Board() has already laid out, for pieces or colours chosen by
    // the test. The result is null when the spawn gives nothing, so callers that depend on the
    // block assert it first.
    HexaObject* Put(int x, int y, BlockType type, ColorType color,
                    ObstacleType obstacle = ObstacleType::None) {
        SpawnRequest r{.x = x,
                       .y = y,
                       .colorType = color,
                       .blockType = type,
                       .obstacleType = obstacle,
                       .isObstacle = obstacle != ObstacleType::None};
        HexaObject* b = CreateManagerLink::SpawnBlocks(r, blocks);
        // Set by hand so that the search may pick the block whatever the spawn left in the flag.
        if (b) b->hexaObjectAttribute.isSwapAble = true;
        return b;
    }
    // A fresh search each time, so the shuffled orders differ.
    const HintList& Search() {
        // Without the reset a hint cached by the previous pass could be taken for the result of
        // this one. The returned reference is to the shared list, so it shows the newest search
        // and not a copy of this one.
        hint->ResetHintList();
        hint->CheckAllHint();
        return HintManagerLink::nowHintList;
    }
    static bool SideShown(TileObject* t, int side) {
        // ActiveSelf() reads only the object's own flag, so a side left on under a hidden frame
        // must not count: both flags are needed.
        return t->HintObject->ActiveSelf() && t->HintObjs[static_cast<std::size_t>(side)]->ActiveSelf();
    }
    void Settle() { Frame(); } // the manager's start fills the order of the tries
};

// Column 0: the green at (0, 4) swapped with the red at (0, 3) lines up four reds (a rocket);
// the green's swap with (0, 6) and the yellow column make plain lines of three.
constexpr std::string_view kRocket = "R  .  .  Y  .\n"
                                     "  .  .  .  .  .\n"
                                     "R  .  .  Y  .\n"
                                     "  R  .  .  .  .\n"
                                     "G  .  .  B  .\n"
                                     "  .  .  .  Y  .\n"
                                     "R  .  .  .  .\n";

TEST_F(HintSearch, ARocketSwapWinsOverLinesOfThreeAndThePartnerThatFillsTheLineRocks) {
    Board(kRocket);
    Settle();
    HexaObject* green = At(0, 4);
    HexaObject* red = At(0, 3);
    // The visiting order is shuffled, so a single search could meet the rocket first by luck. Six
    // searches in a row make it likely that a plain line is met first and has to lose.
    for (int i = 0; i < 6; ++i) {
        const HintList& h = Search();
        ASSERT_TRUE(h.isSet);
        EXPECT_EQ(h.moveBlock.Get(), green);
        EXPECT_EQ(h.targetBlock.Get(), red);
        EXPECT_EQ(h.swipeDirection, PositionType::RightTop);
        EXPECT_EQ(h.color, ColorType::Red);
        // With the red moved to (0, 4) the line is rows 0, 2, 4 and 6 of column 0. Neighbours in a
        // column are two rows apart, as the odd rows sit half a cell to the side.
        EXPECT_EQ(h.hintAbleList.size(), 4u);
    }
    EXPECT_FALSE(match->allMatched);
    EXPECT_EQ(At(0, 4), green) << "the trial swaps are undone";

    hint->ShowHint(false);
    // The green stands on the line's cell and is outlined; the red that completes it rocks
    // towards the green, against the RightTop offset, and keeps no frame.
    EXPECT_TRUE(TileAt(0, 4)->HintObject->ActiveSelf());
    EXPECT_FALSE(TileAt(0, 3)->HintObject->ActiveSelf());
    for (int y : {0, 2, 6})
        EXPECT_TRUE(TileAt(0, y)->HintObject->ActiveSelf()) << y;
    // The outline runs round the group: (0, 2) and (0, 4) share no drawn side with their line.
    EXPECT_FALSE(SideShown(TileAt(0, 2), static_cast<int>(Side::Down)));
    EXPECT_FALSE(SideShown(TileAt(0, 4), static_cast<int>(Side::Top)));
    // No block of the group lies to the left and below (0, 4), so this side belongs to the outer
    // edge and stays drawn.
    EXPECT_TRUE(SideShown(TileAt(0, 4), static_cast<int>(Side::LeftDown)));
    // The rest position is read before any time runs. It serves twice: for the direction of the
    // rocking and for the exact return after StopHint().
    const glm::vec3 rest = red->GetObject().LocalPosition();
    RunReal(0.2f);
    const glm::vec3 now = red->GetObject().LocalPosition();
    EXPECT_LT(now.x, rest.x);
    EXPECT_LT(now.y, rest.y);
    hint->StopHint();
    EXPECT_FLOAT_EQ(red->GetObject().LocalPosition().x, rest.x);
    EXPECT_FLOAT_EQ(red->GetObject().LocalPosition().y, rest.y);
    EXPECT_FALSE(TileAt(0, 4)->HintObject->ActiveSelf());
}

TEST_F(HintSearch, AFiveLineHintHoldsItsFiveBlocksAndTheirColour) {
    Board("R  .  .  .  .\n"
          "  .  .  .  .  .\n"
          "R  .  .  .  .\n"
          "  R  .  .  .  .\n"
          "G  .  .  .  .\n"
          "  .  .  .  .  .\n"
          "R  .  .  .  .\n"
          "  .  .  .  .  .\n"
          "R  .  .  .  .\n");
    Settle();
    const HintList& h = Search();
    ASSERT_TRUE(h.isSet);
    EXPECT_EQ(h.hintAbleList.size(), 5u);
    EXPECT_EQ(h.color, ColorType::Red);
    // The green is the moving block but not part of the line, so the list must hold the red from
    // (0, 3) in its place, next to rows 0, 2, 6 and 8.
    for (const auto& b : h.hintAbleList)
        EXPECT_EQ(b->hexaObjectAttribute.colorType, ColorType::Red);
}

TEST_F(HintSearch, AFenceOnEitherSideOfTheSharedEdgeKeepsThePairOut) {
    struct Case {
        const char* what;
        int x, y;
        Side side;
    } cases[] = {{"the green's own side", 0, 4, Side::RightTop},
                 {"the red's facing side", 0, 3, Side::LeftDown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a board without the other's fence, so the fixture is rebuilt by hand.
        // The framework's own SetUp and TearDown still pair up around the loop.
        TearDown();
        SetUp();
        Board(kRocket);
        Settle();
        TileAt(c.x, c.y)->SetFence(static_cast<int>(c.side), FenceKind::Fixed);
        for (int i = 0; i < 6; ++i) {
            const HintList& h = Search();
            ASSERT_TRUE(h.isSet) << "a line of three is left";
            // The green can still swap with (0, 6), which gives reds on rows 0, 2 and 4, and the
            // yellow column offers its own three. The line of four needed the fenced edge.
            EXPECT_EQ(h.hintAbleList.size(), 3u);
            EXPECT_FALSE(h.moveBlock.Get() == At(0, 4) && h.targetBlock.Get() == At(0, 3));
        }
    }
}

TEST_F(HintSearch, AColourlessTopSpinIsHintedByTheLineItsSwapMakes) {
    Board("R  .  .  .  .\n"
          "  .  .  .  .  .\n"
          "R  .  .  .  .\n"
          "  R  .  .  .  .\n"
          ".  .  .  .  .\n");
    HexaObject* spin = Put(0, 4, BlockType::Blank, ColorType::None, ObstacleType::TopSpin);
    ASSERT_NE(spin, nullptr);
    Settle();
    const HintList& h = Search();
    ASSERT_TRUE(h.isSet);
    EXPECT_EQ(h.moveBlock.Get(), spin);
    EXPECT_EQ(h.targetBlock.Get(), At(0, 3));
    // The spin has no colour of its own, so the hint's colour has to come from the line on rows 0,
    // 2 and 4 that the swap completes.
    EXPECT_EQ(h.color, ColorType::Red);
    EXPECT_EQ(h.hintAbleList.size(), 3u);
}

TEST_F(HintSearch, AUfoAmongObstaclesHasNoHintUntilASpecialStandsBesideIt) {
    constexpr std::string_view kFenced = "L  L  L  .  .\n"
                                         "  L  L  .  .  .\n"
                                         "L  U  L  .  .\n"
                                         "  L  .  .  .  .\n"
                                         "L  L  L  .  .\n";
    Board(kFenced);
    Settle();
    hint->ShowHint(false);
    EXPECT_FALSE(HintManager::HasHint());
    EXPECT_FALSE(hint->isHint) << "a search that found nothing stops the timer";
    // Longer than the 2.4 seconds in which the last test's hint appears, so a timer still running
    // would have searched again by now.
    RunReal(3.0f);
    EXPECT_FALSE(HintManager::HasHint());

    // (1, 3) lies RightDown of the UFO at (1, 2): a rocket there makes a special pair.
    HexaObject* rocket = Put(1, 3, BlockType::Stripe1, ColorType::Blue);
    ASSERT_TRUE(rocket && rocket->hexaObjectAttribute.isSpecialBlock);
    const HintList& h = Search();
    ASSERT_TRUE(h.isSet);
    EXPECT_EQ(h.moveBlock.Get(), At(1, 2));
    EXPECT_EQ(h.targetBlock.Get(), rocket);
    // Two specials pair up without a colour line, so the hint carries no colour even though the
    // rocket is blue.
    EXPECT_EQ(h.color, ColorType::None);
}

TEST_F(HintSearch, ASpecialPairRightDownIsOneFrameAndTheMoverRocksRightDown) {
    Board(".  .  .  .  .\n"
          "  .  .  .  .  .\n"
          ".  .  .  .  .\n");
    HexaObject* a = Put(1, 0, BlockType::Stripe1, ColorType::Red);
    HexaObject* b = Put(1, 1, BlockType::Stripe2, ColorType::Blue);
    Settle();
    hint->ShowHint(false);
    ASSERT_TRUE(HintManager::HasHint());
    const HintList& h = HintManagerLink::nowHintList;
    EXPECT_EQ(h.moveBlock.Get(), a);
    EXPECT_EQ(h.targetBlock.Get(), b);
    EXPECT_EQ(h.swipeDirection, PositionType::RightDown);
    // The two cells touch along this edge, RightDown for the upper one and LeftTop for the lower
    // one. Hiding both halves joins the two outlines into one frame.
    EXPECT_FALSE(SideShown(TileAt(1, 0), static_cast<int>(Side::RightDown)));
    EXPECT_FALSE(SideShown(TileAt(1, 1), static_cast<int>(Side::LeftTop)));
    EXPECT_TRUE(SideShown(TileAt(1, 0), static_cast<int>(Side::Down)));
    EXPECT_TRUE(SideShown(TileAt(1, 1), static_cast<int>(Side::RightTop)));
    const glm::vec3 rest = a->GetObject().LocalPosition();
    const glm::vec3 still = b->GetObject().LocalPosition();
    RunReal(0.2f);
    // Here the mover itself rocks, to the right and down towards its partner, and the partner
    // stays put. In a colour line it can be the partner that rocks, as in the rocket test.
    EXPECT_GT(a->GetObject().LocalPosition().x, rest.x);
    EXPECT_LT(a->GetObject().LocalPosition().y, rest.y);
    EXPECT_FLOAT_EQ(b->GetObject().LocalPosition().x, still.x);
    EXPECT_FLOAT_EQ(b->GetObject().LocalPosition().y, still.y);
}

TEST_F(HintSearch, OfTwoPairsInOneColumnTheLowerRowIsCached) {
    Board(".  U  .  .  .\n"
          "  .  .  .  .  .\n"
          ".  U  .  .  .\n"
          "  .  .  .  .  .\n"
          ".  U  .  .  .\n"
          "  .  .  .  .  .\n"
          ".  .  .  .  .\n"
          "  .  .  .  .  .\n"
          ".  U  .  .  .\n"
          "  .  .  .  .  .\n"
          ".  U  .  .  .\n");
    Settle();
    // Calls the special-pair step alone, so no other part of the search can choose the hint. The
    // touching pairs are rows 0 and 2, 2 and 4, and 8 and 10; the empty row 6 keeps 4 and 8 apart.
    hint->CheckSpecialXSpecial();
    ASSERT_TRUE(HintManager::HasHint());
    EXPECT_EQ(HintManagerLink::nowHintList.moveBlock.Get(), At(1, 0));
    EXPECT_EQ(HintManagerLink::nowHintList.targetBlock.Get(), At(1, 2));
}

TEST_F(HintSearch, AMissedSwapKeepsTheCachedHintAndAMatchDropsIt) {
    // (1, 2) onto (1, 3) matches nothing; the hinted swap does.
    Board("R  G  B  Y  O\n"
          "  B  Y  O  R  G\n"
          "G  B  Y  O  R\n"
          "  Y  O  R  G  B\n"
          "B  Y  O  R  G\n");
    RunReal(2.4f);
    ASSERT_TRUE(HintManager::HasHint());
    HexaObject* mover = HintManagerLink::nowHintList.moveBlock.Get();
    HexaObject* partner = HintManagerLink::nowHintList.targetBlock.Get();
    // The cells are copied now because the blocks' own coordinates follow them when they move,
    // while the later drag needs the places where the hint was found.
    const auto from = DataPos{mover->hexaObjectAttribute.x, mover->hexaObjectAttribute.y};
    const auto to = DataPos{partner->hexaObjectAttribute.x, partner->hexaObjectAttribute.y};

    Down(1, 2);
    Move(1, 3);
    Up(1, 3);
    // The missed swap has to play out and input has to open again before the cache is checked, or
    // the second drag could come too early.
    ASSERT_TRUE(harness->RunUntil([] { return Phase() == EventType::ReadyInput; }, 3.0f));
    ASSERT_TRUE(HintManager::HasHint()) << "a miss changes nothing";
    EXPECT_EQ(HintManagerLink::nowHintList.moveBlock.Get(), mover);
    RunReal(2.4f);
    // The flag is down once the timer has done its work, so after another 2.4 seconds it tells
    // that the hint came up again.
    EXPECT_FALSE(hint->isHint) << "the same hint shows again";

    Down(from.x, from.y);
    Move(to.x, to.y);
    Up(to.x, to.y);
    RunReal(0.3f);
    EXPECT_FALSE(destroyed.empty()) << "the hinted swap matches";
    EXPECT_FALSE(HintManager::HasHint()) << "and drops the cache";
}

} // namespace
} // namespace game::test
