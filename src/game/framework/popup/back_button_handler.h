#pragma once
// The back key (Escape) closes the topmost window: each window registers a back action when it
// opens, and a release of the key runs the newest one. With nothing registered and no popup in
// front it opens the scene's option popup. Dead until the first StartBackButtonEvent.
#include "engine/scene/callback.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"

#include <vector>

namespace game {

class BackButtonHandler : public Singleton<BackButtonHandler> {
public:
    static constexpr std::string_view kFullName = "VeskFramework.BackButtonHandler";

    void RegisterEvent(eng::Callback<> action);
    // Removes the newest action with the same owner (the operation is not compared).
    void RemoveEvent(const eng::Callback<>& action);
    void RemoveEventPop();
    void RemoveAllEvents();
    // Runs every action, newest first, until the list is empty.
    void ExecuteAll();
    void BlockBackButton(bool bSet) { bBlockButton = bSet; }
    bool IsBackButtonBlocking() const { return bBlockButton; }
    void StartBackButtonEvent();

    const std::vector<eng::Callback<>>& Events() const { return delegates; }
    bool IsInitialized() const { return isInitialized; }

    // What one release of the key did.
    enum class Press { Ignored, RanAction, Fallback };
    // The decision for one release, without the waits of the polling routine.
    Press HandleBackPress();

protected:
    void OnCreated() override;

private:
    eng::Routine Poll();

    bool bBlockButton = true;
    std::vector<eng::Callback<>> delegates; // oldest first
    bool isInitialized = false;
    TLog myLog{"BackButtonHandler", true};
};

} // namespace game
