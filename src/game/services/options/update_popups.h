#pragma once
// The review popup (sends the player to the store page once an episode is finished) and the
// update popup the login scene shows when the server knows a newer app version. A forced update
// cannot be closed, and the back key does nothing while it is shown.
#include "game/framework/popup/popup_base.h"

#include <string>

namespace eng {
class Label;
}

namespace game {

class ReviewPopup : public DefaultPopup {
public:
    // The store's page of this app (a setting; empty until the app sets it).
    static void SetStorePage(std::string address);
    static const std::string& StorePage();

    void OnRateButton();
};

// What the server says of a newer version; nothing fills or reads it.
struct ForceUpdate {
    int version = 0;
    int force = 0;
    std::string title;
    std::string message;
    std::string link;
};

class ForceUpdatePopup : public SimplePopup {
public:
    eng::Ref<eng::Button> closeButton;
    eng::Ref<eng::Label> titleText, contextText;
    std::string storeURL;

    // `title` and `context` are term keys sent by the server.
    void Init(bool isForcePopup, const std::string& title, const std::string& context,
              const std::string& link);
    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override;
    // Opens the link (web and store addresses only); the popup stays.
    void OnOpenStore();

    bool IsForced() const { return forced_; }

    // The login scene's step: shows the popup and sets it up. Null when it cannot be shown.
    static ForceUpdatePopup* Open(bool isForcePopup, const std::string& title, const std::string& context,
                                  const std::string& link);

private:
    bool forced_ = false;
};

} // namespace game
