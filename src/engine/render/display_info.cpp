/*
 * Gathers a snapshot of the display, renderer and machine from SDL, starting from values that need
 * no window and replacing them as better sources answer. A source that fails leaves the earlier
 * value or the default in place.
 */
#include "engine/render/display_info.h"

#include "engine/render/renderer.h"
#include "engine/render/screen.h"

#include <SDL.h>
#include <algorithm>

namespace eng {

DisplayInfo QueryDisplay() {
    DisplayInfo info;
    info.screenWidth = Screen::Width();
    info.screenHeight = Screen::Height();
    info.systemMemoryMb = SDL_GetSystemRAM();
    info.graphicsMemoryMb = info.systemMemoryMb;
    if (const char* driver = SDL_GetCurrentVideoDriver()) info.graphicsVendor = driver;
    Renderer* renderer = Renderer::Current();
    SDL_Renderer* native = renderer ? renderer->Native() : nullptr;
    SDL_Window* window = native ? SDL_RenderGetWindow(native) : nullptr;
    if (renderer) info.graphicsName = renderer->Description();
    if (native) {
        SDL_RendererInfo r{};
        if (SDL_GetRendererInfo(native, &r) == 0) {
            // SDL's own name serves only when the renderer gave no description.
            if (info.graphicsName.empty() && r.name) info.graphicsName = r.name;
            info.maxTextureSize = std::max(r.max_texture_width, r.max_texture_height);
        }
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return info;
    // SDL returns a negative index on failure; display 0 is asked instead.
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        info.screenWidth = mode.w;
        info.screenHeight = mode.h;
    }
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) info.dpi = ddpi;
    // Desktop fullscreen includes this bit too, so both kinds count.
    if (window) info.fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    return info;
}

} // namespace eng
