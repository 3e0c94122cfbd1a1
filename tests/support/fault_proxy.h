#pragma once
// An HTTP proxy on the loopback in front of a local server, told by the test what to do to the
// requests of one path: pass them on, answer them itself, hold them and then drop them, or pass
// them on late. It counts what arrives per path.

// The same switches as every other user of the library in a test program: its classes must have
// one layout.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class FaultProxy {
public:
    struct Rule {
        enum Kind { Pass, Answer, Hold, Delay } kind = Pass;
        int status = 200; // Answer: the status and body given in the server's place
        std::string body;
        double seconds = 0; // Delay: wait this long, then pass on (the server applies it late)
        int times = -1;     // how many requests the rule takes before passing again; -1 for all

        static Rule Held() { return {Hold, 0, {}, 0, -1}; }
        static Rule Answered(int status, std::string body, int times = -1) {
            return {Answer, status, std::move(body), 0, times};
        }
        static Rule Late(double seconds, int times = -1) { return {Delay, 0, {}, seconds, times}; }
    };

    // `upstreamPort` 0: no server behind it, every passed request gets a 502 without a body.
    explicit FaultProxy(int upstreamPort)
        : upstream_(upstreamPort) {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        server_.new_task_queue = [] { return new httplib::ThreadPool(8); };
        // One request per connection: an idle kept-alive one would hold a worker at shutdown.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 200 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~FaultProxy() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int Port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The rule for requests whose path is `path` (such as "/api/user/get_coins").
    void Set(const std::string& path, Rule rule) {
        std::lock_guard lock(mutex_);
        rules_[path] = std::move(rule);
    }
    void Clear(const std::string& path) {
        std::lock_guard lock(mutex_);
        rules_.erase(path);
    }
    // Ends every held request with a 504 and no body; the server never sees them.
    void DropHeld() {
        std::lock_guard lock(mutex_);
        ++dropGeneration_;
        wake_.notify_all();
    }
    int Arrived(const std::string& path) {
        std::lock_guard lock(mutex_);
        return arrived_[path];
    }
    // Requests of the path the server answered with a 2xx.
    int Delivered(const std::string& path) {
        std::lock_guard lock(mutex_);
        return delivered_[path];
    }
    bool WaitArrived(const std::string& path, int count, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (Arrived(path) >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Arrived(path) >= count;
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Rule rule;
        {
            std::unique_lock lock(mutex_);
            ++arrived_[req.path];
            auto it = rules_.find(req.path);
            if (it != rules_.end() && it->second.times != 0) {
                rule = it->second;
                if (it->second.times > 0) --it->second.times;
            }
            if (rule.kind == Rule::Hold) {
                const int generation = dropGeneration_;
                wake_.wait(lock, [&] { return stopping_ || dropGeneration_ != generation; });
                res.status = 504;
                return;
            }
            if (rule.kind == Rule::Delay) {
                wake_.wait_for(lock, std::chrono::duration<double>(rule.seconds), [&] { return stopping_; });
                if (stopping_) {
                    res.status = 504;
                    return;
                }
            }
        }
        if (rule.kind == Rule::Answer) {
            res.status = rule.status;
            res.set_content(rule.body, "application/json");
            return;
        }
        if (upstream_ == 0) {
            res.status = 502;
            return;
        }
        httplib::Client upstream("127.0.0.1", upstream_);
        upstream.set_read_timeout(10, 0);
        auto answer = upstream.Post(req.path, req.body, "application/json");
        if (!answer) {
            res.status = 502;
            return;
        }
        if (answer->status >= 200 && answer->status < 300) {
            std::lock_guard lock(mutex_);
            ++delivered_[req.path];
        }
        res.status = answer->status;
        res.set_content(answer->body, "application/json");
    }

    int upstream_;
    int port_ = 0;
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int dropGeneration_ = 0;
    std::map<std::string, Rule> rules_;
    std::map<std::string, int> arrived_;
    std::map<std::string, int> delivered_;
};

} // namespace test_support
