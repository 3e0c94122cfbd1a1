/*
 * Sets up the engine's global state for one test or tool run, drives it frame by frame and puts it
 * back afterwards. The constructor resets the world, then points folders, dice, screen, input,
 * error reports and sound at its own settings. Step is the one place where frames run, and Run,
 * RunUntil and Drag are built on it. Because that state is shared by the process, two harnesses
 * alive at once would overwrite each other's settings.
 */
#include "engine/app/harness.h"

#include "engine/app/headless.h"
#include "engine/audio/audio.h"
#include "engine/io/file_writer.h"
#include "engine/io/folders.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

#include <atomic>
#include <chrono>
#include <unistd.h>

namespace eng {

namespace {
// The process id keeps parallel runs apart and the counter keeps harnesses within one process
// apart. The removal clears what an earlier process with the same id may have left.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto path = std::filesystem::temp_directory_path() /
                ("gablemoor-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}
} // namespace

Harness::Harness(HarnessOptions options)
    : options_(std::move(options)) {
    World::ResetAll();
    ownFolder_ = options_.folder.empty();
    folder_ = ownFolder_ ? FreshFolder() : options_.folder;
    Folders::SetData(folder_ / "data");
    Folders::SetCache(folder_ / "cache");
    Folders::SetConfig(folder_ / "config");
    Random::Seed(options_.seed);
    Screen::SetSize(options_.width, options_.height);
    Input::Install();
    // The sink captures this, which is why the destructor takes it away.
    World::SetErrorSink([this](std::string_view e) { errors_.emplace_back(e); });
    if (options_.loadContent) {
        std::string content = Folders::Content().string();
        // The packed art is read once per process: it is large and nothing changes it.
        if (SpriteAtlas::Count() == 0) SpriteAtlas::Load(content + "/art");
        // The recorder goes in before Init, which opens the real device when it finds no backend.
        Audio::UseBackend(std::make_unique<RecordingAudio>());
        Audio::Init(content);
    }
}

Harness::~Harness() {
    headless_.reset();
    World::SetErrorSink(nullptr);
    World::ResetAll();
    Folders::Reset();
    if (ownFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

void Harness::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        // Drained before the clock starts, so the wait does not count in the time given to the
        // watcher.
        if (options_.diskKeepsPace) FileWriter::Drain();
        const SceneId before = World::ActiveScene();
        const auto start = std::chrono::steady_clock::now();
        World::Frame(seconds);
        World::EndFrame();
        if (frameWatch_)
            frameWatch_(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                World::ActiveScene() != before);
    }
}

void Harness::Run(float seconds, float step) {
    // A part step still costs a whole frame: 0.6 seconds in steps of 0.25 runs three. The step
    // must be above zero, or the loop never ends.
    for (float t = 0.0f; t < seconds; t += step)
        Step(1, step);
}

bool Harness::RunUntil(const std::function<bool()>& done, float maxSeconds, float step) {
    for (float t = 0.0f; t < maxSeconds; t += step) {
        if (done()) return true;
        Step(1, step);
    }
    // Asked once more, so a condition met by the very last frame still counts.
    return done();
}

void Harness::Tap(glm::vec2 screen) { Input::InjectTap(screen); }

void Harness::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Input::InjectDown(from);
    // The press gets a frame of its own before the first move.
    Step();
    for (int i = 1; i <= frames; ++i) {
        // From x 0 to 100 in 4 frames the moves land on 25, 50, 75 and 100, so the last one is
        // exactly at the target.
        Input::InjectMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        Step();
    }
    // No frame follows: the lift is seen at the next Step the caller makes.
    Input::InjectUp(to);
}

glm::vec2 Harness::ScreenPointOf(const Object& object) {
    if (object.HasRect()) {
        for (Canvas* c : World::FindAllActive<Canvas>())
            if (c->IsRoot()) c->Refresh();
        glm::vec2 sum{0.0f};
        for (glm::vec2 p : RectScreenQuad(object))
            sum += p;
        // The mean of the four corners, which holds for a rotated rectangle too.
        return sum * 0.25f;
    }
    Camera* camera = Camera::Main();
    glm::vec3 world = object.Position();
    return camera ? camera->WorldToScreen({world.x, world.y}) : glm::vec2(world.x, world.y);
}

bool Harness::Capture(const std::string& path) {
    // Made at the first picture, so runs that take none need no renderer. It throws when none can
    // be made.
    if (!headless_) headless_ = std::make_unique<Headless>(options_.width, options_.height);
    headless_->Draw();
    return headless_->Capture(path);
}

} // namespace eng
