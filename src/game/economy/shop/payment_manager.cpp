/*
 * Gates jewel spending: CheckJewel compares the balance with a price and opens a store when it
 * falls short, while SpendJewel deducts in a separate step, so callers ask first and spend second.
 */
#include "game/economy/shop/payment_manager.h"

#include "game/economy/economy_links.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/popup_manager.h"
#include "game/services/analytics/app_event_manager.h"

namespace game {

// A balance equal to the price passes. Without a user the answer is false and the store opens as
// well. Nothing is deducted here.
bool PaymentManager::CheckJewel(int jewels) {
    UserInfo* user = DataManager::MyInfo();
    if (user && user->GetCash() >= jewels) return true;
    PopUpJewelShop();
    return false;
}

void PaymentManager::PopUpJewelShop() {
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Jewel);
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLost();
        return;
    }
    DataManager* data = DataManager::Instance();
    if (data && data->IsAbleToOpenStarterPack()) {
        // Order matters: the starter pack is requested first, then the store with the queue flag
        // set.
        PopupManager::Instance().ShowPopup("PopUpStaterPack", false);
        PopupManager::Instance().ShowPopup("PopUpJewelStore", true);
    } else {
        PopupManager::Instance().ShowPopup("PopUpJewelStore", false);
    }
}

int PaymentManager::SpendJewel(int jewels) {
    UserInfo* user = DataManager::MyInfo();
    // 0 means either no user or an empty balance.
    return user ? user->SpendCash(jewels) : 0;
}

} // namespace game
