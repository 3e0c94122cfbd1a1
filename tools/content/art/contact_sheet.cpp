// Composes every rendered sprite on one grid picture, in manifest order, for reviewing the art:
// each sprite is scaled down (never up) to fit its cell, on alternating mid tones so that both
// light and dark art stand out.
#include "art_common.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {

int RunSheet(const Args& args) {
    const std::string out = args.Need("out");
    const int cell = std::stoi(args.Get("cell", "136"));
    const int cols = std::stoi(args.Get("cols", "20"));
    auto records = ReadLists(args.rest);
    if (records.empty()) throw std::runtime_error("no sprites to show");
    const int rows = (static_cast<int>(records.size()) + cols - 1) / cols;
    Surface sheet = NewRgba(cols * cell, rows * cell);
    for (int i = 0; i < cols * rows; ++i) {
        SDL_Rect r{(i % cols) * cell, (i / cols) * cell, cell, cell};
        const bool odd = ((i % cols) + (i / cols)) % 2;
        SDL_FillRect(sheet.get(), &r, SDL_MapRGBA(sheet->format, odd ? 118 : 132, odd ? 104 : 117, 96, 255));
    }
    for (size_t i = 0; i < records.size(); ++i) {
        Surface img = LoadRgba(records[i].png);
        const int room = cell - 8;
        const float scale = std::min(1.0f, std::min(float(room) / img->w, float(room) / img->h));
        const int w = std::max(1, int(std::lround(img->w * scale))),
                  h = std::max(1, int(std::lround(img->h * scale)));
        Surface scaled = NewRgba(w, h);
        if (SDL_SoftStretchLinear(img.get(), nullptr, scaled.get(), nullptr) != 0)
            throw std::runtime_error("cannot scale " + records[i].name);
        SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect dst{int(i % cols) * cell + (cell - w) / 2, int(i / cols) * cell + (cell - h) / 2, w, h};
        SDL_BlitSurface(scaled.get(), nullptr, sheet.get(), &dst);
    }
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) throw std::runtime_error("cannot write " + out);
    std::printf("contact sheet: %zu sprites -> %s\n", records.size(), out.c_str());
    return 0;
}

} // namespace art
