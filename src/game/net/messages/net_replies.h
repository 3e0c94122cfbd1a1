/*
 * Plain records that the senders' reply JSON is read into. Most outer records derive from
 * Net_ResultBase and add a payload, while the inner records describe the payload's shape and stand
 * alone. The ENG_FIELDS lists name the members that take part, so a new member must also be added
 * to its list. There is almost no logic here: the level-end records turn a missing payload into
 * zero coins or an empty item list.
 */
#pragma once
// Every reply record the senders read. Absent members keep their defaults; a `data` member is
// optional so that a sender can tell a reply that lacks it.
#include "engine/io/record_fields.h"
#include "game/framework/data/episode_progress.h"
#include "game/framework/data/level_data_container.h"
#include "game/net/data/contents_data.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/net/net_message.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

struct Net_CheckVersion_Result : Net_ResultBase {
    std::optional<VersionInfoRecord> data;
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct Net_AuthDevice_VersionInfo {
    int bundle_ver = 0;
    ENG_FIELDS(bundle_ver)
};
struct Net_AuthDevice_ResultData {
    bool is_new = false;
    std::string tv_uid;
    // Not optional: a reply without it leaves bundle_ver at 0, which looks the same as a server
    // that sent 0.
    Net_AuthDevice_VersionInfo version_info;
    ENG_FIELDS(is_new, tv_uid, version_info)
};
struct Net_AuthDevice_Result : Net_ResultBase {
    std::optional<Net_AuthDevice_ResultData> data;
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct Net_Login_Result : Net_ResultBase {
    std::optional<UserInfoContainer> data;
    // Sits beside `data`, not inside it, so either can be absent without the other and each needs
    // its own test.
    std::optional<GameInfoContainer> game_spec;
    std::string ToString() const;
    ENG_FIELDS_BASE(Net_ResultBase, data, game_spec)
};

struct NetLevelStartResultData {
    std::vector<int> remainItems;
    ENG_FIELDS(remainItems)
};
struct NetLevelStartResult : Net_ResultBase {
    std::optional<NetLevelStartResultData> data;
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct NetPartyTimeDataOnLevelEnd {
    int code = 0;
    bool available = false;
    int step = 0;
    int oneClearReainTime = 0;
    ENG_FIELDS(code, available, step, oneClearReainTime)
};
// Carries its own result, code and error inside the level-end payload, so the outer reply and this
// part can report different outcomes. Its `data` is not optional: when absent it reads as code 0
// and available false.
struct NetPartyTimeResultDataOnLevelEnd {
    bool result = false;
    int code = 0;
    int error = 0;
    NetPartyTimeDataOnLevelEnd data;
    ENG_FIELDS(result, code, error, data)
};
struct NetLevelEndResultData {
    int user_earn_coins = 0;
    bool game_result = false;
    std::vector<int> remainItems;
    // Empty when the payload has no such member, which differs from a present one whose result is
    // false.
    std::optional<NetPartyTimeResultDataOnLevelEnd> oneClearResult;
    ENG_FIELDS(user_earn_coins, game_result, remainItems, oneClearResult)
};
struct NetLevelEndResult : Net_ResultBase {
    std::optional<NetLevelEndResultData> data;
    // Gives 0 both for a reply without a payload and for one that reports 0 coins; test `data` to
    // tell them apart. With user_earn_coins at 120 it gives 120.
    int ResultCoinFromServer() const { return data ? data->user_earn_coins : 0; }
    // Returns a copy, so the caller may change or keep it after the reply is gone. An empty list
    // can mean no payload or no items.
    std::vector<int> ResultItemsFromServer() const { return data ? data->remainItems : std::vector<int>{}; }
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct NetLevelEndExtraCoinsResultData {
    int user_earn_coins = 0;
    ENG_FIELDS(user_earn_coins)
};
struct NetLevelEndExtraCoinsResult : Net_ResultBase {
    std::optional<NetLevelEndExtraCoinsResultData> data;
    int ResultCoinFromServer() const { return data ? data->user_earn_coins : 0; }
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct Net_EpisodeProgressInfo_Result : Net_ResultBase {
    std::optional<EpisodeProgressContainer> data;
    // Read from the top level of the reply, so it can hold entries even when `data` is absent.
    std::vector<AlteredDecorationItemSlotInfo> renewedSlotInfo;
    ENG_FIELDS_BASE(Net_ResultBase, data, renewedSlotInfo)
};

struct Net_SpecialEpisodeProgressInfo_Result : Net_ResultBase {
    std::optional<SpecialEpisodeProgressContainer> data;
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct Net_SelectEpisodeSlot_ResultData {
    // Optional so that a balance of 0 coins stays distinct from a reply that names no balance.
    std::optional<int> remain_coin;
    ENG_FIELDS(remain_coin)
};
struct Net_SelectEpisodeSlot_Result : Net_ResultBase {
    std::optional<Net_SelectEpisodeSlot_ResultData> data;
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct Net_EpisodeClear_Result : Net_ResultBase {
    std::string ToString() const;
    ENG_FIELDS_BASE(Net_ResultBase)
};

struct Net_IngameItemPurchaseResultData {
    // Plain numbers: once `data` is present, a missing member reads as 0, the same as nothing
    // left.
    int remain_cash = 0;
    int remain_item = 0;
    ENG_FIELDS(remain_cash, remain_item)
};
struct Net_IngameItemPurchaseResult : Net_ResultBase {
    std::optional<Net_IngameItemPurchaseResultData> data;
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct Net_ADRewardResultData {
    int remain_item = 0;
    ENG_FIELDS(remain_item)
};
struct Net_ADRewardResult : Net_ResultBase {
    std::optional<Net_ADRewardResultData> data;
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct Net_UseJewelResult : Net_ResultBase {
    std::optional<int> remain_cash; // at the top level: the wire format
    ENG_FIELDS_BASE(Net_ResultBase, remain_cash)
};

struct Net_LevelLoadResult : Net_ResultBase {
    std::optional<LevelData> data;
    std::vector<LevelData> sub_game_data;
    ENG_FIELDS_BASE(Net_ResultBase, data, sub_game_data)
};

struct Net_LoadNewLevelsResult : Net_ResultBase {
    int game_level_version = 0;
    // An absent list and an empty list are different states here; check the optional before
    // walking the levels.
    std::optional<std::vector<LevelData>> data;
    ENG_FIELDS_BASE(Net_ResultBase, game_level_version, data)
};

struct Net_PiggyBankResult : Net_ResultBase {
    std::optional<PiggyBankData> data;
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

// Unlike its level-end counterpart, this one is a whole reply: result members come from the base
// and the payload is optional.
struct NetPartyTimeResultDataOnLogin : Net_ResultBase {
    std::optional<NetPartyTimeDataOnLogin> data;
    ENG_FIELDS_BASE(Net_ResultBase, data)
};

struct Net_GetCoins_Result : Net_ResultBase {
    std::string ToString() const;
    ENG_FIELDS_BASE(Net_ResultBase)
};

struct Net_TestMessage_Result : Net_ResultBase {
    std::string test_result_value;
    ENG_FIELDS_BASE(Net_ResultBase, test_result_value)
};

} // namespace game
