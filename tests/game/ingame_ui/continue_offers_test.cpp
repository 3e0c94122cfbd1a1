// The goal-row popups of the puzzle scene (the start slide and the two continue offers) with the
// real popup stack: which goal row they show, the slide's own timing, how an offer closes when
// it is offline or when its ad result comes while another popup is in front, and the two older
// goal rows.
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/board/level/level_records.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/economy_links.h"
#include "game/framework/game_state.h"
#include "game/ingame_ui/popups/ingame_popups.h"
#include "game/ingame_ui/slides/older_goal_rows.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/ads/rewarded_ad_screen.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "ingame_ui_fixture.h"
#include "platform/ads.h"

#include <memory>

using namespace game;

namespace {

using GGD = GameGlobalData;

// The ad link is replaced by one that notes the request and keeps its callback, so an ad stays
// open until the test answers it through pending. That lets a test move time on, tap or cover the
// offer while the result is outstanding.
class ContinueOffers : public ingame_ui_fixture::IngameUiTest {
protected:
    void SetUp() override {
        IngameUiTest::SetUp();
        storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
        LobbyToLevel().loadLevelData = data->gameLevelData->levelDataList.front();
        // The ad service: nothing is loaded, so each request waits; the test answers for it.
        RewardAdWaitLinks::Open = [this](Enum_AD_Type type, std::function<void(bool)> result) {
            waits.push_back(type);
            // The callback is stored and not run. A second request would replace the first one's
            // callback.
            pending = std::move(result);
        };
    }
    void TearDown() override {
        // The goal list is static and would carry its goals over into the next test.
        GGD::collectList.clear();
        IngameUiTest::TearDown();
    }
    // Gives each goal a colour and a count of its own, 10 + i: three goals get 10, 11 and 12. A
    // label that shows the wrong goal can so be told by its number.
    static void Goals(int mode, int count) {
        GGD::GAME_MODE = mode;
        GGD::collectList.clear();
        for (int i = 0; i < count; ++i) {
            auto g = std::make_shared<CollectObject>();
            g->collectObjectType = {BlockType::Normal, static_cast<ColorType>(i), ObstacleType::None};
            g->collectCount = static_cast<std::int16_t>(10 + i);
            GGD::collectList.push_back(g);
        }
    }
    // The close action is set before time runs, so a close within the first 0.6 s is noticed too.
    // The flag is written through the pointer when the popup closes, so it must live until then.
    template <class T> T* Show(const char* name, bool* closed = nullptr) {
        T* popup = Popups().ShowPopup<T>(name, false);
        if (popup && closed) popup->SetPopupClosedAction([closed] { *closed = true; });
        Run(0.6f);
        return popup;
    }
    // No value means that no row is active. Two active rows are reported as a failure, and the
    // later index is returned.
    static std::optional<int> ShownRow(const IngameGoalRowPopup& popup) {
        std::optional<int> shown;
        for (std::size_t i = 0; i < popup._uiGoals.size(); ++i)
            if (popup._uiGoals[i]->GetObject().ActiveSelf()) {
                EXPECT_FALSE(shown) << "two rows shown";
                shown = static_cast<int>(i);
            }
        return shown;
    }

    IngameDataStorage* storage = nullptr;
    std::vector<Enum_AD_Type> waits;
    // Empty until an ad has been requested. Calling an empty std::function throws, which is why
    // tests assert it first.
    std::function<void(bool)> pending;
};

TEST_F(ContinueOffers, TheSlideAndTheFailSlidePickTheRowByModeAndGoalCountAndShowNoneWithoutOne) {
    // The row depends on the mode as well as on the number of goals. Collect with 3 goals takes
    // row 2 and with 1 goal row 0, while tile takes row 2 with 2 goals and pogostic row 0 with 3.
    struct Case {
        int mode, goals;
        std::optional<int> row;
    } cases[] = {
        {GGD::GAME_COLLECT, 3, 2},
        {GGD::GAME_COLLECT, 1, 0},
        {GGD::GAME_TILE, 2, 2},
        {GGD::GAME_POGOSTIC, 3, 0},
        {GGD::GAME_SCORE, 2, std::nullopt},
        // Goal counts with no row of their own show none.
        {GGD::GAME_COLLECT, 5, std::nullopt},
        {GGD::GAME_COLLECT, 0, std::nullopt},
        {GGD::GAME_TILE, 4, std::nullopt},
    };
    // Both popups are read through their common base, so one table holds for the start slide and
    // the fail slide.
    for (const char* name : {"LevelStartSlidePopUp", "LevelFailSlidePopupHard"})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << name << " mode " << c.mode << " goals " << c.goals);
            Goals(c.mode, c.goals);
            auto* popup = Show<IngameGoalRowPopup>(name);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(ShownRow(*popup), c.row);
            // A popup may come without a title. Where there is one, it is hidden together with the
            // rows.
            if (popup->goalTitle) EXPECT_EQ(popup->goalTitle->ActiveSelf(), c.row.has_value());
            if (c.row && c.mode == GGD::GAME_COLLECT) {
                // The row shows the level's goals with their counts as set for the level.
                auto& slots = popup->_uiGoals[static_cast<std::size_t>(*c.row)]->slots;
                // The last slot has to show the last goal: with three goals in collect mode that
                // is 10 + 3 - 1 = 12.
                EXPECT_EQ(slots.back()->Require("Count")->Get<eng::Label>()->Text(),
                          std::to_string(10 + c.goals - 1));
            }
            Popups().ClearAll();
            Step();
        }
}

TEST_F(ContinueOffers, EachShownFailSlideCountsAFailureAndTheRunOfItsLevel) {
    Goals(GGD::GAME_COLLECT, 1);
    const struct {
        // The order of the rows matters, since the counters carry on. Levels 12, 12, 13 give 1, 2,
        // 3 failures in total, while the run on one level goes 1, 2 and starts again at 1 when the
        // level changes.
        int level, retries, run;
    } shows[] = {{12, 1, 1}, {12, 2, 2}, {13, 3, 1}};
    for (const auto& [level, retries, run] : shows) {
        // Set before the slide is shown, because the failure is counted for this level by the
        // showing itself, without a tap.
        GGD::NowPlayLevel = level;
        ASSERT_NE(Show<IngameGoalRowPopup>("LevelFailSlidePopupHard"), nullptr);
        EXPECT_EQ(GGD::recommed_retry_count, retries);
        EXPECT_EQ(GGD::lastFailedLevel, level);
        EXPECT_EQ(GGD::lastFailedCount, run);
        Popups().ClearAll();
        Step();
    }
}

TEST_F(ContinueOffers, TheAdOfferShowsTheRowOfItsOwnGoalCodes) {
    Goals(GGD::GAME_COLLECT, 3);
    auto* offer = Show<PopUpIngameMoveRewardAD>("PopUpIngameMoveRewardAD");
    // Three goals are in collectList at this point and still no row shows: this offer reads its
    // goals from the storage's collectGoals.
    EXPECT_EQ(ShownRow(*offer), std::nullopt) << "nothing fills its goal codes during a level";
    Popups().ClearAll();
    Step();
    // Two codes choose row 1. They are set before the popup is shown again, as the row is picked
    // while it opens.
    storage->collectGoals = {{"br", 4}, {"ot", 2}};
    offer = Show<PopUpIngameMoveRewardAD>("PopUpIngameMoveRewardAD");
    EXPECT_EQ(ShownRow(*offer), 1);
}

TEST_F(ContinueOffers, TheSlideLeavesThreeSecondsAfterItStartsRisingOrAtATap) {
    Goals(GGD::GAME_COLLECT, 2);
    bool closed = false;
    // Shown without the helper, whose 0.6 s would count towards the three seconds. The checks at
    // 2.9 s and 3.1 s enclose the moment of closing.
    auto* slide = Popups().ShowPopup<PopUpLevelStartSlidePopUp>("LevelStartSlidePopUp", false);
    ASSERT_NE(slide, nullptr);
    slide->SetPopupClosedAction([&closed] { closed = true; });
    Run(2.9f);
    EXPECT_FALSE(slide->IsClosing());
    Run(0.2f);
    EXPECT_TRUE(slide->IsClosing());
    // The close action does not run when closing begins but when it is done, so the slide gets a
    // second to leave.
    Run(1.0f);
    EXPECT_TRUE(closed);

    closed = false;
    // The second slide is tapped after 0.6 s, well before its own timer is due.
    slide = Show<PopUpLevelStartSlidePopUp>("LevelStartSlidePopUp", &closed);
    slide->ClickOnOtherArea();
    EXPECT_TRUE(slide->IsClosing());
    Run(4.0f); // the timer must not fire into the next popup
    EXPECT_TRUE(closed);
    EXPECT_EQ(Current(), "-");
    // A timer still running after the tap would ask for a close of a slide that is no longer in
    // front, which the popup stack reports with this error.
    EXPECT_EQ(ErrorsWith("Not latest popup"), 0);
}

TEST_F(ContinueOffers, APendingBoostHoldsTheSlideUntilTheAdAnswers) {
    Goals(GGD::GAME_COLLECT, 2);
    bool closed = false;
    auto* slide = Show<PopUpLevelStartSlidePopUp>("LevelStartSlidePopUp", &closed);
    ASSERT_NE(slide, nullptr);
    EXPECT_FALSE(slide->_freeBoostRoot->ActiveSelf());
    // From here until the answer the slide must stay: both ways out, the three-second timer and a
    // tap, are tried and refused.
    slide->BoostByAD();
    EXPECT_EQ(waits, std::vector<Enum_AD_Type>{Enum_AD_Type::Booster_Slide});
    Run(4.0f);
    slide->ClickOnOtherArea();
    Run(0.5f);
    EXPECT_FALSE(slide->IsClosing());
    ASSERT_TRUE(pending);
    pending(true);
    Run(1.0f);
    EXPECT_TRUE(closed);
    // The boost has no fixed size, so any amount from 5 to 7 is accepted.
    EXPECT_GE(storage->UseStartItems[0], 5);
    EXPECT_LE(storage->UseStartItems[0], 7);
}

// Offline, the offer closes while it is still in front, so the close is taken, and the notice
// comes after it.
TEST_F(ContinueOffers, OfflineTheAdOfferAndTheSlideCloseAndTheNoticeFollows) {
    Goals(GGD::GAME_COLLECT, 2);
    // Set before the popup is shown and the ad asked for. The request must then end at the popup
    // itself, which the empty waits list confirms.
    online = false;
    for (const char* name : {"PopUpIngameMoveRewardADHard", "LevelStartSlidePopUpHard"}) {
        SCOPED_TRACE(name);
        bool closed = false;
        auto* popup = Show<IngameGoalRowPopup>(name, &closed);
        ASSERT_NE(popup, nullptr);
        // The list holds one ad offer and one slide, so a popup that fails this cast is the slide
        // and the static_cast below is valid.
        if (auto* ad = dynamic_cast<PopUpIngameMoveRewardAD*>(popup)) {
            ad->AddByAD();
            EXPECT_FALSE(ad->isAdded);
        } else {
            static_cast<PopUpLevelStartSlidePopUp*>(popup)->BoostByAD();
        }
        Run(1.5f);
        EXPECT_TRUE(closed);
        // The notice is what remains on the stack. Had it opened first, the offer would have been
        // behind it and its close refused.
        EXPECT_EQ(Current(), "PopUpConnectionLost");
        EXPECT_TRUE(waits.empty());
        EXPECT_EQ(ErrorsWith("Not latest popup"), 0);
        Popups().ClearAll();
        Step();
    }
}

// With no ad loaded the offer opens the wait popup, which stands in front of it until the ad
// has been watched; the offer takes the reward once it is in front again, and the chain reads it.
TEST_F(ContinueOffers, TheWaitPopupsRewardIsTakenOnceTheOfferIsInFrontAgain) {
    RewardAdWaitLinks::Open = nullptr; // the game's own way: the wait popup
    auto& ads = platform::DesktopAdMediation::Current();
    SdkAdsMediation::RewardedAdUnitId = "rv";
    // Set before the ads are started, so that no ad is ready when the offer asks and the wait
    // popup has to open.
    ads.Script().loadsHang = true;
    GoogleMobileAdsManager::Instance()->InitAD(MEDIATION_TYPE::SDK_MEDIATION);
    Run(0.5f);
    ADSpec rule;
    // The rule switches on the ad for the extra moves, whose view count is checked at the end.
    rule.aid = static_cast<int>(SPEC_AD_ID::LEVEL_FAIL_MOVE_3);
    rule.ad_activation = 1;
    UserADLimitInfo::NewForLogin().Init({rule});
    Goals(GGD::GAME_COLLECT, 2);

    bool closed = false, rewarded = false;
    auto* offer = Show<PopUpIngameMoveRewardAD>("PopUpIngameMoveRewardAD");
    // The close action goes through this reference and tests it first, so it does not touch the
    // offer if that is already gone; the reward then counts as not given.
    eng::Ref<PopUpIngameMoveRewardAD> ref(*offer);
    offer->SetPopupClosedAction([&, ref] {
        closed = true;
        rewarded = ref && ref->TakeOutcome();
    });
    offer->AddByAD();
    Run(1.0f);
    EXPECT_EQ(Current(), "PopupRewardADWait");
    ads.Script().loadsHang = false;
    GoogleMobileAdsManager::Instance()->IsReadyRewardAD(); // a new load, which now finishes
    Run(1.5f);
    ASSERT_TRUE(ads.Showing());
    Run(5.5f);
    // Closing the ad is the last thing done by hand. The wait popup and the offer must then go by
    // themselves, one after the other.
    RewardedAdScreen::Ensure()->OnCloseAd();
    Run(2.0f);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(UserADLimitInfo::userAdLimitInfo().GetViewCount(SPEC_AD_ID::LEVEL_FAIL_MOVE_3), 1);
    EXPECT_EQ(Current(), "-");
    EXPECT_EQ(ErrorsWith("Not latest popup"), 0);
}

// Whoever hands over the result, an ad offer that is not in front waits until it is before it
// closes: the +3-moves offer and the item's ad offer alike.
TEST_F(ContinueOffers, AnAdResultThatComesUnderAnotherPopupIsTakenOnceTheOfferIsInFront) {
    // Replaces the link from SetUp: the request is noted as before, but another popup covers the
    // offer before the call returns.
    RewardAdWaitLinks::Open = [this](Enum_AD_Type type, std::function<void(bool)> result) {
        waits.push_back(type);
        pending = std::move(result);
        Popups().ShowPopup("PopUpConnectionLost", false); // any popup in front of the offer
    };
    Goals(GGD::GAME_COLLECT, 2);
    for (const char* name : {"PopUpIngameMoveRewardAD", "PopUpIngameItemRewardAD"}) {
        SCOPED_TRACE(name);
        bool closed = false, rewarded = false;
        auto* offer = Show<DefaultPopup>(name);
        ASSERT_NE(offer, nullptr);
        eng::Ref<DefaultPopup> ref(*offer);
        offer->SetPopupClosedAction([&, ref] {
            closed = true;
            // The item's ad offer has no such component, so the pointer is null and rewarded stays
            // false for it. That is what the comparison with the name expects.
            auto* moves = ref ? ref->Get<PopUpIngameMoveRewardAD>() : nullptr;
            rewarded = moves && moves->TakeOutcome();
        });
        if (auto* moves = offer->Get<PopUpIngameMoveRewardAD>()) {
            moves->AddByAD();
        } else {
            auto* item = offer->Get<PopUpIngameItemRewardAD>();
            // The item has to be set before the ad is asked for, since the reward is one piece of
            // item 4.
            item->SetData(4);
            item->BoostByAD();
        }
        Run(1.0f);
        // Makes sure that the offer is really covered; otherwise the result below would test the
        // ordinary close.
        ASSERT_NE(Popups().GetActivePopup(), offer);
        // The result comes while the offer is covered. It has to be kept, not dropped, and must
        // not start a close that the stack would refuse.
        pending(true);
        Run(0.5f);
        EXPECT_FALSE(closed);
        EXPECT_FALSE(offer->IsClosing());
        // Once the covering popup has gone, the offer takes the kept result and closes without
        // another call.
        Popups().GetActivePopup()->Close();
        Run(1.5f);
        EXPECT_TRUE(closed);
        EXPECT_EQ(rewarded, std::string(name) == "PopUpIngameMoveRewardAD");
        if (std::string(name) == "PopUpIngameItemRewardAD")
            EXPECT_EQ(user().GetMyItemInfo(4)->item_cnt, 1) << "the reward lands, the server unreached";
        EXPECT_EQ(Current(), "-");
        EXPECT_EQ(ErrorsWith("Not latest popup"), 0);
    }
}

TEST_F(ContinueOffers, AFailedAdClosesTheOfferWithoutTheRewardAndLogsIt) {
    Goals(GGD::GAME_COLLECT, 2);
    // Starts as true, so the false at the end can come only from the close action having run and
    // found no reward.
    bool closed = false, rewarded = true;
    auto* offer = Show<PopUpIngameMoveRewardAD>("PopUpIngameMoveRewardAD");
    eng::Ref<PopUpIngameMoveRewardAD> ref(*offer);
    offer->SetPopupClosedAction([&, ref] {
        closed = true;
        rewarded = ref && ref->TakeOutcome();
    });
    offer->AddByAD();
    ASSERT_TRUE(pending);
    pending(false);
    Run(1.0f);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(ErrorsWith("광고 보상 획득 실패."), 1);
    errors.clear();
}

// --- the older goal rows ------------------------------------------------------------------------------

TEST_F(ContinueOffers, TheOlderGoalRowsFillTheirSlotsInOrderAndMarkWhatIsCleared) {
    // Both older rows are put on one object and share its slots, though each keeps its own lists
    // of icons and marks.
    eng::Object* root = eng::Object::Create("Rows", canvas);
    auto* slide = root->Add<UISlideLevelStartGoalItem>();
    auto* cont = root->Add<UIContinuePopUpGoalItem>();
    // Index i in each list belongs to the same slot, so the lists are filled in step. The icons
    // begin as block_blue, which none of the checks expects, so a sprite that was not set is
    // noticed.
    for (int i = 0; i < 2; ++i) {
        eng::Object* slot = eng::Object::Create("Slot" + std::to_string(i), root);
        slide->IconGoalList.emplace_back(eng::Object::Create("Icon", slot)->Add<eng::Sprite>("block_blue"));
        slide->txtGoalAmouts.emplace_back(eng::Object::Create("Count", slot)->Add<eng::Label>());
        cont->IconGoalList.emplace_back(eng::Object::Create("Goal", slot)->Add<eng::Sprite>("block_blue"));
        cont->IconClearList.emplace_back(eng::Object::Create("Clear", slot));
        cont->IconUnClearList.emplace_back(eng::Object::Create("UnClear", slot));
    }
    // The third goal has no slot.
    const GoalCounts goals{{"ot", 0}, {"br", 12}, {"by", 3}};
    // Goals go to slots in their given order: ot to slot 0, br to slot 1. The third, by, is passed
    // over without an access beyond the lists.
    slide->SetData(goals);
    EXPECT_EQ(slide->IconGoalList[0]->SpriteName(), "wood_hp1");
    EXPECT_EQ(slide->IconGoalList[1]->SpriteName(), "block_red");
    // A goal of 0 is still written as a number and not left blank.
    EXPECT_EQ(slide->txtGoalAmouts[0]->Text(), "0");
    EXPECT_EQ(slide->txtGoalAmouts[1]->Text(), "12");

    cont->SetData(goals);
    EXPECT_EQ(cont->IconGoalList[0]->SpriteName(), "wood_hp1");
    // A count of 0 means cleared: ot with 0 gets the clear mark, br with 12 left the other one.
    EXPECT_TRUE(cont->IconClearList[0]->ActiveSelf());
    EXPECT_FALSE(cont->IconUnClearList[0]->ActiveSelf());
    EXPECT_FALSE(cont->IconClearList[1]->ActiveSelf());
    EXPECT_TRUE(cont->IconUnClearList[1]->ActiveSelf());
    // Show hides the clear marks and leaves the rest, so the cleared slot 0 ends with neither
    // mark.
    cont->Show();
    EXPECT_FALSE(cont->IconClearList[0]->ActiveSelf());
    EXPECT_FALSE(cont->IconUnClearList[0]->ActiveSelf()) << "the not-clear marks keep their state";
    EXPECT_TRUE(cont->IconUnClearList[1]->ActiveSelf());
}

} // namespace
