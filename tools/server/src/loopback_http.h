#pragma once
// The server's own listener under httplib's request handling. httplib's own
// listener shares its port with any other that asks (SO_REUSEPORT), waits on
// each read separately (a byte every few seconds keeps a worker forever) and
// queues connections without end; this one binds the port alone, gives each
// request's headers and each whole request a deadline and caps the connections
// it holds open.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace srv {

// Each open connection has a worker of its own, so a slow one delays none of the others. Past
// the cap a new connection takes the place of the one that has waited longest without sending a
// whole request; only when every one is being answered is the new one closed at once (its
// caller retries). A client that trickles its bytes thus holds a place only until others come.
struct ListenerLimits {
    int maxConnections = 64;
    std::chrono::milliseconds headerDeadline{2000};  // to receive a request's line and headers
    std::chrono::milliseconds requestDeadline{5000}; // to receive one whole request
    std::chrono::milliseconds keepAliveIdle{2000};   // for the next request on a kept connection
    std::chrono::milliseconds writeTimeout{5000};    // for each part of an answer to leave
    int requestsPerConnection = 20;
};

class LoopbackHttp : public httplib::Server {
public:
    explicit LoopbackHttp(ListenerLimits limits = {});
    ~LoopbackHttp() override;

    // Binds 127.0.0.1:port (0 picks a free one) and listens; answers the port, or
    // -1 with the reason in `error` (`inUse` set when another socket holds the port).
    int BindLoopback(int port, std::string& error, bool& inUse);
    // Accepts and answers until Halt; false when nothing is bound.
    bool Serve();
    // Stops Serve, cutting open connections short; safe from any thread.
    void Halt();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection {
        Clock::time_point owingSince; // accepted, or its last answer sent
        bool answering = false;       // its request is in whole
        bool evicted = false;
    };

    void Work();
    void Answer(int fd);
    void Wake();
    // Under mutex_: shuts the connection that has owed a request longest; false when none does.
    bool EvictLongestOwing();
    void SetAnswering(int fd, bool answering);

    ListenerLimits limits_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::atomic<bool> halting_ = false;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<int> waiting_;
    std::map<int, Connection> open_; // waiting for a worker, being read and being answered
    int held_ = 0;                   // open and not evicted
    std::vector<std::thread> workers_;
};

} // namespace srv
