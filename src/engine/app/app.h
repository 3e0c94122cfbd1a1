#pragma once
// The application loop: a resizable window, and frames of events, logic, drawing and the end of
// frame, with a sleep between frames. Window close, SIGTERM and SIGINT become the world's quit
// event while every object still lives; then the loop ends cleanly.
#include "engine/render/renderer.h"
#include "engine/scene/static.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

union SDL_Event;
struct SDL_Window;

namespace eng {

struct AppOptions {
    std::string title = "Gablemoor";
    int width = 1440, height = 1080;
    bool vsync = true;
    int maxFps = 60;
    // Frames stop while the window is in the background, as on a phone.
    bool pauseWhenUnfocused = true;
    RendererChoice renderer = RendererChoice::Auto;
    // Logs the frames shown in each second ("app: 60 fps"), and each frame that took longer than
    // 33 ms with its place after the last scene load, for the cost benchmark.
    bool logFps = false;
};

class App {
public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window and its renderer; false (with an error report) when that fails.
    bool Open();
    // Sees every event before the frame runs; the input layer reads touches and keys here.
    void SetEventHandler(std::function<void(const SDL_Event&)> handler);
    // Runs frames until a quit; returns the exit code.
    int Run();
    // One turn of the loop; false once the app has quit.
    bool RunFrame();
    void RequestQuit() { quitRequested_ = true; }
    // A quit the game asks for itself (its exit button), from inside a frame: the loop sends it
    // between frames, as a window close, so the frame under way still finds every object.
    static void RequestQuitFromGame() { gameQuitRequested_ = true; }
    // True once for each request; for a loop of its own, as the tools drive.
    static bool TakeQuitFromGame() { return std::exchange(gameQuitRequested_.Value(), false); }
    Renderer* GetRenderer() const { return renderer_.get(); }

private:
    void HandleEvent(const SDL_Event& e);
    void KeepAspect();
    AppOptions options_;
    std::function<void(const SDL_Event&)> handler_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    unsigned long long lastCounter_ = 0, fpsSince_ = 0;
    int fpsFrames_ = 0;
    // The frame just run, counted from the frame that finished the last scene load (0).
    unsigned scene_ = 0;
    long sinceLoad_ = -1;
    bool quitRequested_ = false, quit_ = false, focused_ = true, sdlStarted_ = false, shown_ = false;
    static inline Static<bool> gameQuitRequested_{
        false}; // a quit asked for in one test is not the next one's
};

} // namespace eng
