/*
 * Offers static helpers that are called through the class name, without an instance. Template
 * names and fixed values are constants, while text, time and level conversions work from their
 * arguments. Widgets come from a two-step lookup: CreateUI turns a UI name into a template name
 * through dicUITemplatePool, then instantiates that template and returns the wanted component.
 * That map is the one piece of mutable state held here, it is shared by all callers, and a name
 * has to be in it before CreateUI can find it. Lookup failures are reported through LogError and
 * come back as null, so callers test the pointer.
 */
#pragma once
// Number and time texts, time stamps, level and stage numbers, fixed analytics values, and the
// names of the effect templates the board spawns from its pools.
#include "engine/scene/static.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/routine.h"
#include "game/framework/singleton.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class GameUtils : public Singleton<GameUtils> {
public:
    // --- effect template names (spelled as the templates are registered) --------------------
    static constexpr const char* TEMPLATE_EFFECT_MOVER = "EffectMover";
    // These are constexpr pointers to literals, so they need no run-time construction and can be
    // used even while other static objects are being initialised. Compare them by content, for
    // instance through std::string_view; == on two const char* compares addresses.
    static constexpr const char* TEMPLATE_DUMMY_BLOCK = "DummyBlock";
    static constexpr const char* TEMPLATE_BASIC_BLOCK_MATCH = "FX_BlockCrush";
    static constexpr const char* TEMPLATE_BASIC_BLOCK_HINT = "FX_Hint";
    static constexpr const char* TEMPLATE_BLOCK_SPECIAL_GLOW = "FX_BlockSpecialGlow";
    static constexpr const char* TEMPLATE_BLOCK_2X2_CREATION = "FX_Block2x2Creation";
    static constexpr const char* TEMPLATE_BLOCK_2X2_ACTION = "FX_Block2x2ActionA";
    static constexpr const char* TEMPLATE_BLOCK_2X2_ACTION_TAIL = "FX_Block2x2ActionTail";
    static constexpr const char* TEMPLATE_BLOCK_2X2_ACTION_BOOM = "FX_Block2x2Boom";
    static constexpr const char* TEMPLATE_ROCKET_CREATION = "FX_BlockRocketCreation";
    static constexpr const char* TEMPLATE_ROCKET_CREATION_LEFT = "FX_BlockRocketCreationL";
    static constexpr const char* TEMPLATE_ROCKET_CREATION_RIGHT = "FX_BlockRocketCreationR";
    static constexpr const char* TEMPLATE_ROCKET_ACTION = "FX_BlockRocketAction";
    static constexpr const char* TEMPLATE_ROCKET_ACTION_LEFT = "FX_BlockRocketActionL";
    static constexpr const char* TEMPLATE_ROCKET_ACTION_RIGHT = "FX_BlockRocketActionR";
    // The text is the lookup key, so its spelling has to match the registered name letter for
    // letter, whatever the constant is called. Changing it on one side alone breaks the match.
    static constexpr const char* TEMPLATE_ROCKET_TRAIL = "FX_BlockRocetTail";
    static constexpr const char* TEMPLATE_TNT_CREATION = "FX_BlockTNTCreation";
    static constexpr const char* TEMPLATE_TNT_ACTION_BOOM = "FX_BlockTNTActionBoom";
    // The last letter of the key is the colour: R, O, Y, G, B, V or P. The A or B before it
    // separates two sets that cover the same seven colours, so a new colour needs an entry in
    // both.
    static constexpr const char* TEMPLATE_TNT_ACTION_A_RED = "FX_BlockTNTActionAR";
    static constexpr const char* TEMPLATE_TNT_ACTION_A_ORANGE = "FX_BlockTNTActionAO";
    static constexpr const char* TEMPLATE_TNT_ACTION_A_YELLOW = "FX_BlockTNTActionAY";
    static constexpr const char* TEMPLATE_TNT_ACTION_A_GREEN = "FX_BlockTNTActionAG";
    static constexpr const char* TEMPLATE_TNT_ACTION_A_BLUE = "FX_BlockTNTActionAB";
    static constexpr const char* TEMPLATE_TNT_ACTION_A_VIOLET = "FX_BlockTNTActionAV";
    static constexpr const char* TEMPLATE_TNT_ACTION_A_PINK = "FX_BlockTNTActionAP";
    static constexpr const char* TEMPLATE_TNT_ACTION_B_RED = "FX_BlockTNTActionBR";
    static constexpr const char* TEMPLATE_TNT_ACTION_B_ORANGE = "FX_BlockTNTActionBO";
    static constexpr const char* TEMPLATE_TNT_ACTION_B_YELLOW = "FX_BlockTNTActionBY";
    static constexpr const char* TEMPLATE_TNT_ACTION_B_GREEN = "FX_BlockTNTActionBG";
    static constexpr const char* TEMPLATE_TNT_ACTION_B_BLUE = "FX_BlockTNTActionBB";
    static constexpr const char* TEMPLATE_TNT_ACTION_B_VIOLET = "FX_BlockTNTActionBV";
    static constexpr const char* TEMPLATE_TNT_ACTION_B_PINK = "FX_BlockTNTActionBP";
    static constexpr const char* TEMPLATE_TURTLE_CREATION_RED = "FX_BlockTurtleCreationR";
    static constexpr const char* TEMPLATE_TURTLE_CREATION_ORANGE = "FX_BlockTurtleCreationO";
    static constexpr const char* TEMPLATE_TURTLE_CREATION_YELLOW = "FX_BlockTurtleCreationY";
    static constexpr const char* TEMPLATE_TURTLE_CREATION_GREEN = "FX_BlockTurtleCreationG";
    static constexpr const char* TEMPLATE_TURTLE_CREATION_BLUE = "FX_BlockTurtleCreationB";
    static constexpr const char* TEMPLATE_TURTLE_CREATION_VIOLET = "FX_BlockTurtleCreationV";
    static constexpr const char* TEMPLATE_TURTLE_CREATION_PINK = "FX_BlockTurtleCreationP";
    static constexpr const char* TEMPLATE_TURTLE_ACTION_A = "FX_BlockTurtleActionA";
    static constexpr const char* TEMPLATE_TURTLE_ACTION_B = "FX_BlockTurtleActionB";
    static constexpr const char* TEMPLATE_WILD_CREATION = "FX_BlockWildCreation";
    static constexpr const char* TEMPLATE_WILD_ACTION_A = "FX_BlockWildActionA";
    static constexpr const char* TEMPLATE_WILD_LINE = "FX_BlockWildLine";
    static constexpr const char* TEMPLATE_WILD_READY = "FX_BlockReady";
    static constexpr const char* TEMPLATE_WILD_BOOM = "FX_BlockWildBoom";
    static constexpr const char* TEMPLATE_ROCKLET_ROCKETACTionA = "FX_BlockRocketxRocketActionA";
    static constexpr const char* TEMPLATE_ROCKLET_ROCKETACTionB = "FX_BlockRocketxRocketActionB";
    static constexpr const char* TEMPLATE_ROCKLET_ROCKETACTionR = "FX_BlockRocetxRocetActionR";
    static constexpr const char* TEMPLATE_TNT_TURTLE_A = "FX_BlockTNTxTurtleAction";
    static constexpr const char* TEMPLATE_ROCKLET_TURTLEACTion = "FX_BlockRocketxTurtleAction";
    static constexpr const char* TEMPLATE_ROCKLET_TURTLEACTionL = "FX_BlockRocketxTurtleActionL";
    static constexpr const char* TEMPLATE_ROCKLET_TURTLEACTionR = "FX_BlockRocketxTurtleActionR";
    static constexpr const char* TEMPLATE_TNT_TNT_A = "FX_BlockTNTxTNTAction";
    static constexpr const char* TEMPLATE_TNT_TNT_B = "FX_BlockTNTxTNTActionBoom";
    static constexpr const char* TEMPLATE_TURTLE_TURTLE = "FX_BlockTurtlexTurtleAction";
    static constexpr const char* TEMPLATE_ONE_TRY_IN_GAME = "FX_OneTryIngame";
    // All 57, in the order above, for checks against the registered templates.
    static const std::vector<const char*>& EffectTemplateNames();

    using DateTime = std::chrono::system_clock::time_point;
    // A composite format in the .NET manner: argument 0 with group separators. The closing 0
    // forces at least one digit, so zero is shown as 0 and not as empty text.
    static constexpr const char* strCurrencyHeader = "{0:#,0}";

    // --- time stamps --------------------------------------------------------------------------
    static int ConvertToTimestamp(DateTime value);
    static int ConvertToTimestampHours(DateTime value);
    static float ConvertToTimestampDouble(DateTime value);
    static DateTime UnixTimeStampToDateTime(double seconds);

    // --- numbers and times as text ------------------------------------------------------------
    static std::string GetCurrencyNumberString(int value);
    // Takes amounts above 2147483647, which an int can't hold. With just these two overloads, a
    // long long or double argument is ambiguous and has to be cast by the caller.
    static std::string GetCurrencyNumberString(unsigned value);
    // "," before every group of three digits from the right: 1234567 -> 1,234,567.
    static std::string SetCommaText(long long _num);
    static std::string MakeHourTimeString(int restTime);
    static std::string SecToMinSec(int rawSec);
    static std::string SecToDHMS(int rawSec);
    static std::string SecToHM(int rawSec);
    static std::string SecToHour(int rawSec);
    static std::string RewardCountToString(int rewardCount);

    // --- levels, stages, the player -----------------------------------------------------------
    static int LevelToStage(int level);
    // From the player's current game level.
    static int GetAppEventHighestLevel(int currentGameLevel) { return currentGameLevel + 1; }
    static std::string GetAppEventHighestStage(int currentGameLevel);
    // The test is strict: with gameMaxLevel 100, level 100 still gives false and 101 is the first
    // to give true. The last level itself therefore doesn't count as reached while it is the
    // current one.
    static bool IsUserReachedMaxLevel(int currentGameLevel, int gameMaxLevel) {
        return currentGameLevel > gameMaxLevel;
    }
    static bool IsValidTVUID(std::string_view tvuid);

    // --- fixed analytics values ---------------------------------------------------------------
    static int GetPlayerHoursSinceLastSession() { return -100; }
    static int GetPlayerDaysSinceLastSession() { return -100; }
    static std::string GetAppEventPlayerUID() { return "N/A"; }
    static int GetAppEventCurrentLife() { return 1; }
    static std::string GetAppEventNowDayOfWeek();
    static std::string GetAppEventNowTime();
    static std::string GetAppEventNowLocalTime();

    // --- scene and templates ------------------------------------------------------------------
    static bool IsLobbyScene();
    static void ShowLoading(bool bShow) {}
    // Outside the lobby, shows or hides the board's blocker behind the older popups.
    static void ShowPopupBlocker(bool bShow);
    // Maps a UI name to the name of its template. The transparent comparator std::less<> lets find
    // take a string_view directly, without building a temporary std::string for each lookup.
    static inline eng::Static<std::map<std::string, std::string, std::less<>>>
        dicUITemplatePool; // name -> template
    // T is the component wanted from the new object, not the object's own type. It can't be
    // deduced from the arguments, so callers write CreateUI<SomeView>(name).
    template <class T> static T* CreateUI(std::string_view name) {
        auto it = dicUITemplatePool.find(name);
        // An unregistered name is logged and ends here, before anything has been instantiated.
        if (it == dicUITemplatePool.end()) {
            LogError("[PL UI] Create UI failed!! - " + std::string(name));
            return nullptr;
        }
        // The mapped value is passed on, not the name the caller gave; the two may differ, which
        // lets a UI name be pointed at another template without touching its callers.
        eng::Object* made = eng::Object::Instantiate(it->second);
        // A null from Instantiate is passed on without a log line, so a null result doesn't always
        // have a message to go with it.
        return made ? made->Get<T>() : nullptr;
    }
    static eng::Object* CreateFX(std::string_view name);
    // Index into the item icon list for an item id; an unknown id is logged and gives 0.
    static int GetItemIconIndex(int iid);
    // The icon type is left open because only the position in the list matters. An unknown id
    // resolves to index 0 and so yields the first icon, not null; null means that the list is too
    // short.
    template <class Icon> static const Icon* GetItemIcon(int iid, const std::vector<Icon>& itemIconImage) {
        int index = GetItemIconIndex(iid);
        // Casting the size to int keeps the comparison signed on both sides. With 12 icons, index
        // 11 passes and 12 is refused; an empty list refuses index 0 too, so the element access
        // below is not reached.
        if (index >= static_cast<int>(itemIconImage.size())) {
            LogError("[ERROR] item icon list has no entry " + std::to_string(index));
            return nullptr;
        }
        // Points into the caller's vector and owns nothing. It becomes invalid when that vector is
        // destroyed or reallocates, so don't pass a temporary list or keep the pointer across
        // changes to it.
        return &itemIconImage[index];
    }
    static void EarnItemByIID(int iid, int count) {}
    static bool IgnoreStartPack() { return false; }

    // --- routines, lists, log -----------------------------------------------------------------
    // Ends once `condition` has held on consecutive frames for more than `delay` unscaled seconds.
    static eng::Routine WaitFor(std::function<bool()> condition, float delay);
    // In place: for n from the length down to 2, swap n-1 with a uniform pick in 0..n-1.
    template <class T> static void Shuffle(std::vector<T>* list) {
        // A null list is ignored without a log line.
        if (!list) return;
        // Counting down with n > 1 covers empty and one-element lists, which skip the loop, and
        // keeps the unsigned n - 1 from wrapping. Positions from n upwards are final and are not
        // touched again.
        for (std::size_t n = list->size(); n > 1; --n) {
            // The upper bound is exclusive, and the pick must include n - 1 itself so that an
            // entry may stay where it is; leaving it out would rule out some orders. For four
            // entries the picks come from 0..3, 0..2 and 0..1, giving 4 * 3 * 2 = 24 equally
            // likely paths, one for each order.
            auto k = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(n)));
            std::swap((*list)[k], (*list)[n - 1]);
        }
    }
    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    // A second spelling that forwards to LogError, so both reach the same output.
    static void Logerror(std::string_view message) { LogError(message); }
};

} // namespace game
