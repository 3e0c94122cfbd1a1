#pragma once
// The server's game tables (option list, shops, item texts, coin table, tutorials, balancing,
// ad rules) with the device's own options; saved in "cacheGameInfo.dat".
#include "engine/io/record_fields.h"
#include "game/board/state/level_state.h"
#include "game/framework/data/data_container_base.h"
#include "game/framework/game_state.h"

#include <string>
#include <vector>

namespace game {

struct ShopCashInfo {
    int cid = 0;
    std::string name;
    int cash = 0;
    int price = 0;
    int tag = 0;
    int sale_rate = 0;
    ENG_FIELDS(cid, name, cash, price, tag, sale_rate)
};

struct ShopItemInfo {
    int iid = 0;
    int bundle_1_cnt = 0, bundle_1_price = 0, bundle_2_cnt = 0, bundle_2_price = 0, bundle_3_cnt = 0,
        bundle_3_price = 0;
    ENG_FIELDS(iid, bundle_1_cnt, bundle_1_price, bundle_2_cnt, bundle_2_price, bundle_3_cnt, bundle_3_price)
};

struct ShopPackageInfo {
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
    ENG_FIELDS(pid, package_type, name, cash, price, unlock_level, bundle_1_id, bundle_1_cnt, bundle_2_id,
               bundle_2_cnt, bundle_3_id, bundle_3_cnt, bundle_4_id, bundle_4_cnt, bundle_5_id, bundle_5_cnt,
               bundle_6_id, bundle_6_cnt, bundle_7_id, bundle_7_cnt, bundle_8_id, bundle_8_cnt,
               discountrate_tag)
};

struct ShopLineUpInfo {
    int cid = 0;
    int cond_from = 0;
    int cond_to = 0;
    std::string cids;
    std::string pids;
    ENG_FIELDS(cid, cond_from, cond_to, cids, pids)
};

struct ShopInfo {
    std::vector<ShopCashInfo> shopCashList;
    std::vector<ShopItemInfo> shopItemList;
    std::vector<ShopPackageInfo> shopPackageList;
    std::vector<ShopLineUpInfo> shopLineUp;
    ENG_FIELDS(shopCashList, shopItemList, shopPackageList, shopLineUp)
};

struct ItemInfoDesc {
    int iid = 0;
    std::string item_desc;
    std::string name;
    int unlock_level = 0;
    ENG_FIELDS(iid, item_desc, name, unlock_level)
};

struct GameResultCalcTable {
    int version = 0;
    std::vector<int> remainMoveValueList;
    std::vector<int> remainSpecialBlocks;
    std::vector<int> basicClearCoin;
    float adClearCoin = 0;

    int GetVersion() const { return version; }
    int GetCoin(int remainMoves) const;
    int GetRemainSpecialBlockCoin(const std::vector<int>& counts) const;
    int GetBasicClearCoin(int difficulty) const;
    float GetClearAddCoinRateByAD() const { return adClearCoin; }
    ENG_FIELDS(version, remainMoveValueList, remainSpecialBlocks, basicClearCoin, adClearCoin)
};

struct TutorialInfo_Json {
    int location = 0;
    int gid = 0;
    int order = 0;
    std::string text_key;
    std::string text_location;
    std::string coordination;
    std::string move_position;
    std::string start_block_point;
    int arrow_index = 0;
    int character_index = 0;
    int is_action = 0;
    int item_index = 0;
    std::string boomerang_coord;
    int tile_mode = 0;
    ENG_FIELDS(location, gid, order, text_key, text_location, coordination, move_position, start_block_point,
               arrow_index, character_index, is_action, item_index, boomerang_coord, tile_mode)
};

struct TutorialLobbyInfo_Json {
    int tid = 0;
    int tutorial_index = 0;
    std::string tutorial_name;
    ENG_FIELDS(tid, tutorial_index, tutorial_name)
};

struct ADSpec {
    int aid = 0;
    int ad_type = 0;
    int ad_activation = 0;
    int is_reward_ad = 0;
    int unlock_level = 0;
    int cooltime = 0;
    int reg_since_ago = 0;
    int reg_since_after = 0;
    int view_limit = 0;
    int clear_count = 0;
    std::string exclude_country;
    int shown_to_payer = 0;
    ENG_FIELDS(aid, ad_type, ad_activation, is_reward_ad, unlock_level, cooltime, reg_since_ago,
               reg_since_after, view_limit, clear_count, exclude_country, shown_to_payer)
};

enum class Enum_TableType { GameResulCalcTable = 0 };

class GameInfoContainer : public DataContainerBase {
public:
    GameInfoContainer();
    LocalGameOption localOption;
    std::vector<OptionInfo> optionList;
    ShopInfo shopInfo;
    std::vector<ItemInfoDesc> itemInfoDesc;
    GameResultCalcTable gameResultCalcTable;
    std::vector<TutorialInfo_Json> tutorialIngameList;
    std::vector<TutorialLobbyInfo_Json> tutorialList;
    std::vector<DynamicBalancingData> gameMoveFail;
    std::vector<DynamicBalancingData> gameMoveSuccess;
    std::vector<ADSpec> adList;
    int bundleVer = 0;

    const ItemInfoDesc* GetItemInfoDesc(int iid) const;
    int GetTableVersion(Enum_TableType type) const;
    int GetGameClearCoin(int remainMoves, const std::vector<int>& remainSpecialBlocks, int difficulty) const;
    int GetBasicClearCoin(int difficulty) const { return gameResultCalcTable.GetBasicClearCoin(difficulty); }
    std::vector<TutorialInfo_Json> GetTargetTutorials(int gid) const;
    int GetDynamicBalancingMoveCount(int level, int streak, bool isFailUser) const;

    std::string ToJsonText() const override;
    ENG_FIELDS(localOption, optionList, shopInfo, itemInfoDesc, gameResultCalcTable, tutorialIngameList,
               tutorialList, gameMoveFail, gameMoveSuccess, adList, bundleVer)
};

} // namespace game
