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

// Where a sprite's file sits on its page: a piece's corner, or (0, 0) for a whole page.
std::array<int, 2> CornerOf(const nlohmann::json& list, std::size_t file) {
    if (!list.contains("windows")) return {0, 0};
    const auto& w = list["windows"].at(file);
    return {w.at(2).get<int>(), w.at(3).get<int>()};
}

Grey ReadGrey(const nlohmann::json& list, const nlohmann::json& frame) {
    const auto file = frame["atlas"].get<size_t>();
    const std::string page = kArt + "/" + list["atlases"].at(file).get<std::string>();
    Surface raw(IMG_Load(page.c_str()));
    if (!raw) return {};
    Surface s(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Grey g;
    g.w = frame["w"];
    g.h = frame["h"];
    const auto corner = CornerOf(list, file);
    const int x0 = frame["x"].get<int>() - corner[0], y0 = frame["y"].get<int>() - corner[1];
    if (x0 < 0 || y0 < 0 || x0 + g.w > s->w || y0 + g.h > s->h) return {};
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
        blocks.push_back(ReadGrey(sprites, sprites["sprites"][name]));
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

// The interface page is stored in pieces: each sprite (with its extruded edge) lies inside its
// own, the pieces left for later hold the title's pictures and nothing else, and the rest are kept.
TEST_F(Art, EverySpriteLiesInsideItsPieceAndOnlyTheTitlesPicturesWaitToBeShown) {
    ASSERT_TRUE(sprites.contains("windows"));
    std::vector<std::array<int, 2>> sizes;
    for (const auto& file : sprites["atlases"]) {
        const std::string path = kArt + "/" + file.get<std::string>();
        Surface s(IMG_Load(path.c_str()));
        ASSERT_TRUE(s) << path;
        sizes.push_back({s->w, s->h});
    }
    const auto& onDemand = sprites["on_demand"];
    std::vector<std::string> waiting;
    for (const auto& [name, f] : sprites["sprites"].items()) {
        const auto file = f["atlas"].get<std::size_t>();
        ASSERT_LT(file, sizes.size()) << name;
        const auto corner = CornerOf(sprites, file);
        const int x = f["x"].get<int>() - corner[0], y = f["y"].get<int>() - corner[1];
        EXPECT_TRUE(x >= 1 && y >= 1 && x + f["w"].get<int>() + 1 <= sizes[file][0] &&
                    y + f["h"].get<int>() + 1 <= sizes[file][1])
            << name << " reaches out of its piece";
        if (std::find(onDemand.begin(), onDemand.end(), file) != onDemand.end()) waiting.push_back(name);
    }
    std::sort(waiting.begin(), waiting.end());
    EXPECT_EQ(waiting, (std::vector<std::string>{"ui_logo", "ui_title_picture_heart"}));
}

} // namespace
