// A bubble fish's shot in the real puzzle scene (level 31) holds input back only while its bubble
// flies: a shot cut short, by its fish gone or by its flight effect missing, still lands, and the
// next swap is taken.
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/scene/pool.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/obstacles/bubble_fish_block.h"
#include "game/framework/game_state.h"
#include "game/input/hint_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class BubbleShotInScene : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::LoadPlayer(31);
        ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, 31));
        app_test::SkipLevelTutorial(h);
        ASSERT_FALSE(GameManagerLink::BubbleFishObject.empty());
        fish = GameManagerLink::BubbleFishObject.front();
        ASSERT_TRUE(fish);
    }
    // The fish was hit last turn; the turn's end lets it shoot its one bubble.
    void Shoot() {
        fish->Get<BubbleFish_Block>()->isReadyToShot = true;
        GameManagerLink::CheckBubbleFish();
        ASSERT_TRUE(GameGlobalData::isCheckingTurn) << "a bubble in flight holds input back";
    }
    // The hint's move, dragged on the screen, is taken and spends a move.
    void SwapIsTaken() {
        ASSERT_TRUE(h.RunUntil([] { return !GameGlobalData::isCheckingTurn; }, 3.0f))
            << "input stays blocked";
        HintManager* hints = InScene<HintManager>();
        MoveManager* moves = InScene<MoveManager>();
        ASSERT_TRUE(hints && moves);
        HintManagerLink::nowHintList = {};
        hints->CheckAllHint();
        const HintList& hint = HintManagerLink::nowHintList;
        ASSERT_TRUE(hint.isSet && hint.moveBlock && hint.targetBlock);
        const int before = moves->moveCount;
        h.Drag(eng::Harness::ScreenPointOf(hint.moveBlock->GetObject()),
               eng::Harness::ScreenPointOf(hint.targetBlock->GetObject()));
        EXPECT_TRUE(h.RunUntil([&] { return moves->moveCount < before; }, 3.0f)) << "the swap was refused";
    }
    int Bubbles() const { return GameManagerLink::GetBubbleCount(); }

    eng::Harness h;
    eng::Ref<HexaObject> fish;
};

TEST_F(BubbleShotInScene, AFishGoneBeforeItsBubbleFliesLeavesTheBubbleAndOpensInput) {
    const int bubbles = Bubbles();
    ASSERT_NO_FATAL_FAILURE(Shoot());
    h.Run(0.1f);
    fish->GetObject().Destroy(); // gone before the flight leaves, 0.2 s into the shot
    h.Run(0.2f);
    EXPECT_GT(Bubbles(), bubbles) << "the covered blocks keep their bubbles";
    ASSERT_NO_FATAL_FAILURE(SwapIsTaken());
}

TEST_F(BubbleShotInScene, AShotWithoutItsFlightEffectLandsAtOnceAndOpensInput) {
    // The collect effects' pool goes for the moment of the shot, and with it "FX_BlockCollect".
    eng::Pool* pool = eng::Pools::Find(BoardPools::kCollectEffect);
    ASSERT_TRUE(pool && pool->Group());
    eng::Ref<eng::Object> group(pool->Group());
    ASSERT_NO_FATAL_FAILURE(Shoot());
    eng::Pools::Remove(BoardPools::kCollectEffect);
    h.Run(0.3f);
    eng::Pools::Create(std::string(BoardPools::kCollectEffect), *group);
    for (const std::string& e : h.Errors())
        EXPECT_NE(e.find(BoardPools::kCollectEffect), std::string::npos) << e;
    h.ClearErrors();
    ASSERT_NO_FATAL_FAILURE(SwapIsTaken());
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

} // namespace
