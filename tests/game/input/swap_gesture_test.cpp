// The swap gesture through injected touches: a drag into a neighbour swaps while the finger is
// still down; a fence, a tap, a far jump, an open popup or a board animation make no swap.
#include "input_fixture.h"

namespace game::test {
namespace {

using SwapGesture = InputTest;

// (1, 2) dragged up onto (1, 0) makes nothing; any swap here misses and swaps back.
constexpr std::string_view kBoard = "R  G  B  Y  O\n"
                                    "  B  Y  O  R  G\n"
                                    "G  B  Y  O  R\n"
                                    "  Y  O  R  G  B\n"
                                    "B  Y  O  R  G\n";

TEST_F(SwapGesture, ADragIntoANeighbourSwapsBeforeTheFingerLifts) {
    Board(kBoard);
    HexaObject* dragged = At(1, 2);
    HexaObject* other = At(1, 3);
    Down(1, 2);
    EXPECT_EQ(input->downUpAttrs[0].Get(), dragged);
    Move(1, 3);
    EXPECT_EQ(At(1, 3), dragged) << "exchanged while held";
    EXPECT_EQ(At(1, 2), other);
    EXPECT_EQ(moves->lastConvertDstPos, (DataPos{1, 3}));
    EXPECT_FALSE(input->downUpAttrs[0]) << "the gesture ended";
    Up(1, 3);
    ASSERT_TRUE(harness->RunUntil([] { return Phase() == EventType::ReadyInput; }, 3.0f));
    EXPECT_EQ(At(1, 2), dragged) << "a miss swaps back";
    EXPECT_EQ(moves->moveCount, 20) << "a miss costs no move";
}

TEST_F(SwapGesture, AFenceOnTheSharedSideRefusesTheSwap) {
    Board(kBoard);
    TileAt(1, 2)->SetFence(static_cast<int>(Side::RightDown), FenceKind::Fixed);
    HexaObject* dragged = At(1, 2);
    Down(1, 2);
    Move(1, 3);
    EXPECT_EQ(At(1, 2), dragged);
    EXPECT_EQ(Phase(), EventType::ReadyInput) << "back to input with a bump";
    EXPECT_EQ(moves->moveCount, 20);
}

TEST_F(SwapGesture, ATapOrAFarJumpSwapsNothing) {
    Board(kBoard);
    HexaObject* first = At(2, 0);
    TapCell(2, 0);
    EXPECT_EQ(At(2, 0), first);
    EXPECT_FALSE(input->downUpAttrs[0]) << "released in the same frame";
    EXPECT_EQ(Phase(), EventType::ReadyInput);
    // Two rows down is the cell below in the same column: a jump past it to (2, 4) ends the gesture.
    Down(2, 0);
    Move(2, 4);
    EXPECT_FALSE(input->downUpAttrs[0]);
    Move(2, 2);
    EXPECT_EQ(At(2, 0), first) << "a later neighbour under the same finger does nothing";
    EXPECT_EQ(Phase(), EventType::ReadyInput);
}

TEST_F(SwapGesture, AnOpenPopupOrABoardAnimationHoldsTheBoard) {
    struct Case {
        const char* what;
        int popup;
        bool checking;
    };
    for (Case c : {Case{"popup", 1, false}, Case{"board animation", 0, true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Board(kBoard);
        HexaObject* dragged = At(1, 2);
        POPUP_DEFINE::POPUP_STATE = c.popup;
        GGD::isCheckingTurn = c.checking;
        Down(1, 2);
        Move(1, 3);
        EXPECT_EQ(At(1, 2), dragged) << "no swap";
        if (c.checking) {
            // A finger that went down during it and is still held when it ends can swap.
            GGD::isCheckingTurn = false;
            Move(1, 3);
            EXPECT_EQ(At(1, 3), dragged);
        }
        GGD::isCheckingTurn = false;
    }
}

TEST_F(SwapGesture, HitTestIsOneCellPerPointAndIgnoresPooledAndForeignBlocks) {
    Board(kBoard);
    eng::Camera* camera = eng::Camera::Main();
    // Every sampled point over the board belongs to at most one block, and each cell's centre
    // to its own block; the shapes tile the board (visual columns 0.766 apart, 0.938 in one).
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x < 5; ++x) {
            glm::vec2 c = ObjectUtils::GetPos(x, y);
            EXPECT_EQ(input->HitTest(camera->WorldToScreen({c.x, c.y})), At(x, y));
            EXPECT_EQ(input->HitTest(camera->WorldToScreen({c.x + 0.37f, c.y})), At(x, y));
            EXPECT_EQ(input->HitTest(camera->WorldToScreen({c.x, c.y + 0.45f})), At(x, y));
        }
    glm::vec2 mid = (ObjectUtils::GetPos(1, 2) + ObjectUtils::GetPos(1, 3)) * 0.5f;
    HexaObject* onEdge = input->HitTest(camera->WorldToScreen(mid + glm::vec2(0.01f, 0.0f)));
    EXPECT_TRUE(onEdge == At(1, 3));
    // A block back in its pool keeps its place on screen but answers no more.
    HexaObject* gone = At(3, 1);
    eng::Pools::Despawn(&gone->GetObject());
    EXPECT_EQ(input->HitTest(ScreenOf(3, 1)), nullptr);
    // A block of another board (not the board in play) never answers.
    eng::Object* sub = eng::Object::Create("SubBlocks_0");
    SpawnRequest r{.x = 0, .y = 4, .colorType = ColorType::Red, .blockType = BlockType::Normal, .isSub = 2};
    HexaObject* foreign = CreateManagerLink::SpawnBlocks(r, sub);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(input->HitTest(ScreenOf(0, 4)), At(0, 4));
    CreateManagerLink::DeleteBlockData(*At(0, 4));
    EXPECT_EQ(input->HitTest(ScreenOf(0, 4)), nullptr);
}

} // namespace
} // namespace game::test
