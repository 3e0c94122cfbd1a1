// The packaged atlases against what the game asks of them: the lookup tables it indexes hold
// the sizes and orders the board code relies on, every entry is a packed picture, and the seven
// blocks stay apart without colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kArt = std::string(GABLEMOOR_CONTENT_DIR) + "/art";

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    return nlohmann::json::parse(in, nullptr, false);
}

struct Art : ::testing::Test {
    static void SetUpTestSuite() {
        sprites = ReadJson(kArt + "/sprites.json");
        tables = ReadJson(kArt + "/tables.json");
    }
    static inline nlohmann::json sprites, tables;
};

TEST_F(Art, EveryTableTheGameIndexesHasItsSizeAndOnlyPackedPictures) {
    ASSERT_TRUE(sprites.is_object() && sprites.contains("sprites")) << kArt;
    ASSERT_TRUE(tables.is_object()) << kArt;
    const std::map<std::string, size_t> sizes = {
        {"NormalBlock", 8},   {"SpecialBlock", 49},   {"PoketBlock", 9},        {"LegoBlock", 5},
        {"SpinBlock", 2},     {"JandiImage", 5},      {"tickImage", 2},         {"packImage", 6},
        {"bubbleImage", 1},   {"randomBoxImage", 7},  {"BubbleFishImage", 2},   {"BackGroundTile", 14},
        {"WarpHole", 12},     {"PogoTileStart", 6},   {"PogoTile", 15},         {"fenceImage", 2},
        {"GoalUIImage", 15},  {"ItemIconImage", 13},  {"BoosterItemImage", 5},  {"startBooster", 3},
        {"rocketUpImage", 7}, {"rocketDownImage", 7}, {"cushionBlockImage", 1}, {"BunnyImage", 1},
        {"tileHintEdge", 6},  {"fenceBreakable", 6},  {"fenceFixed", 6},        {"earnItemImage", 11}};
    for (const auto& [name, size] : sizes) {
        ASSERT_TRUE(tables.contains(name)) << name;
        EXPECT_EQ(tables[name].size(), size) << name;
    }
    const auto& packed = sprites["sprites"];
    for (const auto& [name, list] : tables.items())
        for (const auto& entry : list)
            EXPECT_TRUE(entry.is_string() && packed.contains(entry.get<std::string>()))
                << name << ": " << entry;
}

// Special blocks are looked up at kind x 8 + colour (entry 0 of a run is its any-colour goal icon),
// the UFO at 48; a shifted entry would put the wrong piece on the board.
TEST_F(Art, SpecialBlocksSitAtKindTimesEightPlusColour) {
    const auto& special = tables["SpecialBlock"];
    ASSERT_EQ(special.size(), 49u);
    const std::array<const char*, 6> kinds = {"boomerang",   "turtle",      "rocket_td",
                                              "rocket_ldrt", "rocket_ltrd", "tnt"};
    const std::array<const char*, 8> colours = {"any",   "red",  "orange", "yellow",
                                                "green", "blue", "purple", "pink"};
    for (size_t k = 0; k < kinds.size(); ++k)
        for (size_t c = 0; c < colours.size(); ++c)
            EXPECT_EQ(special[k * 8 + c], std::string(kinds[k]) + "_" + colours[c]) << k * 8 + c;
    EXPECT_EQ(special[48], "ufo");
    for (int c = 0; c < 7; ++c) { // the halves of a launched rocket, by colour - 1
        EXPECT_EQ(tables["rocketUpImage"][c], std::string("rocket_half_up_") + colours[c + 1]);
        EXPECT_EQ(tables["rocketDownImage"][c], std::string("rocket_half_down_") + colours[c + 1]);
    }
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A sprite's pixels in greyscale (luma, premultiplied by coverage) and its coverage mask.
struct Grey {
    int w = 0, h = 0;
    std::vector<float> luma, alpha;
};

Grey ReadGrey(const nlohmann::json& atlases, const nlohmann::json& frame) {
    const std::string page = kArt + "/" + atlases.at(frame["atlas"].get<size_t>()).get<std::string>();
    Surface raw(IMG_Load(page.c_str()));
    if (!raw) return {};
    Surface s(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Grey g;
    g.w = frame["w"];
    g.h = frame["h"];
    const int x0 = frame["x"], y0 = frame["y"];
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + (y0 + y) * s->pitch + (x0 + x) * 4;
            const float a = p[3] / 255.0f;
            g.alpha.push_back(a);
            g.luma.push_back(a * (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f);
        }
    return g;
}

TEST_F(Art, TheSevenBlocksDifferInShapeAndInGreyscale) {
    const std::array<const char*, 7> colours = {"red", "orange", "yellow", "green", "blue", "purple", "pink"};
    std::vector<Grey> blocks;
    for (const char* c : colours) {
        const std::string name = std::string("block_") + c;
        ASSERT_TRUE(sprites["sprites"].contains(name)) << name;
        blocks.push_back(ReadGrey(sprites["atlases"], sprites["sprites"][name]));
        ASSERT_GT(blocks.back().w, 0) << name;
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t j = i + 1; j < blocks.size(); ++j) {
            const Grey &a = blocks[i], &b = blocks[j];
            ASSERT_EQ(a.luma.size(), b.luma.size());
            double maskDiff = 0, union_ = 0, greyDiff = 0;
            for (size_t p = 0; p < a.luma.size(); ++p) {
                maskDiff += std::abs(a.alpha[p] - b.alpha[p]);
                union_ += std::max(a.alpha[p], b.alpha[p]);
                greyDiff += std::abs(a.luma[p] - b.luma[p]);
            }
            // At least a seventh of the joint outline differs, and so does the grey picture.
            EXPECT_GT(maskDiff / union_, 0.14) << colours[i] << " / " << colours[j];
            EXPECT_GT(greyDiff / union_, 0.12) << colours[i] << " / " << colours[j];
        }
}

} // namespace
