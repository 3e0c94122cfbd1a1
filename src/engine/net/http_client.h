#pragma once
// Asynchronous HTTP(S) over one libcurl multi handle, driven from the main
// loop. Send() only queues: transfers advance and completions run inside
// Pump(), never inside Send(), so a caller's state is settled before its
// callback can see it. Completions may enqueue new requests, abort others or
// clear everything; requests are shared-owned and each callback is copied out
// before it runs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class HttpOutcome {
    Finished,           // a reply came: see status and body (any status, 2xx or not)
    Error,              // no reply: refused, unreachable, TLS failure, offline, ...
    ConnectionTimedOut, // the connection (and TLS handshake) did not complete in time
    TimedOut,           // connected, but the whole request did not complete in time
    Aborted             // Abort() was called
};

const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpRequest {
    std::string method = "GET"; // "GET", "POST", or another verb such as "PUT" (with its body)
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double connectTimeoutSeconds = 5;
    double timeoutSeconds = 5; // whole request; 0 means none
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Error;
    long status = 0; // HTTP status when Finished
    std::string body;
    std::string error; // what went wrong, when not Finished
    bool Ok() const { return outcome == HttpOutcome::Finished && status >= 200 && status < 300; }
};

class HttpCall {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    // Ends the request; its completion runs at the next Pump with Aborted.
    void Abort() { abortRequested_ = true; }
    // Ends the request and drops its completion: nothing will be called.
    void Cancel() {
        cancelled_ = true;
        abortRequested_ = true;
    }
    bool IsDone() const { return done_; }
    // Received / expected bytes of the reply body, 0..1. Exactly 0 until the
    // first byte arrives; 1 once finished. With no length known, a small
    // positive value once bytes flow.
    float Progress() const;
    std::uint64_t BytesReceived() const { return received_; }
    const HttpRequest& Request() const { return request_; }
    // Valid once IsDone().
    const HttpResponse& Response() const { return response_; }

private:
    friend class HttpClient;
    friend struct HttpClientImpl;
    HttpRequest request_;
    Completion completion_;
    HttpResponse response_;
    std::atomic<bool> abortRequested_{false};
    bool cancelled_ = false;
    bool done_ = false;
    std::uint64_t received_ = 0;
    std::uint64_t expected_ = 0;
    void* easy_ = nullptr;       // CURL*
    void* headerList_ = nullptr; // curl_slist*
    char errorBuffer_[256] = {};
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The loop's client. ResetShared() drops it with every request it holds.
    static HttpClient& Shared();
    static void ResetShared();

    std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCall::Completion completion);
    std::shared_ptr<HttpCall> Get(std::string url, HttpCall::Completion completion);
    std::shared_ptr<HttpCall> Post(std::string url, std::string body,
                                   std::vector<std::pair<std::string, std::string>> headers,
                                   HttpCall::Completion completion);
    // Runs `fn` at the next Pump, in order with completions. For answers that are
    // ready at once (a cache hit) but must still not run inside the asking call.
    void Defer(std::function<void()> fn);

    // Advances transfers without blocking, then runs the completions that are due.
    void Pump();
    // Pumps until nothing is in flight or `seconds` of real time have passed.
    // For tests and shutdown only: the game pumps once a frame.
    void PumpUntilIdle(double seconds);

    // Aborts every request; completions run with Aborted at the next Pump.
    void AbortAll();
    // Drops every request and pending completion without calling anything.
    void CancelAll();
    // Requests not yet answered, and completions still to run (one may wait for work on another
    // thread, as a bundle's check does).
    size_t InFlight() const;

    // "Offline" is the link being unreachable, not the server being down: while
    // set, requests fail with Error at once (at the next Pump) without touching
    // the network. Set from the offline setting, or by a test.
    void SetOffline(bool offline) { offline_ = offline; }
    bool IsOffline() const { return offline_; }

    // Extra certificate authority file trusted beside the system ones' place
    // (tests with their own authority). Empty: the system store.
    void SetCaFile(std::string path) { caFile_ = std::move(path); }

private:
    friend struct HttpClientImpl;
    void Start(const std::shared_ptr<HttpCall>& call);
    void Finish(const std::shared_ptr<HttpCall>& call, HttpResponse response);

    void* multi_ = nullptr;                          // CURLM*
    std::vector<std::shared_ptr<HttpCall>> queued_;  // sent, not yet started
    std::vector<std::shared_ptr<HttpCall>> running_; // in the multi handle
    std::vector<std::function<void()>> ready_;       // completions due at the next delivery
    bool offline_ = false;
    std::string caFile_;
};

} // namespace eng
