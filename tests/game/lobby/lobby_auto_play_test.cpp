// The reduced lobby for playing levels in a row: the level record it asks a development level
// server for, its start button with and without lives, the starter pack rule and the house list.
#include "lobby_screens_fixture.h"

#include "engine/io/json_record.h"
#include "engine/net/http_client.h"
#include "engine/render/label.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/lobby/scene/lobby_scene_auto_test.h"
#include "game/lobby/windows/episode_select.h"
#include "game/services/support/debug_log_send_to_messenger.h"
#include "game/services/support/support_settings.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace game::lobby_test {
namespace {

// A real HTTP server on its own thread stands in for both the level server and the messenger's
// webhook. Its handlers record what arrives, the test thread reads those records under the same
// mutex, and the shared HTTP client moves only while a test pumps it. Open builds the scene and
// Leave takes it apart, so one test can enter the lobby several times.
class LobbyAutoPlayTest : public LobbyScreensTest {
protected:
    void SetUp() override {
        Start(1280, 720);
        // The level is asked for as a form post, so httplib has already split the body into
        // parameters and "commands" can be read by name. The answer is whatever `reply` holds,
        // which lets a test choose it before opening the scene.
        server.Post("/api", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++posts;
            contentType = req.get_header_value("Content-Type");
            commands = req.get_param_value("commands");
            res.set_content(reply, "application/json");
        });
        // The response is left untouched, which httplib sends as a plain success with an empty
        // body.
        server.Post("/wh", [this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex);
            ++webhookPosts;
            webhookAccept = req.get_header_value("Accept");
            webhookBody = req.body;
        });
        // Binding comes before the thread starts, because the system picks the port and the
        // addresses below need its number.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Up to 200 waits of 5 ms, about a second, so that the server is listening before a test
        // sends its first request.
        for (int i = 0; i < 200 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The address is static and outlives the test, so TearDown has to clear it again.
        LobbySceneAutoTest::DevLevelServerAddress = "http://127.0.0.1:" + std::to_string(port) + "/api";
    }
    void TearDown() override {
        LobbySceneAutoTest::DevLevelServerAddress.clear();
        // The order matters: the client lets go of its connections first, then stop makes
        // listen_after_bind return, and only then can join finish. A std::thread destroyed while
        // still joinable would end the whole program.
        eng::HttpClient::ResetShared();
        server.stop();
        thread.join();
        LobbyScreensTest::TearDown();
    }
    // The scene object is handed over through `lobby` because ASSERT_TRUE works only in functions
    // that return void.
    void Open() {
        BuildLobbyAutoTestScene();
        headless->Step(2);
        lobby = eng::World::FindObject("Canvas")->Get<LobbySceneAutoTest>();
        ASSERT_TRUE(lobby);
    }
    // Removes what Open built, popups first, so that the next Open in the same test does not find
    // the old "Canvas" by name.
    void Leave() {
        PopupManager::Instance().ClearAll();
        for (const char* name : {"Canvas", "PopupCanvas", "Main Camera"})
            eng::Object::Destroy(eng::World::FindObject(name));
        headless->Step(1);
    }
    // Frames with the network pumped until `done`, or five seconds of real time.
    bool Pumped(const std::function<bool()>& done) {
        // Real time is the limit here, not stepped frames, since the server answers from a real
        // thread. The condition is tested once more on return, so one met in the very last frame
        // still counts.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            eng::HttpClient::Shared().Pump();
            headless->Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    int Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }
    static std::string ActiveName() {
        PopupBase* p = PopupManager::Instance().GetActivePopup();
        return p ? p->GetObject().Name() : "";
    }
    static bool Starts(const std::string& name, const std::string& prefix) {
        // Searching backwards from position 0 can match only at the start, so this tests a prefix:
        // "LevelStartPopup" with anything after it passes, and the empty name of no popup does
        // not.
        return name.rfind(prefix, 0) == 0;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    int posts = 0;
    std::string contentType, commands;
    int webhookPosts = 0;
    std::string webhookAccept, webhookBody;
    std::string reply = R"([{"result":{"gid":37,"moves":21,"tile":"t37","star_point_1":900}}])";
    LobbySceneAutoTest* lobby = nullptr;
};

TEST_F(LobbyAutoPlayTest, ItsSendButtonPostsTheShownLogToTheTeamsMessenger) {
    Open();
    SetSupportSettings({.webhookUrl = "http://127.0.0.1:" + std::to_string(port) + "/wh",
                        .webhookAccept = MessengerMediaType("messenger")});
    // Logged after Open, when the scene's log text is there to show it; the text joins tag and
    // message as "Tester: a line to send".
    TLog("Tester").Log("a line to send");
    eng::Object* button = eng::World::FindObject("SendLog");
    ASSERT_TRUE(button);
    auto* sender = button->Get<DebugLogSendToMessenger>();
    ASSERT_TRUE(sender && sender->LogString);
    EXPECT_NE(sender->LogString->Text().find("Tester: a line to send"), std::string::npos)
        << sender->LogString->Text();
    Tap(*button);
    // The lock is taken afresh on each check and dropped before the next frame; held across the
    // wait, it would keep the webhook handler from ever counting.
    ASSERT_TRUE(Pumped([&] {
        std::lock_guard lock(mutex);
        return webhookPosts > 0;
    }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(webhookAccept, "application/vnd.messenger-v2+json");
    EXPECT_NE(webhookBody.find("a line to send"), std::string::npos) << webhookBody;
    EXPECT_EQ(MessengerMediaType(""), "application/json") << "no messenger named: plain JSON";
}

TEST_F(LobbyAutoPlayTest, AsksTheDevelopmentServerForTheCurrentLevelAndCachesIt) {
    // Set before Open, because the scene shows and requests the current level as it starts.
    DataManager::MyInfo()->current_game_level = 37;
    LevelData seen;
    // Added before Open so that the signal of the first download cannot be missed.
    DataManager::LevelData()->levelDataFromServerSubject.Add([&](const LevelData& l) { seen = l; });
    Open();
    EXPECT_EQ(lobby->playLevelNo->Text(), "37");
    ASSERT_TRUE(Pumped([&] { return DataManager::LevelData()->lastDownloadedLevelData != nullptr; }));
    {
        // The inner block frees the mutex before the cache is examined.
        std::lock_guard lock(mutex);
        EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
        // Two formats are nested: the body is a form, and its "commands" field holds JSON text.
        auto command = eng::ParseJson(commands);
        ASSERT_TRUE(command) << commands;
        EXPECT_EQ((*command)["cmd"], "get_data");
        EXPECT_EQ((*command)["id"], 0);
        EXPECT_EQ((*command)["params"]["table"], "game_spec");
        EXPECT_EQ((*command)["params"]["where"]["gid"], 37);
    }
    const LevelData& kept = *DataManager::LevelData()->lastDownloadedLevelData;
    EXPECT_EQ(kept.gid, 37);
    EXPECT_EQ(kept.moves, 21);
    EXPECT_EQ(kept.tile, "t37");
    EXPECT_EQ(kept.star_point_1, 900);
    EXPECT_EQ(seen, kept) << "the level cache signals the record";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LobbyAutoPlayTest, AReplyWithoutALevelOrNoServerLeavesTheCacheAlone) {
    // Four ways to give no level: text that does not parse, an array without entries, an object
    // where an array is expected, and an entry with an error in place of a result.
    for (const char* bad : {"not json", "[]", R"({"result":{}})", R"([{"error":"no such gid"}])"}) {
        SCOPED_TRACE(bad);
        reply = bad;
        logErrors.clear();
        int before = Posts();
        Open();
        // Both halves are needed: the higher count proves this round's request arrived, and the
        // error, cleared above, proves its answer was handled.
        ASSERT_TRUE(Pumped([&] { return Posts() > before && !logErrors.empty(); }));
        EXPECT_EQ(DataManager::LevelData()->lastDownloadedLevelData, nullptr);
        EXPECT_NE(logErrors.back().find("gave no level"), std::string::npos) << logErrors.back();
        Leave();
    }
    LobbySceneAutoTest::DevLevelServerAddress.clear();
    logErrors.clear();
    int before = Posts();
    Open();
    // A condition that is never met spends the full five seconds, which gives an unwanted request
    // time to show up before the count is compared.
    Pumped([] { return false; });
    EXPECT_EQ(Posts(), before);
    ASSERT_FALSE(logErrors.empty());
    EXPECT_NE(logErrors.front().find("no development level server"), std::string::npos);
}

TEST_F(LobbyAutoPlayTest, StartWithLivesOpensTheLevelStartElseTheBonusLifeFirst) {
    Open();
    auto* lives = DataManager::UserInfo()->lifeData.get();
    lives->life_count = 2;
    Tap(*eng::World::FindObject("Start"));
    EXPECT_TRUE(Starts(ActiveName(), "LevelStartPopup")) << ActiveName();
    PopupManager::Instance().ClearAll();
    headless->Step(2);

    // Every source of a life is shut off: none in stock, an hour until the next one, and no
    // unlimited period in either the saved data or the running life system.
    lives->life_count = 0;
    lives->remainTime = 3600;
    lives->lastUpdatedDate = static_cast<long>(eng::Time::WallSeconds()); // nothing grew back yet
    lives->unlimitedLifeEndDate = -1;
    LifeSystem::Instance()->unlimitedLifeTimeLeft = -1;
    lobby->OnLevelStart(); // the button was proven above
    ASSERT_TRUE(Starts(ActiveName(), "BonusLifePopup")) << ActiveName();
    Run(1.0f);
    Shoot("lobby_auto_play_bonus_life");
    PopupManager::Instance().GetActivePopup()->Close();
    // The test adds no life in between, so closing the bonus popup is by itself enough to lead on
    // to the level start.
    EXPECT_TRUE(StepUntil([&] { return Starts(ActiveName(), "LevelStartPopup"); }, 180)) << ActiveName();
}

TEST_F(LobbyAutoPlayTest, TheStarterPackShowsOnlyWhenEveryRuleAllows) {
    struct Case {
        const char* name;
        int level, closeDay, boughtPack, tries, boughtMove;
        bool shown;
    };
    const int today = 10; // the fixture's clock stands on 10 March
    // Each refusal differs from an allowed player in one thing: 23 fails where 24 passes, and the
    // level 30 players each break a single other rule.
    const Case cases[] = {
        {"past level 23", 24, 0, 0, 0, 0, true},
        {"level 23 is not past it", 23, 0, 0, 0, 0, false},
        {"an early player who bought moves", 5, 0, 0, 1, 1, true},
        {"closed today", 30, today, 0, 0, 0, false},
        {"already bought", 30, 0, 1, 0, 0, false},
        {"two tries this session", 30, 0, 0, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule is judged while the scene opens, so every value is in place before Open, and
        // Leave clears the popup before the next case looks for one.
        DataManager::MyInfo()->current_game_level = c.level;
        auto* stats = DataManager::StatisticInfo();
        stats->starter_back_last_close_day = c.closeDay;
        stats->boughtStartPack = c.boughtPack;
        stats->level_try_all_count_this_session = c.tries;
        stats->boughtMove = c.boughtMove;
        Open();
        EXPECT_EQ(Starts(ActiveName(), "PopUpStaterPack"), c.shown) << ActiveName();
        Leave();
    }
}

TEST_F(LobbyAutoPlayTest, TheHouseButtonOpensTheEpisodeSelectOnceMadeAndReused) {
    Open();
    Shoot("lobby_auto_play");
    Tap(*eng::World::FindObject("EpisodeSelect"));
    Run(1.0f);
    ASSERT_TRUE(lobby->uiEpisodeSelectWindow);
    // Kept as a plain pointer to compare identity later: the same address after reopening shows
    // that the window was hidden and reused, not made again.
    UIEpisodeSelectWindow* first = lobby->uiEpisodeSelectWindow.Get();
    EXPECT_TRUE(first->IsActiveAndEnabled());
    Shoot("lobby_auto_play_houses");
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Called directly, with no house being loaded, to test just the closing.
    lobby->OnEpisodeLoadDone();
    Run(1.0f);
    EXPECT_FALSE(first->IsActiveAndEnabled()) << "a finished load closes the open list";
    lobby->OnOpenEpisodeSelect();
    Run(1.0f);
    EXPECT_EQ(lobby->uiEpisodeSelectWindow.Get(), first);
    EXPECT_TRUE(first->IsActiveAndEnabled());
    // Reopened, the cells fetch their pictures again; nothing of them may still be hidden.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace game::lobby_test
