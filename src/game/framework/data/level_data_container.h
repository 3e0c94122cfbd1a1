#pragma once
// The level cache: a window of level records, the sub-level records, and the last single level
// the server sent. The level rules that renew the window build on this record.
#include "engine/io/record_fields.h"
#include "engine/scene/reactive.h"
#include "game/board/level/level_data.h"
#include "game/framework/data/data_container_base.h"
#include "game/framework/log.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Keeps the cached levels to a window from the current level on, so that a long game never
// fetches levels one by one and never grows the cache without end.
class LevelDataUpdater {
public:
    static constexpr int MaxLevelCountAtOnce = 300;
    LevelDataUpdater() = default;
    // A copy belongs to another container: it must not keep pointing at this one's list.
    LevelDataUpdater(const LevelDataUpdater&) {}
    LevelDataUpdater& operator=(const LevelDataUpdater&) {
        levelDataList = nullptr;
        return *this;
    }
    // Trims `list` to start at the current level; the number of levels the window still lacks.
    int CheckLevelData(int currentGID, int maxLevelCountFromServer, std::vector<LevelData>& list);
    // Splices a range reply into the list last checked.
    void AddNewLevels(const std::vector<LevelData>* newLevelData);

private:
    TLog myLog{"LevelDataUpdater", true};
    std::vector<LevelData>* levelDataList = nullptr;
};

class GameLevelDataContainer : public DataContainerBase {
public:
    GameLevelDataContainer();
    int currentLevelDataVersion = 0;
    std::vector<LevelData> levelDataList;
    std::vector<LevelData> subLevelDataList;

    std::shared_ptr<LevelData> lastDownloadedLevelData; // not saved
    std::vector<LevelData> lastDownloadedSubLevelData;  // not saved
    // Not saved. The cache outlives the screens: tie each listener to its owner.
    eng::Subscribers<const LevelData&> levelDataFromServerSubject;

    LevelDataUpdater levelDataUpdater; // not saved

    std::shared_ptr<LevelData> GetLevelData(int gid) const;
    std::shared_ptr<LevelData> GetNowLevelData() const;
    int minLevelStored() const;
    int maxLevelStored() const;
    // Renews the window against the server's level version; one range query at most.
    void CheckAndUpdateLevelData(int serverGameLevelVersion, int currentGID, int maxLevelCountFromServer);
    // The same; `onCompleted` runs after a reply is stored, and not at all when nothing is asked.
    // True when a query went out.
    bool CheckAndUpdateLevelDataFrom(int serverGameLevelVersion, int currentGID, int maxLevelCountFromServer,
                                     std::function<void()> onCompleted);
    void OnCompleteLoadNewLevels(const std::vector<LevelData>* newLevelData, int gameLevelVersionFromServer);
    std::vector<LevelData> GetSubLevelData(int gid) const;
    void UpdateLevelData(const LevelData& level);
    void UpdateSubLevelData(std::vector<LevelData> levels) { lastDownloadedSubLevelData = std::move(levels); }
    int GetCurrentLevelDataVersion() const { return currentLevelDataVersion; }
    std::string ToJsonText() const override;
    ENG_FIELDS(currentLevelDataVersion, levelDataList, subLevelDataList)
};

} // namespace game
