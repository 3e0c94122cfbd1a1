/*
 * Carries a level's running state from its start to its log rows. LevelStart takes the lobby's
 * record, sets the moves, copies the goals and then adjusts the moves by the player's earlier
 * results. SaveBigqueryData later snapshots the moves and goal counts into a row, so it relies on
 * LevelStart having run first.
 */
#include "game/board/live/ingame_data_storage.h"

#include "engine/io/text_format.h"
#include "engine/scene/static.h"
#include "engine/time/clock.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/log.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "platform/device.h"

#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace game {

namespace {

eng::Static<std::optional<QuillmereGlobalDataStorage>> lobby;

// Whole seconds of the wall clock, split in UTC. The C calendar counts years from 1900 and months
// from 0, hence the two offsets; DateText takes them off again.
UtcTime NowUtc() {
    auto seconds = static_cast<std::time_t>(std::floor(eng::Time::WallSeconds()));
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string DateText(const UtcTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    return eng::CultureDateTimeText(tm);
}

const TLog& Logger() {
    static const TLog log("IngameDataStorage");
    return log;
}

} // namespace

QuillmereGlobalDataStorage& LobbyToLevel() {
    if (!lobby) lobby.emplace();
    return *lobby;
}

void IngameDataStorage::LevelStart() {
    loadedLevelData = LobbyToLevel().loadLevelData;
    // With no record chosen, the moves, goals and mode keep their former values.
    if (!loadedLevelData) return;
    loadedLevelData->startTimeStamp = static_cast<float>(eng::Time::RealNow());
    moveCount = loadedLevelData->move;
    currentGameModeID = loadedLevelData->game_mode;
    goalCodes.clear();
    // The map is walked in key order, so goalCodes is sorted by code, and that order decides which
    // goal lands in which numbered column of the log row.
    for (const auto& [code, count] : goalBlocks) {
        collectGoals[code] = count;
        goalCodes.push_back(code);
    }
    int success = 0, fail = 0;
    if (UserStatisticInfo* stats = DataManager::StatisticInfo()) {
        success = stats->current_level_success_count;
        fail = stats->current_level_fail_count;
    }
    const GameInfoContainer* info = DataManager::GameInfo();
    int change = 0;
    bool balanced = false;
    // Successes take precedence: with 2 successes and 3 failures the table is asked for 2 with the
    // failure argument false. With neither, or with no game info, the change stays 0.
    if (success >= 1) {
        change = info ? info->GetDynamicBalancingMoveCount(loadedLevelData->gid, success, false) : 0;
        balanced = true;
    } else if (fail >= 1) {
        change = info ? info->GetDynamicBalancingMoveCount(loadedLevelData->gid, fail, true) : 0;
        balanced = true;
    }
    if (balanced) {
        Logger().LogError("원래 무브 카운트 : " + std::to_string(moveCount.Value()));
        Logger().LogError("조절된 무브 카운트 : " + std::to_string(moveCount.Value() + change));
    }
    // The second write to moveCount: with 20 moves and a change of -2, observers hear 20 first and
    // then 18.
    moveCount = moveCount.Value() + change;
}

void IngameDataStorage::SaveBigqueryData(int action) {
    IngamePlayDataBigQuery row;
    row.gid = loadedLevelData ? loadedLevelData->gid : 0;
    row.uid = DataManager::GetTVUID();
    row.date = DateText(NowUtc());
    row.session_id = SessionId(row.uid, NowUtc());
    row.nation = platform::Device::Language();
    row.platform = "android";
    row.move = moveCount.Value();
    row.action = action;
    std::optional<std::string>* codes[] = {&row.t_1, &row.t_2, &row.t_3, &row.t_4};
    int* counts[] = {&row.t_1_count, &row.t_2_count, &row.t_3_count, &row.t_4_count};
    // The row has four goal columns, so a fifth goal and later ones are left out; with fewer goals
    // the remaining columns keep their defaults.
    for (std::size_t i = 0; i < goalCodes.size() && i < 4; ++i) {
        *codes[i] = goalCodes[i];
        auto it = collectGoals.find(goalCodes[i]);
        *counts[i] = it == collectGoals.end() ? 0 : it->second;
    }
    bigQueriesDatas.push_back(std::move(row));
}

// Sums what is left over all the goals; with no goals the result is 0.
int IngameDataStorage::GetCurrentGoalRemainCount() const {
    int sum = 0;
    for (const auto& [code, count] : collectGoals)
        sum += count;
    return sum;
}

} // namespace game
