/*
 * Writes the play-log rows of a level and owns the process-wide store the lobby fills for it. Rows
 * gather in memory in playLog and are not sent from here.
 */
#include "game/turn/ingame_data_storage.h"

#include "engine/time/clock.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/statics.h"

#include <ctime>
#include <fmt/format.h>

namespace game {

namespace {

// The C calendar counts years from 1900 and months from 0, hence the two offsets.
UtcTime UtcNow() {
    auto seconds = static_cast<std::time_t>(eng::Time::WallSeconds());
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

QuillmereGlobalDataStorage store;
bool storeRegistered = false;
void ResetStore() { store = QuillmereGlobalDataStorage{}; }

} // namespace

void IngameDataStorage::SaveBigqueryData(BIGQUERY_ACTION action) {
    IngamePlayDataBigQuery row;
    row.gid = GameGlobalData::NowPlayLevel;
    if (UserInfoContainer* info = DataManager::UserInfo()) row.uid = info->GetTVUID();
    // Read once, so the row's date and its session id describe the same second.
    UtcTime utc = UtcNow();
    row.date = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", utc.year, utc.month, utc.day, utc.hour,
                           utc.minute, utc.second);
    row.session_id = SessionId(row.uid, utc);
    row.move = moveCount.Value();
    row.action = static_cast<int>(action);
    playLog.push_back(std::move(row));
}

QuillmereGlobalDataStorage& QuillmereStore() {
    // Every access passes through here, so the reset is registered before the store is first used.
    OnWorldReset(storeRegistered, &ResetStore);
    return store;
}

} // namespace game
