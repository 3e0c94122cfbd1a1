/*
 * Lookups over the shop table and the conversion of its text and id fields. Rows are found by a
 * linear search and returned as pointers into the table's own vectors, so a result is valid only
 * while the table is neither changed nor destroyed. A store picks a line-up by average pay price,
 * then turns its id strings into numbers with ParseIdList.
 */
#include "game/economy/shop/shop_info.h"

#include "engine/io/text_format.h"
#include "game/framework/log.h"

#include <algorithm>

namespace game {

namespace {
// `key` is a pointer to member, so one search serves the three record types. With duplicate ids
// the earliest row wins; null means no match.
template <class T, class Key> const T* FirstWith(const std::vector<T>& list, Key key, int value) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& r) { return r.*key == value; });
    return it == list.end() ? nullptr : &*it;
}
} // namespace

// The position in the list is the slot number minus one. Empty slots are kept, so callers test the
// count themselves.
std::vector<PackageShopInfo::Goods> PackageShopInfo::ShownBundles() const {
    return {{bundle_1_id, bundle_1_cnt}, {bundle_2_id, bundle_2_cnt}, {bundle_3_id, bundle_3_cnt},
            {bundle_4_id, bundle_4_cnt}, {bundle_5_id, bundle_5_cnt}, {bundle_6_id, bundle_6_cnt}};
}

const ShopItemInfo* ShopInfo::GetShopItemInfo(int iid) const {
    return FirstWith(shopItemList, &ShopItemInfo::iid, iid);
}
const CashShopInfo* ShopInfo::GetCashShopInfo(int cid) const {
    return FirstWith(shopCashList, &CashShopInfo::cid, cid);
}
const PackageShopInfo* ShopInfo::GetPackageShopInfo(int pid) const {
    return FirstWith(shopPackageList, &PackageShopInfo::pid, pid);
}

// Bands are tested in table order, so a price on a shared border goes to the earlier one: with
// 0-10 and 10-20, a price of 10 picks the first. A price in a gap or outside the bands gets the
// last row.
const ShopLineUp* ShopInfo::GetProperShopLineUp(float avgPayPrice) const {
    for (const ShopLineUp& l : shopLineUp)
        if (l.cond_from <= avgPayPrice && avgPayPrice <= l.cond_to) return &l;
    if (shopLineUp.empty()) {
        TLog("ShopInfo", true).LogError("The shop table has no line-up");
        return nullptr;
    }
    return &shopLineUp.back();
}

std::vector<int> ParseIdList(std::string_view text) {
    std::vector<int> ids;
    std::size_t start = 0;
    // `<=` lets the loop visit the empty piece after a trailing comma: "7, 9," gives 7 and 9 and
    // logs the empty third piece. Wholly empty text passes once, adds nothing and is not logged.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view piece = text.substr(start, comma - start);
        while (!piece.empty() && piece.front() == ' ')
            piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        if (auto id = eng::ParseInt(piece))
            ids.push_back(*id);
        else if (!text.empty())
            TLog("ShopInfo", true)
                .LogError("Not an id in \"" + std::string(text) + "\": \"" + std::string(piece) + "\"");
        start = comma + 1;
    }
    return ids;
}

std::string ProductIdentifier(EnumProductList id) {
    switch (id) {
    case EnumProductList::wz_jewel_110_new:
        return "wz_jewel_110_new";
    case EnumProductList::wz_jewel_300_new:
        return "wz_jewel_300_new";
    case EnumProductList::wz_jewel_700:
        return "wz_jewel_700";
    case EnumProductList::wz_jewel_1500:
        return "wz_jewel_1500";
    case EnumProductList::wz_jewel_3000:
        return "wz_jewel_3000";
    case EnumProductList::wz_jewel_4500:
        return "wz_jewel_4500";
    }
    // Reached when a caller casts an integer that matches no enumerator.
    return {};
}

std::string ProductIdentifier(EnumPackageBundleProductList id) {
    switch (id) {
    case EnumPackageBundleProductList::wz_package_jewel_110:
        return "wz_package_jewel_110";
    case EnumPackageBundleProductList::wz_package_jewel_300:
        return "wz_package_jewel_300";
    case EnumPackageBundleProductList::wz_package_jewel_700:
        return "wz_package_jewel_700";
    case EnumPackageBundleProductList::wz_package_jewel_1500:
        return "wz_package_jewel_1500";
    case EnumPackageBundleProductList::wz_package_jewel_3000:
        return "wz_package_jewel_3000";
    case EnumPackageBundleProductList::wz_package_jewel_4500:
        return "wz_package_jewel_4500";
    }
    return {};
}

} // namespace game
