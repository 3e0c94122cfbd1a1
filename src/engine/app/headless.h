#pragma once
// Frames without a display, for tests and tools: an offscreen software renderer of a given size,
// stepped at a given delta, with the picture of any frame at hand.
#include "engine/render/renderer.h"

#include <memory>
#include <string>

namespace eng {

class Headless {
public:
    Headless(int width, int height);
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    // Runs whole frames: logic, drawing, end of frame.
    void Step(int frames = 1, float seconds = 1.0f / 60.0f);
    // Draws the tree as it stands, without running a frame.
    void Draw();
    Image Pixels() const;
    bool Capture(const std::string& path) const;
    Renderer& Render() { return *renderer_; }

private:
    std::unique_ptr<Renderer> renderer_;
};

} // namespace eng
