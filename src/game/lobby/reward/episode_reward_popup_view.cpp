#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/lobby/reward/episode_reward_popup.h"

namespace game {

namespace {

namespace ui = eng::ui;

void BuildEpisodeRewardPopup(eng::Object& root) {
    auto* popup = root.Add<EpisodeRewardPopup>();
    root.Rect().sizeDelta = {1000.0f, 820.0f};
    eng::Object* panel = ui::Panel(&root, {.name = "Panel", .sprite = "ui_panel_normal", .stretch = true});
    eng::Object* ribbon = ui::Image(panel, "ui_ribbon_normal",
                                    {.name = "Ribbon",
                                     .size = {800.0f, 150.0f},
                                     .pos = {0.0f, 18.0f},
                                     .anchor = {0.5f, 1.0f},
                                     .sliced = true});
    ui::Label(ribbon, "House Finished!",
              {.name = "Title",
               .stretch = true,
               .margin = {110.0f, 110.0f, 34.0f, 50.0f},
               .fontSize = 64.0f,
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 4.0f});
    eng::Object* inner = ui::Panel(panel, {.name = "Inner",
                                           .sprite = "ui_panel_inner_normal",
                                           .size = {760.0f, 380.0f},
                                           .pos = {0.0f, 20.0f},
                                           .takesTaps = false});
    ui::Image(inner, "goods_coin", {.name = "Coin", .size = {220.0f, 220.0f}, .pos = {0.0f, 60.0f}});
    popup->txtCoin =
        ui::Label(inner, "0",
                  {.name = "CoinNum", .size = {600.0f, 110.0f}, .pos = {0.0f, -120.0f}, .fontSize = 84.0f})
            ->Get<eng::Label>();
    eng::Object* claim = ui::Button(panel, "Collect",
                                    {.name = "Claim",
                                     .sprite = "ui_button_green_normal",
                                     .size = {380.0f, 130.0f},
                                     .pos = {0.0f, 60.0f},
                                     .anchor = {0.5f, 0.0f},
                                     .pivot = {0.5f, 0.0f}});
    // Bound to Close only: the pay-out runs in the close.
    claim->Get<eng::Button>()->onClick.Add(
        eng::Callback<>(static_cast<PopupBase*>(popup), &PopupBase::Close));
    popup->buttons = {claim->Get<eng::Button>()};
}

} // namespace

void RegisterEpisodeRewardPopupTemplate() {
    eng::World::RegisterTemplate("EpisodeRewardPopup", &BuildEpisodeRewardPopup);
}

} // namespace game
