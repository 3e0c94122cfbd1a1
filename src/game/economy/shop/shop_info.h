#pragma once
// The server's shop table (received with the login, cached with the game info): jewel products,
// item bundles sold for jewels, packages, and the line-ups that choose what the store
// recommends to a player by the player's average pay price.
#include "engine/io/record_fields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A jewel product; `cid` is its value in EnumProductList.
struct CashShopInfo {
    int cid = 0;
    std::string name;
    int cash = 0;
    int price = 0;
    int tag = 0;
    int sale_rate = 0;
    ENG_FIELDS(cid, name, cash, price, tag, sale_rate)
};

// The three bundles of one in-game item, priced in jewels.
struct ShopItemInfo {
    int iid = 0;
    int bundle_1_cnt = 0, bundle_1_price = 0, bundle_2_cnt = 0, bundle_2_price = 0, bundle_3_cnt = 0,
        bundle_3_price = 0;
    ENG_FIELDS(iid, bundle_1_cnt, bundle_1_price, bundle_2_cnt, bundle_2_price, bundle_3_cnt, bundle_3_price)
};

// A package: jewels and up to eight goods (the screens use six). Goods 19-21 are unlimited-life
// seconds; any other id is an item whose count rises by the amount.
struct PackageShopInfo {
    int pid = 0;
    int package_type = 0;
    std::string name;
    int cash = 0;
    int price = 0;
    int unlock_level = 0;
    int bundle_1_id = 0, bundle_1_cnt = 0, bundle_2_id = 0, bundle_2_cnt = 0, bundle_3_id = 0,
        bundle_3_cnt = 0, bundle_4_id = 0, bundle_4_cnt = 0, bundle_5_id = 0, bundle_5_cnt = 0,
        bundle_6_id = 0, bundle_6_cnt = 0, bundle_7_id = 0, bundle_7_cnt = 0, bundle_8_id = 0,
        bundle_8_cnt = 0;
    int discountrate_tag = 0;

    struct Goods {
        int id = 0;
        int count = 0;
    };
    // Slots 1 to 6, empty ones (amount 0) included, in order.
    std::vector<Goods> ShownBundles() const;

    ENG_FIELDS(pid, package_type, name, cash, price, unlock_level, bundle_1_id, bundle_1_cnt, bundle_2_id,
               bundle_2_cnt, bundle_3_id, bundle_3_cnt, bundle_4_id, bundle_4_cnt, bundle_5_id, bundle_5_cnt,
               bundle_6_id, bundle_6_cnt, bundle_7_id, bundle_7_cnt, bundle_8_id, bundle_8_cnt,
               discountrate_tag)
};

// A line-up serves the average pay prices from `cond_from` to `cond_to`, both included.
struct ShopLineUp {
    int cid = 0;
    float cond_from = 0.0f;
    float cond_to = 0.0f;
    std::string cids; // jewel product ids, comma-separated
    std::string pids; // package ids, comma-separated
    ENG_FIELDS(cid, cond_from, cond_to, cids, pids)
};

struct ShopInfo {
    std::vector<CashShopInfo> shopCashList;
    std::vector<ShopItemInfo> shopItemList;
    std::vector<PackageShopInfo> shopPackageList;
    std::vector<ShopLineUp> shopLineUp;

    const ShopItemInfo* GetShopItemInfo(int iid) const;
    const CashShopInfo* GetCashShopInfo(int cid) const;
    const PackageShopInfo* GetPackageShopInfo(int pid) const;
    // The first line-up whose band holds the price, else the table's last; none when the table
    // has no line-up at all.
    const ShopLineUp* GetProperShopLineUp(float avgPayPrice) const;

    ENG_FIELDS(shopCashList, shopItemList, shopPackageList, shopLineUp)
};

// The ids of a comma-separated list, in order. A piece that is empty or not a decimal number is
// logged and left out.
std::vector<int> ParseIdList(std::string_view text);

// The jewel products (EnumProductList) and packages (EnumPackageBundleProductList): each id with
// its product identifier.
enum class EnumProductList {
    wz_jewel_110_new = 7,
    wz_jewel_300_new = 8,
    wz_jewel_700 = 9,
    wz_jewel_1500 = 10,
    wz_jewel_3000 = 11,
    wz_jewel_4500 = 12
};
enum class EnumPackageBundleProductList {
    wz_package_jewel_110 = 10,
    wz_package_jewel_300 = 11,
    wz_package_jewel_700 = 12,
    wz_package_jewel_1500 = 13,
    wz_package_jewel_3000 = 14,
    wz_package_jewel_4500 = 15
};
inline constexpr int kFirstJewelProduct = 7, kLastJewelProduct = 12;
inline constexpr int kFirstPackage = 10, kLastPackage = 15;
// The identifier of a jewel product or package id; empty for an id outside the list.
std::string ProductIdentifier(EnumProductList id);
std::string ProductIdentifier(EnumPackageBundleProductList id);

// Smaller records of the economy.
struct CountValuePair {
    int count = 0;
    float time = 0.0f;
    ENG_FIELDS(count, time)
};

// A come-back reward table as the server may send it; nothing reads it yet.
struct RewardInfo {
    int days = 0;
    int reward_1 = 0, reward_1_num = 0, reward_2 = 0, reward_2_num = 0, reward_3 = 0, reward_3_num = 0;
    int reward_4 = 0, reward_4_num = 0, reward_5 = 0, reward_5_num = 0, reward_6 = 0, reward_6_num = 0;
    int reward_7 = 0, reward_7_num = 0, reward_8 = 0, reward_8_num = 0, reward_9 = 0, reward_9_num = 0;
    int reward_10 = 0, reward_10_num = 0;
    ENG_FIELDS(days, reward_1, reward_1_num, reward_2, reward_2_num, reward_3, reward_3_num, reward_4,
               reward_4_num, reward_5, reward_5_num, reward_6, reward_6_num, reward_7, reward_7_num, reward_8,
               reward_8_num, reward_9, reward_9_num, reward_10, reward_10_num)
};
struct WelcomebackRewardInfo {
    std::vector<RewardInfo> rewardInfo;
    int days_num = 0, can_receive = 0, remain_time = 0;
    ENG_FIELDS(rewardInfo, days_num, can_receive, remain_time)
};
// The coin shop's record has no fields of its own.
struct CoinShopInfo {};

} // namespace game
