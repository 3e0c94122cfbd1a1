#pragma once
// The jewel stores and their product widgets. Choosing a product grants it at once (no payment
// exists): its jewels, and for a package its items and unlimited-life time; each grant raises
// the pay count. PopUpProductStore recommends by the player's line-up; PopUpJewelStore is the
// plain list of the six jewel products.
#include "engine/scene/callback.h"
#include "game/economy/shop/shop_info.h"
#include "game/framework/popup/popup_base.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Label;
class Sprite;
class Button;
} // namespace eng

namespace game {

enum class Enum_PackageItemTag { None = 0, Best = 1, Most = 2 };
using Enum_JewelItemTag = Enum_PackageItemTag;

// The sprite names behind the display enumerations: a widget's atlas answers the picture of a
// member name ("p1", "icon_jam_3", "UFO" ...).
struct WidgetAtlas {
    std::map<std::string, std::string, std::less<>> sprites;
    // The sprite of the name; a name the atlas lacks is an error and answers none.
    const std::string* Find(std::string_view name) const;
};
// Sets an image from an atlas by member name; a missing name is reported.
void SetAtlasSprite(eng::Sprite* image, const WidgetAtlas& atlas, std::string_view name);

// Member names of the display enumerations.
std::string PackageItemTypeName(int pid);        // p1 .. p6 for 10 .. 15
std::string PackageItemDetailTypeName(int type); // img_ingame_item_1 .. UFO, icon_unlimited_life ...
std::string JewelItemTypeName(int type);         // icon_jam_1 .. icon_jam_6
// The localised name of a package id; empty for other ids.
std::string PackageName(int pid);

// Grants. Both raise the pay count, refresh the top bar and fly the jewels.
void GrantJewelProduct(int cash, bool refreshTopBar);
void GrantPackage(const PackageShopInfo& package);

class PackageItemPiece : public eng::Component {
public:
    eng::Ref<eng::Label> itemCount;
    eng::Ref<eng::Sprite> itemIcon;
    const WidgetAtlas* itemAtlas = nullptr;
    void SetItem(int amount, int pieceType);
};

class PackageItem : public eng::Component {
public:
    using Choose = std::function<void(const std::string& product, const PackageShopInfo& package)>;
    eng::Ref<eng::Label> itemName, itemCount, price;
    eng::Ref<eng::Sprite> itemIcon;
    eng::Ref<eng::Object> goBestTag, goMostTag;
    eng::Ref<eng::Button> onPurchase;
    const WidgetAtlas* packageAtlas = nullptr;
    eng::Ref<eng::Object> itemPieceContainer;
    std::string prefPackageItemPiece = "PackageItemPiece";

    // False (logged) when the table has no such package; the widget then stays empty.
    bool SetPackageItem(int packageId, int iconType, const std::string& priceText, Choose action,
                        Enum_PackageItemTag tag);
    void SetTag(Enum_PackageItemTag tag);
    void SetDetail(const PackageShopInfo& package);
    static int GetEnumPackageItemPieceType(int goodsId);

private:
    PackageShopInfo package_;
};

class JewelItem : public eng::Component {
public:
    using Choose = std::function<void(const std::string& product, int jewels)>;
    eng::Ref<eng::Label> itemName, itemCount, price;
    eng::Ref<eng::Sprite> itemIcon;
    eng::Ref<eng::Object> goBestTag, goMostTag;
    eng::Ref<eng::Button> onPurchase;
    const WidgetAtlas* iconAtlas = nullptr;
    void SetJewelItem(const std::string& product, const std::string& nameKey, int jewels, int iconType,
                      const std::string& priceText, Choose action, Enum_JewelItemTag tag);
    void SetTag(Enum_JewelItemTag tag);
};

class NewJewelItem : public eng::Component {
public:
    eng::Ref<eng::Label> itemCount, price;
    eng::Ref<eng::Button> onPurchase;
    // False (logged) when the table has no such product.
    bool SetJewelItem(const std::string& product, int cid, const std::string& priceText,
                      JewelItem::Choose action);
};

class TwoJewelItemsContainer : public eng::Component {
public:
    std::vector<eng::Ref<NewJewelItem>> jewelItems;
    eng::Ref<eng::Object> objMoreBt;
    eng::Ref<eng::Button> buttonMore;
    void SetJewelItem(int slot, const std::string& product, int cid, const std::string& priceText,
                      JewelItem::Choose action);
    void HideSecondItem();
    void SetMoreButton(std::function<void()> action);
};

// The stores slide in from above in 0.5 s with the top bar raised, and out downwards in 0.4 s.
class StoreSlide {
public:
    static eng::Sequence Out(SimplePopup& popup);
};

class PopUpProductStore : public DefaultPopup {
public:
    std::string prefPackageItem = "PackageItem";
    std::string prefTwoJewelItemsContainer = "TwoJewelItemsContainer";
    eng::Ref<eng::Object> productsGroup, allProductsGroup, allProductsContainer;
    const ShopLineUp* shopLineUp = nullptr;
    std::vector<int> recommendedPackageIds, recommendedJewelIds;
    std::string strIsClickMore = "NO";

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override;
    void OnClickMore();
    void OnClickJewel(const std::string& product, int jewels);
    void OnClickPackage(const std::string& product, const PackageShopInfo& package);

private:
    void Fill();
    PackageItem* AddPackage(eng::Object* parent, int pid);
    void FillJewelRow(TwoJewelItemsContainer& row, int slot, int cid);
};

class PopUpJewelStore : public DefaultPopup {
public:
    std::string prefJewelItem = "JewelItem";
    eng::Ref<eng::Object> productsGroup;
    static constexpr const char* productNameList_temp[6] = {
        "shop_text_jewels",      "shop_text_stackofjewels", "shop_text_pocketofjewels",
        "shop_text_bagofjewels", "shop_text_boxofjewels",   "shop_text_safeofjewels"};

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override;
    void OnClickJewel(const std::string& product, int jewels);
};

// Registers the store and widget templates (PopUpJewelStore carries the product store).
void RegisterStoreTemplates();
// The widget atlases of the stores.
const WidgetAtlas& PackageAtlas();
const WidgetAtlas& GoodsAtlas();
const WidgetAtlas& JewelAtlas();

} // namespace game
