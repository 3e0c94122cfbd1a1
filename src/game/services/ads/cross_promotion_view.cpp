// The promotion popup (a banner with a play button and a close button) and the lobby's promotion
// icon. The pictures are the server's, set when each one starts.
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/popup_frame_view.h"
#include "game/services/ads/cross_promotion.h"

namespace game {

namespace {

namespace ui = eng::ui;
namespace pv = popup_view;

void BuildCrossPromotionPopup(eng::Object& root) {
    auto* popup = root.Add<VK_CrossPromotionPopup>();
    eng::Object* panel = pv::Frame(root, {1280.0f, 900.0f});
    // The banner's own picture, set when the popup starts (VK_CrossPromotionPopup::OnStart).
    popup->bannerImage = pv::FramedPicture(panel, {.name = "BannerFrame",
                                                   .pictureName = "Banner",
                                                   .sprite = "",
                                                   .frame = {1120.0f, 600.0f},
                                                   .pos = {0.0f, -60.0f},
                                                   .hangFromTop = true});
    eng::Button* play = pv::BottomButton(panel, {.name = "Open",
                                                 .text = "Play now",
                                                 .size = {440.0f, 140.0f},
                                                 .icon = "icon_play",
                                                 .onClick = {popup, &VK_CrossPromotionPopup::OnOpen}});
    popup->buttons = {play, pv::CloseCorner(panel, {popup, &PopupBase::Close})};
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
                                      .size = {120.0f, 120.0f},
                                      .pos = pos,
                                      .anchor = anchor});
    eng::Object* picture = ui::Image(button, "icon_star", {.name = "Icon", .size = {84.0f, 84.0f}});
    auto* icon = button->Add<VK_CrossPromotionIcon>();
    icon->button = button->Get<eng::Button>();
    icon->iconImage = picture->Get<eng::Sprite>();
    icon->button->onClick.Add(eng::Callback<>(icon, &VK_CrossPromotionIcon::OnClick));
    return button;
}

} // namespace game
