#pragma once
// The one ad facade of the process: it holds the adapter that the login scene makes at each start
// and forwards every request to it. It knows nothing of limits; the offers test those first.
#include "game/framework/singleton.h"
#include "game/services/ads/ads_mediation.h"

#include <memory>

namespace game {

class GoogleMobileAdsManager : public Singleton<GoogleMobileAdsManager> {
public:
    // SDK_MEDIATION makes a new SDK adapter (the old one withdraws from the service); any other
    // type keeps the current one. Then the adapter's own set-up runs.
    void InitAD(MEDIATION_TYPE mediationType);
    void RemoveRVOnLoadCallback(const AdLoadedHandler& onAdLoadedCallback);
    // Without an adapter no ad can be shown: not ready, requests answer false, interstitials
    // complete at once.
    bool IsReadyRewardAD(const AdLoadedHandler& onAdLoadedCallback = {});
    void RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback);
    void RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback,
                         std::function<void()> rvLoadedCallback);
    void ShowInterstitial(AdCompleteHandler onComplete);

    AbstractAdsMediation* targetMediation() const { return targetMediation_.get(); }

protected:
    void OnDestroyed() override;

private:
    std::unique_ptr<AbstractAdsMediation> targetMediation_;
};

// The developer test panel: it removes its own object as soon as it is made, so it never shows.
class UiAdsTestPanel : public eng::Component {
protected:
    void OnCreated() override { GetObject().Destroy(); }
};

} // namespace game
