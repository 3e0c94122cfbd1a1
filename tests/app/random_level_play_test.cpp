// Past the last level the random start draws a stored level; the puzzle scene then plays that
// level with its own sub-boards, not the player's capped level.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/turn/game_play.h"
#include "game/turn/timeline_manager.h"

#include <gtest/gtest.h>

using namespace game;

TEST(RandomLevelPlay, ThePuzzleScenePlaysTheDrawnLevelWithItsSubBoards) {
    eng::Harness h;
    app::RegisterScenes();
    DataManager::Instance()->InitAllData();
    GameOptionInfo::InitGameOption(DataManager::GameInfo()->optionList);
    DataManager::MyInfo()->current_game_level = GameOptionInfo::MaxLevel + 1;
    ASSERT_TRUE(DataManager::UserInfo()->IsMaxLevelCleared());
    BuildPopupLibrary(eng::ui::Canvas({.name = "PopupCanvas", .sortingOrder = 100}));
    auto* popup = PopupManager::Instance().ShowPopup<PopUpRandomLevelStart>("PopUpRandomLevelStart", false);
    ASSERT_NE(popup, nullptr);
    h.Run(1.0f);
    // Draw until the level has sub-boards and is not the capped level, which the scene would
    // otherwise build.
    GameLevelDataContainer* levels = DataManager::LevelData();
    auto fits = [&](int gid) {
        return gid != DataManager::UserInfo()->GetCurrentGameLevel() && !levels->GetSubLevelData(gid).empty();
    };
    for (int i = 0; i < 2000 && !(popup->targetLevel && fits(*popup->targetLevel)); ++i)
        popup->SetRandomLevel();
    ASSERT_TRUE(popup->targetLevel && fits(*popup->targetLevel)) << "no stored level with sub-boards";
    const int drawn = *popup->targetLevel;
    const auto subs = levels->GetSubLevelData(drawn).size();

    // What the start's completion does once the level-start message is answered.
    BuildLoadingBlocker();
    UILoadingBlocker::Instance()->ShowGameEnterEffect();
    eng::World::LoadScene("Ingame_LandScape");
    auto ready = [] {
        return TimelineManager::Instance()->Current() == TimelineManager::EventType::ReadyInput;
    };
    ASSERT_TRUE(h.RunUntil(ready, 30.0f)) << "level " << drawn << " never opened input";
    EXPECT_EQ(GameGlobalData::NowPlayLevel, drawn);
    IngameDataStorage* storage = IngameDataStorage::Instance();
    ASSERT_TRUE(storage && storage->loadedLevelData);
    EXPECT_EQ(storage->loadedLevelData->gid, drawn);
    auto* play = eng::World::FindActive<GamePlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->subLevelCount, static_cast<int>(subs));
}
