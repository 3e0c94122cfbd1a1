// A set loaded on demand: a page is decoded when a picture on it is first shown, stays while
// anything shows it or a prefetch holds it, and is given back after; a resident set keeps all.
#include "engine/app/headless.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

using namespace eng;

namespace {

class AtlasPaging : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        SpriteAtlas::Clear();
        dir = fixture::TempDir("paging");
        std::filesystem::create_directories(dir);
        // Three pages of one square each.
        const std::uint32_t colours[] = {fixture::kRed, fixture::kGreen, fixture::kBlue};
        for (int page = 0; page < 3; ++page) {
            Image img{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0)};
            fixture::Fill(img, 0, 0, 8, 8, colours[page]);
            ASSERT_TRUE(SavePng(img, Page(page)));
        }
        std::ofstream(dir + "/sprites.json") << R"({"atlases":["atlas_0.png","atlas_1.png","atlas_2.png"],
          "sprites":{"a":{"atlas":0,"w":8,"h":8},"a2":{"atlas":0,"w":4,"h":4},
                     "b":{"atlas":1,"w":8,"h":8},"c":{"atlas":2,"w":8,"h":8}}})";
    }
    void TearDown() override {
        SpriteAtlas::StallDecodeWorker(false);
        World::ResetAll();
        SpriteAtlas::Clear();
    }
    std::string Page(int n) const { return dir + "/atlas_" + std::to_string(n) + ".png"; }
    using Pages = std::vector<std::string>;
    std::string dir;
};

TEST_F(AtlasPaging, APageLivesWhileSomethingShowsIt) {
    ASSERT_GE(SpriteAtlas::Load(dir, PageMode::OnDemand), 0);
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{}) << "decoded before anything was shown";

    Sprite* one = Object::Create("one")->Add<Sprite>("a");
    Sprite* two = Object::Create("two")->Add<Sprite>("a2");
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{Page(0)});
    EXPECT_EQ(one->NativeSize(), glm::vec2(0.08f)); // 8 px at 100 ppu

    // Replaced on one sprite, the page stays for the other; replaced on both, it goes.
    one->SetSprite("b");
    EXPECT_EQ(SpriteAtlas::ResidentPages(), (Pages{Page(0), Page(1)}));
    two->Clear();
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{Page(1)});
    Object::Destroy(&one->GetObject());
    World::EndFrame();
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{});

    // Shown again, it is decoded again.
    Object::Create("again")->Add<Sprite>("b");
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{Page(1)});
}

TEST_F(AtlasPaging, APrefetchHoldsItsPagesUntilReleased) {
    ASSERT_GE(SpriteAtlas::Load(dir, PageMode::OnDemand), 0);
    PageHold hold = SpriteAtlas::Prefetch({"b", "c", "c", "no such sprite"});
    EXPECT_EQ(SpriteAtlas::ResidentPages(), (Pages{Page(1), Page(2)}));

    // A sprite shown meanwhile takes the prefetched pixels, and keeps them after the release.
    Headless headless(8, 8);
    Object* canvas = Object::Create("canvas");
    canvas->Add<Canvas>()->referenceSize = {8.0f, 8.0f};
    Object* box = Object::Create("shown", canvas);
    auto& r = box->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
    r.sizeDelta = {8.0f, 8.0f};
    box->Add<Sprite>("c");
    hold.Release();
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{Page(2)});
    headless.Step();
    EXPECT_EQ(headless.Pixels().Pixel(4, 4), fixture::kBlue);
}

// The decode worker is a thread of its own: however late it runs, what it decoded for a hold is
// given back with the hold and the last sprite, as if no worker had been involved.
TEST_F(AtlasPaging, APrefetchedPageGoesWithItsHoldWhateverTheWorkerIsDoing) {
    ASSERT_GE(SpriteAtlas::Load(dir, PageMode::OnDemand), 0);
    // Released before its decode lands (a window closed at once): nothing is left when it does,
    // which it has once a later prefetch's page shows, the worker taking them in turn.
    SpriteAtlas::Prefetch({"a"}).Release();
    PageHold later = SpriteAtlas::Prefetch({"b"});
    Sprite* shown = Object::Create("shown")->Add<Sprite>("b");
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{Page(1)});

    // Shown from the worker's decode while the worker is kept from letting go of that job.
    SpriteAtlas::StallDecodeWorker(true);
    PageHold hold = SpriteAtlas::Prefetch({"c"});
    shown->SetSprite("c");
    later.Release();
    hold.Release();
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{Page(2)});
    shown->Clear();
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{}) << "a page nothing shows stayed with the worker";
}

TEST_F(AtlasPaging, AResidentSetKeepsItsPagesAndARemovedSetDrawsNothing) {
    SpriteAtlas::SetId set = SpriteAtlas::Load(dir);
    ASSERT_GE(set, 0);
    EXPECT_EQ(SpriteAtlas::ResidentPages(), (Pages{Page(0), Page(1), Page(2)}));
    Sprite* shown = Object::Create("shown")->Add<Sprite>("a");
    shown->Clear();
    EXPECT_EQ(SpriteAtlas::ResidentPages().size(), 3u);

    shown->SetSprite("b");
    SpriteAtlas::Remove(set);
    EXPECT_EQ(SpriteAtlas::ResidentPages(), Pages{});
    EXPECT_EQ(shown->NativeSize(), glm::vec2(0.0f)) << "a removed set's frame still sized";
}

void WriteSet(const std::string& dir, const Image& page, const std::string& list) {
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(SavePng(page, dir + "/atlas_0.png"));
    std::ofstream(dir + "/sprites.json") << list;
}

// The same picture, 8 x 8 with a colour per column and its edges extruded, at (1, 1) of a page
// `width` texels across, listed under `name` with `extra` fields.
void WritePicture(const std::string& dir, const std::string& name, int width, const std::string& extra) {
    Image img{width, 10, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 10 * 4, 0)};
    for (int x = 0; x < 10; ++x) {
        const int column = std::clamp(x - 1, 0, 7);
        fixture::Fill(img, x, 0, 1, 10,
                      0x000000ffu | static_cast<std::uint32_t>(column * 32) << 24 |
                          static_cast<std::uint32_t>(255 - column * 32) << 16 | 0x6400u);
    }
    WriteSet(dir, img,
             R"({"atlases":["atlas_0.png"],"sprites":{")" + name + R"(":{"atlas":0,"x":1,"y":1,"w":8,"h":8)" +
                 extra + "}}}");
}

// The picture drawn `size` on a screen `screen` pixels square, in `mode`.
Image Drawn(const std::string& name, int screen, glm::vec2 size, SpriteDrawMode mode) {
    World::ResetAll();
    Headless headless(screen, screen);
    Object* canvas = Object::Create("canvas");
    canvas->Add<Canvas>()->referenceSize = {static_cast<float>(screen), static_cast<float>(screen)};
    Object* box = Object::Create("picture", canvas);
    auto& r = box->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
    r.sizeDelta = size;
    box->Add<Sprite>(name)->drawMode = mode;
    headless.Step();
    return headless.Pixels();
}

// Drawn 13 pixels wide, where each pixel takes the texel its sample lands on.
Image Drawn(const std::string& name) { return Drawn(name, 16, {13.0f, 13.0f}, SpriteDrawMode::Simple); }

// Drawn nine-sliced and stretched, where a slice edge one texel off moves whole rows of pixels.
Image DrawnSliced(const std::string& name) { return Drawn(name, 40, {37.0f, 29.0f}, SpriteDrawMode::Sliced); }

TEST_F(AtlasPaging, APictureMovedToAPageOfItsOwnKeepsItsSamplingAndSoItsPixels) {
    // On a page 41 texels across, sampling starts at texel 0 rather than 1 (the float product of
    // 1 / 41 and 41 truncates short); on a page 11 across it starts at 1, shifting every sample.
    WritePicture(dir + "/shared", "shared", 41, "");
    WritePicture(dir + "/own", "own", 11, R"(,"sampled":[-1,0,0,0])");
    WritePicture(dir + "/plain", "plain", 11, "");
    for (const char* set : {"shared", "own", "plain"})
        ASSERT_GE(SpriteAtlas::Load(dir + "/" + set, PageMode::OnDemand), 0);
    const Image shared = Drawn("shared");
    EXPECT_EQ(Drawn("own").rgba, shared.rgba);
    EXPECT_NE(Drawn("plain").rgba, shared.rgba) << "the fixture shows no difference in sampling";
}

} // namespace

namespace {

// A 8 x 8 picture whose texels all differ (its edges extruded), at (x0 + 1, y0 + 1) of a picture
// `w` x `h`, or the extruded square alone when w and h are 0.
Image SlicedArt(int w, int h, int x0, int y0) {
    const bool alone = w == 0;
    Image img{alone ? 10 : w, alone ? 10 : h, {}};
    img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
    if (alone) x0 = y0 = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const auto cx = static_cast<std::uint32_t>(std::clamp(x - 1, 0, 7)),
                       cy = static_cast<std::uint32_t>(std::clamp(y - 1, 0, 7));
            fixture::Fill(img, x0 + x, y0 + y, 1, 1, (cx * 32) << 24 | (cy * 32) << 16 | 0x4000u | 0xffu);
        }
    return img;
}

} // namespace

TEST_F(AtlasPaging, APictureStoredAsAPieceOfItsPageDrawsTheTexelsItDidOnThePage) {
    // The picture at (30, 12) of a page 41 x 23; the piece keeps only its extruded square.
    const std::string at = R"(":{"atlas":0,"x":30,"y":12,"w":8,"h":8,"border":[3,3,3,3]}}})";
    WriteSet(dir + "/page", SlicedArt(41, 23, 29, 11), R"({"atlases":["atlas_0.png"],"sprites":{"page)" + at);
    WriteSet(dir + "/piece", SlicedArt(0, 0, 0, 0),
             R"({"atlases":["atlas_0.png"],"windows":[[41,23,29,11]],"sprites":{"piece)" + at);
    // The same square as a page of its own, placed plainly: its slice edges land elsewhere.
    WriteSet(
        dir + "/plain", SlicedArt(0, 0, 0, 0),
        R"({"atlases":["atlas_0.png"],"sprites":{"plain":{"atlas":0,"x":1,"y":1,"w":8,"h":8,"border":[3,3,3,3]}}})");
    for (const char* set : {"page", "piece", "plain"})
        ASSERT_GE(SpriteAtlas::Load(dir + "/" + set), 0);
    const Image page = DrawnSliced("page");
    EXPECT_EQ(DrawnSliced("piece").rgba, page.rgba);
    EXPECT_NE(DrawnSliced("plain").rgba, page.rgba) << "the fixture shows no difference in sampling";
}

TEST_F(AtlasPaging, AResidentSetLeavesItsOnDemandPiecesUntilShown) {
    std::ofstream(dir + "/sprites.json") << R"({"atlases":["atlas_0.png","atlas_1.png","atlas_2.png"],
          "on_demand":[2],"sprites":{"a":{"atlas":0,"w":8,"h":8},"c":{"atlas":2,"w":8,"h":8}}})";
    ASSERT_GE(SpriteAtlas::Load(dir), 0);
    EXPECT_EQ(SpriteAtlas::ResidentPages(), (Pages{Page(0), Page(1)}));
    Sprite* shown = Object::Create("shown")->Add<Sprite>("c");
    EXPECT_EQ(SpriteAtlas::ResidentPages(), (Pages{Page(0), Page(1), Page(2)}));
    shown->Clear();
    EXPECT_EQ(SpriteAtlas::ResidentPages(), (Pages{Page(0), Page(1)}));
}
