#include "engine/app/app.h"

#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

#include <SDL.h>
#include <algorithm>
#include <csignal>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unistd.h>

namespace eng {

namespace {
volatile std::sig_atomic_t signalled = 0;
extern "C" void OnSignal(int) { signalled = 1; }

constexpr float kMinAspect = 4.0f / 3.0f, kMaxAspect = 20.0f / 9.0f;
// Two frames at 60 a second: a frame longer than this is seen as a hitch.
constexpr float kSlowFrame = 0.033f;

// Milliseconds since the process started, from the kernel's record (to a hundredth of a second,
// loading the libraries included); negative where that is not known.
double MsSinceLaunch() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::size_t close = line.rfind(')'); // the name in brackets may hold spaces
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(line.substr(close + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field)
        fields >> skipped;
    unsigned long long startTicks = 0;
    double uptime = 0.0;
    std::ifstream("/proc/uptime") >> uptime;
    if (!(fields >> startTicks) || uptime <= 0.0) return -1.0;
    return (uptime - static_cast<double>(startTicks) / static_cast<double>(::sysconf(_SC_CLK_TCK))) * 1000.0;
}
} // namespace

App::App(AppOptions options)
    : options_(std::move(options)) {}

App::~App() {
    if (sdlStarted_) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        signalled = 0;
    }
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool App::Open() {
    // Our own handlers: the quit must run through the world, not as a bare SDL event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Asked before this process starts its own video, which the probe must not share.
    std::optional<std::string> gl;
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (options_.renderer == RendererChoice::Auto && !(wanted && std::string_view(wanted) == "offscreen"))
        gl = ProbeGlRenderer();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        World::ReportException(std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Without a display, the window's pixels stay in memory: no GL context behind them.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "offscreen")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
        World::ReportException(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 480, 360);
    renderer_ = Renderer::ForWindow(window_, options_.vsync, options_.renderer, gl);
    if (!renderer_) return false;
    lastCounter_ = fpsSince_ = SDL_GetPerformanceCounter();
    return true;
}

void App::SetEventHandler(std::function<void(const SDL_Event&)> handler) { handler_ = std::move(handler); }

void App::KeepAspect() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect > kMaxAspect)
        SDL_SetWindowSize(window_, static_cast<int>(h * kMaxAspect), h);
    else if (aspect < kMinAspect)
        SDL_SetWindowSize(window_, w, static_cast<int>(w / kMinAspect));
}

void App::HandleEvent(const SDL_Event& e) {
    if (handler_) {
        try {
            handler_(e);
        } catch (...) {
            World::ReportException("event handler");
        }
    }
    if (e.type == SDL_QUIT) quitRequested_ = true;
    if (e.type == SDL_APP_WILLENTERBACKGROUND) {
        // The system may end a process in the background without a word: what leaving saved
        // must be on disk before it gets there.
        if (focused_) {
            focused_ = false;
            World::SendFocus(false);
            World::SendPause(true);
        }
        FileWriter::Drain();
        return;
    }
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        quitRequested_ = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!focused_) {
            focused_ = true;
            World::SendFocus(true);
            World::SendPause(false);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (focused_) {
            focused_ = false;
            World::SendFocus(false);
            World::SendPause(true);
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        KeepAspect();
        break;
    default:
        break;
    }
}

bool App::RunFrame() {
    if (quit_) return false;
    // The game quit by itself (its exit button): the objects have been told, so no frame may follow.
    if (World::IsQuitting()) {
        quit_ = true;
        return false;
    }
    SDL_Event e;
    bool waiting = options_.pauseWhenUnfocused && !focused_;
    // In the background, sleep on the event queue instead of running frames.
    if (waiting ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e)) {
        HandleEvent(e);
        while (SDL_PollEvent(&e))
            HandleEvent(e);
    }
    if (signalled || TakeQuitFromGame()) quitRequested_ = true;
    if (quitRequested_) {
        World::SendQuit(); // every object still lives here
        quit_ = true;
        return false;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    float dt = static_cast<float>((now - lastCounter_) / freq);
    if (options_.pauseWhenUnfocused && !focused_) {
        lastCounter_ = now; // the time away is not played
        return true;
    }
    lastCounter_ = now;
    // A frame's length shows at the start of the next one: it is the previous frame's.
    if (options_.logFps && sinceLoad_ >= 0 && dt > kSlowFrame)
        Log::Info("app", fmt::format("slow frame {:.0f} ms, {} after the load of {}", dt * 1000.0, sinceLoad_,
                                     World::ActiveSceneName()));
    World::Frame(dt);
    if (World::ActiveScene() != scene_) {
        scene_ = World::ActiveScene();
        sinceLoad_ = 0;
    } else if (sinceLoad_ >= 0) {
        ++sinceLoad_;
    }
    renderer_->Draw();
    World::EndFrame(); // end-of-frame work may still read the frame back
    renderer_->Present();
    if (!shown_) { // the start-up budget is counted to this picture
        shown_ = true;
        if (double ms = MsSinceLaunch(); ms >= 0.0)
            Log::Info("app", fmt::format("first picture {:.0f} ms after launch", ms));
    }
    if (options_.logFps) {
        ++fpsFrames_;
        if (now - fpsSince_ >= SDL_GetPerformanceFrequency()) {
            Log::Info("app",
                      fmt::format("{:.1f} fps", fpsFrames_ * freq / static_cast<double>(now - fpsSince_)));
            fpsSince_ = now;
            fpsFrames_ = 0;
        }
    }

    // Sleep out the rest of the frame when vsync did not (or ran faster than the cap).
    if (options_.maxFps > 0) {
        double spent = (SDL_GetPerformanceCounter() - now) / freq;
        double budget = 1.0 / options_.maxFps;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    return true;
}

int App::Run() {
    if (!window_ && !Open()) return 1;
    while (RunFrame()) {
    }
    return 0;
}

} // namespace eng
