#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "server_fixture.h"

namespace srv::test {
namespace {

using Clock = std::chrono::steady_clock;

class ServerListener : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }

    // A plain connection to the server, sending nothing yet.
    int Connect() const {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        return fd;
    }

    // True when the server has let the connection go (closed it or answered it).
    static bool LetGo(int fd, int waitMs) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return false;
        char byte;
        return ::recv(fd, &byte, 1, MSG_DONTWAIT) >= 0 || errno != EAGAIN;
    }

    Json LoginEnvelope() {
        Json msg = Envelope(queryIdx_++, 102, "/auth/login", "");
        msg["adID"] = "";
        msg["fb_uid"] = "";
        return msg;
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

TEST_F(ServerListener, ConnectionsPastTheCapAreClosedAtOnce) {
    std::vector<int> idle;
    for (int i = 0; i < 64; ++i)
        idle.push_back(Connect());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int extra = Connect();
    EXPECT_TRUE(LetGo(extra, 3000));
    ::close(extra);
    for (int fd : idle)
        ::close(fd);
}

} // namespace
} // namespace srv::test
