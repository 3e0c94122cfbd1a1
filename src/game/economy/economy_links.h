#pragma once
// What the economy calls in screens and services that are built elsewhere: the lobby's top bar,
// the cross-promotion and the wait-for-ad popup. Each owner sets its entries when it starts.
#include "engine/scene/hook.h"
#include "game/services/ads/ad_types.h"
#include "game/services/ads/cross_promotion_type.h"

#include <functional>

namespace game {

class PopupBase;

struct TopBarLinks {
    static inline eng::Hook<void()> UpdateTopUIInfo{"TopBarLinks::UpdateTopUIInfo"};
    // The jewel fly to the jewel counter for an amount already added to the balance.
    static inline eng::Hook<void(int obtainAmount)> PlayJewelObtainEffect{
        "TopBarLinks::PlayJewelObtainEffect"};
    // The coin fly for the coins last earned, with the top bar sliding in (the lobby only).
    static inline eng::Hook<void()> ShowCoinEffect{"TopBarLinks::ShowCoinEffect"};
    static inline eng::Hook<void()> TopUI_UpFront{"TopBarLinks::TopUI_UpFront"};
    static inline eng::Hook<void()> TopUI_Restore{"TopBarLinks::TopUI_Restore"};
};

struct CrossPromotionLinks {
    static inline eng::Hook<bool(CrossPromotionType)> IsReady{"CrossPromotionLinks::IsReady"};
    // Tells a shown promotion popup where it was opened from.
    static inline eng::Hook<void(PopupBase&, CrossPromotionType)> SetValueFromWhere{
        "CrossPromotionLinks::SetValueFromWhere"};
    static inline eng::Hook<void(CrossPromotionType, int)> UpdateAdditionalConditionValue{
        "CrossPromotionLinks::UpdateAdditionalConditionValue"};
};

struct RewardAdWaitLinks {
    // Opens the wait-for-ad popup, which reports through the callback exactly once.
    static inline eng::Hook<void(Enum_AD_Type, std::function<void(bool)>)> Open{"RewardAdWaitLinks::Open"};
};

// Calls of the links.
namespace links {
void UpdateTopUIInfo();
void PlayJewelObtainEffect(int amount);
void ShowCoinEffect();
void TopUIUpFront();
void TopUIRestore();
bool CrossPromotionReady(CrossPromotionType type);
// Queues the promotion popup behind the active one for the place; `onClosed` runs after it has
// closed. False when it could not be shown.
bool ShowCrossPromotionQueued(CrossPromotionType type, std::function<void()> onClosed = {});
// A rewarded ad for the placement: shown when one is ready, otherwise the failed-load event and
// the wait popup (which reports through the same callback). Without a wait popup the request
// answers false at once.
void RequestRewardAd(Enum_AD_Type type, std::function<void(bool)> result);
} // namespace links

// Offline offers: the offer closes and the connection-lost notice shows at once, so that it comes
// before whatever the offer's closed action opens next.
void ShowConnectionLostThenClose(PopupBase& offer);
// The connection-lost notice over whatever is open.
void ShowConnectionLost();

} // namespace game
