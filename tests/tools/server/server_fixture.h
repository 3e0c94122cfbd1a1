#pragma once
// A real server on 127.0.0.1 and a free port, over a scratch database, content
// folder and copy of the tables, talked to through a real HTTP client.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "game_server.h"

namespace srv::test {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("gablemoor-server-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        fs::copy(fs::path(GABLEMOOR_ASSETS_DIR) / "tables", root_ / "assets" / "tables",
                 fs::copy_options::recursive);
        fs::create_directories(root_ / "content");
    }

    void TearDown() override {
        StopServer();
        fs::remove_all(root_);
    }

    // A server over this test's folders, set up but not yet bound.
    std::unique_ptr<GameServer> MakeServer(int port, const std::string& db = "server.sqlite") {
        auto server = std::make_unique<GameServer>();
        ServerConfig config;
        config.port = port;
        config.assetsDir = root_ / "assets";
        config.contentDir = root_ / "content";
        config.dbPath = root_ / "db" / db;
        config.keepJournal = journal_;
        std::string error;
        EXPECT_TRUE(server->Init(config, error)) << error;
        return server;
    }

    void StartServer() {
        server_ = MakeServer(0);
        port_ = server_->Bind();
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->Listen(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client_->set_connection_timeout(5);
        client_->set_read_timeout(5);
    }

    void StopServer() {
        if (!server_) return;
        server_->Stop();
        thread_.join();
        client_.reset();
        server_.reset();
    }

    // The envelope every request starts with, in the client's member order.
    static Json Envelope(int idx, int type, const std::string& uri, const std::string& tvUid,
                         const std::string& device = "device-A") {
        Json msg;
        msg["messageIdx"] = idx;
        msg["messageType"] = type;
        msg["version"] = 100;
        msg["uri"] = uri;
        msg["tv_uid"] = tvUid;
        msg["device_id"] = device;
        msg["device"] = "android";
        msg["isFromFailedCache"] = false;
        return msg;
    }

    struct Reply {
        int status = 0;
        Json body;
    };

    Reply PostRaw(const std::string& uri, const std::string& body) {
        auto res = client_->Post(("/api" + uri).c_str(), body, "application/json");
        if (!res) return {};
        return {res->status, Json::parse(res->body, nullptr, false)};
    }

    Reply Post(const Json& msg) { return PostRaw(msg["uri"].get<std::string>(), msg.dump()); }

    // Logs the device in and answers the user record.
    Json Login(const std::string& tvUid = "", const std::string& device = "device-A") {
        Json msg = Envelope(queryIdx_++, 102, "/auth/login", tvUid, device);
        msg["adID"] = "";
        msg["fb_uid"] = "";
        Reply reply = Post(msg);
        EXPECT_EQ(reply.status, 200);
        return reply.body["data"];
    }

    fs::path root_;
    bool journal_ = false; // the servers started from now on journal what they apply
    std::unique_ptr<GameServer> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    int port_ = 0;
    int queryIdx_ = 1;
};

} // namespace srv::test
