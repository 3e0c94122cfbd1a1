#pragma once
// What the level result fills for the level-end message: the outcome, the coins, what was left
// and used, and the play log.
#include "engine/io/record_fields.h"

#include <string>
#include <vector>

namespace game {

struct IngamePlayDataBigQuery {
    std::string uid;
    int gid = 0;
    std::string date;
    std::string session_id;
    std::string nation;
    std::string platform = "android";
    int move = 0;
    std::string t_1, t_2, t_3, t_4;
    int t_1_count = 0, t_2_count = 0, t_3_count = 0, t_4_count = 0;
    int obs_count = 0;
    int action = 0;
    ENG_FIELDS(uid, gid, date, session_id, nation, platform, move, t_1, t_2, t_3, t_4, t_1_count, t_2_count,
               t_3_count, t_4_count, obs_count, action)
};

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
