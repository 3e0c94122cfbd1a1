// The promotion popup (a banner with a play button and a close button) and the lobby's promotion
// icon. The pictures are the server's, set when each one starts.
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/services/ads/cross_promotion.h"

namespace game {

namespace {

namespace ui = eng::ui;

void BuildCrossPromotionPopup(eng::Object& root) {
    auto* popup = root.Add<VK_CrossPromotionPopup>();
    root.Rect().sizeDelta = {1280.0f, 900.0f};
    eng::Object* panel = ui::Panel(&root, {.name = "Panel", .sprite = "ui_panel_normal", .stretch = true});
    eng::Object* frame = ui::Panel(panel, {.name = "BannerFrame",
                                           .sprite = "ui_panel_inner_normal",
                                           .size = {1120.0f, 600.0f},
                                           .pos = {0.0f, -60.0f},
                                           .anchor = {0.5f, 1.0f},
                                           .pivot = {0.5f, 1.0f},
                                           .takesTaps = false});
    // The banner's own picture replaces this frame-filling art once it is on the device.
    eng::Object* banner = ui::Image(frame, "ui_title_picture_heart",
                                    {.name = "Banner", .size = {1080.0f, 560.0f}, .preserveAspect = true});
    popup->bannerImage = banner->Get<eng::Sprite>();
    eng::Object* play = ui::Button(panel, "Play now",
                                   {.name = "Open",
                                    .sprite = "ui_button_green_normal",
                                    .size = {440.0f, 140.0f},
                                    .pos = {0.0f, 60.0f},
                                    .anchor = {0.5f, 0.0f},
                                    .pivot = {0.5f, 0.0f},
                                    .onClick = {popup, &VK_CrossPromotionPopup::OnOpen},
                                    .icon = "icon_play"});
    eng::Object* close = ui::Button(panel, "",
                                    {.name = "Close",
                                     .sprite = "ui_button_round_red_normal",
                                     .size = {124.0f, 124.0f},
                                     .pos = {-28.0f, -28.0f},
                                     .anchor = {1.0f, 1.0f},
                                     .onClick = {popup, &PopupBase::Close},
                                     .icon = "icon_close"});
    popup->buttons = {play->Get<eng::Button>(), close->Get<eng::Button>()};
}

} // namespace

void RegisterCrossPromotionTemplates() {
    eng::World::RegisterTemplate("CrossPromotionPopup", &BuildCrossPromotionPopup);
}

// The lobby's icon: a round frame holding the promoted game's icon.
eng::Object* BuildCrossPromotionIcon(eng::Object* parent, glm::vec2 pos, glm::vec2 anchor) {
    eng::Object* button = ui::Button(parent, "",
                                     {.name = "CrossPromotionIcon",
                                      .sprite = "ui_button_round_orange_normal",
                                      .size = {170.0f, 170.0f},
                                      .pos = pos,
                                      .anchor = anchor});
    eng::Object* picture = ui::Image(button, "icon_star", {.name = "Icon", .size = {120.0f, 120.0f}});
    auto* icon = button->Add<VK_CrossPromotionIcon>();
    icon->button = button->Get<eng::Button>();
    icon->iconImage = picture->Get<eng::Sprite>();
    icon->button->onClick.Add(eng::Callback<>(icon, &VK_CrossPromotionIcon::OnClick));
    return button;
}

} // namespace game
