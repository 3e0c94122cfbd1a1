// The client over a link that loses, delays, refuses and garbles replies, with the game quit and
// started again between runs: a seeded stand-in for a phone on a bad connection. Whatever the
// link does, every coin grant is applied by the real server exactly once and in the order it was made,
// every caller is answered, and no reply empties what the player has.
#include "net_test_fixture.h"

// The same switches as every other user of the library in this program: its classes must have
// one layout.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <random>

namespace game::test {
namespace {

// What the link does to one request.
enum class Fault { Pass, Lose, Refuse, Delay, Garble };

// An HTTP proxy in front of the local server. Lost and refused requests never reach the server;
// a garbled reply is cut short after the server has applied the request.
class UnreliableLink {
public:
    UnreliableLink(int serverPort, unsigned seed)
        : serverPort_(serverPort)
        , dice_(seed) {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 200 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~UnreliableLink() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int Port() const { return port_; }
    void SetFaulty(bool faulty) {
        std::lock_guard lock(mutex_);
        faulty_ = faulty;
    }
    // The coin grants the server answered, in arrival order.
    std::vector<int> DeliveredGrants() {
        std::lock_guard lock(mutex_);
        return grants_;
    }
    std::map<Fault, int> FaultCounts() {
        std::lock_guard lock(mutex_);
        return counts_;
    }

private:
    Fault Draw() {
        std::lock_guard lock(mutex_);
        if (!faulty_) return Fault::Pass;
        static constexpr Fault kFaults[] = {Fault::Pass, Fault::Pass,   Fault::Pass,  Fault::Pass,
                                            Fault::Lose, Fault::Refuse, Fault::Delay, Fault::Garble};
        Fault f = kFaults[std::uniform_int_distribution<int>(0, std::size(kFaults) - 1)(dice_)];
        ++counts_[f];
        return f;
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        const Fault fault = Draw();
        if (fault == Fault::Lose) {
            res.status = 502; // no body: the client cannot tell it from a dropped connection
            return;
        }
        if (fault == Fault::Refuse) {
            res.status = 503;
            res.set_content("<html><body>busy</body></html>", "text/html");
            return;
        }
        if (fault == Fault::Delay) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        httplib::Client upstream("127.0.0.1", serverPort_);
        upstream.set_read_timeout(5, 0);
        auto answer = upstream.Post(req.path, req.body, "application/json");
        if (!answer) {
            res.status = 502;
            return;
        }
        if (answer->status == 200 && req.path == "/api/user/get_coins") {
            auto sent = nlohmann::json::parse(req.body, nullptr, false);
            std::lock_guard lock(mutex_);
            grants_.push_back(sent.value("coins", 0));
        }
        res.status = answer->status;
        std::string body = answer->body;
        if (fault == Fault::Garble) body = body.substr(0, body.size() / 2);
        res.set_content(body, "application/json");
    }

    int serverPort_;
    int port_ = 0;
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::mt19937 dice_;
    bool faulty_ = false;
    std::vector<int> grants_;
    std::map<Fault, int> counts_;
};

class UnreliableLinkTest : public NetTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // A new run of the game over the same data folder: fresh process state, the stored queue
    // replayed, then the pump started as the login scene starts it.
    NetworkCore& NewRunThroughTheLink(int linkPort) {
        eng::World::ResetAll();
        platform::Device::SetUniqueId(
            "device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        RestoreRun();
        NetworkClient::SetServerBase("http://127.0.0.1:" + std::to_string(linkPort));
        DataManager::Instance()->InitAllData();
        EXPECT_TRUE(RunUntil([] { return !NetworkClient::IsSyncingOfflineData(); }, 60));
        NetworkClient::StartNetworkThread();
        return *NetworkClient::Instance()->Core();
    }
};

TEST_P(UnreliableLinkTest, GrantsArriveOnceInOrderAndEveryCallerIsAnswered) {
    StartServer();
    UnreliableLink link(port_, GetParam());
    NetworkClient::SetServerBase("http://127.0.0.1:" + std::to_string(link.Port()));
    StartClient();
    ASSERT_TRUE(Login());
    const std::string uid = DataManager::GetTVUID();
    const int startCoins = DataManager::MyInfo()->coin;
    bool progressed = false;
    NetworkMessageFunctions::Net_EpisodeProgressInfo([&](bool ok) { progressed = ok; }, 0);
    ASSERT_TRUE(RunUntil([&] { return progressed; }));
    const std::size_t episodes = DataManager::EpisodeProgress()->episodeProgressInfo.size();
    ASSERT_GT(episodes, 0u);
    eng::World::SendFocus(false); // saves the account as the lobby would

    std::mt19937 pace(GetParam() * 7 + 1);
    link.SetFaulty(true);
    int nextGrant = 1, granted = 0;
    constexpr int kRuns = 3, kGrantsPerRun = 5;
    for (int run = 0; run < kRuns; ++run) {
        NetworkCore& core = run == 0 ? *NetworkClient::Instance()->Core() : NewRunThroughTheLink(link.Port());
        DataManager::MyInfo()->tv_uid = uid;
        int asked = 0, answered = 0;
        for (int k = 0; k < kGrantsPerRun; ++k) {
            const int amount = nextGrant++;
            granted += amount;
            ++asked;
            NetworkMessageFunctions::Net_GetCoins(amount, [&answered](bool) { ++answered; });
            // Queries in between, which the link treats no better.
            switch (pace() % 3) {
            case 0:
                ++asked;
                NetworkMessageFunctions::Net_EpisodeProgressInfo([&answered](bool) { ++answered; }, 0);
                break;
            case 1:
                ++asked;
                NetworkMessageFunctions::Net_PiggyBankInfo([&answered](bool) { ++answered; });
                break;
            default:
                ++asked;
                NetworkMessageFunctions::Net_LoadLevel(
                    [&answered](bool, std::shared_ptr<LevelData>, const std::vector<LevelData>&) {
                        ++answered;
                    },
                    uid, 1);
                break;
            }
            for (unsigned frames = pace() % 15; frames > 0; --frames)
                Step();
        }
        ASSERT_TRUE(RunUntil([&] { return answered == asked; }, 60))
            << "run " << run << ": " << answered << " of " << asked << " callers answered";
        // Quit between requests, with whatever is still undelivered waiting in the ordered queue.
        ASSERT_TRUE(RunUntil([&] { return core.InFlightRequests().empty(); }, 30));
        EXPECT_EQ(DataManager::EpisodeProgress()->episodeProgressInfo.size(), episodes) << "run " << run;
        EXPECT_EQ(DataManager::GetTVUID(), uid);
        eng::World::SendQuit();
    }

    // A last run on a good link delivers what is left; the login then reads the server's count.
    link.SetFaulty(false);
    NetworkCore& core = NewRunThroughTheLink(link.Port());
    ASSERT_TRUE(RunUntil([&] { return core.GetFailedMsgQSize() == 0 && core.sendMsgQ.empty(); }, 60));
    DataManager::MyInfo()->tv_uid = uid;
    ASSERT_TRUE(Login());
    std::vector<int> expected;
    for (int g = 1; g < nextGrant; ++g)
        expected.push_back(g);
    // A garbled answer is a failure, so that grant goes again right behind itself; the server
    // applies it once.
    std::vector<int> delivered = link.DeliveredGrants();
    delivered.erase(std::unique(delivered.begin(), delivered.end()), delivered.end());
    EXPECT_EQ(delivered, expected);
    EXPECT_EQ(DataManager::MyInfo()->coin, startCoins + granted);
    EXPECT_EQ(DataManager::EpisodeProgress()->episodeProgressInfo.size(), episodes);
    auto faults = link.FaultCounts();
    EXPECT_GT(faults[Fault::Lose] + faults[Fault::Refuse] + faults[Fault::Garble], 0) << "the link was kind";
}

INSTANTIATE_TEST_SUITE_P(Seeds, UnreliableLinkTest, ::testing::Values(1u, 2u, 3u));

} // namespace
} // namespace game::test
