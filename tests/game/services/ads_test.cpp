/*
 * Drives GoogleMobileAdsManager and its SdkAdsMediation adapter against a scripted desktop ad
 * backend. A test sets load time, watch time and failures in the script, makes a request through
 * the manager and lets time pass with Run, during which loads finish and ad events arrive.
 * Rewarded answers are collected in a list, so a missing or repeated answer shows as a wrong
 * length. The backend is ready 0.3 s after InitAD and a load takes 1 s unless a test changes it;
 * the Run lengths are chosen around these times.
 */
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/rewarded_ad_screen.h"
#include "platform/ads.h"
#include "platform/attribution.h"
#include "platform/social.h"
#include "services_fixture.h"

using namespace game;

namespace {

class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        RewardedAdScreen::Enabled = false; // the service alone; the card has its own test
        SdkAdsMediation::RewardedAdUnitId = "rv-unit";
        SdkAdsMediation::InterstitialAdUnitId = "is-unit";
        ads().Script().loadSeconds = 1.0;
        ads().Script().watchSeconds = 5.0;
    }
    static platform::DesktopAdMediation& ads() { return platform::DesktopAdMediation::Current(); }
    static GoogleMobileAdsManager& facade() { return *GoogleMobileAdsManager::Instance(); }
    // The cast holds only after InitAD with SDK_MEDIATION; before that the manager has no adapter
    // to return.
    static SdkAdsMediation& adapter() { return *static_cast<SdkAdsMediation*>(facade().targetMediation()); }
    // Started and with a rewarded ad loaded.
    void Ready() {
        facade().InitAD(MEDIATION_TYPE::SDK_MEDIATION);
        // 0.3 s to initialise and 1 s to load end at 1.3 s, well inside the 2 s.
        Run(2.0);
        ASSERT_TRUE(adapter().IsInit);
        ASSERT_TRUE(facade().IsReadyRewardAD());
    }
    AdResultCallback Recorder() {
        return [this](bool r) { results.push_back(r); };
    }
    static std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (const auto& e : platform::DesktopSocial::Current().Events())
            if (e.name == "REWARD_AD_WATCHING_STARTED")
                steps.push_back(std::get<std::string>(e.params[0].second));
        return steps;
    }
    static bool Attributed(const std::string& name) {
        for (const auto& e : platform::DesktopAttribution::Current().Events())
            if (e.name == name) return true;
        return false;
    }
    std::vector<bool> results;
};

TEST_F(AdsTest, RewardThenCloseAnswersTrueOnce) {
    Ready();
    facade().RewardADRequest(Enum_AD_Type::Lobby_reward, Recorder());
    ASSERT_TRUE(ads().Showing());
    // Past the 5 s of watching, so the reward arrives while the ad is still open. The close that
    // follows must not add a second answer.
    Run(5.5);
    EXPECT_EQ(results, std::vector<bool>{true});
    ads().Close();
    Run(0.3);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Steps(), (std::vector<std::string>{"AD_Start", "AD_to_game"}));
    EXPECT_TRUE(Attributed("tv_ad_rv_requested"));
    EXPECT_TRUE(Attributed("af_ad_impression"));
    EXPECT_TRUE(Attributed("tv_ad_rv_completed"));
}

TEST_F(AdsTest, EveryOtherPathAnswersFalseExactlyOnce) {
    // Not ready: false inside the request.
    facade().InitAD(MEDIATION_TYPE::SDK_MEDIATION);
    // Set before any time passes, so the first load, which starts at 0.3 s, already hangs.
    ads().Script().loadsHang = true;
    Run(0.5);
    facade().RewardADRequest(Enum_AD_Type::Life_Popup, Recorder());
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Steps().back(), "AD_Not_Ready");
    ads().Script().loadsHang = false;
    Run(2.0);

    // Closed before the reward: false at the hidden event, no completion sent.
    facade().RewardADRequest(Enum_AD_Type::Life_Popup, Recorder());
    // 2 s of the 5 s are watched, so no reward has been earned at the close.
    Run(2.0);
    ads().Close();
    Run(0.3);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(Attributed("tv_ad_rv_completed"));

    // Failed to display: false, and a new load starts.
    Run(2.0);
    ASSERT_TRUE(facade().IsReadyRewardAD());
    // One code fails one display; the entry is used up by the next show.
    ads().Script().displayFailures.push_back(7);
    facade().RewardADRequest(Enum_AD_Type::Life_Popup, Recorder());
    Run(0.3);
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    // Longer than a whole 5 s watch, so a late second answer would have turned up by now.
    Run(10.0);
    EXPECT_EQ(results.size(), 3u);
}

TEST_F(AdsTest, LoadFailuresBackOffAndASuccessStartsAgain) {
    EXPECT_EQ(SdkAdsMediation::RetryDelay(1), 2.0);
    EXPECT_EQ(SdkAdsMediation::RetryDelay(6), 64.0);
    // The delay doubles from 2 s and stops growing at the sixth attempt: the ninth would otherwise
    // wait 512 s.
    EXPECT_EQ(SdkAdsMediation::RetryDelay(9), 64.0);
    ads().Script().loadSeconds = 0.0;
    // One entry is used per load, so the fourth load succeeds.
    ads().Script().loadFailures = {3, 3, 3};
    facade().InitAD(MEDIATION_TYPE::SDK_MEDIATION);
    Run(0.5); // initialised at 0.3, the first load failed at once
    EXPECT_EQ(adapter().rewardedRetryAttempt, 1);
    const int first = ads().LoadCount(platform::AdFormat::Rewarded);
    Run(1.6);
    EXPECT_EQ(ads().LoadCount(platform::AdFormat::Rewarded), first);
    Run(0.4); // 2 s after the first failure
    EXPECT_EQ(adapter().rewardedRetryAttempt, 2);
    // The second failure came at 2.3 s and waits 4 s, so the third comes at 6.3 s; the clock now
    // reads 6.5 s.
    Run(4.0);
    EXPECT_EQ(adapter().rewardedRetryAttempt, 3);
    // The next retry is due at 6.3 + 8 = 14.3 s. This stops at 14.1 s and the next Run at 14.5 s,
    // one on each side of it.
    Run(7.6);
    EXPECT_EQ(adapter().rewardedRetryAttempt, 3); // 8 s after the third failure, not before
    Run(0.4);
    EXPECT_EQ(adapter().rewardedRetryAttempt, 0); // the fourth load succeeded
    EXPECT_TRUE(facade().IsReadyRewardAD());
}

TEST_F(AdsTest, AWaitingLoadHandlerIsCalledOnceAndCanBeWithdrawn) {
    facade().InitAD(MEDIATION_TYPE::SDK_MEDIATION);
    // Initialised at 0.3 s but not loaded until 1.3 s, so both handlers below have to wait.
    Run(0.5);
    eng::Object* owner = eng::Object::Create("waiter");
    int calls = 0, withdrawnCalls = 0;
    AdLoadedHandler handler(owner, "OnAdLoadedCallback", [&] { ++calls; });
    AdLoadedHandler other(owner, "Other", [&] { ++withdrawnCalls; });
    EXPECT_FALSE(facade().IsReadyRewardAD(handler));
    EXPECT_FALSE(facade().IsReadyRewardAD(other));
    // A handler is recognised by its owner and name: this new one with an empty function withdraws
    // the one registered as Other.
    facade().RemoveRVOnLoadCallback(AdLoadedHandler(owner, "Other", [] {}));
    Run(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(withdrawnCalls, 0);
    EXPECT_EQ(adapter().PendingLoadHandlers(), 0u);
}

TEST_F(AdsTest, OfflineStartWaitsForTheNetworkThenInitialisesOnce) {
    online_ = false;
    facade().InitAD(MEDIATION_TYPE::SDK_MEDIATION);
    Run(3.0);
    EXPECT_EQ(ads().InitialiseCount(), 0);
    online_ = true;
    // Initialising has to follow within 1.05 s of the network's return, and the 5 s after it must
    // not bring a second one.
    Run(1.05);
    EXPECT_EQ(ads().InitialiseCount(), 1);
    Run(5.0);
    EXPECT_EQ(ads().InitialiseCount(), 1);
    EXPECT_TRUE(adapter().IsInit);
}

TEST_F(AdsTest, AReplacedAdapterHearsNothingMore) {
    Ready();
    const std::size_t handlers = ads().HandlerCount();
    facade().InitAD(MEDIATION_TYPE::SDK_MEDIATION); // the login scene again
    Run(2.0);
    // The new adapter registers its handlers and the old one takes its own away, so the total
    // stays the same. A leftover handler would also double the answers or the logged steps checked
    // below.
    EXPECT_EQ(ads().HandlerCount(), handlers);
    facade().RewardADRequest(Enum_AD_Type::x2_Coin, Recorder());
    Run(5.5);
    ads().Close();
    Run(0.3);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Steps(), (std::vector<std::string>{"AD_Start", "AD_to_game"}));
}

TEST_F(AdsTest, InterstitialCompletesWhenNotReadyWhenItFailsToDisplayAndWhenDismissed) {
    int done = 0, shown = 0;
    // Counts each completion, and adds 1 to shown only when the callback reports that the ad was
    // seen.
    auto complete = [&](bool s) { ++done, shown += s; };
    facade().ShowInterstitial(complete); // no adapter yet
    EXPECT_EQ(done, 1);
    Ready();
    facade().ShowInterstitial(complete); // never set up: at once
    EXPECT_EQ(done, 2);
    // InitAD does not set up interstitials; without this call they stay unready, as the check
    // above shows.
    adapter().InitializeInterstitialAds();
    Run(2.0);
    ads().Script().displayFailures.push_back(5);
    facade().ShowInterstitial(complete);
    // A display failure is reported later as an event, unlike the two cases above, which complete
    // inside the call.
    EXPECT_EQ(done, 2);
    Run(0.3);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(shown, 0); // nobody saw any of these
    Run(2.0);            // reloaded after the failure
    facade().ShowInterstitial(complete);
    ASSERT_TRUE(ads().Showing());
    ads().Close();
    Run(0.3);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(shown, 1); // only the one shown and dismissed
}

} // namespace
