/*
 * Takes the player from the title screen to the lobby. OnStart launches two routines that wait for
 * the data manager: one applies the sound options, the other collects the readiness marks
 * (advertising id, offline sync, version check), shows the start button and waits for
 * `beforeLoginFlag` to reach MoveToLobby. Login then sends the request, and OnLogin starts the
 * follow-up requests, among them the two episode progress requests. Each of these ends in
 * CountEpisodeTypeLoaded, which switches scene once the expected number is in. Network answers
 * come through callbacks that hold a Ref to the scene and do nothing when it is gone.
 */
#include "game/framework/scenes/login_scene.h"

#include "engine/io/text_format.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/time/clock.h"
#include "engine/time/timer.h"
#include "game/economy/offers/date_notifier.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/download_language_text.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/locale/ui_localization.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/net/network_client.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/services/social/sdk_initializer.h"
#include "platform/device.h"
#include "platform/social.h"
#include "platform/url_opener.h"

namespace game {

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

} // namespace

// --- readiness ----------------------------------------------------------------------------

bool LoginScene::IsReadyToLogin() const {
    // An exact match: once the flag has moved on to MoveToLobby, this is false again.
    if (beforeLoginFlag != ReadyToLogin) return false;
    // When the hook is set it alone decides about the bundles. Without it, it is enough that
    // OnVersionChecked has run as far as starting the loader.
    if (LoginSceneHooks::isBundleManagerReady) return LoginSceneHooks::isBundleManagerReady();
    return bundleLoaderStarted;
}

void LoginScene::OnCreated() {
    InitLog("LoginScene", true);
    // The button's place is remembered before it is hidden; ShowStartButton turns it on again when
    // everything is ready.
    if (eng::Object* button = startButton.Get()) {
        glm::vec3 p = button->LocalPosition();
        startButtonDefaultPos = {p.x, p.y};
        button->SetActive(false);
    }
    // CheckDay turns this banner on or off, while the expiry banner below is only ever turned off
    // here and otherwise keeps the state it was built with.
    if (StartDateNotifyer* banner = blackFridayStartDate.Get())
        banner->GetObject().SetActive(banner->CheckDay());
    if (ExpireDateNotifyer* banner = blackFridayExpireDate.Get())
        if (banner->CheckDay()) banner->GetObject().SetActive(false);
}

void LoginScene::OnStart() {
    AudioManager::PlayEffect(DefineValues::SFX_LoginScene);
    if (eng::Label* text = downloadingText.Get()) {
        auto* binding = text->GetObject().Get<UILocalization>();
        // Kept as the pattern that UpdateDownloadingText fills with the percentage. A label
        // without a localization binding supplies its own text.
        _localizedDownloadText = binding ? LocalizationText::GetText(binding->Key()) : text->Text();
    }
    DataManager* data = DataManager::Instance();
    // Comes before the routines are started, since both of them wait until the data manager
    // reports that it is ready.
    if (data) data->InitAllData();
    eng::StartRoutine(*this, SoundRoutine());
    if (GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance())
        ads->InitAD(MEDIATION_TYPE::SDK_MEDIATION);
    eng::StartRoutine(*this, ReadinessRoutine());
    if (eng::Object* canvas = uiCanvas.Get())
        if (auto* c = canvas->Get<eng::Canvas>()) DefineValues::CanvasScaleFactor = c->ScaleFactor();
    if (eng::Label* text = versionText.Get()) text->SetText("Ver. " + platform::Device::AppVersion());

    eng::Ref<LoginScene> self(this);
    // The button group appears after the delay in any case. The blocker covers the screen only if
    // the login is not ready by then, and ShowStartButton closes it later.
    eng::Timers::After(kButtonGroupDelay,
                       [self] {
                           if (!self) return;
                           if (eng::Object* group = self->buttonGroup.Get()) group->SetActive(true);
                           if (!self->IsReadyToLogin())
                               if (UILoadingBlocker* blocker = UILoadingBlocker::Instance())
                                   blocker->ShowLoadingBlocker();
                       },
                       {.owner = this});
}

// The saved options can be read only once the data is ready, so the volumes and the title music
// wait for that. With music switched off, the track is not started and its category is set to 0 as
// well.
eng::Routine LoginScene::SoundRoutine() {
    co_await eng::WaitUntil([] { return DataManager::Instance() && DataManager::Instance()->IsReady(); });
    if (LocalGameOption* option = DataManager::LocalOption()) {
        if (!option->Option_SFX) AudioManager::SetCategoryVolume(AudioManager::kCategorySfx, 0);
        if (option->Option_BGM)
            AudioManager::PlayBGM(DefineValues::BGM_Title);
        else
            AudioManager::SetCategoryVolume(AudioManager::kCategoryBgm, 0);
    }
    std::string uid = DataManager::GetTVUID();
    // An empty id clears the label, so no bare "uid: " is left on the screen.
    if (eng::Label* text = tvuidText.Get()) text->SetText(uid.empty() ? std::string() : "uid: " + uid);
}

eng::Routine LoginScene::ReadinessRoutine() {
    co_await eng::WaitUntil([] { return DataManager::Instance() && DataManager::Instance()->IsReady(); });

    // The platform answers later, on the main thread; an empty id is kept as it is.
    eng::Ref<LoginScene> self(this);
    eng::Timers::After(0.0,
                       [self] {
                           if (!self) return;
                           std::string id = platform::Device::AdvertisingId();
                           self->Log("advertisingId " + id + " " + TrueFalse(!id.empty()) + " " +
                                     (id.empty() ? "no advertising id" : ""));
                           self->adID = id;
                           // Marked also when the id is empty, so a device without one does not
                           // hold up the login. The id is stored first because Login sends it.
                           self->Ready(ADIDLoaded);
                       },
                       {.owner = this});

    // The network thread and the version check start only after the offline data has been synced.
    co_await eng::WaitWhile([] { return NetworkClient::IsSyncingOfflineData(); });
    Log("CoWaitingForReady is finished");
    Ready(Synced);
    NetworkClient::StartNetworkThread();
    CheckVersion();

    // Polls once a frame until the flag says to move on. The ActiveSelf test lets ShowStartButton
    // run once and not every frame, which would repeat its analytics events.
    while (beforeLoginFlag != MoveToLobby) {
        eng::Object* button = startButton.Get();
        if (IsReadyToLogin() && button && !button->ActiveSelf()) ShowStartButton();
        co_await eng::NextFrame{};
    }
    Login();
    // Runs as soon as Login returns; nothing in this routine waits for OnLogin.
    if (DataManager* data = DataManager::Instance()) data->InitReady();
}

void LoginScene::ShowStartButton() {
    // Closes the blocker that the button group timer may have opened, so that the start button can
    // be reached.
    if (UILoadingBlocker* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
    if (eng::Object* button = startButton.Get()) button->SetActive(true);
    // Offered only to a player who is not logged in to the social platform yet.
    if (eng::Object* fb = fbLoginButton.Get()) fb->SetActive(!platform::Social::Instance().IsLoggedIn());
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("01. Title Screen is Disaplyed");
    AppEventManager::APPEVENT_SESSION_SOUND_SETTING("1. Game Start Scene");
}

// --- version check ------------------------------------------------------------------------

ForceUpdateRequest LoginScene::UpdateRequestOf(const VersionInfoRecord& info) {
    // Any force_update above 0 makes the update compulsory: 1 gives true, 0 gives false.
    ForceUpdateRequest request{info.force_update > 0, info.title, info.message, info.link};
    // The address comes from a server: anything but a web or store address is never handed on.
    if (!request.link.empty() && platform::ClassifyUrl(request.link) == platform::UrlKind::Refused) {
        SharedLog::Write(LogLevel::Error, "LoginScene", "refused update link: " + request.link);
        // Only the link is emptied; the title, the message and the force mark still reach the
        // popup.
        request.link.clear();
    }
    return request;
}

void LoginScene::CheckVersion() {
    eng::Ref<LoginScene> self(this);
    NetworkMessageFunctions::Net_CheckVersion([self](const VersionInfoRecord& info) {
        if (self) self->OnVersionChecked(info);
    });
}

void LoginScene::OnVersionChecked(const VersionInfoRecord& info) {
    Log(eng::Format("Net_CheckVersion finish {0}/{1} bundle ver : {2}", DefineValues::Version, info.version,
                    info.bundle_ver));
    // The popup appears only when the running version number is the smaller one: 1102 against 1103
    // shows it, 1103 against 1103 does not.
    if (DefineValues::Version < info.version) {
        ForceUpdateRequest request = UpdateRequestOf(info);
        std::string name = std::string(PopupLibrary::kForceUpdatePopup);
        // The library's own template name goes before the built-in one when the scene has a
        // library.
        if (PopupLibrary* library = PopupLibrary::Instance()) name = library->ForceUpdatePopup;
        // The first false shows the popup at once, even over another, so the callback fills in the
        // request before the play-in animation starts. The request is captured by value and does
        // not depend on `info`.
        PopupManager::Instance().ShowPopup(name, false, false, false, [request](PopupBase& popup) {
            if (LoginSceneHooks::initForceUpdatePopup) LoginSceneHooks::initForceUpdatePopup(popup, request);
        });
    }
    GlobalFunctions::SetAssetBundleVersion(info.bundle_ver);
    if (LoginSceneHooks::startBundleLoader) LoginSceneHooks::startBundleLoader(info.bundle_ver);
    // Set before the mark below, so IsReadyToLogin already has its bundle answer when the last
    // mark completes the flag.
    bundleLoaderStarted = true;
    Ready(VersionChecked);
}

// --- login ----------------------------------------------------------------------------------

void LoginScene::Login() {
    // The advertising id was stored by the readiness timer. The social user id stays empty when
    // there is no access token, and the request is sent all the same.
    loginStarted = true;
    if (UILoadingBlocker* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker();
    std::string fbUid;
    if (auto token = platform::Social::Instance().CurrentAccessToken()) fbUid = token->userId;
    eng::Ref<LoginScene> self(this);
    NetworkMessageFunctions::Net_Login(
        [self](bool ok) {
            if (self) self->OnLogin(ok);
        },
        adID, fbUid);
}

void LoginScene::OnLogin(bool ok) {
    // The options are set up first because the level data check at the end reads GameLevelVersion
    // and MaxLevel from GameOptionInfo.
    if (GameInfoContainer* info = DataManager::GameInfo()) GameOptionInfo::InitGameOption(info->optionList);
    // Runs beside the login steps: its result is only logged, and the way to the lobby does not
    // wait for it.
    if (DownloadLanguageText* texts = DownloadLanguageText::Instance())
        texts->CheckAndUpdateEpisodeText(DefineValues::DefaultDownloadFileCode, [](bool done) {
            if (done)
                SharedLog::Write(LogLevel::Info, "LoginScene",
                                 "Download default language text file complete");
            else
                SharedLog::Write(LogLevel::Error, "LoginScene",
                                 "Failed to download default language text file");
        });
    NetworkMessageFunctions::Net_PiggyBankInfo(nullptr);
    NetworkMessageFunctions::Net_PartyTime_Init();
    Log(std::string("Net_Login finish. IsSuccess? : ") + TrueFalse(ok));
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("02-4. Game Start Button Clicked");
    BindLifeRecord();
    if (eng::Object* group = topBarGroup.Get())
        if (LoginSceneHooks::initTopBarGroup) LoginSceneHooks::initTopBarGroup(*group);
    UserADLimitInfo::userAdLimitInfo().Init();
    // These two requests lead to the lobby and are sent whatever `ok` says; of the steps here,
    // only the level data check depends on it.
    RequestEpisodeProgress();
    RequestSpecialEpisodeProgress();
    if (ok && LoginSceneHooks::checkLevelData) {
        // Capped at the last level: a player past it keeps the window below it, not an empty one.
        UserInfoContainer* user = DataManager::UserInfo();
        // Without a user record the level is given as 0.
        LoginSceneHooks::checkLevelData(GameOptionInfo::GameLevelVersion,
                                        user ? user->GetCurrentGameLevel() : 0, GameOptionInfo::MaxLevel);
    }
}

void LoginScene::BindLifeRecord() {
    // Without a user or a life record nothing is bound. The record is brought up to date by the
    // first hook before the second one binds the life system to it.
    if (UserInfoContainer* user = DataManager::UserInfo(); user && user->lifeData) {
        if (DataManagerHooks::updateLifeInfo) DataManagerHooks::updateLifeInfo(*user->lifeData);
        if (LoginSceneHooks::bindLifeSystem) LoginSceneHooks::bindLifeSystem(*user->lifeData);
    }
}

void LoginScene::RequestEpisodeProgress() {
    // Version 0 is sent when there is no slot information.
    std::uint32_t slotVersion = 0;
    if (auto* slots = DataManager::AlteredDecorationItemSlotInfo())
        slotVersion = slots->GetLastestSlotVersion();
    eng::Ref<LoginScene> self(this);
    NetworkMessageFunctions::Net_EpisodeProgressInfo(
        [self](bool ok) {
            if (!self) return;
            self->Log(std::string("Net_EpisodeProgressInfo finish result :") + TrueFalse(ok));
            EpisodeProgressContainer* career = DataManager::EpisodeProgress();
            // The fallback code stands in when there is no progress container to read the current
            // episode from.
            int code = career ? career->currentEpisodeCode : kFallbackCareerEpisodeCode;
            // Ends the bundle step for success and failure alike. A failed load puts the fallback
            // episode in the container, and the step is still counted, so a missing bundle does
            // not keep the player out of the lobby.
            auto delivered = [self](bool gotBundle) {
                if (!self) return;
                if (eng::Label* text = self->downloadingText.Get()) text->GetObject().SetActive(false);
                if (!gotBundle)
                    if (EpisodeProgressContainer* c = DataManager::EpisodeProgress())
                        c->currentEpisodeCode = kFallbackCareerEpisodeCode;
                self->CountEpisodeTypeLoaded();
            };
            // With no loader hooked in there is nothing to wait for, so the step counts as
            // delivered at once.
            if (!LoginSceneHooks::loadEpisodeBundle) {
                delivered(true);
                return;
            }
            LoginSceneHooks::loadEpisodeBundle(
                code,
                [self](float progress) {
                    if (self) self->UpdateDownloadingText(progress);
                },
                delivered);
        },
        slotVersion);
}

void LoginScene::RequestSpecialEpisodeProgress() {
    eng::Ref<LoginScene> self(this);
    // The result is ignored: a failed answer counts towards the total just as a good one does.
    NetworkMessageFunctions::Net_SpecialEpisodeProgressInfo([self](bool) {
        if (self) self->CountEpisodeTypeLoaded();
    });
}

void LoginScene::CountEpisodeTypeLoaded() {
    // The answers may come in either order, and the one that reaches the total makes the switch.
    // With a total of 2, the first call counts to 1 and returns, the second goes on, and a third
    // would return again.
    if (++currentLoadedEpisodeTypeCount != totalEpisodeTypeCount) return;
    // Set before the switch is asked for, so the lobby finds it already in place.
    DataManager::IsFirstLobbyOnThisSession = true;
    // The lobby finds this object to close the blocker, then destroys it; a restart before that
    // removes it too, since its name lacks the start-up prefix.
    GetObject().DontDestroyOnLoad();
    if (!GetObject().Get<DoNotDestroyObjects>()) GetObject().Add<DoNotDestroyObjects>();
    // SwitchScene may replace this with the scene registered through UseAsLobby.
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
}

// --- buttons and texts ----------------------------------------------------------------------

void LoginScene::OnLoginFacebook() {
    // Offline, the connection popup is shown and no login is tried.
    if (GlobalFunctions::IsOffline()) {
        std::string name = "PopUpConnectionLost";
        if (PopupLibrary* library = PopupLibrary::Instance()) name = library->PopUpConnectionLost;
        PopupManager::Instance().ShowPopup(name, false);
        return;
    }
    eng::Ref<LoginScene> self(this);
    if (FacebookLogin* fb = FacebookLogin::Instance())
        fb->FBLogin([self](bool loggedIn) {
            if (self) self->OnAfterFBLogin(loggedIn);
        });
}

void LoginScene::OnAfterFBLogin(bool loggedIn) {
    // A failed or cancelled login leaves the button on the screen for another try.
    if (eng::Object* fb = fbLoginButton.Get()) fb->SetActive(!loggedIn);
}

void LoginScene::UpdateDownloadingText(float progress) {
    eng::Label* text = downloadingText.Get();
    // Progress of 0 or less changes nothing, so the label does not appear before the download has
    // moved.
    if (!text || progress <= 0.0f) return;
    // A report of 1.0 does not turn on a hidden label, so a bundle that is complete at once shows
    // no download text.
    if (progress < 1.0f && !text->GetObject().ActiveSelf()) text->GetObject().SetActive(true);
    // The cast cuts off the fraction: 0.376 gives 37, and 100 appears only when progress reaches
    // 1.
    text->SetText(eng::Format(_localizedDownloadText, static_cast<int>(progress * 100.0f)));
}

} // namespace game
