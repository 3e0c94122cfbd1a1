/*
 * Builds the reward popup with its coin picture, amount and single collect button, and registers
 * it under the name by which it is opened.
 */
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/popup_frame_view.h"
#include "game/lobby/reward/episode_reward_popup.h"

namespace game {

namespace {

namespace ui = eng::ui;

void BuildEpisodeRewardPopup(eng::Object& root) {
    auto* popup = root.Add<EpisodeRewardPopup>();
    eng::Object* panel =
        popup_view::Frame(root, {1000.0f, 820.0f}, {.title = "House Finished!", .ribbonWidth = 800.0f});
    eng::Object* inner = ui::Panel(panel, {.name = "Inner",
                                           .sprite = "ui_panel_inner_normal",
                                           .size = {760.0f, 380.0f},
                                           .pos = {0.0f, 20.0f},
                                           .takesTaps = false});
    ui::Image(inner, "goods_coin", {.name = "Coin", .size = {220.0f, 220.0f}, .pos = {0.0f, 60.0f}});
    // The "0" stands until SetEpRewardData writes the real amount, so that call has to follow the
    // creation of the popup.
    popup->txtCoin =
        ui::Label(inner, "0",
                  {.name = "CoinNum", .size = {600.0f, 110.0f}, .pos = {0.0f, -120.0f}, .fontSize = 84.0f})
            ->Get<eng::Label>();
    // Bound to Close only: the pay-out runs in the close.
    eng::Button* claim = popup_view::BottomButton(
        panel,
        {.name = "Claim", .text = "Collect", .onClick = {static_cast<PopupBase*>(popup), &PopupBase::Close}});
    // The only button here, so there is no way to press a close that skips the reward.
    popup->buttons = {claim};
}

} // namespace

// Only stores the builder; a popup is built each time the template is used.
void RegisterEpisodeRewardPopupTemplate() {
    eng::World::RegisterTemplate("EpisodeRewardPopup", &BuildEpisodeRewardPopup);
}

} // namespace game
