#pragma once
// One operation per analytics event. Each clears the shared parameter map, fills it in the order
// the reports expect and hands it to the social service's app-event log. Nothing is stored or
// retried here: delivery is the service's business. Main thread only; the map is not guarded.
#include "engine/scene/hook.h"
#include "engine/scene/static.h"
#include "game/framework/log.h"
#include "game/services/ads/ad_types.h"
#include "game/services/analytics/app_event_params.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class Enum_JewelUseType;

enum class Enum_AppEvent_ButtonType {
    LevelStart = 0,
    BluePrint = 1,
    Episode = 2,
    Slot = 3,
    Jewel = 4,
    Life = 5,
    Object = 6,
    Option = 7,
    Episode_Special = 8,
    NA = 9,
};

std::string_view EnumName(Enum_AppEvent_ButtonType type);
std::string_view EnumName(Enum_JewelUseType type);

class AppEventManager {
public:
    static constexpr const char* DEVICE_PLATFORM_TEXT = "android";

    static inline eng::Static<AppEventParamMap> dicParam;
    static inline eng::Static<std::vector<std::string>> listParamKeys;
    static inline eng::Static<bool> isFirstPlay{false};
    static inline eng::Static<bool> AnalyticsSdkInitialized{false};
    static inline eng::Static<int> cutscentCounter{0};
    // One underscore after "Already": a double one is reserved in C++.
    static inline eng::Static<bool> Already__SOUND_SETTING_SEND_ON_LOBBY{false};

    // The goals still to collect in the level being played (the per-level state's remaining
    // count); the app sets it.
    static inline eng::Hook<int()> GoalCountSource{"AppEventManager::GoalCountSource"};

    static const TLog& myLog();

    // True for the whole of the first run after installation, false in every later run.
    static bool IsFirstPlay();
    // "BGM_ON" / "BGM_OFF", " / ", "SFX_ON" / "SFX_OFF" from the saved options.
    static std::string GetSoundStateForAppEvent();

    // None values go out as the text "0".
    static void SendEvent(std::string_view eventName, AppEventParamMap& parameters,
                          std::optional<float> valueToSum = std::nullopt);

    static void AppEvent_PP_POPUP_FUNNEL_M_1(std::string_view step);
    static void AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step step, Enum_AD_Type adType);
    static void AppEvent_REWARD_AD_WATCHING_COMPLETED(Enum_AD_Type adType);
    static void AppEvent_REWARD_AD_LOAD_FAILED(Enum_AD_Type adType);
    // `step` is the event name itself: "REWARD_AD_START_WAIT", ...
    static void AppEvent_REWARD_AD_WAIT_POPUP(std::string_view step, Enum_AD_Type adType);
    static void AppEvent_INTERSTITAL_AD_WATCHING_STARTED(Enum_AD_Type adType);
    static void AppEvent_OBJ_INSTALLED(int order, int episodeCode);
    static void AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType buttonType);
    static void AppEvent_OBJECT_CHANGE(int slotID, bool isPayer, int episodeNo);
    static void AppEvent_FIRST_SESSION_TIME(int seconds);
    static void AppEvent_INITIAL_LAUNCH_FUNNEL(std::string_view step);
    static void AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(int level, bool isStart);
    static void AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ(std::string_view step);
    static void AppEvent_LEVEL_STARTED(int level, int gameMode);
    static void AppEvent_LEVEL_CLEARED(int level, int gameMode, int coinTotal, int coinBonus,
                                       int playSeconds);
    static void AppEvent_LEVEL_FAILED(int level, int gameMode, int playSeconds);
    static void AppEvent_COIN_EARNED(int level, int amount, bool isNormal);
    static void AppEvent_JEWEL_CONSUMED(Enum_JewelUseType category, int amount);
    static void AppEvent_EpisodeShare(int episodeNumber);
    static void AppEvent_SESSION_SOUND_CHECK(std::string_view place, int changeCount);
    static void APPEVENT_SESSION_SOUND_SETTING(std::string_view place);

    // The network client's start-up check found the analytics service ready.
    static void MarkAnalyticsSdkInitialized();
};

// The attribution service's custom events, with the names the game sends.
struct AttributionInAppEvents {
    static constexpr const char* AD_REWARD_REQUESTED = "tv_ad_rv_requested";
    static constexpr const char* AD_REWARD_COMPLETED = "tv_ad_rv_completed";
    static constexpr const char* AD_IMPRESSION = "af_ad_impression";
    static constexpr const char* AD_INTERSTITIAL_REQUESTED = "tv_ad_interstitial_requested";
    static constexpr const char* CP_LOBBYICON_IMPRESSION = "af_LobbyIcon_Impression";
    static constexpr const char* CP_LOBBYICON_POPUP = "af_LobbyIcon_Popup";
    static constexpr const char* CP_LOBBYICON_POPUP_CLICK = "af_LobbyIcon_Popup_Click";
    static constexpr const char* CP_LIFE0_POPUP = "af_Life0_Popup";
    static constexpr const char* CP_LIFE0_POPUP_CLICK = "af_Life0_Popup_Click";
    static constexpr const char* CP_FAILTOLOBBY_POPUP = "af_FailtoLobby_Popup";
    static constexpr const char* CP_FAILTOLOBBY_POPUP_CLICK = "af_FailtoLobby_Popup_Click";
};

struct AppEventForAttribution {
    static void SendADEvent(std::string_view name);
    static void SendADEventImpression(std::string_view name, AD_TYPE kind);
    static void SendCrossPromotionEvent(std::string_view name);
};

} // namespace game
