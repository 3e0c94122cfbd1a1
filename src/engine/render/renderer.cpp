/*
 * Makes an SDL renderer for a window or an offscreen surface and draws the collected graphics with
 * it. Draw fills one DrawList through the graphics' Emit and then goes one of two ways: SubmitOwn
 * rasterises into a software surface and repaints just the places that changed since the last
 * frame, while Submit hands the batches to SDL. drawn_ records what the surface holds, so code
 * that writes those pixels in another way must mark it invalid. The current renderer and a
 * generation number are shared by the whole process. For a window, Present follows Draw.
 */
#include "engine/render/renderer.h"

#include "engine/io/log.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/soft_raster.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"
#include "engine/scene/world.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__linux__) && !defined(__ANDROID__)
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace eng {

// Submit and PostPass cast Vertex arrays to SDL_Vertex without copying; these checks stop the
// build if the layouts drift apart.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
Renderer* current = nullptr;
// Rises when a renderer is installed or destroyed, so a holder of SDL textures can compare numbers
// and see that its textures went with their renderer.
unsigned generation = 1;

void Install(Renderer* r) {
    current = r;
    ++generation;
}
} // namespace

Renderer* Renderer::Current() { return current; }
unsigned Renderer::Generation() { return generation; }

// The match is exact and case-sensitive; other text gives nullopt and leaves the default to the
// caller.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "gpu") return RendererChoice::Gpu;
    if (text == "software") return RendererChoice::Software;
    return std::nullopt;
}

bool IsProcessorRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Mesa's rasterisers; the oldest one calls itself "Software Rasterizer".
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

// An explicit Gpu choice keeps even a GL that runs on the processor: "llvmpipe" gives true for
// Auto and false for Gpu. Without acceleration the choice does not matter.
bool DrawsInSoftware(RendererChoice choice, bool accelerated, std::string_view glRenderer) {
    if (!accelerated || choice == RendererChoice::Software) return true;
    return choice == RendererChoice::Auto && IsProcessorRasterizer(glRenderer);
}

namespace {
// The GL renderer string of a GL-based SDL renderer (its context is current once it is made);
// empty for any other kind.
std::string GlRendererString(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The prefix covers SDL's "opengl" as well as its "opengles" drivers. For other kinds no GL
    // context is current, so glGetString must not be called.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = get ? get(GL_RENDERER) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}
} // namespace

std::optional<std::string> ProbeGlRenderer() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The GL context is made in a forked child, so a driver that hangs or crashes does so there
    // and the caller's SDL state is untouched. The answer comes back through this pipe.
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The first character tells the cases apart: "=" precedes a real renderer string, "?"
        // means there is none. A child that dies early sends nothing, which also ends as nullopt.
        std::string answer = "?"; // no GL context could be had
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (w && SDL_GL_CreateContext(w)) {
                using GetString = const GLubyte*(APIENTRY*)(GLenum);
                auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                const GLubyte* text = get ? get(GL_RENDERER) : nullptr;
                if (text) answer = "=" + std::string(reinterpret_cast<const char*>(text));
            }
        }
        [[maybe_unused]] auto written = ::write(fds[1], answer.data(), answer.size());
        ::_exit(0); // none of the parent's exit work, nor SDL's
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    // A display that does not answer within two seconds is left to the usual way.
    std::string answer;
    // One deadline for the whole answer: an answer arriving in parts does not restart the two
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (char buffer[256];;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        // Waits for the time that is left. A timeout returns 0 and an error -1, and both end the
        // loop with what has been read so far.
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // A read of 0 is the normal end: the child has exited and its end of the pipe is closed.
        // This works because the parent closed its own write end above; otherwise the loop would
        // run until the deadline.
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (answer.size() > 1 && answer[0] == '=') return answer.substr(1);
    return std::nullopt;
#else
    return std::nullopt;
#endif
}

// Tries an accelerated renderer unless something rules it out, then falls back to SDL's software
// one. Returns null, after a report, if that fails too. A renderer that succeeds becomes the
// current one; the window is not destroyed with it and must outlive it.
std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, bool vsync, RendererChoice choice,
                                              const std::optional<std::string>& probedGl) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = window;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // The display-less driver has no GPU worth trying: draw in software straight away.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool headless = driver && std::string_view(driver) == "offscreen";
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // SDL's own driver hint outranks the caller's choice, Gpu included.
    if (asked && std::string_view(asked) == "software") choice = RendererChoice::Software;
    // With an answer from the probe a GL that runs on the processor is turned down before a
    // renderer is made for it.
    if (probedGl && DrawsInSoftware(choice, true, *probedGl)) {
        Log::Info("render", "the GL renderer (" + *probedGl + ") runs on the processor: drawing in software");
        choice = RendererChoice::Software;
    }
    if (!headless && choice != RendererChoice::Software) {
        r->renderer_ = SDL_CreateRenderer(window, -1, flags);
        if (!r->renderer_) Log::Info("render", std::string("no accelerated renderer: ") + SDL_GetError());
    }
    std::string gl = r->renderer_ ? GlRendererString(r->renderer_) : "";
    // The same question asked of the live renderer, for when there was no probe answer or it named
    // another GL. The renderer is destroyed first because SDL allows one per window.
    if (r->renderer_ && DrawsInSoftware(choice, true, gl)) {
        Log::Info("render", "the GL renderer (" + gl + ") runs on the processor: drawing in software");
        SDL_DestroyRenderer(r->renderer_);
        r->renderer_ = nullptr;
    }
    if (!r->renderer_) {
        // A software renderer shows the window's pixels as they are: left to its default, SDL
        // would copy them through a GL texture each frame as well.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        // Otherwise the description below would name the GL renderer that was just turned down.
        gl.clear();
    }
    if (!r->renderer_) {
        World::ReportException(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    bool known = SDL_GetRendererInfo(r->renderer_, &info) == 0;
    // Read from what SDL made rather than from the choice; OwnPixels and the splitting in Submit
    // depend on it.
    r->software_ = known && (info.flags & SDL_RENDERER_SOFTWARE);
    r->description_ = known ? info.name : "unknown";
    if (!gl.empty()) r->description_ += " (" + gl + ")";
    Log::Info("render", "drawing with " + r->description_);
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    Install(r.get());
    // Publishes the size at once, so code that asks Screen before the first Draw gets this
    // renderer's size.
    r->SyncScreenSize();
    return r;
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    // One of the two formats that OwnPixels accepts, so an offscreen frame can be drawn by the own
    // pixel loops.
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->target_) r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
    // A failed surface leaves renderer_ null as well, so this one check covers both steps.
    if (!r->renderer_) {
        World::ReportException(std::string("cannot create an offscreen renderer: ") + SDL_GetError());
        return nullptr;
    }
    r->software_ = true;
    r->description_ = "software";
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    Install(r.get());
    r->SyncScreenSize();
    return r;
}

Renderer::~Renderer() {
    list_.Clear();
    // A newer renderer may have been installed since; it stays current when this older one goes.
    if (current == this) current = nullptr;
    ++generation; // the renderer takes its textures with it
    // The renderer draws into target_, so it is destroyed before the surface is freed.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

void Renderer::SyncScreenSize() {
    int w = 0, h = 0;
    // Asks for the output size in pixels, which on high-density displays can differ from the
    // window's size.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
}

namespace {

ClipRect Intersect(ClipRect a, ClipRect b) {
    // A disabled rectangle means no limit, so the other one wins unchanged.
    if (!a.enabled) return b;
    if (!b.enabled) return a;
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give an enabled one of size 0, not a disabled one: x 0..10 with
    // 20..30 gives width max(0, 10 - 20) = 0. Draw skips such a graphic, where a disabled clip
    // would show it whole.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
}

// Masks above a graphic: unrotated ones become the clip rectangle, the first rotated one a
// clip polygon (inside its bounding box), and the first kept outside a polygon cut away.
void MaskClip(const Graphic& g, const Canvas* canvas, DrawList& list) {
    // One list serves the whole frame, so the previous graphic's clipping has to be removed first.
    list.clip = {};
    list.clipPolygon.clear();
    list.cutPolygon.clear();
    std::vector<MaskArea> masks; // allocates only for a masked graphic
    MasksAbove(g.GetObject(), canvas, masks);
    for (const MaskArea& area : masks) {
        const auto& q = area.quad;
        if (area.outside) {
            if (list.cutPolygon.empty()) list.cutPolygon.assign(q.begin(), q.end());
            continue;
        }
        glm::vec2 mn = q[0], mx = q[0];
        for (auto& p : q) {
            mn = glm::min(mn, p);
            mx = glm::max(mx, p);
        }
        // Two cases, because a quarter turn makes the first edge vertical but still leaves a
        // rectangle that needs no polygon.
        bool aligned = (std::abs(q[0].y - q[1].y) < 0.01f && std::abs(q[1].x - q[2].x) < 0.01f) ||
                       (std::abs(q[0].x - q[1].x) < 0.01f && std::abs(q[1].y - q[2].y) < 0.01f);
        if (!aligned && list.clipPolygon.empty()) list.clipPolygon.assign(q.begin(), q.end());
        // Rounds outwards so partly covered pixels stay in: 10.3 to 20.2 becomes 10 to 21. A
        // turned mask adds its bounding box here too, and the polygon then does the fine cut.
        int x0 = static_cast<int>(std::floor(mn.x)), y0 = static_cast<int>(std::floor(mn.y));
        int x1 = static_cast<int>(std::ceil(mx.x)), y1 = static_cast<int>(std::ceil(mx.y));
        list.clip = Intersect(list.clip, {x0, y0, x1 - x0, y1 - y0, true});
    }
}

} // namespace

// Draws one frame: clear, gather, emit, submit, then the camera's post pass. Present is a separate
// call, so the result can be read back before it is shown.
void Renderer::Draw() {
    // The window may have been resized, and both matrices below read Screen, so this must come
    // before them.
    SyncScreenSize();
    Color bg = Camera::Main() ? Camera::Main()->clearColor : Camera{}.clearColor;
    auto channel = [](float v) { return static_cast<Uint8>(v * 255); };
    SDL_Surface* own = OwnPixels();
    // The own path is not cleared here: SubmitOwn builds on the last frame's pixels and fills just
    // the boxes it redraws.
    if (!own) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
        SDL_RenderClear(renderer_);
    }

    std::vector<GraphicEntry> entries;
    CollectGraphics(entries);
    list_.Clear();
    stats_ = {};
    glm::mat3 world = WorldToScreenMatrix(), overlay = OverlayToScreenMatrix();
    for (const GraphicEntry& e : entries) {
        const Canvas* root = e.canvas ? e.canvas->RootCanvas() : nullptr;
        // These fields describe the graphic about to emit and are set again for the next. The mode
        // comes from the root canvas, so a nested canvas is placed like the one around it.
        list_.worldToScreen = root && root->mode == CanvasMode::Overlay ? overlay : world;
        list_.toScreen = list_.worldToScreen * e.graphic->GetObject().WorldMatrix();
        list_.alpha = e.graphic->EffectiveAlpha();
        // Hidden by its groups, so the mask walk is spared. The graphic's own colour is not looked
        // at here.
        if (list_.alpha <= 0.0f) continue;
        MaskClip(*e.graphic, e.canvas, list_);
        if (list_.clip.enabled && (list_.clip.w <= 0 || list_.clip.h <= 0)) continue;
        ++stats_.graphics;
        // A graphic that throws is reported and the others still draw; triangles it added before
        // the throw stay in the list.
        try {
            e.graphic->Emit(list_);
        } catch (...) {
            World::ReportException("draw");
        }
    }
    if (own)
        SubmitOwn(own, list_, SDL_MapRGBA(own->format, channel(bg.r), channel(bg.g), channel(bg.b), 255));
    else
        Submit(list_);
    // Must come last, as the pass reads the finished frame.
    if (const Camera* cam = Camera::Main(); cam && cam->postMaterial && cam->postMaterial->Active())
        PostPass(*cam->postMaterial);
}

// The frame is read back and drawn over itself as a grid of cells, each corner reading the
// picture where the material says; fine enough that a ring's bend looks smooth.
void Renderer::PostPass(const ScreenMaterial& material) {
    Image frame = ReadPixels();
    if (frame.Empty()) return;
    // At 1920x1080 a cell is 30 by 30 pixels.
    constexpr int kCols = 64, kRows = 36;
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    std::vector<Vertex> grid;
    grid.reserve((kCols + 1) * (kRows + 1));
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kCols; ++i) {
            glm::vec2 uv{static_cast<float>(i) / kCols, static_cast<float>(j) / kRows};
            // Positions stay on a regular grid and the bend lies in the texture coordinates alone.
            // A sample beyond the picture is held at its border.
            glm::vec2 from = glm::clamp(material.Sample(uv), glm::vec2(0.0f), glm::vec2(1.0f));
            grid.push_back(DrawList::MakeVertex({uv.x * w, uv.y * h}, from, Color{}));
        }
    std::vector<int> cells;
    cells.reserve(kCols * kRows * 6);
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            // A row has kCols + 1 = 65 vertices. The first cell is a = 0, b = 1, c = 65, d = 66
            // and gives the triangles 0, 1, 66 and 0, 66, 65.
            int a = j * (kCols + 1) + i, b = a + 1, c = a + kCols + 1, d = c + 1;
            cells.insert(cells.end(), {a, b, d, a, d, c});
        }
    // The surface borrows the pixels of `frame` without copying them, so `frame` must outlive it.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height,
                                                              32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!picture) return;
    if (SDL_Surface* own = OwnPixels()) {
        // If the conversion fails, the frame stays as it was drawn.
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0)) {
            RasterTriangles(own, {}, argb, grid.data(), cells.data(), static_cast<int>(cells.size()));
            SDL_FreeSurface(argb);
        }
        drawn_.valid = false; // the next frame cannot build on pixels the pass moved
    } else if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, picture)) {
        // The picture replaces the frame. With blending, the alpha that was read back would mix it
        // with the picture beneath.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(grid.data()),
                           static_cast<int>(grid.size()), cells.data(), static_cast<int>(cells.size()));
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(picture);
}

namespace {
// A piece holds part of a page while its coordinates refer to the whole page, so the rasteriser
// needs the page's size and the piece's origin. Whole textures get the default place.
PagePlace PlaceOf(const Texture* t) {
    if (!t || !t->IsPiece()) return {};
    return {t->Width(), t->Height(), t->OriginX(), t->OriginY()};
}

// The software rasteriser overflows on far-off or non-finite corners; nothing that far is seen.
bool SafeVertex(const Vertex& p) {
    constexpr float kLimit = 16384.0f;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kLimit && std::fabs(p.y) <= kLimit;
}
bool SafeVertices(const std::vector<Vertex>& all, std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i)
        if (!SafeVertex(all[i])) return false;
    return true;
}

// The software rasteriser maps texels in 32-bit sums of about 4 x (twice the triangle's area) x the
// texel coordinate; past 2^31 it reads outside the texture and crashes (a turned 500-pixel piece
// of a ring on a 4096-texel atlas is enough). Halved pieces map the same texels, as the mapping
// is affine, so such a triangle is halved until those sums keep a margin of two. Upright
// rectangles are blitted instead and are left whole: pieces would show their seams.
constexpr double kTexelSumLimit = 1073741824.0; // 2^30

double TexelSum(const Vertex& a, const Vertex& b, const Vertex& c, float texW, float texH) {
    // Twice the triangle's area as a cross product, in double because this is the very sum that
    // would overflow 32 bits.
    const double area2 = std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                                   static_cast<double>(c.x - a.x) * (b.y - a.y));
    const double texel = std::max({std::fabs(a.u) * texW, std::fabs(b.u) * texW, std::fabs(c.u) * texW,
                                   std::fabs(a.v) * texH, std::fabs(b.v) * texH, std::fabs(c.v) * texH});
    // Legs of 500 pixels at texel 4096 give 4 * 250000 * 4097, about 4.1e9 and over the limit. One
    // halving makes the area 62500 and the sum about 1.02e9, just under 2^30.
    return 4.0 * area2 * (texel + 1.0);
}

Vertex Mid(const Vertex& a, const Vertex& b) {
    // The sum is formed in int, so it does not wrap at 255; halves round up, 254 and 255 giving
    // 255.
    auto avg = [](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>((p + q + 1) / 2); };
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, avg(a.r, b.r),      avg(a.g, b.g),
            avg(a.b, b.b),      avg(a.a, b.a),      (a.u + b.u) * 0.5f, (a.v + b.v) * 0.5f};
}

void Split(const Vertex& a, const Vertex& b, const Vertex& c, float texW, float texH, int depth,
           std::vector<Vertex>& out) {
    // One level quarters the area but makes four triangles, so depth 8 bounds the output at 4^8 =
    // 65536 for one input. At depth 0 the triangle goes out whatever its sum.
    if (depth == 0 || TexelSum(a, b, c, texW, texH) < kTexelSumLimit) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Three corner triangles and the middle one. They share the same computed midpoints, so they
    // meet exactly, and they keep the winding of the original.
    const Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
    Split(a, ab, ca, texW, texH, depth - 1, out);
    Split(ab, b, bc, texW, texH, depth - 1, out);
    Split(ca, bc, c, texW, texH, depth - 1, out);
    Split(ab, bc, ca, texW, texH, depth - 1, out);
}

// Two triangles that make an upright rectangle: two distinct x and two distinct y.
bool Upright(const Vertex* base, const int* six) {
    // Both slots start with the first corner's value. A second distinct value fills the spare slot
    // and a third one fails, so a slight tilt is enough to reject the pair.
    float xs[2] = {base[six[0]].x, base[six[0]].x}, ys[2] = {base[six[0]].y, base[six[0]].y};
    for (int i = 0; i < 6; ++i) {
        const Vertex& p = base[six[i]];
        if (p.x != xs[0] && p.x != xs[1]) {
            if (xs[1] != xs[0]) return false;
            xs[1] = p.x;
        }
        if (p.y != ys[0] && p.y != ys[1]) {
            if (ys[1] != ys[0]) return false;
            ys[1] = p.y;
        }
    }
    return xs[0] != xs[1] && ys[0] != ys[1];
}
} // namespace

// The software surface the own loops may write, or null to go through SDL. Draw and PostPass both
// branch on it and must reach the same answer within a frame.
SDL_Surface* Renderer::OwnPixels() const {
    if (!software_ || !ownLoops_) return nullptr;
    // Asked for again at each call, because SDL replaces a window's surface when the window is
    // resized.
    SDL_Surface* s = target_ ? target_ : SDL_GetWindowSurface(window_);
    // A window's pixels may come without alpha: laid out the same, the spare byte is ignored.
    bool layout =
        s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
    // The loops write to the pixels directly, so a surface that has to be locked first is refused.
    return layout && !SDL_MUSTLOCK(s) ? s : nullptr;
}

namespace {
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // maximum exclusive
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    std::size_t Area() const { return Empty() ? 0 : static_cast<std::size_t>(x1 - x0) * (y1 - y0); }
};

Box Union(Box a, Box b) {
    // Without these checks a default box at 0, 0 would stretch the union to the frame's corner.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box Meet(Box a, Box b) {
    // Boxes that do not meet give inverted edges rather than zeros; Empty() recognises both, so
    // test it before using the sizes.
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Every pixel a piece can touch: its vertices' box a pixel wider, inside its clip and the frame.
Box Reach(const Vertex* v, int count, const ClipRect& clip, int width, int height) {
    // Reads the first vertex unconditionally, so count must be at least 1.
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return {}; // such a piece is not drawn
    // Converting a float beyond the range of int is undefined, so it is clamped to a range far
    // wider than a frame first.
    auto pixel = [](float f) { return static_cast<int>(std::clamp(f, -1e6f, 1e6f)); };
    // Corners from x 10.2 to 19.7 reach from 9 to 21, the maximum exclusive.
    Box box = Meet({pixel(std::floor(x0)) - 1, pixel(std::floor(y0)) - 1, pixel(std::ceil(x1)) + 1,
                    pixel(std::ceil(y1)) + 1},
                   {0, 0, width, height});
    return clip.enabled ? Meet(box, {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h}) : box;
}

// Boxes to redraw, merged where they meet; past a handful, one box around them all.
void AddDirty(std::vector<Box>& boxes, Box b) {
    if (b.Empty()) return;
    // A merged box has grown and may now meet boxes already passed, so the scan starts over. It
    // ends because a merge removes one box from the list. The boxes kept do not overlap, so no
    // pixel is repainted twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            if (!Meet(*it, b).Empty()) {
                b = Union(b, *it);
                boxes.erase(it);
                merged = true;
                // The erase has invalidated the iterator, so the inner loop must not go on.
                break;
            }
    }
    boxes.push_back(b);
    constexpr std::size_t kMostBoxes = 8;
    if (boxes.size() > kMostBoxes) {
        Box all;
        for (const Box& each : boxes)
            all = Union(all, each);
        boxes.assign(1, all);
    }
}
} // namespace

// Works in three steps: records the frame as pieces, compares them with drawn_ to find the dirty
// boxes, then clears and redraws inside those boxes. An unchanged frame yields no boxes and
// touches no pixel.
void Renderer::SubmitOwn(SDL_Surface* pixels, const DrawList& list, std::uint32_t clear) {
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    const int width = pixels->w, height = pixels->h;
    // This frame as the pixel loops will draw it, piece by piece, and where each batch reaches.
    std::vector<Piece> now;
    std::vector<Box> batchReach;
    for (const DrawBatch& b : list.Batches()) {
        Box reach;
        // An empty batch may start at the very end of the vertices, where indexing would be out of
        // range.
        const Vertex* base = b.indexCount ? &v[b.firstVertex] : nullptr;
        for (std::size_t i = 0; i + 2 < b.indexCount;) {
            const int* at = &idx[b.firstIndex + i];
            const int size = RasterPieceSize(base, at, static_cast<int>(b.indexCount - i));
            Piece& p = now.emplace_back();
            // Id and version stand for the texture's contents, so a texture with a new version
            // makes its pieces differ even when their corners are the same. Untextured pieces use
            // 0.
            p.texture = b.texture ? b.texture->Id() : 0;
            p.version = b.texture ? b.texture->Version() : 0;
            p.clip = b.clip;
            p.count = size;
            for (int k = 0; k < size; ++k)
                p.vertices[k] = base[at[k]];
            reach = Union(reach, Reach(p.vertices, p.count, p.clip, width, height));
            i += static_cast<std::size_t>(size);
        }
        // Empty batches add an entry too, so that index n below means the same batch in both
        // lists.
        batchReach.push_back(reach);
    }

    // Where this frame can differ from the one in the pixels: the places of every piece that
    // changed, as it was and as it is. Elsewhere the same pieces blend the same texels in the
    // same order, and the loops' results do not depend on the clip.
    std::vector<Box> dirty;
    // The old pixels are of use only if the surface has the same address, size and pitch and was
    // cleared to the same colour; otherwise the whole frame is dirty.
    const bool same = drawn_.valid && drawn_.pixels == pixels->pixels && drawn_.width == width &&
                      drawn_.height == height && drawn_.pitch == pixels->pitch && drawn_.clear == clear;
    if (!same) {
        dirty.push_back({0, 0, width, height});
    } else {
        auto equal = [](const Piece& a, const Piece& b) {
            // Vertices are compared as bytes: 0 and -0 count as different, which costs a redraw
            // but misses no change.
            return a.texture == b.texture && a.version == b.version && a.clip == b.clip &&
                   a.count == b.count &&
                   std::memcmp(a.vertices, b.vertices, sizeof(Vertex) * static_cast<std::size_t>(a.count)) ==
                       0;
        };
        auto reach = [&](const Piece& p) { return Reach(p.vertices, p.count, p.clip, width, height); };
        const std::vector<Piece>& was = drawn_.pieces;
        // What came or went lies between the equal beginnings and the equal ends; of the same
        // number on both sides, the pieces there are compared in pairs.
        std::size_t head = 0, tail = 0;
        while (head < was.size() && head < now.size() && equal(was[head], now[head]))
            ++head;
        // Subtracting head keeps a piece from being counted in both runs. From A B to A X B, head
        // is 1 and tail 1, leaving nothing of the old list and X of the new, so X alone is dirty.
        while (tail < was.size() - head && tail < now.size() - head &&
               equal(was[was.size() - 1 - tail], now[now.size() - 1 - tail]))
            ++tail;
        const std::size_t wasEnd = was.size() - tail, nowEnd = now.size() - tail;
        // From A B C to A X C both ends are 2, and B is compared with X. With unequal numbers the
        // positions no longer match, so the pieces between are all taken as changed.
        const bool paired = wasEnd == nowEnd;
        for (std::size_t i = head; i < std::max(wasEnd, nowEnd); ++i) {
            if (paired && equal(was[i], now[i])) continue;
            // The old place must be repainted to uncover what lay beneath, the new one to show the
            // piece.
            if (i < wasEnd) AddDirty(dirty, reach(was[i]));
            if (i < nowEnd) AddDirty(dirty, reach(now[i]));
        }
    }

    for (const Box& d : dirty) {
        SDL_Rect r{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
        // Translucent pieces would blend onto their own earlier result, so the box returns to the
        // clear colour and the batches that reach it are drawn again in order.
        SDL_FillRect(pixels, &r, clear);
        stats_.redrawnPixels += d.Area();
        for (std::size_t n = 0; n < list.Batches().size(); ++n) {
            const DrawBatch& b = list.Batches()[n];
            // Skips batches that do not reach this box; the others are passed whole and the clip
            // holds them inside it.
            const Box inside = Meet(batchReach[n], d);
            if (b.indexCount == 0 || inside.Empty()) continue;
            // Far-off corners are harmless here: every pixel is clipped to the frame.
            const ClipRect clip{inside.x0, inside.y0, inside.x1 - inside.x0, inside.y1 - inside.y0, true};
            RasterTriangles(pixels, clip, b.texture ? b.texture->Surface() : nullptr, &v[b.firstVertex],
                            &idx[b.firstIndex], static_cast<int>(b.indexCount), PlaceOf(b.texture));
        }
    }
    // Counted once a batch, apart from the dirty boxes, so the numbers describe the frame and not
    // the repainting.
    for (const DrawBatch& b : list.Batches()) {
        if (b.indexCount == 0) continue;
        ++stats_.batches;
        stats_.triangles += b.indexCount / 3;
    }
    // Recorded after the painting, so the record matches what the surface now holds.
    drawn_.valid = true;
    drawn_.pixels = pixels->pixels;
    drawn_.width = width;
    drawn_.height = height;
    drawn_.pitch = pixels->pitch;
    drawn_.clear = clear;
    drawn_.pieces = std::move(now);
}

// Draws the batches through SDL in list order. On a software renderer it first breaks up triangles
// too large for SDL's texel sums.
void Renderer::Submit(const DrawList& list) {
    drawn_.valid = false; // SDL draws over what the own loops left
    const auto& v = list.Vertices();
    std::vector<Vertex> onPiece; // a piece's coordinates, moved (kept for the frame's batches)
    for (const DrawBatch& b : list.Batches()) {
        if (b.indexCount == 0) continue;
        if (b.clip.enabled) {
            SDL_Rect r{b.clip.x, b.clip.y, b.clip.w, b.clip.h};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_Texture* tex = b.texture ? b.texture->Upload() : nullptr;
        // With a null texture SDL would fill the triangles with plain colour, so a batch whose
        // upload gave nothing is left out.
        if (b.texture && !tex) continue;
        const int* indices = &list.Indices()[b.firstIndex];
        int indexCount = static_cast<int>(b.indexCount);
        std::vector<int> kept;
        // The common case passes the indices on untouched. Otherwise a triangle with one bad
        // corner is dropped whole, and the batch is skipped if none is left.
        if (!SafeVertices(v, b.firstVertex, b.vertexCount)) { // drop only the triangles that reach too far
            for (int t = 0; t + 2 < indexCount; t += 3) {
                const Vertex* base = &v[b.firstVertex];
                if (SafeVertex(base[indices[t]]) && SafeVertex(base[indices[t + 1]]) &&
                    SafeVertex(base[indices[t + 2]]))
                    kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
            }
            if (kept.empty()) continue;
            indices = kept.data();
            indexCount = static_cast<int>(kept.size());
        }
        const Vertex* base = &v[b.firstVertex];
        // SDL samples the stored texels of a piece of a page: coordinates move from the page's.
        if (b.texture && b.texture->IsPiece()) {
            // The list's vertices are const, so the change is made on a copy; positions and
            // colours stay the same.
            onPiece.assign(base, base + b.vertexCount);
            const float pw = static_cast<float>(b.texture->Width()),
                        ph = static_cast<float>(b.texture->Height());
            const float sw = static_cast<float>(b.texture->Surface()->w),
                        sh = static_cast<float>(b.texture->Surface()->h);
            for (Vertex& vx : onPiece) {
                // From page share to page texel to share of the stored piece: on a 1024-wide page
                // with a piece 128 wide at 256, 0.3125 becomes 320, then 64, then 0.5.
                vx.u = (vx.u * pw - static_cast<float>(b.texture->OriginX())) / sw;
                vx.v = (vx.v * ph - static_cast<float>(b.texture->OriginY())) / sh;
            }
            base = onPiece.data();
        }
        int texW = 0, texH = 0;
        // Sizes are needed by the software checks alone; on a GPU, and for untextured batches,
        // nothing is split.
        if (software_ && tex) SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
        const float tw = static_cast<float>(texW), th = static_cast<float>(texH);
        bool wide = false;
        // A single triangle over the limit sends the whole batch through the splitting below.
        for (int t = 0; tex && software_ && t + 2 < indexCount && !wide; t += 3)
            wide = TexelSum(base[indices[t]], base[indices[t + 1]], base[indices[t + 2]], tw, th) >=
                   kTexelSumLimit;
        if (wide) {
            std::vector<Vertex> pieces;
            for (int t = 0; t + 2 < indexCount; t += 3) {
                // Rectangles are looked for at multiples of six indices. A match takes two
                // triangles: 3 is added here and 3 by the loop.
                if (t % 6 == 0 && t + 5 < indexCount && Upright(base, indices + t)) {
                    for (int i = 0; i < 6; ++i)
                        pieces.push_back(base[indices[t + i]]);
                    t += 3;
                    continue;
                }
                Split(base[indices[t]], base[indices[t + 1]], base[indices[t + 2]], tw, th, 8, pieces);
            }
            // The pieces are a flat list of corners, three to a triangle, so no indices are
            // passed.
            SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(pieces.data()),
                               static_cast<int>(pieces.size()), nullptr, 0);
        } else {
            SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(base),
                               static_cast<int>(b.vertexCount), indices, indexCount);
        }
        ++stats_.batches;
        stats_.triangles += b.indexCount / 3;
    }
    // The clip is SDL state that outlasts this call; left set, it would cut later drawing such as
    // the next clear.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::Present() {
    // An offscreen renderer has no window; its frame stays in target_ to be read back.
    if (window_) SDL_RenderPresent(renderer_);
}

Image Renderer::ReadPixels() const {
    Image img;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    img.width = w;
    img.height = h;
    // Widened before multiplying, so the byte count of a large frame is not computed in int.
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
        World::ReportException(std::string("cannot read the frame back: ") + SDL_GetError());
        // An empty image marks the failure; PostPass and the capture functions check for it.
        return {};
    }
    return img;
}

bool Renderer::Capture(const std::string& path) const {
    Image img = ReadPixels();
    return !img.Empty() && SavePng(img, path);
}

Image ReadFrame() {
    // Reports and returns an empty image when no renderer is installed, so CaptureFrame returns
    // false without writing a file.
    if (!Renderer::Current()) {
        World::ReportException("no renderer to read the frame from");
        return {};
    }
    return Renderer::Current()->ReadPixels();
}

bool CaptureFrame(const std::string& path) {
    Image img = ReadFrame();
    return !img.Empty() && SavePng(img, path);
}

} // namespace eng
