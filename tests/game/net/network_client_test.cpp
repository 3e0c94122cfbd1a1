// The client against the real local server over HTTP on 127.0.0.1.
#include "engine/io/file_writer.h"
#include "engine/io/json_record.h"
#include "game/net/must_send_queue_data.h"
#include "net_test_fixture.h"

#include <sstream>

namespace game::test {
namespace {

int QueuedEntries(const std::string& text) {
    auto json = eng::ParseJson(text);
    if (!json || !json->contains("eventList")) return -1;
    return static_cast<int>((*json)["eventList"].size());
}

// A new run of the game: fresh process state over the same data folder and server database.
void NewRun() {
    eng::World::ResetAll();
    platform::Device::SetUniqueId(
        "device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

NetLevelEndParams Win(int gid) {
    NetLevelEndParams p;
    p.gid = gid;
    p.gameResult = true;
    p.remainMoves = 0;
    p.remainItems = {0, 0, 0, 0, 0, 0};
    p.tableVersion = DataManager::GameInfo()->GetTableVersion(Enum_TableType::GameResulCalcTable);
    return p;
}

TEST_F(NetTest, NewDeviceLogsInAndGetsAnId) {
    StartServer();
    NetworkCore& core = StartClient();
    EXPECT_EQ(DataManager::GetTVUID(), "");
    ASSERT_TRUE(Login());
    EXPECT_FALSE(DataManager::GetTVUID().empty());
    EXPECT_TRUE(DataManager::UserInfo()->is_new);
    EXPECT_EQ(core.ContinuousSendFailCount, 0);
    EXPECT_EQ(core.messageIndex, 1); // the first query's index
}

TEST_F(NetTest, MustSendRequestsGoOutOneAtATimeInIndexOrder) {
    StartServer();
    NetworkCore& core = StartClient();
    ASSERT_TRUE(Login());
    std::vector<std::pair<bool, int>> answers;
    for (int gid : {1, 2, 3})
        NetworkMessageFunctions::Net_LevelEnd(
            Win(gid), [&answers, gid](bool ok, int) { answers.emplace_back(ok, gid); });
    EXPECT_EQ(core.sendMsgQ.back()->messageIdx, 15237);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 3; }));
    // The server refuses a level above the one reached, so only an ordered delivery clears all three.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, int>>{{true, 1}, {true, 2}, {true, 3}}));
    ASSERT_TRUE(Login());
    EXPECT_EQ(DataManager::MyInfo()->current_game_level, 4);
}

// The delivery log: a line for each must-send request the server answered, a refusal included,
// keyed as the server keys a repeat; nothing for the login and the queries.
TEST_F(NetTest, TheDeliveryLogHasALineForEachAnsweredMustSendRequest) {
    StartServer();
    StartClient();
    const fs::path log = root_ / "data" / "delivered.log";
    NetworkDefines::SetDeliveryLog(log.string());
    ASSERT_TRUE(Login());
    int answers = 0;
    NetworkMessageFunctions::Net_GetCoins(100, [&](bool) { ++answers; });
    NetworkMessageFunctions::Net_LevelEnd(Win(9), [&](bool, int) { ++answers; }); // not reached: refused
    ASSERT_TRUE(RunUntil([&] { return answers == 2; }));
    std::vector<eng::Json> lines;
    std::istringstream text(FileText("delivered.log"));
    for (std::string line; std::getline(text, line);)
        lines.push_back(eng::ParseJson(line).value_or(eng::Json()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["uri"], "/user/get_coins");
    EXPECT_EQ(lines[0]["messageIdx"], 15235);
    EXPECT_EQ(lines[0]["result"], true);
    auto request = eng::ParseJson(lines[0]["request"].get<std::string>());
    EXPECT_EQ((*request)["coins"], 100);
    EXPECT_FALSE(request->contains("tv_uid"));
    EXPECT_FALSE(request->contains("isFromFailedCache"));
    EXPECT_EQ(lines[1]["uri"], "/game/end");
    EXPECT_EQ(lines[1]["result"], false);
}

TEST_F(NetTest, QueuedRequestsSurviveARestartAndArriveInOrderOnceTheServerIsBack) {
    StartServer();
    StartClient();
    ASSERT_TRUE(Login());
    const std::string uid = DataManager::GetTVUID();
    eng::World::SendFocus(false); // the lobby would save here; the login scene saves nothing
    StopServer();

    int failures = 0;
    for (int gid : {1, 2, 3})
        NetworkMessageFunctions::Net_LevelEnd(Win(gid), [&](bool ok, int) { failures += ok ? 0 : 1; });
    ASSERT_TRUE(RunUntil([&] { return failures == 3; }, 20));
    eng::World::SendQuit();
    EXPECT_EQ(QueuedEntries(FileText("MustSendMessages.dat")), 3);
    EXPECT_EQ(QueuedEntries(FileText("MustSendMessagesType.dat")), 3);

    // A new run of the game: fresh process state, the same data folder and server database.
    NewRun();
    RestoreRun();
    StartServer();
    DataManager::Instance()->InitAllData();
    NetworkClient* client = NetworkClient::Instance();
    EXPECT_EQ(client->Core()->GetFailedMsgQSize(), 3u);
    EXPECT_TRUE(NetworkClient::IsSyncingOfflineData());
    ASSERT_TRUE(RunUntil([&] { return !NetworkClient::IsSyncingOfflineData(); }));
    EXPECT_EQ(client->Core()->GetFailedMsgQSize(), 0u);
    // Delivered entries leave the files at once, so a crash now cannot replay them.
    EXPECT_EQ(QueuedEntries(FileText("MustSendMessages.dat")), 0);
    EXPECT_EQ(client->Core()->indexer, 15237); // new requests continue after the stored ones
    NetworkClient::StartNetworkThread();
    DataManager::MyInfo()->tv_uid = uid;
    ASSERT_TRUE(Login());
    EXPECT_EQ(DataManager::MyInfo()->current_game_level, 4);
}

TEST_F(NetTest, OfflineProgressWithoutAnIdGetsOneFromTheStartUpCheckWithOneAuthorisation) {
    platform::Device::SetReachable([] { return false; });
    NetworkCore& core = StartClient();
    bool answered = false;
    NetworkMessageFunctions::Net_GetCoins(25, [&](bool ok) { answered = ok; });
    Step();
    ASSERT_TRUE(answered); // offline coin grants answer true at once
    eng::World::SendQuit();
    ASSERT_EQ(QueuedEntries(FileText("MustSendMessages.dat")), 1);

    NewRun();
    RestoreRun();
    platform::Device::SetReachable([] { return true; });
    StartServer();
    DataManager::Instance()->InitAllData();
    NetworkClient* client = NetworkClient::Instance();
    // The start-up authorisation is in flight: the pump must not send a second one.
    EXPECT_TRUE(client->Core()->IsSyncingOfflineData);
    NetworkClient::StartNetworkThread();
    int mostInFlight = 0;
    ASSERT_TRUE(RunUntil([&] {
        mostInFlight = std::max(mostInFlight, client->Core()->nSendRecvCounter);
        return client->Core()->GetFailedMsgQSize() == 0;
    }));
    EXPECT_EQ(mostInFlight, 1);
    // A second authorisation would have been told "restart" and discarded the coins.
    ASSERT_TRUE(Login());
    EXPECT_EQ(DataManager::MyInfo()->coin, 500 + 25);
    (void)core;
}

TEST_F(NetTest, FocusLossAnswersAWaitingMustSendRequestAndStoresItOnce) {
    StartServer();
    DataManager::Instance()->InitAllData();
    NetworkClient* client = NetworkClient::Instance(); // no pump yet: requests wait
    int answers = 0;
    bool result = true;
    NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType::Move5, 0, [&](bool ok) {
        ++answers;
        result = ok;
    });
    NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_COIN); // a query: never stored
    eng::World::SendFocus(false);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(QueuedEntries(FileText("MustSendMessages.dat")), 1);
    EXPECT_EQ(FileText("MustSendMessagesType.dat"), R"({"eventList":["Net_UseJewel"]})");
    EXPECT_EQ(client->Core()->sendMsgQ.size(), 1u);
    NetworkClient::StartNetworkThread();
    ASSERT_TRUE(RunUntil([&] { return client->Core()->GetFailedMsgQSize() == 0; }));
    EXPECT_EQ(answers, 1);
}

TEST_F(NetTest, AMustSendRequestInFlightAtQuitIsWrittenWithTheOthers) {
    StartServer();
    NetworkCore& core = StartClient();
    bool answered = false;
    NetworkMessageFunctions::Net_GetCoins(10, [&](bool) { answered = true; });
    eng::FileWriter::Drain();
    Step();               // in the unsent files on disk
    core.UpdateNetwork(); // sent, its reply not yet delivered
    ASSERT_EQ(core.nSendRecvCounter, 1);
    eng::World::SendQuit();
    EXPECT_TRUE(answered);
    EXPECT_EQ(FileText("MustSendMessagesType.dat"), R"({"eventList":["Net_GetCoins"]})");
}

TEST_F(NetTest, RequestsQueuedWhileTheNewIdArrivesGetIt) {
    NetworkCore& core = StartClient();
    NetworkMessageFunctions::Net_GetCoins(5, nullptr);
    NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_COIN);
    core.OnGetNewTVUID("uid-42");
    EXPECT_EQ(core.sendMsgQ[0]->tv_uid, "uid-42");
    EXPECT_EQ(core.sendMsgQ[1]->tv_uid, ""); // queries keep what they were built with
    EXPECT_EQ(DataManager::GetTVUID(), "uid-42");
}

} // namespace
} // namespace game::test
