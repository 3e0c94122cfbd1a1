/*
 * Gives start-up a single entry point that runs each module's template registration in a fixed
 * order and keeps no state of its own.
 */
#include "game/game_templates.h"

#include "game/board/live/board_setup.h"
#include "game/combos/combo_wiring.h"
#include "game/destroy/destroy_wiring.h"
#include "game/economy/economy_templates.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/popup/default_popup_view.h"
#include "game/goals/goal_bar_view.h"
#include "game/ingame_ui/ingame_ui.h"
#include "game/input/input_wiring.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/lobby/scene/lobby_scene.h"
#include "game/refill/refill_scene.h"
#include "game/services/ads/cross_promotion.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/agegate/google_family_policy_popup.h"
#include "game/services/options/option_popup_view.h"

namespace game {

// Order matters because a later registration replaces an earlier one of the same name. A module
// that overrides a shared effect must stay below RegisterEffectTemplates, or the shared row would
// win.
void RegisterGameTemplates() {
    RegisterDefaultPopupTemplates();
    // The shared effect rows first: the modules below put their own builders over some of them.
    RegisterEffectTemplates();
    RegisterBoardTemplates();
    RegisterDestroyTemplates();
    RegisterComboTemplates();
    // Registers FX_PaperPlane, whose builder is in goal_bar_view.cpp.
    RegisterGoalEffects();
    RegisterIngameUi();
    RegisterRefillEffects();
    RegisterInputEffectTemplates();
    RegisterTutorialTemplates();
    RegisterEconomyTemplates();
    RegisterLobbyTemplates();
    RegisterRewardAdTemplates();
    RegisterCrossPromotionTemplates();
    RegisterOptionPopupTemplates();
    RegisterAgeGateTemplate();
}

} // namespace game
