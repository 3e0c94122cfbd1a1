#include "monkey.h"

#include "app/app_setup.h"
#include "engine/app/app.h"
#include "engine/app/harness.h"
#include "engine/io/log.h"
#include "engine/net/http_client.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/framework/game_state.h"
#include "game/turn/timeline_manager.h"
#include "platform/url_opener.h"
#include "support/loopback_port.h"

#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <random>
#include <thread>
#include <unistd.h>

namespace playtest {

namespace {

constexpr double kStuckSeconds = 60.0;

void Mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }

// Something on screen a touch would reach: a live button, or the board open for a swap.
bool Answers() {
    auto* timeline = eng::World::FindActive<game::TimelineManager>();
    if (timeline && timeline->Current() == game::EventType::ReadyInput &&
        game::GameGlobalData::CURRENT_SCENE == game::GameGlobalData::INGAME_SCENE)
        return true;
    for (eng::Button* b : eng::World::FindAllActive<eng::Button>())
        if (b->IsInteractable()) return true;
    return false;
}

class Monkey {
public:
    explicit Monkey(const MonkeyOptions& o)
        : options_(o)
        , step_(o.frameMs / 1000.0f)
        , dice_(o.seed)
        , folder_(!o.folder.empty() ? std::filesystem::path(o.folder)
                                    : std::filesystem::temp_directory_path() /
                                          fmt::format("gablemoor-monkey-{}-{}", ::getpid(), o.seed)) {}
    ~Monkey() {
        app_.reset();
        std::error_code ec;
        if (options_.folder.empty()) std::filesystem::remove_all(folder_, ec);
    }

    PlayResult Run() {
        std::filesystem::create_directories(folder_);
        wallStart_ = std::chrono::steady_clock::now();
        Launch();
        double until = options_.minutes * 60.0, lastAnswer = 0.0, nextAct = 1.0;
        while (clock_ < until) {
            // The app closed itself: the player starts it again.
            if (eng::World::IsQuitting()) Launch();
            if (Answers()) lastAnswer = clock_;
            if (clock_ - lastAnswer > kStuckSeconds) {
                result_.outcome = Outcome::Hung;
                result_.reason = fmt::format("nothing took a touch for {:.0f} s, {:.0f} s into the run",
                                             kStuckSeconds, clock_);
                break;
            }
            if (clock_ >= nextAct && !options_.idle) {
                Act();
                nextAct = clock_ + Uniform(0.15, 1.2);
            }
            Step();
        }
        if (result_.outcome != Outcome::Hung) result_.outcome = Outcome::Won;
        result_.seconds = clock_;
        return result_;
    }

private:
    void Launch() {
        // Starting the app again: a fresh process state on the same data.
        app_.reset();
        // On a slow disk the writer takes its own time, as in the game.
        app_ = std::make_unique<eng::Harness>(eng::HarnessOptions{
            .seed = dice_(), .folder = folder_, .diskKeepsPace = options_.slowDiskMs == 0});
        eng::Log::SetConsoleEnabled(false);
        eng::Log::SetInfoEnabled(false);
        app::AppSettings settings;
        std::string error, help;
        // No server unless the run names one: the monkey's requests fail as on a phone out of
        // reach, even while a game beside it serves the default address.
        const std::string base = noServer_.Url(), server = "--server=" + base,
                          content = "--content-server=" + base + "/content/",
                          promotion = "--common-api=" + base + "/common/api.php";
        const char* argv[] = {"gablemoor", server.c_str(), content.c_str(), promotion.c_str()};
        app::LoadSettings(4, argv, settings, error, help);
        settings.dataFolder.clear(); // the harness's folder holds the data
        if (!options_.server.empty()) {
            // The files and the cross-promotion request come from the same server.
            settings.server = options_.server;
            settings.contentServer = options_.server + "/content/";
            settings.commonApi = options_.server + "/common/api.php";
        }
        if (!options_.folder.empty()) settings.deliveryLog = (folder_ / "delivered.log").string();
        settings.slowDiskMs = options_.slowDiskMs;
        app::ApplySettings(settings);
        app::LoadGameTables();
        // A link the monkey taps is recorded, never opened in a browser.
        platform::DesktopUrlOpener::Current().SetLauncher({});
        eng::HttpClient::Shared().SetOffline(offline_);
        app::RegisterScenes();
        eng::World::LoadScene("_0_Init");
    }

    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(dice_); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice_); }
    glm::vec2 AnyPoint() {
        return {static_cast<float>(Uniform(0.0, eng::Screen::Width())),
                static_cast<float>(Uniform(0.0, eng::Screen::Height()))};
    }

    void Act() {
        int roll = Pick(100);
        Mix(result_.trace, static_cast<std::uint64_t>(roll));
        if (roll < 50) {
            std::vector<eng::Button*> live;
            for (eng::Button* b : eng::World::FindAllActive<eng::Button>())
                if (b->IsInteractable()) live.push_back(b);
            Press(live.empty() ? AnyPoint()
                               : eng::Harness::ScreenPointOf(live[Pick(int(live.size()))]->GetObject()));
        } else if (roll < 65) {
            Press(AnyPoint());
        } else if (roll < 82) {
            glm::vec2 from = AnyPoint(), to = from + glm::vec2(Uniform(-120, 120), Uniform(-120, 120));
            eng::Input::InjectDown(from);
            Step();
            for (int i = 1; i <= 4; ++i) {
                eng::Input::InjectMove(from + (to - from) * (static_cast<float>(i) / 4.0f));
                Step();
            }
            eng::Input::InjectUp(to);
        } else if (roll < 90) {
            eng::Input::InjectKey(eng::Key::Back);
        } else if (roll < 94) {
            offline_ = !offline_;
            eng::HttpClient::Shared().SetOffline(offline_);
        } else if (roll < 98) {
            // The window loses focus for a moment, as when the phone rings.
            eng::World::SendFocus(false);
            eng::World::SendPause(true);
            for (int i = 0, n = Pick(30) + 1; i < n; ++i)
                Step();
            eng::World::SendPause(false);
            eng::World::SendFocus(true);
        } else {
            // Killed, as the system kills an app in the background: no quit, nothing saved on the way.
            Launch();
        }
    }

    void Press(glm::vec2 at) {
        eng::Input::InjectDown(at);
        Step();
        eng::Input::InjectUp(at);
    }

    void Step() {
        // As the real loop does: a quit the game asked for is sent between frames, and after a
        // quit no frame runs.
        if (eng::App::TakeQuitFromGame()) eng::World::SendQuit();
        if (eng::World::IsQuitting()) return;
        app_->Step(1, step_);
        clock_ += step_;
        if (options_.speed > 0)
            std::this_thread::sleep_until(wallStart_ +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(clock_ / options_.speed)));
    }

    MonkeyOptions options_;
    float step_;
    std::mt19937_64 dice_;
    std::filesystem::path folder_;
    std::unique_ptr<eng::Harness> app_;
    PlayResult result_;
    double clock_ = 0.0;
    bool offline_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    test_support::ClosedPort noServer_;
};

} // namespace

PlayResult RunMonkey(const MonkeyOptions& options) { return Monkey(options).Run(); }

std::string MonkeyReplayCommand(const MonkeyOptions& o) {
    std::string command =
        fmt::format("playtest monkey --seed {} --minutes {:g} --frame-ms {:g}", o.seed, o.minutes, o.frameMs);
    if (!o.server.empty()) command += " --server " + o.server;
    if (!o.folder.empty()) command += " --data " + o.folder;
    if (o.speed > 0) command += fmt::format(" --speed {:g}", o.speed);
    if (o.idle) command += " --idle";
    if (o.slowDiskMs > 0) command += fmt::format(" --slow-disk-ms {}", o.slowDiskMs);
    return command;
}

} // namespace playtest
