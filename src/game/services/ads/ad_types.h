#pragma once
// The ad placements and steps that every ad offer, the ad adapter and the analytics share. Their
// member names travel as analytics values, so they are spelled as sent.
#include <string_view>

namespace game {

enum class MEDIATION_TYPE { DIRECT_NETWORK = 0, SDK_MEDIATION = 1 };

enum class Enum_AD_Type {
    Life_Popup = 0,
    Booster_Slide = 1,
    Item_Popup = 2,
    move3_Popup = 3,
    move3_Popup_Ingame = 4,
    x2_Coin = 5,
    Fail_Count = 6,
    Clear_Count = 7,
    Lobby_reward = 8,
    Episode_reward = 9,
    etc = 10,
};

enum class Enum_AD_Step { AD_Start = 0, AD_Loading_fail = 1, AD_Not_Ready = 2, AD_to_game = 3 };

enum class AD_TYPE { Rewarded = 0, Interstitial = 1 };

std::string_view EnumName(Enum_AD_Type type);
std::string_view EnumName(Enum_AD_Step step);
std::string_view EnumName(AD_TYPE type);

} // namespace game
