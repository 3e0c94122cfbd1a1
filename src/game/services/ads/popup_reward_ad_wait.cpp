/*
 * Opens over an offer, asks for a rewarded ad and gives the handler to be called when one loads. A
 * loaded ad leads to OnAdLoadedCallback, its result to ADResult, and that to Close; cancelling
 * goes to Close with false. OnPopupClosed then hands adResult to the offer, so the result must be
 * set before Close.
 */
#include "game/services/ads/popup_reward_ad_wait.h"

#include "engine/time/timer.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/popup_manager.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/analytics/app_event_manager.h"

namespace game {

PopupRewardADWait* PopupRewardADWait::Open(Enum_AD_Type type, AdResultCallback callback) {
    auto* popup = PopupManager::Instance().ShowPopup<PopupRewardADWait>("PopupRewardADWait", false);
    if (popup) popup->SetPopupRewardADWait(type, std::move(callback));
    return popup;
}

// Builds the same object and method pair at each call, so the handler withdrawn later matches the
// one given to IsReadyRewardAD.
AdLoadedHandler PopupRewardADWait::LoadHandler() {
    return AdLoadedHandler(this, &PopupRewardADWait::OnAdLoadedCallback);
}

void PopupRewardADWait::SetPopupRewardADWait(Enum_AD_Type type, AdResultCallback callback) {
    adResult = false;
    if (GlobalFunctions::IsOffline()) {
        Close();
        return;
    }
    AppEventManager::AppEvent_REWARD_AD_WAIT_POPUP("REWARD_AD_START_WAIT", type);
    adType = type;
    resutlCallback = std::move(callback);
    // An ad that is ready already takes the same path as one that loads later.
    if (GoogleMobileAdsManager::Instance()->IsReadyRewardAD(LoadHandler())) OnAdLoadedCallback();
}

void PopupRewardADWait::OnAdLoadedCallback() {
    AppEventManager::AppEvent_REWARD_AD_WAIT_POPUP("REWARD_AD_WAIT_AND_WATCH_START", adType);
    // The ad's result can arrive after this popup is gone; the Ref is tested then, where a bare
    // pointer would dangle.
    eng::Ref<PopupRewardADWait> self(this);
    GoogleMobileAdsManager::Instance()->RewardADRequest(adType, [self](bool result) {
        if (self) self->ADResult(result);
    });
}

void PopupRewardADWait::ADResult(bool result) {
    adResult = result;
    Close();
}

void PopupRewardADWait::OnCancelWait() {
    AppEventManager::AppEvent_REWARD_AD_WAIT_POPUP("REWARD_AD_CANCEL_WAIT", adType);
    WithdrawLoadHandler();
    adResult = false;
    Close();
}

void PopupRewardADWait::WithdrawLoadHandler() {
    // At shutdown the manager may go before this popup does.
    if (GoogleMobileAdsManager::HasInstance())
        GoogleMobileAdsManager::Instance()->RemoveRVOnLoadCallback(LoadHandler());
}

// However the popup goes (cancel, back key, a reward), a later load must not show an ad.
void PopupRewardADWait::OnPopupClosed() {
    SimplePopup::OnPopupClosed();
    WithdrawLoadHandler();
    if (!resutlCallback) return;
    // The field is emptied before the callback is scheduled, so a second close finds nothing to
    // call. The timer holds copies of callback and result because it can run after the popup is
    // destroyed.
    AdResultCallback callback = std::move(resutlCallback);
    resutlCallback = nullptr;
    const bool result = adResult;
    // The popup behind this one becomes current in this same step; the offer's callback runs just
    // after, so that its own Close is accepted.
    eng::Timers::After(
        0.0,
        [callback, result] {
            try {
                callback(result);
            } catch (const std::exception& e) {
                TLog("PopupRewardADWait", true).LogError(std::string("Error OnPopupClosed : ") + e.what());
            }
        },
        {.realTime = true, .keep = true});
}

void PopupRewardADWait::OnDestroyed() {
    WithdrawLoadHandler();
    SimplePopup::OnDestroyed();
}

} // namespace game
