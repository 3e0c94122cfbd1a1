#include "game/framework/popup/back_button_handler.h"

#include "engine/io/text_format.h"
#include "engine/ui/input.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/util/collection_util.h"

#include <algorithm>

namespace game {

namespace {
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }
} // namespace

void BackButtonHandler::OnCreated() { bBlockButton = true; }

void BackButtonHandler::RegisterEvent(eng::Callback<> action) {
    if (!action.IsSet()) return;
    if (LinqEx::Any(delegates, [&](const eng::Callback<>& c) { return c == action; })) return;
    delegates.push_back(std::move(action));
}

void BackButtonHandler::RemoveEvent(const eng::Callback<>& action) {
    if (!action.IsSet()) return;
    for (auto it = delegates.rbegin(); it != delegates.rend(); ++it)
        if (it->Id().receiver == action.Id().receiver) {
            delegates.erase(std::next(it).base());
            return;
        }
}

void BackButtonHandler::RemoveEventPop() {
    if (!delegates.empty()) delegates.pop_back();
}

void BackButtonHandler::RemoveAllEvents() {
    myLog.Log(eng::Format("[BackButtonHandler] RemoveAllEvents {0}", delegates.size()));
    delegates.clear();
}

void BackButtonHandler::ExecuteAll() {
    while (!delegates.empty()) {
        eng::Callback<> action = delegates.back();
        try {
            action();
        } catch (...) {
            eng::World::ReportException("BackButtonHandler.ExecuteAll");
        }
        // Most actions withdraw themselves; remove this one only if it is still listed, never
        // whatever happens to be last now.
        auto it = std::find(delegates.begin(), delegates.end(), action);
        if (it != delegates.end()) delegates.erase(it);
    }
}

void BackButtonHandler::StartBackButtonEvent() {
    bBlockButton = false;
    if (isInitialized) return;
    isInitialized = true;
    eng::StartRoutine(*this, Poll());
}

BackButtonHandler::Press BackButtonHandler::HandleBackPress() {
    PopupManager& popups = PopupManager::Instance();
    PopupBase* current = popups.GetActivePopup();
    if (current) {
        const std::string& name = current->Name();
        if (current->IgnoreBackButton() && !StartsWith(name, "ExitPopup") && !StartsWith(name, "ErrorPopup"))
            return Press::Ignored;
        // A forced update must not be closable, whoever unblocked the key meanwhile.
        if (StartsWith(name, PopupLibrary::kForceUpdatePopup)) return Press::Ignored;
    }

    // The newest action, passing over popups that wait on the stack: they keep theirs for when
    // they are shown.
    eng::Callback<> action = LinqEx::LastOrDefault(
        &delegates, [&](const eng::Callback<>& c) { return !popups.IsWaiting(c.Id().receiver); });
    if (action.IsSet()) {
        delegates.erase(std::next(std::find(delegates.rbegin(), delegates.rend(), action)).base());
        if (!action.ReceiverAlive()) {
            // Its window is gone: the press is used up, and nothing of the window is touched.
            popups.LogCloseError();
            return Press::RanAction;
        }
        try {
            action();
        } catch (...) {
            eng::World::ReportException("BackButtonHandler");
        }
        return Press::RanAction;
    }

    myLog.Log("종료 팝업 뜬다.");
    if (!current) {
        bool ingame = SceneController::ThisSceneName() == EnumSceneNames::Ingame_LandScape;
        std::string name = ingame ? PopupLibrary::kIngameOptionPopUp : PopupLibrary::kOptionPopup;
        if (auto* library = PopupLibrary::Instance())
            name = ingame ? library->IngameOptionPopUp : library->OptionPopup;
        popups.ShowPopup(name, true);
    } else if (StartsWith(current->Name(), "ExitPopup")) {
        current->Close();
    }
    return Press::Fallback;
}

eng::Routine BackButtonHandler::Poll() {
    // Real seconds: the wait is about presses of a hand, and must not stall while the game is paused.
    constexpr float kWait = 0.3f;
    for (;;) {
        if (bBlockButton || !eng::Input::BackPressed()) {
            co_await eng::NextFrame{};
            continue;
        }
        switch (HandleBackPress()) {
        case Press::Ignored:
            co_await eng::NextFrame{};
            break;
        case Press::RanAction:
            co_await eng::RealSeconds(kWait);
            break;
        case Press::Fallback:
            co_await eng::RealSeconds(kWait);
            co_await eng::NextFrame{};
            break;
        }
    }
}

} // namespace game
