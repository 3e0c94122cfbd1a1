#pragma once
// A small atlas made on the spot: solid squares, a framed panel for nine-slice, a soft dot.
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fixture {

inline constexpr std::uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff;
inline constexpr std::uint32_t kFrame = 0x402010ff, kFill = 0xf0e0c0ff;

inline void Fill(eng::Image& img, int x0, int y0, int w, int h, std::uint32_t rgba) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            auto* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            p[0] = rgba >> 24;
            p[1] = (rgba >> 16) & 255;
            p[2] = (rgba >> 8) & 255;
            p[3] = rgba & 255;
        }
}

// Writes the atlas into `dir` and loads it; the sprites are:
//   red, green, blue: 32 px squares at 32 ppu (one world unit)
//   half: 32 px, left half opaque white, right half transparent
//   panel: 48 px, a 16 px dark frame around a light centre, border 16 on each side, 1 ppu
//   dot: a 32 px soft white disc at 32 ppu
inline eng::SpriteAtlas::SetId LoadAtlas(const std::string& dir) {
    std::filesystem::create_directories(dir);
    eng::Image img{128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 0)};
    Fill(img, 0, 0, 32, 32, kRed);
    Fill(img, 32, 0, 32, 32, kGreen);
    Fill(img, 64, 0, 32, 32, kBlue);
    Fill(img, 96, 0, 16, 32, 0xffffffff);
    Fill(img, 0, 32, 48, 48, kFrame);
    Fill(img, 16, 48, 16, 16, kFill);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = x - 15.5f, dy = y - 15.5f, d = std::sqrt(dx * dx + dy * dy) / 16.0f;
            float a = d >= 1.0f ? 0.0f : 1.0f - d * d;
            Fill(img, 64 + x, 32 + y, 1, 1, 0xffffff00u | static_cast<std::uint32_t>(a * 255));
        }
    EXPECT_TRUE(eng::SavePng(img, dir + "/atlas_0.png"));
    std::ofstream(dir + "/sprites.json") << R"({"atlases":["atlas_0.png"],"sprites":{
      "red":{"atlas":0,"x":0,"y":0,"w":32,"h":32,"ppu":32,"pivot":[0.5,0.5],"border":[0,0,0,0]},
      "green":{"atlas":0,"x":32,"y":0,"w":32,"h":32,"ppu":32,"pivot":[0.5,0.5],"border":[0,0,0,0]},
      "blue":{"atlas":0,"x":64,"y":0,"w":32,"h":32,"ppu":32,"pivot":[0.5,0.5],"border":[0,0,0,0]},
      "half":{"atlas":0,"x":96,"y":0,"w":32,"h":32,"ppu":32,"pivot":[0.5,0.5],"border":[0,0,0,0]},
      "panel":{"atlas":0,"x":0,"y":32,"w":48,"h":48,"ppu":1,"pivot":[0.5,0.5],"border":[16,16,16,16]},
      "dot":{"atlas":0,"x":64,"y":32,"w":32,"h":32,"ppu":32,"pivot":[0.5,0.5],"border":[0,0,0,0]}}})";
    eng::SpriteAtlas::Clear();
    return eng::SpriteAtlas::Load(dir);
}

inline std::string TempDir(const std::string& name) {
    // ctest runs tests as separate processes at once: each needs its own folder.
    return (std::filesystem::path(::testing::TempDir()) /
            ("gablemoor_render_" + name + "_" + std::to_string(::getpid())))
        .string();
}

// Error lines reported through the world while it lives.
struct Errors {
    std::vector<std::string> lines;
    Errors() {
        eng::World::SetErrorSink([this](std::string_view s) { lines.emplace_back(s); });
    }
    ~Errors() { eng::World::SetErrorSink(nullptr); }
};

} // namespace fixture
