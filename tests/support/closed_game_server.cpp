// The game server address every fixture of this program starts with, and goes back to at each
// reset: the program's own closed port. A fixture that starts no server then finds none, even
// while a game is being played beside the tests.
#include "game/net/net_message.h"
#include "support/loopback_port.h"

#include <gtest/gtest.h>

namespace {

class ClosedGameServer : public ::testing::Environment {
public:
    void SetUp() override {
        const auto& port = test_support::ProgramClosedPort();
        ASSERT_NE(port.Port(), 0) << "no loopback port to hold closed";
        game::NetworkDefines::SetDefaultServerBase(port.Url());
    }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new ClosedGameServer);

} // namespace
