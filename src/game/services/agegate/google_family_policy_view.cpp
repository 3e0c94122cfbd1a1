// The age popup's template: its own canvas above everything, a dim cover that takes every tap,
// and a panel with the question, the digit field, the accept button and the two policy links.
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "engine/ui/text_input.h"
#include "game/framework/ui/design_fit.h"
#include "game/services/agegate/google_family_policy_popup.h"
#include "game/services/options/service_terms.h"

namespace game {

namespace {

namespace ui = eng::ui;

constexpr eng::Color kTextBrown = eng::Color{0.353f, 0.227f, 0.133f, 1.0f};
// Zero alpha, used as an outline colour to make a label's outline invisible.
constexpr eng::Color kClear = eng::Color{0.0f, 0.0f, 0.0f, 0.0f};
constexpr int kSortingOrder = 900; // above the popups and the loading blocker

// Builds the whole popup under the given root and wires it to its component. Order counts: the
// component must exist before the buttons that name it in onClick, and the field and accept button
// must exist before they are linked to it at the end.
void BuildAgeGate(eng::Object& root) {
    root.Rect();
    auto* canvas = root.Add<eng::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // The sizes and positions below are given on this 1920 by 1440 scale.
    canvas->referenceSize = {1920.0f, 1440.0f};
    canvas->Refresh();
    // The cover comes before the layer and fills the root, so it lies behind the panel and catches
    // the taps that miss it.
    eng::Object* cover = ui::Panel(&root, {.name = "Cover", .stretch = true});
    auto* dim = cover->Get<eng::Sprite>();
    // A 4 by 4 image with four bytes per pixel, 64 bytes all at 255, is plain opaque white; the
    // sprite's colour then tints it to black at three quarters opacity.
    dim->SetTexture(eng::Texture::FromImage(eng::Image{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)}));
    dim->color = eng::Color{0.0f, 0.0f, 0.0f, 0.75f};
    // The layer also fills the screen but takes no taps, so it does not stand between the player
    // and the cover. DesignFit is added here and not to the root, which leaves the cover outside
    // it.
    eng::Object* layer = ui::Panel(&root, {.name = "Layer", .stretch = true, .takesTaps = false});
    layer->Add<DesignFit>();

    // Made ahead of the controls because the three buttons bind their onClick to this pointer.
    auto* popup = root.Add<GoogleFamilyPolicyPopup>();
    eng::Object* panel =
        ui::Panel(layer, {.name = "Panel", .sprite = "ui_panel_normal", .size = {1100.0f, 900.0f}});
    eng::Object* ribbon = ui::Image(panel, "ui_ribbon_normal",
                                    {.name = "Ribbon",
                                     .size = {800.0f, 150.0f},
                                     .pos = {0.0f, 18.0f},
                                     .anchor = {0.5f, 1.0f},
                                     .sliced = true});
    ui::Label(ribbon, TermOr("Popup_AgeGate_Title", "How old are you?"),
              {.name = "Title",
               .stretch = true,
               .margin = {90.0f, 90.0f, 34.0f, 50.0f},
               .fontSize = 64.0f,
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 4.0f});
    // Text, field and accept button hang from the panel's top centre, so a more negative y is
    // lower. Field and button are both 130 high and sit at -460 and -630, which leaves 40 between
    // them.
    eng::Object* text = ui::Label(
        panel,
        TermOr("Popup_AgeGate_Message", "Please type your age.\nIt helps us keep the game right for you."),
        {.name = "Text",
         .size = {980.0f, 200.0f},
         .pos = {0.0f, -260.0f},
         .anchor = {0.5f, 1.0f},
         .fontSize = 50.0f,
         .color = kTextBrown,
         .outline = kClear});
    // Long wording has to break inside the 980 wide box, which is narrower than the 1100 wide
    // panel.
    text->Get<eng::Label>()->wrap = true;
    eng::Object* field = ui::TextField(panel, {.name = "AgeInput",
                                               .size = {420.0f, 130.0f},
                                               .pos = {0.0f, -460.0f},
                                               .anchor = {0.5f, 1.0f},
                                               .placeholder = TermOr("Popup_AgeGate_Placeholder", "Age"),
                                               .fontSize = 64.0f});
    eng::Object* accept = ui::Button(panel, TermOr("Common_OK", "OK"),
                                     {.name = "Accept",
                                      .sprite = "ui_button_green_normal",
                                      .size = {360.0f, 130.0f},
                                      .pos = {0.0f, -630.0f},
                                      .anchor = {0.5f, 1.0f},
                                      .onClick = {popup, &GoogleFamilyPolicyPopup::OnClickAccept},
                                      .icon = "icon_check"});
    // Anchored and pivoted at the bottom centre, the row stays 50 above the panel's lower edge.
    // Two 400 wide buttons and the 40 gap take 840 of the panel's 1100.
    eng::Object* links = ui::Row(panel, {.name = "Links",
                                         .pos = {0.0f, 50.0f},
                                         .anchor = {0.5f, 0.0f},
                                         .pivot = {0.5f, 0.0f},
                                         .spacing = 40.0f});
    ui::Button(links, TermOr("Popup_AgeGate_Privacy", "Privacy Policy"),
               {.name = "Privacy",
                .sprite = "ui_button_blue_normal",
                .size = {400.0f, 100.0f},
                .onClick = {popup, &GoogleFamilyPolicyPopup::OnClickPrivatePolicy},
                .fontSize = 38.0f});
    ui::Button(links, TermOr("Popup_AgeGate_Terms", "Terms of Service"),
               {.name = "Terms",
                .sprite = "ui_button_blue_normal",
                .size = {400.0f, 100.0f},
                .onClick = {popup, &GoogleFamilyPolicyPopup::OnClickTermsOfService},
                .fontSize = 38.0f});
    popup->ageInput = field->Get<eng::TextInput>();
    // This is the whole button object, so the popup's SetActive calls hide its picture and text
    // together.
    popup->goAcceptButton = accept;
}

} // namespace

// The name must equal GoogleFamilyPolicyManager::kPopupTemplate, which CreatePopup instantiates by
// default. Register before the first check, or CreatePopup has no template to build from.
void RegisterAgeGateTemplate() { eng::World::RegisterTemplate("GoogleFamilyPolicyPopup", &BuildAgeGate); }

} // namespace game
