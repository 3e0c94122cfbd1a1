// Packs rendered sprites into atlas pages and writes the sprite index the renderer reads:
//   atlas_<N>.png (straight alpha, up to 4096 x 4096) and sprites.json.
// With --page-per-list 1, each list starts a page of its own and shares it with no other list:
// a list is then a group of pictures shown together, whose page can be decoded and dropped apart.
// Without it, the manifest's "page <group> <sprite> ..." lines keep a few large pictures seen in
// one place only out of memory the rest of the time: the layout stays as it is, but each page is
// stored in pieces ("windows": page size and the piece's corner on it), cut along its shelves so
// that no piece mixes a group's pictures with others. The groups' pieces are listed under
// "on_demand"; every sprite keeps its place on the page, so it samples the very same texels.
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
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace art {
namespace {

constexpr int kPageMax = 4096;
constexpr int kExtrude = 1;
constexpr int kGap = 1;

struct Placed {
    SpriteRecord rec;
    Surface img;
    int group = 0; // the list it came from (each list with pages of its own), or its page group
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

// Page groups: lines "page <group> <sprite> <sprite> ..." in the manifest. Each sprite named gets
// the group's number (from 1, in the order of the lines); the rest stay in group 0.
std::map<std::string, int> ReadPageGroups(const std::string& manifest, const std::set<std::string>& names) {
    std::map<std::string, int> groups;
    std::istringstream in(ReadFile(manifest));
    std::string line;
    int n = 0, group = 0;
    while (std::getline(in, line)) {
        ++n;
        std::istringstream words(line);
        std::string first, name, sprite;
        if (!(words >> first) || first != "page") continue;
        words >> name;
        ++group;
        while (words >> sprite) {
            if (sprite[0] == '#') break;
            if (!names.count(sprite) || !groups.emplace(sprite, group).second)
                throw std::runtime_error(manifest + ":" + std::to_string(n) + ": page " + name +
                                         " names an unknown sprite or one already placed: " + sprite);
        }
    }
    return groups;
}

struct Shelved {
    int page = 0, x = 0, y = 0;
};
struct PageSize {
    int w = 0, h = 0;
};

// Shelf packing, tallest first: simple, stable and dense enough for art of a few sizes. Grouped,
// each group starts a page of its own.
std::vector<Shelved> Shelve(const std::vector<Placed>& sprites, bool grouped) {
    std::vector<std::size_t> order(sprites.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t ia, std::size_t ib) {
        const Placed *a = &sprites[ia], *b = &sprites[ib];
        if (grouped && a->group != b->group) return a->group < b->group;
        if (a->img->h != b->img->h) return a->img->h > b->img->h;
        if (a->img->w != b->img->w) return a->img->w > b->img->w;
        return a->rec.name < b->rec.name;
    });
    std::vector<Shelved> out(sprites.size());
    int page = 0, x = 0, y = 0, shelf = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Placed& p = sprites[order[k]];
        if (grouped && k > 0 && p.group != sprites[order[k - 1]].group) { // a new group: a new page
            ++page;
            x = y = shelf = 0;
        }
        const int w = p.img->w + 2 * kExtrude + kGap, h = p.img->h + 2 * kExtrude + kGap;
        if (x + w > kPageMax) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > kPageMax) {
            ++page;
            x = y = shelf = 0;
        }
        out[order[k]] = {page, x + kExtrude, y + kExtrude};
        x += w;
        shelf = std::max(shelf, h);
    }
    return out;
}

std::vector<PageSize> PageSizes(const std::vector<Placed>& sprites, const std::vector<Shelved>& layout) {
    std::vector<PageSize> sizes;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto page = static_cast<std::size_t>(layout[i].page);
        if (sizes.size() <= page) sizes.resize(page + 1);
        sizes[page].w = std::max(sizes[page].w, layout[i].x + sprites[i].img->w + kExtrude + kGap);
        sizes[page].h = std::max(sizes[page].h, layout[i].y + sprites[i].img->h + kExtrude + kGap);
    }
    return sizes;
}

// A stored piece of a page: a rectangle of it, and the sprites inside.
struct Piece {
    int page = 0, group = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<std::size_t> sprites;
};

// The pieces a page is stored in: shelves (the sprites of one shelf share their top) are cut where
// the group changes along them; consecutive shelves wholly of one group, and a whole page when it
// has no groups, stay one piece. A piece takes its sprites' extruded edges.
std::vector<Piece> CutPieces(const std::vector<Placed>& sprites) {
    std::vector<std::size_t> order(sprites.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Placed &p = sprites[a], &q = sprites[b];
        return std::tie(p.page, p.y, p.x) < std::tie(q.page, q.y, q.x);
    });
    // Runs of one group along each shelf.
    std::vector<Piece> runs;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Placed& p = sprites[order[k]];
        const bool sameShelf =
            k > 0 && sprites[order[k - 1]].page == p.page && sprites[order[k - 1]].y == p.y;
        if (!sameShelf || runs.back().group != p.group) {
            runs.push_back({p.page, p.group, p.x - kExtrude, p.y - kExtrude, 0, 0, {}});
        }
        Piece& run = runs.back();
        run.x1 = std::max(run.x1, p.x + p.img->w + kExtrude);
        run.y1 = std::max(run.y1, p.y + p.img->h + kExtrude);
        run.sprites.push_back(order[k]);
    }
    // A shelf that is one run joins the piece above when that is one run of the same group too.
    std::vector<Piece> pieces;
    bool lastWhole = false;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const bool whole =
            (r == 0 || runs[r - 1].page != runs[r].page || runs[r - 1].y0 != runs[r].y0) &&
            (r + 1 == runs.size() || runs[r + 1].page != runs[r].page || runs[r + 1].y0 != runs[r].y0);
        if (whole && lastWhole && pieces.back().page == runs[r].page &&
            pieces.back().group == runs[r].group) {
            Piece& up = pieces.back();
            up.x0 = std::min(up.x0, runs[r].x0);
            up.x1 = std::max(up.x1, runs[r].x1);
            up.y1 = std::max(up.y1, runs[r].y1);
            up.sprites.insert(up.sprites.end(), runs[r].sprites.begin(), runs[r].sprites.end());
        } else {
            pieces.push_back(runs[r]);
        }
        lastWhole = whole;
    }
    return pieces;
}

// How far from a picture's edge `e`, on a page `size` texels across, the renderer's nearest
// sampling starts: it divides by the page's size in floats, multiplies back and truncates, which
// lands one texel short for some edges and pages (on the extruded copy of the edge, with the
// picture's samples shifted by a fraction of a pixel).
int EdgeShift(int e, int size) {
    const float u = static_cast<float>(e) / static_cast<float>(size);
    return static_cast<int>(u * static_cast<float>(size)) - e;
}

} // namespace

int RunPack(const Args& args) {
    const std::string outDir = args.Need("out");
    const bool pagePerList = args.Get("page-per-list", "0") == "1";
    std::vector<Placed> sprites;
    std::set<std::string> names;
    for (std::size_t list = 0; list < args.rest.size(); ++list) {
        for (auto& rec : ReadLists({args.rest[list]})) {
            if (!names.insert(rec.name).second)
                throw std::runtime_error("sprite name used twice: " + rec.name);
            Placed p;
            p.img = LoadRgba(rec.png);
            p.rec = rec;
            p.group = pagePerList ? static_cast<int>(list) : 0;
            if (p.img->w + 2 * kExtrude > kPageMax || p.img->h + 2 * kExtrude > kPageMax)
                throw std::runtime_error(rec.name + " is larger than an atlas page");
            sprites.push_back(std::move(p));
        }
    }
    const auto tables = ReadTables(args.Need("manifest"), names);
    const auto pageGroups =
        pagePerList ? std::map<std::string, int>{} : ReadPageGroups(args.Need("manifest"), names);
    for (auto& p : sprites)
        if (auto it = pageGroups.find(p.rec.name); it != pageGroups.end()) p.group = it->second;

    // The shared packing first: without groups it is the layout; with them, each picture keeps the
    // sampling it had there ("sampled"), so that paging the art changes no pixel on screen.
    const std::vector<Shelved> shared = Shelve(sprites, false),
                               layout = pagePerList ? Shelve(sprites, true) : shared;
    const std::vector<PageSize> sizes = PageSizes(sprites, layout), sharedSizes = PageSizes(sprites, shared);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sprites[i].page = layout[i].page;
        sprites[i].x = layout[i].x;
        sprites[i].y = layout[i].y;
    }
    const int page = static_cast<int>(sizes.size()) - 1;

    // Each page is one file, or with page groups the pieces it is cut in; a sprite names its file.
    std::vector<Piece> files;
    if (pageGroups.empty()) {
        for (int i = 0; i <= page; ++i)
            files.push_back(
                {i, 0, 0, 0, sizes[static_cast<std::size_t>(i)].w, sizes[static_cast<std::size_t>(i)].h, {}});
        for (std::size_t i = 0; i < sprites.size(); ++i)
            files[static_cast<std::size_t>(sprites[i].page)].sprites.push_back(i);
    } else {
        files = CutPieces(sprites);
    }
    std::vector<int> fileOf(sprites.size());
    nlohmann::ordered_json index;
    index["atlases"] = nlohmann::ordered_json::array();
    std::filesystem::create_directories(outDir);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Piece& f = files[i];
        Surface atlas = NewRgba(f.x1 - f.x0, f.y1 - f.y0);
        for (std::size_t k : f.sprites) {
            Blit(atlas.get(), sprites[k].x - f.x0, sprites[k].y - f.y0, sprites[k].img.get());
            fileOf[k] = static_cast<int>(i);
        }
        const std::string file = "atlas_" + std::to_string(i) + ".png";
        const std::string tmp = outDir + "/" + file + ".tmp.png";
        if (IMG_SavePNG(atlas.get(), tmp.c_str()) != 0) throw std::runtime_error("cannot write " + tmp);
        std::filesystem::rename(tmp, outDir + "/" + file);
        index["atlases"].push_back(file);
    }
    if (!pageGroups.empty()) {
        auto windows = nlohmann::ordered_json::array(), onDemand = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < files.size(); ++i) {
            const PageSize& size = sizes[static_cast<std::size_t>(files[i].page)];
            windows.push_back({size.w, size.h, files[i].x0, files[i].y0});
            if (files[i].group != 0) onDemand.push_back(i);
        }
        index["windows"] = std::move(windows);
        index["on_demand"] = std::move(onDemand);
    }
    // Pages left over from a larger build would be picked up by nobody, but confuse people.
    for (int i = static_cast<int>(files.size());; ++i) {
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
        const std::size_t i = static_cast<std::size_t>(s - sprites.data());
        out[r.name] = {{"atlas", fileOf[i]},
                       {"x", s->x},
                       {"y", s->y},
                       {"w", s->img->w},
                       {"h", s->img->h},
                       {"ppu", r.ppu},
                       {"pivot", {r.pivotX, r.pivotY}},
                       {"border", {r.border[0], r.border[1], r.border[2], r.border[3]}}};
        if (pagePerList) {
            // Where sampling started on the shared page, from the left, right, bottom and top edges.
            const Shelved& was = shared[i];
            const PageSize& wasSize = sharedSizes[static_cast<std::size_t>(was.page)];
            out[r.name]["sampled"] = {EdgeShift(was.x, wasSize.w), EdgeShift(was.x + s->img->w, wasSize.w),
                                      EdgeShift(was.y + s->img->h, wasSize.h), EdgeShift(was.y, wasSize.h)};
        }
    }
    WriteFile(outDir + "/tables.json", tables.dump(1) + "\n");
    WriteFile(outDir + "/sprites.json", index.dump(1) + "\n");
    std::printf("art: %zu sprites on %d atlas page(s), in %zu file(s)\n", sprites.size(), page + 1,
                files.size());
    return 0;
}

} // namespace art
