/*
 * Passes the economy's requests on to screens and services through hooks that may be unset. An
 * unset hook is passed over, and a readiness question then answers false. The popups are opened by
 * name through PopupManager, and a reward request tries a ready ad first, then the wait hook, then
 * the wait popup.
 */
#include "game/economy/economy_links.h"

#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/analytics/app_event_manager.h"

namespace game {

namespace {
// For hooks without a result: a value returned by the hook would be dropped here.
template <class F, class... A> void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}
} // namespace

namespace links {
void UpdateTopUIInfo() { Call(TopBarLinks::UpdateTopUIInfo); }
void PlayJewelObtainEffect(int amount) { Call(TopBarLinks::PlayJewelObtainEffect, amount); }
void ShowCoinEffect() { Call(TopBarLinks::ShowCoinEffect); }
void TopUIUpFront() { Call(TopBarLinks::TopUI_UpFront); }
void TopUIRestore() { Call(TopBarLinks::TopUI_Restore); }
bool CrossPromotionReady(CrossPromotionType type) {
    return CrossPromotionLinks::IsReady && CrossPromotionLinks::IsReady(type);
}
bool ShowCrossPromotionQueued(CrossPromotionType type, std::function<void()> onClosed) {
    eng::Object* made = PopupManager::Instance().ShowPopup("CrossPromotionPopup", true);
    PopupBase* popup = made ? made->Get<PopupBase>() : nullptr;
    // On this path onClosed is discarded without being run, so the caller has to carry on by
    // itself when it gets false.
    if (!popup) return false;
    // The closed action is a DefaultPopup feature, so the popup must derive from that class for
    // onClosed to be attached.
    if (auto* d = dynamic_cast<DefaultPopup*>(popup)) d->SetPopupClosedAction(std::move(onClosed));
    if (CrossPromotionLinks::SetValueFromWhere) CrossPromotionLinks::SetValueFromWhere(*popup, type);
    return true;
}

void RequestRewardAd(Enum_AD_Type type, std::function<void(bool)> result) {
    GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
    if (ads && ads->IsReadyRewardAD()) {
        ads->RewardADRequest(type, std::move(result));
        return;
    }
    AppEventManager::AppEvent_REWARD_AD_LOAD_FAILED(type);
    // A set hook takes the place of the built-in wait popup. That popup is given a copy of result,
    // not a move, so that result can still be answered with false if it does not open.
    if (RewardAdWaitLinks::Open) return RewardAdWaitLinks::Open(type, std::move(result));
    // No ad ready: the player waits for one in the wait popup, which answers exactly once.
    if (!PopupRewardADWait::Open(type, result) && result) result(false);
}
} // namespace links

void ShowConnectionLost() { PopupManager::Instance().ShowPopup("PopUpConnectionLost", false); }

void ShowConnectionLostThenClose(PopupBase& offer) {
    // Closed first, the offer leaves the front to the notice, which then stands before anything
    // the offer's closed action opens.
    offer.Close();
    PopupManager::Instance().ShowPopup("PopUpConnectionLost", false);
}

} // namespace game
