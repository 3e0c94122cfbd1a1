// The two popups that give lives when none is left: the jewel refill, the ad refill with its
// limit, the bonus popup's ad, and the add-life button of the top bar.
#include "economy_fixture.h"
#include "engine/ui/button.h"
#include "game/economy/economy_links.h"
#include "game/economy/economy_templates.h"
#include "game/economy/lives/life_popups.h"
#include "game/economy/lives/life_system.h"
#include "game/net/network_client.h"
#include "game/services/ads/user_ad_limit_info.h"

using namespace game;

namespace {

// Drives the two out-of-lives popups by tapping their buttons, against a fake ad service and a
// player with no lives. SetUp empties the life record and allows two views of the refill ad; Open
// picks the popup through the BonusLifeKey preference, and Tap presses a button on whichever popup
// is active. The tests then read back the lives, the recorded ad requests and the count of
// obtained actions. Open has to come before Tap, because Tap looks its path up in the active
// popup.
class LifeRefillTest : public economy_fixture::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        MakeCanvas();
        auto& lives = *container().lifeData;
        lives.life_count = 0;
        // A full hour to wait, stamped at the start time: the few seconds a test runs bring no
        // life by themselves, so a count above 0 after a tap was granted by the popup.
        lives.remainTime = 3600;
        lives.lastUpdatedDate = static_cast<long>(economy_fixture::kStart);
        lives.unlimitedLifeEndDate = -1;
        LifeSystem::Instance()->Init(container().lifeData);
        // The ad service: it answers as the test says, and remembers what was asked.
        RewardAdWaitLinks::Open = [this](Enum_AD_Type type, std::function<void(bool)> result) {
            // Answers before Open returns, so a test can check the lives right after its tap, with
            // no frame run in between.
            asked.push_back(type);
            result(adWatched);
        };
        ADSpec rule;
        rule.aid = static_cast<int>(SPEC_AD_ID::LIFE_ZERO);
        rule.ad_activation = 1;
        rule.view_limit = 2;
        UserADLimitInfo::NewForLogin().Init({rule});
    }
    // BonusLifeKey chooses the popup: 0 brings BonusLifePopup, 1 brings BuyLifePopup. The second
    // of run time lets the popup come up before it is looked at; the result is null when no popup
    // is active.
    template <class P> P* Open(int bonusKey) {
        eng::Preferences::Shared().SetInt("BonusLifeKey", bonusKey);
        ShowLifePopup(false, [this] { ++obtained; });
        Run(1.0f);
        auto* p = Popups().GetActivePopup();
        return p ? p->GetObject().Get<P>() : nullptr;
    }
    // Invokes the click handler directly, without a pointer event. ASSERT_TRUE leaves only this
    // helper, so after a missing path the test itself goes on.
    void Tap(const std::string& path) {
        PopupBase* p = Popups().GetActivePopup();
        eng::Object* o = p ? p->GetObject().Find(path) : nullptr;
        ASSERT_TRUE(o) << path;
        o->Get<eng::Button>()->onClick.Invoke();
    }
    int Lives() { return container().lifeData->life_count; }

    bool adWatched = true;
    std::vector<Enum_AD_Type> asked;
    int obtained = 0;
};

TEST_F(LifeRefillTest, FiftyJewelsBuyFourLivesAndRunTheObtainedAction) {
    user().cash = 70;
    // The server unreachable: the spend is taken locally all the same.
    online = false;
    NetworkClient::Instance()->StartNetworkThread();
    ASSERT_TRUE(Open<BuyLifePopup>(1));
    Tap("Panel/Buttons/Buy");
    Run(0.5f);
    EXPECT_EQ(user().cash, 20);
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(obtained, 1);
    Run(1.0f);
    // "-" is what Current() gives with no popup up.
    EXPECT_EQ(Current(), "-");
}

TEST_F(LifeRefillTest, TheRefillAdGivesFourLivesCountsAViewAndStopsAtItsLimit) {
    auto* popup = Open<BuyLifePopup>(1);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->btnAdActive->GetObject().ActiveSelf());
    EXPECT_FALSE(popup->btnAdDisable->GetObject().ActiveSelf());
    Tap("Panel/Buttons/AdButtonPanel/AdActive");
    EXPECT_EQ(asked, std::vector<Enum_AD_Type>{Enum_AD_Type::Life_Popup});
    EXPECT_EQ(Lives(), 4);
    EXPECT_EQ(UserADLimitInfo::userAdLimitInfo().GetViewCount(SPEC_AD_ID::LIFE_ZERO), 1);
    EXPECT_EQ(obtained, 0) << "the ad path leaves the jewel path's action alone";
    Run(1.0f);
    EXPECT_EQ(Current(), "-");

    // A failed ad grants nothing and keeps the popup; the second view reaches the limit of two.
    container().lifeData->life_count = 0;
    adWatched = false;
    ASSERT_TRUE(Open<BuyLifePopup>(1));
    Tap("Panel/Buttons/AdButtonPanel/AdActive");
    EXPECT_EQ(Lives(), 0);
    EXPECT_EQ(ErrorsWith("광고 보상 획득 실패."), 1);
    Run(1.0f);
    EXPECT_EQ(Current(), "BuyLifePopup");
    adWatched = true;
    Tap("Panel/Buttons/AdButtonPanel/AdActive");
    Run(1.0f);
    container().lifeData->life_count = 0;
    ASSERT_TRUE(Open<BuyLifePopup>(1));
    // Requests so far: watched, failed, watched. The failed one used up no view, or the third
    // would have been refused; the count is now 2 of 2, so this tap asks for nothing.
    Tap("Panel/Buttons/AdButtonPanel/AdActive");
    EXPECT_EQ(asked.size(), 3u) << "at the limit no ad is asked for";
    EXPECT_EQ(Lives(), 0);
}

TEST_F(LifeRefillTest, OfflineTheRefillShowsOnlyTheDisabledAdButton) {
    online = false;
    auto* popup = Open<BuyLifePopup>(1);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->btnAdActive->GetObject().ActiveSelf());
    EXPECT_TRUE(popup->btnAdDisable->GetObject().ActiveSelf());
    EXPECT_FALSE(popup->btnAdDisable->Enabled());
}

TEST_F(LifeRefillTest, TheBonusAdGivesLivesButKeepsTheFreeClaim) {
    ASSERT_TRUE(Open<BonusLifePopup>(0));
    Tap("Panel/Buttons/Ad");
    EXPECT_EQ(asked, std::vector<Enum_AD_Type>{Enum_AD_Type::Life_Popup});
    EXPECT_EQ(Lives(), 4);
    Run(1.0f);
    EXPECT_EQ(Current(), "-");
    EXPECT_EQ(obtained, 1) << "the bonus popup's close action runs however it closed";
    // The key stays 0, so the next ShowLifePopup offers the bonus popup again, and the refill ad's
    // view count stays 0 although both popups ask for the same ad type.
    EXPECT_EQ(eng::Preferences::Shared().GetInt("BonusLifeKey", 0), 0);
    EXPECT_EQ(UserADLimitInfo::userAdLimitInfo().GetViewCount(SPEC_AD_ID::LIFE_ZERO), 0);

    // A failed ad closes it too, with nothing given.
    container().lifeData->life_count = 0;
    adWatched = false;
    ASSERT_TRUE(Open<BonusLifePopup>(0));
    Tap("Panel/Buttons/Ad");
    Run(1.0f);
    EXPECT_EQ(Lives(), 0);
    EXPECT_EQ(ErrorsWith("광고 보상 획득 실패."), 1);
    EXPECT_EQ(Current(), "-");

    // Offline the ad button shows the connection-lost popup and closes the offer.
    online = false;
    ASSERT_TRUE(Open<BonusLifePopup>(0));
    Tap("Panel/Buttons/Ad");
    Run(1.0f);
    EXPECT_EQ(asked.size(), 2u);
    // rfind with position 0 tests the beginning of the name only, so a suffix on the name is
    // accepted.
    EXPECT_EQ(Current().rfind("PopUpConnectionLost", 0), 0u) << Current();
}

TEST_F(LifeRefillTest, TheAddLifeButtonOffersLivesOnlyAtZero) {
    auto* timer = eng::Object::Create("LifeTimer")->Add<UILifeTimer>();
    container().lifeData->life_count = 1;
    timer->OnAddLifeButton();
    Run(1.0f);
    EXPECT_EQ(Current(), "-");
    container().lifeData->life_count = 0;
    timer->OnAddLifeButton();
    Run(1.0f);
    EXPECT_EQ(Current(), "BonusLifePopup");
    // The bonus popup has to go first, or Current() could still report it after the next tap.
    Popups().ClearAll();
    eng::Preferences::Shared().SetInt("BonusLifeKey", 1);
    timer->OnAddLifeButton();
    Run(1.0f);
    EXPECT_EQ(Current(), "BuyLifePopup");
}

} // namespace
