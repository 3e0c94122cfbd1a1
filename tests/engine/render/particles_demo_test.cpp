/*
 * Checks particle emitters by counting live particles and reading drawn pixels, then builds a demo
 * scene and saves it as two pictures for a person to look at. The particle tests step the world by
 * hand with a fixed time step, so ages and births can be worked out on paper. The demo helpers
 * build on one another: boxes carry the texts, and both make up the HUD and popup. World state is
 * shared by the whole process, so tests start from a reset and reload the atlas after it.
 */
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/time/clock.h"
#include "render_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace eng;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        fixture::LoadAtlas(fixture::TempDir("particles"));
    }
    void TearDown() override { World::ResetAll(); }
    // At the default step a rate of ten a second gives one birth a frame, which the counts below
    // rely on.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            World::Frame(dt);
            World::EndFrame();
        }
    }
};

TEST_F(ParticleTest, BurstRateLifetimeAndScaledTime) {
    Object* o = Object::Create("fx");
    auto* e = o->Add<ParticleEmitter>();
    e->SetSprite("dot");
    e->burst = 5;
    e->rate = 10.0f;
    // Lies between two frame ages, 0.4 and 0.5, so rounding in the summed steps cannot change
    // which frame a particle dies in.
    e->lifetime = 0.45f;
    e->duration = 10.0f;
    e->Play();
    EXPECT_EQ(e->ParticleCount(), 5u);
    Frames(1); // one particle more
    EXPECT_EQ(e->ParticleCount(), 6u);
    Frames(4); // the burst has died (age 0.5); the five born since live
    EXPECT_EQ(e->ParticleCount(), 5u);
    Time::SetScale(0.0f); // paused game time: nothing moves, nothing is born
    Frames(10);
    EXPECT_EQ(e->ParticleCount(), 5u);
    Time::SetScale(1.0f);
    e->Stop();
    // Five frames take even the youngest particle to age 0.5, past its lifetime; had births gone
    // on, five would still be alive.
    Frames(5);
    EXPECT_EQ(e->ParticleCount(), 0u);
}

TEST_F(ParticleTest, OnceStopsAfterItsCycleAndHidingClears) {
    Object* o = Object::Create("fx");
    // Switched off before the emitter is added, so that no cycle starts until the fields below are
    // set.
    o->SetActive(false);
    auto* e = o->Add<ParticleEmitter>();
    e->SetSprite("dot");
    e->loop = false;
    e->duration = 0.3f;
    e->rate = 10.0f;
    e->burst = 2;
    // Longer than the one second stepped below, so no particle dies of age and the final count is
    // births alone: 2 + 3.
    e->lifetime = 5.0f;
    EXPECT_EQ(e->ParticleCount(), 0u);
    o->SetActive(true); // plays on activation
    EXPECT_TRUE(e->IsEmitting());
    Frames(10);
    EXPECT_FALSE(e->IsEmitting());
    EXPECT_EQ(e->ParticleCount(), 5u); // the burst and 0.3 s at ten a second
    o->SetActive(false);
    EXPECT_EQ(e->ParticleCount(), 0u);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    Object* o = Object::Create("fx");
    auto* world = o->Add<ParticleEmitter>();
    world->SetSprite("dot");
    // No speed, no rate and a burst of one leave a single motionless dot, so only the emitter's
    // own move can shift it.
    world->speed = 0.0f;
    world->burst = 1;
    world->rate = 0.0f;
    world->lifetime = 10.0f;
    world->Play();
    Object* l = Object::Create("local");
    auto* local = l->Add<ParticleEmitter>();
    local->SetSprite("dot");
    local->worldSpace = false;
    local->speed = 0.0f;
    local->burst = 1;
    local->rate = 0.0f;
    local->lifetime = 10.0f;
    local->Play();
    // Both emitters move after Play has made their dots; moved earlier, the two would look the
    // same.
    o->SetLocalPosition({5.0f, 0.0f, 0.0f});
    l->SetLocalPosition({5.0f, 0.0f, 0.0f});
    Screen::SetSize(400, 300);
    // Twenty pixels a unit: 5 units are 100 pixels, from the centre at x 200 to x 300.
    Object::Create("cam")->Add<Camera>()->designSize = {400 / 20.0f, 300 / 20.0f};
    Headless h(400, 300);
    h.Draw();
    Image img = h.Pixels();
    // The world-space dot stayed at the origin (screen centre); the local one moved 5 units right.
    EXPECT_GT(img.Pixel(200, 150) >> 24, 0xc0u);
    // Pixels are packed as RRGGBBAA, so the top byte is red, high for the white dot; it is not
    // alpha.
    EXPECT_GT(img.Pixel(300, 150) >> 24, 0xc0u);
    EXPECT_EQ(h.Render().Stats().graphics, 2u);
}

// --- the demo scene, for looking at --------------------------------------------------------

std::string LookFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Two levels up from the executable: /b/tests/run gives /b/look. If the link can't be read,
    // the folder goes under the current directory.
    auto dir = (ec ? std::filesystem::current_path() : exe.parent_path().parent_path()) / "look";
    std::filesystem::create_directories(dir);
    return dir.string();
}

Object* UiBox(Object* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    Object* o = Object::Create(name, parent);
    auto& r = o->Rect();
    // With both anchors at one point the box doesn't stretch with its parent: sizeDelta is its
    // whole size and pos its offset from that point.
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

Label* Text(Object* parent, const char* text, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
            float fontSize) {
    Label* l = UiBox(parent, "text", anchor, pos, size)->Add<Label>(text);
    l->fontSize = fontSize;
    l->outlineColor = Color::Hex(0x4a2a12);
    // Outline and shadow grow with the font, so every size keeps the same look: at 72 the outline
    // is 5.76 wide.
    l->outlineWidth = fontSize * 0.08f;
    l->shadowColor = Color::Hex(0x000000, 0.35f);
    l->shadowOffset = {0.0f, -fontSize * 0.08f};
    return l;
}

void BuildDemo() {
    Object* camObj = Object::Create("camera");
    Camera* cam = camObj->Add<Camera>();
    cam->clearColor = Color::Hex(0x7cc4e8);
    // A row of board pieces; tiles under them at the same depth, earlier in the tree.
    Object* board = Object::Create("board");
    const char* colours[] = {"red", "green", "blue", "red", "green"};
    for (int i = 0; i < 5; ++i) {
        Object* tile = Object::Create("tile", board);
        tile->SetLocalPosition({-4.0f + i * 2.0f, 0.5f, 0.0f});
        tile->SetLocalScale(1.8f);
        tile->Add<Sprite>("panel")->drawMode = SpriteDrawMode::Sliced;
        // The panel picture is 48 pixels at one per unit, so it would be 48 units wide without a
        // size of its own.
        tile->Get<Sprite>()->size = {1.0f, 1.0f};
    }
    for (int i = 0; i < 5; ++i) {
        Object* block = Object::Create("block", board);
        // Smaller z is nearer the camera: the turned middle piece stands in front of its row, and
        // the sparkles at -75 in front of that.
        block->SetLocalPosition({-4.0f + i * 2.0f, 0.5f, i == 2 ? -10.0f : 0.0f});
        block->SetLocalScale(i == 2 ? 1.6f : 1.2f);
        block->SetLocalEuler({0.0f, 0.0f, i == 2 ? 15.0f : 0.0f});
        block->Add<Sprite>(colours[i]);
    }
    Object* fx = Object::Create("sparkles");
    fx->SetLocalPosition({0.0f, 0.5f, -75.0f});
    auto* e = fx->Add<ParticleEmitter>();
    e->SetSprite("dot");
    e->burst = 40;
    e->rate = 30.0f;
    e->speed = 3.0f;
    e->speedSpread = 1.0f;
    e->gravity = {0.0f, -4.0f};
    e->startSize = 0.4f;
    e->endSize = 0.1f;
    e->startColor = Color::Hex(0xfff2a0);
    e->endColor = Color::Hex(0xff9020, 0.0f);
    e->lifetime = 1.2f;

    // The HUD sits in the world, in front of the board.
    Object* hud = Object::Create("hud");
    hud->Add<Canvas>()->mode = CanvasMode::Camera;
    Object* bar = UiBox(hud, "bar", {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 140.0f});
    bar->Add<Sprite>("panel")->drawMode = SpriteDrawMode::Sliced;
    Text(bar, "Moves 12", {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 120.0f}, 72.0f);
    Object* gauge = UiBox(hud, "gauge", {0.5f, 1.0f}, {0.0f, -200.0f}, {600.0f, 36.0f});
    gauge->Add<Sprite>("panel")->drawMode = SpriteDrawMode::Sliced;
    Sprite* fill = UiBox(gauge, "fill", {0.5f, 0.5f}, {0.0f, 0.0f}, {580.0f, 20.0f})->Add<Sprite>("green");
    fill->drawMode = SpriteDrawMode::Filled;
    fill->fillAmount = 0.65f;

    // A popup on the overlay, above everything.
    Object* top = Object::Create("popup");
    top->Add<Canvas>()->sortingOrder = 10;
    Object* panel = UiBox(top, "panel", {0.5f, 0.0f}, {0.0f, 200.0f}, {1100.0f, 360.0f});
    panel->Add<Sprite>("panel")->drawMode = SpriteDrawMode::Sliced;
    Label* title = Text(panel, "Level Complete!", {0.5f, 1.0f}, {0.0f, -80.0f}, {1000.0f, 120.0f}, 96.0f);
    title->color = Color::Hex(0xffd84a);
    Label* body =
        Text(panel, "Every golden acorn is collected and the garden gate is open again for visitors",
             {0.5f, 0.5f}, {0.0f, -10.0f}, {1000.0f, 110.0f}, 70.0f);
    body->bestFit = true;
    body->minFontSize = 20.0f;
    Text(panel, "한국어 글자도 보여요", {0.5f, 0.0f}, {0.0f, 60.0f}, {1000.0f, 70.0f}, 56.0f);
    Object* mask = UiBox(top, "mask", {0.0f, 0.0f}, {160.0f, 160.0f}, {200.0f, 200.0f});
    mask->Add<RectMask>();
    mask->SetLocalEuler({0.0f, 0.0f, 20.0f});
    // A 260 box cannot fit a 200 mask, so part is cut away, along edges turned by 20 degrees.
    UiBox(mask, "inside", {0.5f, 0.5f}, {40.0f, 40.0f}, {260.0f, 260.0f})->Add<Sprite>("blue");
}

TEST(RenderLook, DemoSceneAtBothAspects) {
    World::ResetAll();
    fixture::LoadAtlas(fixture::TempDir("look"));
    std::string folder = LookFolder();
    BuildDemo();
    struct Shot {
        int w, h;
        const char* name;
    } shots[] = {{1440, 1080, "render_demo_4x3.png"}, {2400, 1080, "render_demo_20x9.png"}};
    for (const Shot& s : shots) {
        Headless h(s.w, s.h);
        // The scene isn't rebuilt between shots: the second picture shows it 40 steps in, about
        // 0.67 s, still within the sparkles' 1.2 s lifetime.
        h.Step(20, 1.0f / 60.0f);
        std::string path = folder + "/" + s.name;
        ASSERT_TRUE(h.Capture(path)) << path;
        Image img = h.Pixels();
        // The sky at the side, and the first board piece clear of the HUD and the popup.
        EXPECT_EQ(img.Pixel(s.w - 3, s.h / 2), 0x7cc4e8ffu);
        // Both shots are 1080 high and show 96 pixels a unit, so the red block at (-4, 0.5) lies
        // 384 left of the centre and 48 above it.
        EXPECT_EQ(img.Pixel(s.w / 2 - 4 * 96, s.h / 2 - 48), fixture::kRed);
        // The scene holds 15 sprites, four labels and one emitter, so sprites alone would not
        // pass.
        EXPECT_GT(h.Render().Stats().graphics, 15u);
        std::printf("wrote %s (%zu batches)\n", path.c_str(), h.Render().Stats().batches);
    }
    World::ResetAll();
}

} // namespace
