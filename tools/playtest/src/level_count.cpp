/*
 * Starts an engine harness, initialises the game data inside it and returns the number of level
 * records, or 0 without a level container.
 */
#include "level_count.h"

#include "engine/app/harness.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"

namespace playtest {

int LevelCount() {
    eng::Harness harness({.loadContent = false});
    game::DataManager::Instance()->InitAllData();
    game::GameLevelDataContainer* levels = game::DataManager::LevelData();
    return levels ? static_cast<int>(levels->levelDataList.size()) : 0;
}

} // namespace playtest
