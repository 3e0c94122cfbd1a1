// The +3 moves won by the start popup's advert, in the real puzzle scene: the flight is a goods
// effect that the effect factory hands out and takes back when the moves land.
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/fx/pool_manager.h"
#include "game/net/data/game_info.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"

#include <gtest/gtest.h>

using namespace game;

TEST(StartAdMoves, TheFlightComesFromTheEffectFactoryAndGoesBackWhenTheMovesLand) {
    eng::Harness h;
    app_test::LoadPlayer(40);
    // A level with no in-game tutorial: only there does the level start grant the moves.
    std::erase_if(DataManager::GameInfo()->tutorialIngameList, [](const auto& row) { return row.gid == 40; });
    LobbyToLevel().ShownAdd3moveRewardAD = true;
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, 40));
    h.Run(0.1f); // the phase's listeners hear of the open input
    EffectFactory* factory = EffectFactory::Instance();
    ASSERT_NE(factory, nullptr);
    EXPECT_FALSE(LobbyToLevel().ShownAdd3moveRewardAD);
    EXPECT_EQ(factory->ActivatedCount(), 1u) << "the flight did not come from the factory";
    MoveManager* moves = InScene<MoveManager>();
    ASSERT_NE(moves, nullptr);
    const int before = moves->moveCount;
    h.Run(2.4f);
    EXPECT_TRUE(factory->NoRemainEffect()) << "the flight was not given back";
    EXPECT_EQ(moves->moveCount, before + 3);
}
