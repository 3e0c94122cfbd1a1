#pragma once
// The whole engine with no window, for tests and tools: a fresh process state, a stepped clock,
// seeded dice, injected touches and the picture of any frame. Errors reported through the world
// are collected, so a missing sprite, sound or template fails whoever checks them.
#include "engine/scene/object.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Headless;

struct HarnessOptions {
    int width = 1280;
    int height = 720;
    std::uint64_t seed = 1;
    // Loads the packaged art and the sound catalogue (sounds play into a recorder, not a device).
    bool loadContent = true;
    // Data and cache folders; empty makes a fresh temporary folder, removed afterwards.
    std::filesystem::path folder{};
    // The disk keeps pace with the stepped clock: what one frame queued with the file writer is
    // on disk before the next begins, so that a seed and its touches replay the same. Off, the
    // writer takes its own time, as in the game (a slow disk under test).
    bool diskKeepsPace = true;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Whole frames of logic at a fixed step; nothing is drawn unless a picture is asked for. The
    // time a frame takes leaves out the wait for the disk before it (diskKeepsPace).
    void Step(int frames = 1, float seconds = 1.0f / 60.0f);
    // Runs after each frame with the wall time it took, in milliseconds, and whether a scene's
    // load finished in it: a frame that waits (for the disk, say) shows here.
    void WatchFrameTimes(std::function<void(double ms, bool loaded)> watch) {
        frameWatch_ = std::move(watch);
    }
    void Run(float seconds, float step = 1.0f / 60.0f);
    // Steps until `done` holds; false when `maxSeconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds, float step = 1.0f / 60.0f);

    // Touches in screen pixels (origin top-left), seen at the next frame.
    void Tap(glm::vec2 screen);
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 8);
    // Where an object is on screen: the centre of its UI rectangle, or its world position.
    static glm::vec2 ScreenPointOf(const Object& object);
    void Tap(const Object& object) { Tap(ScreenPointOf(object)); }

    // Draws the tree as it stands and writes a PNG.
    bool Capture(const std::string& path);
    const std::vector<std::string>& Errors() const { return errors_; }
    void ClearErrors() { errors_.clear(); }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::unique_ptr<Headless> headless_;
    HarnessOptions options_;
    std::filesystem::path folder_;
    bool ownFolder_ = false;
    std::vector<std::string> errors_;
    std::function<void(double, bool)> frameWatch_;
};

} // namespace eng
