// Every shipped level, built by the real puzzle scene from the packaged level cache: it reveals,
// fills every cell of its opening board, builds its sub-boards and opens input, with no error on
// the way. A picture of each board lands in $GABLEMOOR_SHOTS when that is set.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/ingame_ui/popups/goal_layout.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/turn/game_play.h"
#include "game/turn/timeline_manager.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using game::TimelineManager;

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, RevealsFullAndOpensInput) {
    const int level = GetParam();
    eng::Harness h({.width = 1280, .height = 720, .seed = static_cast<std::uint64_t>(level)});
    auto* data = game::DataManager::Instance();
    data->InitAllData();
    ASSERT_NE(game::DataManager::GameInfo(), nullptr);
    game::GameOptionInfo::InitGameOption(game::DataManager::GameInfo()->optionList);
    ASSERT_GE(game::GameOptionInfo::MaxLevel, level);
    game::DataManager::MyInfo()->current_game_level = level;
    // The lobby hands the scene the level's records, sub-levels included.
    auto* levels = game::DataManager::LevelData();
    ASSERT_NE(levels, nullptr);
    auto record = levels->GetLevelData(level);
    ASSERT_TRUE(record);
    game::LobbyToLevel().loadLevelData = *record;
    game::LobbyToLevel().loadSubLevelData = levels->GetSubLevelData(level);
    app::RegisterScenes();
    game::BuildLoadingBlocker();
    game::UILoadingBlocker::Instance()->ShowGameEnterEffect();
    eng::World::LoadScene("Ingame_LandScape");

    // The picture comes first, so that a failing level can be looked at too.
    auto shot = [&] {
        const char* dir = std::getenv("GABLEMOOR_SHOTS");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        char name[32];
        std::snprintf(name, sizeof name, "level_%03d.png", level);
        EXPECT_TRUE(h.Capture((std::filesystem::path(dir) / name).string()));
    };
    auto ready = [] {
        return TimelineManager::Instance()->Current() == TimelineManager::EventType::ReadyInput;
    };
    bool opened = h.RunUntil(ready, 30.0f);
    h.Run(0.5f);
    shot();
    ASSERT_TRUE(opened) << "level " << level << " never opened input; phase "
                        << static_cast<int>(TimelineManager::Instance()->Current());

    auto* board = game::GlobalDataManager::Instance();
    int cells = 0, empty = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 17; ++y) {
            if (!board->SelectTile(x, y)) continue;
            ++cells;
            if (!board->SelectBlock(x, y)) ++empty;
        }
    EXPECT_GT(cells, 0);
    auto* play = eng::World::FindActive<game::GamePlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->subLevelCount, static_cast<int>(game::LobbyToLevel().loadSubLevelData.size()))
        << "level " << level << ": sub-boards not built";
    EXPECT_EQ(empty, 0) << "level " << level << ": cells left empty at rest";
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

// The replay popup past the last level reads a level's goal text: every goal of every shipped
// level has a picture there, one the packaged art holds.
TEST(ShippedLevels, EveryGoalOfTheReplayPopupHasAPicture) {
    eng::Harness h({.width = 1280, .height = 720});
    game::DataManager::Instance()->InitAllData();
    ASSERT_TRUE(app::LoadGameTables());
    auto* levels = game::DataManager::LevelData();
    ASSERT_NE(levels, nullptr);
    ASSERT_FALSE(levels->levelDataList.empty());
    for (const game::LevelData& level : levels->levelDataList)
        for (const game::GoalDataEntry& goal : game::RandomPopupGoals(level.goal_data)) {
            const std::string sprite = game::LegacyGoalSprite(goal.code);
            EXPECT_FALSE(sprite.empty()) << "level " << level.gid << ": " << goal.code;
            EXPECT_TRUE(eng::Sprite(sprite).HasSprite()) << "level " << level.gid << ": " << sprite;
        }
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(AllSixty, ShippedLevel, ::testing::Range(1, 61));

} // namespace
