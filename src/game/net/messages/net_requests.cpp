/*
 * Builds the client's requests and rebuilds stored ones. Each filling constructor hands NetEvent
 * the must-send flag, type number, path and handlers, then copies its arguments into the wire
 * fields. NET_EVENT_DEFINE gives each class its JSON writer and reader. MakeNetEventFromText looks
 * a class name up in a fixed table, makes a default object and lets that object read the stored
 * text. A new request therefore needs a macro line and a table line as well as its constructor.
 */
#include "game/net/messages/net_requests.h"

#include "engine/io/json_record.h"
#include "game/framework/global_functions.h"

#include <functional>
#include <map>

namespace game {

// Expanded once per class because `*this` must have the concrete type when it reaches the JSON
// functions; a single version in NetEvent would see only the base's fields.
#define NET_EVENT_DEFINE(Name)                                                                               \
    std::string Name::ToJsonText() const { return eng::ToJsonText(*this); }                                  \
    bool Name::ReadJsonText(const std::string& text) { return eng::ReadJsonText(text, *this); }

NET_EVENT_DEFINE(Net_CheckVersion)
NET_EVENT_DEFINE(Net_AuthDevice)
NET_EVENT_DEFINE(Net_Login)
NET_EVENT_DEFINE(Net_LevelStart)
NET_EVENT_DEFINE(Net_LevelEnd)
NET_EVENT_DEFINE(Net_LevelEnd_ExtraCoins)
NET_EVENT_DEFINE(Net_TutorialFinish)
NET_EVENT_DEFINE(Net_IngameTutorialFinish)
NET_EVENT_DEFINE(Net_EpisodeProgressInfo)
NET_EVENT_DEFINE(Net_SpecialEpisodeProgressInfo)
NET_EVENT_DEFINE(Net_SwitchEpisode)
NET_EVENT_DEFINE(Net_SelectEpisodeSlot)
NET_EVENT_DEFINE(Net_EpisodeClear)
NET_EVENT_DEFINE(Net_SetEpisodePrologue)
NET_EVENT_DEFINE(Net_IngameItemPurchase)
NET_EVENT_DEFINE(Net_IngameItemUse)
NET_EVENT_DEFINE(Net_ADReward)
NET_EVENT_DEFINE(Net_ADView)
NET_EVENT_DEFINE(Net_UseJewel)
NET_EVENT_DEFINE(Net_LevelLoad)
NET_EVENT_DEFINE(Net_LoadNewLevels)
NET_EVENT_DEFINE(Net_PiggyBank)
NET_EVENT_DEFINE(Net_PartyTime)
NET_EVENT_DEFINE(Net_GetCoins)
NET_EVENT_DEFINE(Net_CheckLevelVersion)
NET_EVENT_DEFINE(Net_SendData)
NET_EVENT_DEFINE(Net_TestMessage)

using T = Enum_NetMessageType;

// The caller decides whether this one is must-send; most other requests fix that themselves.
Net_CheckVersion::Net_CheckVersion(bool mustSend, NetOk ok, NetFail fail)
    : NetEvent(mustSend, T::check_version, "/auth/version", std::move(ok), std::move(fail)) {}

Net_AuthDevice::Net_AuthDevice(NetOk ok, NetFail fail)
    : NetEvent(false, T::auth_device, "/auth/device", std::move(ok), std::move(fail)) {
    // Assigned in the body because a base class member cannot appear in this class's initializer
    // list.
    isFromFailedCache = true; // passes the hold-back of the ordered queue
}

Net_Login::Net_Login(NetOk ok, NetFail fail, std::string adId, std::string fbUid)
    : NetEvent(false, T::login, "/auth/login", std::move(ok), std::move(fail))
    , adID(std::move(adId))
    , fb_uid(std::move(fbUid)) {}

// Must-send, so CancelCalling refuses it and leaves its handlers in place.
Net_LevelStart::Net_LevelStart(NetOk ok, NetFail fail, int level, int ball1, int ball2, int ball3, int move3)
    : NetEvent(true, T::game_play_start, "/game/start", std::move(ok), std::move(fail))
    , gid(level)
    , special_ball_1(ball1)
    , special_ball_2(ball2)
    , special_ball_3(ball3)
    , special_ball_move3(move3) {}

// Copies everything out of the parameter record, lists and play log included, so the caller's
// record may change or go away afterwards. One name differs on the way: isRewarded is sent as
// view_ad.
Net_LevelEnd::Net_LevelEnd(NetOk ok, NetFail fail, const NetLevelEndParams& p)
    : NetEvent(true, T::game_play_end, "/game/end", std::move(ok), std::move(fail))
    , gid(p.gid)
    , table_version(p.tableVersion)
    , game_result(p.gameResult)
    , remain_items(p.remainItems)
    , earn_coins(p.earnCoins)
    , remain_moves(p.remainMoves)
    , view_ad(p.isRewarded)
    , use_cash(p.useCash)
    , ingameItem1(p.ingameItem1)
    , ingameItem2(p.ingameItem2)
    , ingameItem3(p.ingameItem3)
    , ingameItem4(p.ingameItem4)
    , addMove3(p.addMove3)
    , addMove5(p.addMove5)
    , bigQuery(p.bigQuery) {}

// The last two arguments are neighbouring bools that compile in either order; the advert flag
// comes first, the cash flag second.
Net_LevelEnd_ExtraCoins::Net_LevelEnd_ExtraCoins(NetOk ok, NetFail fail, int level, int earnCoins,
                                                 bool viewAd, bool useCash)
    : NetEvent(true, T::game_play_end_extra_coins, "/game/end_extra_coins", std::move(ok), std::move(fail))
    , gid(level)
    , earn_coins(earnCoins)
    , view_ad(viewAd)
    , use_cash(useCash) {}

// Must-send without handlers: delivery matters, but no caller is told how it went.
Net_TutorialFinish::Net_TutorialFinish(int index)
    : NetEvent(true, T::tutorial_state_update, "/logs/set_tutorial", nullptr, nullptr)
    , tutorial_index(index) {}

// Shares its type number with Net_TutorialFinish; only the class name and the path tell the two
// apart, so do not pick a class by messageType.
Net_IngameTutorialFinish::Net_IngameTutorialFinish(int index)
    : NetEvent(true, T::tutorial_state_update, "/logs/set_tutorial_ingame", nullptr, nullptr)
    , tutorial_index(index) {}

// Not must-send, so CancelCalling may drop its handlers.
Net_EpisodeProgressInfo::Net_EpisodeProgressInfo(NetOk ok, NetFail fail, std::uint32_t slotVersion)
    : NetEvent(false, T::episode_progress_info, "/episode/info", std::move(ok), std::move(fail))
    , slot_version(slotVersion) {}

Net_SpecialEpisodeProgressInfo::Net_SpecialEpisodeProgressInfo(NetOk ok, NetFail fail)
    : NetEvent(false, T::episode_special_progress_info, "/episode_special/info", std::move(ok),
               std::move(fail)) {}

// The episode type only chooses the path; this class keeps no field for it.
Net_SwitchEpisode::Net_SwitchEpisode(int code, EPISODE_TYPE type)
    : NetEvent(false, T::switch_episode, DefineValues::GetEpisodeMoveURI(type), nullptr, nullptr)
    , episodeCode(code) {}

// The four position numbers are folded into one itemID by GetSlotItemCode. The price itself is not
// stored, only whether it differs from zero: a price of 0 gives isPurchase false, 300 gives true.
Net_SelectEpisodeSlot::Net_SelectEpisodeSlot(NetOk ok, NetFail fail, int episodeNo, int episodeSubNo,
                                             int slotIndex, int decoIndex, int price,
                                             std::uint32_t slotVersion, EPISODE_TYPE type)
    : NetEvent(true, T::select_episode_slot, DefineValues::GetEpisodeSaveURI(type), std::move(ok),
               std::move(fail))
    , itemID(GlobalFunctions::GetSlotItemCode(episodeNo, episodeSubNo, slotIndex, decoIndex))
    , isPurchase(price != 0)
    , slot_version(slotVersion) {}

// Must-send like the slot choice, with the path again chosen by the episode type.
Net_EpisodeClear::Net_EpisodeClear(NetOk ok, NetFail fail, int code, EPISODE_TYPE type)
    : NetEvent(true, T::episode_clear, DefineValues::GetEpisodeClearURI(type), std::move(ok), std::move(fail))
    , episodeCode(code) {}

Net_SetEpisodePrologue::Net_SetEpisodePrologue(int code, EPISODE_TYPE type)
    : NetEvent(true, T::episode_startend, DefineValues::GetEpisodePrologueURI(type), nullptr, nullptr)
    , episodeCode(code) {}

Net_IngameItemPurchase::Net_IngameItemPurchase(NetOk ok, NetFail fail, int item, int bundleId)
    : NetEvent(true, T::ingame_item_purchase, "/item/buy", std::move(ok), std::move(fail))
    , iid(item)
    , bundle_id(bundleId) {}

// Unlike the purchase, using an item takes no handlers, so its outcome is not reported to the code
// that built it.
Net_IngameItemUse::Net_IngameItemUse(int item)
    : NetEvent(true, T::ingame_item_use, "/item/use", nullptr, nullptr)
    , iid(item) {}

Net_ADReward::Net_ADReward(NetOk ok, NetFail fail, int rewardId, int rewardNum)
    : NetEvent(true, T::ad_reward, "/ad/get_reward", std::move(ok), std::move(fail))
    , reward_id(rewardId)
    , reward_num(rewardNum) {}

// The advert view carries the advert reward's type number: that is the wire format.
Net_ADView::Net_ADView(int advert)
    : NetEvent(false, T::ad_reward, "/ad/view", nullptr, nullptr)
    , aid(advert) {}

// Sends the enumerator's number, so Buy5Life goes out as 3 and ETC as 7.
Net_UseJewel::Net_UseJewel(NetOk ok, NetFail fail, Enum_JewelUseType useType)
    : NetEvent(true, T::use_jewel, "/cash/use", std::move(ok), std::move(fail))
    , type(static_cast<int>(useType)) {}

Net_LevelLoad::Net_LevelLoad(NetOk ok, NetFail fail, std::string tvUid, int level)
    : NetEvent(false, T::level_load, "/game/get_game_data", std::move(ok), std::move(fail))
    , gid(level) {
    // Replaces the id that the NetEvent constructor has just taken from DataManager. The order
    // matters, and an empty argument replaces it too.
    tv_uid = std::move(tvUid);
}

// The level range is passed on as given; nothing here checks that from is not above to.
Net_LoadNewLevels::Net_LoadNewLevels(NetOk ok, NetFail fail, int from, int to, int levelVersion)
    : NetEvent(false, T::load_new_levels, "/game/get_new_game_data", std::move(ok), std::move(fail))
    , from_level(from)
    , to_level(to)
    , game_level_version(levelVersion) {}

Net_PiggyBank::Net_PiggyBank(NetOk ok, NetFail fail)
    : NetEvent(false, T::load_piggy_bank, "/ev_piggy_bank/info", std::move(ok), std::move(fail)) {}

// Party time carries the piggy bank's type number: that is the wire format.
Net_PartyTime::Net_PartyTime(NetOk ok)
    : NetEvent(false, T::load_piggy_bank, "/ev_one_clear/info", std::move(ok), nullptr) {}

Net_GetCoins::Net_GetCoins(NetOk ok, NetFail fail, int coinCount)
    : NetEvent(true, T::get_coins, "/user/get_coins", std::move(ok), std::move(fail))
    , coins(coinCount) {}

Net_CheckLevelVersion::Net_CheckLevelVersion(bool mustSend, NetOk ok, NetFail fail, int level,
                                             std::string levelVersion)
    : NetEvent(mustSend, T::check_level_version, "/level/version", std::move(ok), std::move(fail))
    , gid(level)
    , level_version(std::move(levelVersion)) {}

// The type number comes from the caller, while the path is fixed and shared with Net_TestMessage.
Net_SendData::Net_SendData(bool mustSend, Enum_NetMessageType type, NetOk ok, NetFail fail, std::string text)
    : NetEvent(mustSend, type, "/test/test", std::move(ok), std::move(fail))
    , value(std::move(text)) {}

Net_TestMessage::Net_TestMessage(bool mustSend, NetOk ok, NetFail fail, std::string text)
    : NetEvent(mustSend, T::test_message, "/test/test", std::move(ok), std::move(fail))
    , test_value(std::move(text)) {}

namespace {
// The fixed table that rebuilds a stored request by its class name; nothing else is made.
const std::map<std::string, std::function<NetEventPtr()>, std::less<>>& Factories() {
    // Built on the first call and kept for the rest of the process; C++ makes that first
    // initialization happen once even with several threads.
    static const std::map<std::string, std::function<NetEventPtr()>, std::less<>> table = [] {
        std::map<std::string, std::function<NetEventPtr()>, std::less<>> t;
        // The pointer argument only tells the lambda which class R is and is never dereferenced,
        // so null is fine. A temporary R supplies the key, and the stored function makes a new R
        // at each call. R must be default constructible, and two classes with the same ClassName
        // would leave only the later one in the table.
        auto add = [&t]<class R>(R*) { t[R().ClassName()] = [] { return std::make_shared<R>(); }; };
        // A request missing from this list can still be built and sent, but its stored form cannot
        // be read back: MakeNetEventFromText fails on the name, and MustSendQueueData::ToDic stops
        // at that entry and leaves out the ones behind it.
        add(static_cast<Net_CheckVersion*>(nullptr));
        add(static_cast<Net_AuthDevice*>(nullptr));
        add(static_cast<Net_Login*>(nullptr));
        add(static_cast<Net_LevelStart*>(nullptr));
        add(static_cast<Net_LevelEnd*>(nullptr));
        add(static_cast<Net_LevelEnd_ExtraCoins*>(nullptr));
        add(static_cast<Net_TutorialFinish*>(nullptr));
        add(static_cast<Net_IngameTutorialFinish*>(nullptr));
        add(static_cast<Net_EpisodeProgressInfo*>(nullptr));
        add(static_cast<Net_SpecialEpisodeProgressInfo*>(nullptr));
        add(static_cast<Net_SwitchEpisode*>(nullptr));
        add(static_cast<Net_SelectEpisodeSlot*>(nullptr));
        add(static_cast<Net_EpisodeClear*>(nullptr));
        add(static_cast<Net_SetEpisodePrologue*>(nullptr));
        add(static_cast<Net_IngameItemPurchase*>(nullptr));
        add(static_cast<Net_IngameItemUse*>(nullptr));
        add(static_cast<Net_ADReward*>(nullptr));
        add(static_cast<Net_ADView*>(nullptr));
        add(static_cast<Net_UseJewel*>(nullptr));
        add(static_cast<Net_LevelLoad*>(nullptr));
        add(static_cast<Net_LoadNewLevels*>(nullptr));
        add(static_cast<Net_PiggyBank*>(nullptr));
        add(static_cast<Net_PartyTime*>(nullptr));
        add(static_cast<Net_GetCoins*>(nullptr));
        add(static_cast<Net_CheckLevelVersion*>(nullptr));
        add(static_cast<Net_SendData*>(nullptr));
        add(static_cast<Net_TestMessage*>(nullptr));
        return t;
    }();
    return table;
}
} // namespace

// On failure returns null with the reason in `error`; on success `error` is left as it was, so
// clear it beforehand if you test it.
NetEventPtr MakeNetEventFromText(const std::string& className, const std::string& text, std::string& error) {
    auto it = Factories().find(className);
    if (it == Factories().end()) {
        error = "no request class named \"" + className + "\"";
        return nullptr;
    }
    // Each call makes a separate object through the default constructor, so the handlers given to
    // the original request are not restored.
    NetEventPtr event = it->second();
    // Success does not prove that the text belonged to this class, since absent members keep their
    // defaults. MustSendQueueData::ToDic compares the member names afterwards for that reason.
    if (!event->ReadJsonText(text)) {
        error = "text of " + className + " does not read";
        return nullptr;
    }
    return event;
}

} // namespace game
