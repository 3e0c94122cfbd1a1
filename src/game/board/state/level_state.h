#pragma once
// State carried from the lobby into a level, and the per-level records the level reports.
#include "engine/io/record_fields.h"
#include "game/board/level/level_data.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class BOOSTER_IID : int { ROCKET = 7, TNT = 8, WILD = 9 };

struct START_BOOSTER_DATA {
    BOOSTER_IID iid = BOOSTER_IID::ROCKET;
    bool IsPartyTime = false;
    bool IsTutorial = false;
};

// What the lobby decides for the next level; lives for the whole process, never saved.
struct QuillmereGlobalDataStorage {
    std::optional<LevelData> loadLevelData;
    std::vector<LevelData> loadSubLevelData;
    bool ShownAdd3moveRewardAD = false;
    int levelSuccessTotalCount = 0;
    int levelFailTotalCount = 0;
    bool canShowInterstitialAD = false;
    int interstitialShowCount = 0;
    int recommendBoosetIID = 0;
    std::map<BOOSTER_IID, START_BOOSTER_DATA> normalBoosters;
    std::map<BOOSTER_IID, START_BOOSTER_DATA> partyTimeBoosters;

    // A later booster with the same iid replaces the earlier one.
    void AddBooster(const START_BOOSTER_DATA& booster) { normalBoosters[booster.iid] = booster; }
    void AddPartyTimeBooster(const START_BOOSTER_DATA& booster) { partyTimeBoosters[booster.iid] = booster; }
    // Only the normal map; a party-time booster stays queued.
    void RemoveBooster(BOOSTER_IID iid) { normalBoosters.erase(iid); }
    void AllClearBooster() {
        normalBoosters.clear();
        partyTimeBoosters.clear();
    }
    bool HasNormalBooster() const { return !normalBoosters.empty(); }
    bool HasPartyTimeBooster() const { return !partyTimeBoosters.empty(); }
    const std::map<BOOSTER_IID, START_BOOSTER_DATA>& NormalBoosters() const { return normalBoosters; }
    const std::map<BOOSTER_IID, START_BOOSTER_DATA>& PartyTimeBoosters() const { return partyTimeBoosters; }
};

enum class BIGQUERY_ACTION : int {
    LEVEL_START = -1,
    WATCH_AD_BEFORE_LEVEL = 0,
    USE_BOOSTER_ROCKET = 1,
    USE_BOOSTER_TNT = 2,
    USE_BOOSTER_WILD = 3,
    MATCH = 4,
    USE_HAMMER = 5,
    USE_DRILL = 6,
    USE_CLEANER = 7,
    USE_ITEM_TNT = 8,
    BUY_MOVE = 9,
    WATCH_AD_ON_FAIL = 10,
    QUIT = 11,
    SUCCESS = 12,
    FAIL = 13,
};

// One play-log row of the level-end message; JSON keys are the field names.
struct IngamePlayDataBigQuery {
    std::string uid;
    int gid = 0;
    std::string date;
    std::string session_id;
    std::string nation;
    std::string platform = "android";
    int move = 0;
    std::optional<std::string> t_1, t_2, t_3, t_4;
    int t_1_count = 0, t_2_count = 0, t_3_count = 0, t_4_count = 0;
    int obs_count = 0;
    int action = 0;
    ENG_FIELDS(uid, gid, date, session_id, nation, platform, move, t_1, t_2, t_3, t_4, t_1_count, t_2_count,
               t_3_count, t_4_count, obs_count, action)
};

// The session id as peers read it: uid, then "yymmddhhmmss" of the UTC time taken literally,
// where "mm" is the minute both times and "hh" the 12-hour clock.
struct UtcTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
std::string SessionId(std::string_view uid, const UtcTime& utc);

// One row of a move-balancing table: entry k is the change for a streak of k + 1 levels.
struct DynamicBalancingData {
    int stage = 0; // not read: rows are taken by position
    std::vector<int> count_list;
    ENG_FIELDS(stage, count_list)
};

// The change of a level's move count for a streak (0 without one or without a table): row
// min(ceil(level / 15), 15) - 1, column min(streak, 10) - 1; the fail table adds, the success
// table subtracts. A short table or row gives 0 rather than a read past its end.
int GetDynamicBalancingMoveCount(const std::vector<DynamicBalancingData>& table, int level, int streak,
                                 bool isFailUser);

} // namespace game
