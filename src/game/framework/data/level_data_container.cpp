#include "game/framework/data/level_data_container.h"

#include "engine/io/json_record.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/net/data/user_info.h"
#include "game/net/network_message_functions.h"

#include <algorithm>

namespace game {

int LevelDataUpdater::CheckLevelData(int currentGID, int maxLevelCountFromServer,
                                     std::vector<LevelData>& list) {
    levelDataList = &list;
    auto current = std::find_if(list.begin(), list.end(),
                                [currentGID](const LevelData& l) { return l.gid == currentGID; });
    if (current == list.end())
        list.clear();
    else
        list.erase(list.begin(), current);
    const int remaining = static_cast<int>(list.size());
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
    std::vector<LevelData>& list = *levelDataList;
    const int first = newLevelData->front().gid;
    auto last =
        std::find_if(list.rbegin(), list.rend(), [first](const LevelData& l) { return l.gid == first; });
    if (last != list.rend()) list.erase(std::prev(last.base()), list.end());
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
        myLog.LogError("Failed to get level data! : " + std::to_string(levelDataList.size()) + ", " +
                       std::to_string(gid) + " : " + std::to_string(currentLevelDataVersion));
    if (lastDownloadedLevelData && lastDownloadedLevelData->gid == gid) return lastDownloadedLevelData;
    return found ? std::make_shared<LevelData>(*found) : nullptr;
}

std::vector<LevelData> GameLevelDataContainer::GetSubLevelData(int gid) const {
    if (lastDownloadedLevelData && lastDownloadedLevelData->gid == gid) return lastDownloadedSubLevelData;
    std::vector<LevelData> subs;
    for (const LevelData& level : subLevelDataList)
        if (level.gid == gid) subs.push_back(level);
    return subs;
}

void GameLevelDataContainer::UpdateLevelData(const LevelData& level) {
    lastDownloadedLevelData = std::make_shared<LevelData>(level);
    auto listeners = levelDataFromServerSubject;
    for (auto& l : listeners)
        if (l) l(level);
}

std::string GameLevelDataContainer::ToJsonText() const { return eng::ToJsonText(*this); }

GameLevelDataContainer::GameLevelDataContainer(const GameLevelDataContainer& other)
    : DataContainerBase(other)
    , currentLevelDataVersion(other.currentLevelDataVersion)
    , levelDataList(other.levelDataList)
    , subLevelDataList(other.subLevelDataList)
    , lastDownloadedLevelData(other.lastDownloadedLevelData)
    , lastDownloadedSubLevelData(other.lastDownloadedSubLevelData)
    , levelDataFromServerSubject(other.levelDataFromServerSubject) {}

GameLevelDataContainer& GameLevelDataContainer::operator=(const GameLevelDataContainer& other) {
    if (this == &other) return *this;
    DataContainerBase::operator=(other);
    currentLevelDataVersion = other.currentLevelDataVersion;
    levelDataList = other.levelDataList;
    subLevelDataList = other.subLevelDataList;
    lastDownloadedLevelData = other.lastDownloadedLevelData;
    lastDownloadedSubLevelData = other.lastDownloadedSubLevelData;
    levelDataFromServerSubject = other.levelDataFromServerSubject;
    levelDataUpdater = LevelDataUpdater();
    return *this;
}

std::shared_ptr<LevelData> GameLevelDataContainer::GetNowLevelData() const {
    UserInfoContainer* user = DataManager::UserInfo();
    return user ? GetLevelData(user->GetCurrentGameLevel()) : nullptr;
}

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

void GameLevelDataContainer::CheckAndUpdateLevelData(int serverGameLevelVersion, int currentGID,
                                                     int maxLevelCountFromServer) {
    CheckAndUpdateLevelDataFrom(serverGameLevelVersion, currentGID, maxLevelCountFromServer, nullptr);
}

void GameLevelDataContainer::CheckAndUpdateLevelDataFrom(int serverGameLevelVersion, int currentGID,
                                                         int maxLevelCountFromServer,
                                                         std::function<void()> onCompleted) {
    std::optional<std::pair<int, int>> range =
        PrepareRenewal(serverGameLevelVersion, currentGID, maxLevelCountFromServer);
    if (!range) return;
    std::weak_ptr<int> alive = alive_;
    NetworkMessageFunctions::Net_LoadNewLevels(
        [this, alive, onCompleted](const std::vector<LevelData>* levels, int version) {
            if (alive.expired()) return;
            OnCompleteLoadNewLevels(levels, version);
            if (onCompleted) onCompleted();
        },
        range->first, range->second, currentLevelDataVersion);
}

std::optional<std::pair<int, int>> GameLevelDataContainer::PrepareRenewal(int serverGameLevelVersion,
                                                                          int currentGID,
                                                                          int maxLevelCountFromServer) {
    if (currentLevelDataVersion < serverGameLevelVersion) levelDataList.clear();
    int count = levelDataUpdater.CheckLevelData(currentGID, maxLevelCountFromServer, levelDataList);
    int from = levelDataList.empty() ? currentGID : levelDataList.back().gid;
    if (currentGID == maxLevelCountFromServer) {
        // At the last level the window is the levels below it, from which random levels come.
        from = std::max(0, currentGID - LevelDataUpdater::MaxLevelCountAtOnce);
        count = LevelDataUpdater::MaxLevelCountAtOnce;
    } else if (count < 1) {
        return std::nullopt;
    }
    const int to = std::min(maxLevelCountFromServer, from + count);
    if (from >= to) return std::nullopt;
    return std::pair{from, to};
}

void GameLevelDataContainer::OnCompleteLoadNewLevels(const std::vector<LevelData>* newLevelData,
                                                     int gameLevelVersionFromServer) {
    if (newLevelData && !newLevelData->empty())
        myLog.Log(std::to_string(newLevelData->front().gid) + " ~ " +
                  std::to_string(newLevelData->back().gid));
    currentLevelDataVersion = gameLevelVersionFromServer;
    levelDataUpdater.AddNewLevels(newLevelData);
}

} // namespace game
