#pragma once
// The level cache: a window of level records, the sub-level records, and the last single level
// the server sent. The level rules that renew the window build on this record.
#include "engine/io/record_fields.h"
#include "game/framework/data/data_container_base.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct LevelData {
    int gid = 0;
    std::string block_data;
    std::string tile_data;
    std::string block_data_add;
    std::string drop_rate;
    std::string collect_data;
    std::string random_data;
    std::string fence_data;
    bool is_drop = false;
    int moves = 0;
    int game_mode = 0;
    int star_point_1 = 0;
    int star_point_2 = 0;
    int star_point_3 = 0;
    int difficulty = 0;
    bool isHardLevel = false;
    int order = 0;
    ENG_FIELDS(gid, block_data, tile_data, block_data_add, drop_rate, collect_data, random_data, fence_data,
               is_drop, moves, game_mode, star_point_1, star_point_2, star_point_3, difficulty, isHardLevel,
               order)
};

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
