/*
 * Builds the recurring pieces of the in-game popups from the UI kit. Each function creates its
 * object under the parent it is given and answers the object or label the caller may want to
 * change later. Nothing is kept here between calls, so the pieces can be built in any order and
 * more than once. Sprites, colours and edge offsets are mostly fixed in these functions, so
 * changing one changes each popup that uses the piece.
 */
#include "game/ingame_ui/popups/popup_view_kit.h"

#include "engine/render/label.h"
#include "engine/ui/kit.h"

#include <algorithm>

namespace game::ingame_view {

namespace ui = eng::ui;
using eng::Object;

// Depends on the same flag as the ribbon's picture, so that the title's outline always matches the
// ribbon behind it.
eng::Color Look::ribbonOutline() const {
    return hard ? eng::Color::Hex(0x4a1d6b) : eng::Color::Hex(0x8a4410);
}

// The ribbon is 72 percent of the panel's width, at most 900: a 1000 wide panel gets 720, and the
// cap holds from 1250 up. The title's side margins take 220 of that, leaving 500 of the 720 for
// text.
eng::Label* TitleRibbon(Object* panel, float panelWidth, const std::string& title, Look look,
                        float fontSize) {
    Object* ribbon = ui::Image(panel, look.ribbon(),
                               {.name = "Ribbon",
                                .size = {std::min(panelWidth * 0.72f, 900.0f), 150.0f},
                                .pos = {0.0f, 18.0f},
                                .anchor = kTop,
                                .sliced = true});
    Object* t = ui::Label(ribbon, title,
                          {.name = "Title",
                           .stretch = true,
                           .margin = {110.0f, 110.0f, 34.0f, 50.0f},
                           .fontSize = fontSize,
                           .outline = look.ribbonOutline(),
                           .outlineWidth = 4.0f});
    return t->Get<eng::Label>();
}

// The fully transparent outline replaces the kit's own, which these texts should not have.
// Wrapping is set on the finished label, so long text breaks at the width in `size`.
eng::Label* BrownText(Object* parent, const std::string& text, glm::vec2 size, glm::vec2 pos, float fontSize,
                      const std::string& name, glm::vec2 anchor) {
    Object* o = ui::Label(parent, text,
                          {.name = name,
                           .size = size,
                           .pos = pos,
                           .anchor = anchor,
                           .fontSize = fontSize,
                           .color = kBrown,
                           .outline = {0.0f, 0.0f, 0.0f, 0.0f}});
    auto* l = o->Get<eng::Label>();
    l->wrap = true;
    return l;
}

// Both offsets are negative because they count from the panel's upper right corner, which pulls
// the button inwards. The text is empty; the cross is the icon.
Object* RoundClose(Object* panel, eng::Callback<> onClick, float size) {
    return ui::Button(panel, "",
                      {.name = "Close",
                       .sprite = "ui_button_round_red_normal",
                       .size = {size, size},
                       .pos = {-28.0f, -28.0f},
                       .anchor = {1.0f, 1.0f},
                       .onClick = std::move(onClick),
                       .icon = "icon_close"});
}

// Anchor and pivot are both the bottom middle, so the gap of 60 holds for any button height; the
// default 140 covers 60 to 200.
Object* BottomButton(Object* panel, const std::string& text, eng::Callback<> onClick, const FootButton& o) {
    ui::ButtonOptions b{.name = o.name,
                        .sprite = o.sprite,
                        .size = o.size,
                        .pos = {0.0f, 60.0f},
                        .anchor = kBottom,
                        .pivot = kBottom,
                        .onClick = std::move(onClick),
                        .icon = o.icon};
    // Set only on request, so other buttons keep the kit's default outline.
    if (o.jewelOutline) b.outline = eng::Color::Hex(0x7a2e06);
    return ui::Button(panel, text, std::move(b));
}

// The icons all lie in the plate's middle, one over the other, so the caller should show one at a
// time. icons[i] belongs to sprites[i]; an empty list gives a bare plate.
IconPlate IconsOnPlate(Object* panel, float plateSize, float y, const std::vector<std::string>& sprites,
                       float iconSize) {
    IconPlate out{ui::Panel(panel, {.name = "Plate",
                                    .sprite = "ui_panel_inner_normal",
                                    .size = {plateSize, plateSize},
                                    .pos = {0.0f, y},
                                    .takesTaps = false}),
                  {}};
    for (const std::string& icon : sprites) {
        Object* o =
            ui::Image(out.plate, icon, {.name = icon, .size = {iconSize, iconSize}, .preserveAspect = true});
        o->SetActive(false);
        out.icons.push_back(o);
    }
    return out;
}

// Starts empty; the caller gets the object and has to fetch its label to write the count.
Object* CornerCount(Object* plate, float fontSize) {
    return ui::Label(plate, "",
                     {.name = "Count",
                      .size = {160.0f, 70.0f},
                      .pos = {-20.0f, 30.0f},
                      .anchor = {1.0f, 0.0f},
                      .fontSize = fontSize,
                      .outlineWidth = 5.0f});
}

} // namespace game::ingame_view
