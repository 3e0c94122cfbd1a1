/*
 * Keeps one popup in front in `_currentPopup` and the others in `_popups`, whose back is shown
 * next. ShowPopup makes a popup from a template, then either queues it or puts it in front and
 * pushes the current one aside. ClosePopup hands the front popup to Kill, which starts its way
 * out, and OnKilled later destroys it and brings up the next waiting one. The references can go
 * dead when a popup is destroyed elsewhere, so OnKilled sweeps the stack before it asks whether it
 * is empty.
 */
#include "game/framework/popup/popup_manager.h"

#include "engine/audio/audio.h"
#include "engine/scene/static.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/tween.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/sound/ui_click_sound.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {
eng::Static<std::unique_ptr<PopupManager>> instance;
} // namespace

PopupManager::PopupManager()
    : myLog("PopupManager", true) {}

PopupManager& PopupManager::Instance() {
    if (!instance) instance.reset(new PopupManager());
    return *instance;
}

PopupBase* PopupManager::GetActivePopup() const { return _currentPopup.Get(); }

// Id 0 stands for no popup. Dead references are passed over before their id is read.
bool PopupManager::IsWaiting(eng::InstanceId popup) const {
    if (popup == 0) return false;
    return std::any_of(_popups.begin(), _popups.end(),
                       [popup](const auto& p) { return p && p.Id() == popup; });
}

// Counts living popups only, so the result can be lower than `_popups.size()` until DropDead has
// run.
std::size_t PopupManager::WaitingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_popups.begin(), _popups.end(), [](const auto& p) { return !!p; }));
}

void PopupManager::LogCloseError() const { myLog.LogError("Can't close popup! Not latest popup."); }

void PopupManager::DropDead() {
    std::erase_if(_popups, [](const eng::Ref<PopupBase>& p) { return !p; });
}

eng::Object* PopupManager::ShowPopup(std::string_view templateName, bool showAfterActiveIsClosed,
                                     bool showLighterBackground, bool readFromPool,
                                     std::function<void(PopupBase&)> runBeforePlayIn,
                                     bool showDarkBackground) {
    PopupLibrary* library = PopupLibrary::Instance();
    if (!library) {
        myLog.LogError("no popup library in this scene to show " + std::string(templateName));
        return nullptr;
    }
    if (showDarkBackground) library->ShowPopupBackground(showLighterBackground, 0.3f, 0.0f);
    AreThereActivePopups = true;

    // A missing template or one without a popup leaves things as they were, with an error.
    auto undo = [this, library] {
        // With another popup still in front or waiting, the mark and the background stay on for
        // it.
        if (!_currentPopup && WaitingCount() == 0) {
            AreThereActivePopups = false;
            library->HidePopupBackground();
        }
    };
    eng::Object* made = eng::Object::Instantiate(templateName, &library->GetObject());
    if (!made) {
        myLog.LogError("no popup template " + std::string(templateName));
        undo();
        return nullptr;
    }
    PopupBase* popup = made->Get<PopupBase>();
    if (!popup) {
        myLog.LogError("the template " + std::string(templateName) + " has no popup component");
        eng::Object::Destroy(made);
        undo();
        return nullptr;
    }
    // No pool is kept: a pooled popup is a fresh instance at the origin.
    if (readFromPool) made->SetLocalPosition(glm::vec3(0.0f));
    popup->PopupCreated();

    PopupBase* current = _currentPopup.Get();
    if (current && showAfterActiveIsClosed) {
        // The queued popup has had PopupCreated but gets no opening sound or play-in yet. Say A is
        // in front, B pushes it aside and C is then queued: `_popups` holds A, C, so closing B
        // brings C, and closing C brings A.
        _popups.emplace_back(popup);
        return made;
    }

    eng::Sequence pushedAside;
    bool keptSequence = false;
    if (current) {
        // A popup made in this very frame goes out the fast way and leaves no sequence to wait
        // for, so the new one plays in at once.
        if (current->FrameCreated() == static_cast<int>(eng::Time::FrameCount())) {
            current->PlayPopupOutFast();
        } else {
            pushedAside = current->PlayPopupOutAnimation();
            keptSequence = true;
        }
        _popups.emplace_back(current);
    }

    UIClickSound::PopupSoundPlayed();
    eng::Audio::Play(DefineValues::SFX_PopupOpen);
    // Set before the callback runs, so GetActivePopup already gives the new popup to whatever the
    // callback calls.
    _currentPopup = popup;
    if (runBeforePlayIn) runBeforePlayIn(*popup);

    if (keptSequence) {
        // The popup in front when the slide ends plays in; none when it was closed meanwhile.
        pushedAside.OnComplete([] {
            if (PopupBase* now = Instance().GetActivePopup()) now->PlayPopupInAnimation();
        });
    } else {
        popup->PlayPopupInAnimation();
    }
    return made;
}

void PopupManager::ClosePopup(eng::Ref<PopupBase> popup) {
    // The close sound plays for every close, also one that then changes nothing.
    UIClickSound::PopupSoundPlayed();
    eng::Audio::Play(DefineValues::SFX_PopupClose);
    if (popup && popup->closing_) {
        // Already on its way out: a second close changes nothing.
        LogCloseError();
        return;
    }
    // A waiting popup is refused with the error and stays on the stack; a null reference gets the
    // error too.
    if (popup && _currentPopup == popup)
        Kill(*popup);
    else
        LogCloseError();
}

// The closing mark makes a second ClosePopup return early. `_currentPopup` is emptied now and not
// when the animation ends, so a ShowPopup during the slide finds nothing to push aside and cannot
// put the dying popup on the stack. The callback holds a Ref because the popup may be gone by
// then.
void PopupManager::Kill(PopupBase& popup) {
    popup.closing_ = true;
    eng::Sequence out = popup.PlayPopupOutAnimation();
    _currentPopup.Reset();
    eng::Ref<PopupBase> ref(popup);
    out.OnComplete([ref] { Instance().OnKilled(ref); });
}

void PopupManager::OnKilled(eng::Ref<PopupBase> popup) {
    DropDead();
    PopupLibrary* library = PopupLibrary::Instance();
    // A popup shown while this one slid out keeps its background and the mark.
    if (!_currentPopup) {
        if (_popups.empty()) AreThereActivePopups = false;
        if (library) library->HidePopupBackground();
    }
    if (popup) {
        // An exception from the popup's own hook is reported and goes no further, so the popup is
        // still destroyed and the next one still gets its turn.
        try {
            popup->OnPopupClosed();
        } catch (...) {
            eng::World::ReportException("PopupManager.OnPopupClosed");
        }
        eng::Object::Destroy(popup->ObjectPtr());
    }
    // The board must not take swaps through a popup that is still, or now, in front.
    if (_currentPopup) POPUP_DEFINE::POPUP_STATE = 1;

    // Asked again because OnPopupClosed may have shown a popup or cleared the stack. The second
    // DropDead removes waiting popups that died meanwhile, so the back taken below is alive.
    if (!_currentPopup && AreThereActivePopups) {
        DropDead();
        if (_popups.empty()) {
            AreThereActivePopups = false;
            return;
        }
        PopupBase* next = _popups.back().Get();
        _popups.pop_back();
        _currentPopup = next;
        POPUP_DEFINE::POPUP_STATE = 1;
        if (library) library->ShowPopupBackground(false, 0.3f, 0.0f);
        next->PlayPopupInAnimation();
    }
}

void PopupManager::ClearStackWithoutAnimation() {
    while (!_popups.empty()) {
        // Taken off the stack before it is destroyed, so code that runs during the destruction no
        // longer finds it there.
        eng::Ref<PopupBase> p = _popups.back();
        _popups.pop_back();
        if (p) eng::Object::Destroy(p->ObjectPtr());
    }
    if (auto* library = PopupLibrary::Instance()) library->HidePopupBackground();
    if (!_currentPopup) AreThereActivePopups = false;
}

// Drops the waiting popups first, then the front one, with no way-out animation, close sound or
// OnPopupClosed call from here.
void PopupManager::ClearAll() {
    ClearStackWithoutAnimation();
    if (_currentPopup) eng::Object::Destroy(_currentPopup->ObjectPtr());
    _currentPopup.Reset();
    _popups.clear();
    AreThereActivePopups = false;
}

} // namespace game
