/*
 * Builds the object trees of the refill, bonus and connection-lost popups and registers each
 * builder under a template name. A builder adds its popup component first, because the button
 * callbacks are bound to it, and then the frame, texts and buttons. It hands the component what
 * the popup's code uses later: startPos, the labels and buttons that change, and the `buttons`
 * list. The refill popup's figures are written at run time by BuyLifePopup::Refresh, while the
 * bonus popup's are fixed here.
 */
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/economy_view.h"
#include "game/economy/lives/life_popups.h"

namespace game {

namespace {

namespace ui = eng::ui;
using namespace econ_view;

// Start position shared by the three popups: for a screen height of 1000 it is y = -1500, far
// enough down for a panel centred there to be out of view.
const glm::vec3 kBelow{0.0f, -1.5f * kPopupScreenHeight, 0.0f};

// The big heart with the number of lives on it.
eng::Object* Heart(eng::Object* panel, glm::vec2 pos) {
    eng::Object* heart =
        ui::Image(panel, "goods_heart", {.name = "Heart", .size = {260.0f, 260.0f}, .pos = pos});
    // Returns the number's label object, not the heart, so callers can take the Label straight
    // from the result. As a child of the heart it moves with it.
    return ui::Label(heart, "",
                     {.name = "Count",
                      .size = {200.0f, 120.0f},
                      .pos = {0.0f, 6.0f},
                      .fontSize = 96.0f,
                      .outline = eng::Color::Hex(0x8a1030),
                      .outlineWidth = 5.0f});
}

void BuildBuyLife(eng::Object& root) {
    auto* popup = root.Add<BuyLifePopup>();
    popup->startPos = kBelow;
    eng::Object* panel = Frame(root, {1100.0f, 860.0f}, "More Lives");
    panel->Rect().anchoredPosition.y = -kBelowTopBar; // the popup raises the top bar over itself
    // The helper's own close handler is removed so that the tap goes through OnCloseButton, which
    // looks for a cross promotion before closing.
    CloseButton(panel, *popup)->onClick.Clear();
    // Relies on CloseButton having just appended its button to `buttons`. Keep this line ahead of
    // the push_back calls below, or back() would name another button.
    popup->buttons.back()->onClick.Add(eng::Callback<>(popup, &BuyLifePopup::OnCloseButton));
    // Refresh writes this label and the next one once a second, and skips either if it is null.
    popup->lifeCount = Heart(panel, {0.0f, 150.0f})->Get<eng::Label>();
    popup->remainTimeToGetNextLife =
        Text(panel, "", {700.0f, 70.0f}, {0.0f, -30.0f}, 52.0f, "NextLife")->Get<eng::Label>();
    Text(panel, "Fill up to 4 lives", {800.0f, 60.0f}, {0.0f, -100.0f}, 42.0f, "Hint");

    // Hangs from the panel's bottom centre, 70 up. Two slots of 360 and the gap of 60 take 780 of
    // the panel's 1100.
    eng::Object* row = ui::Row(panel, {.name = "Buttons",
                                       .pos = {0.0f, 70.0f},
                                       .anchor = {0.5f, 0.0f},
                                       .pivot = {0.5f, 0.0f},
                                       .spacing = 60.0f});
    // The caption is fixed text, while OnBuyButton charges DefineValues::MAX_LIFE_PRICE; a new
    // price has to be changed in both places.
    eng::Object* buy = ui::Button(row, "50",
                                  {.name = "Buy",
                                   .sprite = "ui_button_orange_normal",
                                   .size = {360.0f, 140.0f},
                                   .onClick = {popup, &BuyLifePopup::OnBuyButton},
                                   .outline = eng::Color::Hex(0x7a2e06),
                                   .icon = "goods_jewel"});
    popup->buttons.push_back(AsButton(buy));
    // One slot in the row for both ad buttons. They have the same size and lie in the same place,
    // so swapping them does not move the buy button.
    eng::Object* ads =
        ui::Panel(row, {.name = "AdButtonPanel", .size = {360.0f, 140.0f}, .takesTaps = false});
    popup->AdButtonPanel = ads;
    eng::Object* adOn = ui::Button(ads, "Watch",
                                   {.name = "AdActive",
                                    .sprite = "ui_button_blue_normal",
                                    .size = {360.0f, 140.0f},
                                    .onClick = {popup, &BuyLifePopup::ShowRewardAD},
                                    .icon = "icon_play"});
    // Has no click handler and is not interactable: it just shows that ads cannot be had offline.
    eng::Object* adOff = ui::Button(ads, "Watch",
                                    {.name = "AdDisabled",
                                     .sprite = "ui_button_disabled",
                                     .size = {360.0f, 140.0f},
                                     .interactable = false,
                                     .textColor = eng::Color::Hex(0xeeeeee),
                                     .icon = "icon_play"});
    popup->btnAdActive = AsButton(adOn);
    popup->btnAdDisable = AsButton(adOff);
    // The disabled button stays out of the list, so whatever is done to the listed buttons does
    // not reach it.
    popup->buttons.push_back(popup->btnAdActive);
    // A starting state only; CheckNetworkForAd chooses between the two as the popup comes in.
    adOff->SetActive(false);
}

void BuildBonusLife(eng::Object& root) {
    auto* popup = root.Add<BonusLifePopup>();
    popup->startPos = kBelow;
    eng::Object* panel = Frame(root, {1100.0f, 860.0f}, "Free Lives");
    // Keeps the helper's close handler, unlike the refill popup, so closing here offers no cross
    // promotion.
    CloseButton(panel, *popup);
    eng::Label* count = Heart(panel, {0.0f, 150.0f})->Get<eng::Label>();
    // Shows the size of the gift, not the player's lives, and nothing refreshes it. It has to
    // agree with the DefineValues::MAX_LIFE that OnClaimButton adds.
    count->SetText("4");
    Text(panel, "Out of lives? Here are four on the house.", {860.0f, 130.0f}, {0.0f, -60.0f}, 46.0f, "Text");
    eng::Object* row = ui::Row(panel, {.name = "Buttons",
                                       .pos = {0.0f, 70.0f},
                                       .anchor = {0.5f, 0.0f},
                                       .pivot = {0.5f, 0.0f},
                                       .spacing = 60.0f});
    // Online both show; offline only the claim (the popup shows it).
    eng::Object* claim = ui::Button(row, "Claim",
                                    {.name = "Claim",
                                     .sprite = "ui_button_green_normal",
                                     .size = {340.0f, 140.0f},
                                     .onClick = {popup, &BonusLifePopup::OnClaimButton}});
    eng::Object* ad = ui::Button(row, "Watch",
                                 {.name = "Ad",
                                  .sprite = "ui_button_blue_normal",
                                  .size = {340.0f, 140.0f},
                                  .onClick = {popup, &BonusLifePopup::OnADRewardButton},
                                  .icon = "icon_play"});
    popup->claimButton = claim;
    popup->adRewardButton = ad;
    popup->buttons.push_back(AsButton(claim));
    popup->buttons.push_back(AsButton(ad));
}

// Needs no popup class of its own: the one button is bound straight to PopupBase::Close, so OK
// dismisses the message and retries nothing.
void BuildConnectionLost(eng::Object& root) {
    auto* popup = root.Add<DefaultPopup>();
    popup->startPos = kBelow;
    eng::Object* panel = Frame(root, {1000.0f, 640.0f}, "No Connection");
    Text(panel, "We could not reach the house. Check your connection and try again.", {820.0f, 220.0f},
         {0.0f, 20.0f}, 46.0f, "Text");
    eng::Object* ok = ui::Button(panel, "OK",
                                 {.name = "Ok",
                                  .sprite = "ui_button_green_normal",
                                  .size = {320.0f, 130.0f},
                                  .pos = {0.0f, 60.0f},
                                  .anchor = {0.5f, 0.0f},
                                  .pivot = {0.5f, 0.0f},
                                  .onClick = {popup, &PopupBase::Close}});
    popup->buttons.push_back(AsButton(ok));
}

} // namespace

// The first two names must match the strings ShowLifePopup passes to ShowPopup.
void RegisterLifePopupTemplates() {
    eng::World::RegisterTemplate("BuyLifePopup", &BuildBuyLife);
    eng::World::RegisterTemplate("BonusLifePopup", &BuildBonusLife);
    eng::World::RegisterTemplate("PopUpConnectionLost", &BuildConnectionLost);
}

} // namespace game
