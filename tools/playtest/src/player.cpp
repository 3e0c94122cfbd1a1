/*
 * Runs a game client and a separate server process side by side, and works the client through
 * injected taps and drags. Launch and LaunchLevel each replace the harness in app_, and whatever
 * advances frames afterwards needs one of them to have run. Until is the clock beneath the waits:
 * it steps frames, runs the watcher and gives real time to replies and disk writes. Press, InScene
 * and PlayToTheEnd wait through it and then act on what the scene holds at that moment. Failures
 * leave their text in error_ and come back as false.
 */
#include "player.h"

#include "level_play.h"

#include "app/app_setup.h"
#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/net/http_client.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/goals/level_result_checker.h"
#include "game/input/hint_manager.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/input/ui_manager.h"
#include "game/turn/timeline_manager.h"
#include "platform/device.h"
#include "platform/url_opener.h"

#include "support/loopback_port.h"

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this; Spawn hands it on so that the child inherits the
// environment.
extern char** environ;

namespace playtest {

namespace fs = std::filesystem;

namespace {

// Found through the running executable, so the working directory does not matter. It relies on
// Linux's /proc, and read_symlink throws if the link can't be read.
fs::path BinFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Returns the child's pid, or 0 when it could not be started. The first argument must be the
// program's path, as posix_spawn does not search PATH. A pid says only that a process exists,
// which is why StartServer goes on to poll the port.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    // argv wants writable char pointers, so they point into the copy, which must stay alive and
    // unchanged until the spawn returns.
    for (auto& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

} // namespace

// The port is settled here for the object's whole life, so ServerBase is valid before the server
// starts and stays the same when it is restarted. port_ reads from reserved_, so reserved_ has to
// stay declared ahead of it in the class.
Player::Player(fs::path root, std::string deviceId, int width, int height)
    : root_(std::move(root))
    , deviceId_(std::move(deviceId))
    , width_(width)
    , height_(height)
    , reserved_(std::make_unique<test_support::ReservedPort>())
    , port_(reserved_->Port()) {
    fs::remove_all(root_);
    fs::create_directories(DeviceFolder());
}

// The game and the server both go before the folder they keep their files in. The error_code form
// of remove_all reports failure without throwing, as a destructor must not throw.
Player::~Player() {
    app_.reset();
    StopServer();
    platform::Device::Reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

// Always false, so a caller can write `return Fail(...)` or `ok || Fail(...)`. A later success
// does not clear the text, so it means something only right after a false.
bool Player::Fail(std::string why) {
    error_ = std::move(why);
    return false;
}

bool Player::StartServer(const fs::path& assets, const fs::path& levels) {
    if (server_ > 0) return Fail("the server is already up");
    std::vector<std::string> args = {(BinFolder() / "gablemoor-server").string(),
                                     "--db",
                                     (root_ / "server.sqlite").string(),
                                     "--port",
                                     std::to_string(port_),
                                     "--content",
                                     (BinFolder().parent_path() / "content").string()};
    if (!assets.empty()) args.insert(args.end(), {"--assets", assets.string()});
    if (!levels.empty()) args.insert(args.end(), {"--levels", levels.string()});
    server_ = Spawn(args);
    if (server_ <= 0) return Fail("gablemoor-server is not built beside " + BinFolder().string());
    // Up to 500 tries 10 ms apart, so about five seconds of sleep before giving up. After a
    // timeout server_ still holds the pid, and StopServer has to run before another start.
    for (int i = 0; i < 500 && !test_support::PortAnswers(port_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return test_support::PortAnswers(port_) || Fail("the server did not start");
}

void Player::StopServer() {
    if (server_ <= 0) return;
    ::kill(server_, SIGKILL);
    // Waiting for the killed child blocks until it is really gone and reaps it, so no zombie is
    // left and a restart does not overlap the old process.
    int status = 0;
    ::waitpid(server_, &status, 0);
    server_ = 0;
}

std::string Player::ServerBase() const { return "http://127.0.0.1:" + std::to_string(port_); }

void Player::Launch(const std::vector<std::string>& flags) {
    // Destroyed first on purpose: assigning over it would build the new harness while the old one
    // was still alive.
    app_.reset();
    // The first launch gets seed 1, the next 2, with LaunchLevel counting on the same counter, so
    // the same sequence of launches gets the same seeds.
    app_ = std::make_unique<eng::Harness>(eng::HarnessOptions{.width = width_,
                                                              .height = height_,
                                                              .seed = ++launches_,
                                                              .folder = DeviceFolder(),
                                                              .diskKeepsPace = slowDiskMs_ == 0});
    eng::Log::SetConsoleEnabled(false);
    eng::Log::SetInfoEnabled(false);
    // The HTTP client is shared and LaunchLevel switches it offline, so a normal launch has to
    // switch it back.
    eng::HttpClient::Shared().SetOffline(false);
    platform::Device::SetUniqueId(deviceId_);
    app::AppSettings settings;
    std::string error, help;
    // These strings are named because argv keeps bare pointers into them until LoadSettings has
    // read them.
    const std::string server = "--server=" + ServerBase();
    const std::string content = "--content-server=" + ServerBase() + "/content/";
    const std::string promotion = "--common-api=" + ServerBase() + "/common/api.php";
    const std::string slowDisk = "--slow-disk-ms=" + std::to_string(slowDiskMs_);
    std::vector<const char*> argv = {"gablemoor", server.c_str(), content.c_str(), promotion.c_str(),
                                     slowDisk.c_str()};
    for (const std::string& flag : flags)
        argv.push_back(flag.c_str());
    app::LoadSettings(static_cast<int>(argv.size()), argv.data(), settings, error, help);
    settings.dataFolder.clear(); // the harness's folder is the device's
    if (frameWatch_) app_->WatchFrameTimes(frameWatch_);
    app::ApplySettings(settings);
    app::LoadGameTables();
    platform::DesktopUrlOpener::Current().SetLauncher({}); // a player driven here opens no browser
    app::RegisterScenes();
    eng::World::LoadScene(settings.firstScene);
}

bool Player::LaunchLevel(int level) {
    app_.reset();
    app_ = std::make_unique<eng::Harness>(
        eng::HarnessOptions{.width = width_, .height = height_, .seed = ++launches_});
    eng::Log::SetConsoleEnabled(false);
    eng::Log::SetInfoEnabled(false);
    eng::HttpClient::Shared().SetOffline(true);
    // An empty string means the level opened; anything else is the reason it did not.
    std::string why = OpenLevelScene(level);
    return why.empty() || Fail(why);
}

// The condition is tested before each frame and once more at the end, so one met by the last frame
// still counts, and one already true costs no frame. With zero seconds it is tested once and no
// frame runs.
bool Player::Until(const std::function<bool()>& done, float gameSeconds) {
    for (float t = 0; t < gameSeconds; t += kFrame) {
        if (done()) return true;
        app_->Step(1, kFrame);
        if (watch_) watch_();
        if (drawWhileWaiting_ && ++frames_ % 2 == 0) app_->Capture((root_ / "frame.png").string());
        // While a slow disk works, game time keeps to the wall clock, as it does in the game.
        if (slowDiskMs_ > 0 && eng::FileWriter::Pending() > 0)
            std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
        else if (eng::HttpClient::Shared().InFlight() > 0 || eng::FileWriter::Pending() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

void Player::Wait(float gameSeconds) {
    Until([] { return false; }, gameSeconds);
}

// The first match, or null. It does not tell whether something covers the button; Press checks
// that. Look it up again after frames have passed, as the object may be gone.
eng::Button* Player::Live(const std::string& name) {
    for (eng::Button* b : eng::World::FindAllActive<eng::Button>())
        if (b->IsInteractable() && b->GetObject().Name() == name) return b;
    return nullptr;
}

std::string Player::LiveButtons() {
    std::string out;
    for (eng::Button* b : eng::World::FindAllActive<eng::Button>())
        if (b->IsInteractable()) out += (out.empty() ? "" : ", ") + b->GetObject().Name();
    return out.empty() ? "none" : out;
}

std::string Player::ActivePopup() {
    game::PopupBase* p = game::PopupManager::Instance().GetActivePopup();
    return p ? p->GetObject().Name() : std::string();
}

bool Player::BoardTakesASwap() {
    return game::TimelineManager::Is(game::EventType::ReadyInput) && ActivePopup().empty();
}

// A popup with "Fail" in its name ends the level too, even while the result is still DEFAULT.
bool Player::LevelEnded() {
    return game::LevelResultChecker::currentResult != game::CURRENT_LEVEL_RESULT::DEFAULT ||
           ActivePopup().find("Fail") != std::string::npos;
}

game::TutorialManager* Player::Tutorial() {
    auto* t = eng::World::FindActive<game::TutorialManager>();
    return t && t->IsOverlayShown() ? t : nullptr;
}

bool Player::Press(const std::string& name, float gameSeconds) {
    // As a player would: once the button is there and no layer drawn above its own (a loading
    // cover, a popup) takes the touch.
    const auto reachable = [&] {
        eng::Button* button = Live(name);
        if (!button) return false;
        const eng::Object& object = button->GetObject();
        const eng::Graphic* top = eng::EventSystem::Raycast(eng::Harness::ScreenPointOf(object));
        // The topmost hit may be the button itself, something inside it such as a label, or
        // anything on the same canvas. Only a hit on another canvas counts as covering it.
        return top && (&top->GetObject() == &object || top->GetObject().IsChildOf(&object) ||
                       top->GetObject().GetInParent<eng::Canvas>() == object.GetInParent<eng::Canvas>());
    };
    if (!Until(reachable, gameSeconds))
        return Fail("no button " + name + " to press in " + eng::World::ActiveSceneName() +
                    "; live: " + LiveButtons());
    // Until returns straight after a successful test, with no frame in between, so the button is
    // still there to be found.
    app_->Tap(Live(name)->GetObject());
    app_->Step(2, kFrame);
    return true;
}

void Player::TapThroughStory(const std::function<void()>& eachLine) {
    // Ends once no Blocker has shown for three seconds of game time, or after 60 taps.
    for (int i = 0; i < 60 && Until([] { return Live("Blocker") != nullptr; }, 3.0f); ++i) {
        if (eachLine) eachLine();
        // The line may have ended the story while it was looked at.
        if (eng::Button* blocker = Live("Blocker")) app_->Tap(blocker->GetObject());
        Wait(0.8f);
    }
}

bool Player::DragOntoItsSpot() {
    if (!Until([] { return eng::World::FindObject("DragIcon") && eng::World::FindObject("DropArea"); },
               10.0f))
        return Fail("no design to drag; live: " + LiveButtons());
    app_->Drag(eng::Harness::ScreenPointOf(*eng::World::FindObject("DragIcon")),
               eng::Harness::ScreenPointOf(*eng::World::FindObject("DropArea")), 12);
    app_->Step(2, kFrame);
    return true;
}

bool Player::TapOnTo(const std::string& scene, const std::vector<std::string>& buttons, float gameSeconds) {
    // Each turn is half a second of game time, so the default 60 seconds gives at most 120 turns.
    for (float t = 0; t < gameSeconds && eng::World::ActiveSceneName() != scene; t += 0.5f) {
        // The order of the list is a priority: only the first live button is tapped in a turn,
        // then the scene is looked at again.
        for (const auto& name : buttons)
            if (Live(name)) {
                app_->Tap(Live(name)->GetObject());
                break;
            }
        Wait(0.5f);
    }
    // Allows one more second for the scene to arrive, and supplies the error text if it does not.
    return InScene(scene, 1.0f);
}

bool Player::InScene(const std::string& scene, float gameSeconds) {
    if (Until([&] { return eng::World::ActiveSceneName() == scene; }, gameSeconds)) return true;
    return Fail("still in " + eng::World::ActiveSceneName() + " waiting for " + scene +
                "; live: " + LiveButtons());
}

// The cases run from the most specific sign to the least: Next, an item to pick, an item's single
// target, a swap. With no overlay shown there is nothing to do, and that counts as success.
bool Player::TakeTutorialStep() {
    game::TutorialManager* tutorial = Tutorial();
    if (!tutorial) return true;
    if (Live("NextButtonImage")) return Press("NextButtonImage");
    auto onScreen = [](game::DataPos c) {
        glm::vec2 p = game::ObjectUtils::GetPos(c.x, c.y);
        return eng::Camera::Main()->WorldToScreen({p.x, p.y + 0.03f});
    };
    const auto& row = tutorial->currentTutorial;
    if (row && row->item_index > 0) {
        // The item button, as the player presses it: its target step follows.
        if (auto* bar = eng::World::FindActive<game::UIManager>())
            bar->UseItem(row->item_index == 15 ? 6 : row->item_index);
        app_->Step(2, kFrame);
        return true;
    }
    if (row && row->is_action != 0 && tutorial->movePos.size() == 1) {
        // An item's target, held for a few frames.
        app_->Drag(onScreen(tutorial->movePos[0]), onScreen(tutorial->movePos[0]), 4);
        Wait(0.5f);
        return true;
    }
    // No touch is called for at this point, so time passes and the caller looks again.
    if (!tutorial->isSwapAction || tutorial->movePos.size() < 2) {
        Wait(0.5f);
        return true;
    }
    app_->Drag(onScreen(tutorial->movePos[0]), onScreen(tutorial->movePos[1]));
    Wait(0.3f);
    return true;
}

bool Player::PlayToTheEnd(int maxSwaps, const std::function<void()>& eachStep) {
    int waits = 0;
    for (int swaps = 0; swaps < maxSwaps; ++swaps) {
        if (!Until([] { return LevelEnded() || BoardTakesASwap() || Tutorial(); }, 60.0f))
            return Fail("the board never settled; popup '" + ActivePopup() + "', live: " + LiveButtons());
        if (LevelEnded()) return true;
        if (Tutorial()) {
            // A step is not a swap of the player's own; a step that never moves on is.
            if (++waits > 200) return Fail("a tutorial step that never moves on");
            if (eachStep) eachStep();
            if (!TakeTutorialStep()) return false;
            // Cancels the loop's own increment, so tutorial steps do not use up maxSwaps. They are
            // bounded by `waits` instead, which runs over the whole level and is not reset between
            // steps.
            --swaps;
            continue;
        }
        auto* hints = eng::World::FindActive<game::HintManager>();
        if (!hints) return Fail("no hints in " + eng::World::ActiveSceneName());
        // A hint on show is stopped first, as a touch stops it: dropped, its rocking would run on.
        hints->StopHint();
        // Emptied before the search, so that what is read below comes from this board and not from
        // an earlier hint.
        game::HintManagerLink::nowHintList = game::HintList{};
        hints->CheckAllHint();
        const auto& hint = game::HintManagerLink::nowHintList;
        game::HexaObject* from = hint.isSet ? hint.moveBlock.Get() : nullptr;
        game::HexaObject* to = hint.isSet ? hint.targetBlock.Get() : nullptr;
        if (!from || !to) return Fail("a settled board with no swap to make");
        app_->Drag(eng::Harness::ScreenPointOf(from->GetObject()),
                   eng::Harness::ScreenPointOf(to->GetObject()));
        // Until tests before its first frame, so without this pause the next turn could still see
        // the board as it stood before the swap.
        Wait(0.3f);
    }
    return Fail("still playing after " + std::to_string(maxSwaps) + " swaps");
}

} // namespace playtest
