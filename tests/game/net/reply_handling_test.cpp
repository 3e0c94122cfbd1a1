// How the core classifies finished requests and how the senders apply what comes back. The
// replies are handed to the core as the HTTP client would deliver them.
#include "engine/net/http_client.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/log.h"
#include "game/net/messages/net_requests.h"
#include "net_test_fixture.h"

namespace game::test {
namespace {

// SetUp starts no pump, so a queued request stays in `sendMsgQ` until a test finishes it through
// Deliver. That lets a test look at a request first with Pending, then choose its status and body.
class ReplyTest : public NetTest {
protected:
    // The base fixture is set up first, and the data is initialised before the core is fetched.
    // `core_` is a plain pointer that this class does not own.
    void SetUp() override {
        NetTest::SetUp();
        DataManager::Instance()->InitAllData();
        core_ = NetworkClient::Instance()->Core();
    }
    // Takes the next waiting request (or the one sent at once) and finishes it with this reply.
    void Deliver(long status, const std::string& body) {
        NetEventPtr request;
        if (!core_->sendMsgQ.empty()) {
            request = core_->sendMsgQ.front();
            core_->sendMsgQ.pop_front();
            // Popping the request and counting it stands in for the pump's send, so the core is
            // handed a request it already counts as in flight.
            ++core_->nSendRecvCounter;
        } else {
            auto flying = core_->InFlightRequests();
            // A fatal assertion returns from this helper alone, not from the calling test, and
            // needs a void return type.
            ASSERT_FALSE(flying.empty());
            request = flying.back();
            // The real transfer is cancelled because the reply built below takes its place.
            // `request` was taken from the list beforehand.
            eng::HttpClient::Shared().CancelAll();
        }
        eng::HttpResponse response;
        response.outcome = eng::HttpOutcome::Finished;
        response.status = status;
        response.body = body;
        core_->OnRequestFinished(response, request, 0);
    }
    // The request waiting or in flight, without finishing it.
    NetEventPtr Pending() const {
        // The same choice as in Deliver, queue front first and then the last in flight, so what a
        // test inspects is what Deliver would finish next. Null means that nothing was asked.
        if (!core_->sendMsgQ.empty()) return core_->sendMsgQ.front();
        auto flying = core_->InFlightRequests();
        return flying.empty() ? nullptr : flying.back();
    }
    NetworkCore* core_ = nullptr;
};

// Both ends are included: Levels(10, 50) gives 41 entries, with gid 50 at index 40. A `from` above
// `to` gives an empty list.
std::vector<LevelData> Levels(int from, int to) {
    std::vector<LevelData> list;
    for (int gid = from; gid <= to; ++gid) {
        LevelData level;
        level.gid = gid;
        list.push_back(level);
    }
    return list;
}

// LevelsReply(50, 51, 3) gives `"game_level_version":3` and `"data":[{"gid":50},{"gid":51}]`. The
// entries carry no moves, so a level read from them cannot show a count that a test planted in the
// cache.
std::string LevelsReply(int from, int to, int version) {
    std::string data;
    for (int gid = from; gid <= to; ++gid)
        data += (data.empty() ? "" : ",") + std::string(R"({"gid":)") + std::to_string(gid) + "}";
    return R"({"result":true,"game_level_version":)" + std::to_string(version) + R"(,"data":[)" + data + "]}";
}

TEST_F(ReplyTest, ProgressQueriesWithoutDataKeepTheCachedProgress) {
    DataManager::EpisodeProgress()->currentEpisodeCode = 10012;
    DataManager::SpecialEpisodeProgress()->currentEpisodeCode = 20013;
    std::vector<bool> answers;
    NetworkMessageFunctions::Net_EpisodeProgressInfo([&](bool ok) { answers.push_back(ok); }, 1);
    // `result` is true here, yet the caller must be told false: without `data` there is no
    // progress to apply, and the codes planted above have to survive.
    Deliver(200, R"({"result":true,"messageIdx":1,"error":0})");
    NetworkMessageFunctions::Net_SpecialEpisodeProgressInfo([&](bool ok) { answers.push_back(ok); });
    Deliver(200, R"({"result":true})");
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(DataManager::EpisodeProgress()->currentEpisodeCode, 10012);
    EXPECT_EQ(DataManager::SpecialEpisodeProgress()->currentEpisodeCode, 20013);

    NetworkMessageFunctions::Net_EpisodeProgressInfo([&](bool ok) { answers.push_back(ok); }, 1);
    Deliver(200, R"({"result":true,"data":{"currentEpisodeCode":10021,"episodeProgressInfo":[
        {"episodeCode":10011,"episodeClearReward":200},{"episodeCode":10021,"episodeClearReward":0}]}})");
    EXPECT_TRUE(answers.back());
    ASSERT_EQ(DataManager::EpisodeProgress()->episodeProgressInfo.size(), 2u);
    // The reply says 200 and 0, but both entries must read 150, so the reward kept on the client
    // does not come from the server's number.
    EXPECT_EQ(DataManager::EpisodeProgress()->episodeProgressInfo[0].episodeClearReward, 150);
    EXPECT_EQ(DataManager::EpisodeProgress()->episodeProgressInfo[1].episodeClearReward, 150);
}

// The level window: what range each renewal asks for, and how its reply is spliced in.
TEST_F(ReplyTest, LevelWindowAsksForWhatItLacksAndSplicesTheReply) {
    struct Case {
        std::vector<LevelData> cached;
        int cachedVersion, serverVersion, current, max;
        int from, to; // -1: no query
    };
    // With the player at 10, a cache that is kept is filled up to 10 + 299 = 309, while an empty
    // one asks up to 10 + 300 = 310. With the player at 120 of 120, the upper end stops at 120 and
    // the lower end falls to 0.
    const Case cases[] = {
        {{}, 1, 1, 10, 1000, 10, 310},             // empty cache
        {Levels(10, 50), 1, 1, 10, 1000, 50, 309}, // continues from the last cached level
        {Levels(5, 50), 1, 1, 10, 1000, 50, 309},  // levels behind the player are dropped
        {Levels(10, 309), 1, 1, 10, 1000, -1, -1}, // a full window asks nothing
        {Levels(10, 50), 1, 2, 10, 1000, 10, 310}, // a newer server version empties the list
        {{}, 1, 1, 120, 120, 0, 120},              // at the last level the window reaches back
    };
    for (const Case& c : cases) {
        auto* levels = DataManager::LevelData();
        levels->levelDataList = c.cached;
        levels->currentLevelDataVersion = c.cachedVersion;
        levels->CheckAndUpdateLevelData(c.serverVersion, c.current, c.max);
        // The cast also yields null when Pending returns null, which is how the full window shows
        // that it asked nothing.
        auto* asked = dynamic_cast<Net_LoadNewLevels*>(Pending().get());
        SCOPED_TRACE(testing::Message() << "player at " << c.current << " of " << c.max);
        if (c.from < 0) {
            EXPECT_EQ(asked, nullptr);
            // Deliver must be skipped here, as it fails when no request exists.
            continue;
        }
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->from_level, c.from);
        EXPECT_EQ(asked->to_level, c.to);
        // The request names the version the client holds, not the server's: in the fifth case it
        // still sends 1 although the server is at 2.
        EXPECT_EQ(asked->game_level_version, c.cachedVersion);
        // Finishing the request also clears the queue, so the next case's Pending cannot pick up
        // this one.
        Deliver(200, R"({"result":true,"error":1})"); // a failed query changes nothing
        EXPECT_EQ(levels->currentLevelDataVersion, c.cachedVersion);
    }

    // A reply starting at the last cached level replaces it and extends the list.
    auto* levels = DataManager::LevelData();
    levels->levelDataList = Levels(10, 50);
    // A mark on the old level 50, so the check below can tell the replaced entry from the cached
    // one.
    levels->levelDataList.back().moves = 7;
    levels->CheckAndUpdateLevelData(1, 10, 1000);
    Deliver(200, LevelsReply(50, 60, 3));
    // 41 cached levels (10 to 50) plus 11 received (50 to 60), less the shared level 50, make 51.
    ASSERT_EQ(levels->levelDataList.size(), 51u);
    EXPECT_EQ(levels->levelDataList[40].gid, 50);
    EXPECT_NE(levels->levelDataList[40].moves, 7);
    EXPECT_EQ(levels->levelDataList.back().gid, 60);
    // The version comes from the reply: the check was called with server version 1, and the list
    // still ends up at 3.
    EXPECT_EQ(levels->currentLevelDataVersion, 3);
    EXPECT_EQ(levels->minLevelStored(), 10);
    EXPECT_EQ(levels->maxLevelStored(), 60);
    levels->levelDataList.clear();
    EXPECT_EQ(levels->minLevelStored(), -1);
}

TEST_F(ReplyTest, LevelQueryWithoutDataAnswersTheCachedLevel) {
    LevelData cached;
    cached.gid = 1;
    cached.moves = 21;
    DataManager::LevelData()->levelDataList = {cached};
    GameOptionInfo::MaxLevel = 100;
    DataManager::MyInfo()->current_game_level = 1;
    bool ok = true;
    // Stays at -1 if the callback never runs or brings no level, so 21 can only come from the
    // cached one.
    int moves = -1;
    NetworkMessageFunctions::Net_LoadLevel(
        [&](bool result, std::shared_ptr<LevelData> level, const std::vector<LevelData>&) {
            ok = result;
            moves = level ? level->moves : -1;
        },
        "", 1);
    Deliver(200, R"({"result":true})");
    EXPECT_FALSE(ok);
    EXPECT_EQ(moves, 21);
    // A level served from the cache must not be recorded as downloaded.
    EXPECT_EQ(DataManager::LevelData()->lastDownloadedLevelData, nullptr);
}

TEST_F(ReplyTest, SlotSaveSpendsOnlyOnAcceptanceAndTakesTheServersCountOnlyWhenSent) {
    struct Case {
        const char* body;
        bool result;
        int coins;
    } cases[] = {
        {R"({"result":false})", false, 500},                          // refusal without data
        {R"({"result":false,"data":{"remain_coin":0}})", false, 500}, // refusal with a count
        {R"({"result":true})", true, 200},                            // accepted, no count
        {R"({"result":true,"data":{"remain_coin":250}})", true, 250}, // accepted, corrected
    };
    for (const Case& c : cases) {
        DataManager::MyInfo()->coin = 500;
        // Seeded with the opposite result and an impossible count, so a callback that never runs
        // fails the comparison.
        std::pair<bool, int> answer{!c.result, -99};
        // The slot costs 300: 500 - 300 = 200 when the server accepts without a count. A count of
        // 250 replaces that result, while the 0 sent along with a refusal must not touch the 500.
        NetworkMessageFunctions::Net_SelectEpisodeSlot(1, 1, 2, 0, 300, 1,
                                                       [&](bool ok, int left) { answer = {ok, left}; });
        Deliver(200, c.body);
        EXPECT_EQ(answer, std::make_pair(c.result, c.coins)) << c.body;
        EXPECT_EQ(DataManager::MyInfo()->coin, c.coins) << c.body;
    }
}

TEST_F(ReplyTest, AuthorisationAnswersReadTheirDefaultsAndFailuresCountOnce) {
    struct Case {
        long status;
        const char* body;
        const char* answer; // none: no answer, one more failure counted
    } cases[] = {
        {200, R"({"result":true,"data":{"is_new":false}})", "restart"}, // a device the server knows
        {200, R"({"result":true})", nullptr}, // no `data`: nothing known, tried again
        {200, R"({"result":true,"data":{"is_new":true,"tv_uid":"u-9"}})", "u-9"},
        {200, R"({"result":true,"data":{"is_new":true,"tv_uid":""}})", nullptr},
        {200, "not json", nullptr},
        {400, R"({"result":false,"error":99999})", nullptr},
        {503, R"({"error":503})", nullptr},
    };
    for (const Case& c : cases) {
        // Starting from 2 separates the outcomes: an answer resets the count to 0, one failure
        // gives 3, and a failure counted twice would give 4.
        core_->ContinuousSendFailCount = 2;
        // Optional, so that no answer differs from an empty id: the case with `"tv_uid":""` must
        // not call back at all.
        std::optional<std::string> answer;
        // Set by hand as if the start-up check were running. Failures have to clear it as well, or
        // the client would go on reporting a sync that has ended.
        core_->IsSyncingOfflineData = true;
        NetworkMessageFunctions::Net_AuthDevice([&](const std::string& id) { answer = id; });
        Deliver(c.status, c.body);
        EXPECT_FALSE(core_->IsSyncingOfflineData) << c.body;
        if (c.answer) {
            EXPECT_EQ(answer, std::optional<std::string>(c.answer)) << c.body;
            EXPECT_EQ(core_->ContinuousSendFailCount, 0) << c.body;
        } else {
            EXPECT_EQ(answer, std::nullopt) << c.body;
            EXPECT_EQ(core_->ContinuousSendFailCount, 3) << c.body;
        }
    }
}

TEST_F(ReplyTest, ErrorCodesAtLoginRestartIntoTheLoginScene) {
    for (int code : {401, 442, 444}) {
        SceneController::SwitchScene(EnumSceneNames::_1_Login);
        // The switch must have settled before the builds are counted, or the scene built by this
        // switch could pass for the restart.
        ASSERT_TRUE(RunUntil(
            [] { return eng::World::ActiveSceneName() == "_1_Login" && !SceneController::IsSwitching(); }));
        int loginsBuilt = scenesBuilt_[1];
        DataManager::MyInfo()->coin = 77;
        int answers = 0;
        NetworkMessageFunctions::Net_Login([&](bool) { ++answers; }, "", "");
        Deliver(code, R"({"result":false,"error":)" + std::to_string(code) + R"(,"error_name":"E"})");
        // The restart takes the place of an answer, so the login's callback must not run.
        EXPECT_EQ(answers, 0) << code;
        ASSERT_TRUE(RunUntil([&] { return scenesBuilt_[1] == loginsBuilt + 1; }, 2)) << code;
        EXPECT_EQ(DataManager::MyInfo()->coin, 0) << code; // the user data was reset
        EXPECT_FALSE(SceneController::IsRestartPending());
    }
}

TEST_F(ReplyTest, RestartDuringASwitchRunsAfterIt) {
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
    Step();
    Step();
    ASSERT_NE(SceneController::Main()->State(), SceneController::SceneState::Run); // mid-switch
    SceneController::ResetAndRestartGame();
    ASSERT_TRUE(RunUntil([&] { return scenesBuilt_[1] == 1; }, 2));
    // The lobby was still built, so the restart waited for the running switch to complete instead
    // of cutting it off.
    EXPECT_EQ(scenesBuilt_[2], 1);
    EXPECT_EQ(SceneController::ThisSceneName(), EnumSceneNames::_1_Login);
}

TEST_F(ReplyTest, ServerErrorsKeepMustSendRequestsAndRefusalsReleaseTheirCaller) {
    std::vector<std::string> answers;
    NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType::Buy5Life, 0,
                                          [&](bool ok) { answers.push_back(ok ? "ok" : "failed"); });
    Deliver(500, "<html>oops</html>"); // unreadable: a transport failure, kept for later
    EXPECT_EQ(core_->GetFailedMsgQSize(), 1u);
    // Removes the kept request, so the size checked after the refusal speaks for the second one
    // alone.
    core_->mustSendMsgQ.clear();
    NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType::Buy5Life, 0,
                                          [&](bool ok) { answers.push_back(ok ? "ok" : "failed"); });
    Deliver(400, R"({"error":2})"); // a refusal: no `result` reads as false, dropped
    EXPECT_EQ(core_->GetFailedMsgQSize(), 0u);
    // Both callers hear "failed" exactly once. The one whose request was kept is answered at the
    // failure, without waiting for a later delivery.
    EXPECT_EQ(answers, (std::vector<std::string>{"failed", "failed"}));
}

} // namespace
} // namespace game::test
