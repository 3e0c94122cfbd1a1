// Shared pieces of the art tool: argument bag, sprite list records, surface helpers.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

struct Args {
    std::map<std::string, std::string> options;
    std::vector<std::string> rest;

    const std::string& Need(const std::string& key) const {
        auto it = options.find(key);
        if (it == options.end()) throw std::runtime_error("missing option --" + key);
        return it->second;
    }
    std::string Get(const std::string& key, const std::string& fallback) const {
        auto it = options.find(key);
        return it == options.end() ? fallback : it->second;
    }
};

// One rendered sprite, as a render step lists it for the packer.
struct SpriteRecord {
    std::string name;
    std::string png;
    int ppu = 128;
    float pivotX = 0.5f, pivotY = 0.5f;
    int border[4] = {0, 0, 0, 0}; // left, bottom, right, top
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads a PNG as straight-alpha RGBA32; throws on failure.
Surface LoadRgba(const std::string& path);
Surface NewRgba(int w, int h);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
std::vector<std::string> Split(const std::string& s, char sep);
std::string Trim(const std::string& s);
std::vector<SpriteRecord> ReadLists(const std::vector<std::string>& paths);
std::string FormatRecord(const SpriteRecord& r);

} // namespace art
