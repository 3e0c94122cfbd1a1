// Lobby cases that once went wrong: a top bar made after a won level, downloaded houses with
// fewer slots or without a slot's story, the rent's countdown and the data listeners across lobby
// entries, and a restore of the top bar that no raise stored.
#include "engine/io/bundle.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/scene/reactive.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/time_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/cutscene/ui_cutscene.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/rental/coin_save_manager.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/tutorial/tutorial_manager_lobby.h"
#include "game/lobby/tutorial/tutorial_senario_base.h"
#include "game/lobby/windows/episode_window.h"
#include "game/lobby/windows/ui_slot_item_select_window.h"
#include "game/net/data/contents_data.h"
#include "game/net/network_client.h"
#include "lobby_screens_fixture.h"
#include "support/loopback_port.h"

namespace game::lobby_test {
namespace {

using S = EnumEpisodeSlotState;

class LobbyFaults : public LobbyScreensTest {
protected:
    UIEpisodeDataContainer* Career() { return eng::World::FindActive<UIEpisodeDataContainer>(); }
    // Offline: the saves answer from the device at once.
    void OpenLobby() {
        NetworkClient::SetServerBase(test_support::ProgramClosedPort().Url());
        NetworkClient::StartNetworkThread();
        BuildLobbyScene();
        Logic(0.1f);
        ASSERT_TRUE(Career() && Career()->episodeData);
    }
    // Taps the cutscene on, line by line, until it has gone.
    static void TapThrough(UICutscene& cutscene) {
        for (int i = 0; i < 30 && cutscene.isPlaying; ++i) {
            Logic(0.5f);
            cutscene.OnClick();
        }
        Logic(1.2f);
    }
};

// Back from a won level the bar is made anew while its coins are still to fly in: lives and
// jewels must read at once, and the coins before the earning, for the count-up to start from.
TEST_F(LobbyFaults, ATopBarMadeAfterAWonLevelShowsEveryCounterAtOnceWithTheCoinsBeforeTheEarning) {
    Start(640, 480);
    SeasonedPlayer(0);
    UserInfo* me = DataManager::MyInfo();
    me->cash = 12345;
    me->EarnCoin(400); // the level's coins, noted for the fly
    me->coin = 1400;
    DataManager::UserInfo()->lifeData->life_count = 3;
    NetworkClient::SetServerBase(test_support::ProgramClosedPort().Url());
    BuildLobbyScene();
    auto* bar = UITopUIGroupInfo::Instance();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->heartCount->Text(), "3");
    // The plain number, never grouped.
    EXPECT_EQ(bar->cashCount->Text(), "12345");
    EXPECT_EQ(bar->coinCount->Text(), "1000");
    Logic(4.0f); // the fly lands and counts up
    EXPECT_EQ(bar->coinCount->Text(), "1400");
    EXPECT_EQ(bar->heartCount->Text(), "3");
}

// A first house fetched with fewer than six slots has no sixth widget to tag; the tutorial still
// starts and offers its one slot.
TEST_F(LobbyFaults, AFirstHouseWithFewerThanSixSlotsStartsTheTutorialWithoutATag) {
    Start(640, 480);
    DataManager::MyInfo()->coin = 1000;
    OpenLobby();
    auto* cutscene = eng::World::FindActive<UICutscene>();
    ASSERT_TRUE(cutscene && cutscene->isPlaying); // the prologue of the packaged house
    auto small = std::make_shared<EpisodeData>(*Career()->episodeData);
    small->listDecorationSlots.resize(3);
    Career()->LoadEpsodeData(small, Career()->slotSelectWindow.Get(), {}, false);
    ASSERT_EQ(Career()->mySlotList->size(), 3u);
    TapThrough(*cutscene);
    auto* tutorial = TutorialManager_Lobby::Instance();
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->IsTutorialInProgress());
    int offered = 0;
    for (auto& w : *Career()->mySlotList) {
        EXPECT_FALSE(w->GetObject().Get<TutorialObjectTag>());
        offered += w->currentState() == static_cast<int>(S::IconActivated);
    }
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A slot whose story did not come with its download plays as a story without lines: one tap ends
// it, and the placement's second confirmation still comes.
TEST_F(LobbyFaults, ASlotWithoutAStoryPlaysAnEmptyOneAndThePlacementCompletes) {
    Start(640, 480);
    SeasonedPlayer(5000);
    OpenLobby();
    UIEpisodeSlotItem* slot = nullptr;
    for (auto& w : *Career()->mySlotList)
        if (w && w->currentState() == static_cast<int>(S::IconActivated)) slot = w.Get();
    ASSERT_TRUE(slot);
    slot->MySlotInfo()->cutscene = {};
    const int coins = DataManager::MyInfo()->coin;
    slot->OnClickIcon();
    Logic(0.1f);
    slot->State<UISlot_IconSelectConfirm>(S::IconSelectConfirm)->OnDrop();
    Logic(0.2f);
    slot->uiSlotItemSelectWindow->OnConfirmButton();
    Logic(0.2f);
    auto* cutscene = eng::World::FindActive<UICutscene>();
    ASSERT_TRUE(cutscene && cutscene->isPlaying);
    Logic(1.5f);                                     // the bars are in; there is no line to show
    EXPECT_EQ(cutscene->nextActionQueue.size(), 1u); // the placement's confirmation waits for its end
    cutscene->OnClick();
    Logic(1.5f);
    EXPECT_FALSE(cutscene->isPlaying);
    EXPECT_TRUE(cutscene->nextActionQueue.empty());
    EXPECT_LT(DataManager::MyInfo()->coin, coins);
    EXPECT_GE(slot->MySlotInfo()->GetCurrentSelectedItemIdx(), 0);
    EXPECT_EQ(slot->currentState(), static_cast<int>(S::ItemSelected));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each lobby entry makes its own manager over the one countdown: it keeps the countdown and
// listens once, and a focus regained afterwards does not add a second listener.
TEST_F(LobbyFaults, TheRentCountdownTicksOnceASecondAcrossLobbyEntriesAndFocus) {
    Start(640, 480);
    SeasonedPlayer(0);
    int ticks = 0;
    eng::Broker::Receive<CoinTimeSecondData>([&](const CoinTimeSecondData&) { ++ticks; });
    auto make = [] { return eng::Object::Create("CoinSaveManager")->Add<CoinSaveManager>(); };
    CoinSaveManager* first = make();
    first->CollectingCoin();
    Logic(2.0f);
    eng::Object::Destroy(&first->GetObject());
    Logic(0.1f);
    CoinSaveManager* second = make();
    ticks = 0;
    Logic(3.0f);
    EXPECT_EQ(ticks, 3);
    DataManager::MyInfo()->lastSavedTimeString = "2024-03-10 12:00:00"; // saved just now
    second->Init(false);                                                // focus back
    ticks = 0;
    Logic(3.0f);
    EXPECT_EQ(ticks, 3);
}

// The piggy bank and the level cache outlive every lobby; the lobby's buttons listen to them only
// for as long as they live, so entries never pile listeners up.
TEST_F(LobbyFaults, EveryLobbyEntryLeavesOneListenerOnThePiggyBankAndTheLevelCache) {
    Start(640, 480);
    SeasonedPlayer(0);
    NetworkClient::SetServerBase(test_support::ProgramClosedPort().Url());
    NetworkClient::StartNetworkThread();
    const std::string lobby(SceneName(EnumSceneNames::_2_Lobby));
    eng::World::RegisterScene(lobby, BuildLobbyScene);
    const Signal& piggy = DataManager::ContentsDataInfo()->GetPiggyBankInfo().dataChangeObserver;
    const auto& levels = DataManager::LevelData()->levelDataFromServerSubject;
    for (int entry = 1; entry <= 3; ++entry) {
        eng::World::LoadScene(lobby);
        Logic(0.3f);
        ASSERT_TRUE(Career()) << entry;
        EXPECT_EQ(piggy.ListenerCount(), 1u) << "entry " << entry;
        EXPECT_EQ(levels.Count(), 1u) << "entry " << entry;
    }
}

// A fetched house whose bundle holds no episode record: the house on show and its kind stay,
// the blocker goes and the player is told.
TEST_F(LobbyFaults, ABundleWithoutItsRecordKeepsTheHouseOnShowAndLetsThePlayerGoOn) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    const std::string name = GlobalFunctions::GetEpisodeAssetFileName(9, 9);
    eng::BundleBuilder builder(name);
    builder.Add("readme", "no house here");
    auto* registry = AssetBundleDataManager::Instance();
    auto bundle = eng::Bundle::Open(*builder.Build());
    ASSERT_TRUE(bundle);
    registry->dicAssetBundleFileNames[name] = eng::BundleHash::Zero();
    registry->dicLoadedAssetBundles[name] =
        std::make_shared<LoadedAssetBundle>(bundle, eng::BundleHash::Zero());
    auto shown = Career()->episodeData;
    auto* blocker = UILoadingBlocker::Instance();
    blocker->ShowLoadingBlocker(false);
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

// A restore with nothing stored leaves the bar's order where another screen put it.
TEST_F(LobbyFaults, ARestoreAfterTheLastRestoreLeavesTheOrderAndButtonsAlone) {
    Start(640, 480);
    SeasonedPlayer(0);
    OpenLobby();
    auto* bar = UITopUIGroupInfo::Instance();
    ASSERT_TRUE(bar && bar->topUICanvas && bar->goOptionButton.size() >= 2);
    const int order = bar->topUICanvas->sortingOrder;
    bar->TopUISortingOrder_UpFront();
    bar->TopUISortingOrder_Restore();
    EXPECT_EQ(bar->topUICanvas->sortingOrder, order);
    bar->topUICanvas->sortingOrder = order + 7;
    bar->goOptionButton[0]->SetActive(false);
    bar->TopUISortingOrder_Restore();
    EXPECT_EQ(bar->topUICanvas->sortingOrder, order + 7);
    EXPECT_FALSE(bar->goOptionButton[0]->ActiveSelf());
}

} // namespace
} // namespace game::lobby_test
