// The house carousels in the lobby with the packaged episodes and the content server's tree:
// what each career cell shows, the life gate, entering a house, fetching one that is not here,
// and a fetch that ends after the window has gone.
#include "engine/render/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/lobby/bundles/asset_bundle_loader.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/windows/episode_select.h"
#include "game/lobby/windows/episode_window.h"
#include "game/lobby/windows/ui_episode_view.h"
#include "game/net/network_client.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/notifications/local_push_notification.h"
#include "lobby_screens_fixture.h"
#include "services/tiny_http_server.h"
#include "support/loopback_port.h"

namespace game::lobby_test {
namespace {

class EpisodeSelect : public LobbyScreensTest {
protected:
    void SetUp() override {
        Start(1440, 1080);
        SeasonedPlayer(0);
        auto* career = DataManager::EpisodeProgress();
        // The first house finished and its story told; the next two are open.
        EpisodeProgressInfo* first = career->Find(10011);
        first->isProloguePlayed = first->isEpiloguePlayed = true;
        for (auto& e : first->selectedSlotItems)
            e = 1;
        career->lastEpisodeCode = 10021;
        SetLives(4);
    }
    static void SetLives(int n) { DataManager::UserInfo()->lifeData->life_count = n; }
    // The content server: the tree the packer wrote, as it stands.
    void Serve() {
        fs::path site = ContentDir() / "Gablemoor";
        for (const auto& entry : fs::recursive_directory_iterator(site))
            if (entry.is_regular_file())
                if (auto bytes = eng::ReadFile(entry.path()))
                    server.SetBody("/content/Gablemoor/" + fs::relative(entry.path(), site).generic_string(),
                                   *bytes);
        DefineValues::S3URL = server.Url("/content/Gablemoor/");
        // The versions the login would bring, as the packer wrote the tree.
        GlobalFunctions::SetAssetBundleVersion(1);
        GameOptionInfo::Episode_thumb_ver = GameOptionInfo::Language_ver = 1;
        online = true;
    }
    void Enter() {
        NetworkClient::SetServerBase(test_support::ProgramClosedPort().Url());
        NetworkClient::StartNetworkThread();
        BuildLobby();
        ASSERT_TRUE(StepUntil([] {
            auto* c = eng::World::FindActive<UIEpisodeDataContainer>();
            return c && c->episodeData;
        }));
        Logic(1.5f);
        broker = eng::World::FindActive<UIEpisodeWindowBroker>();
        ASSERT_TRUE(broker);
    }
    static EpisodeCoverFlowControllerBase* Controller(bool special = false) {
        if (special) return eng::World::FindActive<UISpecialEpisodeCoverFlowController>();
        return eng::World::FindActive<UICareerEpisodeCoverFlowController>();
    }
    static UIEpisodeSelectWindow* Window(bool special = false) {
        auto* c = Controller(special);
        return c ? c->uiEpisodeSelectWindow.Get() : nullptr;
    }
    bool Shown(bool special = false) {
        auto* w = Window(special);
        return w && w->GetObject().ActiveInHierarchy();
    }
    template <class C = UIEpisodeSelectCell> C* Cell(int code, bool special = false) {
        auto* w = Window(special);
        if (!w) return nullptr;
        for (auto& c : w->coverFlow->cells)
            if (auto* cell = dynamic_cast<C*>(c.Get());
                cell && cell->Info() && cell->Info()->episodeCode == code)
                return cell;
        return nullptr;
    }
    // Brings a house to the middle and lets the carousel come to rest.
    void Focus(int code, bool special = false) {
        auto* w = Window(special);
        const auto& data = w->coverFlow->Data();
        for (std::size_t i = 0; i < data.size(); ++i)
            if (std::any_cast<EpisodeProgressInfo>(data[i]).episodeCode == code)
                w->coverFlow->SelectCellIndex(static_cast<int>(i));
        Logic(1.5f);
    }
    static bool On(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }
    std::string Front() {
        PopupBase* p = PopupManager::Instance().GetActivePopup();
        return p ? p->GetObject().Name() : "";
    }

    TinyHttpServer server;
    UIEpisodeWindowBroker* broker = nullptr;
};

TEST_F(EpisodeSelect, EachCareerCellShowsItsStateAndTheLifeGateHoldsTheNextHouse) {
    SetLives(3);
    Enter();
    broker->OnEpisodeWindowOpen();
    Logic(2.0f);
    ASSERT_TRUE(Shown());
    struct Case {
        int code;
        bool locked, cleared, timer;
        const char* title; // nullptr: the house's own
    };
    // 10012 asks for no full lives; 10021 does; 10022 is past the furthest open one; the record
    // after the last has no texts at all.
    for (Case c : {Case{10011, false, true, false, nullptr}, Case{10012, false, false, false, nullptr},
                   Case{10021, true, false, true, nullptr}, Case{10022, true, false, false, nullptr},
                   Case{10031, true, false, false, "Coming Soon"}}) {
        UIEpisodeSelectCell* cell = Cell(c.code);
        ASSERT_TRUE(cell) << c.code;
        EXPECT_EQ(On(cell->lockObj), c.locked) << c.code;
        EXPECT_EQ(On(cell->completeObj), c.cleared) << c.code;
        EXPECT_EQ(On(cell->objTimer), c.timer) << c.code;
        EXPECT_EQ(On(cell->buttonBuy), c.timer) << c.code;
        EXPECT_EQ(On(cell->buttonAd), c.timer) << c.code;
        if (c.title) {
            EXPECT_EQ(cell->textTitle->Text(), c.title);
            EXPECT_EQ(cell->textDesc->Text(), "");
        } else {
            EXPECT_NE(cell->textTitle->Text(), "Coming Soon") << c.code;
        }
    }
    UIEpisodeSelectCell* gated = Cell(10021);
    Focus(10021);
    EXPECT_FALSE(On(gated->buttonEnterEnabled));
    EXPECT_TRUE(On(gated->buttonEnterDisabled));
    // Three lives: the time to the fourth is the next life's alone (the two tick apart).
    int next = LifeSystem::Instance()->LifeRemainSec();
    EXPECT_TRUE(gated->txtTimer->Text() == GlobalFunctions::GetTimeString(next) ||
                gated->txtTimer->Text() == GlobalFunctions::GetTimeString(next + 1))
        << gated->txtTimer->Text() << " for " << next;
    // The lives-full message names the house it waits for.
    EXPECT_EQ(MaroviaLifePushMessages::Instance()->NextEpTitle, gated->textTitle->Text());
    int pays = DataManager::MyInfo()->GetPayCount();
    gated->ClickBuy();
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 4);
    EXPECT_EQ(DataManager::MyInfo()->GetPayCount(), pays + 1);
    Logic(1.1f); // the countdown opens the gate within a second
    EXPECT_FALSE(On(gated->lockObj));
    EXPECT_FALSE(On(gated->objTimer));
    EXPECT_TRUE(On(gated->buttonEnterEnabled));
    gated->ClickBuy(); // full lives: nothing to buy
    EXPECT_EQ(DataManager::MyInfo()->GetPayCount(), pays + 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EpisodeSelect, TheEnterControlOfTheMiddleHouseSwitchesTheLobbyToIt) {
    Enter();
    broker->OnEpisodeWindowOpen();
    Logic(2.0f);
    UIEpisodeSelectCell* next = Cell(10012);
    ASSERT_TRUE(next);
    // Not in the middle: the tap does nothing.
    Focus(10011);
    next->OnClick();
    Logic(0.5f);
    EXPECT_TRUE(Shown());
    Focus(10012);
    ASSERT_TRUE(On(next->buttonEnterEnabled));
    Tap(*next->buttonEnterEnabled);
    ASSERT_TRUE(StepUntil([&] {
        auto* c = eng::World::FindActive<UIEpisodeDataContainer>();
        return c && c->episodeData && c->episodeData->EpisodeCode() == 10012 && !Shown();
    }));
    Logic(1.0f);
    EXPECT_FALSE(UILoadingBlocker::Instance()->IsShown());
    EXPECT_EQ(DataManager::CurrentEnteredEpisodeType, EPISODE_TYPE::CAREER);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EpisodeSelect, AHouseThatIsNotHereIsFetchedOnTapAndOfflineTheBarSaysSo) {
    Enter();
    broker->OnEpisodeWindowOpen();
    Logic(2.0f);
    Focus(10021);
    UIEpisodeSelectCell* cell = Cell(10021);
    ASSERT_TRUE(cell && On(cell->buttonEnterEnabled));
    ASSERT_FALSE(EpisodeAssetManager::IsDownloadedEpisode(2, 1, 0));
    cell->OnClick();
    Logic(0.3f);
    EXPECT_TRUE(cell->downloadSlider->GetObject().ActiveSelf());
    EXPECT_EQ(cell->downloadProgressText->Text(), "Offline");
    EXPECT_FLOAT_EQ(cell->downloadSlider->Value(), 1.0f);
    EXPECT_EQ(Front(), "PopUpConnectionLost");
    PopupManager::Instance().ClearAll();
    Logic(0.3f);

    Serve();
    cell->OnClick();
    EXPECT_TRUE(cell->isDownloading);
    ASSERT_TRUE(StepUntil([&] { return !cell->isDownloading; }, 600));
    EXPECT_FALSE(cell->downloadSlider->GetObject().ActiveSelf());
    EXPECT_TRUE(EpisodeAssetManager::IsDownloadedEpisode(2, 1, 0));
    // Fetched: the next tap goes in.
    cell->OnClick();
    ASSERT_TRUE(StepUntil([&] {
        auto* c = eng::World::FindActive<UIEpisodeDataContainer>();
        return c && c->episodeData && c->episodeData->EpisodeCode() == 10021 && !Shown();
    }));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EpisodeSelect, AFetchThatBringsNoHouseSaysOfflineAndTheCellStaysTappable) {
    Enter();
    broker->OnEpisodeWindowOpen();
    Logic(2.0f);
    Focus(10021);
    UIEpisodeSelectCell* cell = Cell(10021);
    ASSERT_TRUE(cell);
    Serve();
    server.SetStatus(404);
    cell->OnClick();
    ASSERT_TRUE(StepUntil([&] { return !cell->isDownloading; }, 600));
    Logic(0.3f);
    EXPECT_EQ(cell->downloadProgressText->Text(), "Offline");
    EXPECT_FLOAT_EQ(cell->downloadSlider->Value(), 1.0f);
    EXPECT_EQ(Front(), "PopUpConnectionLost");
    EXPECT_FALSE(EpisodeAssetManager::IsDownloadedEpisode(2, 1, 0));
    PopupManager::Instance().ClearAll();
    Logic(0.3f);
    cell->OnClick(); // tried again
    EXPECT_TRUE(cell->isDownloading);
}

TEST_F(EpisodeSelect, TheAdOfferGivesALifeOnlyForAWatchedAd) {
    SetLives(1);
    Enter();
    broker->OnEpisodeWindowOpen();
    Logic(2.0f);
    UIEpisodeSelectCell* cell = Cell(10021);
    ASSERT_TRUE(cell && On(cell->buttonAd));

    cell->ClickAd(); // offline: the offer ends at once
    EXPECT_FALSE(cell->isAdClicked);
    Logic(0.3f);
    EXPECT_EQ(Front(), "PopUpConnectionLost");
    PopupManager::Instance().ClearAll();
    Logic(0.3f);

    online = true;
    cell->ClickAd(); // no ad loaded: the wait popup takes over and the offer is free again
    EXPECT_FALSE(cell->isAdClicked);
    Logic(0.3f);
    EXPECT_EQ(Front(), "PopupRewardADWait");
    PopupManager::Instance().ClearAll();
    Logic(0.3f);

    cell->isAdClicked = true; // an ad on show: further taps wait for it
    cell->ClickAd();
    EXPECT_TRUE(cell->isAdClicked);
    cell->RewardADResult(false);
    EXPECT_FALSE(cell->isAdClicked);
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 1);
    cell->RewardADResult(true);
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 2);
}

TEST_F(EpisodeSelect, ASpecialFetchThatEndsAfterTheWindowIsGoneTouchesNothing) {
    auto* special = DataManager::SpecialEpisodeProgress();
    ASSERT_TRUE(special && special->Find(20011));
    special->Find(20011)->isOpened = true;
    Enter();
    Serve();
    ASSERT_TRUE(Controller(true));
    Controller(true)->OpenEpisodeWindow();
    Logic(2.0f);
    Focus(20011, true);
    auto* cell = Cell<UISpecialEpisodeSelectCell>(20011, true);
    ASSERT_TRUE(cell && On(cell->buttonEnterEnabled));
    cell->OnClick();
    eng::Object::Destroy(Window(true)->ObjectPtr());
    Logic(0.1f);
    ASSERT_FALSE(Window(true));
    ASSERT_TRUE(StepUntil([] { return EpisodeAssetManager::IsDownloadedEpisode(2001, 1, 1); }, 600));
    Logic(0.5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EpisodeSelect, OpeningOneKindClosesTheOtherAndTheBackKeyClosesTheWindow) {
    Enter();
    broker->OnEpisodeWindowOpen();
    Logic(2.0f);
    ASSERT_TRUE(Shown());
    Controller(true)->OpenEpisodeWindow();
    Logic(1.0f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Shown(true));
    BackButtonHandler::Instance()->ExecuteAll();
    Logic(1.0f);
    EXPECT_FALSE(Shown(true));
    // Opened again: the same window, and the pictures ask for nothing while it is hidden.
    UIEpisodeSelectWindow* first = Window();
    broker->OnEpisodeWindowOpen();
    Logic(1.0f);
    EXPECT_EQ(Window(), first);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EpisodeSelect, TheKindTogglesShowOnlyWithBothKindsOpenAndFollowTheShownKind) {
    Enter();
    auto* special = DataManager::SpecialEpisodeProgress();
    auto* career = DataManager::EpisodeProgress();
    ASSERT_TRUE(special && career && broker->toggleGroup);
    ASSERT_GE(special->finalEpisodeCode, 1);
    auto open = [&] {
        broker->OnEpisodeWindowOpen();
        Logic(1.0f);
        return broker->toggleGroup->ActiveSelf();
    };
    EXPECT_TRUE(open());
    EXPECT_TRUE(Shown());
    BackButtonHandler::Instance()->ExecuteAll(); // a closing window takes the pair with it
    Logic(1.0f);
    EXPECT_FALSE(broker->toggleGroup->ActiveSelf());

    DataManager::CurrentEnteredEpisodeType = EPISODE_TYPE::SPECIAL;
    EXPECT_TRUE(open());
    EXPECT_TRUE(Shown(true));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(broker->specialToggle->IsOn());
    EXPECT_FALSE(broker->careerToggle->IsOn());
    BackButtonHandler::Instance()->ExecuteAll();
    DataManager::CurrentEnteredEpisodeType = EPISODE_TYPE::CAREER;

    int final = special->finalEpisodeCode;
    special->finalEpisodeCode = 0; // no special episodes on the server
    EXPECT_FALSE(open());
    BackButtonHandler::Instance()->ExecuteAll();
    special->finalEpisodeCode = final;
    career->lastEpisodeCode = career->currentEpisodeCode = 10011; // only the first house
    EXPECT_FALSE(open());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Opening the windows in the kind the player is in turns that kind's toggle on as a tap would: its
// new badge goes out, and the window opens once.
TEST_F(EpisodeSelect, TheToggleTurnedOnByTheOpeningPutsOutItsNewBadge) {
    auto* special = DataManager::SpecialEpisodeProgress();
    ASSERT_TRUE(special && special->Find(20011));
    special->Find(20011)->isOpened = true; // a special house whose story waits
    Enter();
    broker->OnEpisodeWindowOpen(); // in a career house: the pair shows, the special badge lit
    Logic(1.0f);
    auto* kind = broker->specialToggle->GetObject().Get<UIToggleEpisodeType>();
    ASSERT_TRUE(kind && On(kind->iconNew));
    ASSERT_TRUE(broker->careerToggle->IsOn());
    BackButtonHandler::Instance()->ExecuteAll();
    Logic(1.0f);

    int closes = 0;
    Controller(true)->AddEventListener(
        EventDispatcher::CLOSE,
        EventDispatcher::Listener(broker, "Test.Closes", [&](const std::string&) { ++closes; }));
    DataManager::CurrentEnteredEpisodeType = EPISODE_TYPE::SPECIAL;
    broker->OnEpisodeWindowOpen();
    Logic(1.0f);
    EXPECT_TRUE(Shown(true));
    EXPECT_TRUE(broker->specialToggle->IsOn());
    EXPECT_FALSE(On(kind->iconNew));
    EXPECT_EQ(closes, 0); // opened once: a second open would have closed the first
    DataManager::CurrentEnteredEpisodeType = EPISODE_TYPE::CAREER;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace game::lobby_test
