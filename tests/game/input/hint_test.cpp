// The idle hint: it shows after 3.0 s of game time (2.31 real seconds at the level's 1.3), points
// at a swap that makes a line, leaves the board as it found it, and a special pair of the highest
// column is cached at ReadyInput.
#include "input_fixture.h"

namespace game::test {
namespace {

using Hint = InputTest;

constexpr std::string_view kBoard = "R  G  B  Y  O\n"
                                    "  B  Y  O  R  G\n"
                                    "G  B  Y  O  R\n"
                                    "  Y  O  R  G  B\n"
                                    "B  Y  O  R  G\n";

TEST_F(Hint, ShowsAfterThreeGameSecondsAndPointsAtALine) {
    Board(kBoard);
    RunReal(1.2f);
    TapCell(0, 0); // touching without a swap does not reset the timer
    RunReal(1.0f);
    EXPECT_TRUE(hint->isHint) << "2.2 real seconds are 2.86 game seconds";
    EXPECT_FALSE(HintManager::HasHint());
    RunReal(0.15f);
    ASSERT_FALSE(hint->isHint) << "shown after 2.31 real seconds";
    ASSERT_TRUE(HintManager::HasHint());
    const HintList& h = HintManagerLink::nowHintList;
    ASSERT_TRUE(h.moveBlock && h.targetBlock);
    const HexaObjectAttribute &m = h.moveBlock->hexaObjectAttribute, &t = h.targetBlock->hexaObjectAttribute;
    EXPECT_TRUE(ObjectUtils::IsAroundPosition(m.x, m.y, t.x, t.y));
    ASSERT_GE(h.hintAbleList.size(), 3u);
    int ofColour = 0;
    for (const auto& b : h.hintAbleList)
        ofColour += b && b->hexaObjectAttribute.colorType == h.color ? 1 : 0;
    EXPECT_GE(ofColour, 3) << "the line the swap makes";
    // The trial swaps are undone: every block in its own cell, the match flag clear.
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x < 5; ++x)
            if (HexaObject* b = At(x, y))
                EXPECT_TRUE(b->hexaObjectAttribute.x == x && b->hexaObjectAttribute.y == y);
    EXPECT_FALSE(match->allMatched);
    // The outlined cells show their frames; a swap start stops the hint and keeps the cache.
    int framed = 0;
    for (const auto& b : h.hintAbleList)
        framed += b && b->Tile()->HintObject->ActiveSelf() ? 1 : 0;
    EXPECT_GE(framed, 2);
    hint->StopHint();
    EXPECT_TRUE(HintManager::HasHint());
    for (const auto& b : h.hintAbleList)
        EXPECT_FALSE(b->Tile()->HintObject->ActiveSelf());
    RunReal(2.4f);
    EXPECT_FALSE(hint->isHint) << "the same hint comes back";
}

TEST_F(Hint, WaitsWhileAPopupIsOpenOrAnItemIsArmed) {
    Board(kBoard);
    POPUP_DEFINE::POPUP_STATE = 1;
    RunReal(3.0f);
    EXPECT_TRUE(hint->isHint);
    POPUP_DEFINE::POPUP_STATE = 0;
    GGD::isUseInGameItem = true;
    RunReal(3.0f);
    EXPECT_TRUE(hint->isHint);
    GGD::isUseInGameItem = false;
    RunReal(2.4f);
    EXPECT_FALSE(hint->isHint);
}

TEST_F(Hint, TheSpecialPairOfTheHighestColumnIsCachedAtReadyInput) {
    Board("U  G  U  Y  O\n  B  Y  O  R  G\nU  B  U  O  R\n  Y  O  R  G  B\n");
    Frame();
    ASSERT_TRUE(Turn().isFirstSpecialXSpecial && Turn().isFirstSpecialXSpecial());
    Turn().checkSpecialXSpecial();
    ASSERT_TRUE(HintManager::HasHint());
    EXPECT_EQ(HintManagerLink::nowHintList.moveBlock.Get(), At(2, 0));
    EXPECT_EQ(HintManagerLink::nowHintList.targetBlock.Get(), At(2, 2));
    EXPECT_EQ(HintManagerLink::nowHintList.swipeDirection, PositionType::Down);
}

} // namespace
} // namespace game::test
