#pragma once
// What the level result fills for the level-end message: the outcome, the coins, what was left
// and used, and the play log.
#include "engine/io/record_fields.h"
#include "game/board/state/level_state.h"

#include <string>
#include <vector>

namespace game {

struct NetLevelEndParams {
    int gid = 0;
    bool gameResult = false;
    std::vector<int> remainItems;
    int earnCoins = 0;
    int remainMoves = 0;
    int tableVersion = 0;
    bool isRewarded = false;
    bool useCash = false;
    int ingameItem1 = 0, ingameItem2 = 0, ingameItem3 = 0, ingameItem4 = 0;
    int addMove3 = 0, addMove5 = 0;
    std::vector<IngamePlayDataBigQuery> bigQuery;
};

} // namespace game
