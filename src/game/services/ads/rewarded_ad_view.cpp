// The look of our own ad card and of the wait popup.
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/ads/rewarded_ad_screen.h"

namespace game {

namespace {

namespace ui = eng::ui;
// Body text colour of the wait popup.
constexpr eng::Color kTextBrown = eng::Color{0.353f, 0.227f, 0.133f, 1.0f};

// Template builder for the wait popup: it adds the component first, because the cancel button
// below needs it as the target of its tap.
void BuildWaitPopup(eng::Object& root) {
    auto* popup = root.Add<PopupRewardADWait>();
    // One and a half screen heights below the zero position, so the popup starts out of view.
    popup->startPos = {0.0f, -1.5f * kPopupScreenHeight, 0.0f};
    root.Rect().sizeDelta = {980.0f, 620.0f};
    eng::Object* panel = ui::Panel(&root, {.name = "Panel", .sprite = "ui_panel_normal", .stretch = true});
    eng::Object* ribbon = ui::Image(panel, "ui_ribbon_normal",
                                    {.name = "Ribbon",
                                     .size = {760.0f, 150.0f},
                                     .pos = {0.0f, 18.0f},
                                     .anchor = {0.5f, 1.0f},
                                     .sliced = true});
    // The title stretches over the ribbon, and the margins keep it off the ribbon's folded ends
    // and edges.
    ui::Label(ribbon, "Just a moment",
              {.name = "Title",
               .stretch = true,
               .margin = {110.0f, 110.0f, 34.0f, 50.0f},
               .fontSize = 60.0f,
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 4.0f});
    ui::Image(
        panel, "icon_play",
        {.name = "Icon", .color = eng::Color::Hex(0x4caf50), .size = {120.0f, 120.0f}, .pos = {0.0f, 30.0f}});
    // The outline's alpha is 0, so this text has no visible edge, unlike the title with its
    // outline 4 units wide.
    ui::Label(panel, "Your reward video is on its way...",
              {.name = "Text",
               .size = {820.0f, 90.0f},
               .pos = {0.0f, -80.0f},
               .fontSize = 46.0f,
               .color = kTextBrown,
               .outline = eng::Color{0.0f, 0.0f, 0.0f, 0.0f}});
    // Anchor and pivot are both at the bottom centre, so the button's lower edge sits 60 units
    // above the panel's lower edge, whatever the panel's height. A tap runs OnCancelWait, which
    // closes the popup with a false result.
    eng::Object* cancel = ui::Button(panel, "Cancel",
                                     {.name = "Cancel",
                                      .sprite = "ui_button_orange_normal",
                                      .size = {340.0f, 130.0f},
                                      .pos = {0.0f, 60.0f},
                                      .anchor = {0.5f, 0.0f},
                                      .pivot = {0.5f, 0.0f},
                                      .onClick = {popup, &PopupRewardADWait::OnCancelWait},
                                      .outline = eng::Color::Hex(0x7a2e06)});
    popup->buttons = {cancel->Get<eng::Button>()};
}

} // namespace

// The name must stay the same as the one PopupRewardADWait::Open passes to ShowPopup, so change
// both together.
void RegisterRewardAdTemplates() { eng::World::RegisterTemplate("PopupRewardADWait", &BuildWaitPopup); }

// Called by RewardedAdScreen::Ensure, which has already added `screen` to the canvas. It fills the
// screen's references, through which OnLateUpdate later changes the card; the card is left active
// here and Ensure hides it.
void BuildRewardedAdCard(eng::Object& root, RewardedAdScreen& screen) {
    eng::Object* card = ui::Panel(&root, {.name = "Card", .sprite = "ui_panel_hard", .stretch = true});
    // Ensure uses this reference as soon as the builder returns, and without it OnLateUpdate does
    // nothing, so it has to be set here.
    screen.card = card;
    // The frame is decoration and lets taps through. At 1300 by 760 it is 60 units larger each way
    // than the picture, which leaves a border of 30 on each side.
    eng::Object* frame = ui::Panel(card, {.name = "Frame",
                                          .sprite = "ui_panel_inner_normal",
                                          .size = {1300.0f, 760.0f},
                                          .pos = {0.0f, 90.0f},
                                          .takesTaps = false});
    // Their pictures are set while an ad shows (RewardedAdScreen::ShowPictures).
    screen.picture =
        ui::Image(frame, "", {.name = "Picture", .size = {1240.0f, 700.0f}, .preserveAspect = true})
            ->Get<eng::Sprite>();
    // Pinned by its own top left corner, 40 units in from the card's left edge and 30 down from
    // the top. It starts without a sprite, so the card holds no logo art before an ad shows.
    screen.logo = ui::Image(card, "",
                            {.name = "Logo",
                             .size = {420.0f, 180.0f},
                             .pos = {40.0f, -30.0f},
                             .anchor = {0.0f, 1.0f},
                             .pivot = {0.0f, 1.0f},
                             .preserveAspect = true})
                      ->Get<eng::Sprite>();
    // The text starts empty; OnLateUpdate writes it on each frame in which the card is shown.
    eng::Object* count = ui::Label(card, "",
                                   {.name = "Countdown",
                                    .size = {900.0f, 110.0f},
                                    .pos = {0.0f, 200.0f},
                                    .anchor = {0.5f, 0.0f},
                                    .fontSize = 70.0f,
                                    .outline = eng::Color::Hex(0x3a1c6b),
                                    .outlineWidth = 5.0f});
    screen.countdown = count->Get<eng::Label>();
    // Pinned to the top right corner, 40 units in from both edges. "Skip" is just the first text:
    // OnLateUpdate switches it to "Finish" when no reward time is left or the ad is not a rewarded
    // one.
    eng::Object* close = ui::Button(card, "Skip",
                                    {.name = "Close",
                                     .sprite = "ui_button_red_normal",
                                     .size = {300.0f, 120.0f},
                                     .pos = {-40.0f, -40.0f},
                                     .anchor = {1.0f, 1.0f},
                                     .pivot = {1.0f, 1.0f},
                                     .onClick = {&screen, &RewardedAdScreen::OnCloseAd},
                                     .outline = eng::Color::Hex(0x5a0a12),
                                     .icon = "icon_close"});
    // The caption is the button's child named "Label". If there is none, closeLabel stays empty,
    // OnLateUpdate passes over it and the button keeps its first text.
    if (eng::Object* label = close->Find("Label")) screen.closeLabel = label->Get<eng::Label>();
}

} // namespace game
