/*
 * Handles the button presses of the lobby's and the level's option popups and brings their
 * switches in line with the stored options as they open. The lobby's does so just before its
 * opening animation, the level's in its start step. Switch presses go through the shared toggles
 * and then to analytics, while social login, logout and quitting are handed to process-wide
 * managers.
 */
#include "game/services/options/option_popup.h"

#include "engine/app/app.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/net/data/user_info.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/services/social/sdk_initializer.h"
#include "platform/device.h"
#include "platform/social.h"

namespace game {

// --- OptionPopup ---------------------------------------------------------------------------------

void OptionPopup::PlayPopupInAnimation() {
    const bool loggedIn = platform::Social::Instance().IsLoggedIn();
    if (fbConnectButton) fbConnectButton->SetActive(!loggedIn);
    if (fbDisonnectButton) fbDisonnectButton->SetActive(loggedIn);
    // This calls the shared toggles directly, not OnToggleSFX or OnToggleBGM, so opening the popup
    // sends no analytics event. The result is ignored: without stored options the popup still
    // opens.
    ShowStoredOptions();
    SimplePopup::PlayPopupInAnimation();
    if (cauidText) cauidText->SetText(DataManager::GetTVUID());
    if (verText) verText->SetText("v. " + platform::Device::AppVersion());
}

void OptionPopup::OnToggleSFX() {
    // The toggle comes first because it raises the count that the event sends. Opening has already
    // added two, so the first press reports three more than before the popup opened.
    ToggleSFX();
    AppEventManager::AppEvent_SESSION_SOUND_CHECK(kSoundCheckPlace,
                                                  UserStatisticInfo::GetSoundStateChangeCount());
}

void OptionPopup::OnToggleBGM() {
    ToggleBGM();
    AppEventManager::AppEvent_SESSION_SOUND_CHECK(kSoundCheckPlace,
                                                  UserStatisticInfo::GetSoundStateChangeCount());
}

// The quit goes out between frames, as a window close does: sent from inside this press, the
// rest of the frame would run with every manager already let go.
void OptionPopup::OnGameExit() { eng::App::RequestQuitFromGame(); }

void OptionPopup::OnDisconnectFB() {
    if (auto* login = FacebookLogin::Instance()) login->FBLogout();
    // The restart runs even when there is no login object to log out from.
    SceneController::ResetAndRestartGame();
}

void OptionPopup::OnConnectFB() {
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker();
    auto* login = FacebookLogin::Instance();
    if (!login) return;
    // The answer may come after this popup has gone; it touches only process-wide managers.
    login->FBLogin([](bool loggedIn) {
        // The blocker is looked up again when the answer comes, not captured, and it is closed on
        // success and on failure. A failed login does nothing more.
        if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
        if (loggedIn) SceneController::ResetAndRestartGame();
    });
}

// --- PopUpOptionIngame ---------------------------------------------------------------------------

void PopUpOptionIngame::OnStart() {
    PopUpForIngame::OnStart();
    ShowStoredOptions();
}

void PopUpOptionIngame::OnToggleSFX() {
    ToggleSFX();
    AppEventManager::AppEvent_SESSION_SOUND_CHECK(kSoundCheckPlace,
                                                  UserStatisticInfo::GetSoundStateChangeCount());
}

void PopUpOptionIngame::OnToggleBGM() {
    ToggleBGM();
    AppEventManager::AppEvent_SESSION_SOUND_CHECK(kSoundCheckPlace,
                                                  UserStatisticInfo::GetSoundStateChangeCount());
}

void PopUpOptionIngame::GameExit() {
    // The library can rename the confirmation popup; the literal serves only when no library
    // exists.
    std::string quit =
        PopupLibrary::Instance() ? PopupLibrary::Instance()->IngameQuitPopUp : "IngameQuitPopUp";
    PopupManager::Instance().ShowPopup(quit, true);
    Close();
}

void PopUpOptionIngame::Resume() { Close(); }

} // namespace game
