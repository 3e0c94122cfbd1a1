#pragma once
// A player's device and the real local server: the built gablemoor-server on a free port over a
// scratch database, and the whole game in the engine harness on a data folder that outlives a
// restart. Everything it does goes through touches on what is on screen. The journeys and the
// tour both drive the game through it.
#include "engine/app/harness.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace eng {
class Button;
}
namespace game {
class TutorialManager;
}

namespace test_support {
class ReservedPort;
}

namespace playtest {

class Player {
public:
    // `root` is emptied and holds the device's folder and the server's database.
    Player(std::filesystem::path root, std::string deviceId, int width = 1280, int height = 720);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // `assets`: the tables the server answers from, `levels`: the level records it serves; empty
    // for the game's own.
    bool StartServer(const std::filesystem::path& assets = {}, const std::filesystem::path& levels = {});
    // As a crash or a pulled cable: the database commits each request, so nothing is lost.
    void StopServer();
    bool ServerUp() const { return server_ > 0; }
    std::string ServerBase() const;

    // Starting the game: a fresh process state on the device's data folder, in the scene the
    // settings name (the start-up scene unless a flag such as --first-scene says otherwise).
    void Launch(const std::vector<std::string>& flags = {});
    // A packaged level's puzzle scene opened straight, offline, from the packaged data, in a
    // fresh process state (the device's data untouched).
    bool LaunchLevel(int level);
    // The game closed, its process state gone.
    void Close() { app_.reset(); }
    eng::Harness& App() { return *app_; }
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path DeviceFolder() const { return root_ / "device"; }

    // Game time passes frame by frame; real time passes too, for the server's replies.
    bool Until(const std::function<bool()>& done, float gameSeconds);
    void Wait(float gameSeconds);
    // While on, the waits draw every other frame as a slow screen would, so that what the game
    // reads back from the screen (a screenshot) is of that moment; off, only pictures are drawn.
    void DrawWhileWaiting(bool on) { drawWhileWaiting_ = on; }
    // Runs after every frame that a wait or a press lets pass, to watch the game as it goes.
    void WatchEachFrame(std::function<void()> watch) { watch_ = std::move(watch); }
    // From the next launch on: every frame's wall time (Harness::WatchFrameTimes), and every
    // durable write this many milliseconds slower, as on a slow disk (the game's own setting),
    // with the file writer on its own time, as in the game.
    void WatchFrameTimes(std::function<void(double ms, bool loaded)> watch) {
        frameWatch_ = std::move(watch);
    }
    void SlowDisk(int ms) { slowDiskMs_ = ms; }

    // A button the player can press now, by its object's name.
    static eng::Button* Live(const std::string& name);
    static std::string LiveButtons();
    static std::string ActivePopup();
    static bool BoardTakesASwap();
    static bool LevelEnded();
    static game::TutorialManager* Tutorial();

    // Each of these answers false when the game did not answer, and says why in Error().
    // Waits for the button to be pressable, then taps its centre.
    bool Press(const std::string& name, float gameSeconds = 20.0f);
    // A design chosen for a slot is dragged onto the spot the arrow shows.
    bool DragOntoItsSpot();
    // Taps the first of these buttons that shows, again and again, until the scene is reached.
    bool TapOnTo(const std::string& scene, const std::vector<std::string>& buttons,
                 float gameSeconds = 60.0f);
    bool InScene(const std::string& scene, float gameSeconds = 30.0f);
    // Swaps as a player would, until the level ends: the tutorial's finger first, then any swap
    // the board offers; `eachStep` sees each tutorial step first.
    bool PlayToTheEnd(int maxSwaps = 80, const std::function<void()>& eachStep = {});
    // The tutorial step that shows, taken as the player takes it: Next, the item button, the
    // item's target, or the swap the finger shows.
    bool TakeTutorialStep();
    // Taps through a story that is playing, line by line; `eachLine` sees each line first.
    void TapThroughStory(const std::function<void()>& eachLine = {});
    const std::string& Error() const { return error_; }

    static constexpr float kFrame = 1.0f / 30.0f;

private:
    bool Fail(std::string why);

    std::filesystem::path root_;
    std::string deviceId_;
    int width_, height_;
    std::unique_ptr<eng::Harness> app_;
    pid_t server_ = 0;
    std::unique_ptr<test_support::ReservedPort> reserved_; // the server's, held from before it starts
    int port_ = 0;
    std::uint64_t launches_ = 0;
    bool drawWhileWaiting_ = false;
    std::function<void()> watch_;
    std::function<void(double, bool)> frameWatch_;
    int slowDiskMs_ = 0;
    std::uint64_t frames_ = 0;
    std::string error_;
};

} // namespace playtest
