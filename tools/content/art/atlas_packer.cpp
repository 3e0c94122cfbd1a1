// Packs rendered sprites into atlas pages and writes the sprite index the renderer reads:
//   atlas_<N>.png (straight alpha, up to 4096 x 4096) and sprites.json.
// Each sprite is extruded by one pixel (so filtering at its edge samples its own colour) and
// kept one more pixel apart from its neighbours. The manifest's tables (index -> sprite name)
// are checked against the packed names and written to tables.json.
#include "art_common.h"

#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

namespace art {
namespace {

constexpr int kPageMax = 4096;
constexpr int kExtrude = 1;
constexpr int kGap = 1;

struct Placed {
    SpriteRecord rec;
    Surface img;
    int page = 0, x = 0, y = 0;
};

void Blit(SDL_Surface* dst, int dx, int dy, SDL_Surface* src) {
    auto* d = static_cast<Uint8*>(dst->pixels);
    auto* s = static_cast<const Uint8*>(src->pixels);
    // Extruded copy: every destination pixel in the grown rectangle takes the nearest source pixel.
    for (int y = -kExtrude; y < src->h + kExtrude; ++y) {
        const int sy = std::clamp(y, 0, src->h - 1);
        for (int x = -kExtrude; x < src->w + kExtrude; ++x) {
            const int sx = std::clamp(x, 0, src->w - 1);
            std::memcpy(d + (dy + y) * dst->pitch + (dx + x) * 4, s + sy * src->pitch + sx * 4, 4);
        }
    }
}

// Tables: lines "table <Name> <sprite> <sprite> ..." in the manifest.
nlohmann::ordered_json ReadTables(const std::string& manifest, const std::set<std::string>& names) {
    nlohmann::ordered_json tables = nlohmann::ordered_json::object();
    std::istringstream in(ReadFile(manifest));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first != "table") continue;
        std::string table, sprite;
        words >> table;
        auto& list = tables[table] = nlohmann::ordered_json::array();
        while (words >> sprite) {
            if (sprite[0] == '#') break;
            if (!names.count(sprite))
                throw std::runtime_error(manifest + ":" + std::to_string(n) + ": table " + table +
                                         " names unknown sprite " + sprite);
            list.push_back(sprite);
        }
    }
    return tables;
}

} // namespace

int RunPack(const Args& args) {
    const std::string outDir = args.Need("out");
    std::vector<Placed> sprites;
    std::set<std::string> names;
    for (auto& rec : ReadLists(args.rest)) {
        if (!names.insert(rec.name).second) throw std::runtime_error("sprite name used twice: " + rec.name);
        Placed p;
        p.img = LoadRgba(rec.png);
        p.rec = rec;
        if (p.img->w + 2 * kExtrude > kPageMax || p.img->h + 2 * kExtrude > kPageMax)
            throw std::runtime_error(rec.name + " is larger than an atlas page");
        sprites.push_back(std::move(p));
    }
    const auto tables = ReadTables(args.Need("manifest"), names);

    // Shelf packing, tallest first: simple, stable and dense enough for art of a few sizes.
    std::vector<Placed*> order;
    for (auto& s : sprites)
        order.push_back(&s);
    std::sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) {
        if (a->img->h != b->img->h) return a->img->h > b->img->h;
        if (a->img->w != b->img->w) return a->img->w > b->img->w;
        return a->rec.name < b->rec.name;
    });
    std::vector<int> pageHeights;
    int page = 0, x = 0, y = 0, shelf = 0;
    pageHeights.push_back(0);
    for (Placed* p : order) {
        const int w = p->img->w + 2 * kExtrude + kGap, h = p->img->h + 2 * kExtrude + kGap;
        if (x + w > kPageMax) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > kPageMax) {
            ++page;
            pageHeights.push_back(0);
            x = y = shelf = 0;
        }
        p->page = page;
        p->x = x + kExtrude;
        p->y = y + kExtrude;
        x += w;
        shelf = std::max(shelf, h);
        pageHeights[page] = std::max(pageHeights[page], y + h);
    }

    nlohmann::ordered_json index;
    index["atlases"] = nlohmann::ordered_json::array();
    std::filesystem::create_directories(outDir);
    for (int i = 0; i <= page; ++i) {
        int width = 0;
        for (const auto& s : sprites)
            if (s.page == i) width = std::max(width, s.x + s.img->w + kExtrude + kGap);
        Surface atlas = NewRgba(width, pageHeights[i]);
        for (auto& s : sprites)
            if (s.page == i) Blit(atlas.get(), s.x, s.y, s.img.get());
        const std::string file = "atlas_" + std::to_string(i) + ".png";
        const std::string tmp = outDir + "/" + file + ".tmp.png";
        if (IMG_SavePNG(atlas.get(), tmp.c_str()) != 0) throw std::runtime_error("cannot write " + tmp);
        std::filesystem::rename(tmp, outDir + "/" + file);
        index["atlases"].push_back(file);
    }
    // Pages left over from a larger build would be picked up by nobody, but confuse people.
    for (int i = page + 1;; ++i) {
        const auto stale = outDir + "/atlas_" + std::to_string(i) + ".png";
        if (!std::filesystem::remove(stale)) break;
    }

    auto& out = index["sprites"] = nlohmann::ordered_json::object();
    std::vector<const Placed*> byName;
    for (const auto& s : sprites)
        byName.push_back(&s);
    std::sort(byName.begin(), byName.end(), [](auto* a, auto* b) { return a->rec.name < b->rec.name; });
    for (const Placed* s : byName) {
        const auto& r = s->rec;
        out[r.name] = {{"atlas", s->page},
                       {"x", s->x},
                       {"y", s->y},
                       {"w", s->img->w},
                       {"h", s->img->h},
                       {"ppu", r.ppu},
                       {"pivot", {r.pivotX, r.pivotY}},
                       {"border", {r.border[0], r.border[1], r.border[2], r.border[3]}}};
    }
    WriteFile(outDir + "/tables.json", tables.dump(1) + "\n");
    WriteFile(outDir + "/sprites.json", index.dump(1) + "\n");
    std::printf("art: %zu sprites on %d atlas page(s)\n", sprites.size(), page + 1);
    return 0;
}

} // namespace art
