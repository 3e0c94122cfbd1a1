// The wait popup between an offer and the ad, and our own ad card, with the packaged art. The
// card's picture lands in the test's temporary folder (or $GABLEMOOR_SHOTS) for a look.
#include "engine/app/headless.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/ads/rewarded_ad_screen.h"
#include "platform/ads.h"
#include "platform/social.h"
#include "services_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

using namespace game;

namespace {

// Resolves the running binary through /proc, then climbs two levels: /b/bin/tests gives /b, and so
// /b/content. The result does not depend on the working directory.
std::string ContentDir() {
    auto exe = std::filesystem::canonical("/proc/self/exe");
    return (exe.parent_path().parent_path() / "content").string();
}

// Puts an offer popup on screen and holds back ad loading, so a test can open the wait popup over
// the offer and choose when, or whether, an ad arrives. Answers to the offer, engine errors and
// the logged wait steps are collected for comparison.
class RewardAdPopupTest : public ServicesTest {
protected:
    // The base set-up comes first because it resets the world. The error sink, camera, templates
    // and popup library go in after that reset.
    void SetUp() override {
        ServicesTest::SetUp();
        eng::World::SetErrorSink([this](std::string_view s) { errors.emplace_back(s); });
        ASSERT_GE(eng::SpriteAtlas::Load(ContentDir() + "/art"), 0);
        eng::Audio::UseBackend(std::make_unique<eng::RecordingAudio>());
        std::ifstream catalogue(ContentDir() + "/sound/sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ContentDir() + "/sound"));
        headless = std::make_unique<eng::Headless>(1920, 1080);
        eng::Object::Create("Camera")->Add<eng::Camera>();
        RegisterRewardAdTemplates();
        eng::World::RegisterTemplate("Offer", [](eng::Object& root) {
            root.Rect().sizeDelta = {800.0f, 600.0f};
            root.Add<DefaultPopup>()->startPos = {0.0f, -1.5f * kPopupScreenHeight, 0.0f};
        });
        BuildPopupLibrary(eng::ui::Canvas());
        SdkAdsMediation::RewardedAdUnitId = "rv";
        ads().Script().loadsHang = true; // nothing loads until the test lets it
        // The unit id and the hanging script are set before this call, so a load begun during
        // initialisation already meets both.
        GoogleMobileAdsManager::Instance()->InitAD(MEDIATION_TYPE::SDK_MEDIATION);
        Frames(0.5);
        offer = PopupManager::Instance().ShowPopup("Offer", false)->Get<PopupBase>();
        Frames(1.0);
    }
    // The sink captures this fixture, so it is removed before the members go. The headless screen
    // is released before the base class resets the world, and the sprite atlas is cleared last.
    void TearDown() override {
        eng::World::SetErrorSink(nullptr);
        eng::Audio::UseBackend(nullptr);
        headless.reset();
        ServicesTest::TearDown();
        eng::SpriteAtlas::Clear();
    }
    // Steps of 0.05 seconds, so Frames(1.0) runs 20 frames.
    void Frames(double seconds) { Run(seconds, 0.05f); }
    static platform::DesktopAdMediation& ads() { return platform::DesktopAdMediation::Current(); }
    // The offer's callback: it records, checks that the offer is in front again, and closes it.
    AdResultCallback Offer() {
        // The lambda holds this fixture and must not run after it is gone. The active popup is
        // compared before Close, since closing the offer would change the answer.
        return [this](bool r) {
            results.push_back(r);
            offerWasCurrent = PopupManager::Instance().GetActivePopup() == offer;
            offer->Close();
        };
    }
    // Keeps names that begin with REWARD_AD_ and contain WAIT, in logged order.
    // REWARD_AD_CANCEL_WAIT passes, while a name with the prefix but no WAIT is left out.
    static std::vector<std::string> WaitSteps() {
        std::vector<std::string> steps;
        for (const auto& e : platform::DesktopSocial::Current().Events())
            if (e.name.rfind("REWARD_AD_", 0) == 0 && e.name.find("WAIT") != std::string::npos)
                steps.push_back(e.name);
        return steps;
    }
    void LetAdsLoad() {
        // Cleared before the readiness query below, so the load which that query starts does not
        // hang as well.
        ads().Script().loadsHang = false;
        GoogleMobileAdsManager::Instance()->IsReadyRewardAD(); // starts a load, as every "not ready" does
    }

    std::unique_ptr<eng::Headless> headless;
    // Not owned here. SetUp fills it in, and the offer's callback closes it.
    PopupBase* offer = nullptr;
    // A list and not a single flag, so a second answer to the same offer makes the comparison
    // fail.
    std::vector<bool> results;
    bool offerWasCurrent = false;
    std::vector<std::string> errors;
};

TEST_F(RewardAdPopupTest, AnAdThatLoadsLaterIsShownAndItsRewardReachesTheOfferOnce) {
    PopupRewardADWait::Open(Enum_AD_Type::Life_Popup, Offer());
    Frames(1.0);
    // A second has passed with loading held back, so the wait popup must still be waiting.
    EXPECT_FALSE(ads().Showing());
    LetAdsLoad();
    Frames(1.5);
    ASSERT_TRUE(ads().Showing());
    ASSERT_NE(RewardedAdScreen::Ensure(), nullptr);
    // The card shows once its pictures' page is decoded, off the main thread; it goes with the ad.
    RewardedAdScreen* card = RewardedAdScreen::Ensure();
    // Decoding takes real time on another thread, and stepping frames only moves the engine's
    // clock. The sleep gives that thread at least 2 seconds over 400 rounds, and the loop ends as
    // soon as the card shows.
    for (int i = 0; i < 400 && !card->IsShown(); ++i) {
        headless->Step(1, 0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(card->IsShown());
    // Residency is tracked by atlas page and not by sprite, so the sprite's page is looked up in
    // the resident list.
    const auto titleArtResident = [] {
        const auto pages = eng::SpriteAtlas::ResidentPages();
        return std::count(pages.begin(), pages.end(), eng::SpriteAtlas::PageOf("ui_title_picture_heart")) > 0;
    };
    EXPECT_EQ(card->picture->SpriteName(), "ui_title_picture_heart");
    EXPECT_EQ(card->logo->SpriteName(), "ui_logo");
    EXPECT_TRUE(titleArtResident());
    const char* dir = std::getenv("GABLEMOOR_SHOTS");
    std::filesystem::path shots = dir ? dir : ::testing::TempDir();
    std::filesystem::create_directories(shots);
    headless->Step(1, 0.05f);
    headless->Capture((shots / "rewarded_ad_card.png").string());
    Frames(5.5);
    RewardedAdScreen::Ensure()->OnCloseAd(); // the card's close button
    Frames(2.0);
    EXPECT_FALSE(RewardedAdScreen::Ensure()->IsShown());
    // The same check passed while the card was up, so a false here shows that the page was really
    // let go.
    EXPECT_FALSE(titleArtResident()) << "the card kept its picture after the ad";
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(offerWasCurrent);
    EXPECT_EQ(PopupManager::Instance().GetActivePopup(), nullptr); // the offer's own close was taken
    EXPECT_EQ(WaitSteps(),
              (std::vector<std::string>{"REWARD_AD_START_WAIT", "REWARD_AD_WAIT_AND_WATCH_START"}));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(RewardAdPopupTest, CancelAnswersFalseOnceAndALaterLoadShowsNothing) {
    auto* wait = PopupRewardADWait::Open(Enum_AD_Type::Lobby_reward, Offer());
    Frames(1.0);
    wait->OnCancelWait();
    Frames(1.0);
    // The load now succeeds, but the wait was cancelled before it. The show count below stays at
    // zero only if the cancelled wait no longer reacts.
    LetAdsLoad();
    Frames(2.0);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(offerWasCurrent);
    EXPECT_EQ(ads().ShowCount(platform::AdFormat::Rewarded), 0);
    EXPECT_EQ(WaitSteps(), (std::vector<std::string>{"REWARD_AD_START_WAIT", "REWARD_AD_CANCEL_WAIT"}));
}

TEST_F(RewardAdPopupTest, ClearingThePopupsWithdrawsTheLoadHandler) {
    PopupRewardADWait::Open(Enum_AD_Type::Lobby_reward, Offer());
    Frames(1.0);
    // The unchecked cast relies on SetUp having chosen SDK_MEDIATION.
    auto* adapter = static_cast<SdkAdsMediation*>(GoogleMobileAdsManager::Instance()->targetMediation());
    EXPECT_EQ(adapter->PendingLoadHandlers(), 1u);
    // Removes the popup without its cancel path. The handler count must still fall from 1 to 0, or
    // a later load would call back for a popup that is gone.
    PopupManager::Instance().ClearAll();
    Frames(0.5);
    EXPECT_EQ(adapter->PendingLoadHandlers(), 0u);
    LetAdsLoad();
    Frames(2.0);
    EXPECT_EQ(ads().ShowCount(platform::AdFormat::Rewarded), 0);
}

TEST_F(RewardAdPopupTest, OfflineClosesAtOnceAndTellsTheOfferNothing) {
    // The base fixture's reachability callback reads this member when asked, so the change counts
    // from the next query.
    online_ = false;
    PopupRewardADWait::Open(Enum_AD_Type::Lobby_reward, Offer());
    Frames(2.0);
    // Neither true nor false was delivered, so the offer's callback never closed it and it is the
    // active popup again.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(PopupManager::Instance().GetActivePopup(), offer); // the wait popup went at once
}

} // namespace
