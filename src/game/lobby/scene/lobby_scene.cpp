/*
 * Runs the lobby scene: at start it loads the current episode, fetches the level data, offers an
 * interstitial ad and then begins the opening popups, and afterwards it handles level starts, the
 * piggy bank and screenshot sharing. Much of this finishes in callbacks, which hold the scene
 * through an eng::Ref and test it, because the scene may be gone when the answer comes. Level
 * records are left in the storage from LobbyToLevel(), and CurrentEnteredEpisodeType decides which
 * progress record applies. A normal level start goes through the cleared-all check, the lives
 * check and the cached-record check in that order, and each can divert the player elsewhere.
 */
#include "game/lobby/scene/lobby_scene.h"

#include "engine/io/text_format.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/time/timer.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/lives/life_popups.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/offers/lobby_popup_sequence.h"
#include "game/economy/offers/piggy_bank.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/lobby/bundles/asset_bundle_loader.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/scene/lobby_scene_auto_test.h"
#include "game/lobby/share/episode_share.h"
#include "game/lobby/slots/slot_icon_placement.h"
#include "game/lobby/windows/episode_select.h"
#include "game/lobby/windows/episode_window.h"
#include "game/lobby/windows/ui_episode_view.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/analytics/app_event_manager.h"

#include <memory>

namespace game {

namespace {
// Fixes the second argument to true. Calls that need false go to ShowPopup directly.
void Queue(const char* name) { PopupManager::Instance().ShowPopup(name, true); }
// Gives 0 when there is no user info, so callers need no null check of their own.
int CurrentLevel() {
    auto* user = DataManager::UserInfo();
    return user ? user->GetCurrentGameLevel() : 0;
}
} // namespace

// Unlimited time is tested first and wins over the count: with 30 left and a life_count of 0 the
// result is true. With no time left and no user or life data, it is false.
bool LobbyScene::HasLives() {
    auto* lives = LifeSystem::Instance();
    if (lives && lives->unlimitedLifeTimeLeft > 0) return true;
    auto* user = DataManager::UserInfo();
    return user && user->lifeData && user->lifeData->life_count > 0;
}

// Without an active canvas the previous scale factor stays in force, and the boundary is still
// fitted with it.
void LobbyScene::OnUpdate() {
    // Screen pixels per canvas unit, for the drags and the tutorial's offsets.
    if (auto* canvas = eng::World::FindActive<eng::Canvas>())
        DefineValues::CanvasScaleFactor = canvas->PixelsPerUnit();
    // The icons are sized at set-up from that factor, so their boundary follows it.
    if (auto* checker = UISlotOutOfBoundaryChecker::Instance(); checker && checker->boundaryTransform)
        FitSlotBoundary(*checker->boundaryTransform, DefineValues::CanvasScaleFactor);
}

void LobbyScene::OnStart() {
    // Called by hand first, so that the scale factor is set before SwitchEpisode passes the slot
    // window to the loader, which may size icons from it.
    OnUpdate();
    CellPoolService::Instance()->Init();
    SwitchEpisode();
    BackButtonHandler::Instance()->StartBackButtonEvent();
    if (playLevelNo) playLevelNo->SetText(std::to_string(CurrentLevel()));
    PrepareLevelData();
    if (auto* lives = LifeSystem::Instance()) lives->UpdateLifeInfo();
    if (auto* option = DataManager::LocalOption(); option && option->Option_BGM)
        AudioManager::PlayBGM("BGM_Title", true);
    eng::Ref<LobbyScene> self(this);
    // The opening popups hang on this completion, so they wait until the ad has ended or follow at
    // once when no ad is due.
    ShowInterstitialAD([self](eng::Object* sender) {
        if (self) self->AfterInterstitial(sender);
    });
    // The flag is static and outlives the scene, so coming back to the lobby does not send the
    // event again.
    if (!AppEventManager::Already__SOUND_SETTING_SEND_ON_LOBBY) {
        AppEventManager::APPEVENT_SESSION_SOUND_SETTING("2. Lobby Scence");
        AppEventManager::Already__SOUND_SETTING_SEND_ON_LOBBY = true;
    }
}

// Treats every type other than CAREER as special, and stores that two-way result back in
// CurrentEnteredEpisodeType at the end. The progress record, the container and the network message
// all follow the same choice.
void LobbyScene::SwitchEpisode() {
    bool special = DataManager::CurrentEnteredEpisodeType != EPISODE_TYPE::CAREER;
    // Both stay 0 if the matching progress record is missing.
    int no = 0, sub = 0;
    if (special) {
        if (auto* s = DataManager::SpecialEpisodeProgress())
            no = CurrentEpisodeNo(*s), sub = CurrentEpisodeSubNo(*s);
    } else if (auto* c = DataManager::EpisodeProgress()) {
        no = CurrentEpisodeNo(*c), sub = CurrentEpisodeSubNo(*c);
    }
    eng::Ref<LobbyScene> self(this);
    auto done = [self] {
        if (self) self->OnEpisodeLoadDone();
    };
    if (special && specialEpisodeDataContainer)
        specialEpisodeDataContainer->LoadEpsodeData(no, sub, uiSlotItemSelectWindow.Get(), done, false);
    else if (!special && episodeDataContainer)
        episodeDataContainer->LoadEpisodeData(no, sub, uiSlotItemSelectWindow.Get(), done, false);
    EPISODE_TYPE kind = special ? EPISODE_TYPE::SPECIAL : EPISODE_TYPE::CAREER;
    NetworkMessageFunctions::Net_SwitchEpisode(GlobalFunctions::GetEpisodeCode(no, sub), kind);
    DataManager::CurrentEnteredEpisodeType = kind;
}

void LobbyScene::OnEpisodeLoadDone() {
    // This block finishes the login hand-over. Destroying the object at its end means later
    // episode switches no longer find it and skip straight to the window check.
    if (eng::Object* login = eng::World::FindObject("LoginScene")) {
        if (auto* career = DataManager::EpisodeProgress())
            EpisodeAssetManager::CheckAndDownloadLatterEpisodes(career->lastEpisodeCode);
        if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("03. Loading Resources Finished");
        eng::Object::Destroy(login);
    }
    // Covers a load that was started from the selection window. An inactive window is left alone.
    if (uiEpisodeSelectWindow && uiEpisodeSelectWindow->IsActiveAndEnabled())
        uiEpisodeSelectWindow->OnClose();
}

// Fills the storage in two stages: first from the local cache, so a record is there early if one
// exists, then from the answer to Net_LoadLevel, which replaces it.
void LobbyScene::PrepareLevelData() {
    int level = CurrentLevel();
    auto& storage = LobbyToLevel();
    if (auto* levels = DataManager::LevelData()) {
        auto cached = levels->GetLevelData(level);
        // Stores a copy, or clears the field when the cache has no such level, so a record from an
        // earlier level can't linger.
        storage.loadLevelData = cached ? std::optional<LevelData>(*cached) : std::nullopt;
    }
    eng::Ref<LobbyScene> self(this);
    // The level is captured by value, so the error log names the level that was asked for even if
    // the player's level has since changed.
    NetworkMessageFunctions::Net_LoadLevel(
        [self, level](bool fromServer, std::shared_ptr<LevelData> record,
                      const std::vector<LevelData>& subs) {
            if (!self) return;
            self->myLog.Log(std::string("Load Success : ") + (fromServer ? "True" : "False"));
            auto& s = LobbyToLevel();
            // Replaces the cached copy whatever the answer holds, so a null record empties the
            // field.
            s.loadLevelData = record ? std::optional<LevelData>(*record) : std::nullopt;
            s.loadSubLevelData = subs;
            if (!record && !fromServer) {
                self->myLog.LogError(eng::Format("PrepareLevelData -> level data load failed : {0}", level));
                PopupManager::Instance().ShowPopup("PopUpConnectionLost", false);
            }
        },
        DataManager::GetTVUID(), level);
}

// Every path ends in the completion: at once with a null sender when ads are not allowed or the
// player is offline, otherwise when the ad manager reports back.
void LobbyScene::ShowInterstitialAD(std::function<void(eng::Object*)> completion) {
    auto& storage = LobbyToLevel();
    if (storage.canShowInterstitialAD && !GlobalFunctions::IsOffline()) {
        // Counts requests, not views, because it rises before the outcome is known. Over six
        // requests the starter pack flag is set at the third and the sixth.
        ++storage.interstitialShowCount;
        if (storage.interstitialShowCount % 3 == 0)
            if (auto* stats = DataManager::StatisticInfo()) stats->forceOpenStarterPackPopup = true;
        // Only an ad that was shown and dismissed has a sender, and only that one is a view.
        eng::Ref<LobbyScene> self(this);
        // The completion runs even if the scene has gone, but then with a null sender, the same as
        // for an ad that was not shown.
        GoogleMobileAdsManager::Instance()->ShowInterstitial([self, completion](bool shown) {
            if (completion) completion(shown && self ? self->ObjectPtr() : nullptr);
        });
        AppEventManager::AppEvent_INTERSTITAL_AD_WATCHING_STARTED(Enum_AD_Type::Clear_Count);
        return;
    }
    if (completion) completion(nullptr);
}

// A null sender skips the view report but not the popups. Without a popup sequence the closing
// step is called directly, so the first-lobby check still happens.
void LobbyScene::AfterInterstitial(eng::Object* sender) {
    if (sender) NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::INTERSTITIAL);
    eng::Ref<LobbyScene> self(this);
    if (initialPopUpSequence)
        initialPopUpSequence->CheckStart([self] {
            if (self) self->AllInitialPopUpClosed();
        });
    else
        AllInitialPopUpClosed();
}

void LobbyScene::AllInitialPopUpClosed() {
    if (!DataManager::IsFirstLobbyOnThisSession) return;
    // Cleared before the episode check, so that check is made once per session and later lobby
    // visits return above.
    DataManager::IsFirstLobbyOnThisSession = false;
    CheckMyMaxEpisode();
}

void LobbyScene::CheckMyMaxEpisode() {
    auto* career = DataManager::EpisodeProgress();
    if (DataManager::CurrentEnteredEpisodeType != EPISODE_TYPE::CAREER || !career) return;
    // Opens the episode window when the current code is below the player's maximum. Equal codes
    // leave it closed.
    if (career->currentEpisodeCode < GetMyMaxEpisodeCode(*career) && UiEpisodeWindowBroker)
        UiEpisodeWindowBroker->OnEpisodeWindowOpen();
}

// A player who has cleared the last level gets the alert and returns before the lives check, which
// OnRandomLevelStart makes for itself.
void LobbyScene::OnLevelStart() {
    auto* user = DataManager::UserInfo();
    if (user && user->IsMaxLevelCleared()) {
        eng::Ref<LobbyScene> self(this);
        // The closed action runs later, so it holds the alert through an eng::Ref and tests it
        // before reading IsPlay.
        if (auto* alert = PopupManager::Instance().ShowPopup<PopUpMaxLevelAlert>("PopUpMaxLevelAlert", true))
            alert->SetPopupClosedAction([self, r = eng::Ref<PopUpMaxLevelAlert>(*alert)] {
                // Only the alert's play button leads on; a plain close does nothing.
                if (self && r && r->IsPlay) self->OnRandomLevelStart();
            });
        return;
    }
    BackButtonHandler::Instance()->ExecuteAll();
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::LevelStart);
    if (HasLives())
        CheckHardLevelAndShowPopUp();
    else
        ShowLifePopup();
}

// Chooses the start popup from the cached record's hard flag. Without a record it shows the
// connection popup when offline, and otherwise asks for the levels and opens nothing on this
// press.
void LobbyScene::CheckHardLevelAndShowPopUp() {
    auto* levels = DataManager::LevelData();
    if (auto record = levels ? levels->GetNowLevelData() : nullptr) {
        Queue(record->isHardLevel ? "PopUpLevelStartHard" : "LevelStartPopup");
        return;
    }
    if (GlobalFunctions::IsOffline()) {
        Queue("PopUpConnectionLost");
        return;
    }
    // The player presses start again once the cache has the level.
    if (levels)
        levels->CheckAndUpdateLevelData(GameOptionInfo::GameLevelVersion, CurrentLevel(),
                                        GameOptionInfo::MaxLevel);
}

// The free function needs its ::game:: qualifier, because inside the class the plain name finds
// this member, which takes no arguments.
void LobbyScene::ShowLifePopup() {
    eng::Ref<LobbyScene> self(this);
    ::game::ShowLifePopup(true, [self] {
        if (self) self->onWhenLifeGets();
    });
}

// Checks the lives again before resuming. It resumes at OnLevelStart even if the popup came from
// OnRandomLevelStart, so a player past the last level meets the alert again.
void LobbyScene::onWhenLifeGets() {
    if (HasLives()) OnLevelStart();
}

void LobbyScene::OnRandomLevelStart() {
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::LevelStart);
    if (!HasLives()) {
        ShowLifePopup();
        return;
    }
    auto* levels = DataManager::LevelData();
    // A bound of -1 is taken to mean that no levels are stored, so there is nothing to pick from
    // and the whole range is requested first.
    if (!levels || levels->minLevelStored() == -1 || levels->maxLevelStored() == -1) {
        RequestAllLevel();
        return;
    }
    BackButtonHandler::Instance()->ExecuteAll();
    Queue("PopUpRandomLevelStart");
}

// Downloads the levels a random start needs. The answer then performs the last two steps of
// OnRandomLevelStart, which returned early to get here.
void LobbyScene::RequestAllLevel() {
    if (GlobalFunctions::IsOffline()) {
        Queue("PopUpConnectionLost");
        return;
    }
    auto* blocker = UILoadingBlocker::Instance();
    if (blocker) blocker->ShowLoadingBlocker(false);
    auto* levels = DataManager::LevelData();
    bool asked =
        levels && levels->CheckAndUpdateLevelDataFrom(GameOptionInfo::GameLevelVersion, CurrentLevel(),
                                                      GameOptionInfo::MaxLevel, [] {
                                                          // Looked up again instead of capturing the pointer
                                                          // from above, which may no longer be valid when the
                                                          // answer arrives. The callback captures nothing, so
                                                          // it does not depend on the scene.
                                                          if (auto* b = UILoadingBlocker::Instance())
                                                              b->CloseLoadingBlocker();
                                                          BackButtonHandler::Instance()->ExecuteAll();
                                                          Queue("PopUpRandomLevelStart");
                                                      });
    // With nothing to fetch no answer comes to take the blocker down.
    if (!asked && blocker) blocker->CloseLoadingBlocker();
}

// The offline test comes first, so an offline player sees the connection popup even when the piggy
// bank is off.
void LobbyScene::OnClickPiggyBankIcon() {
    if (GlobalFunctions::IsOffline()) {
        PopupManager::Instance().ShowPopup("PopUpConnectionLost", false);
        return;
    }
    if (!PiggyBankRules::IsOnPiggy()) return;
    RequestPiggyInfo();
}

void LobbyScene::RequestPiggyInfo() {
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker(false);
    eng::Ref<LobbyScene> self(this);
    NetworkMessageFunctions::Net_PiggyBankInfo([self](bool ok) {
        // Taken down before the result and the scene are tested, so a failed request or a closed
        // lobby does not leave the blocker up.
        if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
        if (ok && self) self->PopUpPiggyBank();
    });
}

void LobbyScene::PopUpPiggyBank() { Queue("PopUpPiggyBank"); }

void LobbyScene::ScreenShotShare() {
    UILobbyMain::HideBars();
    eng::Ref<LobbyScene> self(this);
    // The delay gives the bars time to slide out of the picture before the capture is asked for.
    eng::Timers::After(
        0.6,
        [self] {
            if (!self || !self->screenShotCapture) return;
            self->screenShotCapture->TakeScreenShot([self](std::shared_ptr<eng::Texture> texture) {
                if (!self) return;
                // Filled by copying, so the popup data does not point into the progress record. It
                // keeps its default values when there is no current progress.
                EpisodeProgressInfo info;
                if (DataManager::CurrentEnteredEpisodeType == EPISODE_TYPE::SPECIAL) {
                    if (auto* s = DataManager::SpecialEpisodeProgress())
                        if (auto* i = CurrentEpisodeProgressInfo(*s)) info = *i;
                } else if (auto* c = DataManager::EpisodeProgress()) {
                    if (auto* i = CurrentEpisodeProgressInfo(*c)) info = *i;
                }
                if (auto* popup =
                        PopupManager::Instance().ShowPopup<PopUpEpisodeShare>("PopUpEpisodehare", true)) {
                    popup->SetScreenShot(texture, self->screenShotCapture->FilePathScreenShot);
                    popup->SetData(info);
                }
            });
            // Runs as soon as the capture call returns, not from the callback that receives the
            // texture.
            UILobbyMain::ShowBars(false);
        },
        {.owner = this});
}

} // namespace game
