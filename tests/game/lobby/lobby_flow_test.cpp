// The lobby's entry and its start button over the packaged first episode: the interstitial step,
// the first lobby of a session, the road into a level and the random level past the last one.
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/lobby/windows/episode_select.h"
#include "game/lobby/windows/episode_window.h"
#include "game/net/network_client.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "lobby_screens_fixture.h"
#include "platform/ads.h"
#include "services/tiny_http_server.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace game::lobby_test {
namespace {

// Runs the full lobby scene against a small local server that records its requests. Tests set the
// player, the `online` flag and the static options, then either enter the lobby or call one of its
// handlers, and judge the result by the front popup, the blocker and the requests sent. The player
// stands on level 5 unless a test changes that.
class LobbyFlow : public LobbyScreensTest {
protected:
    void SetUp() override {
        Start(640, 480);
        SeasonedPlayer(0);
        DataManager::MyInfo()->current_game_level = 5;
    }
    void Enter() {
        // The server base is set before the network thread starts and the scene is built, so that
        // the requests made on entry already go to the local server.
        NetworkClient::SetServerBase(server.Url(""));
        NetworkClient::StartNetworkThread();
        BuildLobbyScene();
        Logic(0.5f);
        lobby = eng::World::FindActive<LobbyScene>();
        ASSERT_TRUE(lobby);
    }
    // Matches any part of the path, so a prefix such as "/api" may be left out.
    // "/game/get_game_data" does not count "/game/get_new_game_data", as the text differs after
    // "get_".
    std::size_t Sent(const std::string& path) {
        std::size_t n = 0;
        for (auto& r : server.Requests())
            if (r.path.find(path) != std::string::npos) ++n;
        return n;
    }
    // Frames until the local server has seen `count` requests to `path` (or five seconds pass).
    bool AwaitSent(const std::string& path, std::size_t count = 1) {
        // Each round advances the game by 0.01 s and sleeps 5 ms of real time, because the server
        // runs outside the stepped clock; 1000 rounds make the five seconds.
        for (int i = 0; i < 1000 && Sent(path) < count; ++i) {
            Logic(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Logic(0.2f); // the answer lands on a later frame
        return Sent(path) >= count;
    }
    std::string Front() {
        PopupBase* p = PopupManager::Instance().GetActivePopup();
        return p ? p->GetObject().Name() : "";
    }
    void ClearPopups() {
        PopupManager::Instance().ClearAll();
        Logic(0.1f);
    }
    // Appends to the cache without emptying it, so a test that needs an exact list clears it
    // first.
    static void CacheLevel(int gid, bool hard) {
        LevelData level;
        level.gid = gid;
        level.isHardLevel = hard;
        DataManager::LevelData()->levelDataList.push_back(level);
    }
    static UILoadingBlocker& Blocker() { return *UILoadingBlocker::Instance(); }

    TinyHttpServer server;
    LobbyScene* lobby = nullptr;
};

TEST_F(LobbyFlow, TheInterstitialStepCountsRequestsAndReportsOnlyAShownAd) {
    Enter();
    struct Case {
        bool allowed, isOnline;
        int countBefore, countAfter;
        bool forced;
    };
    // The count rises only when the step is both allowed and online, and the starter pack is
    // forced when the new count is a multiple of three: 2 becomes 3 and 5 becomes 6, while 0
    // becomes 1 and forces nothing.
    for (Case c :
         {Case{false, true, 2, 2, false}, Case{true, false, 2, 2, false}, Case{true, true, 0, 1, false},
          Case{true, true, 2, 3, true}, Case{true, true, 5, 6, true}}) {
        auto& storage = LobbyToLevel();
        storage.canShowInterstitialAD = c.allowed;
        storage.interstitialShowCount = c.countBefore;
        // Cleared for each case, so a flag raised by an earlier one cannot pass for this one's
        // result.
        DataManager::StatisticInfo()->forceOpenStarterPackPopup = false;
        online = c.isOnline;
        int calls = 0;
        // A marker that is not null and is never dereferenced: finding null afterwards proves that
        // the callback passed null, not that the variable was simply left alone.
        eng::Object* sender = reinterpret_cast<eng::Object*>(1);
        lobby->ShowInterstitialAD([&](eng::Object* s) { ++calls, sender = s; });
        // No ad is ever loaded here: the completion comes at once and without a sender.
        EXPECT_EQ(calls, 1) << c.countBefore;
        EXPECT_EQ(sender, nullptr) << c.countBefore;
        EXPECT_EQ(storage.interstitialShowCount, c.countAfter);
        EXPECT_EQ(DataManager::StatisticInfo()->forceOpenStarterPackPopup, c.forced) << c.countBefore;
        EXPECT_EQ(storage.canShowInterstitialAD, c.allowed); // only the next level start clears it
    }
}

TEST_F(LobbyFlow, AnEntryAfterAnAllowedInterstitialWithoutAnAdSendsNoViewAndRunsThePopups) {
    online = true;
    // Both values are set before Enter, because the interstitial step runs as part of the entry.
    // The count goes from 2 to 3, which is what brings the starter pack to the front.
    LobbyToLevel().canShowInterstitialAD = true;
    LobbyToLevel().interstitialShowCount = 2;
    Enter();
    // Waiting for a request that the entry does make gives a wrongly reported view time to arrive
    // too, so the zero below means something.
    ASSERT_TRUE(AwaitSent("/game/get_game_data"));
    EXPECT_EQ(LobbyToLevel().interstitialShowCount, 3);
    EXPECT_EQ(Front(), "PopUpStaterPack");
    EXPECT_EQ(Sent("/ad/view"), 0u);
}

// A ready interstitial that fails to display was seen by nobody: no view is reported for it,
// and the popups still start. Only one that was shown and dismissed comes with a sender.
TEST_F(LobbyFlow, OnlyAnInterstitialThatWasShownAndDismissedIsReportedAsAView) {
    online = true;
    SdkAdsMediation::InterstitialAdUnitId = "is-unit";
    GoogleMobileAdsManager& facade = *GoogleMobileAdsManager::Instance();
    // The ad has to be ready before the lobby is entered: the mediation is started, then its
    // interstitials, each with time to settle.
    facade.InitAD(MEDIATION_TYPE::SDK_MEDIATION);
    Logic(1.0f);
    static_cast<SdkAdsMediation*>(facade.targetMediation())->InitializeInterstitialAds();
    Logic(2.0f);
    auto& service = platform::DesktopAdMediation::Current();
    ASSERT_TRUE(service.IsReady(platform::AdFormat::Interstitial, "is-unit"));
    // One failure is queued, so the display on entry fails and the later one in this test
    // succeeds.
    service.Script().displayFailures.push_back(5);
    LobbyToLevel().canShowInterstitialAD = true;
    LobbyToLevel().interstitialShowCount = 2; // the third forces the starter pack
    Enter();
    ASSERT_TRUE(AwaitSent("/game/get_game_data"));
    Logic(1.0f);
    EXPECT_FALSE(service.Showing());
    EXPECT_EQ(Front(), "PopUpStaterPack"); // the popup sequence went on
    EXPECT_EQ(Sent("/ad/view"), 0u);

    ClearPopups();
    Logic(2.0f); // reloaded after the failure
    ASSERT_TRUE(service.IsReady(platform::AdFormat::Interstitial, "is-unit"));
    int calls = 0;
    eng::Object* sender = nullptr;
    // This time the ad does show, so the completion is held back until it is closed and then
    // carries the lobby's own object as sender.
    lobby->ShowInterstitialAD([&](eng::Object* s) { ++calls, sender = s; });
    Logic(0.5f);
    ASSERT_TRUE(service.Showing());
    EXPECT_EQ(calls, 0);
    service.Close();
    Logic(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, &lobby->GetObject());
}

TEST_F(LobbyFlow, PlayOpensTheStartPopupOfTheCachedLevelOrALifePopupOrFetchesTheLevel) {
    Enter();
    ClearPopups();
    auto* levels = DataManager::LevelData();
    // The entry may have filled the cache already; both the list and the last download are emptied
    // so that only the cases decide what is found.
    levels->levelDataList.clear();
    levels->lastDownloadedLevelData.reset();
    struct Case {
        const char* what;
        int lives;
        int bonusClaimed;
        int cachedLevel; // 0: none
        bool hard;
        bool isOnline;
        const char* popup;
    };
    // The player is on level 5, so a cached 6 does not serve and being offline ends in the
    // connection popup. Without lives, the stored bonus mark chooses between the bonus popup and
    // the one for buying. The online case comes last, so that its request is the latest one seen
    // below.
    for (Case c : {Case{"plain", 3, 0, 5, false, false, "LevelStartPopup"},
                   Case{"hard", 3, 0, 5, true, false, "PopUpLevelStartHard"},
                   Case{"no lives", 0, 0, 5, false, false, "BonusLifePopup"},
                   Case{"no lives, bonus taken", 0, 1, 5, false, false, "BuyLifePopup"},
                   Case{"another level cached, offline", 3, 0, 6, false, false, "PopUpConnectionLost"},
                   Case{"nothing cached, online", 3, 0, 0, false, true, ""}}) {
        DataManager::UserInfo()->lifeData->life_count = c.lives;
        // The bonus mark lives in the preferences, not in the user data, so every case writes it,
        // including the zero.
        eng::Preferences::Shared().SetInt(DefineValues::BonusLifeKey, c.bonusClaimed);
        levels->levelDataList.clear();
        if (c.cachedLevel) CacheLevel(c.cachedLevel, c.hard);
        online = c.isOnline;
        lobby->OnLevelStart();
        Logic(0.3f);
        // An empty name stands for no popup at all: a level being fetched puts nothing in front at
        // this point.
        EXPECT_EQ(Front(), c.popup) << c.what;
        ClearPopups();
    }
    // Online without the record the cache is asked to renew from the current level on.
    ASSERT_TRUE(AwaitSent("/game/get_new_game_data"));
    // The list is copied into a local first, so `ask` refers to an element that stays alive for
    // the check.
    auto requests = server.Requests();
    const auto& ask = requests.back();
    EXPECT_NE(ask.body.find("\"from_level\":5"), std::string::npos) << ask.body;
}

TEST_F(LobbyFlow, TheRandomLevelFetchesAnEmptyCacheAndNeverLeavesTheBlockerUp) {
    Enter();
    ClearPopups();
    auto* levels = DataManager::LevelData();
    levels->levelDataList.clear();
    DataManager::UserInfo()->lifeData->life_count = 3;

    // Offline there is nothing to wait for, so the player gets the connection popup and the
    // blocker must not remain over it.
    online = false;
    lobby->OnRandomLevelStart();
    Logic(0.3f);
    EXPECT_EQ(Front(), "PopUpConnectionLost");
    EXPECT_FALSE(Blocker().IsShown());
    ClearPopups();

    // Nothing to fetch (no level on the server): no answer will come, so the blocker goes at once.
    online = true;
    GameOptionInfo::MaxLevel = 0;
    lobby->OnRandomLevelStart();
    // Checked before any frame has run: the blocker has to be gone by the time the call returns,
    // since no later answer would remove it.
    EXPECT_FALSE(Blocker().IsShown());
    Logic(0.5f);
    EXPECT_EQ(Sent("/game/get_new_game_data"), 0u);

    // Past the last level: the window of the last levels comes into the cache, then the offer.
    GameOptionInfo::MaxLevel = 4;
    // The answer is prepared before the call that asks for it. Its three records, 2 to 4, end at
    // the last level and become the lowest and highest stored levels checked at the end.
    server.SetBody(
        "/api/game/get_new_game_data",
        R"({"result":true,"code":0,"game_level_version":1,"data":[{"gid":2},{"gid":3},{"gid":4}]})");
    lobby->OnRandomLevelStart();
    // Here the blocker is right to be up, as a request is on its way; it goes once the answer has
    // been handled.
    EXPECT_TRUE(Blocker().IsShown());
    ASSERT_TRUE(AwaitSent("/game/get_new_game_data"));
    Logic(0.5f);
    EXPECT_FALSE(Blocker().IsShown());
    EXPECT_EQ(Front(), "PopUpRandomLevelStart");
    EXPECT_EQ(levels->minLevelStored(), 2);
    EXPECT_EQ(levels->maxLevelStored(), 4);
}

TEST_F(LobbyFlow, TheRandomButtonPastTheLastLevelGoesThroughTheAlert) {
    // Set before Enter, so the scene is built for a player who is already past the end. The test
    // taps the real button, whereas the one above calls the handler directly and gets the offer
    // without this alert.
    GameOptionInfo::MaxLevel = 4; // the player's level 5 is past it
    Enter();
    ClearPopups();
    eng::Object* random = eng::World::FindObject("BtnMaxLevel");
    ASSERT_TRUE(random);
    Tap(*random);
    Logic(0.5f);
    EXPECT_EQ(Front(), "PopUpMaxLevelAlert");
}

TEST_F(LobbyFlow, AFailedLevelQueryWithNothingCachedSaysSoAndACachedRecordServes) {
    Enter();
    ClearPopups();
    online = false; // the query falls back on the cache
    DataManager::LevelData()->levelDataList.clear();
    // Emptied so that the count below covers this one query; exactly one line is expected, ending
    // in the player's level, 5.
    logErrors.clear();
    lobby->PrepareLevelData();
    Logic(0.5f);
    EXPECT_EQ(Front(), "PopUpConnectionLost");
    EXPECT_EQ(std::count(logErrors.begin(), logErrors.end(),
                         "LobbyScene: PrepareLevelData -> level data load failed : 5"),
              1);
    // The record handed on to the level scene stays empty after a failure, so no stale level can
    // be started from it.
    EXPECT_FALSE(LobbyToLevel().loadLevelData);
    ClearPopups();

    // Still offline, the same query now finds level 5 in the cache: no popup appears, and the
    // record is passed on for the level.
    CacheLevel(5, false);
    lobby->PrepareLevelData();
    Logic(0.5f);
    EXPECT_EQ(Front(), "");
    ASSERT_TRUE(LobbyToLevel().loadLevelData);
    EXPECT_EQ(LobbyToLevel().loadLevelData->gid, 5);
}

TEST_F(LobbyFlow, TheFirstLobbyOfASessionOpensTheHousesWhenALaterOneIsOpen) {
    auto* career = DataManager::EpisodeProgress();
    // Set before Enter, since the scene reads the player's progress as it is built.
    career->lastEpisodeCode = 10012;
    Enter();
    ClearPopups();
    // Looks the window up afresh on each call, because it may not exist until the lobby first
    // opens it; no window counts as not shown.
    auto shown = [] {
        auto* w = eng::World::FindActive<UIEpisodeSelectWindow>();
        return w && w->GetObject().ActiveInHierarchy();
    };
    struct Case {
        bool first;
        EPISODE_TYPE kind;
        bool opens;
    };
    // The case that opens the window comes last, so an open window cannot be taken for the result
    // of a following case.
    for (Case c : {Case{false, EPISODE_TYPE::CAREER, false}, Case{true, EPISODE_TYPE::SPECIAL, false},
                   Case{true, EPISODE_TYPE::CAREER, true}}) {
        DataManager::IsFirstLobbyOnThisSession = c.first;
        DataManager::CurrentEnteredEpisodeType = c.kind;
        lobby->AllInitialPopUpClosed();
        Logic(0.2f);
        EXPECT_EQ(shown(), c.opens) << c.first << " " << static_cast<int>(c.kind);
        // The mark is used up by the first call whether or not the houses open: the special kind
        // shows nothing and still clears it.
        EXPECT_FALSE(DataManager::IsFirstLobbyOnThisSession);
    }
}

TEST_F(LobbyFlow, ThePiggyButtonAsksOnlyWhenTheBankIsOnAndAFailedAnswerShowsNothing) {
    Enter();
    ClearPopups();
    online = false;
    lobby->OnClickPiggyBankIcon();
    Logic(0.3f);
    EXPECT_EQ(Front(), "PopUpConnectionLost");
    ClearPopups();

    online = true;
    // Online but switched off, the button does nothing visible: no request is begun, so no blocker
    // goes up.
    GameOptionInfo::Piggy_on = false;
    lobby->OnClickPiggyBankIcon();
    EXPECT_FALSE(Blocker().IsShown());

    GameOptionInfo::Piggy_on = true;
    // With a start level of 1 the player on level 5 qualifies, so the server's error is the only
    // thing that can go wrong.
    GameOptionInfo::Piggy_start_level = 1;
    server.SetStatus(500);
    lobby->OnClickPiggyBankIcon();
    EXPECT_TRUE(Blocker().IsShown());
    ASSERT_TRUE(AwaitSent("/ev_piggy_bank/info"));
    Logic(0.5f);
    // Exactly one request also proves that the two earlier presses, offline and switched off, sent
    // none.
    EXPECT_EQ(Sent("/ev_piggy_bank/info"), 1u);
    EXPECT_FALSE(Blocker().IsShown());
    EXPECT_EQ(Front(), "");
}

TEST_F(LobbyFlow, TheFirstEpisodeLoadAfterLoginTakesTheBlockerDownAndDropsTheLoginObject) {
    Enter();
    // The reference reads as empty once its object is destroyed, which is how the test sees that
    // the login object has gone.
    eng::Ref<eng::Object> login(eng::Object::Create("LoginScene"));
    Blocker().ShowLoadingBlocker(false);
    lobby->OnEpisodeLoadDone();
    Logic(0.1f);
    EXPECT_FALSE(Blocker().IsShown());
    EXPECT_FALSE(login);
    // A later load (no login object) leaves a blocker that something else raised.
    Blocker().ShowLoadingBlocker(false);
    // The same call with the same blocker raised, but now without a login object: that object
    // alone decides whether the blocker comes down.
    lobby->OnEpisodeLoadDone();
    EXPECT_TRUE(Blocker().IsShown());
    // The test raised this blocker itself and takes it down again, since the lobby has just been
    // shown to leave it up.
    Blocker().CloseLoadingBlocker();
}

} // namespace
} // namespace game::lobby_test
