/*
 * Builds three popup templates in code and fills them when they are shown. The Build functions are
 * registered with the engine and make the popup component, its panel and its buttons;
 * ShowDefaultPopup and ShowErrorPopup ask PopupManager for a popup and then put in texts and
 * actions. The two halves are tied by object names such as "Panel/Buttons/Ok" and by the order of
 * the `buttons` list, so a change to either in BuildDefaultPopup must be matched in
 * ShowDefaultPopup.
 */
#include "game/framework/popup/default_popup_view.h"

#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_frame_view.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"

namespace game {

namespace {

namespace ui = eng::ui;

constexpr eng::Color kTextBrown = eng::Color{0.353f, 0.227f, 0.133f, 1.0f}; // #5a3a22
// One and a half screen heights down. Counted from the screen's centre, even a popup as tall as
// the screen has its top one height down, half a screen below the lower edge.
const glm::vec3 kWaiting{0.0f, -1.5f * kPopupScreenHeight, 0.0f};

// The frame every framework popup shares: a warm panel with a ribbon for the title and a round
// close button on the upper right corner.
eng::Object* Frame(eng::Object& root, glm::vec2 size, bool withTitle) {
    popup_view::FrameOptions o;
    // An empty title, not an unset one, asks for the ribbon whose "Ribbon/Title" label is filled
    // in later. The error popup leaves it unset and has no title to look up.
    if (withTitle) o.title = "";
    return popup_view::Frame(root, size, o);
}

eng::Object* CloseButton(eng::Object* panel) { return popup_view::CloseCorner(panel)->ObjectPtr(); }

// Puts the inner panel `top` units below the panel's upper edge, centred, and returns the text
// object inside it, not the inner panel. The 36 unit margin applies on each side, so a size of 920
// by 360 leaves 848 by 288 for the wrapped text.
eng::Object* MessageText(eng::Object* panel, glm::vec2 size, float top) {
    eng::Object* inner = ui::Panel(panel, {.name = "Inner",
                                           .sprite = "ui_panel_inner_normal",
                                           .size = size,
                                           .pos = {0.0f, -top},
                                           .anchor = {0.5f, 1.0f},
                                           .pivot = {0.5f, 1.0f},
                                           .takesTaps = false});
    eng::Object* text = ui::Label(inner, "",
                                  {.name = "Text",
                                   .stretch = true,
                                   .margin = eng::Padding::All(36.0f),
                                   .fontSize = 52.0f,
                                   .color = kTextBrown,
                                   .outline = eng::Color{0.0f, 0.0f, 0.0f, 0.0f}});
    text->Get<eng::Label>()->wrap = true;
    return text;
}

eng::Button* AsButton(eng::Object* o) { return o->Get<eng::Button>(); }

void BuildDefaultPopup(eng::Object& root) {
    auto* popup = root.Add<DefaultPopup>();
    popup->startPos = kWaiting;
    eng::Object* panel = Frame(root, {1100.0f, 760.0f}, true);
    // The inner panel covers 150 to 510 below the top edge. The buttons start 70 above the bottom
    // and are 130 high, so in a panel of 760 they cover 560 to 690, which leaves a gap of 50. A
    // taller text area needs a taller panel.
    MessageText(panel, {920.0f, 360.0f}, 150.0f);
    eng::Object* row = ui::Row(panel, {.name = "Buttons",
                                       .pos = {0.0f, 70.0f},
                                       .anchor = {0.5f, 0.0f},
                                       .pivot = {0.5f, 0.0f},
                                       .spacing = 60.0f});
    eng::Object* ok =
        ui::Button(row, "OK", {.name = "Ok", .sprite = "ui_button_green_normal", .size = {340.0f, 130.0f}});
    eng::Object* cancel = ui::Button(row, "Cancel",
                                     {.name = "Cancel",
                                      .sprite = "ui_button_orange_normal",
                                      .size = {340.0f, 130.0f},
                                      .outline = eng::Color::Hex(0x7a2e06)});
    eng::Object* close = CloseButton(panel);
    // Cancel has to stay last: ShowDefaultPopup drops it with pop_back when the popup has one
    // button.
    popup->buttons = {AsButton(close), AsButton(ok), AsButton(cancel)};
    // Only the corner button is wired here; Ok and Cancel get their actions in ShowDefaultPopup,
    // where the content is known.
    AsButton(close)->onClick.Add(eng::Callback<>(popup, &PopupBase::Close));
}

void BuildErrorPopup(eng::Object& root) {
    auto* popup = root.Add<ErrorPopup>();
    popup->startPos = kWaiting;
    eng::Object* panel = Frame(root, {1000.0f, 640.0f}, false);
    ui::Image(panel, "icon_info",
              {.name = "Icon",
               .color = eng::Color::Hex(0xf29a3a),
               .size = {110.0f, 110.0f},
               .pos = {0.0f, -36.0f},
               .anchor = {0.5f, 1.0f},
               .pivot = {0.5f, 1.0f}});
    // Starts at 165 to clear the icon, which covers 36 to 146 below the top edge, and ends at 420,
    // 30 above the OK button.
    eng::Object* text = MessageText(panel, {840.0f, 255.0f}, 165.0f);
    popup->errorMessage = text->Get<eng::Label>();
    eng::Object* ok = ui::Button(panel, "OK",
                                 {.name = "Ok",
                                  .sprite = "ui_button_green_normal",
                                  .size = {340.0f, 130.0f},
                                  .pos = {0.0f, 60.0f},
                                  .anchor = {0.5f, 0.0f},
                                  .pivot = {0.5f, 0.0f}});
    popup->buttons = {AsButton(ok)};
    AsButton(ok)->onClick.Add(eng::Callback<>(popup, &PopupBase::Close));
}

void BuildExitPopup(eng::Object& root) {
    auto* popup = root.Add<ExitPopup>();
    popup->startPos = kWaiting;
    eng::Object* panel = Frame(root, {1000.0f, 600.0f}, true);
    panel->Find("Ribbon/Title")->Get<eng::Label>()->SetText("Leaving?");
    eng::Object* text = MessageText(panel, {820.0f, 200.0f}, 160.0f);
    text->Get<eng::Label>()->SetText("Your house will wait for you.");
    eng::Object* row = ui::Row(panel, {.name = "Buttons",
                                       .pos = {0.0f, 60.0f},
                                       .anchor = {0.5f, 0.0f},
                                       .pivot = {0.5f, 0.0f},
                                       .spacing = 60.0f});
    eng::Object* quit = ui::Button(row, "Quit",
                                   {.name = "Quit",
                                    .sprite = "ui_button_red_normal",
                                    .size = {320.0f, 130.0f},
                                    .outline = eng::Color::Hex(0x5a0a12)});
    eng::Object* stay = ui::Button(
        row, "Stay", {.name = "Stay", .sprite = "ui_button_green_normal", .size = {320.0f, 130.0f}});
    popup->buttons = {AsButton(quit), AsButton(stay)};
    AsButton(quit)->onClick.Add(eng::Callback<>(popup, &ExitPopup::QuitApp));
    AsButton(stay)->onClick.Add(eng::Callback<>(popup, &PopupBase::Close));
}

void SetText(eng::Object& root, std::string_view path, std::string text) {
    if (eng::Object* o = root.Require(path))
        if (auto* l = o->Get<eng::Label>()) l->SetText(std::move(text));
}

// A button's press runs the caller's action, then closes the popup.
void Wire(DefaultPopup& popup, eng::Object& button, std::string_view name, std::function<void()> action) {
    // The action may do away with the popup, so the button holds a reference that is tested again
    // after the action has run, not a bare pointer. An empty action just closes the popup.
    eng::Ref<DefaultPopup> self(popup);
    AsButton(&button)->onClick.Add(eng::Callback<>(&popup, name, [self, action = std::move(action)] {
        if (action) action();
        if (self) self->Close();
    }));
}

} // namespace

void RegisterDefaultPopupTemplates() {
    // The names are the ones the Show functions below pass to ShowPopup, so both places must
    // change together.
    eng::World::RegisterTemplate("DefaultPopup", &BuildDefaultPopup);
    eng::World::RegisterTemplate("ErrorPopup", &BuildErrorPopup);
    eng::World::RegisterTemplate("ExitPopup", &BuildExitPopup);
}

DefaultPopup* ShowDefaultPopup(const DefaultPopupContent& content, bool showAfterActiveIsClosed) {
    auto* popup = PopupManager::Instance().ShowPopup<DefaultPopup>("DefaultPopup", showAfterActiveIsClosed);
    if (!popup) return nullptr;
    eng::Object& root = popup->GetObject();
    SetText(root, "Panel/Ribbon/Title", content.title);
    SetText(root, "Panel/Inner/Text", content.text);
    eng::Object* ok = root.Require("Panel/Buttons/Ok");
    eng::Object* cancel = root.Require("Panel/Buttons/Cancel");
    // Without both buttons the popup is still returned, with its title and text set but no button
    // actions attached.
    if (!ok || !cancel) return popup;
    SetText(*ok, "Label", content.okText);
    Wire(*popup, *ok, "ok", content.onOk);
    // An empty cancel text selects the one-button form, and `onCancel` is then ignored even if it
    // is set.
    if (content.cancelText.empty()) {
        // One button: the row centres what is left.
        cancel->SetActive(false);
        // Takes the hidden Cancel button out of the list too, leaving the close button and Ok.
        popup->buttons.pop_back();
        eng::LayoutNow(*ok->Parent());
    } else {
        SetText(*cancel, "Label", content.cancelText);
        Wire(*popup, *cancel, "cancel", content.onCancel);
    }
    return popup;
}

ErrorPopup* ShowErrorPopup(std::string message, std::function<void()> onClose, bool showAfterActiveIsClosed) {
    auto* popup = PopupManager::Instance().ShowPopup<ErrorPopup>("ErrorPopup", showAfterActiveIsClosed);
    // When no popup could be shown, `onClose` is dropped without being run, so a caller that
    // relies on it must check for null.
    if (popup) popup->SetErrorMessage(std::move(message), std::move(onClose));
    return popup;
}

} // namespace game
