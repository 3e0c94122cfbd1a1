/*
 * Gives the art tool's steps their common ground: RGBA surfaces to draw on, whole-file reading and
 * writing, and the text form of sprite lists. FormatRecord and ReadLists are two ends of one
 * format, a line of five tab-separated fields, and must change together. Failures are thrown as
 * exceptions, which the tool's main turns into exit code 1.
 */
#include "art_common.h"

#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace art {

Surface LoadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) throw std::runtime_error("cannot load " + path + ": " + IMG_GetError());
    // Owned from here on, so the source surface is freed on return and also when the conversion
    // throws.
    Surface loaded(raw);
    // RGBA32 fixes the byte order as R, G, B, A on any machine, four bytes a pixel, which the
    // packer's raw pixel copy counts on.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) throw std::runtime_error("cannot convert " + path);
    Surface out(conv);
    SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_NONE);
    return out;
}

Surface NewRgba(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("cannot allocate a surface");
    // Zero is transparent black, so whatever no sprite covers stays see-through.
    SDL_FillRect(s, nullptr, 0);
    return Surface(s);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Written under a temporary name and renamed, so an interrupted build never leaves half a file.
void WriteFile(const std::string& path, const std::string& text) {
    // Kept beside the target, so the rename stays within one folder; the block below closes the
    // stream before it.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        if (!out) throw std::runtime_error("cannot write " + tmp);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + tmp);
}

// Empty fields are kept: n separators give n + 1 fields, and an empty string gives one empty
// field.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    // Both ends are inclusive, hence the + 1: for "  ab " b is 2 and e is 3, giving two
    // characters.
    return s.substr(b, e - b + 1);
}

std::string FormatRecord(const SpriteRecord& r) {
    // Only the numbers go through the fixed buffer; name and path, of any length, are joined on as
    // strings. A default record ends in 128, then 0.5,0.5, then 0,0,0,0.
    char buf[128];
    std::snprintf(buf, sizeof buf, "\t%d\t%g,%g\t%d,%d,%d,%d\n", r.ppu, r.pivotX, r.pivotY, r.border[0],
                  r.border[1], r.border[2], r.border[3]);
    return r.name + "\t" + r.png + buf;
}

std::vector<SpriteRecord> ReadLists(const std::vector<std::string>& paths) {
    std::vector<SpriteRecord> out;
    for (const auto& path : paths) {
        std::istringstream in(ReadFile(path));
        std::string line;
        while (std::getline(in, line)) {
            if (Trim(line).empty()) continue;
            auto f = Split(line, '\t');
            // A tab inside a name or path would make a sixth field and end up here.
            if (f.size() != 5) throw std::runtime_error("bad list line in " + path + ": " + line);
            SpriteRecord r;
            r.name = f[0];
            r.png = f[1];
            r.ppu = std::stoi(f[2]);
            auto p = Split(f[3], ',');
            // at() throws on a missing number, and stof and stoi throw on text that does not start
            // with one.
            r.pivotX = std::stof(p.at(0));
            r.pivotY = std::stof(p.at(1));
            auto b = Split(f[4], ',');
            for (int i = 0; i < 4; ++i)
                r.border[i] = std::stoi(b.at(i));
            out.push_back(r);
        }
    }
    return out;
}

} // namespace art
