/*
 * Passes ad calls on to the adapter that InitAD makes, and answers them itself while there is
 * none. In that case a result callback gets false before the call returns, so an offer isn't left
 * waiting. On the desktop service InitAD also makes the card that draws the ads.
 */
#include "game/services/ads/google_mobile_ads_manager.h"

#include "game/services/ads/rewarded_ad_screen.h"
#include "platform/ads.h"

namespace game {

void GoogleMobileAdsManager::OnDestroyed() {
    targetMediation_.reset();
    Singleton<GoogleMobileAdsManager>::OnDestroyed();
}

void GoogleMobileAdsManager::InitAD(MEDIATION_TYPE mediationType) {
    if (mediationType == MEDIATION_TYPE::SDK_MEDIATION) {
        // make_unique builds the new adapter before the assignment drops the old one, so without
        // this reset both would exist for a moment.
        targetMediation_.reset(); // the old adapter lets go of the service first
        targetMediation_ = std::make_unique<SdkAdsMediation>();
    }
    // The desktop service shows no ads of its own: our card draws them.
    if (dynamic_cast<platform::DesktopAdMediation*>(&platform::AdMediation::Instance()))
        RewardedAdScreen::Ensure();
    if (targetMediation_) targetMediation_->InitAD();
}

void GoogleMobileAdsManager::RemoveRVOnLoadCallback(const AdLoadedHandler& onAdLoadedCallback) {
    if (targetMediation_) targetMediation_->RemoveRVOnLoadCallback(onAdLoadedCallback);
}

// Without an adapter the test stops at the null check and the handler is registered nowhere.
bool GoogleMobileAdsManager::IsReadyRewardAD(const AdLoadedHandler& onAdLoadedCallback) {
    return targetMediation_ && targetMediation_->IsReadyRewardAD(onAdLoadedCallback);
}

void GoogleMobileAdsManager::RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback) {
    if (targetMediation_) {
        targetMediation_->RewardADRequest(adType, std::move(resutlCallback));
        return;
    }
    if (resutlCallback) resutlCallback(false);
}

void GoogleMobileAdsManager::RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback,
                                             std::function<void()> rvLoadedCallback) {
    if (targetMediation_) {
        targetMediation_->RewardADRequest(adType, std::move(resutlCallback), std::move(rvLoadedCallback));
        return;
    }
    // rvLoadedCallback is dropped uncalled here, since no video will load.
    if (resutlCallback) resutlCallback(false);
}

void GoogleMobileAdsManager::ShowInterstitial(AdCompleteHandler onComplete) {
    if (targetMediation_) {
        targetMediation_->ShowInterstitial(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete(false);
}

} // namespace game
