/*
 * Builds the design window's object tree under the given parent and fills in the references that
 * the window's own code works through. Taps go from the buttons to the window component: a design
 * button reports its index to OnSelectObject, the other two call cancel and confirm. The tree is
 * built once and handed back hidden; opening and closing later just switch its parts on and off.
 */
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/sound/ui_click_sound.h"
#include "game/lobby/windows/ui_slot_item_select_window.h"

namespace game {

namespace ui = eng::ui;

UISlotItemSelectWindow* BuildSlotItemSelectWindow(eng::Object* parent) {
    eng::Object* root = eng::Object::Create("UISlotItemSelectWindow", parent);
    ui::Fill(root);
    auto* window = root->Add<UISlotItemSelectWindow>();
    eng::Object* parts = eng::Object::Create("UIObjects", root);
    ui::Fill(parts);
    window->goUIObjects = parts;

    // A tray along the bottom: three designs, the marker on the chosen one, cancel and confirm.
    eng::Object* tray = ui::Panel(parts, {.name = "Tray",
                                          .sprite = "ui_panel_normal",
                                          .size = {1380.0f, 380.0f},
                                          .pos = {0.0f, 30.0f},
                                          .anchor = {0.5f, 0.0f},
                                          .pivot = {0.5f, 0.0f}});
    for (int i = 0; i < UISlotItemSelectWindow::kChoices; ++i) {
        // Gives x = -450, -150 and 150 for the three designs. The row sits left of the middle,
        // which leaves the right end of the tray to cancel at 470 and confirm at 560.
        float x = (static_cast<float>(i) - 1.0f) * 300.0f - 150.0f;
        eng::Object* bg = ui::Panel(tray, {.name = "Choice" + std::to_string(i),
                                           .sprite = "ui_panel_inner_normal",
                                           .size = {270.0f, 270.0f},
                                           .pos = {x, 0.0f}});
        window->imageSelectableBG[static_cast<size_t>(i)] = bg;
        // The lambda copies i, so each button keeps its own index after the loop has moved on.
        eng::Object* picture = ui::Button(
            bg, "",
            {.name = "Design",
             .sprite = "ui_slot",
             .size = {240.0f, 240.0f},
             .onClick = eng::Callback<>(window, "UISlotItemSelectWindow.Choice" + std::to_string(i),
                                        [window, i] { window->OnSelectObject(i); })});
        // Keeps the button's sprite rather than the object, because Init swaps the slot's icon
        // into it each time the window opens. The ui_slot picture is there just until then.
        window->imageSelectable[static_cast<size_t>(i)] = picture->Get<eng::Sprite>();
        UIClickSound::KeepOwnSound(*picture); // a chosen design plays the choice sound itself
        // Lets an icon that is not square fit the 240 by 240 button without being stretched.
        picture->Get<eng::Sprite>()->preserveAspect = true;
    }
    // The marker sits at the chosen design's centre; its badge shows in the corner.
    eng::Object* marker = eng::Object::Create("SelectMarker", window->imageSelectableBG[0].Get());
    // As large as a choice panel. The marker starts under choice 0, and MarkChoice moves it to
    // another panel by changing its parent, so the badge made under it travels along.
    marker->Rect().sizeDelta = {270.0f, 270.0f};
    eng::Object* badge = ui::Image(marker, "ui_badge_green",
                                   {.name = "Badge", .size = {96.0f, 96.0f}, .pos = {105.0f, 105.0f}});
    ui::Image(badge, "icon_check", {.name = "Check", .size = {60.0f, 60.0f}});
    window->selectMarker = marker;

    ui::Button(tray, "",
               {.name = "Cancel",
                .sprite = "ui_button_round_red_normal",
                .size = {150.0f, 150.0f},
                .pos = {470.0f, 70.0f},
                .onClick = {window, &UISlotItemSelectWindow::OnCancelButton},
                .icon = "icon_close"});
    ui::Button(tray, "",
               {.name = "Confirm",
                .sprite = "ui_button_round_green_normal",
                .size = {190.0f, 190.0f},
                .pos = {560.0f, -70.0f},
                .onClick = {window, &UISlotItemSelectWindow::OnConfirmButton},
                .icon = "icon_check"});
    eng::Object* openAt = eng::Object::Create("OpenEffectPos", tray);
    openAt->Rect().sizeDelta = {10.0f, 10.0f};
    // One object serves both effects, so opening and closing play at the same spot. Init reads
    // these two when it first makes the effects.
    window->openEffectPos = openAt;
    window->closeEffectPos = openAt;
    // Switches off the parts and not the root, so the window component stays on an active object.
    // IsShown reads this same flag, and OpenSlotItemSelectWindow sets it again.
    parts->SetActive(false);
    return window;
}

} // namespace game
