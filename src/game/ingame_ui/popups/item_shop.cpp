/*
 * Runs two item screens: a shop that sells one item in bundles, and a banner shown while an item
 * is armed. The shop takes its item id through SetData, which fills the bundle rows and listens
 * for their purchase event. A purchase and a press of close both end in the base class Close, but
 * only the latter can go on to the ad offer. The banner shows the picture for the armed item, and
 * cancelling it clears the shared item flags and the input state before hiding it.
 */
#include "game/ingame_ui/popups/item_shop.h"

#include "engine/render/label.h"
#include "game/board/live/global_data_manager.h"
#include "game/economy/shop/coin_shop.h"
#include "game/economy/shop/shop_info.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/popups/ingame_popups.h"
#include "game/input/input_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/turn_services.h"

namespace game {

namespace {

using GGD = GameGlobalData;

void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

void ItemInfo::UpdateCount(int count) {
    // The field is written before the push, so a watcher that reads item_cnt from its callback
    // already sees the new count.
    item_cnt = count;
    itemCountObserver->Push(item_cnt);
}

// --- the three-bundle shop ----------------------------------------------------------------------

void PopUpIngameItemShop::PlayPopupInAnimation() {
    // Back in front (from the jewel shop, say): the board must not take swaps under it.
    if (POPUP_DEFINE::POPUP_STATE == 0) POPUP_DEFINE::POPUP_STATE = 1;
    PopUpForIngame::PlayPopupInAnimation();
}

void PopUpIngameItemShop::SetData(int itemId) {
    const ShopItemInfo* row = ingame_ui::ShopRow(itemId);
    if (!row || !ingame_ui::ItemRow(itemId)) {
        Logger().LogError("item " + std::to_string(itemId) + " has no shop or item-table row");
        // The id is kept even on failure, and the popup goes through AfterBuyClose so that an item
        // without data leads to no ad offer.
        _itemID = itemId;
        AfterBuyClose();
        return;
    }
    _itemID = row->iid;
    eng::Ref<PopUpIngameItemShop> self(*this);
    for (std::size_t k = 0; k < items.size(); ++k) {
        ItemShopItem* bundle = items[k].Get();
        // An empty slot is skipped without renumbering: with slot 1 empty, the remaining rows
        // still receive 0 and 2 as their bundle index.
        if (!bundle) continue;
        bundle->SetData(*row, static_cast<int>(k));
        eng::Ref<ItemShopItem> ref(*bundle);
        bundle->AddEventListener(
            ItemShopItem::ITEM_BUY_COMPLETE,
            EventDispatcher::Listener(this, "RowBought", [self, ref](const std::string&) {
                if (self && ref) self->OnRowBought(*ref);
            }));
    }
    if (txtTitle) txtTitle->SetText(ingame_ui::ItemName(_itemID));
    if (txtDesc) txtDesc->SetText(ingame_ui::ItemDescription(_itemID));
    if (txtJewel) txtJewel->SetText(std::to_string(ingame_ui::Jewels()));
}

void PopUpIngameItemShop::OnRowBought(ItemShopItem& row) {
    // The owner and the name "RowBought" repeat those of the registration in SetData, so keep the
    // two places in step.
    row.RemoveEventListener(ItemShopItem::ITEM_BUY_COMPLETE,
                            EventDispatcher::Listener(this, "RowBought", [](const std::string&) {}));
    // A purchase only closes: the ad offer belongs to the close button.
    AfterBuyClose();
}

void PopUpIngameItemShop::Close() {
    // A repeated call during closing stops here, before it could put up a second ad offer.
    if (IsClosing()) return;
    PopUpForIngame::Close();
    UserInfo* me = DataManager::MyInfo();
    // With the limit at 50, level 49 gets no offer and level 50 does, provided user info exists
    // and shows no payment.
    if (ingame_ui::StoredLevel() < kAdOfferLevel || !me || me->IsPaymentUser()) return;
    PopupLibrary* library = PopupLibrary::Instance();
    auto* ad = PopupManager::Instance().ShowPopup<PopUpIngameItemRewardAD>(
        library ? library->PopUpIngameItemRewardAD : "PopUpIngameItemRewardAD", false);
    if (ad) ad->SetData(_itemID);
}

void PopUpIngameItemShop::AfterBuyClose() {
    // The qualified call bypasses this class's own Close override, which is what keeps the ad
    // offer out of this path.
    if (!IsClosing()) PopUpForIngame::Close();
}

// --- the armed-item banner ----------------------------------------------------------------------

void ItemUsePopup::ShowPopup(int item) {
    if (isTween) return;
    // Stays -1 for an id outside the switch, and then the pictures are left as they were. Item 15
    // gives 4, the fifth entry of itemObj.
    int shown = -1;
    switch (item) {
    case 2:
        shown = 0;
        break;
    case 3:
        shown = 1;
        break;
    case 4:
        shown = 2;
        break;
    case 5:
        shown = 3;
        break;
    case 15:
        shown = 4;
        break;
    default:
        break;
    }
    if (shown >= 0)
        for (std::size_t i = 0; i < itemObj.size(); ++i)
            Show(itemObj[i], static_cast<int>(i) == shown);
    isTween = true;
    Show(Switch, true);
    for (const auto& badge : FreeItemObject)
        Show(badge, false);
    // The item its tutorial step made free, in the bar's order.
    const bool taught[] = {GGD::isPunchGunTutorial, GGD::isSandShovelGunTutorial, GGD::isCrossDartTutorial,
                           GGD::isNetGunTutorial, GGD::isScissorsTutorial};
    // Only the first raised flag counts. With just isCrossDartTutorial set, index 2 shows its free
    // badge and hides its count and add badges; the size checks allow for shorter lists.
    for (std::size_t i = 0; i < std::size(taught); ++i) {
        if (!taught[i]) continue;
        if (i < FreeItemObject.size()) Show(FreeItemObject[i], true);
        if (i < ItemCntObject.size()) Show(ItemCntObject[i], false);
        if (i < ItemAddObject.size()) Show(ItemAddObject[i], false);
        break;
    }
    isTween = false;
}

void ItemUsePopup::CancelItem() {
    InputManager* input = InScene<InputManager>();
    if (input && input->isItemActive) return;
    AudioManager::PlayEffect(SoundCommon::BUTTON_CLICK);
    GlobalDataManager* flags = GlobalDataManager::Instance();
    // This has to be read before the flags are cleared below, or the tile and shovel reset would
    // never run.
    if (flags && flags->isSapButton) {
        if (GameManager* flow = InScene<GameManager>()) flow->InitTile();
        if (input) input->ResetShovelObject();
    }
    if (flags)
        flags->isPunchGunButton = flags->isNetButton = flags->isDartButton = flags->isSapButton =
            flags->isScssorsButton = false;
    if (input) input->SetItemUse(false, -1);
    GGD::isUseInGameItem = false;
    GGD::isCheckItemTurn = false;
    if (input) input->isItemTouchDown = false;
    Close();
}

void ItemUsePopup::Close() {
    if (isTween) return;
    Show(Switch, false);
    isTween = false;
    if (InputManager* input = InScene<InputManager>()) input->ResetItemFingerEffect();
}

} // namespace game
