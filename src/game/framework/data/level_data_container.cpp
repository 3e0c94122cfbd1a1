/*
 * Keeps a moving window of level records in step with the player's level and the server's level
 * version. CheckAndUpdateLevelDataFrom drops outdated levels, has the updater trim the list, works
 * out the range to ask for and sends one request. The reply passes through OnCompleteLoadNewLevels
 * to AddNewLevels, which joins it to the list. The updater remembers that list by pointer, so a
 * check has to come before a splice.
 */
#include "game/framework/data/level_data_container.h"

#include "engine/io/json_record.h"
#include "engine/io/text_format.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/util/collection_util.h"
#include "game/net/data/user_info.h"
#include "game/net/network_message_functions.h"

#include <algorithm>

namespace game {

// With levels 1 to 300 cached and level 50 current, the first 49 go and 251 stay, so at most 300 -
// 251 = 49 are wanted, fewer when the server's last level is nearer. A current level beyond the
// server's last can give a negative number, which the caller treats like zero.
int LevelDataUpdater::CheckLevelData(int currentGID, int maxLevelCountFromServer,
                                     std::vector<LevelData>& list) {
    levelDataList = &list;
    auto current =
        std::find_if(list.begin(), list.end(), [&](const LevelData& l) { return l.gid == currentGID; });
    // Without the current level in it, the old window is of no use as a starting point, so it is
    // emptied and built anew from currentGID.
    if (current == list.end())
        list.clear();
    else
        list.erase(list.begin(), current);
    int remaining = static_cast<int>(list.size());
    if (remaining >= MaxLevelCountAtOnce) return 0;
    return std::min(maxLevelCountFromServer - currentGID + 1, MaxLevelCountAtOnce - remaining);
}

void LevelDataUpdater::AddNewLevels(const std::vector<LevelData>* newLevelData) {
    if (!levelDataList) {
        myLog.LogError("There is no level data");
        return;
    }
    if (!newLevelData || newLevelData->empty()) {
        myLog.LogError("There is no new level data");
        return;
    }
    auto& list = *levelDataList;
    int first = newLevelData->front().gid;
    // Searches from the back for the level the reply starts with. base() points one past a reverse
    // iterator's element, hence the next(), which gives that element itself. The reply then
    // replaces the tail from there: a list ending at 300 joined with levels 300 to 349 holds 300
    // once. With no match the reply is simply appended.
    auto last = std::find_if(list.rbegin(), list.rend(), [&](const LevelData& l) { return l.gid == first; });
    if (last != list.rend()) list.erase(std::next(last).base(), list.end());
    list.insert(list.end(), newLevelData->begin(), newLevelData->end());
}

GameLevelDataContainer::GameLevelDataContainer()
    : DataContainerBase(DefineValues::LevelDataCompression, DefineValues::DEF_LevelDataCacheFileName,
                        "GameLevelDataContainer") {}

std::shared_ptr<LevelData> GameLevelDataContainer::GetLevelData(int gid) const {
    const LevelData* found = nullptr;
    for (const LevelData& level : levelDataList)
        if (level.gid == gid) {
            found = &level;
            break;
        }
    if (!found)
        myLog.LogError(eng::Format("Failed to get level data! : {0}, {1} : {2}", levelDataList.size(), gid,
                                   currentLevelDataVersion));
    // The last downloaded level wins over the window and is handed out shared, while a level from
    // the window is handed out as a copy, so changing that copy leaves the cache alone.
    if (lastDownloadedLevelData && lastDownloadedLevelData->gid == gid) return lastDownloadedLevelData;
    return found ? std::make_shared<LevelData>(*found) : nullptr;
}

std::shared_ptr<LevelData> GameLevelDataContainer::GetNowLevelData() const {
    const UserInfoContainer* user = DataManager::UserInfo();
    return user ? GetLevelData(user->GetCurrentGameLevel()) : nullptr;
}

// Scans the whole list, since its front need not be the lowest: a reply that reaches back from the
// last level is appended after the levels already held. An empty list gives -1.
int GameLevelDataContainer::minLevelStored() const {
    if (levelDataList.empty()) return -1;
    return std::min_element(levelDataList.begin(), levelDataList.end(),
                            [](const LevelData& a, const LevelData& b) { return a.gid < b.gid; })
        ->gid;
}

int GameLevelDataContainer::maxLevelStored() const {
    if (levelDataList.empty()) return -1;
    return std::max_element(levelDataList.begin(), levelDataList.end(),
                            [](const LevelData& a, const LevelData& b) { return a.gid < b.gid; })
        ->gid;
}

std::vector<LevelData> GameLevelDataContainer::GetSubLevelData(int gid) const {
    if (lastDownloadedLevelData && lastDownloadedLevelData->gid == gid) return lastDownloadedSubLevelData;
    std::vector<LevelData> subs;
    for (const LevelData& level : subLevelDataList)
        if (level.gid == gid) subs.push_back(level);
    return subs;
}

void GameLevelDataContainer::UpdateLevelData(const LevelData& level) {
    // Stored before the listeners run, so one that calls GetLevelData for this gid already gets
    // the new level.
    lastDownloadedLevelData = std::make_shared<LevelData>(level);
    levelDataFromServerSubject.Call(level);
}

void GameLevelDataContainer::CheckAndUpdateLevelData(int serverGameLevelVersion, int currentGID,
                                                     int maxLevelCountFromServer) {
    CheckAndUpdateLevelDataFrom(serverGameLevelVersion, currentGID, maxLevelCountFromServer, nullptr);
}

bool GameLevelDataContainer::CheckAndUpdateLevelDataFrom(int serverGameLevelVersion, int currentGID,
                                                         int maxLevelCountFromServer,
                                                         std::function<void()> onCompleted) {
    // The version itself changes only when a reply is stored, so the request below still carries
    // the old number.
    if (currentLevelDataVersion < serverGameLevelVersion) levelDataList.clear();
    int count = levelDataUpdater.CheckLevelData(currentGID, maxLevelCountFromServer, levelDataList);
    // Starts at the last level already held, not the one after it, so that the reply overlaps by
    // one record and AddNewLevels can find the joint.
    int from = levelDataList.empty() ? currentGID : LinqEx::LastOrDefault(&levelDataList).gid;
    if (currentGID == maxLevelCountFromServer) {
        // At the last level the window reaches back, so random levels can be drawn from it.
        from = std::max(0, currentGID - LevelDataUpdater::MaxLevelCountAtOnce);
        // Overrides the checked count, so a full window does not hold the request back here. If
        // level 1000 is both current and last, the range is 700 to 1000.
        count = LevelDataUpdater::MaxLevelCountAtOnce;
    } else if (count < 1) {
        return false;
    }
    int to = std::min(maxLevelCountFromServer, from + count);
    // Stops when the window already reaches the server's end: with 900 current and 1000 both held
    // and last, from and to are both 1000.
    if (from >= to) return false;
    // The container outlives any request: it is replaced only with the whole data cache, and a
    // reply then lands in the container the data cache holds at that moment.
    NetworkMessageFunctions::Net_LoadNewLevels(
        [onCompleted](const std::vector<LevelData>* levels, int version) {
            if (GameLevelDataContainer* self = DataManager::LevelData())
                self->OnCompleteLoadNewLevels(levels, version);
            if (onCompleted) onCompleted();
        },
        from, to, currentLevelDataVersion);
    return true;
}

void GameLevelDataContainer::OnCompleteLoadNewLevels(const std::vector<LevelData>* newLevelData,
                                                     int gameLevelVersionFromServer) {
    if (newLevelData && !newLevelData->empty())
        myLog.Log(eng::Format("{0} ~ {1}", newLevelData->front().gid, newLevelData->back().gid));
    currentLevelDataVersion = gameLevelVersionFromServer;
    levelDataUpdater.AddNewLevels(newLevelData);
}

std::string GameLevelDataContainer::ToJsonText() const { return eng::ToJsonText(*this); }

} // namespace game
