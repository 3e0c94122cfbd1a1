#pragma once
// The older in-game item screens: the shop that sells an item in three bundle sizes and offers a
// rewarded ad for it when closed, and the banner of the armed item with its cancel button. Also
// the older item records that went with them.
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/singleton.h"
#include "game/net/data/user_info.h"

#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace game {

class ItemShopItem;

// An item with its owned count and the three bundles, as one record.
struct ItemInfo {
    int iid = 0, item_cnt = 0;
    int bundle_1_cnt = 0, bundle_1_price = 0, bundle_2_cnt = 0, bundle_2_price = 0, bundle_3_cnt = 0,
        bundle_3_price = 0;
    std::string desc, name;
    std::shared_ptr<IntObservable> itemCountObserver = std::make_shared<IntObservable>();

    // The count becomes `count` (not added), and its watchers hear it.
    void UpdateCount(int count);
};

// An item-table row of the older format, with its sale rates and lock.
struct Item {
    int iid = 0, item_type = 0;
    std::string name, item_desc;
    int unlock_level = 0;
    int bundle_1_cnt = 0, bundle_1_price = 0, bundle_1_saleRate = 0;
    int bundle_2_cnt = 0, bundle_2_price = 0, bundle_2_saleRate = 0;
    int bundle_3_cnt = 0, bundle_3_price = 0, bundle_3_saleRate = 0;
    bool isUnlocked = false;
};

class PopUpIngameItemShop : public PopUpForIngame {
public:
    // From this stored level on, a player who never paid is offered the item for an ad on close.
    static constexpr int kAdOfferLevel = 50;

    std::vector<eng::Ref<ItemShopItem>> items; // the bundle rows, 1 to 3
    eng::Ref<eng::Label> txtDesc, txtTitle, txtJewel;
    int _itemID = 0;

    void SetData(int itemId);
    void Close() override;
    void AfterBuyClose();
    void PlayPopupInAnimation() override;

private:
    void OnRowBought(ItemShopItem& row);
};

class ItemUsePopup : public Singleton<ItemUsePopup> {
public:
    eng::Ref<eng::Object> Switch, Main;
    bool isTween = false;
    // By item: hammer, shovel, dart, bomb, scissors.
    std::vector<eng::Ref<eng::Object>> itemObj, ItemCntObject, ItemAddObject, FreeItemObject, ItemPos;
    std::vector<eng::Ref<eng::Label>> ItemText;

    // `item` in the tutorial rows' numbering: 2 hammer, 3 shovel, 4 dart, 5 bomb, 15 scissors.
    void ShowPopup(int item);
    void CancelItem();
    void Close();
    void BotUIInit() {}
};

// Builds the banner, hidden, under `canvas`.
ItemUsePopup* PlaceItemUsePopup(eng::Object& canvas);
void RegisterItemShopTemplates();

} // namespace game
