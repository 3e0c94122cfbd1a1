/*
 * Holds, as static members, one popup state number and one queue of ids that all users share. The
 * two are independent: queueing or taking an id leaves POPUP_STATE alone, and PopupBase writes it
 * when a popup is made or closed. The end of the vector is the front of the queue, so Add gives
 * the newest id the first turn. An id's number follows from its place in the enum.
 */
#pragma once
// Popup identifiers of the older in-game popups, the flag that tells the board a popup stands in
// front of it, and a queue of identifiers (its end is the next to be taken).
#include "engine/scene/static.h"
#include <vector>

namespace game {

struct POPUP_DEFINE {
    // Unscoped, so an id passes straight to the int parameters below without a cast.
    enum Id : int {
        // Returned when the queue is empty. 0 belongs to no id, so POPUP_STATE can use it for no
        // popup.
        POPUP_NONE = -1,
        POPUP_LEVELINFO = 1,
        // From here each id is one more than the line before: POPUP_ASKMOVE is 2, POPUP_COINSHOP
        // is 3. Inserting a name shifts the numbers of all later ones.
        POPUP_ASKMOVE,
        POPUP_COINSHOP,
        POPUP_CONNECTION,
        POPUP_INVITE,
        POPUP_ITEMUNLOCK,
        POPUP_LIFESHOP,
        POPUP_LOADING,
        POPUP_LOBBYITEMSHOP,
        POPUP_MESSAGE,
        POPUP_LOBBYOPTION,
        POPUP_RANKING,
        POPUP_SENDLIFE,
        POPUP_SENDMOVE,
        POPUP_ASKLIFE,
        POPUP_CONTINUE,
        POPUP_INGAMEOPTION,
        POPUP_INGAMEITEMSHOP,
        POPUP_ITEMUSE,
        POPUP_LEVELCLEAR,
        POPUP_LEVELFAIL,
        POPUP_FACEBOOKSUCCESS,
        POPUP_FULLLIFE,
        POPUP_INGAMESTART,
        POPUP_FACEBOOKLOGIN,
        POPUP_FREELIFE,
        POPUP_LEAGUERANKING,
        POPUP_LEAGUESTARTINFORM,
        POPUP_LEAGUEREWARDINFORM,
        POPUP_LEAGUETIERSTEPINFORM,
        POPUP_LEAGUEREWARD,
        POPUP_LEAGUERESULT,
        POPUP_LEAGUEREJOIN,
        POPUP_LEAGUEREWARDINFROM_NONBEGINNER,
        POPUP_LEAGUETIERSTEPINFORM_NONBEGINNER,
        POPUP_QUEST,
        POPUP_QUESTCONINUE,
        POPUP_BUNNYQUEST,
        POPUP_STARTERPACK,
        POPUP_REVIEW,
        POPUP_REVIEW_SORRY,
        POPUP_CROSSPROMOTION,
        POPUP_AD_REWARD,
        POPUP_AD_EXHAUSTED,
        POPUP_QUIT,
        POPUP_FORCEUPDATE,
        POPUP_MINIMAP,
        POPUP_TROPHYCONTEST,
        POPUP_ITEMRECOMMEND,
        POPUP_COINSALEINFO,
        POPUP_TREASURELEVELINFO,
        POPUP_TREASUREOPEN,
        POPUP_TREASURELEVELCLEAR,
        POPUP_TREASURELEVELFAIL,
        POPUP_TREASUREREWARDINFO,
        POPUP_TREASUREREWARD,
        POPUP_TREASURECONNECTION,
        POPUP_TREASUREEND,
        POPUP_TAMSELHAPPINESS,
        POPUP_FINDTOY,
        POPUP_TAMSELTUTORIAL,
        POPUP_DAILYTUTORIAL,
        POPUP_COINSHOP_AD,
        POPUP_QUESTREWARDMORE,
        POPUP_WELCOMEBACK,
        POPUP_TREASURECONTINUE,
        POPUP_ONE_CLEAR,
        POPUP_NOTICE,
        POPUP_IAP_FAIL,
        POPUP_IOS_PUSH_ASK,
        POPUP_GACHA,
        POPUP_COSTUME,
        POPUP_GACHA_TUTORIAL,
        POPUP_WELCOMEBACK_OVER7DAYS_REWARD,
        POPUP_WELCOMEBACK_OVER7DAYS_INFORM,
        POPUP_INVITEFRIENDS,
        POPUP_SHAREINTRO,
        POPUP_SHAREREWARD,
        POPUP_AWS_CHALLENGE_INFO,
        POPUP_AWS_CHALLENGE_PROGRESS,
        POPUP_AWS_CHALLENGE_REWARD,
        POPUP_PLAYTUTORIAL,
        POPUP_EVENT_SALE,
        POPUP_EVENT_SALE_COMPLETE,
        POPUP_OPTIMOVE_TARGETING,
        POPUP_CROWN_COMINGSOON,
        POPUP_CROWN_INFO,
        POPUP_CROWN_REWARD,
        POPUP_CROWN_RANKING,
        POPUP_SUCCESS_SHARE,
    };
    // Stops the build when an id added or removed further up shifts the last number; two swapped
    // names would still pass.
    static_assert(POPUP_SUCCESS_SHARE == 90);

    // 0: none in front; 1: a framework popup; otherwise the id of the older popup that is open.
    static inline eng::Static<int> POPUP_STATE{0};
    static inline eng::Static<std::vector<int>> listPopup;

    static void Add(int id);
    static void AddAndRemove(int id);
    // First means next to be taken, so the id goes to the end of the vector.
    static void AddFirst(int id) { AddAndRemove(id); }
    static void Insert(int index, int id);
    // Takes out one occurrence, the one with the lowest index; Insert can have put an id in twice.
    static void Remove(int id);
    static void Clear() { listPopup.clear(); }
    // Takes the id out, where PeekPopup leaves it in; with {4, 9} both give 9.
    static int GetNextPopup();
    static int PeekPopup() { return listPopup.empty() ? POPUP_NONE : listPopup.back(); }
    static int GetIndex(int id);
    static bool IsContain(int id) { return GetIndex(id) >= 0; }
    static bool IsEmpty() { return listPopup.empty(); }
    static int GetPopupCount() { return static_cast<int>(listPopup.size()); }
    static bool IsDisplayed() { return POPUP_STATE != 0; }
    static int GetNowPopupState() { return POPUP_STATE; }
    static void Log();
};

} // namespace game
