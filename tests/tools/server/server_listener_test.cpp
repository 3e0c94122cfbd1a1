#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "loopback_http.h"
#include "server_fixture.h"

namespace srv::test {
namespace {

using Clock = std::chrono::steady_clock;

// A plain connection to the port, sending nothing yet.
int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    return fd;
}

// True when the server has let the connection go (closed it or answered it).
bool LetGo(int fd, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) >= 0 || errno != EAGAIN;
}

// Sends the whole request and answers the status line of the answer, empty when none came.
std::string StatusLine(int fd, const std::string& request) {
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return {};
    std::string answer;
    char buffer[4096];
    while (answer.find("\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 3000) <= 0) return {};
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return {};
        answer.append(buffer, static_cast<size_t>(n));
    }
    return answer.substr(0, answer.find("\r\n"));
}

class ServerListener : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }

    int Connect() const { return test::Connect(port_); }

    Json LoginEnvelope() {
        Json msg = Envelope(queryIdx_++, 102, "/auth/login", "");
        msg["adID"] = "";
        msg["fb_uid"] = "";
        return msg;
    }

    std::string LoginRequest() {
        const std::string body = LoginEnvelope().dump();
        return "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
               "Content-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    struct Trickled {
        int loginStatus = 0;
        double loginSeconds = -1;
        std::vector<double> letGoAfter; // seconds from the first byte, -1 while held
    };

    // Opens `count` connections that each send `opening` at once and then `trickle` a byte a
    // second for `seconds`; a second after the first byte a login on a new connection is timed.
    Trickled Trickle(int count, const std::string& opening, const std::string& trickle, int seconds) {
        std::vector<int> slow;
        for (int i = 0; i < count; ++i) {
            slow.push_back(Connect());
            if (!opening.empty()) ::send(slow.back(), opening.data(), opening.size(), MSG_NOSIGNAL);
        }
        Trickled out;
        out.letGoAfter.assign(slow.size(), -1);
        const auto start = Clock::now();
        for (int second = 0; second <= seconds; ++second) {
            std::this_thread::sleep_until(start + std::chrono::seconds(second));
            for (size_t i = 0; i < slow.size(); ++i) {
                if (out.letGoAfter[i] >= 0) continue;
                const char byte = trickle[static_cast<size_t>(second) % trickle.size()];
                if (LetGo(slow[i], 0) || ::send(slow[i], &byte, 1, MSG_NOSIGNAL) != 1)
                    out.letGoAfter[i] = std::chrono::duration<double>(Clock::now() - start).count();
            }
            if (second == 1) {
                httplib::Client fresh("127.0.0.1", port_);
                fresh.set_connection_timeout(1);
                fresh.set_read_timeout(1);
                fresh.set_write_timeout(1);
                const auto asked = Clock::now();
                auto res = fresh.Post("/api/auth/login", LoginEnvelope().dump(), "application/json");
                out.loginSeconds = std::chrono::duration<double>(Clock::now() - asked).count();
                out.loginStatus = res ? res->status : 0;
            }
        }
        for (int fd : slow)
            ::close(fd);
        return out;
    }

    // After the slow ones are gone: logins on kept and on new connections are answered.
    void ServesNormally() {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Post(LoginEnvelope()).status, 200) << "login " << i << " once the slow ones are gone";
        int fd = Connect();
        EXPECT_EQ(StatusLine(fd, LoginRequest()), "HTTP/1.1 200 OK");
        ::close(fd);
    }
};

TEST_F(ServerListener, APortAnotherProgramHoldsIsRefused) {
    // Held the way the HTTP library holds its ports, open to sharing.
    int held = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(held, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    ::setsockopt(held, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(held, 4), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(held, reinterpret_cast<sockaddr*>(&addr), &len);

    EXPECT_LT(MakeServer(ntohs(addr.sin_port), "second.sqlite")->Bind(), 0);
    ::close(held);
    // Nor does a second game server share the port of a running one.
    EXPECT_LT(MakeServer(port_, "third.sqlite")->Bind(), 0);
    EXPECT_EQ(Post(LoginEnvelope()).status, 200);
}

TEST_F(ServerListener, SlowClientsHoldUpNobodyAndAreCutOff) {
    // Thirty clients sending their request a byte at a time, 0.4 s apart.
    const std::string head = "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n";
    std::vector<int> slow;
    for (int i = 0; i < 30; ++i)
        slow.push_back(Connect());
    const auto start = Clock::now();
    std::vector<double> cutAfter(slow.size(), -1);
    bool answered = false;
    for (size_t step = 0; step < 20; ++step) {
        for (size_t i = 0; i < slow.size(); ++i) {
            if (cutAfter[i] >= 0) continue;
            if (::send(slow[i], &head[step % head.size()], 1, MSG_NOSIGNAL) != 1 || LetGo(slow[i], 0)) {
                cutAfter[i] = std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        if (step == 2) {
            client_->set_read_timeout(2);
            Reply reply = Post(LoginEnvelope());
            answered = reply.status == 200;
        }
        if (std::count(cutAfter.begin(), cutAfter.end(), -1) == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    EXPECT_TRUE(answered) << "a normal request waited behind the slow ones";
    for (size_t i = 0; i < slow.size(); ++i) {
        EXPECT_GE(cutAfter[i], 0) << "slow client " << i << " still held after 8 s";
        EXPECT_LT(cutAfter[i], 7.0) << "slow client " << i;
        ::close(slow[i]);
    }
}

// A hostile local program's clients, trickling their requests a byte a second: none holds
// a place that a new client needs, none outlasts the header deadline, and once they are gone
// the server serves as before.
TEST_F(ServerListener, TricklingHeadersGiveWayToALoginAndAreLetGoSoon) {
    const Trickled run = Trickle(200, "", "POST /api/auth/login HTTP/1.1\r\nHost: x\r\n", 4);
    EXPECT_EQ(run.loginStatus, 200) << "a login found every place held";
    EXPECT_LT(run.loginSeconds, 1.0);
    RecordProperty("loginSeconds", std::to_string(run.loginSeconds));
    RecordProperty("lastLetGoSeconds",
                   std::to_string(*std::max_element(run.letGoAfter.begin(), run.letGoAfter.end())));
    for (size_t i = 0; i < run.letGoAfter.size(); ++i)
        EXPECT_GE(run.letGoAfter[i], 0) << "trickler " << i << " held for 4 s without its headers";
    ServesNormally();
}

// Whole headers and a trickling body hold no place either: the request is not whole yet.
TEST_F(ServerListener, TricklingBodiesGiveWayToALogin) {
    const Trickled run = Trickle(
        200, "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n", "{\"messageIdx\"", 2);
    EXPECT_EQ(run.loginStatus, 200) << "a login found every place held";
    EXPECT_LT(run.loginSeconds, 1.0);
    ServesNormally();
}

TEST_F(ServerListener, PastTheCapTheLongestWaitingConnectionGivesWay) {
    std::vector<int> idle;
    for (int i = 0; i < 64; ++i)
        idle.push_back(Connect());
    // All accepted, and well inside the header deadline that would let every one go.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int extra = Connect();
    EXPECT_TRUE(LetGo(idle[0], 1000)) << "the oldest idle connection kept its place";
    for (size_t i = 1; i < idle.size(); ++i)
        EXPECT_FALSE(LetGo(idle[i], 0)) << "idle connection " << i << " let go before the oldest";
    EXPECT_EQ(StatusLine(extra, LoginRequest()), "HTTP/1.1 200 OK");
    ::close(extra);
    for (int fd : idle)
        ::close(fd);
}

// Only connections that owe a request give way: when every place is being answered, a new
// connection is closed at once and its caller retries.
TEST(LoopbackListener, PastTheCapANewConnectionIsClosedWhileEveryOneIsAnswered) {
    ListenerLimits limits;
    limits.maxConnections = 2;
    LoopbackHttp http(limits);
    std::mutex mutex;
    std::condition_variable changed;
    int holding = 0;
    bool release = false;
    http.Get("/hold", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(mutex);
        ++holding;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
        res.set_content("held", "text/plain");
    });
    std::string error;
    bool inUse = false;
    const int port = http.BindLoopback(0, error, inUse);
    ASSERT_GT(port, 0) << error;
    std::thread serving([&] { http.Serve(); });

    std::vector<int> held = {Connect(port), Connect(port)};
    for (int fd : held) {
        const std::string request = "GET /hold HTTP/1.1\r\nHost: x\r\n\r\n";
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(3), [&] { return holding == 2; }));
    }
    int extra = Connect(port);
    EXPECT_TRUE(LetGo(extra, 1000)) << "a new connection waited for a place";
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (int fd : held) {
        EXPECT_EQ(StatusLine(fd, ""), "HTTP/1.1 200 OK") << "a connection being answered was cut";
        ::close(fd);
    }
    ::close(extra);
    http.Halt();
    serving.join();
}

} // namespace
} // namespace srv::test
