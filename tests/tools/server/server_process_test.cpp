// The built gablemoor-server itself, as ./play starts it, on a port of the test's own over a
// scratch database: a hostile request is answered and the server goes on serving.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "json_fields.h"
#include "support/loopback_port.h"

extern char** environ;

namespace srv::test {
namespace {

namespace fs = std::filesystem;

class ServerProcess : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("gablemoor-server-process-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "content");
        const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "gablemoor-server";
        ASSERT_TRUE(fs::exists(exe)) << exe << " is built with the server's tests";
        std::vector<std::string> args = {
            exe.string(), "--db",      (root_ / "server.sqlite").string(), "--port",
            port(),       "--content", (root_ / "content").string()};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        for (int i = 0; i < 500 && !Listening(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(Listening()) << "the server did not start";
    }

    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        fs::remove_all(root_);
    }

    std::string port() const { return std::to_string(port_.Port()); }

    // The server's own answer, not merely the reserved port taking the connection.
    bool Listening() {
        httplib::Client client("127.0.0.1", port_.Port());
        client.set_connection_timeout(0, 200000);
        return static_cast<bool>(client.Get("/content/none"));
    }

    // Whether the process is still there (it has not died).
    bool Alive() {
        int status = 0;
        return ::waitpid(pid_, &status, WNOHANG) == 0;
    }

    static std::string Envelope(int idx, int type, const std::string& uri) {
        Json msg;
        msg["messageIdx"] = idx;
        msg["messageType"] = type;
        msg["version"] = 100;
        msg["uri"] = uri;
        msg["tv_uid"] = "";
        msg["device_id"] = "device-A";
        msg["device"] = "android";
        return msg.dump();
    }

    fs::path root_;
    test_support::ReservedPort port_;
    pid_t pid_ = 0;
};

// Each array one inside the next took one more frame of a recursive walk, past the stack's end.
TEST_F(ServerProcess, AnswersABodyNestedTwoHundredThousandDeepAndGoesOnServing) {
    std::string login = Envelope(1, 102, "/auth/login");
    login.pop_back();
    std::string body =
        login + R"(,"adID":"","fb_uid":"","x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    ASSERT_GT(body.size(), 400000u);
    httplib::Client client("127.0.0.1", port_.Port());
    client.set_read_timeout(10);
    auto deep = client.Post("/api/auth/login", body, "application/json");
    ASSERT_TRUE(deep) << "no answer: " << httplib::to_string(deep.error());
    EXPECT_EQ(deep->status, 400);
    Json answer = Json::parse(deep->body, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << deep->body;
    EXPECT_EQ(answer["result"], false);
    EXPECT_EQ(answer["error"], 99999);

    std::string version = Envelope(2, 100, "/auth/version");
    version.pop_back();
    auto next = client.Post("/api/auth/version", version + R"(,"locale":"en"})", "application/json");
    ASSERT_TRUE(next) << "the server stopped answering";
    EXPECT_EQ(next->status, 200);
    EXPECT_TRUE(Alive());
}

} // namespace
} // namespace srv::test
