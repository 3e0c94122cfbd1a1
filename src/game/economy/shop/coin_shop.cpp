/*
 * Sells coins and in-game items: a coin pack popup that grants at once, a bundle row that buys
 * items for jewels, and an older item shop popup driven by a fixed price table. A bundle row is
 * filled by SetData and then bought from by Buy, which sends a request and delivers the goods in
 * the answer's callback. The older popup goes through ShowPopup, InitPopup, Close and EndTween,
 * with isTween barring a new open or close during an animation. It shares the global popup state
 * and the screen blocker with other popups.
 */
#include "game/economy/shop/coin_shop.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/economy/economy_links.h"
#include "game/economy/shop/payment_manager.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/net/network_message_functions.h"

namespace game {

namespace {
const TLog& ShopLog() {
    // Created on first use and then kept, so it doesn't depend on the start-up order of other
    // static objects.
    static const TLog log("ItemShopItem", true);
    return log;
}
void SetText(const eng::Ref<eng::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}
} // namespace

// --- coin shop ----------------------------------------------------------------------------------

void CoinShopPopup::Grant(int coins) {
    // The pack buttons stay live during the slide-out; a second tap must not grant again.
    if (IsClosing()) return;
    UserInfo* user = DataManager::MyInfo();
    // Without a user nothing is granted and the popup stays open, so the tap can be repeated.
    if (!user) return;
    user->EarnCoin(coins);
    links::ShowCoinEffect();
    user->AddPayCount();
    // Closing comes last and is what makes the check at the top refuse further taps.
    Close();
}

// --- bundle row ---------------------------------------------------------------------------------

std::string ItemIconSprite(int iid) {
    // 7 to 9 are the start boosters (rocket, TNT, wild), drawn as on the level start popup.
    static constexpr const char* kIcons[] = {"item_hammer",   "item_shovel",    "item_dart",   "item_bomb",
                                             "item_scissors", "booster_rocket", "booster_tnt", "booster_ufo"};
    // The table starts at id 2: id 2 reads index 0 (hammer), id 7 reads index 5 (rocket) and id 9
    // the last entry. Ids outside 2 to 9 give an empty name instead of reading past the table.
    if (iid < 2 || iid > 9) return {};
    return kIcons[iid - 2];
}

void ItemShopItem::OnEnable() {
    // SetData switches one icon on and none off, so a row relies on this reset. Enabling the row
    // again after SetData hides its icon until SetData is called once more.
    for (auto& icon : _itemIcons)
        if (icon) icon->SetActive(false);
}

void ItemShopItem::SetData(const ShopItemInfo& info, int index) {
    _itemInfo = info;
    iid = info.iid;
    // The id comes from the server: an id without an icon shows none rather than a wrong one.
    int slot = iid - 2;
    if (slot >= 0 && slot < static_cast<int>(_itemIcons.size())) {
        if (_itemIcons[slot]) _itemIcons[slot]->SetActive(true);
    } else {
        ShopLog().LogError("No item icon for id " + std::to_string(iid));
    }
    int bundleCount = 0, bundlePrice = 0;
    // Picks one of the item's three bundles. Another index returns early and leaves price, count
    // and bundleID as they were.
    switch (index) {
    case 0:
        bundleCount = info.bundle_1_cnt, bundlePrice = info.bundle_1_price;
        break;
    case 1:
        bundleCount = info.bundle_2_cnt, bundlePrice = info.bundle_2_price;
        break;
    case 2:
        bundleCount = info.bundle_3_cnt, bundlePrice = info.bundle_3_price;
        break;
    default:
        return;
    }
    SetText(_txtCount, "X" + std::to_string(bundleCount));
    SetText(_txtPrice, std::to_string(bundlePrice));
    price = bundlePrice;
    count = bundleCount;
    // Bundles are numbered from 1 for the server, so index 0 is sent as 1. That leaves 0 free to
    // mean no bundle, which Buy refuses.
    bundleID = index + 1;
}

void ItemShopItem::Buy() {
    // The blocker takes the next taps; a tap in the same frame must not buy twice.
    if (buying_ || bundleID == 0) return;
    PaymentManager* payment = PaymentManager::Instance();
    // Checked before buying_ is set: a refusal here must not lock the row for a later try.
    if (!payment || !payment->CheckJewel(price)) return;
    buying_ = true;
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker();
    eng::Ref<ItemShopItem> self(*this);
    // Copied now because the row may be gone, or filled with another item, by the time the answer
    // arrives.
    int item = iid, amount = count;
    // The jewels go locally whatever the server answers, so the items are added in every case,
    // even when the row is gone by then.
    NetworkMessageFunctions::Net_IngameItemPurchase(iid, bundleID, price,
                                                    [self, item, amount](bool, int, int) {
                                                        if (auto* blocker = UILoadingBlocker::Instance())
                                                            blocker->CloseLoadingBlocker();
                                                        if (UserInfo* user = DataManager::MyInfo()) {
                                                            // Paid for: the goods land even with no
                                                            // record of the item yet.
                                                            if (!user->GetMyItemInfo(item))
                                                                user->myItemList.push_back({.iid = item});
                                                            user->UpdateItemCount(item, amount);
                                                        }
                                                        links::UpdateTopUIInfo();
                                                        // The steps above work on shared data and must
                                                        // happen without the row; from here on the row
                                                        // itself is needed.
                                                        if (!self) return;
                                                        // Cleared before the event goes out, so a listener
                                                        // finds the row ready for another purchase.
                                                        self->buying_ = false;
                                                        self->DispatchEvent(ITEM_BUY_COMPLETE);
                                                    });
}

// --- the older in-game item shop ---------------------------------------------------------------

namespace {
struct OldItemRow {
    int item;
    const char* nameKey;
    const char* name; // shown while the texts lack the key
    // Indexes into ItemImage, itemObj and InGameTutoObjects. They are kept apart because those
    // lists are not numbered alike: the scissors use 7 in the first two and 4 in the third.
    int sprite, object, tutorial;
    // Prices of the three offers, in the order of the Item1, Item2 and Item3 texts.
    std::array<int, 3> prices;
};
// The ids are matched against CurrentItem. Scissors are 15 here, while ItemIconSprite has them at
// 6, so the two numberings can't be swapped.
constexpr OldItemRow kOldItems[] = {
    {2, ItemShopPopup::strID_PUNCH_Name, "Hammer", 0, 0, 0, {25, 100, 175}},
    {3, ItemShopPopup::strID_SHOVEL_Name, "Shovel", 1, 1, 1, {40, 180, 315}},
    {4, ItemShopPopup::strID_DART_Name, "Dart", 2, 2, 2, {50, 200, 350}},
    {5, ItemShopPopup::strID_NETGUN_Name, "Bomb", 3, 3, 3, {50, 200, 350}},
    {15, ItemShopPopup::strID_SCISSORS_Name, "Scissors", 7, 7, 4, {35, 140, 245}},
};
} // namespace

void ItemShopPopup::InitPopup() {
    buyItemIndex = -1;
    // The popup object is reused for different items, so what the last one switched on has to go
    // off before the new row is applied.
    for (auto& o : itemObj)
        if (o) o->SetActive(false);
    if (InGameTutoObject) InGameTutoObject->SetActive(false);
    for (auto& o : InGameTutoObjects)
        if (o) o->SetActive(false);
    const OldItemRow* row = nullptr;
    for (const auto& r : kOldItems)
        if (r.item == CurrentItem) row = &r;
    // An item outside the table leaves the pictures hidden, and the texts and listPrice keep their
    // earlier values.
    if (!row) return;
    if (ItemNameText) {
        std::string name = LocalizationText::GetText(row->nameKey);
        if (name.empty()) {
            TLog("ItemShopPopup", true).LogError(std::string("No text for ") + row->nameKey);
            name = row->name;
        }
        ItemNameText->SetText(name);
    }
    if (row->sprite < static_cast<int>(ItemImage.size()))
        for (auto& image : ItemImages)
            if (image) {
                image->SetSprite(ItemImage[row->sprite]);
                // Has to follow SetSprite, since the native size is taken from the sprite now set.
                image->SetNativeSize();
            }
    if (itemObj[row->object]) itemObj[row->object]->SetActive(true);
    if (InGameTutoObject) InGameTutoObject->SetActive(true);
    if (InGameTutoObjects[row->tutorial]) InGameTutoObjects[row->tutorial]->SetActive(true);
    SetText(Item1CoinText, std::to_string(row->prices[0]));
    SetText(Item2CoinText, std::to_string(row->prices[1]));
    SetText(Item3CoinText, std::to_string(row->prices[2]));
    // Fixed labels, the same for each item and not worked out from the prices; a change in the
    // table does not update them.
    SetText(Item2SaleText, "20%");
    SetText(Item3SaleText, "30%");
    listPrice = row->prices;
}

void ItemShopPopup::ShowPopup() {
    if (isTween) return;
    if (showPopupBlocker) showPopupBlocker(true);
    POPUP_DEFINE::POPUP_STATE = POPUP_DEFINE::POPUP_INGAMEITEMSHOP;
    // Filled before Switch is turned on, so the previous item is never seen in the opened popup.
    InitPopup();
    isTween = true;
    if (showCoinBar) showCoinBar(true);
    if (Switch) Switch->SetActive(true);
    eng::Ref<ItemShopPopup> self(*this);
    // Used on both paths below: handed to the animation if the object has a PopupTween, else
    // called at once. Without that second call isTween would stay set and Close would refuse to
    // work.
    auto done = [self] {
        if (self) self->isTween = false;
    };
    if (auto* tween = Get<PopupTween>())
        tween->ShowPopup(done);
    else
        done();
}

void ItemShopPopup::Close() {
    if (isTween) return;
    isTween = true;
    eng::Ref<ItemShopPopup> self(*this);
    auto done = [self] {
        if (self) self->EndTween();
    };
    if (auto* tween = Get<PopupTween>())
        tween->ClosePopup(done);
    else
        done();
}

// Ends a close, whether animated or not; the popup stays visible and keeps its popup state until
// this runs.
void ItemShopPopup::EndTween() {
    isItem = true;
    isTween = false;
    if (Switch) Switch->SetActive(false);
    POPUP_DEFINE::POPUP_STATE = 0;
    if (showCoinBar) showCoinBar(false);
    // The blocker is shared, so it is lifted only when no other popup is waiting; otherwise it
    // stays up for the next one.
    if (POPUP_DEFINE::IsEmpty() && showPopupBlocker) showPopupBlocker(false);
}

void ItemShopPopup::BuyItem(int) {
    if (isItem && !isTween) AudioManager::PlayEffect(SoundCommon::BUTTON_CLICK);
}

void ItemShopPopup::OnItemBuySuccessed() { Close(); }

void ItemShopPopup::OnItemBuyFailed() {
    // A failure while online leaves the shop open for another try; only an offline one goes on to
    // the connection popup.
    if (!GlobalFunctions::IsOffline()) return;
    Close();
    // With an animated close, both entries are queued before EndTween asks IsEmpty, so the blocker
    // stays up between the popups.
    POPUP_DEFINE::Add(POPUP_DEFINE::POPUP_INGAMEITEMSHOP);
    POPUP_DEFINE::Add(POPUP_DEFINE::POPUP_CONNECTION);
}

} // namespace game
