// The lobby's screens over the packaged first episode: the slot widget's states, what a
// placement costs, the carousel's focus, the cutscene queue, the first-slot tutorial and the
// share of a picture.
#include "engine/net/http_client.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/view.h"
#include "engine/time/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/economy_links.h"
#include "game/economy/economy_templates.h"
#include "game/economy/goods/goods_earn.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/signals.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/lobby/cutscene/ui_cutscene.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/rental/coin_save_manager.h"
#include "game/lobby/rental/rental_fee_popup.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/share/episode_share.h"
#include "game/lobby/slots/slot_icon_placement.h"
#include "game/lobby/slots/ui_drag_drop.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/tutorial/tutorial_manager_lobby.h"
#include "game/lobby/windows/cover_flow.h"
#include "game/lobby/windows/episode_effects.h"
#include "game/lobby/windows/episode_window.h"
#include "game/lobby/windows/ui_slot_item_select_window.h"
#include "game/net/network_client.h"
#include "game/services/ads/ads_mediation.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/rewarded_ad_screen.h"
#include "lobby_screens_fixture.h"
#include "platform/ads.h"
#include "platform/share.h"
#include "services/tiny_http_server.h"
#include "support/loopback_port.h"

#include <map>
#include <numbers>

namespace game::lobby_test {
namespace {

using S = EnumEpisodeSlotState;

void Frames(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.0f) + 1; i < n; ++i) {
        eng::World::Frame(1.0f / 60.0f);
        eng::World::EndFrame();
    }
}

class LobbyScreens : public LobbyScreensTest {
protected:
    UIEpisodeDataContainer* Career() { return eng::World::FindActive<UIEpisodeDataContainer>(); }
    // Offline the saves answer from the device: they fail to reach a closed port at once.
    void OpenLobby() {
        NetworkClient::SetServerBase(test_support::ProgramClosedPort().Url());
        NetworkClient::StartNetworkThread();
        BuildLobbyScene();
        Logic(0.1f);
        ASSERT_TRUE(Career() && Career()->episodeData);
    }
    UIEpisodeSlotItem* Widget(S state) {
        for (auto& w : *Career()->mySlotList)
            if (w && w->currentState() == static_cast<int>(state)) return w.Get();
        return nullptr;
    }
    static int Entry(const UIEpisodeSlotItem& w) {
        auto* info = DataManager::EpisodeProgress()->Find(10011);
        return info->selectedSlotItems[static_cast<size_t>(w.MySlotInfo()->SlotIndex())];
    }
    static void Drop(UIEpisodeSlotItem& w) {
        w.State<UISlot_IconSelectConfirm>(S::IconSelectConfirm)->OnDrop();
    }
};

TEST_F(LobbyScreens, TheSlotWidgetWalksItsStatesAndARedesignKeepsThePlacedDesign) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    UIEpisodeSlotItem* offered = Widget(S::IconActivated);
    ASSERT_TRUE(offered);
    int price = offered->MySlotInfo()->price;
    ASSERT_GT(price, 0);
    EXPECT_GT(static_cast<int>(std::count_if(
                  Career()->mySlotList->begin(), Career()->mySlotList->end(),
                  [](auto& w) { return w->currentState() == static_cast<int>(S::NotActivated); })),
              0);

    offered->OnClickIcon();
    EXPECT_EQ(offered->currentState(), static_cast<int>(S::IconSelectConfirm));
    Drop(*offered); // no coins: it stays, nothing is saved
    EXPECT_EQ(offered->currentState(), static_cast<int>(S::IconSelectConfirm));
    EXPECT_EQ(Entry(*offered), -1);
    BackButtonHandler::Instance()->ExecuteAll(); // the back key cancels the selection
    EXPECT_EQ(offered->currentState(), static_cast<int>(S::IconActivated));

    DataManager::MyInfo()->coin = price + 40;
    offered->OnClickIcon();
    Drop(*offered);
    ASSERT_EQ(offered->currentState(), static_cast<int>(S::ItemSelectable));
    auto* window = offered->uiSlotItemSelectWindow.Get();
    EXPECT_TRUE(window->IsShown());
    window->OnSelectObject(2);
    window->OnConfirmButton(); // offline: the save answers from the device at once
    Logic(0.1f);
    EXPECT_EQ(Entry(*offered), 3);
    EXPECT_EQ(DataManager::MyInfo()->coin, 40);
    EXPECT_EQ(offered->currentState(), static_cast<int>(S::ItemSelected));
    Logic(8.0f); // the slot's cutscene, unattended, waits for taps
    auto* cutscene = eng::World::FindActive<UICutscene>();
    for (int i = 0; i < 20 && cutscene->isPlaying; ++i) {
        cutscene->OnClick();
        Logic(0.5f);
    }
    Logic(1.2f);

    // A redesign opens on the placed design: confirming without a tap keeps it, and costs nothing.
    offered->OnClickIcon();
    ASSERT_EQ(offered->currentState(), static_cast<int>(S::ItemSelectable));
    EXPECT_EQ(offered->State<UISlot_ItemSelectable>(S::ItemSelectable)->nLastSelectedIdx, 2);
    window->OnConfirmButton();
    Logic(0.5f);
    EXPECT_EQ(Entry(*offered), 3);
    EXPECT_EQ(DataManager::MyInfo()->coin, 40);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LobbyScreens, APlacementSpendsCoinsOnlyWhenTheServerSaysYes) {
    Start(640, 480);
    SeasonedPlayer(2000);
    OpenLobby();
    TinyHttpServer server;
    server.SetBody("/api/episode/save", R"({"result":false,"code":1})");
    online = true;
    NetworkClient::SetServerBase(server.Url(""));
    UIEpisodeSlotItem* offered = Widget(S::IconActivated);
    ASSERT_TRUE(offered);
    int price = offered->MySlotInfo()->price;
    auto saves = [&] {
        std::size_t n = 0;
        for (auto& r : server.Requests())
            if (r.path.find("/episode/save") != std::string::npos) ++n;
        return n;
    };
    auto place = [&] {
        std::size_t before = saves();
        offered->OnClickIcon();
        Drop(*offered);
        offered->uiSlotItemSelectWindow->OnConfirmButton();
        for (int i = 0; i < 300 && saves() == before; ++i)
            Logic(0.02f);
        // On a busy machine the answer can take longer than the frames it is given.
        for (int i = 0; i < 500 && eng::HttpClient::Shared().InFlight() > 0; ++i)
            Logic(0.02f);
        Logic(0.5f); // the answer comes back on a later frame
    };
    place();
    EXPECT_EQ(DataManager::MyInfo()->coin, 2000);
    EXPECT_EQ(Entry(*offered), -1);
    server.SetBody("/api/episode/save", R"({"result":true,"code":0})");
    Career()->SetAsDefaultStateIfThereIsSelectedSlot(); // a tap elsewhere shows the recorded state
    ASSERT_EQ(offered->currentState(), static_cast<int>(S::IconActivated));
    place();
    EXPECT_EQ(DataManager::MyInfo()->coin, 2000 - price);
    EXPECT_EQ(Entry(*offered), 1);
}

TEST_F(LobbyScreens, ADemolitionSavesTheFirstDesignEvenAfterARefusedSave) {
    Start(640, 480);
    SeasonedPlayer(2000);
    auto* career = DataManager::EpisodeProgress();
    career->currentEpisodeCode = career->lastEpisodeCode = 10012;
    for (auto& info : career->episodeProgressInfo)
        if (info.episodeCode == 10012) info.isProloguePlayed = true;
    OpenLobby();
    ASSERT_EQ(Career()->episodeData->EpisodeCode(), 10012);
    TinyHttpServer server;
    server.SetBody("/api/episode/save", R"({"result":false,"code":1})");
    online = true;
    NetworkClient::SetServerBase(server.Url(""));
    UIEpisodeSlotItem* wall = Widget(S::IconActivated);
    ASSERT_TRUE(wall && wall->MySlotInfo()->IsDemolitionSlot());
    auto entry = [&] {
        return career->Find(10012)->selectedSlotItems[static_cast<size_t>(wall->MySlotInfo()->SlotIndex())];
    };
    auto demolish = [&] {
        std::size_t before = server.Requests().size();
        Career()->SetAsDefaultStateIfThereIsSelectedSlot();
        wall->OnClickIcon();
        Drop(*wall); // a demolition confirms itself
        for (int i = 0; i < 300 && server.Requests().size() == before; ++i)
            Logic(0.02f);
        // On a busy machine the answer can take longer than the frames it is given.
        for (int i = 0; i < 500 && eng::HttpClient::Shared().InFlight() > 0; ++i)
            Logic(0.02f);
        Logic(0.5f);
    };
    demolish();
    EXPECT_EQ(entry(), -1);
    server.SetBody("/api/episode/save", R"({"result":true,"code":0})");
    demolish();
    EXPECT_EQ(entry(), 1); // design 0, never the "done" picture's 99
}

TEST_F(LobbyScreens, TheDesignWindowOffersOnlyTheOpenSlotsDesigns) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    auto* window = Career()->slotSelectWindow.Get();
    DecorationItemSlot two = Career()->episodeData->listDecorationSlots[0];
    ASSERT_EQ(two.itemList.size(), 3u);
    two.itemList.pop_back();
    DecorationItemSlot four = Career()->episodeData->listDecorationSlots[0];
    four.itemList.push_back(four.itemList.front());
    std::vector<int> chosen;
    auto record = eng::Callback<int>::Free("test.record", [&](int i) { chosen.push_back(i); });
    window->OpenSlotItemSelectWindow(four, record);
    EXPECT_EQ(window->ChoiceCount(), 3); // the window has three places, no more
    window->OpenSlotItemSelectWindow(two, record);
    EXPECT_EQ(window->ChoiceCount(), 2);
    EXPECT_FALSE(window->imageSelectableBG[2]->ActiveSelf()); // the previous slot's third is gone
    chosen.clear();
    window->OnSelectObject(2);
    window->OnSelectObject(1);
    EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST_F(LobbyScreens, AMissingBundleKeepsTheHouseOnShowAndLetsThePlayerGoOn) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    auto shown = Career()->episodeData;
    auto* blocker = UILoadingBlocker::Instance();
    blocker->ShowLoadingBlocker(false);                             // as the carousel's enter control does
    DataManager::CurrentEnteredEpisodeType = EPISODE_TYPE::SPECIAL; // as a switch sets it
    Career()->LoadEpisodeData(9, 9, Career()->slotSelectWindow.Get(), {}, true);
    Logic(0.2f);
    EXPECT_EQ(Career()->episodeData, shown);
    EXPECT_EQ(DataManager::CurrentEnteredEpisodeType, EPISODE_TYPE::CAREER);
    EXPECT_FALSE(blocker->IsShown());
    ASSERT_TRUE(PopupManager::Instance().GetActivePopup());
    EXPECT_EQ(PopupManager::Instance().GetActivePopup()->GetObject().Name().rfind("PopUpConnectionLost", 0),
              0u);
}

TEST_F(LobbyScreens, AChosenLoadWithTheEpilogueDueTellsTheStoryBeforeAnyClearEffect) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    for (int& entry : DataManager::EpisodeProgress()->Find(10011)->selectedSlotItems)
        entry = 1; // furnished elsewhere; the story's end has not played
    auto* blocker = UILoadingBlocker::Instance();
    blocker->ShowLoadingBlocker(false); // as the carousel's enter control does
    Career()->LoadEpisodeData(1, 1, Career()->slotSelectWindow.Get(), {}, true);
    Logic(0.2f);
    auto* cutscene = eng::World::FindActive<UICutscene>();
    auto* clear = eng::World::FindActive<UIEpisodeClearEffect>();
    ASSERT_TRUE(cutscene && clear);
    EXPECT_TRUE(cutscene->isPlaying);
    EXPECT_FALSE(blocker->IsShown());
    EXPECT_FALSE(clear->onComplete); // not under the story
    for (int i = 0; i < 20 && cutscene->isPlaying; ++i) {
        cutscene->OnClick();
        Logic(0.5f);
    }
    EXPECT_TRUE(clear->onComplete); // after it
}

TEST_F(LobbyScreens, TheTopBarRestoresOnlyWhatARaiseStored) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    auto* bar = UITopUIGroupInfo::Instance();
    ASSERT_TRUE(bar && bar->goOptionButton.size() >= 2); // option and capture first
    bar->goOptionButton[1]->SetActive(false);
    bar->TopUISortingOrder_Restore(); // no raise before: nothing to give back
    EXPECT_TRUE(bar->goOptionButton[0]->ActiveSelf());
    EXPECT_FALSE(bar->goOptionButton[1]->ActiveSelf());
    int order = bar->topUICanvas->sortingOrder;
    bar->TopUISortingOrder_UpFront();
    bar->TopUISortingOrder_UpFront(); // a second raise keeps the first stored states
    EXPECT_EQ(bar->topUICanvas->sortingOrder, order + 100);
    EXPECT_FALSE(bar->goOptionButton[0]->ActiveSelf());
    bar->TopUISortingOrder_Restore();
    EXPECT_EQ(bar->topUICanvas->sortingOrder, order);
    EXPECT_TRUE(bar->goOptionButton[0]->ActiveSelf());
    EXPECT_FALSE(bar->goOptionButton[1]->ActiveSelf());
}

TEST_F(LobbyScreens, TheStartArrowKeepsItsOwnRuleLeavesWithTheBarsAndNoOfferedIconHidesUnderTheSideColumn) {
    Start(1600, 900);
    SeasonedPlayer(0);
    auto* career = DataManager::EpisodeProgress();
    career->currentEpisodeCode = career->lastEpisodeCode = 10012;
    auto* garden = career->Find(10012);
    garden->isProloguePlayed = true;
    garden->selectedSlotItems[0] = 1; // the junk is gone: three slots are offered, one by the edge
    OpenLobby();
    Logic(1.0f);
    auto* start = eng::World::FindActive<UILobbyStartButton>();
    ASSERT_TRUE(start && start->fxArrow);
    start->ShowStartButtonArrow();
    Logic(0.1f);
    // Its top edge on the screen, in pixels from the top.
    auto arrowTop = [&] {
        const eng::Object& a = *start->fxArrow;
        glm::mat3 m = eng::LocalToScreenMatrix(a, a.GetInParent<eng::Canvas>());
        glm::vec2 lo = a.RectMin(), hi = a.RectMax();
        float top = 1e9f;
        for (glm::vec2 c : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)})
            top = std::min(top, eng::Apply(m, c).y);
        return top;
    };
    EXPECT_LT(arrowTop(), static_cast<float>(eng::Screen::Height()));
    UILobbyMain::HideBars(); // it stays shown, and the slide takes it off the screen
    Logic(1.0f);
    EXPECT_TRUE(start->fxArrow->ActiveInHierarchy());
    EXPECT_GE(arrowTop(), static_cast<float>(eng::Screen::Height())) << "it stands taller than the slide";
    UILobbyMain::ShowBars(false);
    Logic(1.0f);
    EXPECT_TRUE(start->fxArrow->ActiveInHierarchy());
    // A store raising the top bar switches the lobby's buttons off; the arrow keeps to its own rule.
    links::TopUIUpFront();
    Logic(0.1f);
    EXPECT_FALSE(start->GetObject().Get<eng::Button>()->interactable);
    EXPECT_TRUE(start->fxArrow->ActiveInHierarchy());
    links::TopUIRestore();
    start->HideStartButtonArrow();
    EXPECT_FALSE(start->fxArrow->ActiveInHierarchy());

    eng::Object* column = eng::World::FindObject("LobbyContentsButtons");
    ASSERT_TRUE(column);
    std::vector<WorldRect> side;
    for (std::size_t i = 0; i < column->ChildCount(); ++i)
        if (column->Child(i)->ActiveInHierarchy())
            side.push_back(UISlotOutOfBoundaryChecker::RecttransformToWorldRect(*column->Child(i)));
    ASSERT_FALSE(side.empty());
    int offered = 0;
    for (auto& w : *Career()->mySlotList) {
        if (!w || w->currentState() != static_cast<int>(S::IconActivated)) continue;
        ++offered;
        WorldRect icon = UISlotOutOfBoundaryChecker::RecttransformToWorldRect(w->slotButton->GetObject());
        for (const WorldRect& b : side)
            EXPECT_FALSE(icon.x < b.xMax() && b.x < icon.xMax() && icon.y < b.yMax() && b.y < icon.yMax())
                << w->MySlotInfo()->itemName;
    }
    EXPECT_EQ(offered, 3);
}

// The lobby's ad reward: 1200 coins fly as two icons to the coin counter, which then counts up
// from the balance before the reward.
TEST_F(LobbyScreens, TheAdRewardFliesTwoCoinsAndCountsUpFromTheOldBalance) {
    Start(640, 480);
    SeasonedPlayer(300);
    OpenLobby();
    auto* bar = UITopUIGroupInfo::Instance();
    auto* button = eng::World::FindActive<UILobbyBtnAdReward>();
    ASSERT_TRUE(bar && button);
    Logic(1.0f);
    button->OnRewardResult(true);
    EXPECT_EQ(DataManager::MyInfo()->GetCoin(), 1500);
    auto flying = [] {
        int n = 0;
        for (auto* coin : eng::World::FindAllActive<UICoinCollectEffect>())
            if (coin->IsFlying()) ++n;
        return n;
    };
    Logic(1.2f); // the 1 s wait, the spawns, the moves set off
    EXPECT_EQ(flying(), 2);
    EXPECT_EQ(bar->coinCount->Text(), "300");
    Logic(1.0f); // 0.8 s after the last move set off the count begins
    EXPECT_NE(bar->coinCount->Text(), "300");
    Logic(0.6f);
    EXPECT_EQ(bar->coinCount->Text(), "1500");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Without a ready ad the wait popup takes the request and the button is free again at once.
TEST_F(LobbyScreens, TheAdButtonWithoutAReadyAdHandsOverToTheWaitPopup) {
    Start(640, 480);
    SeasonedPlayer(300);
    OpenLobby();
    online = true;
    auto* button = eng::World::FindActive<UILobbyBtnAdReward>();
    ASSERT_TRUE(button);
    std::vector<Enum_AD_Type> waits;
    RewardAdWaitLinks::Open = [&](Enum_AD_Type type, std::function<void(bool)>) { waits.push_back(type); };
    button->OnClick();
    EXPECT_FALSE(button->isClicked);
    button->OnClick();
    EXPECT_EQ(waits, (std::vector<Enum_AD_Type>{Enum_AD_Type::Lobby_reward, Enum_AD_Type::Lobby_reward}));
    RewardAdWaitLinks::Open = nullptr;
}

// With an ad ready, a quick second tap asks for no second ad; the watched ad pays 1200 once.
TEST_F(LobbyScreens, TwoQuickTapsOnTheAdButtonShowOneAdAndPayOnce) {
    Start(640, 480);
    SeasonedPlayer(300);
    OpenLobby();
    online = true;
    // The mediation's own stand-in plays the ad; later tests get the settings back.
    struct Settings {
        bool screen = RewardedAdScreen::Enabled;
        std::string unit = SdkAdsMediation::RewardedAdUnitId;
        ~Settings() {
            RewardedAdScreen::Enabled = screen;
            SdkAdsMediation::RewardedAdUnitId = unit;
        }
    } settings;
    RewardedAdScreen::Enabled = false;
    SdkAdsMediation::RewardedAdUnitId = "rv-unit";
    auto& mediation = platform::DesktopAdMediation::Current();
    mediation.Script().loadSeconds = 1.0;
    mediation.Script().watchSeconds = 5.0;
    GoogleMobileAdsManager::Instance()->InitAD(MEDIATION_TYPE::SDK_MEDIATION);
    Logic(2.0f);
    ASSERT_TRUE(GoogleMobileAdsManager::Instance()->IsReadyRewardAD());
    auto* button = eng::World::FindActive<UILobbyBtnAdReward>();
    ASSERT_TRUE(button);
    int waits = 0; // a second ask would find the one ad taken and fall to the wait popup
    RewardAdWaitLinks::Open = [&](Enum_AD_Type, std::function<void(bool)>) { ++waits; };
    button->OnClick();
    button->OnClick();
    RewardAdWaitLinks::Open = nullptr;
    EXPECT_EQ(mediation.ShowCount(platform::AdFormat::Rewarded), 1);
    EXPECT_EQ(waits, 0);
    Logic(5.5f);
    mediation.Close();
    Logic(0.5f);
    EXPECT_FALSE(button->isClicked);
    EXPECT_EQ(DataManager::MyInfo()->GetCoin(), 1500);
    Logic(1.5f);       // the next ad loads
    button->OnClick(); // free again once the ad has answered
    EXPECT_EQ(mediation.ShowCount(platform::AdFormat::Rewarded), 2);
}

// A slot the player cannot pay shakes the ad button and the coin icon: a burst, a 10 s hold and
// a second burst (the coin icon waits 1 s first), seen where they are drawn, and a later call
// plays the whole again.
TEST_F(LobbyScreens, TheAdButtonAndTheCoinIconShakeTwiceAndComeBackToRest) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    Logic(1.0f);
    auto* button = eng::World::FindActive<UILobbyBtnAdReward>();
    auto* bar = UITopUIGroupInfo::Instance();
    ASSERT_TRUE(button && button->btnAdAble && bar && bar->coinIcon);
    const eng::Object& ad = *button->btnAdAble;
    const eng::Object& coin = *bar->coinIcon;
    const float adRest = ad.Position().x, coinRest = coin.Position().x;
    // The furthest each strays from its rest over a span.
    auto span = [&](float seconds) {
        std::pair<float, float> most{0.0f, 0.0f};
        for (int i = 0, n = static_cast<int>(seconds * 60.0f); i < n; ++i) {
            eng::World::Frame(1.0f / 60.0f);
            eng::World::EndFrame();
            most.first = std::max(most.first, std::abs(ad.Position().x - adRest));
            most.second = std::max(most.second, std::abs(coin.Position().x - coinRest));
        }
        return most;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        button->ShakeButton();
        bar->ShakeCoinButton();
        auto [ad1, coinWait] = span(0.7f);
        EXPECT_GT(ad1, 1.0f);
        EXPECT_LT(coinWait, 0.01f);
        auto [adHold, coin1] = span(1.0f);
        EXPECT_LT(adHold, 0.01f);
        EXPECT_GT(coin1, 1.0f);
        auto still = span(8.8f);
        EXPECT_LT(std::max(still.first, still.second), 0.01f);
        auto [ad2, coinHold] = span(0.8f);
        EXPECT_GT(ad2, 1.0f);
        EXPECT_LT(coinHold, 0.01f);
        auto [adDone, coin2] = span(1.0f);
        EXPECT_LT(adDone, 0.01f);
        EXPECT_GT(coin2, 1.0f);
        EXPECT_LT(std::abs(coin.Position().x - coinRest), 0.01f);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A heart emitted in the lobby draws on its own layer, over the bar it flies to; elsewhere it
// keeps to the canvas it is spawned in.
TEST_F(LobbyScreens, AHeartEmittedInTheLobbyDrawsOnItsOwnOrder) {
    Start(640, 480);
    SeasonedPlayer(0);
    NetworkClient::SetServerBase(test_support::ProgramClosedPort().Url());
    eng::World::RegisterScene("_2_Lobby", [] { BuildLobbyScene(); }); // as the game loads it
    eng::World::LoadScene("_2_Lobby");
    Logic(1.0f);
    auto* bar = UITopUIGroupInfo::Instance();
    ASSERT_TRUE(bar);
    eng::Object& parent = bar->GetObject();
    const std::size_t before = parent.ChildCount();
    GoodsEarnManager::Instance()->ShowEarnEffect(&parent, GoodsEarnManager::Type::HEART, 1, 1.0f, {}, {},
                                                 0.1f, 0.0f, 0.0f);
    ASSERT_EQ(parent.ChildCount(), before + 1);
    auto* layer = parent.Child(before)->Get<eng::Canvas>();
    ASSERT_TRUE(layer) << parent.Child(before)->Name();
    EXPECT_TRUE(layer->overrideSorting);
    EXPECT_GT(layer->sortingOrder, 10 + 100) << "over the bar (10) even while a popup raises it by 100";
    GoodsEarnManager::Instance()->ShowEarnEffect(&parent, GoodsEarnManager::Type::COIN, 1, 1.0f, {}, {}, 0.1f,
                                                 0.0f, 0.0f);
    ASSERT_EQ(parent.ChildCount(), before + 2);
    EXPECT_FALSE(parent.Child(before + 1)->Get<eng::Canvas>()) << "only the heart has a layer of its own";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The rent collected in the lobby reaches the bar: its coins fly and the counter counts up.
TEST_F(LobbyScreens, CollectedRentCountsUpOnTheBar) {
    Start(640, 480);
    SeasonedPlayer(100);
    OpenLobby();
    auto* bar = UITopUIGroupInfo::Instance();
    auto* rent = CoinSaveManager::Instance();
    ASSERT_TRUE(bar && rent);
    Logic(1.0f);
    int before = DataManager::MyInfo()->GetCoin();
    rent->CollectingCoin();
    int after = DataManager::MyInfo()->GetCoin();
    ASSERT_GT(after, before);
    EXPECT_EQ(bar->coinCount->Text(), std::to_string(before));
    Logic(3.5f);
    EXPECT_EQ(bar->coinCount->Text(), std::to_string(after));
}

// Outside the lobby the bar waits above the screen; a shop slides it in over the board and raises
// it, and a jewel grant flies to its counter there too.
TEST_F(LobbyScreens, ThePuzzleScenesTopBarSlidesInForAShopAndTakesTheJewelFly) {
    Start(640, 480);
    SeasonedPlayer(0);
    DataManager::MyInfo()->cash = 1040;
    DataManager::MyInfo()->EarnCoin(700); // a won level's coins, still to fly
    eng::Object::Create("Main Camera")->Add<eng::Camera>();
    BuildParkedTopBar();
    auto* bar = UITopUIGroupInfo::Instance();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->topObjects->Rect().anchoredPosition.y, 180.0f);
    // Made after a won level, the bar shows real counts: the coins before the earning.
    EXPECT_EQ(bar->cashCount->Text(), "1040");
    EXPECT_EQ(bar->coinCount->Text(), "0");
    EXPECT_EQ(bar->heartCount->Text(), std::to_string(DataManager::UserInfo()->lifeData->life_count));
    int order = bar->topUICanvas->sortingOrder;
    links::TopUIUpFront();
    Logic(0.6f);
    EXPECT_EQ(bar->topObjects->Rect().anchoredPosition.y, 0.0f);
    EXPECT_EQ(bar->topUICanvas->sortingOrder, order + 100);
    DataManager::MyInfo()->EarnCash(25);
    links::PlayJewelObtainEffect(25);
    Logic(1.75f); // the 1 s wait, ten spawns and ten moves set off; none has landed yet
    int flying = 0;
    for (auto* jewel : eng::World::FindAllActive<UIJewelCollectEffect>())
        if (jewel->IsFlying()) ++flying;
    EXPECT_EQ(flying, 10);
    Logic(1.5f);
    EXPECT_EQ(bar->cashCount->Text(), "1065") << "counted up as the plain number";
    links::TopUIRestore();
    Logic(0.6f);
    EXPECT_EQ(bar->topObjects->Rect().anchoredPosition.y, 180.0f);
    EXPECT_EQ(bar->topUICanvas->sortingOrder, order);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// --- the carousel -------------------------------------------------------------------------------

struct CountingCell : UICoverflowCellBase {
    std::string CellName() const override { return "Counting"; }
    void CurrentFocused(bool focused) override {
        if (focused) ++focusedCount;
    }
    int focusedCount = 0;
};

TEST(LobbyCarousel, FocusComesFromTheEndOfAMoveThoughTheRowIsLaidOutEveryFrame) {
    eng::World::ResetAll();
    eng::Screen::SetSize(1000, 600);
    eng::Object* canvas = eng::ui::Canvas();
    eng::Object* flow = eng::Object::Create("Flow", canvas);
    auto* view = flow->Add<UICoverFlowView>();
    eng::Object* layoutObject = eng::Object::Create("Layout", flow);
    auto* layout = layoutObject->Add<CoverFlowLayout>();
    view->layout = layout;
    view->cellName = "Counting";
    view->cell = [](eng::Object* owner) -> UICoverflowCellBase* {
        eng::Object* o = eng::Object::Create("Cell", owner);
        o->Rect().sizeDelta = {100.0f, 100.0f};
        return o->Add<CountingCell>();
    };
    CellPoolService::Instance()->Init();
    view->Setup();
    view->SetData(std::vector<std::any>(10, std::any(1)));
    Frames(0.1f);
    ASSERT_EQ(view->cells.size(), 10u); // at rest: placed at once, cell 0 focused in the middle
    auto cell = [&](int index) -> CountingCell* {
        for (auto& c : view->cells)
            if (c && c->Index == index) return static_cast<CountingCell*>(c.Get());
        return nullptr;
    };
    EXPECT_EQ(cell(0)->focusedCount, 1);
    EXPECT_NEAR(cell(0)->GetObject().LocalScale().x, 1.16f, 1e-4f);

    view->SelectCellIndex(3);
    Frames(0.5f); // half way: no focus yet, and one move per cell, not one per frame
    EXPECT_EQ(cell(3)->focusedCount, 0);
    EXPECT_LE(eng::Tween::ActiveCount(), 2 * view->cells.size());
    Frames(0.7f);
    EXPECT_EQ(cell(3)->focusedCount, 1);
    EXPECT_NEAR(cell(3)->FlowIndexOffset, 0.0f, 1e-6f);
    Frames(1.0f); // at rest it starts no move and is told nothing more
    EXPECT_EQ(cell(3)->focusedCount, 1);
    // The cells overlap: drawn from the far ends in, so a neighbour never covers the middle one.
    for (int i : {2, 4})
        EXPECT_LT(cell(i)->GetObject().SiblingIndex(), cell(3)->GetObject().SiblingIndex()) << i;
    EXPECT_LT(cell(1)->GetObject().SiblingIndex(), cell(2)->GetObject().SiblingIndex());
    EXPECT_LT(cell(5)->GetObject().SiblingIndex(), cell(4)->GetObject().SiblingIndex());
    eng::World::ResetAll();
}

TEST(LobbyDragDrop, TheIconIsPlacedForWhereItsSpotIsNowNotWhereItWas) {
    // The room settles after the slot widgets are made: placed again, the icon takes the side
    // away from the spot's new corner, measured from where it was made, not from the last place.
    eng::World::ResetAll();
    eng::Screen::SetSize(1280, 720);
    eng::Object* canvas = eng::ui::Canvas();
    eng::Object* spot = eng::Object::Create("DropArea", canvas);
    spot->Rect().sizeDelta = {190.0f, 190.0f};
    auto* area = spot->Add<UIDropArea>();
    eng::Object* icon = eng::Object::Create("DragIcon", spot);
    icon->Rect().anchoredPosition = {-250.0f, 225.0f};
    auto* drag = icon->Add<UIDragDrop>();
    drag->targetDropArea = area;
    auto placeAt = [&](glm::vec2 anchor) {
        spot->Rect().anchorMin = spot->Rect().anchorMax = anchor;
        Frames(0.05f);
        return drag->SetPosition();
    };
    EXPECT_FLOAT_EQ(placeAt({0.2f, 0.15f}), -45.0f); // lower left: the icon to the upper right
    EXPECT_EQ(icon->Rect().anchoredPosition, glm::vec2(250.0f, 225.0f));
    EXPECT_FLOAT_EQ(placeAt({0.55f, 0.8f}), -225.0f); // upper right: below and to the left
    EXPECT_EQ(icon->Rect().anchoredPosition, glm::vec2(-250.0f, -225.0f));
    EXPECT_FLOAT_EQ(placeAt({0.8f, 0.2f}), 45.0f); // lower right: where it was made
    EXPECT_EQ(icon->Rect().anchoredPosition, glm::vec2(-250.0f, 225.0f));
    eng::World::ResetAll();
}

// --- the cutscene queue ---------------------------------------------------------------------------

TEST(LobbyCutscene, TheQueueRefusesAnActionItHoldsAndRunsOnePerCutscene) {
    eng::World::ResetAll();
    eng::Object* canvas = eng::ui::Canvas();
    UICutscene* cutscene = BuildCutsceneOverlay(canvas);
    eng::Object* owner = eng::Object::Create("Owner");
    int a = 0, b = 0;
    eng::Callback<> first(owner, "first", [&] { ++a; });
    eng::Callback<> again(owner, "first", [&] { a += 100; }); // the same receiver and operation
    eng::Callback<> second(owner, "second", [&] { ++b; });
    cutscene->SetCutSceneInfo({});
    cutscene->UIOpen();
    EXPECT_FALSE(cutscene->AddNextOrPlay(first));
    EXPECT_FALSE(cutscene->AddNextOrPlay(again));
    EXPECT_FALSE(cutscene->AddNextOrPlay(second));
    EXPECT_EQ(cutscene->nextActionQueue.size(), 2u);
    auto play = [&] {
        Frames(1.1f);
        cutscene->OnClick(); // no lines: the first tap closes
        Frames(1.1f);
    };
    play();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    cutscene->UIOpen();
    play();
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(cutscene->AddNextOrPlay(first)); // nothing plays: at once
    EXPECT_EQ(a, 2);
    eng::World::ResetAll();
}

TEST(LobbyCutscene, LinesComeInAfterTheBarsAndATapGoesOnOnlyOnceALineHasCome) {
    eng::World::ResetAll();
    eng::Object* canvas = eng::ui::Canvas();
    UICutscene* cutscene = BuildCutsceneOverlay(canvas);
    CutsceneDataContainer story;
    story.cutsceneScripts = {
        CutsceneScript{.textKey = "a", .characterName = "", .characterType = "", .pos = 2},
        CutsceneScript{.textKey = "b", .characterName = "", .characterType = "", .pos = 1}};
    cutscene->SetCutSceneInfo(story);
    cutscene->UIOpen();
    UICharacterSpeaking* panel = cutscene->uiCharacterSpeaking.Get();
    eng::Object* tail = panel->messageBG->Find("Tail");
    ASSERT_TRUE(tail);
    Frames(0.5f);
    cutscene->OnClick(); // the bars are still sliding in
    EXPECT_EQ(cutscene->nCurrentCutsceneIdx, 0);
    Frames(0.6f);
    ASSERT_EQ(cutscene->nCurrentCutsceneIdx, 1);
    EXPECT_FLOAT_EQ(panel->characterImage->GetObject().LocalPosition().x, 700.0f); // on the right
    EXPECT_GT(tail->Rect().anchoredPosition.x, 0.0f);                              // unmirrored
    cutscene->OnClick(); // the line is still coming in
    EXPECT_EQ(cutscene->nCurrentCutsceneIdx, 1);
    Frames(0.45f);
    cutscene->OnClick();
    ASSERT_EQ(cutscene->nCurrentCutsceneIdx, 2);
    EXPECT_FLOAT_EQ(panel->characterImage->GetObject().LocalPosition().x, -700.0f);
    EXPECT_LT(tail->Rect().anchoredPosition.x, 0.0f);
    cutscene->OnClick(); // the last line closes at once, though it is still coming in
    EXPECT_TRUE(cutscene->isClosing);
    Frames(0.5f);
    cutscene->OnClick(); // ignored while the bars slide out
    EXPECT_TRUE(cutscene->isPlaying);
    Frames(0.6f);
    EXPECT_FALSE(cutscene->isPlaying);
    EXPECT_FALSE(cutscene->isClosing);
    // Without lines the first tap closes, but not while the bars come in.
    cutscene->SetCutSceneInfo({});
    cutscene->UIOpen();
    Frames(0.5f);
    cutscene->OnClick();
    EXPECT_FALSE(cutscene->isClosing);
    Frames(0.6f);
    cutscene->OnClick();
    EXPECT_TRUE(cutscene->isClosing);
    eng::World::ResetAll();
}

// --- the episode screen's effects ----------------------------------------------------------------------

TEST(LobbyDragDrop, ADropWithin200UnitsOfTheSpotConfirmsOnceAndTheIconAlwaysSpringsBack) {
    eng::World::ResetAll();
    eng::Object* canvas = eng::ui::Canvas();
    eng::Object* spot = eng::Object::Create("DropArea", canvas);
    auto* area = spot->Add<UIDropArea>();
    eng::Object* icon = eng::Object::Create("DragIcon", canvas);
    auto* drag = icon->Add<UIDragDrop>();
    drag->targetDropArea = area;
    int confirmed = 0;
    drag->onDropSuccess = eng::Callback<>(icon, "drop", [&] { ++confirmed; });
    for (auto [x, hits] : {std::pair{199.0f, 1}, std::pair{200.0f, 0}}) {
        confirmed = 0;
        drag->BeginAt({0.0f, 0.0f, 0.0f});
        drag->DragTo({x, 0.0f, 0.0f});
        EXPECT_EQ(icon->Rect().anchoredPosition.x, x);
        drag->EndDrag();
        EXPECT_EQ(confirmed, hits) << x;
        EXPECT_EQ(icon->Rect().anchoredPosition, glm::vec2(0.0f)) << x;
    }
    eng::World::ResetAll();
}

TEST_F(LobbyScreens, TheClearEffectBringsTheDesignsBackOneByOneUnderTheBlocker) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    Run(0.5f);
    UIEpisodeClearEffect* clear = Career()->episodeClearEffect.Get();
    ASSERT_TRUE(clear);
    const auto& slots = *Career()->mySlotList;
    const int n = static_cast<int>(slots.size());
    // Widgets without a default picture leave the room at 1.55 s and come back one by one.
    std::map<int, float> back;
    bool done = false;
    float doneAt = 0.0f;
    clear->PlayEpisodeClearEffect(slots, [&] { done = true; });
    const float dt = 1.0f / 60.0f;
    for (int f = 1; f <= 7 * 60 && !done; ++f) {
        Logic(0.0f); // one frame
        float t = f * dt;
        if (done) doneAt = t;
        if (t < 4.5f) EXPECT_TRUE(UILoadingBlocker::Instance()->IsShown()) << t;
        for (int i = 0; i < n; ++i)
            if (t > 1.56f && !back.count(i) && slots[i]->GetObject().ActiveSelf() &&
                !slots[i]->MySlotInfo()->hasDefaultImage && !slots[i]->MySlotInfo()->IsDemolitionSlot())
                back[i] = t;
    }
    ASSERT_TRUE(done);
    // 1.25 + 0.3 + (0.12 n + 0.447) + 2.33 seconds.
    EXPECT_NEAR(doneAt, 1.25f + 0.3f + 0.12f * n + 0.447f + 2.33f, 0.05f);
    EXPECT_FALSE(UILoadingBlocker::Instance()->IsShown());
    ASSERT_FALSE(back.empty());
    for (auto [i, t] : back)
        EXPECT_NEAR(t, 1.55f + 0.4f + 0.12f * i, 0.05f) << "widget " << i;
}

TEST_F(LobbyScreens, TheBlueprintClosesByItselfAfterFourSecondsOrAtOnceOnTheBackKey) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    Run(0.5f);
    UIBluePrintEffect* blueprint = Career()->bluePrintEffect.Get();
    ASSERT_TRUE(blueprint);
    blueprint->UIOpen();
    Logic(3.9f);
    EXPECT_TRUE(blueprint->IsOpen());
    Logic(0.2f);
    EXPECT_FALSE(blueprint->IsOpen());
    Logic(1.1f);
    EXPECT_FALSE(blueprint->GetObject().ActiveSelf());

    blueprint->UIOpen();
    Logic(2.0f);
    EXPECT_EQ(BackButtonHandler::Instance()->HandleBackPress(), BackButtonHandler::Press::RanAction);
    EXPECT_FALSE(blueprint->IsOpen());
    Logic(1.1f);
    EXPECT_FALSE(blueprint->GetObject().ActiveSelf());
    // The cancelled close does not strike a later opening.
    blueprint->UIOpen();
    Logic(2.5f);
    EXPECT_TRUE(blueprint->IsOpen());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The blueprint button turns a sheet of paper back from its far corner: at first the page hides
// the blueprint, then the fold runs down towards the pinned lower-left corner and the blueprint
// shows only on the side the page has left, and at the end it shows whole, at every shape of
// screen. The fold's mask and shading follow the line halfway between the pin and the corner.
TEST_F(LobbyScreens, TheBlueprintButtonTurnsThePageBackFromItsCornerToShowTheWholeBlueprint) {
    const std::pair<int, int> screens[] = {{1440, 1080}, {1920, 1080}, {2400, 1080}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Start(w, h);
        SeasonedPlayer(0);
        OpenLobby();
        Run(0.5f);
        PopupManager::Instance().ClearStackWithoutAnimation();
        Run(0.2f);
        UIBluePrintEffect* blueprint = Career()->bluePrintEffect.Get();
        ASSERT_TRUE(blueprint);
        eng::Object* button = nullptr;
        for (eng::Button* b : eng::World::FindAllActive<eng::Button>())
            if (b->GetObject().Name() == "BlueprintButton") button = &b->GetObject();
        ASSERT_NE(button, nullptr);
        Tap(*button);
        ASSERT_TRUE(blueprint->IsOpen());
        auto pixel = [&](float fx, float fy) { // fractions of the screen, from the top left
            eng::Image frame = headless->Render().ReadPixels();
            return frame.Pixel(static_cast<int>(fx * (w - 1)), static_cast<int>(fy * (h - 1)));
        };
        auto blue = [](std::uint32_t p) {
            int r = p >> 24, b = (p >> 8) & 255;
            return b > r + 40;
        };
        auto paper = [](std::uint32_t p) {
            int r = p >> 24, g = (p >> 16) & 255, b = (p >> 8) & 255;
            return r > 200 && g > 170 && b < r && b > 120;
        };
        headless->Draw();
        for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, {0.9f, 0.1f}, {0.1f, 0.9f}})
            EXPECT_TRUE(paper(pixel(fx, fy)))
                << "the page does not cover the blueprint at " << fx << "," << fy;

        Run(0.5f); // the fold is on its way down: the far corner shows the blueprint, the pin the page
        headless->Draw();
        EXPECT_TRUE(blue(pixel(0.95f, 0.05f))) << std::hex << pixel(0.95f, 0.05f);
        EXPECT_TRUE(paper(pixel(0.03f, 0.97f))) << std::hex << pixel(0.03f, 0.97f);
        glm::vec3 pin = blueprint->_Back->Position(), corner = blueprint->_Front->Position();
        EXPECT_NEAR(glm::length(glm::vec2(pin)), 0.0f, 0.5f) << "the page is pinned at the world origin";
        glm::vec2 fold = glm::vec2(pin + corner) * 0.5f;
        EXPECT_NEAR(glm::distance(glm::vec2(blueprint->_BackMask->Position()), fold), 0.0f, 0.5f);
        EXPECT_NEAR(glm::distance(glm::vec2(blueprint->_GradOutter->Position()), fold), 0.0f, 0.5f);
        glm::vec2 across = glm::normalize(glm::vec2(corner - pin));
        float maskAngle = blueprint->_BackMask->WorldRotation() * std::numbers::pi_v<float> / 180.0f;
        EXPECT_NEAR(glm::dot(glm::vec2(std::cos(maskAngle), std::sin(maskAngle)), across), 0.0f, 1e-3f)
            << "the mask's edge lies along the fold";

        Run(1.8f); // open: the page has turned away, and the blueprint shows whole
        headless->Draw();
        for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, {0.1f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.1f}, {0.9f, 0.9f}})
            EXPECT_TRUE(blue(pixel(fx, fy))) << "no blueprint at " << fx << "," << fy;
        for (glm::vec2 c : blueprint->imageBack->ScreenQuad()) {
            EXPECT_GE(c.x, 0.0f);
            EXPECT_GE(c.y, 0.0f);
            EXPECT_LE(c.x, float(w));
            EXPECT_LE(c.y, float(h));
        }
        glm::vec2 shown = blueprint->imageBack->ScreenQuad()[2] - blueprint->imageBack->ScreenQuad()[0];
        EXPECT_GT(std::abs(shown.y), 0.8f * h) << "the blueprint is shown at a good size";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LobbyScreens, OnAWideScreenTheHouseShiftsToKeepTheOpenSlotInSight) {
    Start(1920, 1080);
    SeasonedPlayer(0);
    OpenLobby();
    Run(0.5f);
    eng::Object& view = Career()->View->GetObject();
    auto open = [&](float iconY) {
        DecorationItemSlot slot;
        slot.iconPos.y = iconY;
        SignalManager<const DecorationItemSlot*>::Notify(SignalTypes::OPEN_SLOT_WINDOW, &slot);
        Logic(0.55f);
        return view.Rect().anchoredPosition.y;
    };
    // e = 1440 - (1920 / 1920) x 1080 = 360; the edges lie at +-0.25 x 1080 = 270.
    EXPECT_NEAR(open(-300.0f), 180.0f, 0.5f);
    EXPECT_NEAR(open(300.0f), -180.0f, 0.5f);
    EXPECT_NEAR(open(-260.0f), 0.0f, 0.5f);
    open(-300.0f);
    SignalManager<bool>::Notify(SignalTypes::CLOSE_SLOT_WINDOW, false);
    Logic(0.55f);
    EXPECT_NEAR(view.Rect().anchoredPosition.y, 0.0f, 0.5f);
    eng::Screen::SetSize(1440, 1080); // 4:3 never moves
    EXPECT_NEAR(open(-300.0f), 0.0f, 0.5f);
}

// --- the first slot --------------------------------------------------------------------------------

TEST_F(LobbyScreens, TheFirstSlotTutorialLeadsToTheFirstPlacementOnly) {
    Start(640, 480);
    DataManager::MyInfo()->coin = 1000;
    OpenLobby();
    auto* cutscene = eng::World::FindActive<UICutscene>();
    ASSERT_TRUE(cutscene->isPlaying); // the prologue
    EXPECT_EQ(Career()->slotPriority.size(), 1u);
    for (int i = 0; i < 20 && cutscene->isPlaying; ++i) {
        Logic(0.5f);
        cutscene->OnClick();
    }
    Logic(1.2f);
    auto* tutorial = TutorialManager_Lobby::Instance();
    ASSERT_TRUE(tutorial->IsTutorialInProgress());
    EXPECT_TRUE(BackButtonHandler::Instance()->IsBackButtonBlocking());
    ASSERT_GE(Career()->mySlotList->size(), 6u);
    UIEpisodeSlotItem* first = (*Career()->mySlotList)[5].Get();
    EXPECT_TRUE(first->GetObject().Get<TutorialObjectTag>());
    EXPECT_EQ(first->currentState(), static_cast<int>(S::IconActivated));
    EXPECT_EQ(Widget(S::IconActivated), first); // the only slot offered

    // Taps elsewhere do nothing; the slot goes through its steps.
    UIEpisodeSlotItem* other = (*Career()->mySlotList)[0].Get();
    other->OnClickIcon();
    Career()->OnClickBackground();
    EXPECT_EQ(first->currentState(), static_cast<int>(S::IconActivated));
    auto* steps = tutorial->first_step.Get();
    EXPECT_EQ(steps->CurrentStep(), 0);
    // The glow sits on the slot button it points at, not on a fixed point of the screen.
    glm::vec3 hole = tutorial->blocker->Position(), button = first->slotButton->GetObject().Position();
    EXPECT_NEAR(hole.x, button.x, 1.0f);
    EXPECT_NEAR(hole.y, button.y, 1.0f);
    first->OnClickIcon();
    Logic(0.1f);
    EXPECT_EQ(steps->CurrentStep(), 1);
    Drop(*first);
    Logic(0.1f);
    EXPECT_EQ(steps->CurrentStep(), 2);
    auto* window = first->uiSlotItemSelectWindow.Get();
    window->OnCancelButton(); // held open while the tutorial runs
    EXPECT_TRUE(window->IsShown());
    window->OnConfirmButton();
    Logic(0.2f);
    EXPECT_GE(steps->CurrentStep(), 3);
    for (int i = 0; i < 20 && cutscene->isPlaying; ++i) {
        Logic(0.5f);
        cutscene->OnClick();
    }
    Logic(1.2f);
    EXPECT_EQ(steps->CurrentStep(), 4); // the rental button, lifted over the blocker
    auto* rental = eng::World::FindActive<UIButtonOpenRentalFee>();
    ASSERT_TRUE(rental);
    EXPECT_EQ(rental->GetObject().Get<eng::Canvas>()->sortingOrder, 31);
    EXPECT_GE(Entry(*first), 1);
    EXPECT_EQ(DataManager::MyInfo()->coin, 1000 - first->MySlotInfo()->price);
    EXPECT_TRUE(rental->fxArrow->ActiveSelf());
    rental->OnClick();
    EXPECT_TRUE(rental->fxArrow->ActiveSelf()); // the tap ends the tutorial, not its pointer
    EXPECT_FALSE(tutorial->IsTutorialInProgress());
    EXPECT_FALSE(DataManager::UserInfo()->TutorialAvailibilityCheck(Enum_TutorialCode::FirstSlot));
    // Done for good: it starts no more, and nothing moves it on.
    EXPECT_FALSE(tutorial->TutorialStart(Enum_TutorialCode::FirstSlot, {}));
    EXPECT_FALSE(tutorial->IsTutorialInProgress());
    EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());
    EXPECT_FALSE(tutorial->MoveNextStep(Enum_TutorialCode::FirstSlot));
    EXPECT_FALSE(tutorial->MoveNextStep(Enum_TutorialCode::None));
}

// --- share --------------------------------------------------------------------------------------------

TEST_F(LobbyScreens, ShareWritesThePictureAndHandsItToTheShareSheet) {
    Start(640, 480);
    SeasonedPlayer(100);
    OpenLobby();
    Run(0.5f);
    auto* capture = eng::World::FindActive<EpisodeScreenShotCapture>();
    ASSERT_TRUE(capture);
    std::shared_ptr<eng::Texture> got;
    capture->TakeScreenShot([&](std::shared_ptr<eng::Texture> t) { got = std::move(t); });
    Run(0.1f);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Width(), 640);
    ASSERT_TRUE(fs::exists(capture->FilePathScreenShot));
    EXPECT_EQ(fs::path(capture->FilePathScreenShot).filename(), "episode_completed.png");

    auto* popup = PopupManager::Instance().ShowPopup<PopUpEpisodeShare>("PopUpEpisodehare", false);
    ASSERT_TRUE(popup);
    popup->SetScreenShot(got, capture->FilePathScreenShot);
    popup->SetData(*DataManager::EpisodeProgress()->Find(10011));
    Run(1.0f);
    EXPECT_EQ(popup->txtTitle->Text(), LocalizationText::GetText("EP10011_Title"));
    std::size_t before = platform::DesktopShareSheet::Current().Shared().size();
    popup->Share();
    Run(0.2f);
    const auto& shared = platform::DesktopShareSheet::Current().Shared();
    ASSERT_EQ(shared.size(), before + 1);
    EXPECT_EQ(shared.back().request.subject, "Episode");
    EXPECT_EQ(shared.back().request.text, "");
    EXPECT_TRUE(fs::exists(shared.back().copy));
    EXPECT_EQ(fs::file_size(shared.back().copy), fs::file_size(capture->FilePathScreenShot));
}

} // namespace
} // namespace game::lobby_test
