/*
 * Runs world frames against an offscreen renderer, drawing each one after its logic and before its
 * end of frame.
 */
#include "engine/app/headless.h"

#include "engine/scene/world.h"

#include <stdexcept>

namespace eng {

Headless::Headless(int width, int height)
    : renderer_(Renderer::Offscreen(width, height)) {
    // Thrown here so the other methods can use the renderer without a null check.
    if (!renderer_) throw std::runtime_error("no offscreen renderer");
}

Headless::~Headless() = default;

void Headless::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        World::Frame(seconds);
        renderer_->Draw();
        World::EndFrame();
    }
}

void Headless::Draw() { renderer_->Draw(); }

Image Headless::Pixels() const { return renderer_->ReadPixels(); }

bool Headless::Capture(const std::string& path) const { return renderer_->Capture(path); }

} // namespace eng
