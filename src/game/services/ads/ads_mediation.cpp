/*
 * Drives rewarded and interstitial ads through the platform mediation service. InitAD waits for a
 * network if needed, then registers a handler and starts the SDK, whose Initialised event leads to
 * the first rewarded load. From then on service events move things along: failed loads schedule
 * retries, and finished ads trigger the next load. A request stores its callback in a member slot,
 * and the event that settles it empties the slot before calling, so an answer is given at most
 * once.
 */
#include "game/services/ads/ads_mediation.h"

#include "engine/io/log.h"
#include "game/framework/global_functions.h"
#include "game/services/analytics/app_event_manager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr const char* kTag = "Ads";
using platform::AdEventKind;
using platform::AdFormat;
} // namespace

void SdkAdsMediation::Log(std::string_view line) { eng::Log::Info(kTag, line); }

// One failure gives 2 seconds, three give 8, and six or more stay at 64.
double SdkAdsMediation::RetryDelay(int failures) { return std::pow(2.0, std::min(6, failures)); }

SdkAdsMediation::~SdkAdsMediation() {
    // The timers and handlers hold a raw pointer to this adapter, so they have to go before it
    // does.
    watcher_.Cancel();
    for (auto& timer : timers_)
        timer.Cancel();
    // Handler ids belong to the service that issued them. If another instance is current by now,
    // the stored pointer is only compared, not used.
    if (service_ && service_ == &platform::AdMediation::Instance())
        for (auto id : handlers_)
            service_->RemoveHandler(id);
}

// --- initialisation -------------------------------------------------------------------------

void SdkAdsMediation::InitAD() {
    if (GlobalFunctions::IsOffline()) {
        StartOnlineWatcher();
        return;
    }
    auto& service = platform::AdMediation::Instance();
    // With a different service the old ids mean nothing, so they are forgotten, and the flags are
    // reset to let the per-format handlers register again.
    if (service_ != &service) {
        service_ = &service;
        handlers_.clear();
        rewardedHandlers_ = interstitialHandlers_ = false;
    }
    // A repeated InitAD keeps the existing handler; a second one would run OnSdkInitialised twice
    // for one event.
    if (handlers_.empty())
        handlers_.push_back(service.AddHandler([this](const platform::AdEvent& e) {
            if (e.kind == AdEventKind::Initialised) OnSdkInitialised();
        }));
    service.Initialise(MediationSdkKey);
}

// Checks at once and then every second while not initialised; the first online check starts
// the set-up and ends the watcher.
void SdkAdsMediation::StartOnlineWatcher() {
    // One watcher is enough, however often InitAD is called while offline.
    if (watcher_.IsPending()) return;
    auto check = [this] {
        if (IsInit || GlobalFunctions::IsOffline()) return false;
        Log("once network is changed to online");
        // Cancelled before InitAD: should the network drop again in between, InitAD comes back to
        // StartOnlineWatcher, which would return early on a watcher still pending.
        watcher_.Cancel();
        InitAD();
        return true;
    };
    if (check()) return;
    watcher_ = eng::Timers::Every(1.0, [check] { check(); }, {.realTime = true, .keep = true});
}

void SdkAdsMediation::OnSdkInitialised() {
    Log("ad mediation SDK is initialised");
    InitializeRewardedAds();
    IsInit = true;
}

// --- rewarded -------------------------------------------------------------------------------

void SdkAdsMediation::InitializeRewardedAds() {
    // The flag keeps a second initialisation from adding a second handler, which would deliver
    // each event twice. The load below is still issued again.
    if (!rewardedHandlers_) {
        rewardedHandlers_ = true;
        handlers_.push_back(platform::AdMediation::Instance().AddHandler([this](const platform::AdEvent& e) {
            // Events of both formats arrive through the same service, so each handler picks out
            // its own.
            if (e.kind != AdEventKind::Initialised && e.format == AdFormat::Rewarded) OnRewardedEvent(e);
        }));
    }
    LoadRewardedAd();
}

void SdkAdsMediation::LoadRewardedAd() {
    Log("Loading...");
    platform::AdMediation::Instance().Load(AdFormat::Rewarded, RewardedAdUnitId);
}

void SdkAdsMediation::Retry(double seconds, void (SdkAdsMediation::*load)()) {
    // Timers that have fired are dropped first; otherwise the list would grow by one with each
    // failed load.
    std::erase_if(timers_, [](const eng::TimerHandle& t) { return !t.IsPending(); });
    timers_.push_back(
        eng::Timers::After(seconds, [this, load] { (this->*load)(); }, {.realTime = true, .keep = true}));
}

// Reward and Hidden both end here. After a reward the callback gets true and the slot is empty, so
// the later Hidden does nothing; without a reward, Hidden delivers false. Emptying the slot first
// also lets the callback start a new request without having its new callback wiped.
void SdkAdsMediation::CallResult(bool result) {
    if (!UserRewardResultCallBack) return;
    AdResultCallback callback = std::move(UserRewardResultCallBack);
    UserRewardResultCallBack = nullptr; // cleared before the call: nothing later reaches it
    callback(result);
}

void SdkAdsMediation::OnRewardedEvent(const platform::AdEvent& e) {
    switch (e.kind) {
    case AdEventKind::Loaded: {
        Log("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
        // The list is moved out before the calls, so a handler may ask IsReadyRewardAD again and
        // queue itself for the next load without disturbing this loop. Each entry serves one load.
        std::vector<AdLoadedHandler> waiting = std::move(loadHandlers_);
        loadHandlers_.clear();
        for (const auto& handler : waiting)
            handler();
        break;
    }
    case AdEventKind::LoadFailed:
        Log("Rewarded ad failed to load with error code: " + std::to_string(e.errorCode));
        // Counted before the delay is worked out, so the first failure waits 2 seconds rather than
        // 1.
        ++rewardedRetryAttempt;
        Retry(RetryDelay(rewardedRetryAttempt), &SdkAdsMediation::LoadRewardedAd);
        break;
    case AdEventKind::DisplayFailed:
        Log("Rewarded ad failed to display with error code: " + std::to_string(e.errorCode));
        LoadRewardedAd();
        CallResult(false);
        break;
    case AdEventKind::Displayed:
        Log("Rewarded ad displayed");
        break;
    case AdEventKind::Clicked:
        Log("Rewarded ad clicked");
        break;
    case AdEventKind::Reward:
        Log("Rewarded ad received reward");
        // Remembered beyond the callback, because Hidden still needs it to decide on the
        // completion event.
        resultOfRV = true;
        AppEventManager::AppEvent_REWARD_AD_WATCHING_COMPLETED(currentADType);
        CallResult(true);
        break;
    case AdEventKind::Hidden: {
        Log("Rewarded ad dismissed");
        LoadRewardedAd();
        AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step::AD_to_game, currentADType);
        // The copy serves both the result and the attribution, whatever the callback does to the
        // member. The reset below keeps this reward from counting for the next ad.
        const bool rewarded = resultOfRV;
        CallResult(rewarded);
        if (rewarded) AppEventForAttribution::SendADEvent(AttributionInAppEvents::AD_REWARD_COMPLETED);
        resultOfRV = false;
        break;
    }
    case AdEventKind::Initialised:
        break;
    }
}

// When no ad is ready this also starts a load and queues the handler. A handler passed in while an
// ad is ready is not kept.
bool SdkAdsMediation::IsReadyRewardAD(const AdLoadedHandler& onAdLoadedCallback) {
    if (platform::AdMediation::Instance().IsReady(AdFormat::Rewarded, RewardedAdUnitId)) return true;
    LoadRewardedAd();
    if (onAdLoadedCallback.IsSet()) loadHandlers_.push_back(onAdLoadedCallback);
    return false;
}

void SdkAdsMediation::RemoveRVOnLoadCallback(const AdLoadedHandler& onAdLoadedCallback) {
    // Removes the first equal entry only: a handler queued by two calls needs two removals. An
    // unknown handler is ignored.
    auto it = std::find(loadHandlers_.begin(), loadHandlers_.end(), onAdLoadedCallback);
    if (it != loadHandlers_.end()) loadHandlers_.erase(it);
}

void SdkAdsMediation::RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback) {
    // Stored before Show, so the events of this ad find the callback and the placement they report
    // on.
    UserRewardResultCallBack = std::move(resutlCallback); // an earlier one is dropped uncalled
    currentADType = adType;
    auto& service = platform::AdMediation::Instance();
    if (service.IsReady(AdFormat::Rewarded, RewardedAdUnitId)) {
        Log("Showing");
        service.Show(AdFormat::Rewarded, RewardedAdUnitId);
        AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step::AD_Start, adType);
        AppEventForAttribution::SendADEvent(AttributionInAppEvents::AD_REWARD_REQUESTED);
        AppEventForAttribution::SendADEventImpression(AttributionInAppEvents::AD_IMPRESSION,
                                                      AD_TYPE::Rewarded);
        return;
    }
    Log("Ad not ready");
    LoadRewardedAd();
    AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step::AD_Not_Ready, adType);
    // The caller hears false before this method returns, and the load begun above serves a later
    // request.
    CallResult(false);
}

void SdkAdsMediation::RewardADRequest(Enum_AD_Type adType, AdResultCallback resutlCallback,
                                      std::function<void()>) {
    RewardADRequest(adType, std::move(resutlCallback));
}

// --- interstitial ---------------------------------------------------------------------------

void SdkAdsMediation::InitializeInterstitialAds() {
    // Calling this again adds no handler but does start another load.
    if (!interstitialHandlers_) {
        interstitialHandlers_ = true;
        handlers_.push_back(platform::AdMediation::Instance().AddHandler([this](const platform::AdEvent& e) {
            if (e.kind != AdEventKind::Initialised && e.format == AdFormat::Interstitial)
                OnInterstitialEvent(e);
        }));
    }
    LoadInterstitial();
}

void SdkAdsMediation::LoadInterstitial() {
    Log("Loading interstitial...");
    platform::AdMediation::Instance().Load(AdFormat::Interstitial, InterstitialAdUnitId);
}

void SdkAdsMediation::OnInterstitialEvent(const platform::AdEvent& e) {
    switch (e.kind) {
    case AdEventKind::Loaded:
        Log("Interstitial loaded");
        interstitialRetryAttempt = 0;
        break;
    case AdEventKind::LoadFailed:
        Log("Interstitial failed to load with error code: " + std::to_string(e.errorCode));
        ++interstitialRetryAttempt;
        Retry(RetryDelay(interstitialRetryAttempt), &SdkAdsMediation::LoadInterstitial);
        break;
    case AdEventKind::DisplayFailed: {
        Log("Interstitial failed to display with error code: " + std::to_string(e.errorCode));
        LoadInterstitial();
        // The lobby waits for this completion before its popups: a failed show must not hold it,
        // and it is no view.
        AdCompleteHandler done = std::move(interstitialCompleteCallBack);
        // Emptied before the call, so a completion that shows another interstitial can store its
        // own callback.
        interstitialCompleteCallBack = nullptr;
        if (done) done(false);
        break;
    }
    case AdEventKind::Hidden: {
        Log("Interstitial dismissed");
        AdCompleteHandler done = std::move(interstitialCompleteCallBack);
        interstitialCompleteCallBack = nullptr;
        // Here the completion runs before the next load is requested, while a failed display
        // requests the load first.
        if (done) done(true);
        LoadInterstitial();
        break;
    }
    default:
        break;
    }
}

void SdkAdsMediation::ShowInterstitial(AdCompleteHandler onComplete) {
    // An earlier completion still stored is replaced and never called.
    interstitialCompleteCallBack = std::move(onComplete);
    auto& service = platform::AdMediation::Instance();
    if (service.IsReady(AdFormat::Interstitial, InterstitialAdUnitId)) {
        Log("Showing interstitial");
        service.Show(AdFormat::Interstitial, InterstitialAdUnitId);
        AppEventForAttribution::SendADEvent(AttributionInAppEvents::AD_INTERSTITIAL_REQUESTED);
        AppEventForAttribution::SendADEventImpression(AttributionInAppEvents::AD_IMPRESSION,
                                                      AD_TYPE::Interstitial);
        return;
    }
    Log("Interstitial not ready");
    // Nothing ready means an immediate false. No load is started here: loads come from the set-up,
    // a retry, or the end of an earlier ad.
    AdCompleteHandler done = std::move(interstitialCompleteCallBack);
    interstitialCompleteCallBack = nullptr;
    if (done) done(false);
}

} // namespace game
