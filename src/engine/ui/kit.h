#pragma once
// Builders for views: scenes and templates are plain functions that call these.
//
//   Object* play = ui::Button(bar, "Play", {.sprite = "ui_button_green_normal", .size = {300, 110},
//                                          .onClick = {this, &Lobby::Play}});
//
// Every builder takes its parent, returns the new object, and places it by anchor (a point of the
// parent, 0..1 from the lower left), pivot, position and size in canvas units. Under a row,
// column or grid the layout places it instead. Looks come from sprite names; a missing sprite is
// an error, never a blank.
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/render/label.h"
#include "engine/scene/callback.h"
#include "engine/ui/layout.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {
class ToggleGroup;
}

namespace eng::ui {

inline constexpr glm::vec2 kCenter{0.5f, 0.5f};

struct CanvasOptions {
    std::string name = "Canvas";
    int sortingOrder = 0;
    glm::vec2 referenceSize{1920.0f, 1440.0f};
    CanvasMode mode = CanvasMode::Overlay;
};
Object* Canvas(CanvasOptions o = {});

struct PanelOptions {
    std::string name = "Panel";
    std::string sprite{}; // empty: an invisible panel that still takes taps
    Color color{};
    glm::vec2 size{400.0f, 300.0f};
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    bool stretch = false; // fill the parent, inset by `margin`
    Padding margin{};
    bool takesTaps = true; // a dim background or blocker swallows taps even at alpha 0
};
Object* Panel(Object* parent, PanelOptions o = {});

struct ImageOptions {
    std::string name = "Image";
    Color color{};
    glm::vec2 size{0.0f, 0.0f}; // zero: the sprite's own size
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    bool preserveAspect = false;
    bool sliced = false;
    bool takesTaps = false;
};
Object* Image(Object* parent, std::string sprite, ImageOptions o = {});

struct LabelOptions {
    std::string name = "Label";
    glm::vec2 size{400.0f, 80.0f};
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    bool stretch = false; // fill the parent, inset by `margin`
    Padding margin{};
    float fontSize = 44.0f;
    bool bestFit = true;
    bool bold = true;
    TextAlign align = TextAlign::Center;
    Color color = Color::Hex(0xffffff);
    Color outline = Color::Hex(0x6b3a1f);
    float outlineWidth = 3.0f;
};
Object* Label(Object* parent, std::string text, LabelOptions o = {});

struct ButtonOptions {
    std::string name = "Button";
    std::string sprite = "ui_button_green_normal";
    glm::vec2 size{300.0f, 110.0f};
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    Callback<> onClick{};
    bool interactable = true;
    float fontSize = 48.0f;
    Color textColor = Color::Hex(0xffffff);
    std::optional<Color> outline{}; // default: a dark shade of the button's colour
    std::string icon{};             // an optional picture left of the text
    std::string disabledSprite{};   // default: the kit's switched-off button of the same shape
};
Object* Button(Object* parent, std::string text, ButtonOptions o = {});
// Runs on every button that `Button` makes, once it is made: how a game gives all its buttons one
// shared behaviour. None by default; a world reset removes it.
void SetButtonMadeHook(std::function<void(Object&)> hook);

struct ToggleOptions {
    std::string name = "Toggle";
    std::string background = "ui_slot";
    std::string checkmark = "icon_check";
    glm::vec2 size{90.0f, 90.0f};
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    bool isOn = false;
    Callback<bool> onChange{};
    ToggleGroup* group = nullptr;
    std::string text{}; // a label to the right
    float fontSize = 40.0f;
};
Object* Toggle(Object* parent, ToggleOptions o = {});

struct SliderOptions {
    std::string name = "Slider";
    std::string background = "ui_gauge_track";
    std::string fill = "ui_gauge_fill_green";
    std::string handle = "ui_button_round_orange_normal";
    glm::vec2 size{500.0f, 40.0f};
    glm::vec2 handleSize{70.0f, 70.0f};
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    float min = 0.0f, max = 1.0f, value = 0.0f;
    bool wholeNumbers = false;
    Callback<float> onChange{};
};
Object* Slider(Object* parent, SliderOptions o = {});

struct LayoutOptions {
    std::string name{};
    glm::vec2 size{0.0f, 0.0f}; // a zero side grows to fit the children
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    float spacing = 20.0f;
    Padding padding{};
    Align align = Align::Center;
    bool stretchChildren = false; // across the layout's axis
};
Object* Row(Object* parent, LayoutOptions o = {});
Object* Column(Object* parent, LayoutOptions o = {});

struct GridOptions {
    std::string name = "Grid";
    glm::vec2 size{600.0f, 0.0f}; // zero height grows to fit
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    glm::vec2 cellSize{150.0f, 150.0f};
    glm::vec2 spacing{20.0f, 20.0f};
    int columns = 0;
    Padding padding{};
    Align align = Align::TopLeft;
};
Object* Grid(Object* parent, GridOptions o = {});

struct ScrollOptions {
    std::string name = "ScrollList";
    std::string sprite{}; // background; empty: invisible, but it still catches drags
    glm::vec2 size{600.0f, 800.0f};
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    bool horizontal = false; // otherwise vertical
    float spacing = 16.0f;
    Padding padding = Padding::All(16.0f);
};
// A scroll view whose content is a column (or a row) that grows with its children; add rows to
// `ScrollContent(list)`.
Object* ScrollList(Object* parent, ScrollOptions o = {});
Object* ScrollContent(Object* scrollList);

struct TextFieldOptions {
    std::string name = "TextField";
    std::string sprite = "ui_panel_inner_normal";
    glm::vec2 size{600.0f, 100.0f};
    glm::vec2 pos{0.0f, 0.0f};
    glm::vec2 anchor = kCenter;
    glm::vec2 pivot = kCenter;
    std::string text{};
    std::string placeholder{};
    int maxLength = 0;
    float fontSize = 40.0f;
    Color textColor = Color::Hex(0x5a3a22);
    Color placeholderColor = Color::Hex(0x5a3a22, 0.45f);
    Callback<const std::string&> onChange{};
    Callback<const std::string&> onEndEdit{};
};
Object* TextField(Object* parent, TextFieldOptions o = {});

// Stretches an object over its parent, inset by a margin.
void Fill(Object* object, Padding margin = {});

} // namespace eng::ui
