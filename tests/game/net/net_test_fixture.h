#pragma once
// The real local server (the built gablemoor-server beside this test program) on a free port over
// a scratch database, and the game's real client, data cache and frame loop in front of it.
#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "engine/net/http_client.h"
#include "engine/scene/world.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/scene_controller.h"
#include "game/net/network_client.h"
#include "game/net/network_core.h"
#include "game/net/network_message_functions.h"
#include "platform/device.h"

#include "support/loopback_port.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace game::test {

namespace fs = std::filesystem;

using test_support::PortAnswers;

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        root_ = fs::temp_directory_path() / ("gablemoor-net-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "cache");
        fs::create_directories(root_ / "content");
        eng::Folders::SetData(root_ / "data");
        eng::Folders::SetCache(root_ / "cache");
        eng::Preferences::ResetShared();
        platform::Device::SetUniqueId(
            "device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        platform::Device::SetReachable([] { return true; });
        port_ = reserved_.Port();
        RestoreRun();
    }

    // What a run of the game sets up before its first frame: the server address, the scenes and
    // the scene controller.
    void RestoreRun() {
        NetworkClient::SetServerBase("http://127.0.0.1:" + std::to_string(port_));
        for (auto s : {EnumSceneNames::_0_Init, EnumSceneNames::_1_Login, EnumSceneNames::_2_Lobby})
            eng::World::RegisterScene(std::string(SceneName(s)),
                                      [this, s] { ++scenesBuilt_[static_cast<int>(s)]; });
        MakeController();
    }

    void TearDown() override {
        eng::World::ResetAll();
        StopServer();
        platform::Device::Reset();
        eng::Folders::Reset();
        eng::Preferences::ResetShared();
        fs::remove_all(root_);
    }

    void MakeController() {
        auto* holder = eng::Object::Create("DoNotDestroyObjects_Init_Controller");
        holder->DontDestroyOnLoad();
        holder->Add<SceneController>();
    }

    void StartServer() {
        fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "gablemoor-server";
        ASSERT_TRUE(fs::exists(exe)) << exe << " is built with the game's tests";
        std::vector<std::string> args = {
            exe.string(),          "--db",      (root_ / "server.sqlite").string(), "--port",
            std::to_string(port_), "--content", (root_ / "content").string()};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&server_, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        for (int i = 0; i < 500 && !PortAnswers(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(PortAnswers(port_)) << "the server did not start";
    }

    void StopServer() {
        if (server_ <= 0) return;
        ::kill(server_, SIGKILL); // the database commits each request, so nothing is lost
        int status = 0;
        ::waitpid(server_, &status, 0);
        server_ = 0;
    }

    static void Step() {
        eng::World::Frame(0.02f);
        eng::World::EndFrame();
    }

    // Steps frames (real time passes too, for the HTTP replies) until the condition holds.
    static bool RunUntil(const std::function<bool()>& condition, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Step();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // A started client and a loaded data cache, as the login scene has them.
    static NetworkCore& StartClient() {
        DataManager::Instance()->InitAllData();
        NetworkClient* client = NetworkClient::Instance();
        NetworkClient::StartNetworkThread();
        return *client->Core();
    }

    // The device's account on the server: a login whose reply becomes the user container.
    static bool Login() {
        bool done = false, ok = false;
        NetworkMessageFunctions::Net_Login(
            [&](bool result) {
                done = true;
                ok = result;
            },
            "", "");
        return RunUntil([&] { return done; }) && ok;
    }

    // The file on disk once the writer has done what is queued.
    std::string FileText(const std::string& name) const {
        eng::FileWriter::Drain();
        return eng::ReadFile(root_ / "data" / name).value_or("");
    }

    fs::path root_;
    pid_t server_ = 0;
    test_support::ReservedPort reserved_; // the server's, held from before it starts
    int port_ = 0;
    int scenesBuilt_[6] = {};
};

} // namespace game::test
