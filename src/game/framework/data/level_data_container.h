#pragma once
// The level cache: a window of level records, the sub-level records, and the last single level
// the server sent. The window holds the current level and up to 299 after it, or, at the last
// level the server offers, the 300 levels up to it (random levels are drawn from those); it is
// renewed from the server when the level version rises or the window runs short.
#include "engine/io/record_fields.h"
#include "game/board/level/level_data.h"
#include "game/framework/data/data_container_base.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Keeps the window: trims the list in front of the current level and splices replies in.
class LevelDataUpdater {
public:
    static constexpr int MaxLevelCountAtOnce = 300;
    LevelDataUpdater() = default;
    // A copied container gets an updater of its own that knows no list yet.
    LevelDataUpdater(const LevelDataUpdater&) {}
    LevelDataUpdater& operator=(const LevelDataUpdater&) { return *this; }

    // Trims `list` to start at the current level (empty when it lacks it) and returns how many
    // levels may be added.
    int CheckLevelData(int currentGID, int maxLevelCountFromServer, std::vector<LevelData>& list);
    // Replaces the list from the first new level's last record on with the reply.
    void AddNewLevels(const std::vector<LevelData>* newLevelData);

private:
    TLog myLog{"LevelDataUpdater", true};
    std::vector<LevelData>* levelDataList = nullptr;
};

class GameLevelDataContainer : public DataContainerBase {
public:
    GameLevelDataContainer();
    GameLevelDataContainer(const GameLevelDataContainer& other);
    GameLevelDataContainer& operator=(const GameLevelDataContainer& other);
    int currentLevelDataVersion = 0;
    std::vector<LevelData> levelDataList;
    std::vector<LevelData> subLevelDataList;

    std::shared_ptr<LevelData> lastDownloadedLevelData;                            // not saved
    std::vector<LevelData> lastDownloadedSubLevelData;                             // not saved
    std::vector<std::function<void(const LevelData&)>> levelDataFromServerSubject; // not saved

    LevelDataUpdater levelDataUpdater; // not saved

    std::shared_ptr<LevelData> GetLevelData(int gid) const;
    // The player's current level as the user container gives it (capped at the last level).
    std::shared_ptr<LevelData> GetNowLevelData() const;
    // The smallest and largest level in the window; -1 when it is empty.
    int minLevelStored() const;
    int maxLevelStored() const;
    // Renews the window: at most one level-range query. The second form calls `onCompleted` after
    // a reply has been stored, and never when no query was sent.
    void CheckAndUpdateLevelData(int serverGameLevelVersion, int currentGID, int maxLevelCountFromServer);
    void CheckAndUpdateLevelDataFrom(int serverGameLevelVersion, int currentGID, int maxLevelCountFromServer,
                                     std::function<void()> onCompleted);
    // The first steps of a renewal: empties the window on a newer version, trims it, and gives the
    // range to ask for (from, to), or none when nothing is to be asked.
    std::optional<std::pair<int, int>> PrepareRenewal(int serverGameLevelVersion, int currentGID,
                                                      int maxLevelCountFromServer);
    // Stores a level-range reply (none when the query failed) and the version it carries.
    void OnCompleteLoadNewLevels(const std::vector<LevelData>* newLevelData, int gameLevelVersionFromServer);
    std::vector<LevelData> GetSubLevelData(int gid) const;
    void UpdateLevelData(const LevelData& level);
    void UpdateSubLevelData(std::vector<LevelData> levels) { lastDownloadedSubLevelData = std::move(levels); }
    int GetCurrentLevelDataVersion() const { return currentLevelDataVersion; }
    std::string ToJsonText() const override;
    ENG_FIELDS(currentLevelDataVersion, levelDataList, subLevelDataList)

private:
    // Replies find their container only while it lives; a copy has its own.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
