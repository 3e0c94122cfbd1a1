/*
 * Runs scene switches as a state machine that takes one step per update. SwitchScene only records
 * the wanted scene on the main controller; StepRun notices that it differs from the current one
 * and starts the round of Reset, Preload, Load, Unload, Postload and Ready. The static calls reach
 * the controller through `mainController`, which OnCreated sets and OnDestroyed clears.
 */
#include "game/framework/scene_controller.h"

#include "engine/scene/world.h"

namespace game {

namespace {
// Indexed by the value of EnumSceneNames, so the order must match it: `_3_GamePlay` is 4 and finds
// the fifth name. A value past the end makes `at` throw.
constexpr std::array<std::string_view, 6> kSceneNames = {
    "_0_Init", "_1_Login", "_2_Lobby", "Ingame_LandScape", "_3_GamePlay", "_2_Lobby_AutoTest"};
} // namespace

std::string_view SceneName(EnumSceneNames scene) { return kSceneNames.at(static_cast<std::size_t>(scene)); }

void SceneController::SwitchScene(EnumSceneNames next, ProgressCallback onFinish, bool activation) {
    // Replaced before the test below, so that the scene standing for the lobby is what gets
    // compared with the current one.
    if (next == EnumSceneNames::_2_Lobby) next = lobbyScene;
    SceneController* c = Main();
    // A request made during a switch, or for the scene already current, is dropped and not queued.
    if (!c || c->isSwitching || next == c->currentSceneName) return;
    c->isSwitching = true;
    c->bSceneActivation = activation;
    c->nextSceneName = next;
    if (onFinish) onFinishToLoad = std::move(onFinish);
}

// Without a controller the answer is also `_0_Init`; IsActivated tells the two cases apart.
EnumSceneNames SceneController::ThisSceneName() {
    return Main() ? Main()->currentSceneName : EnumSceneNames::_0_Init;
}
bool SceneController::IsSwitching() { return Main() && Main()->isSwitching; }
bool SceneController::IsActivated() { return Main() != nullptr; }

void SceneController::ActivateScene() {
    if (SceneController* c = Main()) c->bSceneActivation = true;
}

void SceneController::StartedIn(EnumSceneNames scene) {
    SceneController* c = Main();
    if (!c || c->isSwitching) return;
    // Both names change together, otherwise StepRun would see a difference and start a switch.
    c->currentSceneName = c->nextSceneName = scene;
}

void SceneController::OnCreated() {
    bSceneActivation = true;
    isSwitching = false;
    mainController = this;
    // The order must follow SceneState, since OnUpdate uses the state as the index: Load is 2 and
    // calls StepLoad.
    updateDelegates = {&SceneController::StepReset,    &SceneController::StepPreload,
                       &SceneController::StepLoad,     &SceneController::StepUnload,
                       &SceneController::StepPostload, &SceneController::StepReady,
                       &SceneController::StepRun};
    nextSceneName = currentSceneName = EnumSceneNames::_0_Init;
    sceneState = SceneState::Ready;
    myLog.emplace("SceneController", false);
}

void SceneController::OnUpdate() { (this->*updateDelegates[static_cast<std::size_t>(sceneState)])(); }

void SceneController::OnDestroyed() {
    updateDelegates = {};
    // A newer controller may have taken the place already, and its reference must stay.
    if (mainController == this) mainController.Reset();
}

void SceneController::StepReset() {
    // From here on ThisSceneName gives the target scene, before it is loaded.
    currentSceneName = nextSceneName;
    sceneState = SceneState::Preload;
}

void SceneController::StepPreload() {
    sceneLoadStarted = false;
    if (bSceneActivation) {
        eng::World::LoadScene(SceneName(nextSceneName));
        sceneLoadStarted = true;
    }
    sceneState = SceneState::Load;
}

// A load asked for with activation off waits here until ActivateScene lets it go on.
void SceneController::StepLoad() {
    if (!sceneLoadStarted && bSceneActivation) {
        eng::World::LoadScene(SceneName(nextSceneName));
        sceneLoadStarted = true;
    }
    bool done = sceneLoadStarted && !eng::World::IsSceneLoading();
    // The engine builds a scene whole in one frame, so the load has no part way: 0 until it is in.
    if (onFinishToLoad) onFinishToLoad(done ? 1.0f : 0.0f);
    if (done) sceneState = SceneState::Unload;
}

// Releasing unreferenced resources takes one frame: the atlases and sounds are shared and kept.
void SceneController::StepUnload() {
    if (!resourceUnloadStarted) {
        resourceUnloadStarted = true;
        return;
    }
    resourceUnloadStarted = false;
    sceneState = SceneState::Postload;
}

void SceneController::StepPostload() {
    currentSceneName = nextSceneName;
    sceneState = SceneState::Ready;
}

void SceneController::StepReady() {
    isSwitching = false;
    sceneState = SceneState::Run;
}

void SceneController::StepRun() {
    // Looked at only in Run, so a running switch ends first. It goes to Reset directly because the
    // name test below would start nothing when the login scene is already current.
    if (restartRequested) {
        restartRequested = false;
        onFinishToLoad = nullptr;
        bSceneActivation = true;
        isSwitching = true;
        nextSceneName = EnumSceneNames::_1_Login;
        sceneState = SceneState::Reset;
        return;
    }
    // If the difference is seen in frame 0, Reset runs in frame 1, Preload in 2, Load in 3 at the
    // earliest, Unload in 4 and 5, Postload in 6 and Ready in 7.
    if (currentSceneName != nextSceneName) sceneState = SceneState::Reset;
}

} // namespace game
