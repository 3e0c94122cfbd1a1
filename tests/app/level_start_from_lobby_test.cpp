// The level start popup in the real lobby scene: Start slides the lobby's bars away as the
// level is entered.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/scene/world.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/net/network_client.h"

#include <gtest/gtest.h>

using namespace game;

TEST(LevelStartFromTheLobby, StartSlidesTheLobbysBarsAway) {
    eng::Harness h;
    app::RegisterScenes();
    DataManager::Instance()->InitAllData();
    GameOptionInfo::InitGameOption(DataManager::GameInfo()->optionList);
    auto& user = DataManager::Instance()->userInfoContainer;
    LifeSystem::Instance()->Init(user->lifeData);
    user->lifeData->life_count = 3;
    BuildLoadingBlocker();
    NetworkClient::StartNetworkThread(); // no server: the start message fails, and the start goes on
    eng::Object::Create("SceneController")->Add<SceneController>();
    h.Run(0.1f);
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
    ASSERT_TRUE(
        h.RunUntil([] { return UILobbyMain::Instance() && UILobbyMain::Instance()->bottomObjects; }, 30.0f));
    h.Run(2.0f);
    PopupManager::Instance().ClearStackWithoutAnimation(); // the story and whatever the lobby opened
    h.Run(0.5f);
    const float atRest = UILobbyMain::Instance()->bottomObjects->Rect().anchoredPosition.y;

    auto* popup = PopupManager::Instance().ShowPopup<LevelStartPopup>("LevelStartPopup", false);
    ASSERT_NE(popup, nullptr);
    h.Run(1.0f);
    popup->OnStartLevel();
    float lowest = atRest;
    for (int frame = 0; frame < 120 && UILobbyMain::Instance(); ++frame) {
        h.Run(1.0f / 60.0f);
        if (UILobbyMain* main = UILobbyMain::Instance(); main && main->bottomObjects)
            lowest = std::min(lowest, main->bottomObjects->Rect().anchoredPosition.y);
    }
    EXPECT_LT(lowest, atRest - 20.0f) << "the bars stayed while the level started";
}
