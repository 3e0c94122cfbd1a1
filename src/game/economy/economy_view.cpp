/*
 * Builds the pieces the economy's popups share out of the UI kit. Frame sizes the popup's root and
 * answers the panel, which the caller then uses as parent for the close button, texts and
 * counters. No state is kept between calls: each piece is built anew, and the caller gets back the
 * part it will wire or fill.
 */
#include "game/economy/economy_view.h"

#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/popup_base.h"

namespace game::econ_view {

namespace ui = eng::ui;

eng::Object* Frame(eng::Object& root, glm::vec2 size, const std::string& title) {
    // The panel stretches over the root, so this size is what gives the panel its own.
    root.Rect().sizeDelta = size;
    eng::Object* panel = ui::Panel(&root, {.name = "Panel", .sprite = "ui_panel_normal", .stretch = true});
    // The ribbon takes 70 percent of the popup's width up to a limit of 900: a popup 1000 wide
    // gets 700, one 1400 wide would get 980 and is held at 900.
    eng::Object* ribbon = ui::Image(panel, "ui_ribbon_normal",
                                    {.name = "Ribbon",
                                     .size = {std::min(size.x * 0.7f, 900.0f), 150.0f},
                                     .pos = {0.0f, 18.0f},
                                     .anchor = {0.5f, 1.0f},
                                     .sliced = true});
    ui::Label(ribbon, title,
              {.name = "Title",
               .stretch = true,
               .margin = {110.0f, 110.0f, 34.0f, 50.0f},
               .fontSize = 64.0f,
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 4.0f});
    return panel;
}

// Answers null both for a null object and for one that carries no Button.
eng::Button* AsButton(eng::Object* o) { return o ? o->Get<eng::Button>() : nullptr; }

eng::Button* CloseCorner(eng::Object* panel) {
    return AsButton(ui::Button(panel, "",
                               {.name = "Close",
                                .sprite = "ui_button_round_red_normal",
                                .size = {124.0f, 124.0f},
                                .pos = {-28.0f, -28.0f},
                                .anchor = {1.0f, 1.0f},
                                .icon = "icon_close"}));
}

eng::Button* CloseButton(eng::Object* panel, SimplePopup& popup) {
    eng::Button* b = CloseCorner(panel);
    // A popup that needs something other than a plain close on this corner should take CloseCorner
    // and add its own handler.
    b->onClick.Add(eng::Callback<>(&popup, &PopupBase::Close));
    popup.buttons.push_back(b);
    return b;
}

eng::Object* Text(eng::Object* parent, const std::string& text, glm::vec2 size, glm::vec2 pos, float fontSize,
                  const std::string& name) {
    // The outline is given with zero alpha on purpose: it leaves the brown text without a visible
    // edge.
    eng::Object* o = ui::Label(parent, text,
                               {.name = name,
                                .size = size,
                                .pos = pos,
                                .fontSize = fontSize,
                                .color = kBrown,
                                .outline = eng::Color{0.0f, 0.0f, 0.0f, 0.0f}});
    o->Get<eng::Label>()->wrap = true;
    return o;
}

eng::Object* Counter(eng::Object* parent, const std::string& icon, glm::vec2 pos, float width,
                     const std::string& name) {
    eng::Object* plate =
        ui::Image(parent, "ui_counter", {.name = name, .size = {width, 88.0f}, .pos = pos, .sliced = true});
    // Anchored and pivoted at the plate's left edge, the 96 unit icon starts 10 outside it and
    // ends at 86, just short of the number's margin of 90. It is also 8 taller than the plate, so
    // it stands out 4 above and below.
    ui::Image(plate, icon,
              {.name = "Icon",
               .size = {96.0f, 96.0f},
               .pos = {-10.0f, 0.0f},
               .anchor = {0.0f, 0.5f},
               .pivot = {0.0f, 0.5f},
               .preserveAspect = true});
    // The number starts out empty; the caller sets it through the returned label object.
    return ui::Label(
        plate, "",
        {.name = "Value", .stretch = true, .margin = {90.0f, 20.0f, 6.0f, 6.0f}, .fontSize = 48.0f});
}

} // namespace game::econ_view
