// The software renderer's own pixel loops against SDL's blitters, and the faults a rasteriser of
// its own can bring: seams inside a turned quad, and corners far off or not numbers at all.
#include "engine/app/headless.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace eng;

namespace {

constexpr int W = 240, H = 180;

class PixelLoopsTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        fixture::LoadAtlas(fixture::TempDir("pixel_loops"));
        headless = std::make_unique<Headless>(W, H);
        canvas = Object::Create("canvas");
        canvas->Add<Canvas>()->referenceSize = {W, H};
    }
    void TearDown() override {
        World::ResetAll();
        headless.reset();
    }
    // A sprite by its centre in overlay pixels (y up).
    Sprite* Put(const char* sprite, float cx, float cy, float w, float h, Object* parent = nullptr) {
        Object* o = Object::Create(sprite, parent ? parent : canvas);
        auto& r = o->Rect();
        r.anchorMin = r.anchorMax = {0.0f, 0.0f};
        r.pivot = {0.5f, 0.5f};
        r.anchoredPosition = {cx, cy};
        r.sizeDelta = {w, h};
        return o->Add<Sprite>(sprite);
    }
    Image Draw(bool own) {
        headless->Render().SetOwnPixelLoops(own);
        headless->Step();
        return headless->Pixels();
    }
    static int Difference(const Image& a, const Image& b, int x, int y) {
        std::uint32_t p = a.Pixel(x, y), q = b.Pixel(x, y);
        int d = 0;
        for (int s = 8; s < 32; s += 8)
            d = std::max(d, std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((q >> s) & 255)));
        return d;
    }

    std::unique_ptr<Headless> headless;
    Object* canvas = nullptr;
};

TEST_F(PixelLoopsTest, UnturnedSpritesMatchSdlToRounding) {
    Put("red", 30, 140, 50, 40);                                     // stretched
    Put("dot", 100, 140, 70, 70)->color = {1.0f, 0.5f, 0.25f, 0.6f}; // tinted, soft edge
    Sprite* panel = Put("panel", 190, 140, 90, 60);
    panel->drawMode = SpriteDrawMode::Sliced;
    Put("half", 40, 60, 64, 48);
    Put("dot", 90, 64, 96, 96)->color = {1.0f, 1.0f, 1.0f, 0.3f}; // over the others
    Sprite* masked = Put("green", 190, 50, 60, 60);
    masked->GetObject().Add<RectMask>();
    Put("blue", 210, 30, 60, 60, &masked->GetObject()); // in the mask's own space: mostly cut away
    Image own = Draw(true), sdl = Draw(false);
    ASSERT_FALSE(own.Empty());
    int worst = 0, differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int d = Difference(own, sdl, x, y);
            worst = std::max(worst, d);
            differing += d > 0;
        }
    // SDL rounds a plain copy's blend a little differently from a tinted one; nothing more.
    EXPECT_LE(worst, 2);
    EXPECT_LT(differing, W * H / 10);
}

TEST_F(PixelLoopsTest, TurnedQuadsHaveNoSeamAndMatchSdlButAtTheirEdges) {
    Sprite* square = Put("red", 70, 90, 80, 80);
    square->color.a = 0.5f; // a pixel drawn twice on the diagonal would show darker
    square->GetObject().SetLocalEuler({0.0f, 0.0f, 30.0f});
    Sprite* dot = Put("dot", 180, 90, 70, 50);
    dot->GetObject().SetLocalEuler({0.0f, 0.0f, -50.0f});
    Image own = Draw(true);
    // Along both diagonals of the turned square (inset from its corners): one colour throughout.
    std::uint32_t centre = own.Pixel(70, H - 90);
    const float pi = 3.14159265f;
    for (float a : {30.0f + 45.0f, 30.0f + 135.0f})
        for (float t = -50.0f; t <= 50.0f; t += 0.5f) {
            float rad = a * pi / 180.0f;
            int x = static_cast<int>(70.0f + std::cos(rad) * t),
                y = H - static_cast<int>(90.0f + std::sin(rad) * t);
            ASSERT_EQ(own.Pixel(x, y), centre) << "at " << x << "," << y;
        }
    // SDL's own triangles pick a texel or an edge pixel differently here and there, so the two
    // are compared as shapes: as many pixels inked, and close in colour on average.
    Image sdl = Draw(false);
    int inked = 0, inkedSdl = 0;
    long total = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            inked += own.Pixel(x, y) != own.Pixel(0, 0);
            inkedSdl += sdl.Pixel(x, y) != sdl.Pixel(0, 0);
            total += Difference(own, sdl, x, y);
        }
    EXPECT_GT(inked, 7000);
    EXPECT_NEAR(inked, inkedSdl, inkedSdl / 50);
    EXPECT_LT(static_cast<double>(total) / inked, 8.0); // turned the wrong way or shifted: over 30
}

TEST_F(PixelLoopsTest, FarOffAndBrokenCornersDrawOnlyWhatIsInTheFrame) {
    Put("green", 120, 90, 40, 40);
    struct Case {
        const char* what;
        glm::vec3 scale;
        float turn;
    } cases[] = {
        {"huge, unturned", {1e6f, 1e6f, 1.0f}, 0.0f},
        {"huge, turned", {1e6f, 1e6f, 1.0f}, 20.0f},
        {"beyond floats", {1e38f, 1e38f, 1.0f}, 20.0f},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        Sprite* s = Put("red", 120, 90, 1, 1);
        s->GetObject().SetLocalScale(c.scale);
        s->GetObject().SetLocalEuler({0.0f, 0.0f, c.turn});
        Image own = Draw(true);
        ASSERT_FALSE(own.Empty()) << c.what;
        std::uint32_t middle = own.Pixel(120, H - 90);
        if (std::isnan(c.scale.x))
            EXPECT_EQ(middle, fixture::kGreen) << c.what; // nothing drawn
        else if (c.scale.x < 1e30f)
            EXPECT_EQ(middle, fixture::kRed) << c.what; // covers the whole frame
        s->GetObject().Destroy();
        World::EndFrame();
    }
}

// A frame is drawn again only where it differs from the last one; what that leaves must be, to the
// pixel, the frame a whole redraw gives, after every kind of change a frame can bring.
TEST_F(PixelLoopsTest, FramesRedrawOnlyWhatChangedAndMatchAWholeRedraw) {
    Sprite* back = Put("panel", W / 2, H / 2, W, H); // a full-screen layer under everything
    back->drawMode = SpriteDrawMode::Sliced;
    Sprite* turned = Put("dot", 100, 90, 150, 150); // soft: a texel off shows
    turned->GetObject().SetLocalEuler({0.0f, 0.0f, 25.0f});
    Sprite* mover = Put("red", 80, 80, 30, 30); // over the turned one: its redraw cuts through it
    auto picture = [](std::uint32_t rgba) {
        Image img{8, 8, {}};
        for (int i = 0; i < 64; ++i)
            for (int k = 0; k < 4; ++k)
                img.rgba.push_back(static_cast<std::uint8_t>(rgba >> (24 - 8 * k)));
        return Texture::FromImage(img);
    };
    Sprite* shown = Put("blue", 190, 130, 40, 40);
    shown->SetTexture(picture(0x3060a0ff));
    Sprite* dimmer = Put("dot", W / 2, H / 2, W * 1.2f, H * 1.2f); // translucent over everything
    dimmer->color.a = 0.4f;
    Renderer& r = headless->Render();
    auto frame = [&] {
        headless->Step();
        return headless->Pixels();
    };
    frame();
    frame();
    EXPECT_EQ(r.Stats().redrawnPixels, 0u) << "nothing changed";
    const std::size_t all = static_cast<std::size_t>(W) * H;
    struct Change {
        const char* what;
        std::function<void()> make;
        double most = 0.1; // of the frame's pixels drawn again
    } changes[] = {
        {"moved", [&] { mover->GetObject().Rect().anchoredPosition += glm::vec2(9.0f, 4.0f); }},
        {"turned", [&] { turned->GetObject().SetLocalEuler({0.0f, 0.0f, 31.0f}); }, 0.9},
        {"recoloured", [&] { mover->color = {0.5f, 1.0f, 1.0f, 0.7f}; }},
        {"hidden", [&] { mover->GetObject().SetActive(false); }},
        {"shown again", [&] { mover->GetObject().SetActive(true); }},
        {"another picture", [&] { shown->SetTexture(picture(0x20a040ff)); }},
        {"added among the others", [&] { Put("blue", 40, 140, 20, 20)->GetObject().SetSiblingIndex(2); }},
    };
    for (const Change& c : changes) {
        c.make();
        const Image part = frame();
        const std::size_t redrawn = r.Stats().redrawnPixels;
        r.SetOwnPixelLoops(true); // forgets what it drew: the next frame is drawn whole
        const Image whole = frame();
        ASSERT_EQ(r.Stats().redrawnPixels, all);
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                differing += part.Pixel(x, y) != whole.Pixel(x, y);
        EXPECT_EQ(differing, 0) << c.what;
        EXPECT_GT(redrawn, 0u) << c.what;
        EXPECT_LT(redrawn, static_cast<std::size_t>(c.most * static_cast<double>(all))) << c.what;
    }
}
} // namespace
