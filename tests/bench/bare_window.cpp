// The floor the cost benchmark compares the game with: a window that draws 300 rectangles a frame
// at up to 60 frames a second, with nothing of the game in it.
//   bare_window [gpu|software] [frames]
// logs "bare: renderer <name>" once and "bare: N fps" every second; given a number of frames, it
// stops after them with "resident_mb N".
#include <SDL.h>
#include <SDL_opengl.h>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {
// The second field of statm is the resident size in pages, so it is scaled by the page size: 2560
// pages of 4096 bytes give 10 MB. If the file cannot be opened or parsed, the result is 0.
double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
} // namespace

int main(int argc, char** argv) {
    const bool software = argc > 1 && std::string_view(argv[1]) == "software";
    // Zero, which atol also gives for text that is not a number, means no limit: the loop then
    // runs until the window is closed.
    const long stopAfter = argc > 2 ? std::atol(argv[2]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "bare: %s\n", SDL_GetError()), 1;
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                          720, SDL_WINDOW_SHOWN);
    // Must come before the renderer is created, since the software renderer takes the window's
    // surface then and the hint decides whether that surface goes through 3D acceleration.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A failed window leaves this null too, so the one check below reports either failure.
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    software ? SDL_RENDERER_SOFTWARE
                                             : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) return std::fprintf(stderr, "bare: %s\n", SDL_GetError()), 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const char* gl = nullptr;
    // A prefix test, so "opengles2" matches as well as "opengl". The function is looked up through
    // SDL, using the context the renderer has just made.
    if (std::string_view(info.name).rfind("opengl", 0) == 0)
        if (auto get =
                reinterpret_cast<const GLubyte*(APIENTRY*)(GLenum)>(SDL_GL_GetProcAddress("glGetString")))
            gl = reinterpret_cast<const char*>(get(GL_RENDERER));
    std::printf("bare: renderer %s%s%s%s\n", info.name, gl ? " (" : "", gl ? gl : "", gl ? ")" : "");
    std::fflush(stdout);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 since = SDL_GetPerformanceCounter();
    int frames = 0;
    for (Uint32 tick = 0;; ++tick) {
        const Uint64 start = SDL_GetPerformanceCounter();
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) return SDL_Quit(), 0;
        SDL_SetRenderDrawColor(renderer, 250, 236, 214, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < 300; ++i) {
            // Each rectangle moves 3 pixels a frame and wraps, staying inside the window: x is at
            // most 1239 and y at most 679, plus 40. For i = 10 at tick 100, x is 1270 % 1240 = 30
            // and y is 530.
            const int x = static_cast<int>((i * 97 + tick * 3) % 1240), y = (i * 53) % 680;
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(i * 7), static_cast<Uint8>(120 + i % 100), 90,
                                   200);
            const SDL_Rect r{x, y, 40, 40};
            SDL_RenderFillRect(renderer, &r);
        }
        SDL_RenderPresent(renderer);
        ++frames;
        // Read before SDL_Quit, so the figure still includes the window and renderer.
        if (stopAfter > 0 && tick + 1 >= stopAfter) {
            std::printf("resident_mb %f\n", ResidentMb());
            SDL_Quit();
            return 0;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now - since >= freq) {
            std::printf("bare: %.1f fps\n",
                        frames * static_cast<double>(freq) / static_cast<double>(now - since));
            std::fflush(stdout);
            since = now;
            frames = 0;
        }
        const double spent = static_cast<double>(now - start) / static_cast<double>(freq);
        // The time spent includes any wait for vsync in the present, so only the remainder is
        // slept, cut to whole milliseconds: 4 ms spent leaves a delay of 12.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
}
