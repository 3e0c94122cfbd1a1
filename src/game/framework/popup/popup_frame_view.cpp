/*
 * Builds shared popup pieces out of the ui kit and hangs them on a panel. Frame comes first: it
 * sizes the root and returns the panel that the other functions take as parent. Each piece is tied
 * to an edge, a corner or the centre by its anchor, so its offset holds for any panel size.
 */
#include "game/framework/popup/popup_frame_view.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"

namespace game::popup_view {

namespace ui = eng::ui;

eng::Object* Frame(eng::Object& root, glm::vec2 size, const FrameOptions& o) {
    root.Rect().sizeDelta = size;
    eng::Object* panel = ui::Panel(&root, {.name = "Panel", .sprite = "ui_panel_normal", .stretch = true});
    if (!o.title) return panel;
    // Tied to the middle of the panel's top edge and shifted 18 units up. With no width given, a
    // panel 1000 wide gets a ribbon of 780.
    eng::Object* ribbon = ui::Image(panel, "ui_ribbon_normal",
                                    {.name = "Ribbon",
                                     .size = {o.ribbonWidth > 0.0f ? o.ribbonWidth : size.x * 0.78f, 150.0f},
                                     .pos = {0.0f, 18.0f},
                                     .anchor = {0.5f, 1.0f},
                                     .sliced = true});
    // Stretched over the ribbon less its margins, so the text area follows the ribbon's width.
    ui::Label(ribbon, *o.title,
              {.name = "Title",
               .stretch = true,
               .margin = {110.0f, 110.0f, 34.0f, 50.0f},
               .fontSize = o.titleSize,
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 4.0f});
    return panel;
}

eng::Button* CloseCorner(eng::Object* panel, eng::Callback<> onClick) {
    // The negative offsets move the button from the corner in towards the panel.
    return ui::Button(panel, "",
                      {.name = "Close",
                       .sprite = "ui_button_round_red_normal",
                       .size = {124.0f, 124.0f},
                       .pos = {-28.0f, -28.0f},
                       .anchor = {1.0f, 1.0f},
                       .onClick = std::move(onClick),
                       .icon = "icon_close"})
        ->Get<eng::Button>();
}

eng::Button* BottomButton(eng::Object* panel, const BottomButtonOptions& o) {
    // Anchor and pivot are both bottom centre, so lift is the exact gap between the panel's bottom
    // edge and the button's.
    return ui::Button(panel, o.text,
                      {.name = o.name,
                       .sprite = "ui_button_green_normal",
                       .size = o.size,
                       .pos = {0.0f, o.lift},
                       .anchor = {0.5f, 0.0f},
                       .pivot = {0.5f, 0.0f},
                       .onClick = o.onClick,
                       .icon = o.icon})
        ->Get<eng::Button>();
}

eng::Sprite* FramedPicture(eng::Object* panel, const PictureOptions& o) {
    // The same point serves as anchor and pivot: hung from the top, a pos.y of -50 leaves 50 units
    // between the two top edges.
    glm::vec2 anchor = o.hangFromTop ? glm::vec2{0.5f, 1.0f} : glm::vec2{0.5f, 0.5f};
    eng::Object* frame = ui::Panel(panel, {.name = o.name,
                                           .sprite = "ui_panel_inner_normal",
                                           .size = o.frame,
                                           .pos = o.pos,
                                           .anchor = anchor,
                                           .pivot = anchor,
                                           .takesTaps = false});
    // The inset is the total over both sides: a 400 by 300 frame with inset 40 holds a picture of
    // at most 360 by 260.
    eng::Object* picture =
        ui::Image(frame, o.sprite,
                  {.name = o.pictureName, .size = o.frame - glm::vec2(o.inset), .preserveAspect = true});
    return picture->Get<eng::Sprite>();
}

} // namespace game::popup_view
