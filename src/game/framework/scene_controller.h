#pragma once
// Moves between the app's scenes, one step per frame, so loading and clean-up never run inside
// the frame that asked for the switch.
#include "engine/scene/static.h"
#include "game/framework/log.h"

#include "engine/scene/object.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace game {

enum class EnumSceneNames {
    _0_Init = 0,
    _1_Login = 1,
    _2_Lobby = 2,
    Ingame_LandScape = 3,
    _3_GamePlay = 4,
    _2_Lobby_AutoTest = 5
};

std::string_view SceneName(EnumSceneNames scene);

class SceneController : public eng::Component {
public:
    static constexpr std::string_view kFullName = "VeskFramework.SceneController";
    enum class SceneState { Reset = 0, Preload, Load, Unload, Postload, Ready, Run, Count };
    using ProgressCallback = std::function<void(float)>;

    static void SwitchScene(EnumSceneNames nextSceneName, ProgressCallback onFinish = nullptr,
                            bool bSceneActivation = true);
    static EnumSceneNames ThisSceneName();
    static bool IsSwitching();
    static bool IsActivated();
    static void ActivateScene();
    // For a process that opened another scene than the start-up one: the controller it made
    // takes that scene as its current one. Nothing while a switch runs.
    static void StartedIn(EnumSceneNames scene);
    // The scene that stands for the lobby: every switch to `_2_Lobby` goes to it. The level test
    // scene names itself, so that leaving a level comes back to it; a restart puts the lobby back.
    static void UseAsLobby(EnumSceneNames scene) { lobbyScene = scene; }
    // Clears the player's state and always ends in a fresh load of _1_Login, after any switch that
    // is running (also when _1_Login is the current scene).
    static void ResetAndRestartGame();
    static bool IsRestartPending() { return restartRequested; }
    // The controller now stepping, or none.
    static SceneController* Main() { return mainController.Get(); }
    SceneState State() const { return sceneState; }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    int UpdateOrder() const override { return -1000; }

private:
    void StepReset();
    void StepPreload();
    void StepLoad();
    void StepUnload();
    void StepPostload();
    void StepReady();
    void StepRun();

    static inline eng::Static<ProgressCallback> onFinishToLoad;
    static inline eng::Static<bool> restartRequested{false};
    static inline eng::Static<EnumSceneNames> lobbyScene{EnumSceneNames::_2_Lobby};
    static inline eng::Static<eng::Ref<SceneController>> mainController;

    EnumSceneNames currentSceneName = EnumSceneNames::_0_Init;
    EnumSceneNames nextSceneName = EnumSceneNames::_0_Init;
    bool resourceUnloadStarted = false;
    bool sceneLoadStarted = false;
    SceneState sceneState = SceneState::Ready;
    std::array<void (SceneController::*)(), static_cast<std::size_t>(SceneState::Count)> updateDelegates{};
    std::optional<TLog> myLog;
    bool bSceneActivation = true;
    bool isSwitching = false;
};

} // namespace game
