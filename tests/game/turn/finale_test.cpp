// The clear coins: a basic reward by difficulty plus a bonus for the moves left, capped at half
// the basic; the completion event is heard before the coin step returns.
#include "engine/scene/world.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/net/data/game_info.h"
#include "game/turn/finale_controller.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace game;

namespace {

class FinaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        auto info = std::make_shared<GameInfoContainer>();
        info->gameResultCalcTable.basicClearCoin = {100, 200};
        info->gameResultCalcTable.remainMoveValueList = {0, 5, 6, 7};
        info->gameResultCalcTable.remainSpecialBlocks = {50, 50, 50, 50};
        DataManager::Instance()->SetGameDataFromServer(info);
        storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
        storage->loadedLevelData.emplace();
        finale = eng::Object::Create("FinaleController")->Add<FinaleController>();
    }
    void TearDown() override { eng::World::ResetAll(); }

    int Coins(int moves, int difficulty) {
        storage->moveCount = moves;
        storage->loadedLevelData->difficulty = difficulty;
        return finale->StartFinale();
    }

    IngameDataStorage* storage = nullptr;
    FinaleController* finale = nullptr;
};

TEST_F(FinaleTest, CoinsFollowTheTable) {
    struct Row {
        int moves, difficulty, coins;
    } rows[] = {
        {0, 0, 100},  // no moves left: the basic reward alone
        {1, 0, 105},  // 1 x entry 1
        {3, 0, 121},  // 3 x entry 3
        {6, 0, 142},  // beyond the list: 6 x the last entry
        {8, 0, 150},  // 8 x 7 = 56, capped at half the basic
        {8, 1, 256},  // the second difficulty's reward
        {8, 5, 256},  // a difficulty past the table takes its last entry
        {0, -1, 100}, // and one below it the first
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Coins(r.moves, r.difficulty), r.coins) << r.moves << " moves, difficulty " << r.difficulty;
        EXPECT_EQ(storage->totalCoin, r.coins);
        // Specials left are never counted, whatever the table pays for them.
        EXPECT_EQ(finale->GetRemainSpecialBlocks(), (std::vector<int>{0, 0, 0, 0}));
    }
}

TEST_F(FinaleTest, TheCompletionIsHeardBeforeTheStepReturns) {
    std::string heard;
    int coinsWhenHeard = -1;
    EventDispatcher::Listener listener =
        EventDispatcher::Listener::Free("finale", [&](const std::string& type) {
            heard = type;
            coinsWhenHeard = storage->totalCoin;
        });
    finale->AddEventListener(FinaleController::ON_COMPLETE_FINALE, listener);
    storage->moveCount = 2;
    const int coins = finale->StartFinale();
    EXPECT_EQ(heard, "on_complete_finale");
    EXPECT_EQ(coinsWhenHeard, coins) << "the coins are stored before the event";
    EXPECT_EQ(coins, 112);
}

} // namespace
