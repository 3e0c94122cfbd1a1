/*
 * Works out the coins for a cleared level from the moves left and the level's difficulty, stores
 * them and announces the finale's end. The order in StartFinale matters: the total is stored
 * before the event goes out, because listeners run inside the dispatch and may read it.
 */
#include "game/turn/finale_controller.h"

#include "engine/scene/world.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/net/data/game_info.h"

#include <algorithm>
#include <string>

namespace game {

FinaleController* FinaleController::Find() { return eng::World::FindActive<FinaleController>(); }

int FinaleController::StartFinale() {
    remainSpecialBlocks.assign(4, 0);
    IngameDataStorage* storage = IngameDataStorage::Instance();
    const int moves = storage ? storage->moveCount.Value() : 0;
    int difficulty = storage && storage->loadedLevelData ? storage->loadedLevelData->difficulty : 0;
    int coins = 0;
    if (GameInfoContainer* info = DataManager::GameInfo()) {
        // A difficulty the table does not cover takes its nearest entry rather than no reward.
        const auto& basic = info->gameResultCalcTable.basicClearCoin;
        // Empty is tested first because the clamp below would then get an upper bound of -1, below
        // its lower one, which std::clamp does not allow. With three entries, difficulty 7 becomes
        // 2 and -1 becomes 0.
        if (basic.empty()) {
            log_.LogError("the coin table has no basic clear coins");
        } else if (difficulty < 0 || difficulty >= static_cast<int>(basic.size())) {
            log_.LogError("difficulty " + std::to_string(difficulty) + " is outside the coin table");
            difficulty = std::clamp(difficulty, 0, static_cast<int>(basic.size()) - 1);
        }
        coins = info->GetGameClearCoin(moves, remainSpecialBlocks, difficulty);
    } else {
        log_.LogError("no game tables: the clear pays no coins");
    }
    if (storage) storage->totalCoin = coins;
    DispatchEvent(ON_COMPLETE_FINALE);
    return coins;
}

} // namespace game
