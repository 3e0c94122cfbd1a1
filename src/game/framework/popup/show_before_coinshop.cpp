/*
 * Keeps a list of popup ids without duplicates and, on PushBeforePopups, adds the coin shop and
 * the ids that fit the scene to the POPUP_DEFINE queue.
 */
#include "game/framework/popup/show_before_coinshop.h"

#include "game/framework/game_state.h"
#include "game/framework/popup/popup_define.h"

#include <algorithm>

namespace game {

// The first entry for an id wins: adding 5 as LOBBY_ONLY and then as ALL leaves it LOBBY_ONLY.
void ShowBeforeCoinshop::AddPopup(int popupID, USE_POPUP_TYPE type) {
    bool listed = std::any_of(listPopupID.begin(), listPopupID.end(),
                              [popupID](const PopupInfo& p) { return p.popupID == popupID; });
    if (!listed) listPopupID.push_back({popupID, type});
}

void ShowBeforeCoinshop::RemovePopup(int popupID) {
    auto it = std::find_if(listPopupID.begin(), listPopupID.end(),
                           [popupID](const PopupInfo& p) { return p.popupID == popupID; });
    if (it != listPopupID.end()) listPopupID.erase(it);
}

void ShowBeforeCoinshop::PushBeforePopups() {
    POPUP_DEFINE::Add(POPUP_DEFINE::POPUP_COINSHOP);
    const int scene = GameGlobalData::CURRENT_SCENE;
    for (const PopupInfo& p : listPopupID) {
        // In a scene that is neither the lobby nor the in-game one, both tests let the id through.
        if (p.type == USE_POPUP_TYPE::INGAME_ONLY && scene == GameGlobalData::LOBBY_SCENE) continue;
        if (p.type == USE_POPUP_TYPE::LOBBY_ONLY && scene == GameGlobalData::INGAME_SCENE) continue;
        POPUP_DEFINE::Add(p.popupID);
    }
    isPushBeforePopups = true;
}

} // namespace game
