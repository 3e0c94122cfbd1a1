// The game server address that every fixture starts with, and that a reset comes back to, finds no
// server: not the port a game being played beside the tests listens on, and no port a server
// could take while the tests run.
#include "engine/scene/world.h"
#include "game/net/net_message.h"
#include "game/net/network_client.h"
#include "support/loopback_port.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace game {
namespace {

// Whether a server could listen on `port`, setting the reuse options as the server's HTTP library
// does.
bool ServerCouldTake(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(s, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool taken = ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(s, 1) == 0;
    ::close(s);
    return taken;
}

TEST(TestServerAddress, EveryResetComesBackToAClosedPortOfTheProgramsOwn) {
    NetworkClient::SetServerBase("http://127.0.0.1:1");
    eng::World::ResetAll();
    const std::string base = NetworkDefines::ServerBase();
    ASSERT_NE(base, NetworkDefines::kDefaultServerBase) << "the tests would talk to a game's own server";
    const std::string prefix = "http://127.0.0.1:";
    ASSERT_EQ(base.rfind(prefix, 0), 0u) << base;
    const int port = std::stoi(base.substr(prefix.size()));
    EXPECT_FALSE(test_support::PortAnswers(port)) << base;
    EXPECT_FALSE(ServerCouldTake(port)) << base;
}

} // namespace
} // namespace game
