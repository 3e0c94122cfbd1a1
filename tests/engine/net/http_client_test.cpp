/*
 * Drives the HTTP client against a real server on the loopback address and checks when completions
 * run, which outcome each failure gets, and how abort, cancel, progress and certificate checks
 * behave. A test registers completions that write into its own locals, then calls PumpUntil or
 * PumpUntilIdle, which run them on the test's thread. The server's handlers run on other threads,
 * so the counter and the release flag they share with the fixture are atomic. Raw sockets stand in
 * where a server must stay silent or be absent.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "test_server.h"

namespace {

using namespace std::chrono_literals;

// Tests done before the first pump and again after each pump, so a condition that already holds
// costs nothing. The deadline turns a completion that does not come into a false return instead of
// a hang, which is why callers wrap this in ASSERT_TRUE.
bool PumpUntil(eng::HttpClient& client, const std::function<bool()>& done, double seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.Pump();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A listening socket that never answers: TCP connects, nothing more.
class SilentPort {
public:
    // The zeroed address leaves the port at 0, so the kernel picks a free one and getsockname has
    // to read it back. With a backlog and no accept, the kernel still completes the TCP connection
    // itself, and the peer then waits for bytes that do not come.
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 8);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

int ClosedPort() {
    // The return value is read before the destructor closes the socket, so the number belongs to a
    // port that was free a moment ago and has no listener now. Connecting to it is refused at once
    // instead of timing out.
    SilentPort port;
    return port.Port(); // closed again when `port` goes
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server->Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("hi", "text/plain");
        });
        server->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        // Joins what arrived with bars so that one string checks both headers and the body: X-Key
        // k1 with a JSON body comes back as k1|application/json|{...}.
        server->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Key") + "|" + req.get_header_value("Content-Type") + "|" +
                                req.body,
                            "text/plain");
        });
        // Holds the reply for up to 300 * 10 ms = 3 s, longer than the timeouts under test, yet
        // ends within about 10 ms once release is set.
        server->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !release; ++i)
                std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        server->Get("/drip", [](const httplib::Request&, httplib::Response& res) {
            // httplib calls the provider again with a growing offset until 10000 bytes are
            // written: ten chunks, at offsets 0 to 9000. The 300 ms pause before the first leaves
            // time to see no bytes at all, and the 20 ms before each chunk leaves time to see a
            // partial body.
            res.set_content_provider(10000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) std::this_thread::sleep_for(300ms);
                                         std::string chunk(1000, 'd');
                                         std::this_thread::sleep_for(20ms);
                                         sink.write(chunk.data(), chunk.size());
                                         return true;
                                     });
        });
        server.Start();
    }
    void TearDown() override {
        // Set first, so that a handler still waiting in /slow returns and the join in Stop does
        // not sit out its 3 s. The calls are cancelled next because their completions refer to
        // locals of a test body that has already ended.
        release = true;
        client.CancelAll();
        clientOwner.reset(); // closes kept-alive connections, so the server stops at once
        server.Stop();
    }

    test::TestServer server;
    // Owned through a pointer so that TearDown can destroy the client ahead of the server. The
    // reference below is bound to the pointee, so it must be declared after the owner and not be
    // used once the owner is reset.
    std::unique_ptr<eng::HttpClient> clientOwner = std::make_unique<eng::HttpClient>();
    eng::HttpClient& client = *clientOwner;
    std::atomic<int> hits{0};
    std::atomic<bool> release{false};
};

TEST_F(HttpTest, CompletionsRunOnlyFromPump) {
    int calls = 0;
    eng::HttpResponse got;
    auto call = client.Get(server.Url("/hello"), [&](const eng::HttpResponse& r) {
        ++calls;
        got = r;
    });
    EXPECT_EQ(calls, 0);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(calls, 0); // nothing moves between pumps
    // The count is still zero after 100 ms, so the request itself waits for a pump, not just its
    // completion.
    EXPECT_EQ(hits, 0);
    ASSERT_TRUE(PumpUntil(client, [&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.outcome, eng::HttpOutcome::Finished);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "hi");
    EXPECT_TRUE(call->IsDone());
    EXPECT_EQ(call->Progress(), 1.0f);
    // A further pump must not deliver the finished call a second time.
    client.Pump();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, RepliesOfAnyStatusAreFinishedWithTheirBody) {
    eng::HttpResponse missing, echo;
    client.Get(server.Url("/missing"), [&](const eng::HttpResponse& r) { missing = r; });
    client.Post(server.Url("/echo"), R"({"messageIdx":1})",
                {{"Content-Type", "application/json"}, {"X-Key", "k1"}},
                [&](const eng::HttpResponse& r) { echo = r; });
    // Both requests are in flight together here, and each completion fills its own response.
    client.PumpUntilIdle(5);
    EXPECT_EQ(missing.outcome, eng::HttpOutcome::Finished);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "nope");
    // Finished means that a reply arrived, whatever its status, while Ok also looks at the status:
    // the 404 is Finished but not Ok.
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(echo.Ok());
    EXPECT_EQ(echo.body, R"(k1|application/json|{"messageIdx":1})");
}

TEST_F(HttpTest, FailuresAreToldApart) {
    SilentPort silent;
    struct Case {
        const char* what;
        std::string url;
        double connectTimeout, timeout;
        bool offline;
        eng::HttpOutcome want;
    };
    // In the two timeout rows the limit meant to fire is 0.3 s and the other is 2 s or 5 s. Ending
    // within 1.5 s therefore shows that the intended limit fired, and the outcome shows that it
    // was reported as the right kind.
    const Case cases[] = {
        {"slow reply", server.Url("/slow"), 2, 0.3, false, eng::HttpOutcome::TimedOut},
        {"handshake never done", "https://127.0.0.1:" + std::to_string(silent.Port()) + "/", 0.3, 5, false,
         eng::HttpOutcome::ConnectionTimedOut},
        {"server down", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 2, 2, false,
         eng::HttpOutcome::Error},
        {"offline", server.Url("/hello"), 2, 2, true, eng::HttpOutcome::Error},
        {"not http", "file:///etc/passwd", 2, 2, false, eng::HttpOutcome::Error},
    };
    for (const auto& c : cases) {
        // Set on each pass, so that the offline row does not carry over into the row after it.
        client.SetOffline(c.offline);
        eng::HttpRequest request;
        request.url = c.url;
        request.connectTimeoutSeconds = c.connectTimeout;
        request.timeoutSeconds = c.timeout;
        std::optional<eng::HttpResponse> got;
        auto started = std::chrono::steady_clock::now();
        client.Send(request, [&](const eng::HttpResponse& r) { got = r; });
        ASSERT_TRUE(PumpUntil(client, [&] { return got.has_value(); })) << c.what;
        EXPECT_EQ(got->outcome, c.want)
            << c.what << ": " << eng::HttpOutcomeName(got->outcome) << " " << got->error;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 1.5s) << c.what;
    }
    // The offline row is the one that asks for /hello, the sole route that counts hits.
    EXPECT_EQ(hits, 0); // offline never reached the server
}

TEST_F(HttpTest, AbortAndCancel) {
    std::vector<eng::HttpOutcome> outcomes;
    int cancelledCalls = 0;
    auto aborted =
        client.Get(server.Url("/slow"), [&](const eng::HttpResponse& r) { outcomes.push_back(r.outcome); });
    auto cancelled = client.Get(server.Url("/slow"), [&](const eng::HttpResponse&) { ++cancelledCalls; });
    // One pump gets both requests under way, so that the calls below stop running transfers and
    // not merely queued ones.
    client.Pump();
    aborted->Abort();
    cancelled->Cancel();
    EXPECT_TRUE(outcomes.empty()); // not inside Abort either
    // Abort still owes its caller a completion, delivered by the next pump with the outcome
    // Aborted. Cancel owes none, which the count at the end checks.
    client.Pump();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], eng::HttpOutcome::Aborted);
    // Lets the slow handlers answer, so a late reply to the cancelled call would show up as a
    // completion.
    release = true;
    client.PumpUntilIdle(2);
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpTest, CompletionsMaySendCancelAndOutliveTheirCall) {
    std::vector<std::string> order;
    std::shared_ptr<eng::HttpCall> slow =
        client.Get(server.Url("/slow"), [&](const eng::HttpResponse&) { order.push_back("slow"); });
    {
        // The caller keeps no handle: the client owns the call until it is done.
        client.Get(server.Url("/hello"), [&](const eng::HttpResponse& first) {
            order.push_back("first " + first.body);
            // Cancels another call and drops the test's handle to it from inside a completion, so
            // the client has to tolerate its set of calls changing while it delivers one.
            slow->Cancel();
            slow.reset();
            client.Get(server.Url("/missing"), [&](const eng::HttpResponse& second) {
                order.push_back("second " + std::to_string(second.status));
            });
            EXPECT_EQ(order.size(), 1u); // the new request does not complete inside its send
        });
    }
    ASSERT_TRUE(PumpUntil(client, [&] { return order.size() >= 2; }));
    // With the handler free to answer, a cancelled call that was still alive would add "slow" to
    // the order.
    release = true;
    client.PumpUntilIdle(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first hi", "second 404"}));
}

TEST_F(HttpTest, ProgressIsZeroUntilTheFirstByte) {
    auto call = client.Get(server.Url("/drip"), {});
    bool sawZeroBeforeBytes = false, sawPartial = false;
    // The predicate runs before the first pump, so the zero case is seen at least once. Later
    // passes land between chunks, where progress must lie strictly between 0 and 1.
    ASSERT_TRUE(PumpUntil(client, [&] {
        if (call->BytesReceived() == 0) {
            EXPECT_EQ(call->Progress(), 0.0f);
            sawZeroBeforeBytes = true;
        } else if (!call->IsDone()) {
            EXPECT_GT(call->Progress(), 0.0f);
            EXPECT_LT(call->Progress(), 1.0f);
            sawPartial = true;
        }
        return call->IsDone();
    }));
    EXPECT_TRUE(sawZeroBeforeBytes);
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(call->Response().body.size(), 10000u);
    EXPECT_EQ(call->Progress(), 1.0f);
}

class HttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/gablemoor_tls_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        cert = (dir / "cert.pem").string();
        key = (dir / "key.pem").string();
        // Makes a self-signed certificate with the openssl command, which must be on the path. The
        // address is listed as a subjectAltName because the client connects by IP and the name
        // check needs a match, and -nodes leaves the key unencrypted so that the server can load
        // it without a passphrase.
        std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                              "-addext subjectAltName=IP:127.0.0.1 -keyout " +
                              key + " -out " + cert + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string cert, key;
};

TEST_F(HttpsTest, UntrustedCertificateIsRefusedAndATrustedOneWorks) {
    test::TestServer server(cert, key);
    server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure", "text/plain");
    });
    server.Start();
    // Declared after the server and so destroyed before it, which closes kept-alive connections
    // before the server stops.
    eng::HttpClient client;
    std::optional<eng::HttpResponse> refused, accepted;
    client.Get(server.Url("/hello", "https"), [&](const eng::HttpResponse& r) { refused = r; });
    ASSERT_TRUE(PumpUntil(client, [&] { return refused.has_value(); }));
    EXPECT_EQ(refused->outcome, eng::HttpOutcome::Error) << refused->error;
    EXPECT_TRUE(refused->body.empty());

    // A self-signed certificate is its own issuer, so the same file serves as the CA. The same
    // client is used again, so the new setting has to apply to requests sent after an earlier
    // refusal.
    client.SetCaFile(cert);
    client.Get(server.Url("/hello", "https"), [&](const eng::HttpResponse& r) { accepted = r; });
    ASSERT_TRUE(PumpUntil(client, [&] { return accepted.has_value(); }));
    EXPECT_TRUE(accepted->Ok()) << accepted->error;
    EXPECT_EQ(accepted->body, "secure");
    client.CancelAll();
}

} // namespace
