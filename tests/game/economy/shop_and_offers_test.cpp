// The jewel gate, the line-ups, the stores' grants, the piggy bank, the offers and the lobby's
// popup sequence, driven by taps on the real templates.
#include "economy_fixture.h"
#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/render/label.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "game/economy/economy_templates.h"
#include "game/economy/lives/life_popups.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/offers/lobby_popup_sequence.h"
#include "game/economy/offers/offers.h"
#include "game/economy/offers/piggy_bank.h"
#include "game/economy/shop/payment_manager.h"
#include "game/economy/shop/stores.h"
#include "game/framework/fx/tween_manager.h"

using namespace game;

// Table rows written with the fields that matter here.
#pragma clang diagnostic ignored "-Wmissing-designated-field-initializers"

namespace {

// Runs the shop, the offers and the lobby's popup order against a small product table, tapping the
// real buttons and reading the player's jewels, items and lives afterwards. SetUp fills the table
// with jewel products, packages and three line-ups banded by average price paid; a test that needs
// another line-up replaces it before the store opens. Purchases change the user container that the
// test also reads, so a grant can be checked right after the tap. Closing a popup takes run time,
// so a test runs on before it looks for the next one.
class ShopTest : public economy_fixture::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        MakeCanvas();
        ShopInfo& shop = data->gameInfo->shopInfo;
        // The jewel counts name their product: 700 for 7 up to 1200 for 12, so a label's text
        // tells which product is in a row.
        for (int cid = 7; cid <= 12; ++cid)
            shop.shopCashList.push_back({.cid = cid, .cash = 100 * cid});
        // Packages 10 to 15 give 1010 to 1015 jewels, so the balance tells which one was bought.
        // Item id 19 is unlimited life time counted in seconds, 7200 being two hours; id 2 is a
        // plain item count.
        for (int pid = 10; pid <= 15; ++pid)
            shop.shopPackageList.push_back({.pid = pid,
                                            .cash = 1000 + pid,
                                            .bundle_1_id = 19,
                                            .bundle_1_cnt = 7200,
                                            .bundle_2_id = 2,
                                            .bundle_2_cnt = 3});
        // Bands of the average price paid: exactly 0, then 0.01 to 9.99, then 10 and up. cids and
        // pids name jewel products and packages as comma-separated lists.
        shop.shopLineUp = {
            {.cid = 1, .cond_from = 0, .cond_to = 0, .cids = "7,8,9", .pids = "10,11,12"},
            {.cid = 2, .cond_from = 0.01f, .cond_to = 9.99f, .cids = "9,10,11", .pids = "11,12"},
            {.cid = 3, .cond_from = 10, .cond_to = 1000000, .cids = "10,11,12", .pids = "13"}};
        LifeSystem::Instance()->Init(container().lifeData);
    }
    static void Tap(eng::Button* b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    static void Tap(eng::Object* o) {
        ASSERT_TRUE(o);
        auto* b = o->Get<eng::Button>();
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    eng::Object* Find(const std::string& path) {
        PopupBase* p = Popups().GetActivePopup();
        return p ? p->GetObject().Find(path) : nullptr;
    }
    int Item(int iid) { return user().GetMyItemInfo(iid)->item_cnt; }
};

TEST_F(ShopTest, TheLineUpBandsIncludeBothEndsAsFloats) {
    const ShopInfo& shop = data->gameInfo->shopInfo;
    EXPECT_EQ(shop.GetProperShopLineUp(0.0f)->cid, 1);
    EXPECT_EQ(shop.GetProperShopLineUp(5.0f)->cid, 2);
    // The price arrives as text. 9.99f is about 9.98999977, slightly below the double 9.99, so
    // comparing the double with the band's end would put it outside; cast to float, the two are
    // equal.
    user().avgPayPrice = "9.99";
    EXPECT_EQ(shop.GetProperShopLineUp(static_cast<float>(user().GetAvgPayPrice()))->cid, 2)
        << "9.99 is inside";
    EXPECT_EQ(shop.GetProperShopLineUp(2000000.0f)->cid, 3) << "none matches: the last";
    EXPECT_EQ(shop.GetCashShopInfo(13), nullptr);
    // The blank before 9 is accepted; the empty entry and the x are skipped and reported, which
    // makes the two errors.
    EXPECT_EQ(ParseIdList("8, 9,,x,10"), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(ErrorsWith("Not an id"), 2);
    EXPECT_EQ(ShopInfo{}.GetProperShopLineUp(1.0f), nullptr);
}

TEST_F(ShopTest, TheJewelGateOpensTheStoreWhenShort) {
    user().cash = 50;
    // Exactly enough passes. The check takes no jewels: the balance is still 50 after the refused
    // 51.
    EXPECT_TRUE(PaymentManager::Instance()->CheckJewel(50));
    EXPECT_EQ(Current(), "-");
    EXPECT_FALSE(PaymentManager::Instance()->CheckJewel(51));
    EXPECT_EQ(Current(), "PopUpJewelStore");
    EXPECT_EQ(user().cash, 50);
}

TEST_F(ShopTest, ThePaidLineUpRecommendsItsProductsAndADoubleTapGrantsOnce) {
    user().avgPayPrice = "9.99";
    user().cash = 0;
    PaymentManager::Instance()->PopUpJewelShop();
    Run(1.0f);
    auto* store = Popups().GetActivePopup()->GetObject().Get<PopUpProductStore>();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->recommendedJewelIds, (std::vector<int>{9, 10, 11}));
    eng::Object* recommended = store->productsGroup.Get();
    ASSERT_EQ(recommended->ChildCount(), 4u) << "two packages and two jewel rows";
    // Line-up 2 puts its packages first, then its jewels two to a row: children 0 and 1 are
    // packages 11 and 12, child 2 holds products 9 and 10, child 3 starts with product 11 (1100
    // jewels) and shows the more button.
    auto* row2 = recommended->Child(3)->Get<TwoJewelItemsContainer>();
    EXPECT_TRUE(row2->objMoreBt->ActiveSelf());
    EXPECT_EQ(row2->jewelItems[0]->itemCount->Text(), "1100");

    // A package: its jewels, two hours of unlimited lives with full lives, and 3 of item 2.
    auto* package = recommended->Child(0)->Get<PackageItem>();
    EXPECT_EQ(package->itemPieceContainer->Child(0)->Get<PackageItemPiece>()->itemCount->Text(), "2h");
    EXPECT_EQ(package->itemPieceContainer->Child(1)->Get<PackageItemPiece>()->itemCount->Text(), "x3");
    Tap(&package->onPurchase->GetObject());
    // The button still exists while the popup closes. A second grant would leave 2022 jewels, 6 of
    // item 2 and a pay count of 2.
    Tap(&package->onPurchase->GetObject()); // during the slide-out
    EXPECT_EQ(user().cash, 1011);
    EXPECT_EQ(Item(2), 3);
    EXPECT_EQ(user().pay_count, 1);
    EXPECT_EQ(LifeInfoRules::GetUnlimitedTimeLeft(*container().lifeData), 7200);
    EXPECT_EQ(container().lifeData->life_count, 4);
    Run(1.0f);
    EXPECT_EQ(Current(), "-");
}

TEST_F(ShopTest, AStoreWithoutAUsableLineUpShowsTheFullListInPayerOrder) {
    data->gameInfo->shopInfo.shopLineUp = {
        {.cid = 1, .cond_from = 0, .cond_to = 100, .cids = "7,99", .pids = "10"}};
    user().pay_count = 2;
    PaymentManager::Instance()->PopUpJewelShop();
    auto* store = Popups().GetActivePopup()->GetObject().Get<PopUpProductStore>();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->productsGroup->ActiveSelf());
    EXPECT_TRUE(store->allProductsContainer->ActiveSelf());
    // One unknown id is enough to drop the whole line-up, though jewel product 7 and package 10
    // exist.
    EXPECT_EQ(ErrorsWith("unknown product 99"), 1);
    eng::Object* all = store->allProductsGroup.Get();
    // Six packages and six jewel products at two a row: 6 + 3 = 9.
    ASSERT_EQ(all->ChildCount(), 9u);
    EXPECT_EQ(all->Child(0)->Get<PackageItem>()->itemCount->Text(), "1015") << "a payer sees 15 first";
}

TEST_F(ShopTest, ALineUpWithoutPackagesStillRecommendsItsJewels) {
    data->gameInfo->shopInfo.shopLineUp = {
        {.cid = 1, .cond_from = 0, .cond_to = 100, .cids = "8,9,10", .pids = ""}};
    PaymentManager::Instance()->PopUpJewelShop();
    auto* store = Popups().GetActivePopup()->GetObject().Get<PopUpProductStore>();
    ASSERT_TRUE(store);
    // An empty pids adds no children and is no reason for the full list. Three jewels fill one row
    // and start a second.
    EXPECT_TRUE(store->productsGroup->ActiveSelf());
    EXPECT_FALSE(store->allProductsContainer->ActiveSelf());
    eng::Object* recommended = store->productsGroup.Get();
    ASSERT_EQ(recommended->ChildCount(), 2u) << "the two jewel rows alone";
    auto* row2 = recommended->Child(1)->Get<TwoJewelItemsContainer>();
    ASSERT_TRUE(row2);
    EXPECT_EQ(row2->jewelItems[0]->itemCount->Text(), "1000"); // product 10, the third named
    EXPECT_TRUE(row2->objMoreBt->ActiveSelf());
}

// The level's jewels at the pig: into a pig with room each landing sounds and hides its jewel,
// and one more sound marks the end; off a full pig every third jewel sounds the reject. Each
// effect tells its end once.
TEST_F(ShopTest, PiggyJewelsLandOrBounceAndTellTheirEndOnce) {
    // The real sound catalogue and art, so the sounds and the jewel picture are known.
    const auto content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content";
    // The content folder lies beside the folder of the test binary, so the working directory does
    // not matter.
    auto catalogue = eng::ReadFile(content / "sound" / "sounds.json");
    ASSERT_TRUE(catalogue && eng::Audio::LoadCatalog(*catalogue, (content / "sound").string()));
    ASSERT_GE(eng::SpriteAtlas::Load((content / "art").string()), 0);
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "with room");
        eng::Object* root = eng::Object::Instantiate(
            full ? PiggyBankJewelObtainEffect::kOffPig : PiggyBankJewelObtainEffect::kIntoPig, canvas);
        auto* effect = root->Get<PiggyBankJewelObtainEffect>();
        ASSERT_TRUE(effect);
        ASSERT_EQ(effect->Icons.size(), 7u);
        int ends = 0;
        effect->AddEventListener(
            PiggyBankJewelObtainEffect::kComplete,
            eng::Callback<const std::string&>(nullptr, "count", [&](const std::string&) { ++ends; }));
        // Taken before the effect starts and subtracted below, so sounds counted in the first pass
        // do not add to the second.
        int in = Played("kd_sfx_piggy_jewel_in"), reject = Played("kd_sfx_piggy_jewel_reject");
        full ? effect->PlayFull() : effect->PlayUnFull();
        Run(0.05f);
        EXPECT_TRUE(effect->Icons[0]->GetObject().ActiveSelf()); // the first is on its way
        EXPECT_FALSE(effect->Icons[6]->GetObject().ActiveSelf());
        Run(2.5f);
        EXPECT_EQ(ends, 1);
        if (full) {
            // Seven jewels with a reject on every third, from the first: jewels 1, 4 and 7.
            EXPECT_EQ(Played("kd_sfx_piggy_jewel_reject") - reject, 3);
            EXPECT_EQ(Played("kd_sfx_piggy_jewel_in"), in);
        } else {
            EXPECT_EQ(Played("kd_sfx_piggy_jewel_in") - in, 8);
            for (auto& icon : effect->Icons)
                EXPECT_FALSE(icon->GetObject().ActiveSelf());
        }
        eng::Object::Destroy(root);
    }
    // The macro evaluates the streamed part only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The atlas is reached through static calls and outlives this test, so the loaded art is
    // removed for the tests that follow.
    eng::SpriteAtlas::Clear();
}

TEST_F(ShopTest, ThePiggyBankFillsAndOpensWhenFull) {
    PiggyBankInfo& piggy = data->contentsData->GetPiggyBankInfo();
    piggy.piggyBankData = {.isLoaded = true,
                           .code = 100,
                           .piggyNeedCoin = 500,
                           .piggySavedCoin = 450,
                           .piggyDiscountRate = 12.5f};
    auto* popup = Popups().ShowPopup<PopUpPiggyBank>("PopUpPiggyBank", false);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->txtCount->Text(), "450/500");
    EXPECT_EQ(popup->txtSaleRate->Text(), "12.5%");
    EXPECT_TRUE(popup->pigIcons[1]->ActiveSelf());
    EXPECT_TRUE(popup->btnBuyDeActive->ActiveSelf());
    EXPECT_FALSE(popup->btnBuyActive->ActiveSelf());
    EXPECT_FALSE(piggy.IsFull());
    popup->Close();
    Run(1.0f);

    piggy.piggyBankData.piggySavedCoin = 500;
    // Set to 1 first, so the 0 at the end shows that the purchase cleared it rather than that it
    // was never set.
    eng::Preferences::Shared().SetInt("shownFirstFullPopUp", 1);
    popup = Popups().ShowPopup<PopUpPiggyBank>("PopUpPiggyBank", false);
    Run(1.0f);
    EXPECT_TRUE(popup->pigIcons[2]->ActiveSelf());
    EXPECT_TRUE(popup->txtFullNotice->ActiveSelf());
    user().cash = 10;
    Tap(popup->btnBuyActive.Get());
    EXPECT_EQ(user().cash, 510);
    EXPECT_EQ(piggy.piggyBankData.piggySavedCoin, 0);
    EXPECT_EQ(user().pay_count, 1);
    EXPECT_EQ(eng::Preferences::Shared().GetInt("shownFirstFullPopUp"), 0);
}

TEST_F(ShopTest, OfflineTheStarterPackQueuesTheNoticeAndClosesWithItsAction) {
    bool closedAction = false;
    auto* pack = Popups().ShowPopup<PopUpStaterPack>("PopUpStaterPack", false);
    pack->SetPopupClosedAction([&] { closedAction = true; });
    Run(1.0f);
    online = false;
    Tap(pack->buttons.back().Get());
    // The notice waits behind the pack: this time covers the pack closing, its closed action
    // running and the notice coming up.
    Run(1.5f);
    EXPECT_TRUE(closedAction);
    EXPECT_EQ(Current(), "PopUpConnectionLost");
    EXPECT_EQ(user().cash, 0) << "nothing granted";
}

TEST_F(ShopTest, TheStarterPackGrantsItsBundle) {
    user().cash = 5;
    auto* pack = Popups().ShowPopup<PopUpStaterPack>("PopUpStaterPack", false);
    Run(1.0f);
    EXPECT_TRUE(container().statisticInfo.didOpenStarterPackPopup);
    Tap(pack->buttons.back().Get());
    EXPECT_EQ(user().cash, 105);
    EXPECT_EQ(Item(2), 2);
    EXPECT_EQ(container().statisticInfo.boughtStartPack, 1);
    EXPECT_EQ(user().pay_count, 1);
    EXPECT_EQ(LifeInfoRules::GetUnlimitedTimeLeft(*container().lifeData), 3600);
}

TEST_F(ShopTest, TheLobbySequenceShowsItsPopupsInOrderAndCompletesOnce) {
    user().current_game_level = 40;
    GameOptionInfo::Piggy_on = true;
    GameOptionInfo::Piggy_start_level = 10;
    GameOptionInfo::Black_Friday_ON = true;
    GameOptionInfo::Black_Friday_Start_Level = 30;
    // Nothing is saved yet, so on the first entry the pig shows because the player is not yet an
    // old member, not because the bank is full.
    data->contentsData->GetPiggyBankInfo().piggyBankData = {
        .isLoaded = true, .code = 100, .piggyNeedCoin = 400};
    auto* sequence = eng::Object::Create("Sequence")->Add<InitialPopUpSequenceController>();
    int completed = 0;
    std::vector<std::string> seen;
    sequence->CheckStart([&] { ++completed; });
    // At most six rounds, so a popup that kept coming back would fail the list comparison rather
    // than loop forever. The second after Close gives the sequence time to show the next one.
    for (int i = 0; i < 6 && Current() != "-"; ++i) {
        seen.push_back(Current());
        Run(1.0f);
        Popups().GetActivePopup()->Close();
        Run(1.0f);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"PopUpStaterPack", "PopUpPiggyBank", "PopUpBlackFriday"}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(eng::Preferences::Shared().GetInt("piggyOldMember"), 1);

    // A second entry: the starter pack was shown this process, the event offer too, the pig is
    // an old member and not full: nothing shows and the completion runs at once.
    sequence->CheckStart([&] { ++completed; });
    EXPECT_EQ(Current(), "-");
    EXPECT_EQ(completed, 2);
    // The third interstitial forces the pack even so.
    container().statisticInfo.forceOpenStarterPackPopup = true;
    // The flag is used up as the pack is shown, so it forces one showing.
    sequence->CheckStart([&] { ++completed; });
    EXPECT_EQ(Current(), "PopUpStaterPack");
    EXPECT_FALSE(container().statisticInfo.forceOpenStarterPackPopup);
}

TEST_F(ShopTest, TheRefillPopupTakesFiftyJewelsOrOpensTheStore) {
    eng::Preferences::Shared().SetInt("BonusLifeKey", 1);
    container().lifeData->life_count = 0;
    // One jewel short of the 50 the refill costs: the tap brings up the store and no life is
    // granted.
    user().cash = 49;
    ShowLifePopup(false);
    Run(1.0f);
    ASSERT_EQ(Current(), "BuyLifePopup");
    Tap(Find("Panel/Buttons/Buy"));
    EXPECT_EQ(Current(), "PopUpJewelStore");
    EXPECT_EQ(container().lifeData->life_count, 0);
}

} // namespace
