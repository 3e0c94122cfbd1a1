#pragma once
// The ad adapters behind the ad facade. The base answers "ready" and does nothing; the SDK adapter
// drives the ad mediation service: set-up once online, rewarded loads with a capped back-off, the
// one result callback of a rewarded request, and the load handlers of players who wait.
#include "engine/scene/callback.h"
#include "engine/scene/static.h"
#include "engine/time/timer.h"
#include "game/services/ads/ad_types.h"
#include "platform/ads.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

using AdLoadedHandler = eng::Callback<>;
using AdResultCallback = std::function<void(bool)>;
// Told whether an interstitial was shown and dismissed: false when none was ready or it failed
// to display, so that only an ad someone saw counts as a view.
using AdCompleteHandler = std::function<void(bool shown)>;

class AbstractAdsMediation {
public:
    virtual ~AbstractAdsMediation() = default;
    virtual void InitAD() {}
    virtual void RemoveRVOnLoadCallback(const AdLoadedHandler& onAdLoadedCallback) {}
    virtual bool IsReadyRewardAD(const AdLoadedHandler& onAdLoadedCallback) { return true; }
    virtual void RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback) {}
    virtual void RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback,
                                 std::function<void()> rvLoadedCallback) {}
    virtual void ShowInterstitial(AdCompleteHandler onComplete) {}
};

class SdkAdsMediation : public AbstractAdsMediation {
public:
    // Settings of the build; empty until the app sets them, so nothing is configured by default.
    static inline eng::Static<std::string> MediationSdkKey;
    static inline eng::Static<std::string> RewardedAdUnitId;
    static inline eng::Static<std::string> InterstitialAdUnitId;

    SdkAdsMediation() = default;
    SdkAdsMediation(const SdkAdsMediation&) = delete;
    SdkAdsMediation& operator=(const SdkAdsMediation&) = delete;
    // Withdraws its service handlers, its retry timers and its network watcher, so a replaced
    // adapter hears nothing more.
    ~SdkAdsMediation() override;

    void InitAD() override;
    void RemoveRVOnLoadCallback(const AdLoadedHandler& onAdLoadedCallback) override;
    bool IsReadyRewardAD(const AdLoadedHandler& onAdLoadedCallback) override;
    void RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback) override;
    void RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback,
                         std::function<void()> rvLoadedCallback) override;
    void ShowInterstitial(AdCompleteHandler onComplete) override;

    // Interstitial handlers and the first load; initialisation does not run it.
    void InitializeInterstitialAds();

    // 2^min(6, n) seconds after the n-th failure in a row.
    static double RetryDelay(int failures);

    bool IsInit = false;
    int rewardedRetryAttempt = 0;
    int interstitialRetryAttempt = 0;
    AdResultCallback UserRewardResultCallBack;
    Enum_AD_Type currentADType = Enum_AD_Type::etc;
    bool resultOfRV = false;
    AdCompleteHandler interstitialCompleteCallBack;

    std::size_t PendingLoadHandlers() const { return loadHandlers_.size(); }

private:
    void StartOnlineWatcher();
    void OnSdkInitialised();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void LoadInterstitial();
    void OnAdEvent(const platform::AdEvent& event);
    void OnRewardedEvent(const platform::AdEvent& event);
    void OnInterstitialEvent(const platform::AdEvent& event);
    void Retry(double seconds, void (SdkAdsMediation::*load)());
    void CallResult(bool result);
    static void Log(std::string_view line);

    std::vector<platform::AdMediation::HandlerId> handlers_;
    platform::AdMediation* service_ = nullptr; // the service the handlers were added to
    std::vector<eng::TimerHandle> timers_;
    eng::TimerHandle watcher_;
    bool rewardedHandlers_ = false;
    bool interstitialHandlers_ = false;
    std::vector<AdLoadedHandler> loadHandlers_;
};

} // namespace game
