// The player's swap through the real match check: a miss swaps back and opens input with no
// move spent; a hit spends one move and hands the match over; a fence refuses the swap.
#include "engine/scene/pool.h"
#include "turn_fixture.h"

namespace game::test {
namespace {

using Swap = TurnTest;

// Three reds in the column x 1 once (1, 5) is dragged up-left into (1, 4).
constexpr std::string_view kBoard = ". R . . .\n"
                                    "  . G . . .\n"
                                    ". R . . .\n"
                                    "  . B . . .\n"
                                    ". B . . .\n"
                                    "  . R . . .\n";

TEST_F(Swap, AMissGoesBackAndOpensInputWithoutSpendingAMove) {
    Draw(kBoard);
    moves->moveCount = 10;
    TimelineManager::Set(EventType::ReadyInput);
    Frame(0.016f);
    // Both ends of this swap are red, so colours cannot tell whether it was undone. The object's
    // identity can, which is why the pointer is kept.
    eng::Object* dragged = ObjectAt(1, 0);
    TimelineManager::Set(EventType::Swap_Start);
    // Cells two rows apart in one column touch vertically. After the exchange that line still
    // reads red, red, blue at y 0, 2 and 4, so there is no match.
    moves->SwapBlock({1, 0}, {1, 2});
    EXPECT_EQ(At(1, 2)->colorType, ColorType::Red);
    ASSERT_TRUE(RunUntil([&] { return Phase() == EventType::ReadyInput; }, 2.0f));
    EXPECT_EQ(moves->moveCount, 10);
    EXPECT_TRUE(destructions.empty());
    EXPECT_EQ(ObjectAt(1, 0), dragged) << "the blocks are back in their cells";
    glm::vec2 home = ObjectUtils::GetPos(1, 0);
    EXPECT_FLOAT_EQ(dragged->LocalPosition().x, home.x);
    EXPECT_FLOAT_EQ(dragged->LocalPosition().y, home.y);
    EXPECT_EQ(moves->lastConvertDstPos.x, -1) << "the swap is forgotten";
}

TEST_F(Swap, AHitSpendsExactlyOneMoveAndHandsTheMatchToDestruction) {
    Draw(kBoard);
    moves->moveCount = 10;
    IngameDataStorage::Instance()->moveCount.Set(10);
    TimelineManager::Set(EventType::Swap_Start);
    // The red from (1, 5) joins those at (1, 0) and (1, 2), giving three in the vertical line y 0,
    // 2, 4. The blue it replaces goes to (1, 5). From an odd row, the same x one row up is the
    // upper left neighbour, hence LeftTop below.
    moves->SwapBlock({1, 5}, {1, 4});
    ASSERT_TRUE(RunUntil([&] { return !destructions.empty(); }, 1.0f));
    // Time for a second spend or a second destruction to show up, if the swap were handled twice.
    Run(0.5f);
    EXPECT_EQ(moves->moveCount, 9);
    EXPECT_EQ(IngameDataStorage::Instance()->moveCount.Value(), 9);
    ASSERT_EQ(destructions.size(), 1u);
    EXPECT_EQ(destructions[0].cells.size(), 3u);
    EXPECT_EQ(moves->swipeDirection, PositionType::LeftTop);
}

TEST_F(Swap, TheStartAdvertsThreeMovesLeaveARunningTurnAlone) {
    eng::Pools::Create(MoveManager::kIngameUIEffectPool, *root);
    moves->moveCount = 4;
    IngameDataStorage::Instance()->moveCount.Set(4);
    // The grant lands in the middle of a refill: input must stay shut.
    TimelineManager::Set(EventType::Drop_Start);
    moves->Add3MoveCount();
    // Long enough for all three moves to arrive: 4 + 3 = 7 in the manager's own counter and in the
    // stored one, which are separate values.
    Run(1.0f);
    EXPECT_EQ(Phase(), EventType::Drop_Start);
    EXPECT_EQ(moves->moveCount, 7);
    EXPECT_EQ(IngameDataStorage::Instance()->moveCount.Value(), 7);
}

TEST_F(Swap, AFenceOnEitherSideRefusesTheSwap) {
    for (bool onTarget : {false, true}) {
        Draw(kBoard);
        // The two cases fence the same shared edge, once from the lower cell and once from the
        // upper. Draw replaces the board on each pass, so the first fence does not linger into the
        // second.
        if (onTarget)
            Fence(board, 1, 5, Side::Top);
        else
            Fence(board, 1, 3, Side::Down);
        moves->moveCount = 10;
        TimelineManager::Set(EventType::Swap_Start);
        moves->SwapBlock({1, 3}, {1, 5});
        // No frame has run yet: the refusal is decided inside SwapBlock, which opens input again
        // itself.
        EXPECT_EQ(Phase(), EventType::ReadyInput);
        EXPECT_EQ(At(1, 3)->colorType, ColorType::Blue) << "nothing was exchanged";
        Run(0.5f);
        EXPECT_EQ(moves->moveCount, 10);
        EXPECT_TRUE(destructions.empty());
    }
}

TEST(SwapKind, UfoPartnersAndCoveredBlocks) {
    auto block = [](BlockType t, ObstacleLayerType layer = ObstacleLayerType::None) {
        HexaObjectAttribute a;
        a.blockType = t;
        a.isSpecialBlock = IsSpecial(t);
        a.obstacleLayerType = layer;
        return a;
    };
    using K = MoveManager::BlockMovePositionType;
    auto ufo = block(BlockType::Rainbow), plain = block(BlockType::Normal),
         rocket = block(BlockType::Stripe1);
    EXPECT_EQ(MoveManager::SwapKind(ufo, plain), K::RainBowSwap);
    EXPECT_EQ(MoveManager::SwapKind(plain, ufo), K::RainBowSwap);
    EXPECT_EQ(MoveManager::SwapKind(ufo, rocket), K::SpecialSwap);
    // A bubble takes away the rocket's part as a special partner, so the pair counts as a ufo with
    // a plain block. A Tick_1 layer on either block goes further and leaves an ordinary swap.
    EXPECT_EQ(MoveManager::SwapKind(ufo, block(BlockType::Stripe1, ObstacleLayerType::Bubble)),
              K::RainBowSwap);
    EXPECT_EQ(MoveManager::SwapKind(ufo, block(BlockType::Stripe1, ObstacleLayerType::Tick_1)), K::Swap);
    EXPECT_EQ(MoveManager::SwapKind(block(BlockType::Rainbow, ObstacleLayerType::Tick_1), plain), K::Swap);
    EXPECT_EQ(MoveManager::SwapKind(ufo, ufo), K::SpecialSwap);
}

TEST(SwipeDirection, OddRowsSitHalfACellToTheRight) {
    // The same x one row up is the right neighbour from even row 4 but the left one from odd row
    // 5, so the row's parity decides the side.
    EXPECT_EQ(MoveManager::GetSwipeDirection(2, 4, 2, 3), PositionType::RightTop);
    EXPECT_EQ(MoveManager::GetSwipeDirection(2, 4, 1, 5), PositionType::LeftDown);
    EXPECT_EQ(MoveManager::GetSwipeDirection(2, 5, 2, 4), PositionType::LeftTop);
    EXPECT_EQ(MoveManager::GetSwipeDirection(2, 5, 3, 6), PositionType::RightDown);
    EXPECT_EQ(MoveManager::GetSwipeDirection(2, 5, 2, 7), PositionType::Down);
    // Top is also the answer for cells that do not touch, so it does not prove that they are
    // neighbours.
    EXPECT_EQ(MoveManager::GetSwipeDirection(2, 5, 4, 5), PositionType::Top) << "not a neighbour";
}

} // namespace
} // namespace game::test
