/*
 * Takes the desktop ad service through initialise, load, show and close, and compares the events a
 * handler hears with exact lists in order. A call changes the service's state, but its answer is
 * told on a later frame, so each test makes a call, steps time with Run or Step, and then looks.
 * The fixture's handler writes each event into a shared list as a line of text. Load needs a
 * finished Initialise, and Show needs a finished Load. Scripted failures, hangs and automatic
 * closing stand in for what an ad network might do.
 */
#include "platform/ads.h"
#include "platform_fixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr const char* kUnit = "0123456789abcdef";

class AdsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ads().AddHandler([this](const AdEvent& e) {
            // The code is added only when it is not zero, so a success reads "loaded" and a
            // failure reads "load failed 204".
            std::string line = AdEventName(e.kind);
            if (e.errorCode) line += " " + std::to_string(e.errorCode);
            heard.push_back(line);
        });
    }
    // Looked up anew on each use, because AdMediation::Install(nullptr) replaces the service and a
    // kept reference would still name the old one.
    static DesktopAdMediation& ads() { return DesktopAdMediation::Current(); }
    // Initialised and one rewarded ad loaded.
    void ReadyRewarded() {
        ads().Initialise("key");
        Run(0.5);
        ads().Load(AdFormat::Rewarded, kUnit);
        // Loading takes a second. Steps of 0.1 make this eleven frames, one more than the ten that
        // only just reach it.
        Run(1.1);
        ASSERT_TRUE(ads().IsReady(AdFormat::Rewarded, kUnit));
        // Drops "initialised" and "loaded", so the lists in tests that start from here begin with
        // "displayed".
        heard.clear();
    }
    std::vector<std::string> heard;
};

TEST_F(AdsTest, RewardedAdTellsEachStepOnALaterFrameAndTheRewardBeforeTheClose) {
    ads().Initialise("the-key");
    EXPECT_TRUE(heard.empty()) << "nothing is told inside the call";
    Run(0.5);
    EXPECT_TRUE(ads().IsInitialised());
    EXPECT_EQ(ads().SdkKey(), "the-key");

    ads().Load(AdFormat::Rewarded, kUnit);
    Run(0.5);
    EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded, kUnit)) << "loading takes a second";
    Run(0.6);
    EXPECT_TRUE(ads().IsReady(AdFormat::Rewarded, kUnit));

    ads().Show(AdFormat::Rewarded, kUnit);
    EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded, kUnit)) << "a shown ad is spent";
    ASSERT_TRUE(ads().Showing());
    // The reward falls due between 4.5 and 5.1 seconds of showing: at 4.0 more than half a second
    // is left, and 1.1 seconds later it has been earned.
    Run(4.0);
    EXPECT_FALSE(ads().Showing()->rewardEarned);
    EXPECT_GT(ads().SecondsToReward(), 0.5);
    Run(1.1);
    EXPECT_TRUE(ads().Showing()->rewardEarned);
    ads().Close();
    // Close ends the showing at once, while the "hidden" event still waits for the next frame.
    EXPECT_FALSE(ads().Showing());
    EXPECT_EQ(heard.back(), "reward") << "hidden comes on a later frame";
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"initialised", "loaded", "displayed", "reward", "hidden"}));
}

TEST_F(AdsTest, ClosedBeforeTheWatchTimePaysNothingAndAnInterstitialNeverPays) {
    ReadyRewarded();
    ads().Show(AdFormat::Rewarded, kUnit);
    Run(2.0);
    ads().Close();
    // With the 2 seconds already shown this makes 8, well past the watch time, so a reward timer
    // left running after the close would be heard.
    Run(6.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "hidden"}));

    heard.clear();
    ads().Load(AdFormat::Interstitial, "fedcba9876543210");
    Run(1.1);
    ads().Show(AdFormat::Interstitial, "fedcba9876543210");
    // About twice the time a rewarded ad needs, and still no "reward" may appear in the list.
    Run(10.0);
    ads().Close();
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "displayed", "hidden"}));
}

TEST_F(AdsTest, ScriptedFailuresComeOnceEachInOrder) {
    ads().Initialise("key");
    Run(0.5);
    // Each load takes one code from the front: the first fails with 204, the second with 3, and
    // the third finds the list empty and succeeds.
    ads().Script().loadFailures = {204, 3};
    ads().Script().displayFailures = {7};
    ads().Load(AdFormat::Rewarded, kUnit);
    Run(1.1);
    ads().Load(AdFormat::Rewarded, kUnit);
    Run(1.1);
    EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded, kUnit));
    ads().Load(AdFormat::Rewarded, kUnit);
    Run(1.1);
    EXPECT_TRUE(ads().IsReady(AdFormat::Rewarded, kUnit));
    ads().Show(AdFormat::Rewarded, kUnit);
    // A failed display leaves nothing showing, so there is no ad to close and no "hidden" event
    // follows.
    EXPECT_FALSE(ads().Showing());
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"initialised", "load failed 204", "load failed 3", "loaded",
                                               "display failed 7"}));
}

TEST_F(AdsTest, NoAdIsEverReadyWhenLoadsHangOrBeforeInitialising) {
    ads().Load(AdFormat::Rewarded, kUnit);
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"load failed " + std::to_string(ad_error::kNotInitialised)}));

    heard.clear();
    ads().Initialise("key");
    Run(0.5);
    ads().Script().loadsHang = true;
    ads().Load(AdFormat::Rewarded, kUnit);
    // A hanging load gives neither "loaded" nor "load failed", however long the wait. The list
    // below therefore goes straight from "initialised" to the failed display.
    Run(30.0);
    EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded, kUnit));
    ads().Show(AdFormat::Rewarded, kUnit);
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"initialised",
                                               "display failed " + std::to_string(ad_error::kNotReady)}));

    // The script lifted, the next load goes through.
    ads().Script().loadsHang = false;
    // The load left hanging above does not block a new one for the same unit.
    ads().Load(AdFormat::Rewarded, kUnit);
    Run(1.1);
    EXPECT_TRUE(ads().IsReady(AdFormat::Rewarded, kUnit));
}

TEST_F(AdsTest, EveryInitialiseIsAnsweredAndAWithdrawnHandlerHearsNothing) {
    std::vector<std::string> second;
    auto id = ads().AddHandler([&](const AdEvent& e) { second.push_back(AdEventName(e.kind)); });
    ads().Initialise("key");
    Run(0.5);
    // Only the handler with this id goes. The fixture's own stays, so it hears both answers and
    // the withdrawn one hears just the first.
    ads().RemoveHandler(id);
    ads().Initialise("key");
    Run(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"initialised", "initialised"}));
    EXPECT_EQ(second, (std::vector<std::string>{"initialised"}));
    EXPECT_EQ(ads().InitialiseCount(), 2);
}

TEST_F(AdsTest, AutoCloseAndAReplacedServiceTellNothingMore) {
    ReadyRewarded();
    // Six seconds is later than the reward, which comes after about five, so the ad pays before it
    // closes itself.
    ads().Script().autoCloseSeconds = 6.0;
    ads().Show(AdFormat::Rewarded, kUnit);
    Run(6.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "reward", "hidden"}));

    // A pending answer dies with the service that owed it.
    ads().Load(AdFormat::Rewarded, kUnit);
    // The load still has its second to run when the service is dropped. The handlers go with the
    // service, so the count stays at the three events heard before.
    AdMediation::Install(nullptr);
    Run(2.0);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FALSE(DesktopAdMediation::Current().IsInitialised());
}

} // namespace

namespace {

TEST_F(AdsTest, AHandlerThatReplacesTheServiceEndsTheTelling) {
    int after = 0;
    // Handlers are called in the order they were added: the fixture's hears the event, this one
    // removes the service in the middle of the round, and the counting one after it must not be
    // reached.
    ads().AddHandler([](const AdEvent&) { AdMediation::Install(nullptr); });
    ads().AddHandler([&](const AdEvent&) { ++after; });
    ads().Initialise("key");
    Run(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"initialised"}));
    EXPECT_EQ(after, 0);
    // The service created on this call starts with no handlers, not even the fixture's.
    EXPECT_EQ(DesktopAdMediation::Current().HandlerCount(), 0u);
}

} // namespace
