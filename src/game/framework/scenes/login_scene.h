#pragma once
// The title screen's script. It loads the cache, waits until the cache is synced, the version
// check has answered, the advertising id is known and the content bundle manifest is ready, then
// shows the start button; a press logs in, applies the server's options, fetches the episode
// progress and the current episode's bundle, and moves to the lobby once both episode kinds are
// in. Every server step falls back to the cached data, so the lobby is reached offline too.
//
// Its object is kept across the switch to the lobby: the lobby closes the loading blocker when it
// finds it, and then destroys it.
#include "engine/scene/hook.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/ref_slot.h"
#include "engine/time/routine.h"
#include "game/framework/wex_behaviour.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace eng {
class Animator;
class Label;
} // namespace eng

namespace game {

class ExpireDateNotifyer;
class PopupBase;
class StartDateNotifyer;
struct LifeInfo;
struct VersionInfoRecord;

// What the version check hands to the update popup.
struct ForceUpdateRequest {
    bool forced = false;
    std::string title;   // a text key
    std::string message; // a text key
    std::string link;    // a web or store address; empty when the server's was refused
};

// What the login calls in modules that start later (content bundles, the top bar, the life
// system, the level data check, the update popup, cross-promotion). Each is set by its owner.
struct LoginSceneHooks {
    // The content bundle manager's manifest is loaded.
    static inline eng::Hook<bool()> isBundleManagerReady{"LoginSceneHooks::isBundleManagerReady"};
    // Starts the manifest loader for a bundle version.
    static inline eng::Hook<void(int bundleVersion)> startBundleLoader{"LoginSceneHooks::startBundleLoader"};
    // Fetches the bundle of a career episode; `done(false)` when none came.
    static inline eng::Hook<void(int episodeCode, std::function<void(float)> progress,
                                 std::function<void(bool delivered)> done)>
        loadEpisodeBundle{"LoginSceneHooks::loadEpisodeBundle"};
    // Fills the scene's top bar group.
    static inline eng::Hook<void(eng::Object& topBarGroup)> initTopBarGroup{
        "LoginSceneHooks::initTopBarGroup"};
    // Binds the (brought up to date) life record to the life system; it must not start a second
    // tick when the login runs again after a restart.
    static inline eng::Hook<void(LifeInfo&)> bindLifeSystem{"LoginSceneHooks::bindLifeSystem"};
    // Checks the cached level data against the server: level version, current level, last level.
    static inline eng::Hook<void(int levelVersion, int currentLevel, int maxLevel)> checkLevelData{
        "LoginSceneHooks::checkLevelData"};
    // Fills the update popup once it is made.
    static inline eng::Hook<void(PopupBase&, const ForceUpdateRequest&)> initForceUpdatePopup{
        "LoginSceneHooks::initForceUpdatePopup"};
};

class LoginScene : public WexBehaviour {
public:
    enum LoginReadyFlag {
        None = 0,
        Synced = 1,
        VersionChecked = 2,
        StartButtonClicked = 8,
        ADIDLoaded = 16,
        ReadyToLogin = 19,
        MoveToLobby = 27,
    };
    static constexpr float kButtonGroupDelay = 2.4f;
    static constexpr int kFallbackCareerEpisodeCode = 10011;

    // Scene data.
    eng::RefSlot<eng::Object> startButton{"LoginScene::startButton"};
    eng::RefSlot<eng::Object> fbLoginButton{"LoginScene::fbLoginButton"};
    eng::RefSlot<eng::Object> buttonGroup{"LoginScene::buttonGroup"};
    eng::RefSlot<eng::Label> versionText{"LoginScene::versionText"};
    eng::RefSlot<eng::Label> tvuidText{"LoginScene::tvuidText"};
    eng::RefSlot<StartDateNotifyer> blackFridayStartDate{"LoginScene::blackFridayStartDate"};
    eng::RefSlot<ExpireDateNotifyer> blackFridayExpireDate{"LoginScene::blackFridayExpireDate"};
    std::string adID;
    glm::vec2 startButtonDefaultPos{0.0f, 0.0f};
    eng::RefSlot<eng::Animator> titleAnimator{"LoginScene::titleAnimator"};
    eng::RefSlot<eng::Animator> titleTestAnimator{"LoginScene::titleTestAnimator"};
    eng::RefSlot<eng::Label> downloadingText{
        "LoginScene::downloadingText"}; // carries the text key of its format ("{0}" the percent)
    eng::RefSlot<eng::Object> topBarGroup{"LoginScene::topBarGroup"};
    eng::RefSlot<eng::Object> uiCanvas{"LoginScene::uiCanvas"};

    std::string _localizedDownloadText;
    int beforeLoginFlag = None;
    int totalEpisodeTypeCount = 2;
    int currentLoadedEpisodeTypeCount = 0;

    void Ready(int flags) { beforeLoginFlag |= flags; }
    bool IsReadyToLogin() const;
    bool IsReadyToGoLobby() const { return beforeLoginFlag == MoveToLobby; }
    void OnStartButtonClick() { Ready(StartButtonClicked); }
    void OnLoginFacebook();
    void OnAfterFBLogin(bool loggedIn);
    void UpdateDownloadingText(float progress);

    // The update popup's request from a version answer: the link only when it is a web or store
    // address.
    static ForceUpdateRequest UpdateRequestOf(const VersionInfoRecord& info);
    bool IsLoginStarted() const { return loginStarted; }
    // Brings the user's life record up to date and binds it to the life system, as the login
    // does once its reply is in.
    static void BindLifeRecord();

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    eng::Routine SoundRoutine();
    eng::Routine ReadinessRoutine();
    void ShowStartButton();
    void CheckVersion();
    void OnVersionChecked(const VersionInfoRecord& info);
    void Login();
    void OnLogin(bool ok);
    void RequestEpisodeProgress();
    void RequestSpecialEpisodeProgress();
    void CountEpisodeTypeLoaded();

    bool bundleLoaderStarted = false;
    bool loginStarted = false;
};

} // namespace game
