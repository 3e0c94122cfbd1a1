#pragma once
// A player's device and the real local server: the built gablemoor-server on a free port over a
// scratch database, and the whole game in the engine harness on a data folder that outlives a
// restart. Everything the journeys do goes through touches on what is on screen.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/goals/level_result_checker.h"
#include "game/input/hint_manager.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/net/data/user_info.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"
#include "platform/device.h"
#include "platform/url_opener.h"

#include "support/loopback_port.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace journeys {

namespace fs = std::filesystem;

using test_support::FreePort;
using test_support::PortAnswers;

inline fs::path BinFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

inline pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

inline void Stop(pid_t& pid, int signal) {
    if (pid <= 0) return;
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = 0;
}

class Journey : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("gablemoor-journey-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "device");
        port_ = FreePort();
        deviceId_ = std::string("journey-") + info->name();
    }

    void TearDown() override {
        app_.reset();
        StopServer();
        platform::Device::Reset();
        fs::remove_all(root_);
    }

    // `assets`: the tables the server answers from; empty for the game's own.
    void StartServer(const fs::path& assets = {}) {
        ASSERT_EQ(server_, 0);
        std::vector<std::string> args = {(BinFolder() / "gablemoor-server").string(),
                                         "--db",
                                         (root_ / "server.sqlite").string(),
                                         "--port",
                                         std::to_string(port_),
                                         "--content",
                                         (BinFolder().parent_path() / "content").string()};
        if (!assets.empty()) args.insert(args.end(), {"--assets", assets.string()});
        server_ = Spawn(args);
        ASSERT_GT(server_, 0) << "gablemoor-server is built beside the journeys";
        for (int i = 0; i < 500 && !PortAnswers(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(PortAnswers(port_)) << "the server did not start";
    }
    // As a crash or a pulled cable: the database commits each request, so nothing is lost.
    void StopServer() { Stop(server_, SIGKILL); }

    std::string ServerBase() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Starting the game: a fresh process state on the device's data folder.
    void Launch() {
        app_.reset();
        app_ = std::make_unique<eng::Harness>(
            eng::HarnessOptions{.seed = ++launches_, .folder = root_ / "device"});
        eng::Log::SetConsoleEnabled(false);
        eng::Log::SetInfoEnabled(false);
        platform::Device::SetUniqueId(deviceId_);
        app::AppSettings settings;
        std::string error, help;
        const std::string server = "--server=" + ServerBase();
        const std::string content = "--content-server=" + ServerBase() + "/content/";
        const char* argv[] = {"gablemoor", server.c_str(), content.c_str()};
        ASSERT_TRUE(app::LoadSettings(3, argv, settings, error, help)) << error;
        settings.dataFolder.clear(); // the harness's folder is the device's
        app::ApplySettings(settings);
        platform::DesktopUrlOpener::Current().SetLauncher({}); // a journey opens no browser
        app::RegisterScenes();
        eng::World::LoadScene("_0_Init");
    }

    // Game time passes frame by frame; real time passes too, for the server's replies.
    bool Until(const std::function<bool()>& done, float gameSeconds) {
        for (float t = 0; t < gameSeconds; t += kFrame) {
            if (done()) return true;
            app_->Step(1, kFrame);
            if (eng::HttpClient::Shared().InFlight() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void Wait(float gameSeconds) {
        Until([] { return false; }, gameSeconds);
    }

    // A button the player can press now, by its object's name.
    static eng::Button* Live(const std::string& name) {
        for (eng::Button* b : eng::World::FindAllActive<eng::Button>())
            if (b->IsInteractable() && b->GetObject().Name() == name) return b;
        return nullptr;
    }
    static std::string LiveButtons() {
        std::string out;
        for (eng::Button* b : eng::World::FindAllActive<eng::Button>())
            if (b->IsInteractable()) out += (out.empty() ? "" : ", ") + b->GetObject().Name();
        return out.empty() ? "none" : out;
    }
    // Waits for the button to be pressable, then taps its centre.
    ::testing::AssertionResult Press(const std::string& name, float gameSeconds = 20.0f) {
        if (!Until([&] { return Live(name) != nullptr; }, gameSeconds))
            return ::testing::AssertionFailure()
                   << "no button " << name << " in " << eng::World::ActiveSceneName()
                   << "; live: " << LiveButtons();
        app_->Tap(Live(name)->GetObject());
        app_->Step(2, kFrame);
        return ::testing::AssertionSuccess();
    }
    // Taps through a story that is playing, line by line.
    void TapThroughStory() {
        for (int i = 0; i < 60 && Until([] { return Live("Blocker") != nullptr; }, 3.0f); ++i) {
            app_->Tap(Live("Blocker")->GetObject());
            Wait(0.8f);
        }
    }
    // A design chosen for a slot is dragged onto the spot the arrow shows.
    ::testing::AssertionResult DragOntoItsSpot() {
        if (!Until([] { return eng::World::FindObject("DragIcon") && eng::World::FindObject("DropArea"); },
                   10.0f))
            return ::testing::AssertionFailure() << "no design to drag; live: " << LiveButtons();
        app_->Drag(eng::Harness::ScreenPointOf(*eng::World::FindObject("DragIcon")),
                   eng::Harness::ScreenPointOf(*eng::World::FindObject("DropArea")), 12);
        app_->Step(2, kFrame);
        return ::testing::AssertionSuccess();
    }
    // Taps the first of these buttons that shows, again and again, until the scene is reached.
    ::testing::AssertionResult TapOnTo(const std::string& scene, const std::vector<std::string>& buttons,
                                       float gameSeconds = 60.0f) {
        for (float t = 0; t < gameSeconds && eng::World::ActiveSceneName() != scene; t += 0.5f) {
            for (const auto& name : buttons)
                if (Live(name)) {
                    app_->Tap(Live(name)->GetObject());
                    break;
                }
            Wait(0.5f);
        }
        return InScene(scene, 1.0f);
    }
    void Look(const std::string& name) {
        ASSERT_TRUE(app_->Capture((root_ / (name + ".png")).string()));
        if (const char* keep = std::getenv("GABLEMOOR_JOURNEY_PICTURES"))
            fs::copy_file(root_ / (name + ".png"), fs::path(keep) / (name + ".png"),
                          fs::copy_options::overwrite_existing);
    }
    ::testing::AssertionResult InScene(const std::string& scene, float gameSeconds = 30.0f) {
        if (Until([&] { return eng::World::ActiveSceneName() == scene; }, gameSeconds))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "still in " << eng::World::ActiveSceneName()
                                             << " waiting for " << scene << "; live: " << LiveButtons();
    }

    static std::string ActivePopup() {
        game::PopupBase* p = game::PopupManager::Instance().GetActivePopup();
        return p ? p->GetObject().Name() : std::string();
    }
    static bool BoardTakesASwap() {
        return game::TimelineManager::Is(game::EventType::ReadyInput) && ActivePopup().empty();
    }
    static bool LevelEnded() {
        return game::LevelResultChecker::currentResult != game::CURRENT_LEVEL_RESULT::DEFAULT ||
               ActivePopup().find("Fail") != std::string::npos;
    }

    // Swaps as a player would, until the level ends: the tutorial's finger first, then any swap
    // the board offers. False (with a message) when the board stops answering.
    ::testing::AssertionResult PlayToTheEnd(int maxSwaps = 80) {
        for (int swaps = 0; swaps < maxSwaps; ++swaps) {
            if (!Until([] { return LevelEnded() || BoardTakesASwap() || Tutorial(); }, 60.0f))
                return ::testing::AssertionFailure()
                       << "the board never settled; popup '" << ActivePopup() << "', live: " << LiveButtons();
            if (LevelEnded()) return ::testing::AssertionSuccess();
            game::HexaObject *from = nullptr, *to = nullptr;
            if (auto* tutorial = Tutorial()) {
                if (Live("NextButtonImage")) {
                    if (auto r = Press("NextButtonImage"); !r) return r;
                    --swaps;
                    continue;
                }
                if (!tutorial->isSwapAction || tutorial->movePos.size() < 2) {
                    Wait(0.5f);
                    --swaps;
                    continue;
                }
                auto* board = game::GlobalDataManager::Instance();
                from = board->SelectBlock(tutorial->movePos[0].x, tutorial->movePos[0].y);
                to = board->SelectBlock(tutorial->movePos[1].x, tutorial->movePos[1].y);
            } else {
                auto* hints = eng::World::FindActive<game::HintManager>();
                if (!hints)
                    return ::testing::AssertionFailure() << "no hints in " << eng::World::ActiveSceneName();
                game::HintManagerLink::nowHintList = {};
                hints->CheckAllHint();
                const auto& hint = game::HintManagerLink::nowHintList;
                from = hint.isSet ? hint.moveBlock.Get() : nullptr;
                to = hint.isSet ? hint.targetBlock.Get() : nullptr;
            }
            if (!from || !to) return ::testing::AssertionFailure() << "a settled board with no swap to make";
            app_->Drag(eng::Harness::ScreenPointOf(from->GetObject()),
                       eng::Harness::ScreenPointOf(to->GetObject()));
            Wait(0.3f);
        }
        return ::testing::AssertionFailure() << "still playing after " << maxSwaps << " swaps";
    }
    static game::TutorialManager* Tutorial() {
        auto* t = eng::World::FindActive<game::TutorialManager>();
        return t && t->IsOverlayShown() ? t : nullptr;
    }

    // A new player's first start, by the tutorials' path: the story, the first design, the rent,
    // and level 1 won; it ends in the lobby with level 2 next.
    void FirstStartToLevelTwo() {
        Launch();
        ASSERT_TRUE(InScene("_1_Login"));
        ASSERT_TRUE(Press("StartButton", 60.0f));
        ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
        TapThroughStory();
        ASSERT_TRUE(Press("SlotButton"));
        ASSERT_TRUE(DragOntoItsSpot());
        ASSERT_TRUE(Press("Confirm"));
        TapThroughStory();
        Look("confirmed");
        ASSERT_TRUE(Press("RentalFeeButton"));
        ASSERT_TRUE(Press("Claim"));
        Wait(2.0f);
        TapThroughStory();
        ASSERT_TRUE(Press("StartButton"));
        ASSERT_TRUE(Press("Start"));
        ASSERT_TRUE(InScene("Ingame_LandScape"));
        ASSERT_TRUE(PlayToTheEnd());
        ASSERT_EQ(game::LevelResultChecker::currentResult, game::CURRENT_LEVEL_RESULT::SUCCESS);
        Look("won");
        ASSERT_TRUE(TapOnTo("_2_Lobby", {"TabToSkip", "OK"}));
        TapThroughStory();
        Look("back");
        ASSERT_EQ(CurrentLevel(), 2);
    }
    // From the lobby: the next level started and played to its end, back in the lobby.
    void PlayTheNextLevel(game::CURRENT_LEVEL_RESULT expected = game::CURRENT_LEVEL_RESULT::SUCCESS) {
        ASSERT_TRUE(Press("StartButton"));
        ASSERT_TRUE(Press("Start"));
        ASSERT_TRUE(InScene("Ingame_LandScape"));
        ASSERT_TRUE(PlayToTheEnd());
        ASSERT_EQ(game::LevelResultChecker::currentResult, expected);
        ASSERT_TRUE(TapOnTo("_2_Lobby", {"TabToSkip", "OK"}));
        TapThroughStory();
    }

    static int Lives() {
        auto& user = game::DataManager::Instance()->userInfoContainer;
        return user && user->lifeData ? user->lifeData->life_count : -1;
    }
    static int CurrentLevel() {
        auto& user = game::DataManager::Instance()->userInfoContainer;
        return user ? user->myInfo.GetCurrentGameLevel() : -1;
    }
    std::string DeviceFile(const std::string& name) const {
        return eng::ReadFile(root_ / "device" / "data" / name).value_or("");
    }

    static constexpr float kFrame = 1.0f / 30.0f;
    fs::path root_;
    std::unique_ptr<eng::Harness> app_;
    pid_t server_ = 0;
    int port_ = 0;
    std::uint64_t launches_ = 0;
    std::string deviceId_;
};

} // namespace journeys
