#pragma once
// Draws the tree with SDL_RenderGeometry, batched by texture and clip, into a window or into
// memory (no display needed). One renderer is current at a time; textures upload to it lazily.
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace eng {

struct DrawStats {
    std::size_t graphics = 0, triangles = 0, batches = 0;
};

class Renderer {
public:
    // A window's renderer: accelerated with vsync when there is one, software otherwise.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, bool vsync);
    // A software renderer into memory of that size, for tests and tools.
    static std::unique_ptr<Renderer> Offscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();
    // Bumped whenever a renderer comes or goes, so uploaded copies know they are stale.
    static unsigned Generation();

    // Takes the output size as Screen's size (window resized, or offscreen).
    void SyncScreenSize();
    // Clears with the camera's colour and draws every visible graphic, back to front.
    void Draw();
    // Shows the frame (windows only); read back before this.
    void Present();
    // The pixels of the frame drawn so far.
    Image ReadPixels() const;
    // Writes the frame drawn so far as a PNG.
    bool Capture(const std::string& path) const;
    const DrawStats& Stats() const { return stats_; }
    SDL_Renderer* Native() const { return renderer_; }
    bool IsSoftware() const { return software_; }
    // In software, frames are drawn by the engine's own pixel loops (much faster than SDL's
    // general blitters); off hands every batch to SDL, to check one against the other.
    void SetOwnPixelLoops(bool on) { ownLoops_ = on; }

private:
    Renderer() = default;
    void Submit(const DrawList& list);
    // The pixels the own loops draw into, or null when SDL draws.
    SDL_Surface* OwnPixels() const;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr; // offscreen only
    SDL_Window* window_ = nullptr;
    DrawList list_;
    DrawStats stats_;
    bool software_ = false;
    bool ownLoops_ = true;
};

// The frame drawn so far by the current renderer (say, from a routine after EndOfFrame):
// empty, with an error report, when there is no renderer.
Image ReadFrame();
bool CaptureFrame(const std::string& path);

} // namespace eng
