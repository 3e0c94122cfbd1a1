// The start boosters and what steers the player to them, against the real player data, popups
// and purchase message (must-send, so a purchase completes on the device): the offer decision
// after a failure, the recommendation popup's choice and its Use and Buy, the booster shop
// opened by a button, the lock, the countdown, the shake and the flying icon.
#include "engine/render/label.h"
#include "engine/scene/pool.h"
#include "engine/time/random.h"
#include "engine/time/tween.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/time_manager.h"
#include "game/ingame_ui/boosters/booster_popups.h"
#include "game/ingame_ui/boosters/ui_booster.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/ingame_ui/tutorial/tutorial_overlays.h"
#include "game/net/data/user_info.h"
#include "ingame_ui_fixture.h"
#include "platform/social.h"

#include <algorithm>

using namespace game;

namespace {

// The helpers work on live popups: a test shows one by name, lets it play for a second, then reads
// its buttons and the selection kept in LobbyToLevel. That selection is not part of a popup and
// survives one being closed, so tests that open several popups in a row clear it between them.
class BoosterPopups : public ingame_ui_fixture::IngameUiTest {
protected:
    void SetUp() override {
        IngameUiTest::SetUp();
        // The picked boosters and the recommended id are read by the restart popup when it opens,
        // so leftovers here would preselect a button before the test has done anything.
        LobbyToLevel().AllClearBooster();
        LobbyToLevel().recommendBoosetIID = 0;
    }
    // The second that passes here belongs to the popup's running time. A test that measures time
    // from the opening has to add it, as the shake test does with 1.0 + 1.9 = 2.9 s.
    template <class T> T* Show(const char* name) {
        T* popup = Popups().ShowPopup<T>(name, false);
        Run(1.0f);
        return popup;
    }
    // Finds the button by its id and not by its place in the popup. The result is null when no
    // button has that id.
    static UIBooster* Booster(eng::Object& popup, BOOSTER_IID id) {
        std::vector<UIBooster*> all;
        popup.GetAllInChildren<UIBooster>(all, true);
        for (UIBooster* b : all)
            if (b->iid == id) return b;
        return nullptr;
    }
    // A missing reference counts as hidden, so an expectation of false also holds when the popup
    // has no such object.
    static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }
    // Takes away the record itself, which differs from owning 0: GetMyItemInfo then returns null.
    // With no such record the list stays as it is.
    void DropRecord(int iid) {
        auto& items = user().myItemList;
        items.erase(
            std::remove_if(items.begin(), items.end(), [iid](const MyItemInfo& i) { return i.iid == iid; }),
            items.end());
    }
    // The pointer leads into the vector of rows, so it must not be kept across DropItemRow, which
    // moves or removes the elements. The result is null once the row is gone.
    ItemInfoDesc* ItemRow(int iid) {
        for (ItemInfoDesc& r : data->gameInfo->itemInfoDesc)
            if (r.iid == iid) return &r;
        return nullptr;
    }
    // After this ItemRow returns null for the id, so a loop that still wants to change the row's
    // unlock level must do so before the drop.
    void DropItemRow(int iid) {
        auto& rows = data->gameInfo->itemInfoDesc;
        rows.erase(
            std::remove_if(rows.begin(), rows.end(), [iid](const ItemInfoDesc& r) { return r.iid == iid; }),
            rows.end());
    }
    // Gathers the categories of the logged jewel spends in the order they were logged. Comparing
    // the result with a one-element list therefore checks two things at once: the category, and
    // that the spend was logged a single time.
    static std::vector<std::string> JewelSpends() {
        std::vector<std::string> out;
        for (const auto& e : platform::DesktopSocial::Current().Events())
            if (e.name == "JEWEL_CONSUMED")
                for (const auto& [k, v] : e.params)
                    if (k == "CATEGORY") out.push_back(std::get<std::string>(v));
        return out;
    }
    // Reads the number from the badge's text and not from the player data, so it shows what the
    // button has drawn. std::stoi throws if the text does not begin with a number.
    static int Count(UIBooster* b) { return std::stoi(b->txtCount->Text()); }
};

// --- the offer decision --------------------------------------------------------------------------

TEST_F(BoosterPopups, TheOfferComesOnEveryThirdFailureAndOnAHardLevelWithTheLastLifeOncePerLevel) {
    // The table has levels on both sides of this option: gid 4 gets no offer whatever the other
    // values are, gid 7 can get one.
    GameOptionInfo::recommend_booster_level = 5;
    // Two separate rules meet in this table. Three failures bring the offer even if the level had
    // the last one (6 failures, last offer 7). The hard-level rule needs a single life and a
    // different last offer: with 2 failures, 1 life and last offer 9 on level 7 it says yes, with
    // last offer 7 it says no.
    struct Case {
        int gid;
        bool hard;
        int fails, lives, lastOffer;
        bool offer;
    } cases[] = {
        {4, false, 3, 1, 0, false}, // below the option: never
        {4, true, 6, 1, 0, false},  // not even hard with the last life
        {7, false, 1, 3, 0, false}, // 1st and 2nd failures with lives to spare
        {7, false, 2, 3, 0, false}, //
        {7, false, 3, 3, 0, true},  // 3rd
        {7, false, 6, 3, 7, true},  // 6th, on a level already offered
        {7, false, 0, 1, 0, false}, // no failure counted
        {7, true, 1, 1, 0, true},   // hard, last life
        {7, true, 1, 1, 7, false},  // hard, last life, offered on this level last
        {7, true, 2, 1, 9, true},   // another level was offered in between
        {7, true, 1, 2, 0, false},  // hard with two lives
        {7, false, 1, 1, 0, false}, // normal level with the last life
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gid " << c.gid << " hard " << c.hard << " fails " << c.fails
                                        << " lives " << c.lives << " last " << c.lastOffer);
        LevelData level;
        level.gid = c.gid;
        level.isHardLevel = c.hard;
        // Check takes no arguments. It reads the level from here, the lives from the life data,
        // and the failures and the last offer from the statistics, so the four must be in place
        // before the call.
        LobbyToLevel().loadLevelData = level;
        container().lifeData->life_count = c.lives;
        auto& stats = container().statisticInfo;
        stats.level_fail_continue_count = c.fails;
        stats.boosterRecommendLastLevel = c.lastOffer;
        // The call decides and also writes the statistics, so it is made once per case and its
        // effect is checked after it.
        EXPECT_EQ(BoosterRecommendPopUpChecker{}.Check(), c.offer);
        // An offer stores the level's gid and a refusal leaves the old value. With last offer 9 on
        // level 7 the field goes to 7; in the refused cases with last offer 0 it stays 0.
        EXPECT_EQ(stats.boosterRecommendLastLevel, c.offer ? c.gid : c.lastOffer);
    }
}

// --- the recommendation popup ---------------------------------------------------------------------

TEST_F(BoosterPopups, TheRecommendationTakesTheMostOwnedUnlockedBoosterTiesGoingWildTntRocket) {
    // The player is at level 7, so an unlock level of 6 leaves WILD open and 50 locks it. In the
    // last case four WILD are owned and still do not count, which leaves no candidate and leads to
    // the draw.
    struct Case {
        int rocket, tnt, wild;
        int wildUnlock;
        BOOSTER_IID shown;
        bool use;
    } cases[] = {
        {3, 3, 1, 6, BOOSTER_IID::TNT, true},
        {2, 2, 2, 6, BOOSTER_IID::WILD, true},
        {1, 0, 0, 6, BOOSTER_IID::ROCKET, true},
        // None owned, or only one locked for the player's level: the draw (scripted) picks the
        // middle one of the three, with Buy.
        {0, 0, 0, 6, BOOSTER_IID::TNT, false},
        {0, 0, 4, 50, BOOSTER_IID::TNT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rocket << "/" << c.tnt << "/" << c.wild);
        Own(7, c.rocket);
        Own(8, c.tnt);
        Own(9, c.wild);
        // The row keeps its value from one case to the next, so the unlock level is set in each of
        // them, not just where it locks.
        ItemRow(9)->unlock_level = c.wildUnlock;
        // The choice is made while the popup opens, so the draw is scripted before it is shown.
        // Index 1 gives TNT here and index 0 gives WILD in the next test. The cases with an owned,
        // unlocked booster come to their result without the draw.
        eng::Random::Script({1});
        auto* popup = Show<PopUpBoosterRecommend>("PopUpBoosterRecommend");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->targetBooster, static_cast<int>(c.shown));
        // Goes through the whole icon map, so a second icon left showing fails as well as a wrong
        // one.
        for (const auto& [id, icon] : popup->iconBoosters)
            EXPECT_EQ(Shown(icon), id == static_cast<int>(c.shown)) << id;
        EXPECT_EQ(Shown(popup->btnUse), c.use);
        // Use and Buy exclude each other, and the bundle count goes with Buy: an owned booster is
        // used, one that is not owned is sold as a bundle.
        EXPECT_EQ(Shown(popup->btnBuy), !c.use);
        EXPECT_EQ(Shown(popup->txtBundleCount), !c.use);
        if (!c.use) EXPECT_EQ(popup->txtPrice->Text(), "40");
        Popups().ClearAll();
        Step();
    }
}

// The two popups never meet. The recommendation leaves its booster's id in LobbyToLevel and
// closes; the restart popup, opened later, selects that button and sets the id back to 0. The test
// follows this path once by Use and once by Buy.
TEST_F(BoosterPopups, UseAndBuyOnTheRecommendationPreselectThatBoosterOnTheRestartPopup) {
    // Use: TNT is owned.
    Own(8, 2);
    auto* popup = Show<PopUpBoosterRecommend>("PopUpBoosterRecommend");
    ASSERT_EQ(popup->targetBooster, 8);
    popup->OnUse();
    Run(1.0f);
    EXPECT_EQ(Current(), "-");
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    UIBooster* tnt = Booster(restart->GetObject(), BOOSTER_IID::TNT);
    EXPECT_TRUE(tnt->IsOn());
    // Two are owned and one is picked, so the badge shows 2 - 1 = 1, the number left if the level
    // is started.
    EXPECT_EQ(Count(tnt), 1);
    EXPECT_TRUE(LobbyToLevel().NormalBoosters().contains(BOOSTER_IID::TNT));
    // The id is used up by the first restart popup. If it stayed, a later one would select TNT
    // again without a new recommendation.
    EXPECT_EQ(LobbyToLevel().recommendBoosetIID, 0);
    Popups().ClearAll();
    Step();
    // Drops the TNT picked in the first half, so that the Buy half starts with nothing selected.
    LobbyToLevel().AllClearBooster();

    // Buy: none owned and the player has no record of the boosters at all (they count as 0).
    Own(8, 0);
    for (int iid : {7, 8, 9})
        DropRecord(iid);
    // The bundle costs 40, so 39 tests the last amount that is too little and the 40 further down
    // the first that is enough.
    user().cash = 39;
    eng::Random::Script({0}); // the draw: WILD
    popup = Show<PopUpBoosterRecommend>("PopUpBoosterRecommend");
    ASSERT_EQ(popup->targetBooster, 9);
    ASSERT_TRUE(Shown(popup->btnBuy));
    popup->OnClickBuy(); // one jewel short: the jewel shop, nothing bought
    Run(1.0f);
    EXPECT_EQ(user().GetMyItemInfo(9), nullptr);
    EXPECT_NE(Current(), "PopUpBoosterRecommend");
    Popups().ClearAll();
    Step();

    user().cash = 40;
    // The popup draws again when it is opened again, so the script has to be set a second time to
    // get WILD.
    eng::Random::Script({0});
    popup = Show<PopUpBoosterRecommend>("PopUpBoosterRecommend");
    popup->OnClickBuy();
    Run(1.0f);
    ASSERT_NE(user().GetMyItemInfo(9), nullptr) << "the purchase makes the record";
    // One purchase gives a bundle of 3, counted on top of the missing record's 0, and takes 40 -
    // 40 = 0 jewels.
    EXPECT_EQ(user().GetMyItemInfo(9)->item_cnt, 3);
    EXPECT_EQ(user().cash, 0);
    // The single entry belongs to the second attempt; the one that was a jewel short has logged no
    // spend.
    EXPECT_EQ(JewelSpends(), std::vector<std::string>{"Booster"});
    // A completed purchase closes the recommendation just as Use does and opens nothing after it,
    // so the restart popup is shown by hand.
    EXPECT_EQ(Current(), "-");
    restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    EXPECT_TRUE(Booster(restart->GetObject(), BOOSTER_IID::WILD)->IsOn());
}

// Owning the booster does not get round its lock: two rockets are owned, but the unlock level 40
// is above the player's 7.
TEST_F(BoosterPopups, ALockedRecommendedBoosterIsNotSelected) {
    Own(7, 2);
    ItemRow(7)->unlock_level = 40;
    // Written directly, because the recommendation popup passes over a locked booster when it
    // looks for the most owned one.
    LobbyToLevel().recommendBoosetIID = 7;
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    UIBooster* rocket = Booster(restart->GetObject(), BOOSTER_IID::ROCKET);
    EXPECT_FALSE(rocket->IsOn());
    // The id is cleared although the selection was refused, so it cannot take effect in a later
    // restart popup.
    EXPECT_EQ(LobbyToLevel().recommendBoosetIID, 0);
    EXPECT_TRUE(LobbyToLevel().NormalBoosters().empty());
    // The refusal is silent: neither the booster shop nor another popup opens.
    EXPECT_EQ(Current(), "PopUpLevelRestart");
}

// --- the buttons and the booster shop ----------------------------------------------------------------

TEST_F(BoosterPopups, AButtonLockedByItsLevelOrWithNoItemRowShowsTheLockAndIgnoresTaps) {
    Own(8, 3);
    // The player's level is 7, so the cases sit around the limit: 6 and 7 are open, 8 is locked. A
    // level equal to the unlock level is enough. The case without a row stands last because the
    // drop is not undone.
    struct Case {
        bool row;
        int unlock;
        bool locked;
    } cases[] = {{true, 6, false}, {true, 7, false}, {true, 8, true}, {false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " unlock " << c.unlock);
        if (!c.row)
            DropItemRow(8);
        else
            ItemRow(8)->unlock_level = c.unlock;
        auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
        UIBooster* tnt = Booster(restart->GetObject(), BOOSTER_IID::TNT);
        EXPECT_EQ(tnt->IsLock(), c.locked);
        EXPECT_EQ(Shown(tnt->goLock), c.locked);
        EXPECT_EQ(Shown(tnt->goCount), !c.locked);
        // Calls the tap handler directly, so the handler itself has to refuse a locked booster; a
        // button that merely looks locked would not pass.
        tnt->OnSelectBooster();
        Run(1.0f);
        EXPECT_EQ(tnt->IsOn(), !c.locked);
        EXPECT_EQ(LobbyToLevel().NormalBoosters().contains(BOOSTER_IID::TNT), !c.locked);
        EXPECT_EQ(Current(), "PopUpLevelRestart");
        EXPECT_EQ(user().GetMyItemInfo(8)->item_cnt, 3) << "a pick spends nothing until the level starts";
        Popups().ClearAll();
        Step();
        // The two open cases leave TNT picked. Were it still there, the locked case after them
        // would find it in NormalBoosters and fail.
        LobbyToLevel().AllClearBooster();
    }
}

TEST_F(BoosterPopups, APartyStreakQueuesTheFreeBoostersOfItsStepAndLeavesTheButtonsUnselected) {
    user().current_game_level = 31;
    Level(31, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", "");
    // Step 2 of the streak lies between the step that adds TNT and the one that adds the UFO, so
    // it shows that the gifts of earlier steps are kept and those of later steps are held back.
    StartPartyStreak(2);
    Own(8, 1);
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    ASSERT_NE(restart, nullptr);
    std::vector<BOOSTER_IID> free;
    // The ids are gathered in the order of the container, and the comparison after the loop holds
    // that order too.
    for (const auto& [id, entry] : LobbyToLevel().PartyTimeBoosters()) {
        EXPECT_TRUE(entry.IsPartyTime);
        free.push_back(id);
    }
    // Rocket is free from step 1, TNT from 2, the UFO only from 3.
    EXPECT_EQ(free, (std::vector<BOOSTER_IID>{BOOSTER_IID::ROCKET, BOOSTER_IID::TNT}));
    UIBooster* tnt = Booster(restart->GetObject(), BOOSTER_IID::TNT);
    EXPECT_FALSE(tnt->IsOn());
    // The free TNT is not taken from the player's own stock: one is owned and the badge still
    // shows 1.
    EXPECT_EQ(Count(tnt), 1);
    tnt->OnSelectBooster(); // picked as well: the level gets two
    // The free and the picked boosters are held apart, so the same id can stand in both. With one
    // shared set the second TNT would be lost.
    EXPECT_TRUE(LobbyToLevel().NormalBoosters().contains(BOOSTER_IID::TNT));
    EXPECT_TRUE(LobbyToLevel().PartyTimeBoosters().contains(BOOSTER_IID::TNT));
}

TEST_F(BoosterPopups, AnUnownedBoosterOpensItsShopWhichSellsBundleOneAndTheButtonReadsItAgain) {
    user().cash = 100;
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    UIBooster* rocket = Booster(restart->GetObject(), BOOSTER_IID::ROCKET);
    EXPECT_EQ(Count(rocket), 0);
    rocket->OnSelectBooster();
    Run(1.0f);
    // Gives null both when no popup is open and when the one in front is not the shop; the
    // assertion stops the test in either case.
    auto* shop = Popups().GetActivePopup() ? Popups().GetActivePopup()->Get<PopUpBoosterShop>() : nullptr;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->currentIID, 7);
    for (const auto& [id, icon] : shop->iconBoosters)
        EXPECT_EQ(Shown(icon), id == 7) << id;
    EXPECT_EQ(shop->txtBoosterName->Text(), "Rocket");
    EXPECT_EQ(shop->txtPrice->Text(), "40");
    EXPECT_EQ(shop->txtCount->Text(), "x3");
    shop->Buy();
    Run(1.5f);
    // The same restart popup is in front again, not a new one, so the rocket pointer is still good
    // and its badge must have been brought up to date in place: 0 + 3 = 3, for 100 - 40 = 60
    // jewels.
    EXPECT_EQ(Popups().GetActivePopup(), restart);
    EXPECT_EQ(user().cash, 60);
    EXPECT_EQ(Count(rocket), 3);
    // Unlike Buy on the recommendation popup, a purchase in the shop does not select the booster;
    // the player has to tap the button again.
    EXPECT_FALSE(rocket->IsOn());
    EXPECT_TRUE(LobbyToLevel().NormalBoosters().empty());
    EXPECT_EQ(JewelSpends(), std::vector<std::string>{"Booster"});
}

TEST_F(BoosterPopups, AShopForABoosterWithNoShopRowSellsNothing) {
    user().cash = 100;
    auto& list = data->gameInfo->shopInfo.shopItemList;
    list.erase(std::remove_if(list.begin(), list.end(), [](const ShopItemInfo& r) { return r.iid == 9; }),
               list.end());
    auto* shop = Show<PopUpBoosterShop>("PopUpBoosterShop");
    ASSERT_NE(shop, nullptr);
    // No button opened this shop, so the booster is set by hand. The missing row is reported here,
    // before anything is bought.
    shop->SetIID(9);
    EXPECT_EQ(ErrorsWith("booster 9"), 1);
    shop->Buy();
    Run(1.5f);
    // Buy closes the shop even with nothing to sell, and neither the jewels nor the item count
    // move.
    EXPECT_EQ(Current(), "-");
    EXPECT_EQ(user().cash, 100);
    EXPECT_EQ(user().GetMyItemInfo(9)->item_cnt, 0);
    errors.clear();
}

TEST_F(BoosterPopups, WhileItsCountdownRunsAButtonShowsTheTimeAndIgnoresTaps) {
    Own(7, 2);
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    UIBooster* rocket = Booster(restart->GetObject(), BOOSTER_IID::ROCKET);
    // The box and its label are attached before SetLimitTime, which shows the box, hides the count
    // badge and writes the label.
    eng::Object* timeBox = eng::Object::Create("Time", &rocket->GetObject());
    rocket->limitTimeObject = timeBox;
    rocket->txtTime = eng::Object::Create("Text", timeBox)->Add<eng::Label>();
    // The button finds its countdown by the name ROCKET. 3725 s are 1 h, 2 min and 5 s, hence
    // 01:02:05.
    TimeManager::Add("ROCKET", 3725.0f, 1.0f);
    rocket->SetLimitTime();
    EXPECT_TRUE(timeBox->ActiveSelf());
    EXPECT_FALSE(Shown(rocket->goCount));
    EXPECT_EQ(rocket->txtTime->Text(), "01:02:05");
    // Two rockets are owned and the button is not locked, so the running countdown is the one
    // reason for the tap to be refused.
    rocket->OnSelectBooster();
    EXPECT_FALSE(rocket->IsOn());
    Run(2.0f);
    // The label follows the countdown without another SetLimitTime: 3725 - 2 = 3723 s.
    EXPECT_EQ(rocket->txtTime->Text(), "01:02:03");
    TimeManager::RefreshTime("ROCKET", 1.0f);
    Run(2.5f); // to 0 and past it
    // Taps are accepted as soon as the time is up, before the button's look is brought up to date
    // by the next SetLimitTime.
    rocket->OnSelectBooster();
    EXPECT_TRUE(rocket->IsOn());
    rocket->SetLimitTime(); // the countdown is over: the badge is back
    EXPECT_FALSE(timeBox->ActiveSelf());
    EXPECT_TRUE(Shown(rocket->goCount));
}

TEST_F(BoosterPopups, AHiddenButtonForgetsItsTutorialAndItsCountdown) {
    auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
    UIBooster* tnt = Booster(restart->GetObject(), BOOSTER_IID::TNT);
    auto* view = restart->GetObject().GetInChildren<BoosterTutorialView>(true);
    ASSERT_NE(view, nullptr);
    // In tutorial mode an unowned booster can be picked for free, so a mode that outlived the
    // hiding would give one away at the last tap.
    tnt->SetTutorialMode(view);
    eng::Object* timeBox = eng::Object::Create("Time", &tnt->GetObject());
    tnt->limitTimeObject = timeBox;
    tnt->txtTime = eng::Object::Create("Text", timeBox)->Add<eng::Label>();
    TimeManager::Add("TNT", 100.0f, 1.0f);
    tnt->SetLimitTime();
    EXPECT_EQ(tnt->txtTime->Text(), "00:01:40");
    // Hiding has to undo two things, the tutorial mode and the listening to the countdown. The
    // countdown itself goes on, so the label would drop below 00:01:40 if the button still heard
    // it.
    tnt->GetObject().SetActive(false);
    Run(2.0f);
    EXPECT_EQ(tnt->txtTime->Text(), "00:01:40") << "no longer hears the countdown";
    tnt->GetObject().SetActive(true);
    EXPECT_FALSE(tnt->IsTutorialMode());
    // A running countdown would also refuse the tap. With it removed, the tap shows whether the
    // tutorial mode is really gone.
    TimeManager::Remove("TNT");
    tnt->SetLimitTime();
    tnt->OnSelectBooster(); // none owned and no tutorial: the shop, not a free pick
    Run(1.0f);
    EXPECT_FALSE(tnt->IsOn());
    ASSERT_NE(Popups().GetActivePopup(), nullptr);
    EXPECT_NE(Popups().GetActivePopup()->Get<PopUpBoosterShop>(), nullptr);
}

// --- the shake ------------------------------------------------------------------------------------------

TEST_F(BoosterPopups, TheRestartPopupShakesABoosterEveryThreeSecondsOnlyWithTheLastLifeAndNoneSelected) {
    GameOptionInfo::recommend_ingameitem_level = 5;
    // Takes any running tween on a button's own object as its shake and returns the ids, so an
    // empty list means that no button moves.
    auto shaking = [](eng::Object& popup) {
        std::vector<int> ids;
        std::vector<UIBooster*> all;
        popup.GetAllInChildren<UIBooster>(all, true);
        for (UIBooster* b : all)
            if (eng::Tween::IsTweening(b->GetObject())) ids.push_back(b->IidToInt());
        return ids;
    };
    // The player is at level 7: an option level of 5 allows the shake and 8 prevents it. One owned
    // WILD makes it the button to shake, 0 leaves the choice to the draw.
    struct Case {
        int lives, optionLevel, wild;
        bool selectTnt;
        std::vector<int> shaken; // after 3 s
    } cases[] = {
        {2, 5, 1, false, {}},  {1, 8, 1, false, {}}, // the in-game item option, above the player's level
        {1, 5, 1, true, {}},   {1, 5, 1, false, {9}},
        {1, 5, 0, false, {8}}, // none owned: a drawn button (scripted: the second)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives << " option " << c.optionLevel);
        container().lifeData->life_count = c.lives;
        GameOptionInfo::recommend_ingameitem_level = c.optionLevel;
        // TNT is owned just in the case that picks it, because a tap on an unowned booster would
        // open the shop.
        Own(8, c.selectTnt ? 1 : 0);
        Own(9, c.wild);
        ItemRow(9)->unlock_level = 50; // the shake ignores the lock
        auto* restart = Show<PopUpLevelRestart>("PopUpLevelRestart");
        ASSERT_NE(restart, nullptr);
        if (c.selectTnt) Booster(restart->GetObject(), BOOSTER_IID::TNT)->OnSelectBooster();
        // The second spent in Show counts: 1.0 + 1.9 = 2.9 s is just short of the three seconds,
        // and the 0.2 s that follow lead to 3.1 s.
        Run(1.9f); // 2.9 s since the popup started
        EXPECT_TRUE(shaking(restart->GetObject()).empty());
        if (c.wild == 0) eng::Random::Script({1});
        Run(0.2f);
        EXPECT_EQ(shaking(restart->GetObject()), c.shaken);
        Popups().ClearAll();
        Step();
        // The case that picks TNT comes right before one that expects a shake, and a pick left
        // over would hold that shake back.
        LobbyToLevel().AllClearBooster();
    }
}

// --- the flying icon ------------------------------------------------------------------------------------

TEST_F(BoosterPopups, TheStartBoosterIconFliesAtItsSpeedOrForItsTimeAndGoesBackToThePool) {
    // The icon starts at the origin, so the length of the target is the way to fly. 5 units at
    // speed 10 take 0.5 s, or 30 frames. The timed flight is also 5 units long (3, 4), but its
    // 0.25 s alone set the 15 frames.
    struct Case {
        glm::vec3 target;
        bool timed;
        float value;      // speed, or duration
        int arrivalFrame; // frames after the start, at 60 a second
    } cases[] = {
        {{5.0f, 0.0f, 0.0f}, false, 10.0f, 30},
        {{0.0f, 0.0f, 0.0f}, false, 10.0f, 0}, // already there: at once
        {{3.0f, 4.0f, 0.0f}, true, 0.25f, 15},
    };
    // The pools must exist before Require asks for the one that holds the icon.
    CreateGamePools(*eng::Object::Create("Pools"), {});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << " timed " << c.timed);
        eng::Object* spawned =
            eng::Pools::Require(PoolNames::GAME_EFFECT)->Spawn("FX_OneTryIngame", {0.0f, 0.0f, 0.0f});
        ASSERT_NE(spawned, nullptr);
        auto* icon = spawned->Get<FxOneTryBooster>();
        icon->SetIcon(2);
        // -1 stands for not arrived. A callback that runs inside the move call itself, before the
        // loop, records frame 0.
        int arrivedAt = -1, frame = 0; // frame n is the n-th step after the start
        glm::vec3 at{};
        // The position is taken at the moment of arrival, because the object goes back to its pool
        // and need not stay at the target.
        auto arrive = [&] {
            arrivedAt = frame;
            at = spawned->Position();
        };
        if (c.timed)
            icon->MoveToDuration(c.target, c.value, arrive);
        else
            icon->MoveToPosition(c.target, c.value, arrive);
        // The limit ends the loop if the callback does not come; the longest expected flight takes
        // 30 frames.
        while (arrivedAt < 0 && frame < 40) {
            ++frame;
            Step();
        }
        // One frame of tolerance, since a sum of 1/60 s steps in floating point need not reach 0.5
        // s exactly on frame 30.
        EXPECT_NEAR(arrivedAt, c.arrivalFrame, 1);
        // The last step has to end on the target itself; stopping a part of a step before or
        // behind it fails here.
        EXPECT_FLOAT_EQ(at.x, c.target.x);
        EXPECT_FLOAT_EQ(at.y, c.target.y);
        EXPECT_FALSE(eng::Pools::IsSpawned(spawned));
    }
}

} // namespace
