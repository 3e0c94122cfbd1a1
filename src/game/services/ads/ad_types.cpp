/*
 * Turns the ad enums into text with hand-written strings, so renaming a member leaves the text as
 * it was until its literal is changed too.
 */
#include "game/services/ads/ad_types.h"

namespace game {

// A value outside the listed members gives an empty view. The views point at string literals, so
// callers may keep them.
std::string_view EnumName(Enum_AD_Type type) {
    switch (type) {
    case Enum_AD_Type::Life_Popup:
        return "Life_Popup";
    case Enum_AD_Type::Booster_Slide:
        return "Booster_Slide";
    case Enum_AD_Type::Item_Popup:
        return "Item_Popup";
    case Enum_AD_Type::move3_Popup:
        return "move3_Popup";
    case Enum_AD_Type::move3_Popup_Ingame:
        return "move3_Popup_Ingame";
    case Enum_AD_Type::x2_Coin:
        return "x2_Coin";
    case Enum_AD_Type::Fail_Count:
        return "Fail_Count";
    case Enum_AD_Type::Clear_Count:
        return "Clear_Count";
    case Enum_AD_Type::Lobby_reward:
        return "Lobby_reward";
    case Enum_AD_Type::Episode_reward:
        return "Episode_reward";
    case Enum_AD_Type::etc:
        return "etc";
    }
    return {};
}

// Works like the placement overload: an unlisted step gives an empty view.
std::string_view EnumName(Enum_AD_Step step) {
    switch (step) {
    case Enum_AD_Step::AD_Start:
        return "AD_Start";
    case Enum_AD_Step::AD_Loading_fail:
        return "AD_Loading_fail";
    case Enum_AD_Step::AD_Not_Ready:
        return "AD_Not_Ready";
    case Enum_AD_Step::AD_to_game:
        return "AD_to_game";
    }
    return {};
}

// Whatever is not Rewarded reads as "Interstitial".
std::string_view EnumName(AD_TYPE type) { return type == AD_TYPE::Rewarded ? "Rewarded" : "Interstitial"; }

} // namespace game
