#pragma once
// The process-wide popup stack: one popup on screen, the others waiting (queued, or pushed aside
// by a newer one) and shown last in, first out. Popups are made from templates registered with
// the world by name, as children of the scene's popup library.
#include "engine/scene/object.h"
#include "game/framework/log.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PopupBase;

class PopupManager {
public:
    static PopupManager& Instance();

    // Makes the popup and shows it at once, pushing the current one aside, or (with
    // showAfterActiveIsClosed while one is current) lets it wait until the current one has closed.
    // Null, with an error, when there is no library or the template is missing or no popup.
    eng::Object* ShowPopup(std::string_view templateName, bool showAfterActiveIsClosed,
                           bool showLighterBackground = false, bool readFromPool = false,
                           std::function<void(PopupBase&)> runBeforePlayIn = {},
                           bool showDarkBackground = true);
    template <class T>
    T* ShowPopup(std::string_view templateName, bool showAfterActiveIsClosed,
                 bool showLighterBackground = false, bool readFromPool = false,
                 std::function<void(PopupBase&)> runBeforePlayIn = {}, bool showDarkBackground = true);

    void ClosePopup(eng::Ref<PopupBase> popup);
    PopupBase* GetActivePopup() const;
    void ClearStackWithoutAnimation();
    void ClearAll();

    bool AreThereActivePopups = false;

    // Whether this component is a living popup that waits on the stack.
    bool IsWaiting(eng::InstanceId popup) const;
    std::size_t WaitingCount() const;
    // The error a close of a popup that is not in front writes.
    void LogCloseError() const;

private:
    PopupManager();
    void Kill(PopupBase& popup);
    void OnKilled(eng::Ref<PopupBase> popup);
    void DropDead();

    std::vector<eng::Ref<PopupBase>> _popups; // the top is the back
    eng::Ref<PopupBase> _currentPopup;
    TLog myLog;
};

template <class T>
T* PopupManager::ShowPopup(std::string_view templateName, bool showAfterActiveIsClosed,
                           bool showLighterBackground, bool readFromPool,
                           std::function<void(PopupBase&)> runBeforePlayIn, bool showDarkBackground) {
    eng::Object* made = ShowPopup(templateName, showAfterActiveIsClosed, showLighterBackground, readFromPool,
                                  std::move(runBeforePlayIn), showDarkBackground);
    if (!made) return nullptr;
    T* popup = made->Get<T>();
    if (!popup) myLog.LogError("the popup " + made->Name() + " is not of the class asked for");
    return popup;
}

} // namespace game
