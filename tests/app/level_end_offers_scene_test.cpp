// The end of a level in the real puzzle scene, as a player meets it: the party-time +5 offer
// bought plays on with five moves, declined it goes on to the ad offer, whose +3 counts up on the
// status bar from the count before; and the shuffle banner, drawn with its picture and text.
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/economy_links.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/input/hint_manager.h"
#include "game/net/data/contents_data.h"
#include "game/net/data/user_info.h"
#include "game/net/network_client.h"
#include "game/refill/shuffle_manager.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"
#include "platform/device.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace game;

namespace {

// Past level 30, where party time shows.
constexpr int kLevel = 31;

std::string ActivePopup() {
    PopupBase* p = PopupManager::Instance().GetActivePopup();
    return p ? p->GetObject().Name() : std::string();
}

bool Showing(const std::string& name) {
    PopupBase* p = PopupManager::Instance().GetActivePopup();
    return p && p->GetObject().Name().find(name) != std::string::npos && !p->IsClosing();
}

bool ReadyForInput() {
    return TimelineManager::Is(EventType::ReadyInput) && !PopupManager::Instance().GetActivePopup();
}

class LevelEndOffers : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Device::SetReachable([] { return true; });
        ASSERT_NO_FATAL_FAILURE(app_test::LoadPlayer(kLevel));
        DataManager::MyInfo()->cash = 500;
        NetPartyTimeDataOnLogin party;
        party.code = 100;
        party.oneClearStep = 1;
        party.oneClearReainTime = 600;
        DataManager::ContentsDataInfo()->PartyTimeDataOnLogin = party;
        DataManager::ContentsDataInfo()->PartyTimeDataOnLogin->Init();
        ADSpec rule;
        rule.aid = static_cast<int>(SPEC_AD_ID::LEVEL_FAIL_MOVE_3);
        rule.ad_activation = 1;
        rule.is_reward_ad = 1;
        rule.view_limit = 5;
        rule.shown_to_payer = 1;
        UserADLimitInfo::NewForLogin().Init({rule});
        // No ad is loaded, so the offer waits for one; the test answers for the ad service.
        RewardAdWaitLinks::Open = [this](Enum_AD_Type, std::function<void(bool)> result) {
            adResult = std::move(result);
        };
        ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, kLevel));
        app_test::SkipLevelTutorial(h);
        moves = InScene<MoveManager>();
        ASSERT_TRUE(moves);
    }
    void TearDown() override { platform::Device::Reset(); }

    // The last move spent on a swap the hint finds, and the level's fail offer up.
    void SpendTheLastMove() {
        moves->moveCount = 1;
        IngameDataStorage::Instance()->moveCount.Set(1);
        HintManager* hints = InScene<HintManager>();
        ASSERT_TRUE(hints);
        HintManagerLink::nowHintList = {};
        hints->CheckAllHint();
        const HintList& hint = HintManagerLink::nowHintList;
        ASSERT_TRUE(hint.isSet && hint.moveBlock && hint.targetBlock) << "a settled board with no move";
        h.Drag(eng::Harness::ScreenPointOf(hint.moveBlock->GetObject()),
               eng::Harness::ScreenPointOf(hint.targetBlock->GetObject()));
        ASSERT_TRUE(h.RunUntil([] { return Showing("LevelFailSlidePopup"); }, 30.0f)) << ActivePopup();
        h.Run(0.8f);
    }
    // A tap on a button of the popup in front, once it has come in.
    void Press(const std::string& path) {
        PopupBase* p = PopupManager::Instance().GetActivePopup();
        ASSERT_TRUE(p);
        eng::Object* button = p->GetObject().Find(path);
        ASSERT_TRUE(button) << path << " on " << p->GetObject().Name();
        h.Tap(*button);
        h.Run(0.1f);
    }
    void DeclineTheFailSlide() {
        ASSERT_NO_FATAL_FAILURE(Press("MainBG/Close"));
        ASSERT_TRUE(h.RunUntil([] { return Showing("PopUpPartyTimeBuyMove"); }, 5.0f)) << ActivePopup();
        h.Run(0.8f);
    }

    eng::Harness h;
    MoveManager* moves = nullptr;
    std::function<void(bool)> adResult;
};

TEST_F(LevelEndOffers, APartyTimeOfferBoughtGivesFiveMovesAndPlayGoesOn) {
    ASSERT_NO_FATAL_FAILURE(SpendTheLastMove());
    ASSERT_NO_FATAL_FAILURE(DeclineTheFailSlide());
    const int jewels = DataManager::MyInfo()->cash;
    // No server here: offline, the spend fails at once and the moves come all the same.
    platform::Device::SetReachable([] { return false; });
    NetworkClient::Instance()->StartNetworkThread();
    ASSERT_NO_FATAL_FAILURE(Press("Panel/Buy"));
    EXPECT_TRUE(h.RunUntil([this] { return moves->moveCount == 5 && ReadyForInput(); }, 10.0f))
        << "moves " << moves->moveCount << ", popup " << ActivePopup();
    EXPECT_EQ(IngameDataStorage::Instance()->moveCount.Value(), 5);
    EXPECT_EQ(IngameDataStorage::Instance()->addMove5, 1);
    EXPECT_EQ(DataManager::MyInfo()->cash, jewels - 50);
    EXPECT_EQ(LevelResultChecker::currentResult, CURRENT_LEVEL_RESULT::DEFAULT);
    h.Run(2.0f);
    EXPECT_EQ(ActivePopup(), "") << "no ad offer after a purchase";
}

// Declined, the chain offers the ad; watched, the bar counts 1, 2, 3 and keeps its few-moves
// look away until the count is done.
TEST_F(LevelEndOffers, ADeclinedPartyOfferGoesToTheAdWhoseThreeMovesCountUpFromZero) {
    ASSERT_NO_FATAL_FAILURE(SpendTheLastMove());
    ASSERT_NO_FATAL_FAILURE(DeclineTheFailSlide());
    ASSERT_NO_FATAL_FAILURE(Press("Panel/Close"));
    ASSERT_TRUE(h.RunUntil([] { return Showing("PopUpIngameMoveRewardAD"); }, 5.0f)) << ActivePopup();
    h.Run(0.8f);
    ASSERT_NO_FATAL_FAILURE(Press("MainBG/AddByAD"));
    ASSERT_TRUE(adResult) << "the offer asked for no ad";
    UIIngameTopController* bar = UIIngameTopController::Find();
    ASSERT_TRUE(bar && bar->NumMoves_MovesUp && bar->txt5MoveForEffect && bar->FX_MovesUp_Stars);
    adResult(true);

    std::vector<std::string> counted;
    bool started = false, warnedWhileCounting = false;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        h.Step();
        const bool counting = bar->NumMoves_MovesUp->GetObject().ActiveSelf();
        started = started || bar->FX_MovesUp_Stars->ActiveSelf();
        if (counting) {
            const std::string& shown = bar->NumMoves_MovesUp->Text();
            if (counted.empty() || counted.back() != shown) counted.push_back(shown);
        }
        if (started && counted.size() < 3 && bar->txt5MoveForEffect->GetObject().ActiveSelf())
            warnedWhileCounting = true;
    }
    EXPECT_TRUE(started) << "the bar played no add-moves effect";
    EXPECT_EQ(counted, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(warnedWhileCounting) << "the few-moves look came back while counting";
    EXPECT_FALSE(bar->NumMoves_MovesUp->GetObject().ActiveSelf());
    EXPECT_EQ(bar->txt5MoveForEffect->Text(), "3");
    EXPECT_EQ(moves->moveCount, 3);
    EXPECT_TRUE(ReadyForInput()) << ActivePopup();
}

// Offline at the ad offer: the connection-lost notice comes first, then the restart popup.
TEST_F(LevelEndOffers, OfflineTheAdOffersNoticeShowsBeforeTheRestartPopup) {
    ASSERT_NO_FATAL_FAILURE(SpendTheLastMove());
    ASSERT_NO_FATAL_FAILURE(DeclineTheFailSlide());
    ASSERT_NO_FATAL_FAILURE(Press("Panel/Close"));
    ASSERT_TRUE(h.RunUntil([] { return Showing("PopUpIngameMoveRewardAD"); }, 5.0f)) << ActivePopup();
    h.Run(0.8f);
    platform::Device::SetReachable([] { return false; });
    ASSERT_NO_FATAL_FAILURE(Press("MainBG/AddByAD"));
    h.Run(1.5f);
    EXPECT_EQ(ActivePopup(), "PopUpConnectionLost");
    ASSERT_TRUE(Showing("PopUpConnectionLost"));
    PopupManager::Instance().GetActivePopup()->Close();
    EXPECT_TRUE(h.RunUntil([] { return Showing("PopUpLevelRestart"); }, 5.0f)) << ActivePopup();
}

// The banner of a shuffle, and of a board with no match left, is drawn: a picture and the text.
TEST_F(LevelEndOffers, TheShuffleBannerShowsItsPictureAndText) {
    ShuffleManager* shuffle = InScene<ShuffleManager>();
    ASSERT_TRUE(shuffle && shuffle->ShuffleText);
    eng::Object& banner = *shuffle->ShuffleText;
    auto drawn = [&banner] {
        std::vector<eng::Sprite*> pictures;
        banner.GetAllInChildren<eng::Sprite>(pictures);
        std::vector<eng::Label*> texts;
        banner.GetAllInChildren<eng::Label>(texts);
        bool picture = false, text = false;
        for (eng::Sprite* s : pictures)
            picture = picture || (s->HasSprite() && s->color.a > 0.0f);
        for (eng::Label* l : texts)
            text = text || l->Text() == LocalizationText::GetTextOr("Ingame_ShuffleTime", "Shuffle!");
        return banner.ActiveInHierarchy() && picture && text;
    };
    ASSERT_TRUE(Turn().initShuffle);
    Turn().initShuffle();
    h.Run(0.5f);
    EXPECT_TRUE(drawn()) << "a shuffle's banner";
    EXPECT_NEAR(banner.LocalPosition().x, 0.0f, 1.0f) << "in the middle of its pause";
    ASSERT_TRUE(h.Capture((h.Folder() / "shuffle.png").string()));
    ASSERT_TRUE(h.RunUntil(ReadyForInput, 10.0f));
    EXPECT_FALSE(banner.ActiveSelf());

    // A shuffle that cannot help: the level flow slides the same banner in before the level fails.
    TimelineManager::Set(EventType::Shuffle_Fail);
    h.Run(0.5f);
    EXPECT_TRUE(drawn()) << "the no-more-match banner";
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

} // namespace

namespace {

// A tap anywhere on the start slide ends it, its "Tap to start" line and its panel included.
TEST(LevelStartSlideInScene, ATapOnTheTapToStartLineOrThePanelClosesTheSlide) {
    for (const char* spot : {"MainBG/Tap", "MainBG"}) {
        SCOPED_TRACE(spot);
        eng::Harness h;
        ASSERT_NO_FATAL_FAILURE(app_test::LoadPlayer(2));
        ASSERT_NO_FATAL_FAILURE(app_test::OpenLevel(2));
        ASSERT_TRUE(h.RunUntil([] { return Showing("LevelStartSlidePopUp"); }, 30.0f)) << ActivePopup();
        h.Run(0.7f); // risen
        PopupBase* slide = PopupManager::Instance().GetActivePopup();
        eng::Object* target = slide->GetObject().Find(spot);
        ASSERT_TRUE(target);
        h.Tap(*target);
        h.Run(0.1f);
        EXPECT_TRUE(slide->IsClosing()) << "the slide stayed after a tap on " << spot;
        EXPECT_TRUE(h.RunUntil(
            [] {
                return TimelineManager::Is(EventType::ReadyToStart) ||
                       TimelineManager::Is(EventType::ReadyInput);
            },
            2.0f));
    }
}

} // namespace
