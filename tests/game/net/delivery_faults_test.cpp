// The real client against the real local server through a fault proxy: a game killed mid-send,
// a server slower than the client's time-out, answers that are not the server's refusal, and a
// stand-in that answers the authorisation wrongly while it counts how often it is asked.
#include "engine/io/json_record.h"
#include "net_test_fixture.h"
#include "support/fault_proxy.h"

#include <fstream>
#include <mutex>

namespace game::test {
namespace {

using test_support::FaultProxy;
using Rule = FaultProxy::Rule;

constexpr const char* kGrant = "/api/user/get_coins";
constexpr const char* kLevelEnd = "/api/game/end";
constexpr const char* kAuth = "/api/auth/device";
constexpr int kNewAccountCoins = 500;

int QueuedEntries(const std::string& text) {
    auto json = eng::ParseJson(text);
    if (!json || !json->contains("eventList")) return -1;
    return static_cast<int>((*json)["eventList"].size());
}

class DeliveryFaultTest : public NetTest {
protected:
    // A new run of the game over the same data folder: the stored queue replayed, then the pump.
    NetworkCore& NewRun(const std::string& base) {
        eng::World::ResetAll();
        platform::Device::SetUniqueId(
            "device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        platform::Device::SetReachable([] { return true; });
        RestoreRun();
        NetworkClient::SetServerBase(base);
        DataManager::Instance()->InitAllData();
        EXPECT_TRUE(RunUntil([] { return !NetworkClient::IsSyncingOfflineData(); }, 30));
        NetworkClient::StartNetworkThread();
        return *NetworkClient::Instance()->Core();
    }
    static bool Drained(NetworkCore& core) {
        return core.GetFailedMsgQSize() == 0 && core.sendMsgQ.empty() && core.InFlightRequests().empty();
    }
    std::string Direct() const { return "http://127.0.0.1:" + std::to_string(port_); }
};

NetLevelEndParams Win(int gid) {
    NetLevelEndParams p;
    p.gid = gid;
    p.gameResult = true;
    p.remainItems = {0, 0, 0, 0, 0, 0};
    p.tableVersion = DataManager::GameInfo()->GetTableVersion(Enum_TableType::GameResulCalcTable);
    return p;
}

// The game is killed (SIGKILL, in a child process) while one coin grant is on the wire and a
// second waits behind it; the next start sends both, once each.
TEST_F(DeliveryFaultTest, AKillMidSendLosesNothingAndTheNextStartDeliversIt) {
    StartServer();
    FaultProxy proxy(port_);
    proxy.Set(kGrant, Rule::Held());
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        NetworkClient::SetServerBase(proxy.Base());
        StartClient();
        if (!Login()) ::_exit(3);
        NetworkMessageFunctions::Net_GetCoins(100, nullptr);
        NetworkMessageFunctions::Net_GetCoins(7, nullptr);
        RunUntil([] { return false; }, 30);
        ::_exit(4); // never reached in a passing run
    }
    ASSERT_TRUE(proxy.WaitArrived(kGrant, 1, 20)) << "the grant never left the game";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended on its own: " << status;
    proxy.DropHeld(); // what was on the wire never reaches the server
    EXPECT_EQ(proxy.Delivered(kGrant), 0);
    EXPECT_EQ(QueuedEntries(FileText("MustSendMessages.dat")), 2);
    EXPECT_EQ(FileText("MustSendMessagesType.dat"), R"({"eventList":["Net_GetCoins","Net_GetCoins"]})");

    // What a save cut short by the kill would leave; the next start clears it away.
    const auto halfSaved = root_ / "data" / ("cacheUserInfo.dat.tmp" + std::to_string(game) + "_3_777");
    {
        std::ofstream(halfSaved) << "{\"is_n";
    }

    proxy.Clear(kGrant);
    NetworkCore& core = NewRun(proxy.Base());
    EXPECT_FALSE(std::filesystem::exists(halfSaved));
    ASSERT_TRUE(RunUntil([&] { return Drained(core); }, 30));
    EXPECT_EQ(QueuedEntries(FileText("MustSendMessages.dat")), 0);
    ASSERT_TRUE(Login());
    EXPECT_EQ(DataManager::MyInfo()->coin, kNewAccountCoins + 107);
    EXPECT_EQ(proxy.Delivered(kGrant), 2);
}

// On a slow disk a must-send request reaches the server only once it is in the unsent files on
// disk (so a kill before then leaves nothing the server has applied), and no frame waits for it.
TEST_F(DeliveryFaultTest, AMustSendRequestLeavesOnlyOnceItIsOnDiskAndNoFrameWaits) {
    using namespace std::chrono;
    StartServer();
    FaultProxy proxy(port_);
    std::mutex seen;
    int onDiskAtArrival = -2;
    steady_clock::time_point arrival;
    proxy.SetChooser([&](const std::string& path, const std::string&) -> std::optional<Rule> {
        if (path != kGrant) return std::nullopt;
        std::lock_guard lock(seen);
        arrival = steady_clock::now();
        onDiskAtArrival = QueuedEntries(eng::ReadFile(root_ / "data" / "MustSendMessages.dat").value_or(""));
        return std::nullopt;
    });
    NetworkClient::SetServerBase(proxy.Base());
    StartClient();
    ASSERT_TRUE(Login());
    eng::SetDurableWriteDelay(300ms);
    bool answered = false;
    const auto queued = steady_clock::now();
    NetworkMessageFunctions::Net_GetCoins(100, [&](bool ok) { answered = ok; });
    duration<double, std::milli> slowest{0};
    for (auto end = queued + 20s; !answered && steady_clock::now() < end;) {
        const auto start = steady_clock::now();
        Step();
        slowest = std::max(slowest, duration<double, std::milli>(steady_clock::now() - start));
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(answered);
    std::lock_guard lock(seen);
    EXPECT_EQ(onDiskAtArrival, 1) << "the request left before it was on disk";
    EXPECT_GE(arrival - queued, 600ms) << "both files first, 300 ms each";
    EXPECT_LT(slowest.count(), 100.0) << "a frame waited for the disk";
    EXPECT_EQ(proxy.Delivered(kGrant), 1);
}

// Answers that are no refusal keep the must-send request: it is sent again and arrives once.
TEST_F(DeliveryFaultTest, ServerTroubleAndIncompleteAnswersKeepTheRequestForAnotherTry) {
    struct Case {
        const char* what;
        const char* path;
        Rule rule;
    } cases[] = {
        {"503 without result", kGrant, Rule::Answered(503, R"({"error":503,"error_name":"Busy"})", 1)},
        {"503 with result false", kGrant, Rule::Answered(503, R"({"result":false,"error":1})", 1)},
        {"200 without data", kLevelEnd, Rule::Answered(200, R"({"result":true})", 1)},
        {"200 without result", kGrant, Rule::Answered(200, R"({"messageIdx":1})", 1)},
    };
    StartServer();
    FaultProxy proxy(port_);
    NetworkClient::SetServerBase(proxy.Base());
    NetworkCore& core = StartClient();
    ASSERT_TRUE(Login());
    int level = DataManager::MyInfo()->current_game_level;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        proxy.Set(c.path, c.rule);
        const int delivered = proxy.Delivered(c.path), arrived = proxy.Arrived(c.path);
        int answers = 0;
        if (std::string(c.path) == kGrant) {
            NetworkMessageFunctions::Net_GetCoins(10, [&](bool) { ++answers; });
        } else {
            NetworkMessageFunctions::Net_LevelEnd(Win(level), [&](bool, int) { ++answers; });
            ++level;
        }
        ASSERT_TRUE(RunUntil([&] { return answers == 1 && Drained(core); }, 30));
        EXPECT_EQ(proxy.Delivered(c.path), delivered + 1);
        EXPECT_EQ(proxy.Arrived(c.path), arrived + 2); // the faulty answer, then the retry
    }
    ASSERT_TRUE(Login()); // a level end lost on the way would leave the level behind
    EXPECT_EQ(DataManager::MyInfo()->current_game_level, level);
}

// A server slower than the client's time-out: the client tries again, and the server applies the
// grant once. The time-out and the delay stand for 5 s and 20 s.
TEST_F(DeliveryFaultTest, AServerSlowerThanTheTimeOutAppliesTheRequestOnce) {
    StartServer();
    FaultProxy proxy(port_);
    NetworkClient::SetServerBase(proxy.Base());
    NetworkCore& core = StartClient();
    ASSERT_TRUE(Login());
    const int coins = DataManager::MyInfo()->coin;
    NetworkDefines::SetTimeouts(1, 1);
    proxy.Set(kGrant, Rule::Late(2.5, 1));
    NetworkMessageFunctions::Net_GetCoins(100, nullptr);
    ASSERT_TRUE(RunUntil([&] { return proxy.Arrived(kGrant) >= 2 && Drained(core); }, 30));
    ASSERT_TRUE(RunUntil([&] { return proxy.Delivered(kGrant) == 2; }, 10)); // the late one too
    ASSERT_TRUE(Login());
    EXPECT_EQ(DataManager::MyInfo()->coin, coins + 100);
}

// The late first copy reaches the server only after the retry was answered and the next grant
// applied: it is still a repeat, not a new grant.
TEST_F(DeliveryFaultTest, ALateCopyBehindTheNextMessageIsStillARepeat) {
    StartServer();
    FaultProxy proxy(port_);
    NetworkClient::SetServerBase(proxy.Base());
    NetworkCore& core = StartClient();
    ASSERT_TRUE(Login());
    const int coins = DataManager::MyInfo()->coin;
    NetworkDefines::SetTimeouts(1, 1);
    proxy.Set(kGrant, Rule::Late(2.5, 1));
    NetworkMessageFunctions::Net_GetCoins(100, nullptr);
    ASSERT_TRUE(RunUntil([&] { return proxy.Delivered(kGrant) == 1 && Drained(core); }, 30)); // the retry
    NetworkMessageFunctions::Net_GetCoins(7, nullptr);
    ASSERT_TRUE(RunUntil([&] { return proxy.Delivered(kGrant) == 2 && Drained(core); }, 10));
    ASSERT_TRUE(RunUntil([&] { return proxy.Delivered(kGrant) == 3; }, 10)); // the late copy
    ASSERT_TRUE(Login());
    EXPECT_EQ(DataManager::MyInfo()->coin, coins + 107);
}

// Another device that presents this account's id is refused and starts over at login with an
// account of its own.
TEST_F(DeliveryFaultTest, AForeignDeviceIsSentBackToLoginWithItsOwnAccount) {
    StartServer();
    StartClient();
    ASSERT_TRUE(Login());
    const std::string owner = DataManager::GetTVUID();
    ASSERT_FALSE(owner.empty());

    eng::World::ResetAll();
    platform::Device::SetUniqueId("another-device");
    platform::Device::SetReachable([] { return true; });
    RestoreRun();
    StartClient();
    DataManager::MyInfo()->tv_uid = owner; // a copied cache, or a forged id
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
    ASSERT_TRUE(RunUntil([] { return eng::World::ActiveSceneName() == "_2_Lobby"; }));
    const int loginsBuilt = scenesBuilt_[1];
    bool answered = false;
    NetworkMessageFunctions::Net_Login([&](bool) { answered = true; }, "", "");
    ASSERT_TRUE(RunUntil([&] { return scenesBuilt_[1] == loginsBuilt + 1; }, 10)) << "no restart";
    EXPECT_FALSE(answered);
    EXPECT_EQ(DataManager::GetTVUID(), "");
    ASSERT_TRUE(Login());
    EXPECT_FALSE(DataManager::GetTVUID().empty());
    EXPECT_NE(DataManager::GetTVUID(), owner);
}

// Progress made offline before the first id, then a stand-in server that answers the
// authorisation wrongly. Whatever it answers, the client asks no faster than its gates allow:
// four quick tries, then one each 5 s.
TEST_F(DeliveryFaultTest, NoAuthorisationAnswerMakesTheClientAskAtEveryStep) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        int mostAsks;
    } cases[] = {
        {"2xx without data", 200, R"({"result":true})", 7},
        {"new account without id", 200, R"({"result":true,"data":{"is_new":true,"tv_uid":""}})", 7},
        {"503 without result", 503, R"({"error":503})", 7},
        {"refusal", 400, R"({"result":false,"error":1})", 7},
        {"not JSON", 200, "<html>ok</html>", 7},
    };
    for (const Case& c : cases)
        for (bool atStart : {true, false}) {
            // At start the start-up check asks; offline then, the flush asks once it is online.
            SCOPED_TRACE(std::string(c.what) + (atStart ? ", start-up check" : ", flush"));
            eng::World::ResetAll();
            std::filesystem::remove(root_ / "data" / "MustSendMessages.dat");
            std::filesystem::remove(root_ / "data" / "MustSendMessagesType.dat");
            platform::Device::SetUniqueId("device-flood");
            platform::Device::SetReachable([] { return false; });
            RestoreRun();
            StartClient();
            NetworkMessageFunctions::Net_GetCoins(25, nullptr);
            Step();
            eng::World::SendQuit();
            ASSERT_EQ(QueuedEntries(FileText("MustSendMessages.dat")), 1);

            FaultProxy standIn(0);
            standIn.Set(kAuth, Rule::Answered(c.status, c.body));
            eng::World::ResetAll();
            platform::Device::SetUniqueId("device-flood");
            bool online = atStart;
            platform::Device::SetReachable([&online] { return online; });
            RestoreRun();
            NetworkClient::SetServerBase(standIn.Base());
            DataManager::Instance()->InitAllData();
            ASSERT_TRUE(RunUntil([] { return !NetworkClient::IsSyncingOfflineData(); }));
            online = true;
            NetworkClient::StartNetworkThread();
            // 300 frames of 0.02 s: 6 s on the client's clock, so four quick tries and at most two
            // more behind the 5 s gate. Each frame leaves the stand-in time to answer.
            for (int frame = 0; frame < 300; ++frame) {
                Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            EXPECT_GE(standIn.Arrived(kAuth), 1);
            EXPECT_LE(standIn.Arrived(kAuth), c.mostAsks);
            // No wrong answer costs the progress made before the first id.
            EXPECT_EQ(QueuedEntries(FileText("MustSendMessages.dat")), 1);
            eng::World::ResetAll(); // before the stand-in goes
        }
}

} // namespace
} // namespace game::test
