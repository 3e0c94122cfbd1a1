// The coin shop's packs, the item bundle row through the jewel gate, and the date notifiers of the
// login banners, on the real templates.
#include "economy_fixture.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "game/economy/economy_links.h"
#include "game/economy/economy_templates.h"
#include "game/economy/offers/date_notifier.h"
#include "game/economy/shop/coin_shop.h"
#include "game/framework/popup/popup_define.h"
#include "game/net/network_client.h"

using namespace game;

namespace {

// The two hooks stand in for the live top bar and only count calls, so a test can tell one grant
// from two even when the balance alone would not show it.
class CoinItemShopTest : public economy_fixture::EconomyTest {
protected:
    // The base set-up comes first because it resets the world, and a canvas made before that would
    // be lost.
    void SetUp() override {
        EconomyTest::SetUp();
        MakeCanvas();
        TopBarLinks::ShowCoinEffect = [this] { ++coinEffects; };
        TopBarLinks::UpdateTopUIInfo = [this] { ++topBarRefreshes; };
    }
    // Fires the button's click event directly, with no pointer input and no frame in between. A
    // failed ASSERT leaves only this helper, so the calling test carries on.
    static void Tap(eng::Object* o) {
        ASSERT_TRUE(o && o->Get<eng::Button>());
        o->Get<eng::Button>()->onClick.Invoke();
    }
    // Dereferences the lookup unchecked, so use it only for ids the player's list holds; the
    // fixture seeds 2 to 9.
    int Item(int iid) { return user().GetMyItemInfo(iid)->item_cnt; }
    // Answers null when the template gives no object, which a test should assert before touching
    // the row.
    ItemShopItem* Row() {
        eng::Object* o = eng::Object::Instantiate("ItemShopItem", canvas);
        return o ? o->Get<ItemShopItem>() : nullptr;
    }
    int coinEffects = 0, topBarRefreshes = 0;
};

TEST_F(CoinItemShopTest, APackGrantsItsCoinsOnceAndFliesThem) {
    user().coin = 100;
    Popups().ShowPopup("CoinShopPopup", false);
    Run(1.0f);
    ASSERT_EQ(Current(), "CoinShopPopup");
    eng::Object* pack = Popups().GetActivePopup()->GetObject().Find("Panel/Packs/Pack25000/Buy");
    // Both taps land with no frame between them, so the second meets a popup already on its way
    // out. 100 + 25000 = 25100 and a pay count of 1 show that only the first one counted.
    Tap(pack);
    Tap(pack); // while it slides out
    EXPECT_EQ(user().coin, 25100);
    EXPECT_EQ(user().LastEarnCoin, 25000) << "noted for the fly";
    EXPECT_EQ(user().pay_count, 1);
    EXPECT_EQ(coinEffects, 1);
    Run(1.0f);
    EXPECT_EQ(Current(), "-");
}

TEST_F(CoinItemShopTest, ABundleRowShowsItsItemAndBuysThroughTheJewelGate) {
    ItemShopItem* row = Row();
    ASSERT_TRUE(row);
    // The last argument is a zero-based bundle index: 1 picks the second bundle, five items for
    // 90, hence the X5 and the 90 below.
    row->SetData({.iid = 3, .bundle_1_cnt = 1, .bundle_1_price = 20, .bundle_2_cnt = 5, .bundle_2_price = 90},
                 1);
    EXPECT_EQ(row->_txtCount->Text(), "X5");
    EXPECT_EQ(row->_txtPrice->Text(), "90");
    // The lit slot is the item id less 2: id 3 lights slot 1 here, and id 2 lights slot 0 in the
    // next test.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(row->_itemIcons[slot]->ActiveSelf(), slot == 1) << slot;
    int completes = 0;
    row->AddEventListener(
        ItemShopItem::ITEM_BUY_COMPLETE,
        eng::Callback<const std::string&>(row, "count", [&](const std::string&) { ++completes; }));

    // Short of jewels: the store opens and nothing is sent.
    user().cash = 89;
    // 89 is one jewel under the price, the nearest balance that must still be turned away.
    row->Buy();
    EXPECT_EQ(Current(), "PopUpJewelStore");
    // A row left in its buying state would ignore the later taps, so a refused purchase has to
    // leave it free.
    EXPECT_FALSE(row->IsBuying());
    Popups().ClearAll();

    // The server unreachable: the jewels still go and the items still come, once for a double tap.
    user().cash = 100;
    // The fixture's reachability hook reads this flag at each call, so the change holds from here
    // on.
    online = false;
    NetworkClient::Instance()->StartNetworkThread();
    row->Buy();
    // No frame has run since the first tap, so that purchase is still under way and this one has
    // to be dropped: 100 - 90 = 10 jewels stay, and five items come, not ten.
    row->Buy();
    Run(0.5f);
    EXPECT_EQ(user().cash, 10);
    EXPECT_EQ(Item(3), 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(topBarRefreshes, 1);
}

TEST_F(CoinItemShopTest, ABundleRowWithAStrangeIdOrIndexShowsWhatItCan) {
    ItemShopItem* row = Row();
    row->SetData({.iid = 12, .bundle_1_cnt = 3, .bundle_1_price = 30}, 0);
    // Id 12 would need slot 10, past the eight there are, so no icon lights and one error is
    // reported. The price does not depend on the icon and still shows.
    for (auto& icon : row->_itemIcons)
        EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(ErrorsWith("No item icon for id 12"), 1);
    EXPECT_EQ(row->_txtPrice->Text(), "30");

    ItemShopItem* other = Row();
    // Index 3 is past the last bundle, which is index 2, so the filled third bundle must not be
    // used in its place.
    other->SetData({.iid = 2, .bundle_3_cnt = 9, .bundle_3_price = 99}, 3);
    EXPECT_TRUE(other->_itemIcons[0]->ActiveSelf());
    EXPECT_EQ(other->_txtCount->Text(), "");
    EXPECT_EQ(other->bundleID, 0);
    user().cash = 500;
    // 500 jewels would cover even the 99 of the third bundle, so an unchanged balance means that
    // no bundle was chosen, not that jewels were short.
    other->Buy();
    EXPECT_EQ(user().cash, 500) << "no bundle, nothing to buy";
}

TEST_F(CoinItemShopTest, TheOlderItemShopShowsFixedPricesAndIgnoresTapsWhileTweening) {
    eng::Object* o = eng::Object::Instantiate("ItemShopPopup", canvas);
    auto* shop = ItemShopPopup::Instance();
    ASSERT_TRUE(shop);
    // Set before the popup is shown, since showing it picks the panel from this id: 4 turns on
    // itemObj[2] and leaves itemObj[0] off.
    shop->CurrentItem = 4;
    shop->ShowPopup();
    EXPECT_TRUE(shop->isTween);
    EXPECT_TRUE(shop->Switch->ActiveSelf());
    EXPECT_TRUE(shop->itemObj[2]->ActiveSelf());
    EXPECT_FALSE(shop->itemObj[0]->ActiveSelf());
    EXPECT_EQ(shop->Item3CoinText->Text(), "350");
    EXPECT_EQ(shop->Item3SaleText->Text(), "30%");
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, POPUP_DEFINE::POPUP_INGAMEITEMSHOP);
    // The opening tween has not run a single frame yet. A close at this point is dropped rather
    // than queued, so the shop is still up a second later and the next Close works.
    shop->Close(); // still opening
    Run(1.0f);
    EXPECT_TRUE(shop->Switch->ActiveSelf());
    shop->Close();
    Run(0.2f);
    EXPECT_FALSE(shop->Switch->ActiveSelf());
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 0);
    (void)o;
}

// Uses no fixture, so it resets the world, sets the clock and listens to the log by itself, and
// has to undo all three at the end.
TEST(DateNotifierTest, ADateComesOnItsUtcDayAndABadTextAnswersFalse) {
    eng::World::ResetAll();
    std::vector<std::string> errors;
    int listener = SharedLog::AddListener([&](LogLevel level, const std::string& text, const std::string&) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    // 2024-03-10 23:30 UTC: still the 10th in UTC, whatever the local zone.
    eng::Time::SetWallClock([] { return economy_fixture::kStart + 11.5 * 3600.0; });
    // The two flags are separate because false has two meanings: a day still to come is silent,
    // while a text that cannot be read as a date also logs an error.
    struct Case {
        const char* date;
        bool comes;
        bool logged;
    };
    // 2024-02-30 has the right form but is no real day, and it is refused just like the wrong
    // separators and the day-first order.
    const Case cases[] = {
        {"2024-03-10", true, false}, {"2024-03-09", true, false}, {"2024-03-11", false, false},
        {"2024/03/10", false, true}, {"", false, true},           {"2024-02-30", false, true},
        {"10-03-2024", false, true}};
    for (const Case& c : cases) {
        // Cleared for each case, so an error logged by one text cannot count for the next.
        errors.clear();
        auto* notifier = eng::Object::Create("Banner")->Add<StartDateNotifyer>();
        notifier->expireDate = c.date;
        EXPECT_EQ(notifier->CheckDay(), c.comes) << c.date;
        EXPECT_EQ(!errors.empty(), c.logged) << c.date;
    }
    auto* end = eng::Object::Create("EndBanner")->Add<ExpireDateNotifyer>();
    end->expireDate = "2024-03-01";
    int calls = 0;
    end->AddListener([&] { ++calls; });
    EXPECT_TRUE(end->CheckDay());
    // The date still answers true on a second check; only the listener is used up.
    EXPECT_TRUE(end->CheckDay());
    EXPECT_EQ(calls, 1) << "the listener is cleared once it has run";
    // The listener writes to a local vector, so it has to be removed before the test returns.
    SharedLog::RemoveListener(listener);
    eng::Time::SetWallClock(nullptr);
    eng::World::ResetAll();
}

} // namespace
