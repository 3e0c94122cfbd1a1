/*
 * Declares process-wide state and constants as static members, so code reaches them by type name
 * without holding an instance. Server options arrive in their fields through the dispatch
 * functions, while the level state is public and written directly. Nothing here ties related
 * fields together, so a writer has to keep them in step itself. The two functions of
 * GameGlobalData cover only part of that state: one zeroes the quest counters at level start, the
 * other tracks failures. A small guard type releases the turn flag when its holder ends.
 */
#pragma once
// The four process-wide holders: the server's option table, the app's fixed values, named
// constants, and the mutable state of the level being played. They live for the whole process;
// the game restart does not reset them (World::ResetAll does, for tests).
#include "engine/io/record_fields.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/static.h"
#include "game/board/cells/cell_kinds.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Object;
}

namespace game {

// Left incomplete because shared_ptr accepts that; code that reads the members of an entry in
// collectList needs the full type.
struct CollectObject;

struct OptionInfo {
    int oid = 0;
    std::string option_value;
    ENG_FIELDS(oid, option_value)
};

struct LocalGameOption {
    int server_version = 0;
    bool Option_BGM = false;
    bool Option_SFX = false;
    ENG_FIELDS(server_version, Option_BGM, Option_SFX)
};

// Holds zero or false until an option with the matching id has been read, so 0 can mean either not
// received or sent as 0. A new field also needs a row in the option table, or DispatchOption
// ignores its id.
struct GameOptionInfo {
    static inline eng::Static<int> MaxLevel{0};
    static inline eng::Static<int> FinalEpisodeCode{0};
    static inline eng::Static<int> GameLevelVersion{0};
    static inline eng::Static<bool> Ad_interstitial_on{false};
    static inline eng::Static<bool> Piggy_on{false};
    static inline eng::Static<int> Piggy_start_level{0};
    static inline eng::Static<bool> Black_Friday_ON{false};
    static inline eng::Static<int> Black_Friday_Start_Level{0};
    static inline eng::Static<int> Language_ver{0};
    static inline eng::Static<int> Episode_thumb_ver{0};
    static inline eng::Static<int> recommend_booster_level{0};
    static inline eng::Static<int> recommend_ingameitem_level{0};

    static void InitGameOption(const std::vector<OptionInfo>& options);
    // A value that is not a decimal integer is logged and leaves the field as it was.
    static void DispatchOption(const OptionInfo& option);
};

// The path functions for move, save and clear test for CAREER and treat anything else as special,
// so a third kind would get the special paths until they are changed.
enum class EPISODE_TYPE { CAREER = 0, SPECIAL = 1 };

// Mixes build-time constants with values filled at run time: Version, CanvasScaleFactor and S3URL
// are Static and hold their defaults until something sets them.
struct DefineValues {
    static inline eng::Static<int> Version{0};
    static constexpr const char* DeviceType = "android";
    static const std::string& DeviceUniqueID();
    static inline eng::Static<float> CanvasScaleFactor{1.0f};

    // Ends in a slash, so a file name from below can be appended as it stands.
    static constexpr const char* DEF_CacheFolder = "KestranyLife/";
    static constexpr const char* DEF_UserInfoCacheFileName = "cacheUserInfo.dat";
    static constexpr const char* DEF_LevelDataCacheFileName = "cacheLevelData.dat";
    static constexpr const char* DEF_GameInfoCacheFileName = "cacheGameInfo.dat";
    static constexpr const char* DEF_EpisodeProgressCacheFileName = "cacheEpisodeProgress.dat";
    static constexpr const char* DEF_SpecialEpisodeProgressCacheFileName = "cacheSpecialEpisodeProgress.dat";
    static constexpr const char* DEF_AlteredDecorationSlotCacheFileName =
        "cacheAlteredDecorationSlotInfo.dat";
    static constexpr bool UserInfoCompression = false;
    static constexpr bool LevelDataCompression = false;
    static constexpr bool GameInfoCompression = false;
    static constexpr bool EpisodeProgressCompression = false;

    static constexpr int SlotItemShowingNum = 3;
    static constexpr int TutorialSortingOrderPlus = 50;
    static constexpr int MAX_LIFE = 4;
    static constexpr int MAX_LIFE_PRICE = 50;
    static constexpr int LIFE_GENERATION_TIME = 3600;
    static constexpr int DefaultDownloadFileCode = 10000;
    static constexpr int BOOSTER_UNLOCK_LEVEL = 30;
    static constexpr int ADD_COIN_LEVEL_SUCCESS_JEWEL_PRICE = 10;
    // The content server's base address, ending in "Gablemoor/"; set from the settings.
    static inline eng::Static<std::string> S3URL;
    static constexpr const char* BonusLifeKey = "BonusLifeKey";
    static constexpr const char* RentalFeePopupTutorial = "RentalFeePopupTutorial";

    // These are names in plain text: the compiler cannot catch a misspelt one, and the constant's
    // name is no sure guide to the text, as with BGM_PopUp_Level_Start, which names a jingle.
    static constexpr const char* BGM_Title = "BGM_Title";
    static constexpr const char* BGM_Ingame = "BGM_Ingame";
    static constexpr const char* BGM_PopUp_Level_Start = "kd_in_start_popup_jingle";
    static constexpr const char* BGM_PopUp_Level_Fail = "kd_in_popup_fail_jingle";
    static constexpr const char* BGM_PopUp_Level_Clear = "kd_in_popup_clear_jingle";
    static constexpr const char* SFX_LOBBY_OUTSIDE = "kestranylifel_ambience";
    static constexpr const char* SFX_LoginScene = "kestranylife_loading";
    static constexpr const char* SFX_PopupOpen = "kd_sfx_ui_common_popup_open";
    static constexpr const char* SFX_PopupClose = "kd_sfx_ui_common_popup_close";
    static constexpr const char* SFX_Click = "kd_sfx_ui_common_click";
    static constexpr const char* SFX_Slot_Drop = "kd_sfx_ui_deco_slot_drop_install";
    static constexpr const char* SFX_Slot_NotEnoughCoin = "kd_sfx_ui_deco_not_enough_coin";
    static constexpr const char* SFX_Slot_Click = "kd_sfx_ui_deco_choose_click";
    static constexpr const char* SFX_Cutscene_In = "kd_sfx_ui_common_tutorial_in";
    static constexpr const char* SFX_Cutscene_Out = "kd_sfx_ui_common_tutorial_out";
    static constexpr const char* SFX_UI_GET_GOAL_COMPLETE = "kd_sfx_ui_in_goal_complete";
    static constexpr const char* SFX_UI_ADD_MOVE_EFFECT = "kd_sfx_ui_in_moves_add";
    static constexpr const char* SFX_FINALE_GET_COIN = "kd_sfx_ui_in_moves_get_coin";
    static constexpr const char* SFX_FINALE = "kd_sfx_ui_in_finale";
    static constexpr const char* SFX_COIN_COLLECT = "kd_sfx_ui_coin_collect";
    static constexpr const char* SFX_PIGGY_FULL = "kd_sfx_piggy_full";
    static constexpr const char* SFX_LOBBY_PIGGY_ICON_GET = "kd_sfx_piggy_icon_jewel_get";
    static constexpr const char* SFX_PIGGY_JEWEL_IN = "kd_sfx_piggy_jewel_in";
    static constexpr const char* SFX_PIGGY_JEWEL_REJECT = "kd_sfx_piggy_jewel_reject";
    static constexpr const char* SFX_party_time_get = "kd_sfx_party_time_get_item";
    static constexpr const char* sfx_party_time_loss = "kd_sfx_party_time_get_lose";

    static const char* GetEpisodeMoveURI(EPISODE_TYPE type);
    static const char* GetEpisodeSaveURI(EPISODE_TYPE type);
    static const char* GetEpisodeClearURI(EPISODE_TYPE type);
    static const char* GetEpisodePrologueURI(EPISODE_TYPE type);
};

// The time constants are in seconds: 60 * 60 = 3600 for the hour and 24 * 3600 = 86400 for the
// day.
struct GameConstant {
    static constexpr int ONE_DAY = 86400;
    static constexpr int ONE_HOUR = 3600;
    static constexpr int ONE_MINUTE = 60;
    // Both markers are non-empty text, so a check for an empty string misses them; compare the
    // contents, not the pointers.
    static constexpr const char* EMPTY_TV_UID = "none";
    static constexpr const char* OFF_TV_UID = "off";
    static constexpr const char* POOL_GOODS = "PoolManager_GoodsEffect";
    static constexpr const char* TEMPLATE_GOODS = "FX_GoodsEarn";
    static constexpr const char* GOODS_TEMPLATE_HEART = "FX_LifeAcquireA";
    static constexpr const char* LOCALE_CODE = "locale_code_str";
    static constexpr const char* LOCALE_VERSION_FORMAT = "locale_version_{0}";
    static constexpr int LOCALE_NOT_EXIST = 0;
    static constexpr float LOCALE_DOWNLOAD_TIMEOUT = 10.0f;
    static constexpr int LOCALE_DOWNLOAD_RETRY_COUNT = 2;
    // Each entry ends in an underscore and is a prefix to complete, not a whole key. The order
    // runs from unhappiness at 0 to happiness at 3, so reordering changes what an index selects.
    static constexpr std::array<const char*, 4> TAMSEL_MENTS = {
        "Outgame_Description_Tamsel_Ment_Unhappiness_", "Outgame_Description_Tamsel_Ment_Bored_",
        "Outgame_Description_Tamsel_Ment_Pleasure_", "Outgame_Description_Tamsel_Ment_Happiness_"};
};

// There is no single reset here: InitQuestCount covers the quest counters and two more fields,
// while values such as NUMBER_OF_MOVES_USED, missCount or INGAME_STATE stay as they are until
// other code sets them.
struct GameGlobalData {
    // The level being played.
    static inline eng::Static<int> NowPlayLevel{0};
    // Starts at -1, which is none of the four modes below; 0 is GAME_SCORE, so zero does not mean
    // unset.
    static inline eng::Static<int> GAME_MODE{-1};
    static constexpr int GAME_SCORE = 0, GAME_COLLECT = 1, GAME_TILE = 2, GAME_POGOSTIC = 3;
    // Ownership is shared: clearing the list frees an entry only when no one else still holds it.
    static inline eng::Static<std::vector<std::shared_ptr<CollectObject>>> collectList;
    static inline eng::Static<int> star_point_1{0}, star_point_2{0}, star_point_3{0};
    static inline eng::Static<int> pocketBallCount{0};
    static inline eng::Static<int> NUMBER_OF_MOVES_USED{0};
    static inline eng::Static<int> NUMBER_OF_SHUFFLES{0};
    // Levels started since the app was launched.
    static inline eng::Static<int> sessionPlayCount{0};
    // Levels started from the level `ad_interstitial_play_unlock` on: the interstitial pacing.
    static inline eng::Static<int> currentInterstitialPlayCount{0};
    static inline eng::Static<int> ad_interstitial_play_unlock{0};
    static inline eng::Static<int> move5ItemCount{0};
    static inline eng::Static<bool> isQuestClearLevelPlus{false};
    // The last level there is; nothing sets it yet, so IsUserReachedMaxLevel is told it.
    static inline eng::Static<int> GameMaxLevel{0};
    // Quest counters: board code adds to them and the level start zeroes them; no decision reads
    // them during play.
    static inline eng::Static<int> quest_red_block_remove{0}, quest_orange_block_remove{0},
        quest_yellow_block_remove{0}, quest_green_block_remove{0}, quest_blue_block_remove{0},
        quest_purple_block_remove{0}, quest_pink_block_remove{0}, quest_rocket_create{0},
        quest_rocket_remove{0}, quest_boomerang_remove{0}, quest_tnt_remove{0}, quest_turtle_remove{0},
        quest_ufo_remove{0}, quest_random_remove{0}, quest_ballpool_remove{0}, quest_ufo_ufo_create{0},
        quest_boomerang_ufo_create{0}, quest_turtle_ufo_create{0}, quest_tnt_ufo_create{0},
        quest_rocket_ufo_create{0}, quest_boomerang_boomerang_create{0}, quest_rocket_boomerang_create{0},
        quest_boomerang_tnt_create{0}, quest_boomerang_turtle_create{0}, quest_rocket_rocket_create{0},
        quest_rocket_tnt_create{0}, quest_rocket_turtle_create{0}, quest_tnt_tnt_create{0},
        quest_tnt_turtle_create{0}, quest_turtle_turtle_create{0}, quest_ufo_use{0}, quest_netgun_use{0},
        quest_punchgun_use{0}, quest_sandshovel_use{0}, quest_crossdart_use{0}, quest_scissors_use{0},
        quest_over_mypoint{0}, quest_over_friends_point{0}, quest_cristal_trophy{0}, quest_gold_trophy{0};
    // Zeroes the quest counters, isQuestClearLevelPlus and move5ItemCount (at each level start).
    static void InitQuestCount();
    static inline eng::Static<std::string> mapToolData;
    static inline eng::Static<bool> isChallenge{false};
    static inline eng::Static<bool> isTreauseLevel{false};
    static inline eng::Static<std::string> randombox_default_string;
    // The default shows the form: two pairs joined by an underscore, with a colon inside each.
    static inline eng::Static<std::string> bunny_move_probability{"1:50_2:50"};

    // In-level run-time flags.
    static inline eng::Static<int> INGAME_STATE{0};
    // INGAME_STATE starts at 0, outside these four, so a fresh process is in none of them.
    static constexpr int GAME_START = 1, GAME_PLAY = 2, FINALE = 3, GAME_FAIL = 4;
    static inline eng::Static<bool> isUseInGameItem{false};
    static inline eng::Static<bool> isCheckItemTurn{false};
    static inline eng::Static<bool> isCheckingTurn{false};
    static inline eng::Static<bool> isDropStart{false};
    static inline eng::Static<std::vector<std::vector<int>>> dropAbleColor;
    static inline eng::Static<std::vector<ColorType>> randomColorList;
    static inline eng::Static<float> dropAccelate{18.0f};
    static inline eng::Static<float> dropMaxVelocity{10.0f};
    static inline eng::Static<float> dropFirstVelocity{2.0f};
    static inline eng::Static<int> missCount{0};
    static inline eng::Static<int> missMatchHintCount{0};
    static inline eng::Static<bool> isHint{true};
    static inline eng::Static<bool> isTutorial{false};
    // Starts true together with isTutorial false, which reads as no tutorial under way. The two
    // are independent fields, so code that changes one must see to the other.
    static inline eng::Static<bool> isTutorialFinished{true};
    // The finale banner has made way for the cannon finale.
    static inline eng::Static<bool> isFinale{false};
    static inline eng::Static<bool> isPunchGunTutorial{false}, isSandShovelGunTutorial{false},
        isCrossDartTutorial{false}, isNetGunTutorial{false}, isScissorsTutorial{false};
    // These references can outlast the objects they name, so test them before use: a Ref can be
    // empty.
    static inline eng::Static<eng::Ref<eng::Object>> PocketBallDestinationPosition,
        TopSpinDestinationPosition, PierrotDestinationPosition, PogoDestinationPosition;
    static inline eng::Static<int> lastFailedLevel{0}, lastFailedCount{0};
    // Runs across levels, unlike lastFailedCount: one failure on level 7 and then one on level 9
    // add 2 here but leave 1 there.
    static inline eng::Static<int> recommed_retry_count{0};
    // The level fail popup has shown for `gid`: one failure more since the last success, and
    // the run of failures of that level goes on or starts again at 1.
    static void CountLevelFail(int gid);

    // Other fields.
    static inline eng::Static<int> CURRENT_SCENE{0};
    static constexpr int LOBBY_SCENE = 1, INGAME_SCENE = 2;
    static inline eng::Static<bool> isEffect{true};
    static inline eng::Static<std::array<int, 4>> tamselFeelingDescCount{};
};

// Held by a routine that holds input back with isCheckingTurn: clears the flag when the routine
// ends, however it ends (at its last step, an early return, or stopped with its owner).
struct TurnCheckRelease {
    // Needed because declaring the copy constructor removes the implicit default one. It does not
    // set the flag: the routine sets isCheckingTurn itself.
    TurnCheckRelease() = default;
    // A copy would clear the flag when it died, while the original was still holding input back.
    // Deleting the copies also rules out moves.
    TurnCheckRelease(const TurnCheckRelease&) = delete;
    TurnCheckRelease& operator=(const TurnCheckRelease&) = delete;
    // Also runs when a stopped routine's frame is destroyed, so the guard must be a named local;
    // an unnamed temporary would clear the flag at the end of its own statement. The flag is no
    // counter: with two holders, the first to end releases it for both.
    ~TurnCheckRelease() { GameGlobalData::isCheckingTurn = false; }
};

} // namespace game
