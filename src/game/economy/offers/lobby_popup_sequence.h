#pragma once
// The popups on entering the lobby, one after another: starter pack, party-time introduction,
// piggy bank, event offer, cross-promotion. A due popup is shown and the sequence goes on when it
// closes; a step that is not due passes on at once; then the lobby's completion runs once.
#include "engine/scene/object.h"

#include <deque>
#include <functional>

namespace game {

class InitialPopUpSequenceController : public eng::Component {
public:
    void CheckStart(std::function<void()> onComplete);
    void RegisterAction(std::function<void()> action) { actionQueue.push_back(std::move(action)); }
    void Next();
    void Complete();
    static bool CanPopUpStartPackPopUp();
    void PopUpPiggyBank();

private:
    void CheckStartPackPopUp();
    void CheckPartyTimePopUp();
    void CheckPiggyBankPopUp();
    void CheckBlackFridayPopUp();
    void CheckCrossPromotionPopUp();
    // Shows the popup with Next as its closed action; false when it could not be shown.
    bool ShowWithNext(const char* templateName, bool queued);

    std::deque<std::function<void()>> actionQueue;
    std::function<void()> _onComplete;
};

} // namespace game
