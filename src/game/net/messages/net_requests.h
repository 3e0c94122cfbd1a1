/*
 * Declares the requests as classes on NetEvent, along with the function that rebuilds one from
 * stored text. Each class has a default constructor, used for rebuilding, and a filling
 * constructor that game code calls with values and, where taken, handlers. ENG_FIELDS_BASE lists
 * the class's own members for the JSON text, and NET_EVENT_DECLARE pairs with the NET_EVENT_DEFINE
 * line in the source file. Member names are also the JSON names, so renaming one changes the
 * message itself.
 */
#pragma once
// Every request the client sends: its type number, path, kind and fields, in wire order.
#include "game/framework/game_state.h"
#include "game/net/messages/net_level_params.h"
#include "game/net/net_message.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

using NetOk = NetEvent::SuccessHandler;
using NetFail = NetEvent::FailedHandler;

class Net_CheckVersion : public NetEvent {
public:
    Net_CheckVersion() = default;
    Net_CheckVersion(bool mustSend, NetOk ok, NetFail fail);
    // No constructor sets this; it stays "en" unless the caller assigns it before the request is
    // sent.
    std::string locale = "en";
    ENG_FIELDS_BASE(NetEvent, locale)
    NET_EVENT_DECLARE(Net_CheckVersion)
};

// Has no fields of its own; what it sends comes from the base.
class Net_AuthDevice : public NetEvent {
public:
    Net_AuthDevice() = default;
    Net_AuthDevice(NetOk ok, NetFail fail);
    ENG_FIELDS_BASE(NetEvent)
    NET_EVENT_DECLARE(Net_AuthDevice)
};

class Net_Login : public NetEvent {
public:
    Net_Login() = default;
    Net_Login(NetOk ok, NetFail fail, std::string adId, std::string fbUid);
    // Both ids are sent as given; an empty string is not treated specially here.
    std::string adID;
    std::string fb_uid;
    ENG_FIELDS_BASE(NetEvent, adID, fb_uid)
    NET_EVENT_DECLARE(Net_Login)
};

// Names the level in gid, with four separate numbers for the chosen boosts. They are plain ints,
// so nothing here limits them to 0 or 1.
class Net_LevelStart : public NetEvent {
public:
    Net_LevelStart() = default;
    Net_LevelStart(NetOk ok, NetFail fail, int gid, int ball1, int ball2, int ball3, int move3);
    int gid = 0;
    int special_ball_1 = 0;
    int special_ball_2 = 0;
    int special_ball_3 = 0;
    int special_ball_move3 = 0;
    ENG_FIELDS_BASE(NetEvent, gid, special_ball_1, special_ball_2, special_ball_3, special_ball_move3)
    NET_EVENT_DECLARE(Net_LevelStart)
};

// Mirrors NetLevelEndParams member for member, though several names differ, such as tableVersion
// and table_version. A value added to one needs adding to the other, to the constructor and to the
// field list.
class Net_LevelEnd : public NetEvent {
public:
    Net_LevelEnd() = default;
    Net_LevelEnd(NetOk ok, NetFail fail, const NetLevelEndParams& params);
    int gid = 0;
    int table_version = 0;
    bool game_result = false;
    std::vector<int> remain_items;
    int earn_coins = 0;
    int remain_moves = 0;
    bool view_ad = false;
    bool use_cash = false;
    int ingameItem1 = 0, ingameItem2 = 0, ingameItem3 = 0, ingameItem4 = 0;
    int addMove3 = 0, addMove5 = 0;
    std::vector<IngamePlayDataBigQuery> bigQuery;
    // Changing this list affects queues already saved to disk. When they are loaded, the member
    // names of each stored entry are compared with those the class writes now; at the first
    // mismatch loading stops, keeping only the entries before it.
    ENG_FIELDS_BASE(NetEvent, gid, table_version, game_result, remain_items, earn_coins, remain_moves,
                    view_ad, use_cash, ingameItem1, ingameItem2, ingameItem3, ingameItem4, addMove3, addMove5,
                    bigQuery)
    NET_EVENT_DECLARE(Net_LevelEnd)
};

// A separate request from Net_LevelEnd with its own path and type number. It repeats gid and the
// two payment flags and does not refer to the earlier message.
class Net_LevelEnd_ExtraCoins : public NetEvent {
public:
    Net_LevelEnd_ExtraCoins() = default;
    Net_LevelEnd_ExtraCoins(NetOk ok, NetFail fail, int gid, int earnCoins, bool viewAd, bool useCash);
    int gid = 0;
    int earn_coins = 0;
    bool view_ad = false;
    bool use_cash = false;
    ENG_FIELDS_BASE(NetEvent, gid, earn_coins, view_ad, use_cash)
    NET_EVENT_DECLARE(Net_LevelEnd_ExtraCoins)
};

// Has the same fields as Net_IngameTutorialFinish, so a stored text of one also fits the other;
// only the stored class name keeps them apart.
class Net_TutorialFinish : public NetEvent {
public:
    Net_TutorialFinish() = default;
    explicit Net_TutorialFinish(int index);
    int tutorial_index = 0;
    ENG_FIELDS_BASE(NetEvent, tutorial_index)
    NET_EVENT_DECLARE(Net_TutorialFinish)
};

class Net_IngameTutorialFinish : public NetEvent {
public:
    Net_IngameTutorialFinish() = default;
    explicit Net_IngameTutorialFinish(int index);
    int tutorial_index = 0;
    ENG_FIELDS_BASE(NetEvent, tutorial_index)
    NET_EVENT_DECLARE(Net_IngameTutorialFinish)
};

class Net_EpisodeProgressInfo : public NetEvent {
public:
    Net_EpisodeProgressInfo() = default;
    Net_EpisodeProgressInfo(NetOk ok, NetFail fail, std::uint32_t slotVersion);
    // Unsigned, and the same type as in Net_SelectEpisodeSlot, so a version can pass between them
    // without conversion.
    std::uint32_t slot_version = 0;
    ENG_FIELDS_BASE(NetEvent, slot_version)
    NET_EVENT_DECLARE(Net_EpisodeProgressInfo)
};

class Net_SpecialEpisodeProgressInfo : public NetEvent {
public:
    Net_SpecialEpisodeProgressInfo() = default;
    Net_SpecialEpisodeProgressInfo(NetOk ok, NetFail fail);
    ENG_FIELDS_BASE(NetEvent)
    NET_EVENT_DECLARE(Net_SpecialEpisodeProgressInfo)
};

class Net_SwitchEpisode : public NetEvent {
public:
    Net_SwitchEpisode() = default;
    Net_SwitchEpisode(int code, EPISODE_TYPE type);
    // The only field of its own; Net_EpisodeClear and Net_SetEpisodePrologue have the same shape,
    // and the class and path give the code its meaning.
    int episodeCode = 0;
    ENG_FIELDS_BASE(NetEvent, episodeCode)
    NET_EVENT_DECLARE(Net_SwitchEpisode)
};

class Net_SelectEpisodeSlot : public NetEvent {
public:
    Net_SelectEpisodeSlot() = default;
    Net_SelectEpisodeSlot(NetOk ok, NetFail fail, int episodeNo, int episodeSubNo, int slotIndex,
                          int decoIndex, int price, std::uint32_t slotVersion, EPISODE_TYPE type);
    // One code already combined from episode, sub-number, slot and decoration; the separate parts
    // are not kept.
    int itemID = 0;
    // True for any non-zero price, so a free choice is sent as false.
    bool isPurchase = false;
    std::uint32_t slot_version = 0;
    ENG_FIELDS_BASE(NetEvent, itemID, isPurchase, slot_version)
    NET_EVENT_DECLARE(Net_SelectEpisodeSlot)
};

class Net_EpisodeClear : public NetEvent {
public:
    Net_EpisodeClear() = default;
    Net_EpisodeClear(NetOk ok, NetFail fail, int code, EPISODE_TYPE type);
    int episodeCode = 0;
    ENG_FIELDS_BASE(NetEvent, episodeCode)
    NET_EVENT_DECLARE(Net_EpisodeClear)
};

class Net_SetEpisodePrologue : public NetEvent {
public:
    Net_SetEpisodePrologue() = default;
    Net_SetEpisodePrologue(int code, EPISODE_TYPE type);
    int episodeCode = 0;
    ENG_FIELDS_BASE(NetEvent, episodeCode)
    NET_EVENT_DECLARE(Net_SetEpisodePrologue)
};

class Net_IngameItemPurchase : public NetEvent {
public:
    Net_IngameItemPurchase() = default;
    Net_IngameItemPurchase(NetOk ok, NetFail fail, int iid, int bundleId);
    // The same name is used in Net_IngameItemUse, which sends it without a bundle.
    int iid = 0;
    int bundle_id = 0;
    ENG_FIELDS_BASE(NetEvent, iid, bundle_id)
    NET_EVENT_DECLARE(Net_IngameItemPurchase)
};

class Net_IngameItemUse : public NetEvent {
public:
    Net_IngameItemUse() = default;
    explicit Net_IngameItemUse(int iid);
    int iid = 0;
    ENG_FIELDS_BASE(NetEvent, iid)
    NET_EVENT_DECLARE(Net_IngameItemUse)
};

class Net_ADReward : public NetEvent {
public:
    Net_ADReward() = default;
    Net_ADReward(NetOk ok, NetFail fail, int rewardId, int rewardNum);
    int reward_id = 0;
    int reward_num = 0;
    ENG_FIELDS_BASE(NetEvent, reward_id, reward_num)
    NET_EVENT_DECLARE(Net_ADReward)
};

// Built without handlers and not must-send, unlike Net_ADReward, although both carry the same type
// number.
class Net_ADView : public NetEvent {
public:
    Net_ADView() = default;
    explicit Net_ADView(int aid);
    int aid = 0;
    ENG_FIELDS_BASE(NetEvent, aid)
    NET_EVENT_DECLARE(Net_ADView)
};

// The numbers go to the server through Net_UseJewel, counting up from None at 0 to ETC at 7.
// Inserting an entry in the middle shifts those after it: one placed before X2Coin would move
// X2Coin from 4 to 5.
enum class Enum_JewelUseType { None = 0, Move5, FirstBoost, Buy5Life, X2Coin, Ingame_Item, Booster, ETC };
// Numbers are written out, so reordering the entries does not change them. As a scoped enum it
// needs a cast wherever an int is expected.
enum class TO_SERVER_LOG_ADID { ADD_3_MOVE = 1, ADD_COIN = 2, ADD_LIFE_5 = 3, INTERSTITIAL = 4 };

class Net_UseJewel : public NetEvent {
public:
    Net_UseJewel() = default;
    Net_UseJewel(NetOk ok, NetFail fail, Enum_JewelUseType useType);
    // Held as a plain int, so a number read from stored text is kept even if it matches no
    // enumerator.
    int type = 0;
    ENG_FIELDS_BASE(NetEvent, type)
    NET_EVENT_DECLARE(Net_UseJewel)
};

// Has no member for the tvUid argument: it goes into the base's tv_uid, in place of the id set
// there by default.
class Net_LevelLoad : public NetEvent {
public:
    Net_LevelLoad() = default;
    Net_LevelLoad(NetOk ok, NetFail fail, std::string tvUid, int gid);
    int gid = 0;
    ENG_FIELDS_BASE(NetEvent, gid)
    NET_EVENT_DECLARE(Net_LevelLoad)
};

// Asks for a span of levels in one request, where Net_LevelLoad asks for a single gid.
class Net_LoadNewLevels : public NetEvent {
public:
    Net_LoadNewLevels() = default;
    Net_LoadNewLevels(NetOk ok, NetFail fail, int from, int to, int levelVersion);
    int from_level = 0;
    int to_level = 0;
    // An int here, while Net_CheckLevelVersion carries its level version as a string.
    int game_level_version = 0;
    ENG_FIELDS_BASE(NetEvent, from_level, to_level, game_level_version)
    NET_EVENT_DECLARE(Net_LoadNewLevels)
};

class Net_PiggyBank : public NetEvent {
public:
    Net_PiggyBank() = default;
    Net_PiggyBank(NetOk ok, NetFail fail);
    ENG_FIELDS_BASE(NetEvent)
    NET_EVENT_DECLARE(Net_PiggyBank)
};

// Takes a success handler only, so the code that builds it is not told of a failure.
class Net_PartyTime : public NetEvent {
public:
    Net_PartyTime() = default;
    explicit Net_PartyTime(NetOk ok);
    ENG_FIELDS_BASE(NetEvent)
    NET_EVENT_DECLARE(Net_PartyTime)
};

class Net_GetCoins : public NetEvent {
public:
    Net_GetCoins() = default;
    Net_GetCoins(NetOk ok, NetFail fail, int coinCount);
    int coins = 0;
    ENG_FIELDS_BASE(NetEvent, coins)
    NET_EVENT_DECLARE(Net_GetCoins)
};

// Declared by the protocol; nothing sends them.
class Net_CheckLevelVersion : public NetEvent {
public:
    Net_CheckLevelVersion() = default;
    Net_CheckLevelVersion(bool mustSend, NetOk ok, NetFail fail, int gid, std::string levelVersion);
    int gid = 0;
    std::string level_version;
    ENG_FIELDS_BASE(NetEvent, gid, level_version)
    NET_EVENT_DECLARE(Net_CheckLevelVersion)
};

// The only request whose type number is chosen by the caller; the others fix theirs in the
// constructor.
class Net_SendData : public NetEvent {
public:
    Net_SendData() = default;
    Net_SendData(bool mustSend, Enum_NetMessageType type, NetOk ok, NetFail fail, std::string text);
    std::string value;
    ENG_FIELDS_BASE(NetEvent, value)
    NET_EVENT_DECLARE(Net_SendData)
};

class Net_TestMessage : public NetEvent {
public:
    Net_TestMessage() = default;
    Net_TestMessage(bool mustSend, NetOk ok, NetFail fail, std::string text);
    std::string test_value;
    ENG_FIELDS_BASE(NetEvent, test_value)
    NET_EVENT_DECLARE(Net_TestMessage)
};

// A request of the named class read from its wire text; none for an unknown name or text that
// is not a JSON object.
NetEventPtr MakeNetEventFromText(const std::string& className, const std::string& text, std::string& error);

} // namespace game
