#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace eng;

namespace {

constexpr int W = 400, H = 300;

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        fixture::LoadAtlas(fixture::TempDir("render"));
        headless = std::make_unique<Headless>(W, H);
    }
    void TearDown() override {
        World::ResetAll();
        headless.reset();
    }

    // An overlay canvas where one canvas unit is one pixel.
    static Object* PixelCanvas() {
        Object* o = Object::Create("canvas");
        o->Add<Canvas>()->referenceSize = {W, H};
        return o;
    }
    // A rectangle by its lower-left corner in overlay pixels (y up).
    static Object* Box(Object* parent, const char* name, float x, float y, float w, float h) {
        Object* o = Object::Create(name, parent);
        auto& r = o->Rect();
        r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        return o;
    }
    static Sprite* Image(Object* parent, const char* sprite, float x, float y, float w, float h) {
        return Box(parent, sprite, x, y, w, h)->Add<Sprite>(sprite);
    }
    // The pixel at overlay (x, y up) as 0xRRGGBBAA.
    std::uint32_t At(float x, float yUp) {
        if (frame.Empty()) frame = headless->Pixels();
        return frame.Pixel(static_cast<int>(x), H - 1 - static_cast<int>(yUp));
    }
    void Redraw() {
        headless->Step();
        frame = {};
    }
    static std::uint32_t Background() {
        Color c = Camera{}.clearColor;
        auto b = [](float v) { return static_cast<std::uint32_t>(v * 255); };
        return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | 0xff;
    }
    static bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
        for (int s = 0; s < 32; s += 8)
            if (std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)) > tolerance)
                return false;
        return true;
    }

    std::unique_ptr<Headless> headless;
    eng::Image frame;
};

TEST_F(RenderTest, CapturedWorldSceneHasTheExpectedColours) {
    Object* cam = Object::Create("camera");
    cam->Add<Camera>()->designSize = {W / 32.0f, H / 32.0f}; // 32 pixels per unit
    Object* red = Object::Create("red");
    red->SetLocalPosition({-2.0f, 0.0f, 0.0f});
    red->Add<Sprite>("red");
    Object* green = Object::Create("green");
    green->SetLocalPosition({2.0f, 1.0f, 0.0f});
    green->Add<Sprite>("green");
    // Nearer, smaller and drawn over the red square although it comes first in no tree order.
    Object* blue = Object::Create("blue", red);
    blue->SetLocalPosition({0.0f, 0.0f, -1900.0f});
    blue->Add<Sprite>("blue")->size = {0.5f, 0.5f};
    Redraw();
    // Red covers x 120..152, y 134..166 (screen, y down); green 248..280 shifted up by one unit.
    At(0, 0); // reads the frame
    EXPECT_EQ(frame.Pixel(123, 150), fixture::kRed);
    EXPECT_EQ(frame.Pixel(136, 150), fixture::kBlue);
    EXPECT_EQ(frame.Pixel(264, 118), fixture::kGreen);
    EXPECT_EQ(frame.Pixel(264, 150), Background());
    EXPECT_EQ(frame.Pixel(5, 5), Background());

    std::string path = fixture::TempDir("render") + "/capture.png";
    ASSERT_TRUE(headless->Capture(path));
    eng::Image back = LoadImage(path);
    ASSERT_EQ(back.width, W);
    ASSERT_EQ(back.height, H);
    EXPECT_EQ(back.Pixel(136, 150), fixture::kBlue);
    EXPECT_EQ(back.Pixel(123, 150), fixture::kRed);
}

TEST_F(RenderTest, NineSliceKeepsItsBordersAtPixelSize) {
    Object* canvas = PixelCanvas();
    Sprite* panel = Image(canvas, "panel", 100, 100, 200, 100);
    panel->drawMode = SpriteDrawMode::Sliced;
    Redraw();
    EXPECT_EQ(At(108, 150), fixture::kFrame);
    EXPECT_EQ(At(124, 150), fixture::kFill);
    EXPECT_EQ(At(292, 150), fixture::kFrame);
    EXPECT_EQ(At(276, 150), fixture::kFill);
    EXPECT_EQ(At(200, 192), fixture::kFrame);
    EXPECT_EQ(At(200, 176), fixture::kFill);
    EXPECT_EQ(At(200, 150), fixture::kFill);
    // Stretched whole, the frame would be 66 pixels thick.
    panel->drawMode = SpriteDrawMode::Simple;
    Redraw();
    EXPECT_EQ(At(124, 150), fixture::kFrame);
    // A rectangle smaller than both borders squeezes them instead of overlapping.
    panel->drawMode = SpriteDrawMode::Sliced;
    panel->GetObject().Rect().sizeDelta = {20, 20};
    Redraw();
    EXPECT_EQ(At(105, 105), fixture::kFrame);
    EXPECT_EQ(At(115, 115), fixture::kFrame);
    EXPECT_EQ(At(125, 110), Background());
}

TEST_F(RenderTest, FilledGaugesAndFlips) {
    Object* canvas = PixelCanvas();
    Sprite* h = Image(canvas, "red", 0, 0, 100, 100);
    h->drawMode = SpriteDrawMode::Filled;
    h->fillAmount = 0.5f;
    Sprite* v = Image(canvas, "red", 150, 0, 100, 100);
    v->drawMode = SpriteDrawMode::Filled;
    v->fillMethod = FillMethod::Vertical;
    v->fillAmount = 0.25f;
    Sprite* r = Image(canvas, "red", 0, 150, 100, 100);
    r->drawMode = SpriteDrawMode::Filled;
    r->fillMethod = FillMethod::Radial360;
    r->fillAmount = 0.25f; // twelve to three o'clock
    Sprite* flipped = Image(canvas, "half", 150, 150, 100, 100);
    flipped->flipX = true;
    Redraw();
    EXPECT_EQ(At(25, 50), fixture::kRed);
    EXPECT_EQ(At(75, 50), Background());
    EXPECT_EQ(At(200, 10), fixture::kRed);
    EXPECT_EQ(At(200, 40), Background());
    EXPECT_EQ(At(75, 225), fixture::kRed); // upper right quarter
    EXPECT_EQ(At(25, 225), Background());  // upper left
    EXPECT_EQ(At(75, 175), Background());  // lower right
    EXPECT_EQ(At(175, 200), Background()); // the opaque half now on the right
    EXPECT_EQ(At(225, 200), 0xffffffffu);
    r->fillAmount = 0.0f;
    Redraw();
    EXPECT_EQ(At(75, 225), Background());
}

TEST_F(RenderTest, TintGroupAlphaAndMasks) {
    Object* canvas = PixelCanvas();
    Sprite* tinted = Image(canvas, "half", 0, 0, 100, 100);
    tinted->color = Color::Hex(0x3366cc);
    Object* group = Box(canvas, "group", 150, 0, 100, 100);
    group->Add<CanvasGroup>()->alpha = 0.5f;
    Image(group, "half", 0, 0, 100, 100);
    Object* mask = Box(canvas, "mask", 100, 200, 100, 100);
    mask->Rect().pivot = {0.5f, 0.5f}; // turns about its centre
    mask->Add<RectMask>();
    Image(mask, "green", -50, -50, 200, 200);
    Redraw();
    EXPECT_TRUE(Near(At(25, 50), 0x3366ccff)) << std::hex << At(25, 50);
    std::uint32_t bg = Background(), half = 0xff;
    for (int s = 8; s < 32; s += 8)
        half |= (((((bg >> s) & 255) + 255) / 2) & 255) << s;
    EXPECT_TRUE(Near(At(175, 50), half)) << std::hex << At(175, 50) << " vs " << half;
    EXPECT_EQ(At(25, 200), Background());
    EXPECT_EQ(At(100, 200), fixture::kGreen);
    EXPECT_EQ(At(175, 200), Background());

    // A turned mask clips along its own edges, not its bounding box.
    mask->SetLocalEuler({0.0f, 0.0f, 45.0f});
    Redraw();
    EXPECT_EQ(At(100, 200), fixture::kGreen);
    EXPECT_EQ(At(58, 158), Background()); // inside the box, outside the diamond
    EXPECT_EQ(At(100, 260), fixture::kGreen);
}

// A mask linked from elsewhere clips like a parent mask (inside) or keeps only what lies beyond
// it (outside), turned or not; the two sides of one turned mask meet with no gap and no overlap.
TEST_F(RenderTest, ALinkedMaskKeepsItsInsideOrItsOutside) {
    Object* canvas = PixelCanvas();
    Object* mask = Box(canvas, "mask", 200, 150, 120, 120);
    mask->Rect().pivot = {0.5f, 0.5f};
    mask->Add<RectMask>();
    Sprite* inner = Image(canvas, "red", 100, 50, 200, 200);
    Sprite* outer = Image(canvas, "blue", 100, 50, 200, 200);
    inner->GetObject().Add<MaskLink>()->mask = mask;
    auto* cut = outer->GetObject().Add<MaskLink>();
    cut->mask = mask;
    cut->outside = true;
    canvas->Get<Canvas>()->Refresh();
    auto screen = [](float x, float yUp) { return glm::vec2(x, H - yUp); };
    for (float turn : {0.0f, 30.0f}) {
        SCOPED_TRACE(turn);
        mask->SetLocalEuler({0.0f, 0.0f, turn});
        Redraw();
        EXPECT_EQ(At(200, 150), fixture::kRed); // the mask's middle: the inside only
        EXPECT_EQ(At(110, 60), fixture::kBlue); // a corner of the pictures: the outside only
        EXPECT_EQ(At(350, 150), Background());  // beyond both pictures: nothing
        EXPECT_TRUE(inner->HitTest(screen(200, 150)));
        EXPECT_FALSE(outer->HitTest(screen(200, 150)));
        EXPECT_TRUE(outer->HitTest(screen(110, 60)));
        EXPECT_FALSE(inner->HitTest(screen(110, 60)));
        int none = 0;
        for (int y = 51; y < 249; ++y)
            for (int x = 101; x < 299; ++x)
                if (At(x, y) == Background()) ++none;
        EXPECT_LE(none, 4) << "a seam opened between the two sides";
    }
    mask->Get<RectMask>()->SetEnabled(false); // a switched-off mask clips neither side
    Redraw();
    EXPECT_EQ(At(110, 60), fixture::kBlue);
    EXPECT_EQ(At(200, 150), fixture::kBlue);
}

// The camera's screen material redraws the finished frame: what it reads from elsewhere moves,
// and an inactive material leaves the frame as drawn.
TEST_F(RenderTest, TheCamerasScreenMaterialRedrawsTheFrame) {
    struct Mirror : ScreenMaterial {
        bool on = true;
        glm::vec2 Sample(glm::vec2 uv) const override { return {1.0f - uv.x, uv.y}; }
        bool Active() const override { return on; }
    };
    Object* cam = Object::Create("camera");
    auto* camera = cam->Add<Camera>();
    auto mirror = std::make_shared<Mirror>();
    camera->postMaterial = mirror;
    Object* canvas = PixelCanvas();
    Image(canvas, "red", 0, 0, 100, 300);
    Redraw();
    EXPECT_EQ(At(350, 150), fixture::kRed) << "the left edge is drawn on the right";
    EXPECT_EQ(At(50, 150), Background());
    mirror->on = false;
    Redraw();
    EXPECT_EQ(At(50, 150), fixture::kRed);
    EXPECT_EQ(At(350, 150), Background());
    mirror->SetFloat("_Radius", 0.25f);
    EXPECT_FLOAT_EQ(mirror->GetFloat("_Radius"), 0.25f);
    EXPECT_FLOAT_EQ(mirror->GetFloat("_CenterX"), 0.0f);
}

TEST_F(RenderTest, HitTestingFollowsAlphaAndMasks) {
    Object* canvas = PixelCanvas();
    Sprite* half = Image(canvas, "half", 0, 0, 100, 100);
    canvas->Get<Canvas>()->Refresh();
    auto screen = [](float x, float yUp) { return glm::vec2(x, H - yUp); };
    EXPECT_TRUE(half->HitTest(screen(25, 50)));
    EXPECT_TRUE(half->HitTest(screen(75, 50)));
    EXPECT_FALSE(half->HitTest(screen(125, 50)));
    half->alphaHitTest = true;
    EXPECT_TRUE(half->HitTest(screen(25, 50)));
    EXPECT_FALSE(half->HitTest(screen(75, 50)));
    half->flipX = true;
    EXPECT_TRUE(half->HitTest(screen(75, 50)));

    Object* mask = Box(canvas, "mask", 200, 0, 50, 50);
    mask->Add<RectMask>();
    Sprite* under = Image(mask, "red", 0, 0, 100, 100);
    EXPECT_TRUE(under->HitTest(screen(220, 20)));
    EXPECT_FALSE(under->HitTest(screen(280, 80))); // on the sprite, outside its mask
}

TEST_F(RenderTest, MissingSpriteIsReportedOncePerName) {
    fixture::Errors errors;
    Object* o = Object::Create("o");
    auto* s = o->Add<Sprite>("no_such_sprite");
    s->SetSprite("no_such_sprite");
    o->Add<Sprite>("no_such_sprite");
    EXPECT_FALSE(s->HasSprite());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("no_such_sprite"), std::string::npos);
    o->Add<Sprite>("another_missing");
    EXPECT_EQ(errors.lines.size(), 2u);
    s->Clear(); // a cleared image is no error
    EXPECT_EQ(errors.lines.size(), 2u);
    Redraw(); // and draws nothing
    EXPECT_EQ(At(200, 150), Background());
}

TEST_F(RenderTest, PicturesFromBytesAndTheirLifetime) {
    fixture::Errors errors;
    eng::Image img{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0)};
    fixture::Fill(img, 0, 0, 8, 8, 0x2050e0ff);
    std::string dir = fixture::TempDir("render");
    ASSERT_TRUE(SavePng(img, dir + "/pic.png"));
    ASSERT_TRUE(SaveJpeg(img, dir + "/pic.jpg"));
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    auto png = Texture::FromBytes(bytes(dir + "/pic.png"));
    auto jpg = Texture::FromBytes(bytes(dir + "/pic.jpg"));
    ASSERT_TRUE(png);
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->Width(), 8);
    std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_EQ(Texture::FromBytes(junk), nullptr);
    EXPECT_EQ(errors.lines.size(), 1u);

    Object* canvas = PixelCanvas();
    Sprite* pic = Image(canvas, "pic", 0, 0, 100, 100);
    pic->SetTexture(jpg);
    std::weak_ptr<Texture> watch = jpg;
    jpg.reset();
    Redraw();
    EXPECT_TRUE(Near(At(50, 50), 0x2050e0ff, 12)) << std::hex << At(50, 50);
    EXPECT_FALSE(watch.expired());
    pic->GetObject().Destroy();
    World::EndFrame();
    EXPECT_TRUE(watch.expired());
}

TEST_F(RenderTest, ThreeHundredSpritesGoOutInOneBatch) {
    headless = std::make_unique<Headless>(1440, 1080);
    // Sprites at their authored pixel size (32 pixels a unit), as board pieces are drawn.
    Object::Create("camera")->Add<Camera>()->designSize = {1440 / 32.0f, 1080 / 32.0f};
    const char* names[] = {"red", "green", "blue", "dot"};
    for (int i = 0; i < 300; ++i) {
        Object* o = Object::Create("s");
        o->SetLocalPosition({-20.0f + (i % 20) * 2.1f, -15.0f + (i / 20) * 2.1f, 0.0f});
        o->Add<Sprite>(names[i % 4]);
    }
    headless->Draw();
    auto start = std::chrono::steady_clock::now();
    constexpr int kRounds = 10;
    for (int i = 0; i < kRounds; ++i)
        headless->Draw();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRounds;
    std::printf("300 sprites at 1440x1080, software: %.2f ms a frame\n", ms);
    EXPECT_EQ(headless->Render().Stats().graphics, 300u);
    EXPECT_EQ(headless->Render().Stats().batches, 1u);
    // The time itself is measured by the frame benchmark: a loaded machine would make it flaky here.
}

TEST_F(RenderTest, ATurnedSpriteFarLargerThanTheScreenIsDrawn) {
    // A ring of an effect grown past the screen: the software rasteriser's texel sums overflow on
    // such a triangle unless it is drawn in pieces.
    Object::Create("camera")->Add<Camera>()->designSize = {W / 32.0f, H / 32.0f};
    Object* big = Object::Create("big");
    big->SetLocalScale(160.0f); // 5120 pixels a side
    big->SetLocalEuler({0.0f, 0.0f, 30.0f});
    big->Add<Sprite>("red");
    Redraw();
    EXPECT_EQ(At(W / 2.0f, H / 2.0f), fixture::kRed);
    EXPECT_EQ(At(3, 3), fixture::kRed);
}

} // namespace
