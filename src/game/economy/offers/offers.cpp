/*
 * Carries out the two bundle offers. Each Buy records the purchase in the statistics, hands its
 * fixed amounts to Grant and closes the popup; the flags raised when a popup appears are what the
 * lobby sequence reads before showing it again.
 */
#include "game/economy/offers/offers.h"

#include "game/economy/economy_links.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/global_functions.h"
#include "game/framework/time_manager.h"

namespace game {

namespace {
constexpr int kHammer = static_cast<int>(Enum_ItemIID::Hammer);

// Without a user nothing is granted. jewelsFirst only decides whether the jewels are credited
// before or after the hammers and the lives.
void Grant(int jewels, int hammers, int unlimitedSeconds, bool jewelsFirst) {
    UserInfo* user = DataManager::MyInfo();
    if (!user) return;
    if (jewelsFirst) user->EarnCash(jewels);
    user->UpdateReward(kHammer, hammers);
    if (LifeSystem* lives = LifeSystem::Instance()) lives->AddUnlimitedLife(unlimitedSeconds);
    if (!jewelsFirst) user->EarnCash(jewels);
    links::PlayJewelObtainEffect(jewels);
}
} // namespace

void PopUpStaterPack::OnEnable() {
    PopUpForIngame::OnEnable();
    // Raised on showing, not on buying: from then on only the forced flag brings the pack up in
    // the lobby.
    if (UserStatisticInfo* stats = DataManager::StatisticInfo()) stats->didOpenStarterPackPopup = true;
}

void PopUpStaterPack::Buy() {
    if (IsClosing()) return;
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLostThenClose(*this);
        return;
    }
    UserInfoContainer* container = DataManager::UserInfo();
    if (!container) return;
    TimeManager::RefreshTime(STATER_PACK_TIMER, 0.0f);
    container->statisticInfo.boughtStartPack = 1;
    container->statisticInfo.UpdatePurchaseInfo(100, container->myInfo);
    GetReward(100);
    Close();
}

// 2 hammers and 3600 s, one hour, of unlimited lives; the tiles in the template state the same
// amounts as text.
void PopUpStaterPack::GetReward(int purchasedJewel) { Grant(purchasedJewel, 2, 3600, false); }

void PopUpBlackFriday::PopupCreated() {
    DefaultPopup::PopupCreated();
    // Parked one and a half screen heights up, ready for the slide in.
    startPos = {0.0f, 1.5f * kPopupScreenHeight, 0.0f};
    GetObject().SetLocalPosition(startPos);
}

void PopUpBlackFriday::OnStart() {
    if (ContentsData* contents = DataManager::ContentsDataInfo()) contents->IsBlackFridaySessionPopUp = true;
}

void PopUpBlackFriday::PlayPopupInAnimation() { SlideIn(0.5f); }

void PopUpBlackFriday::Buy() {
    if (IsClosing()) return;
    UserInfoContainer* container = DataManager::UserInfo();
    if (!container) return;
    container->statisticInfo.UpdatePurchaseInfo(300, container->myInfo);
    GetReward(300);
    Close();
}

void PopUpBlackFriday::GetReward(int purchasedJewel) { Grant(purchasedJewel, 3, 10800, true); }

} // namespace game
