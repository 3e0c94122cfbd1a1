#pragma once
// The coin shop of the lobby's top bar (three coin packs) and the in-game item bundles sold for
// jewels: the bundle row and the older in-game item shop, which only shows fixed prices. Packs
// and bundles are granted at once; no payment exists.
#include "engine/scene/hook.h"
#include "game/economy/shop/shop_info.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/signals.h"
#include "game/framework/singleton.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Label;
class Sprite;
class Button;
} // namespace eng

namespace game {

class CoinShopPopup : public DefaultPopup {
public:
    static constexpr int kPacks[3] = {6000, 12000, 25000};
    // Filled by the template (the platform store would price them); never by code.
    eng::Ref<eng::Label> txtPrice6000, txtPrice12000, txtPrice25000;

    void PlayPopupInAnimation() override { SimplePopup::PlayPopupInAnimation(); }
    void OnClick6000() { Grant(6000); }
    void OnClick12000() { Grant(12000); }
    void OnClick25000() { Grant(25000); }

private:
    void Grant(int coins);
};

// The sprite of an in-game item id (2 hammer ... 9 wild); empty for other ids.
std::string ItemIconSprite(int iid);

// One offer row of an item bundle: the item's icon, "X" count and jewel price.
class ItemShopItem : public EventDispatcher {
public:
    static constexpr const char* ITEM_BUY_COMPLETE = "item_buy_complete";
    int iid = 0;
    std::vector<eng::Ref<eng::Object>> _itemIcons; // one per item id from 2 upward
    eng::Ref<eng::Label> _txtCount, _txtPrice;
    int price = 0;
    int count = 0;
    int bundleID = 0;
    ShopItemInfo _itemInfo;

    void SetData(const ShopItemInfo& info, int index);
    void Buy();
    bool IsBuying() const { return buying_; }

protected:
    void OnEnable() override;

private:
    bool buying_ = false;
};

// The older in-game item shop: one item with three fixed prices; buying only clicks.
class ItemShopPopup : public PopupSingleton<ItemShopPopup> {
public:
    // The puzzle scene's popup blocker and coin bar; the puzzle scene's builder sets them.
    static inline eng::Hook<void(bool)> showPopupBlocker{"ItemShopPopup::showPopupBlocker"};
    static inline eng::Hook<void(bool)> showCoinBar{"ItemShopPopup::showCoinBar"};

    eng::Ref<eng::Object> Switch, Main;
    std::array<eng::Ref<eng::Object>, 8> itemObj;
    eng::Ref<eng::Object> InGameTutoObject;
    std::array<eng::Ref<eng::Object>, 5> InGameTutoObjects;
    eng::Ref<eng::Label> ItemNameText, Item1CoinText, Item2CoinText, Item3CoinText, Item1CntText,
        Item2CntText, Item3CntText, Item2SaleText, Item3SaleText;
    std::array<eng::Ref<eng::Sprite>, 3> ItemImages;
    std::vector<std::string> ItemImage; // sprite names
    int CurrentItem = 0;
    int buyItemIndex = -1;
    bool isTween = false;
    bool isItem = true;
    std::array<int, 3> listPrice{};
    std::array<int, 3> listCount{1, 5, 10};
    static constexpr const char* strID_Move_Name = "strID_Move_Name";
    static constexpr const char* strID_UFO_Name = "strID_UFO_Name";
    static constexpr const char* strID_TURTLE_Name = "strID_TURTLE_Name";
    static constexpr const char* strID_PUNCH_Name = "strID_PUNCH_Name";
    static constexpr const char* strID_SHOVEL_Name = "strID_SHOVEL_Name";
    static constexpr const char* strID_DART_Name = "strID_DART_Name";
    static constexpr const char* strID_NETGUN_Name = "strID_NETGUN_Name";
    static constexpr const char* strID_SCISSORS_Name = "strID_SCISSORS_Name";

    void ShowPopup();
    void Close();
    void BuyItem(int index);
    void OnItemBuySuccessed();
    void OnItemBuyFailed();
    void InitPopup();

private:
    eng::Sequence tween_;
    void EndTween();
};

void RegisterCoinAndItemShopTemplates();

} // namespace game
