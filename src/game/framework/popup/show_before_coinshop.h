#pragma once
// A list of popup ids queued ahead of the coin shop in the popup-id queue.
#include <vector>

namespace game {

enum class USE_POPUP_TYPE { ALL = 0, LOBBY_ONLY = 1, INGAME_ONLY = 2 };

struct PopupInfo {
    int popupID = 0;
    USE_POPUP_TYPE type = USE_POPUP_TYPE::ALL;
};

class ShowBeforeCoinshop {
public:
    std::vector<PopupInfo> listPopupID;
    bool isPushBeforePopups = false;

    void AddPopup(int popupID, USE_POPUP_TYPE type = USE_POPUP_TYPE::ALL);
    void RemovePopup(int popupID);
    bool IsBeforePopupExist() const { return !listPopupID.empty(); }
    // Queues the coin shop, then the listed ids that fit the current scene, in list order.
    void PushBeforePopups();
    bool IsBeforePopupsPushed() const { return isPushBeforePopups; }
    void ResetPushBeforePopupFlag() { isPushBeforePopups = false; }
};

} // namespace game
