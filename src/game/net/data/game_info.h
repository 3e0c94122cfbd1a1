/*
 * Defines the row types of the game tables and the container that owns them, with lookups over its
 * lists. Each row type names its stored members in ENG_FIELDS, and the container's own ENG_FIELDS
 * names the lists, so its JSON text carries the tables nested inside it. A new member stays out of
 * that text until it is added to the matching ENG_FIELDS.
 */
#pragma once
// The server's game tables (option list, shops, item texts, coin table, tutorials, balancing,
// ad rules) with the device's own options; saved in "cacheGameInfo.dat".
#include "engine/io/record_fields.h"
#include "game/board/state/level_state.h"
#include "game/economy/shop/shop_info.h"
#include "game/framework/data/data_container_base.h"
#include "game/framework/data/spec_table_base.h"
#include "game/framework/game_state.h"

#include <string>
#include <vector>

namespace game {

struct ItemInfoDesc {
    int iid = 0;
    std::string item_desc;
    std::string name;
    int unlock_level = 0;
    ENG_FIELDS(iid, item_desc, name, unlock_level)
};

// Rates for the coins of a cleared level. The first two lists are read by position, the third by
// difficulty. The version in ENG_FIELDS is inherited from SpecTableBase.
struct GameResultCalcTable : SpecTableBase {
    std::vector<int> remainMoveValueList;
    std::vector<int> remainSpecialBlocks;
    std::vector<int> basicClearCoin;
    float adClearCoin = 0;

    int GetCoin(int remainMoves) const;
    int GetRemainSpecialBlockCoin(const std::vector<int>& counts) const;
    int GetBasicClearCoin(int difficulty) const;
    // Handed out as stored; GetGameClearCoin does not include it, so a caller has to apply it.
    float GetClearAddCoinRateByAD() const { return adClearCoin; }
    ENG_FIELDS(version, remainMoveValueList, remainSpecialBlocks, basicClearCoin, adClearCoin)
};

// One tutorial row. Several rows may share a gid, and GetTargetTutorials collects them by it.
struct TutorialInfo_Json {
    int location = 0;
    int gid = 0;
    // GetTargetTutorials does not sort by this value; it keeps the rows as they stand in the list.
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

// Plain row of ad conditions; the container keeps the list but offers no lookup over it.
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

// A new value also needs its own branch in GetTableVersion, which otherwise logs an error and
// returns -1.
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
    // Used by GetDynamicBalancingMoveCount when isFailUser is true; gameMoveSuccess serves the
    // other case.
    std::vector<DynamicBalancingData> gameMoveFail;
    std::vector<DynamicBalancingData> gameMoveSuccess;
    std::vector<ADSpec> adList;
    int bundleVer = 0;

    // Returns the first row with this iid, or null when there is none. The pointer leads into
    // itemInfoDesc, so growing or replacing that list leaves it dangling.
    const ItemInfoDesc* GetItemInfoDesc(int iid) const;
    int GetTableVersion(Enum_TableType type) const;
    int GetGameClearCoin(int remainMoves, const std::vector<int>& remainSpecialBlocks, int difficulty) const;
    int GetBasicClearCoin(int difficulty) const { return gameResultCalcTable.GetBasicClearCoin(difficulty); }
    // Returns copies, so the result stays usable after the table changes; it is empty when no row
    // has the gid.
    std::vector<TutorialInfo_Json> GetTargetTutorials(int gid) const;
    int GetDynamicBalancingMoveCount(int level, int streak, bool isFailUser) const;

    std::string ToJsonText() const override;
    ENG_FIELDS(localOption, optionList, shopInfo, itemInfoDesc, gameResultCalcTable, tutorialIngameList,
               tutorialList, gameMoveFail, gameMoveSuccess, adList, bundleVer)
};

} // namespace game
