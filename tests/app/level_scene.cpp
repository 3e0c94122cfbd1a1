/*
 * Brings a test into a packaged level or the lobby by running the game's own loading code. The
 * steps pass their state through singletons: LoadPlayer fills DataManager, OpenLevel takes the
 * level's record from it and hands that to the puzzle scene through LobbyToLevel(), and EnterLevel
 * runs frames until the board takes input. LoadPlayer therefore has to run before OpenLevel or
 * EnterLevel, while EnterLobby calls it itself.
 */
#include "app/level_scene.h"

#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/scene/world.h"
#include "game/board/level/level_data.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/net/network_client.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <gtest/gtest.h>

namespace app_test {

using namespace game;

void LoadPlayer(int gid) {
    app::RegisterScenes();
    DataManager::Instance()->InitAllData();
    GameOptionInfo::InitGameOption(DataManager::GameInfo()->optionList);
    DataManager::MyInfo()->current_game_level = gid;
}

void OpenLevel(int gid) {
    std::shared_ptr<LevelData> record = DataManager::LevelData()->GetLevelData(gid);
    // A fatal assertion returns from this function only; EnterLevel's ASSERT_NO_FATAL_FAILURE is
    // what stops the caller too.
    ASSERT_TRUE(record) << "no packaged level " << gid;
    LobbyToLevel().loadLevelData = *record;
    BuildLoadingBlocker();
    UILoadingBlocker::Instance()->ShowGameEnterEffect();
    eng::World::LoadScene("Ingame_LandScape");
}

void EnterLevel(eng::Harness& h, int gid) {
    ASSERT_NO_FATAL_FAILURE(OpenLevel(gid));
    ASSERT_TRUE(h.RunUntil(
        [] {
            return TimelineManager::Is(EventType::ReadyInput) && !PopupManager::Instance().GetActivePopup();
        },
        30.0f));
}

void SkipLevelTutorial(eng::Harness& h) {
    // A level without a tutorial, or with its overlay closed, passes through with no frame run.
    if (TutorialManager* tutorial = InScene<TutorialManager>(); tutorial && tutorial->IsOverlayShown()) {
        tutorial->SkipButton();
        h.Run(0.3f);
    }
}

void EnterLobby(eng::Harness& h, int gid, int lives) {
    LoadPlayer(gid);
    auto& user = DataManager::Instance()->userInfoContainer;
    LifeSystem::Instance()->Init(user->lifeData);
    // Set after Init, so the count asked for is the one that stands.
    user->lifeData->life_count = lives;
    BuildLoadingBlocker();
    NetworkClient::StartNetworkThread();
    eng::Object::Create("SceneController")->Add<SceneController>();
    h.Run(0.1f);
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
    ASSERT_TRUE(
        h.RunUntil([] { return UILobbyMain::Instance() && UILobbyMain::Instance()->bottomObjects; }, 30.0f));
    // Gives the lobby time to open its entry popups; a clear made sooner could miss a late one.
    h.Run(2.0f);
    PopupManager::Instance().ClearStackWithoutAnimation(); // the story and whatever the lobby opened
    h.Run(0.5f);
}

} // namespace app_test
