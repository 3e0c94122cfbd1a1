// Every widget drawn offscreen at 4:3 and 20:9, from a small fixture atlas made here, so their
// look can be checked by eye. Pictures go to $GABLEMOOR_PICTURES (or the temp folder).
#include "ui_fixture.h"

#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace eng;

namespace {

// --- a fixture atlas drawn from distance functions ----------------------------------------------

struct Rgba {
    float r, g, b, a;
};

Rgba Hex(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

float RoundBox(glm::vec2 p, glm::vec2 half, float r) {
    glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

struct Page {
    Image image;
    std::string json;
    int x = 0;
    // Paints a w x h sprite; `shade(p, d)` gets the pixel centre from the sprite centre (y up)
    // and returns its colour.
    void Add(const std::string& name, int w, int h, int border, std::function<Rgba(glm::vec2)> shade) {
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                Rgba c = shade({px + 0.5f - w * 0.5f, h * 0.5f - (py + 0.5f)});
                std::size_t i = (static_cast<std::size_t>(py) * image.width + x + px) * 4;
                image.rgba[i + 0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
                image.rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
                image.rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
                image.rgba[i + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255);
            }
        if (!json.empty()) json += ",";
        json += "\"" + name + "\":{\"atlas\":0,\"x\":" + std::to_string(x) +
                ",\"y\":0,\"w\":" + std::to_string(w) + ",\"h\":" + std::to_string(h) +
                ",\"ppu\":1,\"pivot\":[0.5,0.5],\"border\":[" + std::to_string(border) + "," +
                std::to_string(border) + "," + std::to_string(border) + "," + std::to_string(border) + "]}";
        x += w + 2;
    }
};

// A glossy rounded body with a darker outline and a soft lower shadow: light from the upper left.
std::function<Rgba(glm::vec2)> Body(glm::vec2 half, float radius, unsigned fill, unsigned rim,
                                    float outline = 5) {
    return [=](glm::vec2 p) {
        float d = RoundBox(p, half, radius);
        float shadow = RoundBox(p + glm::vec2(0, 5), half, radius);
        Rgba f = Hex(fill), o = Hex(rim);
        float t = std::clamp(0.5f + p.y / (2 * half.y), 0.0f, 1.0f); // 0 bottom, 1 top
        float lift = 0.85f + 0.3f * t;
        Rgba c{f.r * lift, f.g * lift, f.b * lift, 1};
        if (p.y > half.y * 0.35f && d < -outline - 3) { // gloss band
            c.r += 0.12f, c.g += 0.12f, c.b += 0.12f;
        }
        float edge = std::clamp(d + outline + 0.5f, 0.0f, 1.0f);
        c = {c.r + (o.r - c.r) * edge, c.g + (o.g - c.g) * edge, c.b + (o.b - c.b) * edge, 1};
        float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
        float sh = std::clamp(0.5f - shadow, 0.0f, 1.0f) * 0.35f * (1 - inside);
        return Rgba{c.r * inside, c.g * inside, c.b * inside, inside + sh};
    };
}

std::string MakeAtlas(const std::filesystem::path& dir) {
    Page page;
    page.image.width = 1024;
    page.image.height = 128;
    page.image.rgba.assign(static_cast<std::size_t>(page.image.width) * page.image.height * 4, 0);
    page.Add("btn_green", 96, 96, 36, Body({42, 40}, 22, 0x6cc24a, 0x2f6b1f));
    page.Add("btn_orange", 96, 96, 36, Body({42, 40}, 22, 0xf3a33a, 0x8a4a12));
    page.Add("panel", 120, 120, 48, Body({54, 52}, 34, 0xfff1d6, 0xb0763f, 6));
    page.Add("row", 64, 64, 24, Body({28, 26}, 14, 0xffe3b0, 0xc88a4d, 3));
    page.Add("field_back", 64, 64, 24, Body({28, 26}, 14, 0xffffff, 0xc88a4d, 4));
    page.Add("toggle_off", 80, 80, 0, Body({34, 32}, 16, 0xfff8ea, 0xb0763f, 5));
    page.Add("toggle_on", 80, 80, 0, [](glm::vec2 p) {
        float d = std::min(Segment(p, {-18, 2}, {-5, -13}), Segment(p, {-5, -13}, {20, 16})) - 7;
        Rgba c = Hex(0x3f9e2c);
        float a = std::clamp(0.5f - d, 0.0f, 1.0f);
        return Rgba{c.r, c.g, c.b, a};
    });
    page.Add("slider_back", 64, 40, 19, Body({29, 15}, 14, 0x8a5a34, 0x5b3a20, 3));
    page.Add("slider_fill", 64, 40, 19, Body({29, 15}, 14, 0x79d152, 0x2f6b1f, 3));
    page.Add("slider_handle", 80, 80, 0, Body({32, 32}, 32, 0xffd34d, 0x9a6a10, 5));
    page.Add("icon_star", 80, 80, 0, [](glm::vec2 p) {
        float ang = std::atan2(p.y, p.x), r = glm::length(p);
        float k = std::cos(5 * (ang - 1.5708f)) * 0.5f + 0.5f;
        float d = r - (18 + 16 * k);
        Rgba c = Hex(0xffc93a);
        float a = std::clamp(0.5f - d, 0.0f, 1.0f);
        return Rgba{c.r, c.g * (0.85f + 0.15f * (p.y > 0)), c.b, a};
    });
    page.Add("white", 8, 8, 0, [](glm::vec2) { return Rgba{1, 1, 1, 1}; });
    std::filesystem::create_directories(dir);
    SavePng(page.image, (dir / "atlas_0.png").string());
    std::ofstream(dir / "sprites.json")
        << "{\"atlases\":[\"atlas_0.png\"],\"sprites\":{" << page.json << "}}";
    return dir.string();
}

// --- the widget sheet ------------------------------------------------------------------------------

struct Sheet {
    Object* pressed = nullptr;
    Object* field = nullptr;
    Object* list = nullptr;
};

Sheet BuildSheet(Object* canvas) {
    Sheet s;
    Object* back =
        ui::Image(canvas, "white", {.name = "Back", .color = Color::Hex(0x7ec8d8), .size = {10, 10}});
    ui::Fill(back);
    Object* window = ui::Panel(canvas, {.name = "Window", .sprite = "panel", .size = {1800, 800}});
    ui::Label(window, "Widgets",
              {.size = {600, 90}, .pos = {0, -20}, .anchor = {0.5f, 1}, .pivot = {0.5f, 1}});

    Object* left = ui::Column(window, {.name = "Left",
                                       .pos = {60, -110},
                                       .anchor = {0, 1},
                                       .pivot = {0, 1},
                                       .spacing = 20,
                                       .align = Align::TopLeft});
    Object* buttons = ui::Row(left, {.name = "Buttons", .spacing = 24});
    ui::Button(buttons, "Play", {.sprite = "btn_green", .size = {240, 110}});
    s.pressed = ui::Button(buttons, "Pressed", {.sprite = "btn_green", .size = {240, 110}});
    ui::Button(buttons, "Off", {.sprite = "btn_orange", .size = {240, 110}, .interactable = false});
    ui::Button(left, "Collect", {.sprite = "btn_orange", .size = {420, 120}, .icon = "icon_star"});

    auto* group = window->Add<ToggleGroup>();
    Object* toggles = ui::Row(left, {.name = "Toggles", .spacing = 200});
    ui::Toggle(toggles, {.isOn = true, .group = group, .text = "Music"});
    ui::Toggle(toggles, {.group = group, .text = "Sound"});
    ui::Slider(left, {.size = {640, 40}, .value = 0.6f});
    s.field = ui::TextField(left, {.size = {640, 90}, .text = "Gable", .placeholder = "Your name"});
    ui::TextField(left, {.name = "Empty", .size = {640, 90}, .placeholder = "Your name"});

    s.list = ui::ScrollList(
        window,
        {.sprite = "row", .size = {380, 640}, .pos = {-420, -110}, .anchor = {1, 1}, .pivot = {1, 1}});
    for (int i = 0; i < 9; ++i) {
        Object* row =
            ui::Panel(ui::ScrollContent(s.list), {.name = "Row", .sprite = "field_back", .size = {348, 110}});
        ui::Image(row, "icon_star",
                  {.size = {80, 80}, .pos = {20, 0}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}});
        ui::Label(row, "Room " + std::to_string(i + 1),
                  {.size = {260, 60},
                   .pos = {120, 0},
                   .anchor = {0, 0.5f},
                   .pivot = {0, 0.5f},
                   .align = TextAlign::Left});
    }
    Object* grid = ui::Grid(window, {.size = {340, 0},
                                     .pos = {-40, -110},
                                     .anchor = {1, 1},
                                     .pivot = {1, 1},
                                     .cellSize = {100, 100},
                                     .spacing = {20, 20},
                                     .columns = 3});
    for (int i = 0; i < 8; ++i)
        ui::Image(grid, "icon_star", {.size = {100, 100}});
    return s;
}

class WidgetPictures : public test::UiTest {};

TEST_F(WidgetPictures, EveryWidgetAtFourThreeAndTwentyNine) {
    const char* env = std::getenv("GABLEMOOR_PICTURES");
    std::filesystem::path out = env ? env : ::testing::TempDir();
    std::string atlas = MakeAtlas(out / "ui_fixture_atlas");
    struct Size {
        int w, h;
        const char* name;
    };
    for (Size size : {Size{1440, 1080, "4x3"}, Size{2400, 1080, "20x9"}}) {
        SetUp();
        SpriteAtlas::Clear();
        ASSERT_GE(SpriteAtlas::Load(atlas), 0);
        auto renderer = Renderer::Offscreen(size.w, size.h);
        renderer->SyncScreenSize();
        Sheet sheet = BuildSheet(canvas);
        Step();
        // Hold one button down, focus the field and scroll the list a little, to show those states.
        Input::InjectDown(At(sheet.pressed));
        Input::InjectTap(At(sheet.field), 1);
        Step();
        sheet.list->Get<ScrollView>()->SetNormalizedPosition({0, 0.7f});
        for (int i = 0; i < 20; ++i)
            Step();
        renderer->Draw();
        std::string path = (out / ("ui_widgets_" + std::string(size.name) + ".png")).string();
        EXPECT_TRUE(renderer->Capture(path)) << path;
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The pressed button is drawn smaller and darker than its neighbour.
        EXPECT_LT(sheet.pressed->LocalScale().x, 0.95f);
        std::printf("picture: %s\n", path.c_str());
        Input::InjectUp(At(sheet.pressed));
        Step();
        renderer.reset();
        TearDown();
    }
    SpriteAtlas::Clear();
}

} // namespace
