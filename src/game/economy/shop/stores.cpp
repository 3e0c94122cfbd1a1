/*
 * Fills and runs the two jewel stores and their product widgets. When a store popup is created it
 * reads the shop table, instantiates widgets from its prefabs and gives each a purchase action; a
 * tap passes the product back to the store, which grants it to the user and closes. Purchase
 * buttons are also collected in the popup's `buttons` list, which the closing slide disables at
 * its end. Since they stay live during that slide, the click handlers test IsClosing first.
 */
#include "game/economy/shop/stores.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/economy/economy_links.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/locale/localization_text.h"

namespace game {

namespace {

// A function-local static is created on first use, so it does not depend on the initialisation
// order of other globals.
const TLog& StoreLog() {
    static const TLog log("PopUpProductStore", true);
    return log;
}

// Null while no game info is available. The result points into that container, so the widgets copy
// what a later tap needs.
const ShopInfo* Table() {
    GameInfoContainer* info = DataManager::GameInfo();
    return info ? &info->shopInfo : nullptr;
}

void SetText(const eng::Ref<eng::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Clears earlier handlers first: filling the same widget twice would otherwise leave two actions
// on one button, and a single tap would grant twice.
void Bind(const eng::Ref<eng::Button>& button, eng::Component& owner, std::function<void()> action) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add(eng::Callback<>(&owner, "choose", std::move(action)));
}

// Sets both badges on every call, so None hides the two of them and a refilled widget loses its
// old badge.
void ShowTag(const eng::Ref<eng::Object>& best, const eng::Ref<eng::Object>& most, Enum_PackageItemTag tag) {
    if (best) best->SetActive(tag == Enum_PackageItemTag::Best);
    if (most) most->SetActive(tag == Enum_PackageItemTag::Most);
}

// Tags by package id: 12 is wz_package_jewel_700 and 15 is wz_package_jewel_4500.
Enum_PackageItemTag TagOf(int pid) {
    if (pid == 12) return Enum_PackageItemTag::Most;
    if (pid == 15) return Enum_PackageItemTag::Best;
    return Enum_PackageItemTag::None;
}

} // namespace

// --- atlases and names ----------------------------------------------------------------------

const std::string* WidgetAtlas::Find(std::string_view name) const {
    // The result points into the map and is null for an unknown name, which lets SetAtlasSprite
    // tell a missing entry from a found one.
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

void SetAtlasSprite(eng::Sprite* image, const WidgetAtlas& atlas, std::string_view name) {
    if (!image) return;
    if (const std::string* sprite = atlas.Find(name)) {
        image->SetSprite(*sprite);
        return;
    }
    // Clearing keeps a reused image from showing the previous product's picture under the new
    // one's text.
    image->Clear();
    eng::World::ReportException("The widget atlas has no sprite \"" + std::string(name) + "\"");
}

// Numbers the packages from one: id 10 gives "p1" and id 15 gives "p6".
std::string PackageItemTypeName(int pid) {
    if (pid < kFirstPackage || pid > kLastPackage) return {};
    return "p" + std::to_string(pid - kFirstPackage + 1);
}

// Keyed by piece type. SetDetail first sends goods ids through GetEnumPackageItemPieceType, which
// folds 20 and 21 into 19, so on that path the unlimited-life icon is the one for 19.
std::string PackageItemDetailTypeName(int type) {
    switch (type) {
    case 2:
        return "img_ingame_item_1";
    case 3:
        return "img_ingame_item_2";
    case 4:
        return "img_ingame_item_3";
    case 5:
        return "img_ingame_item_4";
    case 6:
        return "R1_b5";
    case 7:
        return "T_b5";
    case 8:
        return "UFO";
    case 19:
        return "icon_unlimited_life";
    case 20:
        return "icon_life_1hr";
    case 21:
        return "icon_life_2hr";
    default:
        return {};
    }
}

std::string JewelItemTypeName(int type) {
    if (type < 1 || type > 6) return {};
    return "icon_jam_" + std::to_string(type);
}

std::string PackageName(int pid) {
    static constexpr const char* kNames[] = {"Novice Designer",  "Aspiring Decorator", "Talented Designer",
                                             "Expert Decorator", "Veteran Planner",    "Master Architect"};
    // This check also guards the array index: kNames needs one entry per id from kFirstPackage to
    // kLastPackage. Id 12 reads index 2, "Talented Designer", which is then used as the key for
    // the localized text.
    if (pid < kFirstPackage || pid > kLastPackage) return {};
    return LocalizationText::GetText(kNames[pid - kFirstPackage]);
}

// --- grants ---------------------------------------------------------------------------------

void GrantJewelProduct(int cash, bool refreshTopBar) {
    // The jewels are credited before the top bar is refreshed, so the refresh can pick up the new
    // balance. Without a user nothing happens at all, the effect included.
    UserInfo* user = DataManager::MyInfo();
    if (!user) return;
    user->EarnCash(cash);
    if (refreshTopBar) links::UpdateTopUIInfo();
    user->AddPayCount();
    links::PlayJewelObtainEffect(cash);
}

// Credits the jewels and then the goods of the six shown slots, the same list SetDetail draws on
// the card. The top bar is refreshed once, after everything has been added.
void GrantPackage(const PackageShopInfo& package) {
    UserInfo* user = DataManager::MyInfo();
    if (!user) return;
    user->EarnCash(package.cash);
    for (const auto& goods : package.ShownBundles()) {
        if (goods.count == 0) continue;
        // For these ids the count is a duration in seconds: {19, 3600} adds an hour of unlimited
        // life, while {4, 2} raises item 4 by two.
        if (goods.id >= 19 && goods.id <= 21) {
            if (LifeSystem* lives = LifeSystem::Instance()) lives->AddUnlimitedLife(goods.count);
        } else {
            user->UpdateReward(goods.id, goods.count);
        }
    }
    links::UpdateTopUIInfo();
    user->AddPayCount();
    links::PlayJewelObtainEffect(package.cash);
}

// --- widgets --------------------------------------------------------------------------------

void PackageItemPiece::SetItem(int amount, int pieceType) {
    // Type 19 prints whole hours by integer division: 7200 becomes "2h" and 5400 becomes "1h".
    // Other types print the plain amount, such as "x3".
    SetText(itemCount, pieceType == 19 ? std::to_string(amount / 3600) + "h" : "x" + std::to_string(amount));
    if (itemAtlas && itemIcon)
        SetAtlasSprite(itemIcon.Get(), *itemAtlas, PackageItemDetailTypeName(pieceType));
}

// Reduces a goods id to a type that has both an icon and a count format. The three unlimited-life
// ids share 19, so SetItem needs a single test for hours; ids outside both ranges are drawn as
// type 2.
int PackageItem::GetEnumPackageItemPieceType(int goodsId) {
    if (goodsId >= 2 && goodsId <= 8) return goodsId;
    if (goodsId >= 19 && goodsId <= 21) return 19;
    return 2;
}

// Returns false before touching any text when the table has no such package, which leaves hiding
// the card to the caller.
bool PackageItem::SetPackageItem(int packageId, int iconType, const std::string& priceText, Choose action,
                                 Enum_PackageItemTag tag) {
    const ShopInfo* table = Table();
    const PackageShopInfo* found = table ? table->GetPackageShopInfo(packageId) : nullptr;
    if (!found) {
        StoreLog().LogError("No package " + std::to_string(packageId) + " in the shop table");
        return false;
    }
    // A copy, because the purchase action reads it at tap time, long after the table lookup.
    package_ = *found;
    SetText(itemName, PackageName(packageId));
    SetText(itemCount, std::to_string(package_.cash));
    if (packageAtlas && itemIcon)
        SetAtlasSprite(itemIcon.Get(), *packageAtlas, PackageItemTypeName(iconType));
    (void)priceText; // the platform store fills prices; this game has none
    SetTag(tag);
    SetDetail(package_);
    std::string product = ProductIdentifier(static_cast<EnumPackageBundleProductList>(packageId));
    // The action holds a Ref rather than a bare `this` and tests it before reading package_, in
    // case the card is gone by then.
    eng::Ref<PackageItem> self(*this);
    Bind(onPurchase, *this, [self, product, action] {
        if (self && action) action(product, self->package_);
    });
    return true;
}

void PackageItem::SetTag(Enum_PackageItemTag tag) { ShowTag(goBestTag, goMostTag, tag); }

// Pieces are added and never removed here, so a card should be filled once; a second call would
// append another set.
void PackageItem::SetDetail(const PackageShopInfo& package) {
    if (!itemPieceContainer) return;
    for (const auto& goods : package.ShownBundles()) {
        if (goods.count == 0) continue;
        eng::Object* o = eng::Object::Instantiate(prefPackageItemPiece, itemPieceContainer.Get());
        if (auto* piece = o ? o->Get<PackageItemPiece>() : nullptr)
            piece->SetItem(goods.count, GetEnumPackageItemPieceType(goods.id));
    }
}

// Takes the jewel amount from the caller instead of looking it up. Product and amount are captured
// by value, so the tap hands over what was set here whatever happens to the arguments later.
void JewelItem::SetJewelItem(const std::string& product, const std::string& nameKey, int jewels, int iconType,
                             const std::string& priceText, Choose action, Enum_JewelItemTag tag) {
    SetText(itemName, LocalizationText::GetText(nameKey));
    SetText(itemCount, std::to_string(jewels));
    if (iconAtlas && itemIcon) SetAtlasSprite(itemIcon.Get(), *iconAtlas, JewelItemTypeName(iconType));
    (void)priceText;
    SetTag(tag);
    Bind(onPurchase, *this, [product, jewels, action] {
        if (action) action(product, jewels);
    });
}

void JewelItem::SetTag(Enum_JewelItemTag tag) { ShowTag(goBestTag, goMostTag, tag); }

bool NewJewelItem::SetJewelItem(const std::string& product, int cid, const std::string& priceText,
                                JewelItem::Choose action) {
    const ShopInfo* table = Table();
    const CashShopInfo* info = table ? table->GetCashShopInfo(cid) : nullptr;
    // Unlike PackageItem, this widget hides itself when its product is missing, so one half of a
    // two-item row can vanish without the row's help.
    if (!info) {
        StoreLog().LogError("No jewel product " + std::to_string(cid) + " in the shop table");
        GetObject().SetActive(false);
        return false;
    }
    int cash = info->cash;
    SetText(itemCount, std::to_string(cash));
    (void)priceText;
    Bind(onPurchase, *this, [product, cash, action] {
        if (action) action(product, cash);
    });
    return true;
}

// A slot outside the row is logged and ignored; an unset entry inside it is skipped silently.
void TwoJewelItemsContainer::SetJewelItem(int slot, const std::string& product, int cid,
                                          const std::string& priceText, JewelItem::Choose action) {
    if (slot < 0 || slot >= static_cast<int>(jewelItems.size())) {
        StoreLog().LogError("Wrong Index!");
        return;
    }
    if (jewelItems[slot]) jewelItems[slot]->SetJewelItem(product, cid, priceText, std::move(action));
}

void TwoJewelItemsContainer::HideSecondItem() {
    if (jewelItems.size() > 1 && jewelItems[1]) jewelItems[1]->GetObject().SetActive(false);
}

// Shows the button object and replaces its action, so calling it again does not stack handlers.
void TwoJewelItemsContainer::SetMoreButton(std::function<void()> action) {
    if (objMoreBt) objMoreBt->SetActive(true);
    Bind(buttonMore, *this, std::move(action));
}

// --- slides ---------------------------------------------------------------------------------

eng::Sequence StoreSlide::Out(SimplePopup& popup) {
    // Slides the popup down one screen height in 0.4 seconds and disables its buttons when the
    // move has ended. The callback tests a Ref because the popup may be destroyed before the
    // sequence gets there.
    eng::Ref<SimplePopup> self(popup);
    auto seq = eng::Sequence::Create();
    seq.Append(eng::Tween::LocalMove(popup.GetObject(), {0.0f, -kPopupScreenHeight, 0.0f}, 0.4f))
        .AppendCallback([self] {
            if (self)
                for (auto& b : self->buttons)
                    if (b) b->SetEnabled(false);
        });
    // Runs as soon as the sequence is built, so the top bar is restored at the start of the slide
    // and not after it.
    links::TopUIRestore();
    return seq;
}

// --- the product store ----------------------------------------------------------------------

void PopUpProductStore::PopupCreated() {
    // The base class sets up first. The popup is then moved two screen heights up at once, so it
    // is out of view before the slide-in begins, and the list is filled while it waits there.
    DefaultPopup::PopupCreated();
    startPos = {0.0f, 2.0f * kPopupScreenHeight, 0.0f};
    GetObject().SetLocalPosition(startPos);
    strIsClickMore = "NO";
    Fill();
}

// Adds one package card under `parent`. The id serves both as table key and as icon number.
PackageItem* PopUpProductStore::AddPackage(eng::Object* parent, int pid) {
    eng::Object* o = eng::Object::Instantiate(prefPackageItem, parent);
    PackageItem* item = o ? o->Get<PackageItem>() : nullptr;
    if (!item) return nullptr;
    eng::Ref<PopUpProductStore> self(*this);
    bool ok = item->SetPackageItem(
        pid, pid, "",
        [self](const std::string& product, const PackageShopInfo& package) {
            if (self) self->OnClickPackage(product, package);
        },
        TagOf(pid));
    // A card that could not be filled stays as a hidden child, and its button is not registered
    // with the popup.
    if (!ok)
        o->SetActive(false);
    else if (item->onPurchase)
        buttons.push_back(item->onPurchase);
    return item;
}

void PopUpProductStore::FillJewelRow(TwoJewelItemsContainer& row, int slot, int cid) {
    eng::Ref<PopUpProductStore> self(*this);
    row.SetJewelItem(slot, ProductIdentifier(static_cast<EnumProductList>(cid)), cid, "",
                     [self](const std::string& product, int jewels) {
                         if (self) self->OnClickJewel(product, jewels);
                     });
    // SetJewelItem reports nothing back, so the slot and its widget are checked again before the
    // button is registered for disabling.
    if (slot < static_cast<int>(row.jewelItems.size()) && row.jewelItems[slot] &&
        row.jewelItems[slot]->onPurchase)
        buttons.push_back(row.jewelItems[slot]->onPurchase);
}

void PopUpProductStore::Fill() {
    const ShopInfo* table = Table();
    UserInfo* user = DataManager::MyInfo();
    if (!table || !user) return;
    // Points into the shop table, and is null when the table has no line-up.
    shopLineUp = table->GetProperShopLineUp(static_cast<float>(user->GetAvgPayPrice()));
    recommendedPackageIds.clear();
    recommendedJewelIds.clear();
    // Drops ids outside the known range before they reach the name and product lookups. Jewel ids
    // "7,8,20" keep 7 and 8 and log 20, which leaves too few for the recommended rows.
    auto known = [](const std::vector<int>& ids, int first, int last) {
        std::vector<int> kept;
        for (int id : ids) {
            if (id >= first && id <= last)
                kept.push_back(id);
            else
                StoreLog().LogError("The line-up names an unknown product " + std::to_string(id));
        }
        return kept;
    };
    if (shopLineUp) {
        recommendedPackageIds = known(ParseIdList(shopLineUp->pids), kFirstPackage, kLastPackage);
        recommendedJewelIds = known(ParseIdList(shopLineUp->cids), kFirstJewelProduct, kLastJewelProduct);
    }

    // The recommended area lists whatever packages the line-up names, none included; its two
    // jewel rows need three products, and without them the full list is all there is to show.
    bool recommend = recommendedJewelIds.size() >= 3 && productsGroup;
    // The packages come first, then the jewel rows, since children are added to productsGroup in
    // that order.
    if (recommend) {
        for (int pid : recommendedPackageIds)
            AddPackage(productsGroup.Get(), pid);
        eng::Ref<PopUpProductStore> self(*this);
        for (int r = 0; r < 2; ++r) {
            eng::Object* o = eng::Object::Instantiate(prefTwoJewelItemsContainer, productsGroup.Get());
            auto* row = o ? o->Get<TwoJewelItemsContainer>() : nullptr;
            if (!row) continue;
            // Row 0 takes products 0 and 1, row 1 takes product 2 in its first slot and gives the
            // second to the "more" button. Products after the third are not shown here.
            FillJewelRow(*row, 0, recommendedJewelIds[r * 2]);
            if (r == 0) {
                FillJewelRow(*row, 1, recommendedJewelIds[1]);
            } else {
                row->HideSecondItem();
                row->SetMoreButton([self] {
                    if (self) self->OnClickMore();
                });
                if (row->buttonMore) buttons.push_back(row->buttonMore);
            }
        }
    } else {
        StoreLog().LogError("No line-up with three jewel products: the full list is shown");
        // The same switch as OnClickMore makes, but strIsClickMore stays "NO" because the player
        // did not ask for it.
        if (productsGroup) productsGroup->SetActive(false);
        if (allProductsContainer) allProductsContainer->SetActive(true);
    }

    // Filled whether or not the recommended area is in use, so OnClickMore merely has to swap
    // visibility.
    if (!allProductsGroup) return;
    bool payer = user->IsPaymentUser();
    // Paying users see the packages from 15 down to 10, others from 10 up to 15.
    for (int i = 0; i < 6; ++i)
        AddPackage(allProductsGroup.Get(), payer ? kLastPackage - i : kFirstPackage + i);
    // Pairs each product with the one three ids higher: 7 with 10, 8 with 11 and 9 with 12.
    for (int r = 0; r < 3; ++r) {
        eng::Object* o = eng::Object::Instantiate(prefTwoJewelItemsContainer, allProductsGroup.Get());
        auto* row = o ? o->Get<TwoJewelItemsContainer>() : nullptr;
        if (!row) continue;
        FillJewelRow(*row, 0, kFirstJewelProduct + r);
        FillJewelRow(*row, 1, kFirstJewelProduct + r + 3);
    }
}

void PopUpProductStore::PlayPopupInAnimation() {
    SlideIn(0.5f);
    links::TopUIUpFront();
}
eng::Sequence PopUpProductStore::PlayPopupOutAnimation() {
    // A close during the slide-in would otherwise leave two tweens moving the same popup.
    // PopUpJewelStore does the same.
    _inAnimation.Kill();
    return StoreSlide::Out(*this);
}

// Swaps the recommended area for the full list and records the choice; a tap while closing must
// not do either.
void PopUpProductStore::OnClickMore() {
    if (IsClosing()) return;
    if (productsGroup) productsGroup->SetActive(false);
    if (allProductsContainer) allProductsContainer->SetActive(true);
    strIsClickMore = "YES";
}

void PopUpProductStore::OnClickJewel(const std::string&, int jewels) {
    // The buttons stay live while the store slides out: a second tap must not grant again.
    if (IsClosing()) return;
    GrantJewelProduct(jewels, true);
    Close();
}

void PopUpProductStore::OnClickPackage(const std::string&, const PackageShopInfo& package) {
    if (IsClosing()) return;
    // `package` refers to the card's own copy, so it is used up before Close is called.
    GrantPackage(package);
    Close();
}

// --- the plain jewel store ------------------------------------------------------------------

void PopUpJewelStore::PopupCreated() {
    DefaultPopup::PopupCreated();
    startPos = {0.0f, 2.0f * kPopupScreenHeight, 0.0f};
    GetObject().SetLocalPosition(startPos);
    const ShopInfo* table = Table();
    if (!productsGroup || !table) return;
    eng::Ref<PopUpJewelStore> self(*this);
    for (int i = 0; i < 6; ++i) {
        // `i` drives three sequences at once: i = 0 is product 7 with the first name and icon 1, i
        // = 5 is product 12 with the sixth name and icon 6. productNameList_temp therefore needs
        // six entries in product order.
        int cid = kFirstJewelProduct + i;
        const CashShopInfo* info = table->GetCashShopInfo(cid);
        // Checked before instantiating, so a missing product leaves no empty card and the rest of
        // the list still fills.
        if (!info) {
            StoreLog().LogError("No jewel product " + std::to_string(cid) + " in the shop table");
            continue;
        }
        eng::Object* o = eng::Object::Instantiate(prefJewelItem, productsGroup.Get());
        auto* item = o ? o->Get<JewelItem>() : nullptr;
        if (!item) continue;
        item->SetJewelItem(
            ProductIdentifier(static_cast<EnumProductList>(cid)), productNameList_temp[i], info->cash, i + 1,
            "",
            [self](const std::string& product, int jewels) {
                if (self) self->OnClickJewel(product, jewels);
            },
            Enum_JewelItemTag::None);
        if (item->onPurchase) buttons.push_back(item->onPurchase);
    }
}

void PopUpJewelStore::PlayPopupInAnimation() {
    SlideIn(0.5f);
    links::TopUIUpFront();
}
eng::Sequence PopUpJewelStore::PlayPopupOutAnimation() {
    _inAnimation.Kill();
    return StoreSlide::Out(*this);
}

void PopUpJewelStore::OnClickJewel(const std::string&, int jewels) {
    if (IsClosing()) return;
    // Passes false, so unlike the product store this one does not ask for a top bar refresh with
    // the grant.
    GrantJewelProduct(jewels, false);
    Close();
}

} // namespace game
