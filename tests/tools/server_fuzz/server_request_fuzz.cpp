// The local server's request path under libFuzzer: each input is the bytes a client sends on one
// connection, written to the server's own listener on a loopback port, so that the HTTP framing,
// the envelope checks and every route's handler read it as they read a game's request. The
// accounts live in SQLite in memory, made again every so many inputs so that the accounts the
// inputs create stay few; an account for the seeds' device is made first, so that their
// messages reach the handlers.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "game_server.h"

namespace {

namespace fs = std::filesystem;

constexpr int kInputsPerServer = 5000;

// The tables and a content folder of the run's own, with one file to serve.
fs::path MakeFolders() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/gablemoor-server-fuzz.XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    const fs::path root = pattern;
    fs::create_directories(root / "content");
    std::ofstream(root / "content" / "readme.txt") << "served\n";
    return root;
}

class Running {
public:
    explicit Running(const fs::path& root) {
        srv::ServerConfig config;
        config.port = 0;
        config.assetsDir = GABLEMOOR_ASSETS_DIR;
        config.contentDir = root / "content";
        config.levelsDir = GABLEMOOR_LEVELS_DIR;
        config.dbPath = ":memory:";
        std::string error;
        if (!server_.Init(config, error) || (port_ = server_.Bind()) <= 0) std::abort();
        thread_ = std::thread([this] { server_.Listen(); });
    }
    ~Running() {
        server_.Stop();
        thread_.join();
    }
    int Port() const { return port_; }

private:
    srv::GameServer server_;
    int port_ = 0;
    std::thread thread_;
};

// Sends the bytes, then reads the answers until the server closes the connection. By then this
// client has sent everything and shut its side, so the server never waits on it: a silence of
// over 5 s is the server's own stall and fails the input. A signal (libFuzzer's alarm for
// -timeout comes every timeout/2 + 1 s, to any thread) cuts a wait short; that is no silence.
void Exchange(int port, const std::uint8_t* data, size_t size) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kStall = std::chrono::seconds(5);
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
        std::abort();
    }
    size_t sent = 0;
    bool writing = true;
    char buffer[65536];
    auto heard = Clock::now(); // the last byte that went either way
    for (;;) {
        if (writing && sent == size) {
            ::shutdown(fd, SHUT_WR);
            writing = false;
        }
        pollfd p{fd, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(heard + kStall - Clock::now());
        const int n = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::fprintf(stderr,
                         "server_request_fuzz: the server said nothing for %lld s (%zu of %zu bytes sent)\n",
                         static_cast<long long>(kStall.count()), sent, size);
            std::abort();
        }
        if (p.revents & POLLIN) {
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got > 0) heard = Clock::now();
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) break;
        } else if (p.revents & (POLLHUP | POLLERR)) {
            break;
        }
        if (writing && (p.revents & POLLOUT)) {
            ssize_t put = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
            if (put > 0) {
                sent += static_cast<size_t>(put);
                heard = Clock::now();
            }
            if (put < 0 && errno == EPIPE) writing = false; // closed on us: read what it said
        }
    }
    ::close(fd);
}

std::string LoginRequest() {
    const std::string body =
        R"({"messageIdx":1,"messageType":102,"version":100,"uri":"/auth/login",)"
        R"("tv_uid":"","device_id":"fuzz-device","device":"android","adID":"","fb_uid":""})";
    return "POST /api/auth/login HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The run's folders and its server, both gone when the run ends.
struct Run {
    fs::path root = MakeFolders();
    std::unique_ptr<Running> running;
    int inputs = 0;

    ~Run() {
        running.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    int Port() {
        if (!running || inputs++ % kInputsPerServer == 0) {
            running.reset();
            running = std::make_unique<Running>(root);
            const std::string login = LoginRequest();
            Exchange(running->Port(), reinterpret_cast<const std::uint8_t*>(login.data()), login.size());
        }
        return running->Port();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static Run run;
    Exchange(run.Port(), data, size);
    return 0;
}
