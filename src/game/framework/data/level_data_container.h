#pragma once
// The level cache: a window of level records, the sub-level records, and the last single level
// the server sent. The level rules that renew the window build on this record.
#include "engine/io/record_fields.h"
#include "game/board/level/level_data.h"
#include "game/framework/data/data_container_base.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class GameLevelDataContainer : public DataContainerBase {
public:
    GameLevelDataContainer();
    int currentLevelDataVersion = 0;
    std::vector<LevelData> levelDataList;
    std::vector<LevelData> subLevelDataList;

    std::shared_ptr<LevelData> lastDownloadedLevelData;                            // not saved
    std::vector<LevelData> lastDownloadedSubLevelData;                             // not saved
    std::vector<std::function<void(const LevelData&)>> levelDataFromServerSubject; // not saved

    std::shared_ptr<LevelData> GetLevelData(int gid) const;
    std::vector<LevelData> GetSubLevelData(int gid) const;
    void UpdateLevelData(const LevelData& level);
    void UpdateSubLevelData(std::vector<LevelData> levels) { lastDownloadedSubLevelData = std::move(levels); }
    int GetCurrentLevelDataVersion() const { return currentLevelDataVersion; }
    std::string ToJsonText() const override;
    ENG_FIELDS(currentLevelDataVersion, levelDataList, subLevelDataList)
};

} // namespace game
