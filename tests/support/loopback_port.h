#pragma once
// Ports on the loopback for a local server that a test starts: a free one, and whether it answers.
// And a port held closed: bound but never listened on, so a connection to it is refused at once
// and no server (a game being played, another test program) can take it while it is held.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace test_support {

inline int FreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

inline bool PortAnswers(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(s);
    return ok;
}

class ClosedPort {
public:
    // No SO_REUSEADDR or SO_REUSEPORT: with them, a server that sets them too could share the port.
    ClosedPort()
        : ClosedPort(false) {}
    ~ClosedPort() {
        if (socket_ >= 0) ::close(socket_);
    }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    // 0 when no port could be had.
    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

protected:
    explicit ClosedPort(bool reuseAddress)
        : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        int on = 1;
        if (reuseAddress && socket_ >= 0) ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

// A port kept for the local server a test starts on it, from before the server starts until the
// test ends: refused while the server is down, and never handed to another program meanwhile, as
// a free port looked up and let go can be. SO_REUSEADDR lets the server (which sets it too) listen
// on it, and once one listens no other can.
class ReservedPort : public ClosedPort {
public:
    ReservedPort()
        : ClosedPort(true) {}
};

// The test program's own closed port, held for the whole run: the game server address its
// fixtures start with, and the address of any request that must find nobody.
inline const ClosedPort& ProgramClosedPort() {
    static const ClosedPort port;
    return port;
}

} // namespace test_support
