// The in-game item shops, the item ad offer, the armed-item banner and the way out of a level,
// against the real player data, popup stack and message senders.
#include "engine/audio/audio.h"
#include "engine/render/label.h"
#include "game/board/live/global_data_manager.h"
#include "game/economy/economy_links.h"
#include "game/economy/shop/coin_shop.h"
#include "game/framework/popup/popup_define.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/popups/ingame_popups.h"
#include "game/ingame_ui/popups/item_shop.h"
#include "game/net/data/contents_data.h"
#include "game/net/messages/net_requests.h"
#include "game/net/network_client.h"
#include "game/net/network_core.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/options/option_popup.h"
#include "game/services/options/option_popup_view.h"
#include "ingame_ui_fixture.h"

#include <fstream>
#include <iterator>

using namespace game;

namespace {

// Shared ground for the shop, ad offer, quit and banner tests. The helpers reach straight into the
// player data and the send queue, so a test checks what a purchase or a loss really leaves behind.
class ItemShop : public ingame_ui_fixture::IngameUiTest {
protected:
    // Lets a second run before handing the popup back, so that callers press its buttons after it
    // has had time to open.
    template <class T> T* Show(const char* name) {
        T* popup = Popups().ShowPopup<T>(name, false);
        Run(1.0f);
        return popup;
    }
    // An empty reference counts as not shown, and so does an object that is active itself but sits
    // under a hidden parent.
    static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveInHierarchy(); }
    // Picks the level-end reports out of the messages still waiting to be sent. The pointers are
    // borrowed from the queue and are good only while it holds those messages.
    static std::vector<Net_LevelEnd*> QueuedEnds() {
        std::vector<Net_LevelEnd*> out;
        for (auto& [id, msg] : NetworkClient::Instance()->Core()->mustSendMsgQ)
            if (auto* e = dynamic_cast<Net_LevelEnd*>(msg.get())) out.push_back(e);
        return out;
    }
    // Hands out a reference into the live list, so writing to it changes the row the shops read. A
    // missing row throws, which fails the test at once. DropRows can invalidate a reference taken
    // earlier.
    ShopItemInfo& Row(int iid) {
        for (ShopItemInfo& r : data->gameInfo->shopInfo.shopItemList)
            if (r.iid == iid) return r;
        throw std::runtime_error("no row");
    }
    // Removes every row with this iid from the shop list; Row(iid) throws from then on.
    void DropRows(int iid) {
        std::erase_if(data->gameInfo->shopInfo.shopItemList,
                      [iid](const ShopItemInfo& r) { return r.iid == iid; });
    }
};

// One sale must go through although Buy is pressed twice: 100 - 40 = 60 jewels and 1 + 5 = 6
// shovels. If the second press counted too, the result would be 20 jewels and 11 shovels.
TEST_F(ItemShop, SellsBundleOneForItsPriceAndClosesOnceBought) {
    Row(3).bundle_1_cnt = 5;
    user().cash = 100;
    Own(3, 1);
    auto* shop = Show<PopUpIngameItemShopMarovia>("PopUpItemStore");
    ASSERT_NE(shop, nullptr);
    shop->SetData(3);
    EXPECT_EQ(shop->txtItemCount->Text(), "5");
    // The test sets the bundle's count but not its price, so the 40 here and the 60 left at the
    // end depend on the fixture's data for item 3.
    EXPECT_EQ(shop->txtJewel->Text(), "40");
    // Entries follow the item id less 2: item 3 is entry 1 here, and the tests below find item 4
    // at entry 2 and item 6 at entry 4.
    for (std::size_t i = 0; i < shop->iconList.size(); ++i)
        EXPECT_EQ(Shown(shop->iconList[i]), i == 1) << "only the shovel's icon, entry " << i;
    shop->Buy();
    shop->Buy(); // a second press while the first completes
    Run(1.0f);
    EXPECT_EQ(user().cash, 60);
    EXPECT_EQ(user().GetMyItemInfo(3)->item_cnt, 6);
    EXPECT_EQ(Current(), "-");
}

// Short of jewels, the jewel shop (offline: the connection notice) goes in front; once it closes
// the item shop is in front again and the board must stay closed under it.
TEST_F(ItemShop, TooFewJewelsLeaveTheShopOpenAndTheBoardClosedWhenItComesBack) {
    // Ten jewels must stay below item 2's price, or the purchase would go through and no second
    // popup would come to the front.
    user().cash = 10;
    online = false;
    auto* shop = Show<PopUpIngameItemShopMarovia>("PopUpItemStore");
    shop->SetData(2);
    shop->Buy();
    Run(1.0f);
    PopupBase* front = Popups().GetActivePopup();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front, shop);
    front->Close();
    // Long enough for the notice to go and the shop to return; POPUP_STATE is read after that,
    // because the order of the close and the return decides its final value.
    Run(1.5f);
    EXPECT_EQ(Popups().GetActivePopup(), shop);
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 1) << "a close below set it to 0";
    EXPECT_EQ(user().cash, 10);
    // The item record must already exist with a count of 0, since it is read through the pointer
    // without a check.
    EXPECT_EQ(user().GetMyItemInfo(2)->item_cnt, 0);
}

TEST_F(ItemShop, AnItemWithoutItsRowsIsLoggedAndItsShopClosesSellingNothing) {
    // Takes away only the shop row, so a gap in that one list has to be enough to refuse the sale.
    DropRows(5);
    user().cash = 500;
    for (const char* name : {"PopUpItemStore", "PopUpIngameItemShop"}) {
        // Logged errors add up over both passes, so each pass compares with its own starting
        // count. Exactly one more line is allowed, which means that Buy after the failed SetData
        // must not log a second time.
        const int before = ErrorsWith("no shop or item-table row");
        // The two shops are different classes, so they are opened through their common base and
        // told apart by the cast below.
        auto* popup = Show<PopupBase>(name);
        ASSERT_NE(popup, nullptr) << name;
        if (auto* one = dynamic_cast<PopUpIngameItemShopMarovia*>(popup)) {
            one->SetData(5);
            // Pressed on a shop that has already refused its item: it must neither take jewels nor
            // add to the count.
            one->Buy();
        } else {
            dynamic_cast<PopUpIngameItemShop*>(popup)->SetData(5);
        }
        Run(1.0f);
        EXPECT_EQ(ErrorsWith("no shop or item-table row"), before + 1) << name;
        EXPECT_EQ(Current(), "-") << name;
    }
    EXPECT_EQ(user().cash, 500);
    EXPECT_EQ(user().GetMyItemInfo(5)->item_cnt, 0);
}

TEST_F(ItemShop, TheThreeBundleShopBindsEachRowAndABuyOnlyCloses) {
    // Replaces the whole row, so any field not named here falls back to its default. All counts
    // and prices differ, so a bundle bound to the wrong line shows up in the text checks.
    Row(4) = {.iid = 4,
              .bundle_1_cnt = 1,
              .bundle_1_price = 20,
              .bundle_2_cnt = 5,
              .bundle_2_price = 90,
              .bundle_3_cnt = 10,
              .bundle_3_price = 160};
    user().cash = 250;
    user().current_game_level = 60; // would be offered the ad on a close
    // With the player's record for the dart gone, the purchase has to create one rather than add
    // to it.
    std::erase_if(user().myItemList, [](const MyItemInfo& i) { return i.iid == 4; });
    auto* shop = Show<PopUpIngameItemShop>("PopUpIngameItemShop");
    ASSERT_NE(shop, nullptr);
    shop->SetData(4);
    ASSERT_EQ(shop->items.size(), 3u);
    const char* counts[] = {"X1", "X5", "X10"};
    const char* prices[] = {"20", "90", "160"};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(shop->items[k]->_txtCount->Text(), counts[k]);
        EXPECT_EQ(shop->items[k]->_txtPrice->Text(), prices[k]);
        EXPECT_TRUE(Shown(shop->items[k]->_itemIcons[2])) << "the dart's icon";
    }
    // In this shop the label holds the player's jewels; in the single-bundle shop above, the field
    // of the same name shows the price.
    EXPECT_EQ(shop->txtJewel->Text(), "250");
    // The middle bundle: 250 - 90 = 160 jewels left and 5 darts gained. The first would leave 230
    // and the third 90, so the balance shows which line was charged.
    shop->items[1]->Buy();
    Run(1.0f);
    EXPECT_EQ(user().cash, 160);
    ASSERT_NE(user().GetMyItemInfo(4), nullptr) << "paid for: the record is made";
    EXPECT_EQ(user().GetMyItemInfo(4)->item_cnt, 5);
    EXPECT_EQ(Current(), "-") << "a purchase offers no ad";
}

TEST_F(ItemShop, ClosingTheThreeBundleShopOffersTheAdFromLevelFiftyToPlayersWhoNeverPaid) {
    // The cases sit on both sides of the limit: level 49 is just short, 50 is the first that gets
    // the offer, and at level 80 a single payment is enough to rule it out.
    struct Case {
        int level, payments;
        bool offered;
    } cases[] = {{49, 0, false}, {50, 0, true}, {80, 1, false}};
    for (const Case& c : cases) {
        user().current_game_level = c.level;
        user().pay_count = c.payments;
        auto* shop = Show<PopUpIngameItemShop>("PopUpIngameItemShop");
        shop->SetData(6);
        shop->Close();
        Run(1.0f);
        auto* ad = dynamic_cast<PopUpIngameItemRewardAD*>(Popups().GetActivePopup());
        EXPECT_EQ(ad != nullptr, c.offered) << "level " << c.level;
        if (!ad) continue;
        // The offer has to take over the item of the shop that was closed; its icon is at entry 4,
        // as 6 - 2 gives.
        EXPECT_EQ(ad->_itemID, 6);
        for (std::size_t i = 0; i < ad->_icons.size(); ++i)
            EXPECT_EQ(Shown(ad->_icons[i]), i == 4) << "the scissors' icon";
        // Clears the offer away so that the next case starts with no popup in front and cannot
        // mistake this one for its own.
        ad->Close();
        Run(1.0f);
    }
}

// No ad ready: the wait popup goes in front of the offer and reports once it has closed, so the
// offer's own close is taken and the watched ad pays.
TEST_F(ItemShop, TheItemAdPaysThroughTheWaitPopupAndOfflineShowsTheNotice) {
    // Routes the ad request to the real wait popup, so the test covers the order in which the two
    // popups close. The hook is static and is put back to null at the end of the test.
    RewardAdWaitLinks::Open = [](Enum_AD_Type type, std::function<void(bool)> result) {
        PopupRewardADWait::Open(type, std::move(result));
    };
    auto* ad = Show<PopUpIngameItemRewardAD>("PopUpIngameItemRewardAD");
    ad->SetData(2);
    ad->BoostByAD();
    Run(1.0f);
    auto* wait = dynamic_cast<PopupRewardADWait*>(Popups().GetActivePopup());
    ASSERT_NE(wait, nullptr);
    // Plays the part of the ad service reporting a watched ad. Two seconds then cover the wait
    // popup's close, the reward and the offer's own close.
    wait->ADResult(true);
    Run(2.0f);
    EXPECT_EQ(ErrorsWith("Not latest popup"), 0);
    EXPECT_EQ(Current(), "-");
    // One watched ad is worth one item, from 0 to 1. The offline part below must leave this at 1.
    EXPECT_EQ(user().GetMyItemInfo(2)->item_cnt, 1);

    // Second half: the same press with no connection has to end at the notice and must neither
    // open the wait popup nor pay.
    online = false;
    ad = Show<PopUpIngameItemRewardAD>("PopUpIngameItemRewardAD");
    ad->SetData(2);
    ad->BoostByAD();
    Run(1.5f);
    ASSERT_NE(Popups().GetActivePopup(), nullptr);
    EXPECT_EQ(Popups().GetActivePopup()->GetObject().Name(), "PopUpConnectionLost");
    EXPECT_EQ(Popups().WaitingCount(), 0u) << "the offer closed, not pushed aside";
    EXPECT_EQ(user().GetMyItemInfo(2)->item_cnt, 1);
    RewardAdWaitLinks::Open = nullptr;
}

TEST_F(ItemShop, QuittingFromTheOptionsReportsTheLossWithTheMovesLeftAndKeepsTheStreakStep) {
    // The level to report on comes from here: the loss must carry gid 7, not the player's current
    // level, which is set to 40 below.
    LobbyToLevel().loadLevelData = data->gameLevelData->levelDataList.front();
    auto* storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
    // Moves left and the extra-move count get different values, 12 and 1, so that the report
    // cannot pass with the two fields swapped.
    storage->moveCount = 12;
    storage->addMove5 = 1;
    // Puts the party streak at step 2, the value the last check expects to find saved as the step
    // before the loss.
    StartPartyStreak(2);
    user().current_game_level = 40;
    auto* options = Show<PopUpOptionIngame>("IngameOptionPopUp");
    ASSERT_NE(options, nullptr);
    options->GameExit();
    Run(1.5f);
    auto* quit = dynamic_cast<PopUpExitIngame*>(Popups().GetActivePopup());
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 1) << "the options' close set it to 0";
    // The warning icon means something only while party time runs, so this stops the test if the
    // streak setup did not take.
    ASSERT_TRUE(ingame_ui::PartyTimeOn());
    EXPECT_TRUE(Shown(quit->FXPartyTimeIcon)) << "the streak would be lost";

    quit->GameExit();
    Run(1.0f);
    auto ends = QueuedEnds();
    // Leaving must queue one report and no more; two would count the loss twice.
    ASSERT_EQ(ends.size(), 1u);
    const Net_LevelEnd& p = *ends[0];
    EXPECT_EQ(p.gid, 7);
    EXPECT_FALSE(p.game_result);
    EXPECT_EQ(p.remain_moves, 12);
    EXPECT_EQ(p.earn_coins, 0);
    EXPECT_EQ(p.addMove5, 1);
    ASSERT_FALSE(p.bigQuery.empty());
    // Only the last entry is checked, so other actions may be recorded ahead of the quit.
    EXPECT_EQ(p.bigQuery.back().action, static_cast<int>(BIGQUERY_ACTION::QUIT));
    EXPECT_EQ(data->contentsData->PartyTimeDataOnLogin->LastStepJustBeforeLoss, 2);
}

// Adds the banner and the sound catalogue to the shop setup. The tests drive it through static
// flags that outlive a single test, so both SetUp and TearDown reset some of them.
class Banner : public ItemShop {
protected:
    // The base goes first, since the banner is placed on the canvas it provides. The catalogue is
    // loaded so that the cancel test can count the click sound.
    void SetUp() override {
        ItemShop::SetUp();
        std::ifstream catalogue(ingame_ui_fixture::ContentDir() + "/sound/sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ingame_ui_fixture::ContentDir() + "/sound"));
        banner = PlaceItemUsePopup(*canvas);
        // Starts with no item being taught. The list holds pointers to the static flags, so the
        // loop body writes to the flags themselves.
        for (bool* f : {&GameGlobalData::isPunchGunTutorial, &GameGlobalData::isSandShovelGunTutorial,
                        &GameGlobalData::isCrossDartTutorial, &GameGlobalData::isNetGunTutorial,
                        &GameGlobalData::isScissorsTutorial})
            *f = false;
    }
    // Runs even when an assertion has ended the test early, so a flag raised by a test does not
    // reach the next one.
    void TearDown() override {
        GameGlobalData::isCrossDartTutorial = false;
        GameGlobalData::isUseInGameItem = false;
        ItemShop::TearDown();
    }
    ItemUsePopup* banner = nullptr;
};

TEST_F(Banner, ShowsTheArmedItemAndTheFreeMarkOfTheTaughtOne) {
    ASSERT_EQ(ItemUsePopup::Instance(), banner);
    EXPECT_FALSE(Shown(banner->Switch));
    GameGlobalData::isCrossDartTutorial = true;
    // The banner finds the scissors under id 15 at picture 4, the entry the shops use for id 6.
    banner->ShowPopup(15);
    EXPECT_TRUE(Shown(banner->Switch));
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Shown(banner->itemObj[i]), i == 4) << "the scissors alone, picture " << i;
    // Item 4 is the one being taught: at picture 2 the free mark takes the place of both the count
    // and the add mark.
    banner->ShowPopup(4);
    EXPECT_TRUE(Shown(banner->itemObj[2]));
    EXPECT_TRUE(Shown(banner->FreeItemObject[2]));
    EXPECT_FALSE(Shown(banner->ItemCntObject[2]));
    EXPECT_FALSE(Shown(banner->ItemAddObject[2]));
    banner->ShowPopup(9); // no such item: the pictures stay
    EXPECT_TRUE(Shown(banner->itemObj[2]));
}

TEST_F(Banner, CancelDisarmsEveryItemAndHidesTheBanner) {
    GlobalDataManager* flags = GlobalDataManager::Instance();
    // Raises a second item's flag besides that of the dart being shown, so a cancel that cleared
    // only the shown item would fail.
    flags->isDartButton = flags->isPunchGunButton = true;
    GameGlobalData::isUseInGameItem = GameGlobalData::isCheckItemTurn = true;
    banner->ShowPopup(4);
    banner->CancelItem();
    EXPECT_FALSE(flags->isDartButton || flags->isPunchGunButton);
    EXPECT_FALSE(GameGlobalData::isUseInGameItem);
    EXPECT_FALSE(GameGlobalData::isCheckItemTurn);
    EXPECT_FALSE(Shown(banner->Switch));
    EXPECT_EQ(Played("sfx_ui_button_click"), 1);
}

} // namespace
