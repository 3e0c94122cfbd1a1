#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "engine/render/label.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "render_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace eng;

namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        Screen::SetSize(1920, 1440); // one canvas unit a pixel
        canvas = Object::Create("canvas");
        canvas->Add<Canvas>();
    }
    void TearDown() override { World::ResetAll(); }
    Label* Text(const char* text, glm::vec2 rect) {
        Object* o = Object::Create("label", canvas);
        o->Rect().sizeDelta = rect;
        return o->Add<Label>(text);
    }
    Object* canvas = nullptr;
};

TEST_F(TextTest, WrapsWithinTheRectangleAndBreaksAtSpaces) {
    Label* l = Text("one two three four five six", {260, 400});
    l->fontSize = 40;
    glm::vec2 size = l->PreferredSize();
    EXPECT_LE(size.x, 260.0f);
    EXPECT_GT(size.y, 2.5f * 40.0f); // three lines or more
    l->wrap = false;
    EXPECT_GT(l->PreferredSize().x, 260.0f);
    EXPECT_LT(l->PreferredSize().y, 1.6f * 40.0f);
    // Line spacing spreads the same lines.
    l->wrap = true;
    l->lineSpacing = 2.0f;
    EXPECT_GT(l->PreferredSize().y, size.y * 1.5f);
}

TEST_F(TextTest, BestFitShrinksALongTextIntoItsRectangle) {
    const char* longText = "Collect every golden acorn before the moves run out, then visit the garden again";
    Label* l = Text(longText, {400, 120});
    l->fontSize = 80;
    l->minFontSize = 10;
    EXPECT_GT(l->PreferredSize().y, 120.0f); // without best fit it runs over
    l->bestFit = true;
    float applied = l->AppliedFontSize();
    EXPECT_LT(applied, 40.0f);
    EXPECT_GE(applied, 10.0f);
    glm::vec2 size = l->PreferredSize();
    EXPECT_LE(size.x, 400.5f);
    EXPECT_LE(size.y, 120.5f);
    EXPECT_GT(size.y, applied * 1.5f); // it wraps rather than shrinking to one line
    // A word wider than the rectangle shrinks too, instead of being split.
    Label* word = Text("Extraordinarily", {120, 200});
    word->fontSize = 60;
    word->bestFit = true;
    EXPECT_LE(word->PreferredSize().x, 120.5f);
    EXPECT_LT(word->AppliedFontSize(), 60.0f);
    // A short text keeps its size.
    Label* small = Text("Hi", {400, 120});
    small->fontSize = 50;
    small->bestFit = true;
    EXPECT_FLOAT_EQ(small->AppliedFontSize(), 50.0f);
}

// The blank between the inks of the first two characters of a text, in pixels.
float InkGap(const char* pair, int px) {
    text::Style st{.face = 0, .pixelSize = px, .bold = true};
    auto l = text::LayOut(pair, st);
    EXPECT_EQ(l.glyphs.size(), 2u);
    if (l.glyphs.size() < 2) return 0.0f;
    const auto& a = text::GetGlyph(0, px, true, 0, l.glyphs[0].c);
    const auto& b = text::GetGlyph(0, px, true, 0, l.glyphs[1].c);
    return (l.glyphs[1].x + b.offset.x) - (l.glyphs[0].x + a.offset.x + a.size.x);
}

// The game's face gives its 4 (and the 1's right side) far wider blanks than its other figures,
// and no kerning: "44" stood apart. Figures now stand about as close as the round ones do.
TEST_F(TextTest, FiguresStandAsCloseAsTheRoundOnes) {
    for (int px : {40, 100}) {
        SCOPED_TRACE(px);
        const float round = std::max({InkGap("00", px), InkGap("88", px), InkGap("69", px)});
        for (const char* pair : {"44", "14", "41", "10", "45"})
            EXPECT_LE(InkGap(pair, px), round + 0.5f) << pair;
        EXPECT_GT(InkGap("44", px), 0.0f) << "the figures touch";
    }
    // Only between figures: beside a letter the 4 keeps the face's own advance.
    text::Style st{.face = 0, .pixelSize = 100, .bold = true};
    const float advance = text::LayOut("4", st).width;
    EXPECT_FLOAT_EQ(text::LayOut("4a", st).glyphs.at(1).x, advance);
    EXPECT_LT(text::LayOut("44", st).glyphs.at(1).x, advance);
}

TEST_F(TextTest, HangulComesFromTheFallbackFaceAndIsDrawn) {
    ASSERT_FALSE(Fonts::Chain().empty());
    EXPECT_TRUE(Fonts::HasGlyph(U'한'));
    EXPECT_TRUE(Fonts::HasGlyph(U'A'));
    auto layout = text::LayOut("A한", {0, 40});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].face, 0);
    EXPECT_NE(layout.glyphs[1].face, 0);
    EXPECT_NE(text::GetGlyph(layout.glyphs[1].face, 40, false, 0, U'한').page, nullptr);
    // Broken UTF-8 shows the replacement character, not garbage or a crash.
    EXPECT_EQ(text::DecodeUtf8("a\xff"
                               "b"),
              std::u32string(U"a\uFFFDb"));

    Headless h(400, 300);
    canvas->Get<Canvas>()->referenceSize = {400, 300};
    Label* l = Text("한글", {300, 100});
    l->fontSize = 60;
    l->color = Color::Hex(0xffffff);
    h.Draw();
    Image img = h.Pixels();
    int lit = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 50; x < 350; ++x)
            lit += (img.Pixel(x, y) >> 24) > 200;
    EXPECT_GT(lit, 300);
}

// --- camera and canvas -------------------------------------------------------------------------

struct Shape {
    int w, h;
    float scaleFactor;   // canvas units per pixel, matched on width
    float canvasHeight;  // canvas units
    float pixelsPerUnit; // world camera, design 15 x 11.25, contain
};

class ConversionTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { World::ResetAll(); }
    void TearDown() override { World::ResetAll(); }
};

TEST_P(ConversionTest, CameraAndCanvasesAgree) {
    const Shape s = GetParam();
    Screen::SetSize(s.w, s.h);
    Object* camObj = Object::Create("camera");
    camObj->SetLocalPosition({1.0f, 2.0f, 0.0f});
    Camera* cam = camObj->Add<Camera>();
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), s.pixelsPerUnit);
    EXPECT_FLOAT_EQ(cam->OrthoSize(), s.h * 0.5f / s.pixelsPerUnit);
    glm::vec2 mid = cam->WorldToScreen({1.0f, 2.0f});
    EXPECT_FLOAT_EQ(mid.x, s.w * 0.5f);
    EXPECT_FLOAT_EQ(mid.y, s.h * 0.5f);
    glm::vec2 up = cam->WorldToScreen({1.0f, 3.0f});
    EXPECT_FLOAT_EQ(up.y, s.h * 0.5f - s.pixelsPerUnit); // y up in the world, down on screen
    glm::vec2 back = cam->ScreenToWorld({10.0f, 20.0f});
    glm::vec2 again = cam->WorldToScreen(back);
    EXPECT_NEAR(again.x, 10.0f, 1e-3f);
    EXPECT_NEAR(again.y, 20.0f, 1e-3f);

    // Overlay: world units are pixels from the lower-left corner.
    Object* ui = Object::Create("ui");
    Canvas* overlay = ui->Add<Canvas>();
    EXPECT_FLOAT_EQ(overlay->ScaleFactor(), s.scaleFactor);
    EXPECT_NEAR(overlay->CanvasSize().y, s.canvasHeight, 1e-2f);
    Object* corner = Object::Create("corner", ui);
    auto& r = corner->Rect();
    r.anchorMin = r.anchorMax = {1.0f, 1.0f};
    r.anchoredPosition = {-96.0f, -48.0f}; // canvas units from the top-right corner
    glm::vec3 world = corner->Position();
    EXPECT_NEAR(world.x, s.w - 96.0f / s.scaleFactor, 1e-2f);
    EXPECT_NEAR(world.y, s.h - 48.0f / s.scaleFactor, 1e-2f);
    glm::vec2 screen = overlay->WorldToScreen({world.x, world.y});
    EXPECT_NEAR(screen.y, 48.0f / s.scaleFactor, 1e-2f);
    glm::vec2 w2 = overlay->ScreenToWorld({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(w2.x, 0.0f);
    EXPECT_FLOAT_EQ(w2.y, static_cast<float>(s.h));

    // Camera canvas: a UI rectangle's world position reads in board units.
    Object* hud = Object::Create("hud");
    Canvas* hc = hud->Add<Canvas>();
    hc->mode = CanvasMode::Camera;
    hc->Refresh();
    Object* edge = Object::Create("edge", hud);
    auto& er = edge->Rect();
    er.anchorMin = er.anchorMax = {1.0f, 0.5f};
    glm::vec3 ew = edge->Position();
    EXPECT_NEAR(ew.x, 1.0f + s.w * 0.5f / s.pixelsPerUnit, 1e-3f);
    EXPECT_NEAR(ew.y, 2.0f, 1e-3f);
    glm::vec2 onScreen = cam->WorldToScreen({ew.x, ew.y});
    EXPECT_NEAR(onScreen.x, static_cast<float>(s.w), 1e-2f);
    EXPECT_FLOAT_EQ(hud->WorldZ(), cam->nearZ + hc->planeDistance);
}

INSTANTIATE_TEST_SUITE_P(Aspects, ConversionTest,
                         ::testing::Values(Shape{1440, 1080, 1920.0f / 1440, 1440.0f, 96.0f},
                                           Shape{2400, 1080, 1920.0f / 2400, 864.0f, 96.0f},
                                           Shape{800, 600, 1920.0f / 800, 1440.0f, 800.0f / 15}));

} // namespace
