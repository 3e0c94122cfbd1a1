#include "loopback_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <set>

namespace srv {

namespace {

using Clock = std::chrono::steady_clock;
constexpr long long kUnknown = -1;

// Waits for `events` on fd until `by`; false on time-out or error.
bool WaitUntil(int fd, short events, Clock::time_point by) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(by - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        int n = ::poll(&p, 1, static_cast<int>(left));
        if (n > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

// One connection as httplib reads and writes it: every read of a request must
// come before that request's deadline, however the bytes trickle in. It calls
// `whole` once the current request has arrived whole: its body read to the
// length its headers gave or, with no length to count, at the first byte of its
// answer (a "100 Continue" before a counted body does not count).
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int fd, std::chrono::milliseconds writeTimeout, std::function<void()> whole)
        : fd_(fd)
        , writeTimeout_(writeTimeout)
        , whole_(std::move(whole)) {}

    // A request starts: its bytes by `by`, its body not known yet.
    void Begin(Clock::time_point by) {
        readBy_ = by;
        bodyLeft_ = kUnknown;
    }
    void ReadBy(Clock::time_point by) { readBy_ = by; }
    // The headers are in and give the body this many bytes (kUnknown: no telling).
    void ExpectBody(long long length) {
        bodyLeft_ = length;
        if (bodyLeft_ == 0) whole_();
    }
    bool HasBuffered() const { return begin_ < end_; }
    // Waits for the first byte of a next request.
    bool WaitForRequest(std::chrono::milliseconds idle) {
        return HasBuffered() || WaitUntil(fd_, POLLIN, Clock::now() + idle);
    }

    bool is_readable() const override { return HasBuffered() || WaitUntil(fd_, POLLIN, readBy_); }
    bool is_writable() const override { return WaitUntil(fd_, POLLOUT, Clock::now() + writeTimeout_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (!WaitUntil(fd_, POLLIN, readBy_)) return -1;
            ssize_t n = ::recv(fd_, buffer_, sizeof(buffer_), 0);
            if (n <= 0) return n;
            begin_ = 0;
            end_ = static_cast<size_t>(n);
        }
        size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        if (bodyLeft_ > 0) {
            bodyLeft_ -= std::min(bodyLeft_, static_cast<long long>(n));
            if (bodyLeft_ == 0) whole_();
        }
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (bodyLeft_ == kUnknown) {
            bodyLeft_ = 0;
            whole_();
        }
        size_t sent = 0;
        while (sent < size) {
            if (!is_writable()) return -1;
            ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return -1;
            sent += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(sent);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    void Address(bool remote, std::string& ip, int& port) const {
        sockaddr_in addr{};
        socklen_t len = sizeof(addr);
        int rc = remote ? ::getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len)
                        : ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        char text[INET_ADDRSTRLEN] = {};
        if (rc == 0 && ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof(text))) {
            ip = text;
            port = ntohs(addr.sin_port);
        }
    }

    int fd_;
    std::chrono::milliseconds writeTimeout_;
    std::function<void()> whole_;
    Clock::time_point readBy_ = Clock::now();
    long long bodyLeft_ = kUnknown;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
};

// The body httplib reads after these headers: Content-Length's bytes, none for a
// method without one, kUnknown when chunked or read to the end of the connection.
long long BodyLength(const httplib::Request& req) {
    static const std::set<std::string> kWithBody = {"POST", "PUT", "PATCH", "DELETE", "PRI"};
    if (!kWithBody.contains(req.method)) return 0;
    if (req.has_header("Transfer-Encoding") || !req.has_header("Content-Length")) return kUnknown;
    const std::string length = req.get_header_value("Content-Length");
    long long value = 0;
    auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), value);
    return error == std::errc{} && end == length.data() + length.size() ? value : kUnknown;
}

} // namespace

LoopbackHttp::LoopbackHttp(ListenerLimits limits)
    : limits_(limits) {
    // What the answers' Keep-Alive header tells the caller.
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.keepAliveIdle).count());
    set_keep_alive_max_count(static_cast<size_t>(limits.requestsPerConnection));
}

LoopbackHttp::~LoopbackHttp() {
    Halt();
    for (auto& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
    if (listenFd_ >= 0) ::close(listenFd_);
    for (int fd : wakeFds_) {
        if (fd >= 0) ::close(fd);
    }
}

int LoopbackHttp::BindLoopback(int port, std::string& error, bool& inUse) {
    inUse = false;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return -1;
    }
    // Lets a restart take its port back from connections still closing; two
    // listeners on one port need SO_REUSEPORT on both, which is never set here.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 128) != 0) {
        inUse = errno == EADDRINUSE;
        error = inUse ? "127.0.0.1:" + std::to_string(port) + " is already in use by another program"
                      : "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    listenFd_ = fd;
    return ntohs(addr.sin_port);
}

bool LoopbackHttp::Serve() {
    if (listenFd_ < 0) return false;
    for (int i = 0; i < limits_.maxConnections; ++i)
        workers_.emplace_back([this] { Work(); });
    while (!halting_) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (halting_) break;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        if (held_ >= limits_.maxConnections && !EvictLongestOwing()) {
            ::close(fd); // every one is being answered: the caller retries, as after any failed send
            continue;
        }
        open_[fd] = {Clock::now()};
        ++held_;
        waiting_.push_back(fd);
        ready_.notify_one();
    }
    halting_ = true;
    ready_.notify_all();
    for (auto& worker : workers_)
        worker.join();
    workers_.clear();
    return true;
}

void LoopbackHttp::Halt() {
    halting_ = true;
    Wake();
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : open_)
        ::shutdown(entry.first, SHUT_RDWR);
    ready_.notify_all();
}

void LoopbackHttp::Wake() {
    if (wakeFds_[1] < 0) return;
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFds_[1], &byte, 1);
}

void LoopbackHttp::Work() {
    for (;;) {
        int fd = -1;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [this] { return halting_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            fd = waiting_.front();
            waiting_.pop_front();
        }
        if (!halting_) Answer(fd);
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = open_.find(fd);
        if (!it->second.evicted) --held_;
        open_.erase(it);
        ::close(fd);
    }
}

void LoopbackHttp::Answer(int fd) {
    DeadlineStream stream(fd, limits_.writeTimeout, [this, fd] { SetAnswering(fd, true); });
    for (int i = 0; i < limits_.requestsPerConnection && !halting_; ++i) {
        if (i > 0) {
            SetAnswering(fd, false); // owes its next request from now on
            if (!stream.WaitForRequest(limits_.keepAliveIdle)) return;
        }
        const Clock::time_point start = Clock::now();
        stream.Begin(start + limits_.headerDeadline);
        // httplib calls it once the line and headers are read, before the body.
        auto headersIn = [&](httplib::Request& req) {
            stream.ReadBy(start + limits_.requestDeadline);
            stream.ExpectBody(BodyLength(req));
        };
        bool closed = false;
        const bool last = i + 1 == limits_.requestsPerConnection;
        if (!process_request(stream, last, closed, headersIn) || closed) return;
    }
}

bool LoopbackHttp::EvictLongestOwing() {
    auto longest = open_.end();
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        const Connection& c = it->second;
        if (c.answering || c.evicted) continue;
        if (longest == open_.end() || c.owingSince < longest->second.owingSince) longest = it;
    }
    if (longest == open_.end()) return false;
    // Its worker's wait wakes at once and lets it go; its place is the newcomer's.
    ::shutdown(longest->first, SHUT_RDWR);
    longest->second.evicted = true;
    --held_;
    return true;
}

void LoopbackHttp::SetAnswering(int fd, bool answering) {
    std::lock_guard<std::mutex> lock(mutex_);
    Connection& c = open_.at(fd);
    if (c.answering && !answering) c.owingSince = Clock::now();
    c.answering = answering;
}

} // namespace srv
