#pragma once
// Draws the tree with SDL_RenderGeometry, batched by texture and clip, into a window or into
// memory (no display needed). One renderer is current at a time; textures upload to it lazily.
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace eng {

// Which path draws a window: `Auto` takes the accelerated renderer unless it is a rasteriser that
// runs on the processor anyway, where the engine's own pixel loops cost a fraction of it.
enum class RendererChoice { Auto, Gpu, Software };
// "auto", "gpu" or "software"; nothing for any other text.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
// True when a GL renderer string names a rasteriser that runs on the processor.
bool IsProcessorRasterizer(std::string_view glRenderer);
// Whether a window draws with the engine's own software path, given the choice, whether an
// accelerated renderer could be made, and its GL renderer string (empty when it is not GL).
bool DrawsInSoftware(RendererChoice choice, bool accelerated, std::string_view glRenderer);
// The GL renderer string of this display, read in a short-lived child process, so that a
// rasteriser that goes unused leaves none of its libraries and memory behind in this one.
// Call it before SDL's video starts (the child makes its own connection); nothing when it
// cannot tell.
std::optional<std::string> ProbeGlRenderer();

struct DrawStats {
    std::size_t graphics = 0, triangles = 0, batches = 0;
    // Pixels the own pixel loops cleared and drew again: only where the frame differs from the last.
    std::size_t redrawnPixels = 0;
};

class Renderer {
public:
    // A window's renderer: accelerated with vsync when there is one worth having (see
    // RendererChoice), software otherwise.
    // `probedGl` is ProbeGlRenderer's answer, where there is one: a processor rasteriser is then
    // never made here at all.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, bool vsync,
                                               RendererChoice choice = RendererChoice::Auto,
                                               const std::optional<std::string>& probedGl = std::nullopt);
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
    // SDL's driver name, with the GL renderer string where there is one: "opengl (llvmpipe ...)".
    const std::string& Description() const { return description_; }
    // In software, frames are drawn by the engine's own pixel loops (much faster than SDL's
    // general blitters); off hands every batch to SDL, to check one against the other.
    void SetOwnPixelLoops(bool on) {
        ownLoops_ = on;
        drawn_.valid = false;
    }

private:
    Renderer() = default;
    void Submit(const DrawList& list);
    // Draws the finished frame again through the camera's screen material.
    void PostPass(const class ScreenMaterial& material);
    // The own pixel loops: only the parts of the frame that differ from the last one drawn.
    void SubmitOwn(SDL_Surface* pixels, const DrawList& list, std::uint32_t clear);
    // The pixels the own loops draw into, or null when SDL draws.
    SDL_Surface* OwnPixels() const;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr; // offscreen only
    SDL_Window* window_ = nullptr;
    DrawList list_;
    DrawStats stats_;
    // What the own pixel loops last left in the pixels, piece by piece as they drew it; the next
    // frame redraws only where its pieces differ. Invalid whenever anything else may have drawn.
    struct Piece {
        std::uint64_t texture = 0, version = 0; // 0: untextured
        ClipRect clip;
        int count = 0; // vertices: 3 for a triangle, 6 for a quad drawn as a rectangle
        Vertex vertices[6];
    };
    struct Drawn {
        bool valid = false;
        const void* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
        std::uint32_t clear = 0;
        std::vector<Piece> pieces;
    } drawn_;
    std::string description_;
    bool software_ = false;
    bool ownLoops_ = true;
};

// The frame drawn so far by the current renderer (say, from a routine after EndOfFrame):
// empty, with an error report, when there is no renderer.
Image ReadFrame();
bool CaptureFrame(const std::string& path);

} // namespace eng
