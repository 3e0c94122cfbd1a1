#include "game/framework/data/game_restart.h"

#include "engine/scene/static.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/singleton.h"

#include <vector>

namespace game {

namespace {
std::vector<std::function<void()>>& Steps() {
    static eng::Static<std::vector<std::function<void()>>> steps;
    return steps;
}
} // namespace

void GameRestart::AddClearStep(std::function<void()> step) { Steps().push_back(std::move(step)); }

void GameRestart::RunClearSteps() {
    auto steps = Steps();
    for (auto& step : steps)
        if (step) step();
}

void SceneController::ResetAndRestartGame() {
    GameRestart::RunClearSteps(); // the content bundles
    // A popup or back action left over would act on the scene being thrown away.
    PopupManager::Instance().ClearAll();
    if (BackButtonHandler::HasInstance())
        if (auto* back = BackButtonHandler::Instance()) back->RemoveAllEvents();
    DataManager::ResetUserInfo();
    DataManager::CurrentEnteredEpisodeType = EPISODE_TYPE::CAREER;
    for (DoNotDestroyObjects* kept : eng::World::FindAllActive<DoNotDestroyObjects>()) {
        const std::string& name = kept->GetObject().Name();
        if (name.rfind("DoNotDestroyObjects_Init", 0) == 0) continue;
        SharedLog::WriteUntagged(LogLevel::Error, name);
        eng::Object::Destroy(&kept->GetObject());
    }
    // The game starts again by its own way: the login leads to the lobby itself, which takes over
    // from the login; the level test scene takes no such hand-over.
    lobbyScene = EnumSceneNames::_2_Lobby;
    // The load happens once any running switch has ended, and also when _1_Login is current.
    restartRequested = true;
}

} // namespace game
