/*
 * Builds named analytics events and hands them to the platform's social and attribution services.
 * An event method empties the shared dicParam through Begin, fills it and calls Send, which goes
 * on to SendEvent; there missing values become "0" and the map is converted for the platform.
 * Because the map is shared, one event must be sent before the next is begun. The launch funnel
 * events also depend on IsFirstPlay, which records the first run in the preferences. Attribution
 * events skip the map and go straight to their own service.
 */
#include "game/services/analytics/app_event_manager.h"

#include "engine/io/preferences.h"
#include "engine/io/text_format.h"
#include "engine/time/clock.h"
#include "game/board/state/game_define.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/net/messages/net_requests.h"
#include "platform/attribution.h"
#include "platform/device.h"
#include "platform/social.h"

namespace game {

namespace {

// Starts an event: the shared map, emptied.
AppEventParamMap& Begin() {
    // Without this, keys of the previous event would travel with the next one.
    AppEventManager::dicParam.Clear();
    return AppEventManager::dicParam;
}

void Send(std::string_view name, std::optional<float> valueToSum = std::nullopt) {
    AppEventManager::SendEvent(name, AppEventManager::dicParam, valueToSum);
}

// The player's values, or none when no player data is loaded.
AppEventValue CurrentLevel() {
    // Like the helpers below, it returns monostate when its source is missing; SendEvent later
    // turns that into "0", so the key is still reported.
    UserInfoContainer* user = DataManager::UserInfo();
    if (!user) return std::monostate{};
    return static_cast<std::int64_t>(user->GetCurrentGameLevel());
}

AppEventValue UserId() {
    // The id is asked for only when player data exists; otherwise the value counts as missing.
    if (!DataManager::UserInfo()) return std::monostate{};
    return DataManager::GetTVUID();
}

AppEventValue FailCount() {
    UserStatisticInfo* stats = DataManager::StatisticInfo();
    if (!stats) return std::monostate{};
    return static_cast<std::int64_t>(stats->current_level_fail_count);
}

// One more than the lives held, as the reports have always counted them.
AppEventValue LifeRemains() {
    UserInfoContainer* user = DataManager::UserInfo();
    // Both the player and the life data may be absent. With 4 lives held the reported value is 5.
    if (!user || !user->lifeData) return std::monostate{};
    return static_cast<std::int64_t>(user->lifeData->life_count + 1);
}

AppEventValue GoalsLeft() {
    // The goal count comes from a callable set from elsewhere; while none is set, the value is
    // missing and not a counted zero.
    if (!AppEventManager::GoalCountSource) return std::monostate{};
    return static_cast<std::int64_t>(AppEventManager::GoalCountSource());
}

std::string_view ModeText(int gameMode) { return GameDefine::GetGameModeString(gameMode); }

platform::AppEventValue ToPlatform(const AppEventValue& value) {
    if (auto* i = std::get_if<std::int64_t>(&value)) return *i;
    if (auto* d = std::get_if<double>(&value)) return *d;
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    // Stands for a missing value, with the same text that SendEvent puts in the map.
    return std::string("0");
}

} // namespace

// These texts go out as the CATEGORY of BUTTON_CLICKED, so changing one splits that button's
// figures in the reports. A value outside the enum gives an empty text.
std::string_view EnumName(Enum_AppEvent_ButtonType type) {
    switch (type) {
    case Enum_AppEvent_ButtonType::LevelStart:
        return "LevelStart";
    case Enum_AppEvent_ButtonType::BluePrint:
        return "BluePrint";
    case Enum_AppEvent_ButtonType::Episode:
        return "Episode";
    case Enum_AppEvent_ButtonType::Slot:
        return "Slot";
    case Enum_AppEvent_ButtonType::Jewel:
        return "Jewel";
    case Enum_AppEvent_ButtonType::Life:
        return "Life";
    case Enum_AppEvent_ButtonType::Object:
        return "Object";
    case Enum_AppEvent_ButtonType::Option:
        return "Option";
    case Enum_AppEvent_ButtonType::Episode_Special:
        return "Episode_Special";
    case Enum_AppEvent_ButtonType::NA:
        return "NA";
    }
    return {};
}

// Used as the CATEGORY of JEWEL_CONSUMED, where the spelling is again part of the reported data.
std::string_view EnumName(Enum_JewelUseType type) {
    switch (type) {
    case Enum_JewelUseType::None:
        return "None";
    case Enum_JewelUseType::Move5:
        return "Move5";
    case Enum_JewelUseType::FirstBoost:
        return "FirstBoost";
    case Enum_JewelUseType::Buy5Life:
        return "Buy5Life";
    case Enum_JewelUseType::X2Coin:
        return "X2Coin";
    case Enum_JewelUseType::Ingame_Item:
        return "Ingame_Item";
    case Enum_JewelUseType::Booster:
        return "Booster";
    case Enum_JewelUseType::ETC:
        return "ETC";
    }
    return {};
}

const TLog& AppEventManager::myLog() {
    static const TLog log("AppEvent", true);
    return log;
}

void AppEventManager::MarkAnalyticsSdkInitialized() { AnalyticsSdkInitialized = true; }

// Tells whether this is the first run, and marks it as a side effect. The first call finds no
// FirstOpen key, writes it and sets isFirstPlay, so later calls in the same run still return true.
// The next start finds the key with the flag unset and returns false.
bool AppEventManager::IsFirstPlay() {
    // Must be tested before the key, which already exists after the first call of a first run.
    if (isFirstPlay) return true;
    auto& prefs = eng::Preferences::Shared();
    if (prefs.HasKey("FirstOpen")) return false;
    prefs.SetInt("FirstOpen", 1);
    isFirstPlay = true;
    return true;
}

// Gives a text such as "BGM_ON / SFX_OFF"; with no options loaded both parts read as off.
std::string AppEventManager::GetSoundStateForAppEvent() {
    const LocalGameOption* option = DataManager::LocalOption();
    bool bgm = option && option->Option_BGM;
    bool sfx = option && option->Option_SFX;
    return std::string(bgm ? "BGM_ON" : "BGM_OFF") + " / " + (sfx ? "SFX_ON" : "SFX_OFF");
}

// Changes the caller's map: missing values are overwritten with "0" before it is converted and
// sent.
void AppEventManager::SendEvent(std::string_view eventName, AppEventParamMap& parameters,
                                std::optional<float> valueToSum) {
    listParamKeys.clear();
    if (!parameters.Empty()) {
        // The keys are gathered first and set afterwards, so the map is not modified while its
        // entries are being walked.
        for (const auto& [key, value] : parameters.Entries())
            if (IsNone(value)) listParamKeys.push_back(key);
        for (const auto& key : listParamKeys)
            parameters.Set(key, "0");
    }
    platform::AppEventParams out;
    out.reserve(parameters.Size());
    for (const auto& [key, value] : parameters.Entries())
        out.emplace_back(key, ToPlatform(value));
    platform::Social::Instance().LogAppEvent(std::string(eventName), valueToSum, out);
}

// Unlike the launch funnel, this one is not limited to the first run.
void AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1(std::string_view step) {
    auto& p = Begin();
    p.Set("STEP", step);
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    p.Set("DEVICE_LANGUAGE", platform::Device::Language());
    Send("PP_POPUP_FUNNEL_M_1");
}

void AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step step, Enum_AD_Type adType) {
    auto& p = Begin();
    p.Set("STEP", EnumName(step));
    p.Set("ACCESSED_BY", EnumName(adType));
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    Send("REWARD_AD_WATCHING_STARTED");
}

void AppEventManager::AppEvent_REWARD_AD_WATCHING_COMPLETED(Enum_AD_Type adType) {
    auto& p = Begin();
    p.Set("ACCESSED_BY", EnumName(adType));
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    Send("REWARD_AD_WATCHING_COMPLETED");
}

void AppEventManager::AppEvent_REWARD_AD_LOAD_FAILED(Enum_AD_Type adType) {
    auto& p = Begin();
    p.Set("ACCESSED_BY", EnumName(adType));
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    Send("REWARD_AD_LOAD_FAILED");
}

// Here the step is the name of the event itself and not a STEP parameter.
void AppEventManager::AppEvent_REWARD_AD_WAIT_POPUP(std::string_view step, Enum_AD_Type adType) {
    auto& p = Begin();
    p.Set("ACCESSED_BY", EnumName(adType));
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    Send(step);
}

void AppEventManager::AppEvent_INTERSTITAL_AD_WATCHING_STARTED(Enum_AD_Type adType) {
    auto& p = Begin();
    p.Set("ACCESSED_BY", EnumName(adType));
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    Send("INTERSTITAL_AD_WATCHING_STARTED");
}

void AppEventManager::AppEvent_OBJ_INSTALLED(int order, int episodeCode) {
    auto& p = Begin();
    p.Set("OBJ_ORDER", order);
    p.Set("EPISODE_NUMBER", episodeCode);
    p.Set("PLATFORM", DEVICE_PLATFORM_TEXT);
    Send("OBJ_INSTALLED");
}

void AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType buttonType) {
    auto& p = Begin();
    p.Set("CATEGORY", EnumName(buttonType));
    Send("BUTTON_CLICKED");
}

void AppEventManager::AppEvent_OBJECT_CHANGE(int slotID, bool isPayer, int episodeNo) {
    auto& p = Begin();
    p.Set("SLOT_ID", slotID);
    p.Set("DID_PLAYER_EVER_PAY", isPayer ? "YES" : "NO");
    // Only the last four digits are reported: 120034 gives 34.
    p.Set("EPISODE_NUMBER", episodeNo % 10000);
    Send("OBJECT_CHANGE");
}

void AppEventManager::AppEvent_FIRST_SESSION_TIME(int seconds) {
    if (!IsFirstPlay()) return;
    auto& p = Begin();
    p.Set("SESSION_TIME_SO_FAR", seconds);
    p.Set("PLAYER_UID", platform::Device::UniqueId());
    // The seconds go out twice, as a parameter and as the event's value to sum; the other events
    // here send no such value.
    Send("FIRST_SESSION_TIME", static_cast<float>(seconds));
}

void AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL(std::string_view step) {
    // IsFirstPlay comes first, so the first run is marked even when the social service is not
    // ready. A step that arrives before then is dropped, not queued.
    if (!IsFirstPlay() || !platform::Social::Instance().IsInitialised()) return;
    auto& p = Begin();
    p.Set("STEP", step);
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    Send("INITIAL_LAUNCH_FUNNEL");
}

void AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(int level, bool isStart) {
    // The number in front orders the steps: level 1 gives "100.Level Started1" and "101.Level
    // Cleared1", level 2 starts at 101 as well. D2 sets a minimum of two digits, so larger numbers
    // are not cut.
    std::string step = isStart ? eng::Format("{0:D2}.Level Started{1}", level + 99, level)
                               : eng::Format("{0:D2}.Level Cleared{1}", level + 100, level);
    AppEvent_INITIAL_LAUNCH_FUNNEL(step);
}

void AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ(std::string_view step) {
    if (!IsFirstPlay()) return;
    auto& p = Begin();
    // The running counter numbers the steps in the order they are sent, padded to two digits, so 3
    // becomes "03.".
    p.Set("STEP", eng::Format("{0:D2}.{1}", cutscentCounter, step));
    p.Set("PLAYER_UID", UserId());
    // Halves round to the even number: 12.5 seconds is reported as 12, 13.5 as 14.
    p.Set("TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS", eng::RoundHalfEvenToInt(eng::Time::RealNow()));
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    Send("INITIAL_LAUNCH_FUNNEL_OBJ");
    // Raised only after a send, so calls outside the first run use up no number.
    ++cutscentCounter;
}

void AppEventManager::AppEvent_LEVEL_STARTED(int level, int gameMode) {
    auto& p = Begin();
    p.Set("LEVEL_NUMBER", level);
    p.Set("LEVEL_GAME_MODE", ModeText(gameMode));
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    // Read from the statistics when the event is built, so the caller decides by its timing
    // whether the current attempt is already in the count.
    p.Set("PREVIOUSLY_FAIL_COUNT", FailCount());
    p.Set("PLAYER_LIFE_REMAINS", LifeRemains());
    p.Set("GOAL_COUNT", GoalsLeft());
    Send("LEVEL_STARTED");
}

void AppEventManager::AppEvent_LEVEL_CLEARED(int level, int gameMode, int coinTotal, int coinBonus,
                                             int playSeconds) {
    auto& p = Begin();
    p.Set("LEVEL_NUMBER", level);
    p.Set("LEVEL_GAME_MODE", ModeText(gameMode));
    p.Set("COIN_EARNED_TOTAL", coinTotal);
    p.Set("COIN_BONUS", coinBonus);
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    p.Set("PREVIOUSLY_FAIL_COUNT", FailCount());
    p.Set("PLAYTIME_IN_SECONDS", playSeconds);
    p.Set("PLAYER_LIFE_REMAINS", LifeRemains());
    Send("LEVEL_CLEARED");
}

void AppEventManager::AppEvent_LEVEL_FAILED(int level, int gameMode, int playSeconds) {
    auto& p = Begin();
    p.Set("LEVEL_NUMBER", level);
    p.Set("LEVEL_GAME_MODE", ModeText(gameMode));
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    p.Set("PREVIOUSLY_FAIL_COUNT", FailCount());
    p.Set("PLAYTIME_IN_SECONDS", playSeconds);
    Send("LEVEL_FAILED");
}

void AppEventManager::AppEvent_COIN_EARNED(int level, int amount, bool isNormal) {
    auto& p = Begin();
    p.Set("HOW_MANY_COIN", amount);
    p.Set("LEVEL_NUMBER", level);
    p.Set("EARNED_BY", isNormal ? "Normal" : "Bonus");
    Send("COIN_EARNED");
}

void AppEventManager::AppEvent_JEWEL_CONSUMED(Enum_JewelUseType category, int amount) {
    auto& p = Begin();
    p.Set("PLAYER_UID", UserId());
    p.Set("PLATFORM", DEVICE_PLATFORM_TEXT);
    // The episode code is asked for only when the data manager exists. SetNone keeps the key in
    // the map, so it goes out as "0" and does not vanish.
    if (DataManager::HasInstance())
        p.Set("EPISODE_NUMBER", DataManager::CurrentEpisodeCode());
    else
        p.SetNone("EPISODE_NUMBER");
    p.Set("LEVEL_NUMBER", CurrentLevel());
    p.Set("CATEGORY", EnumName(category));
    p.Set("HOW_MANY_JEWELS", amount);
    Send("JEWEL_CONSUMED");
}

void AppEventManager::AppEvent_EpisodeShare(int episodeNumber) {
    auto& p = Begin();
    p.Set("EPISODE_NUMBER", episodeNumber);
    p.Set("DEVICE_PLATFORM", DEVICE_PLATFORM_TEXT);
    // The event name differs from the method name; reports list it as SHARE_CLICKED.
    Send("SHARE_CLICKED");
}

void AppEventManager::AppEvent_SESSION_SOUND_CHECK(std::string_view place, int changeCount) {
    auto& p = Begin();
    p.Set("LEVEL_NUMBER", CurrentLevel());
    p.Set("WHERE_DID_YOU_CHANGED", place);
    p.Set("SOUND_CHANGED_STATUS", GetSoundStateForAppEvent());
    p.Set("DID_SOUND_CHANGED_COUNT", changeCount);
    // APPEVENT_SESSION_SOUND_SETTING sends this same event name with other keys: the place is
    // under WHERE_DID_YOU_CHANGED here and under SOUND_RECORD_SCENCE there, without a level or a
    // change count.
    Send("SESSION_SOUND_CHECK");
}

void AppEventManager::APPEVENT_SESSION_SOUND_SETTING(std::string_view place) {
    if (Already__SOUND_SETTING_SEND_ON_LOBBY) return;
    auto& p = Begin();
    p.Set("SOUND_RECORD_SCENCE", place);
    p.Set("SOUND_CHANGED_STATUS", GetSoundStateForAppEvent());
    Send("SESSION_SOUND_CHECK");
}

// --- attribution ----------------------------------------------------------------------------

void AppEventForAttribution::SendADEvent(std::string_view name) {
    // Goes out with no parameters and does not touch dicParam, so it can be sent while another
    // event is being filled.
    platform::Attribution::Instance().SendEvent(std::string(name), {});
}

void AppEventForAttribution::SendADEventImpression(std::string_view name, AD_TYPE kind) {
    // The kind of ad is the one parameter, sent as its enum name.
    platform::Attribution::Instance().SendEvent(std::string(name),
                                                {{"af_ad_type", std::string(EnumName(kind))}});
}

void AppEventForAttribution::SendCrossPromotionEvent(std::string_view name) {
    platform::Attribution::Instance().SendEvent(std::string(name), {});
}

} // namespace game
