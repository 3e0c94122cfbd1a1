/*
 * Carries a popup through its life: creation sets the shared POPUP_STATE to 1, the play-in moves
 * it to the centre and enables its buttons, Close hands it to the popup manager, and OnPopupClosed
 * sets the state back to 0. SimplePopup keeps its buttons disabled while it moves, so they work
 * only once it rests in the centre. The later classes replace single steps, such as adding a
 * closing action or leaving out the slide.
 */
#include "game/framework/popup/popup_base.h"

#include "engine/app/app.h"

#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/type_name.h"

#include <exception>

namespace game {

// --- PopupBase -----------------------------------------------------------------------------------

void PopupBase::PopupCreated() {
    POPUP_DEFINE::POPUP_STATE = 1;
    RegisterCloseButtonEvent(eng::Callback<>(this, &PopupBase::Close));
}

void PopupBase::Close() {
    // Undoes the registration made in PopupCreated before the manager takes over.
    UIObject::RemoveCloseButtonEvent();
    PopupManager::Instance().ClosePopup(this);
}

void PopupBase::OnPopupClosed() { POPUP_DEFINE::POPUP_STATE = 0; }

void PopupBase::HideSelf() { GetObject().SetActive(false); }
void PopupBase::ShowSelf() { GetObject().SetActive(true); }

// --- SimplePopup ---------------------------------------------------------------------------------

void SimplePopup::OnCreated() {
    myLog.emplace(TypeName(typeid(*this)), true);
    float screenHeight = static_cast<float>(eng::Screen::Height());
    // The nearest canvas above the popup gives the height in canvas units; the screen's height
    // serves only when no parent has one. A canvas 1440 high gives outPos.y = -2160.
    for (const eng::Object* o = GetObject().Parent(); o; o = o->Parent())
        if (const auto* canvas = o->Get<eng::Canvas>()) {
            screenHeight = canvas->CanvasSize().y;
            break;
        }
    outPos = {0.0f, -1.5f * screenHeight, 0.0f};
}

const TLog& SimplePopup::Logger() {
    // Makes the logger on first use if neither creation step has filled it yet.
    if (!myLog) myLog.emplace(TypeName(typeid(*this)), true);
    return *myLog;
}

void SimplePopup::EnableButtons(bool enabled) {
    for (auto& b : buttons)
        if (b) b->SetEnabled(enabled);
}

void SimplePopup::PopupCreated() {
    PopupBase::PopupCreated();
    SetFrameCreated(static_cast<int>(eng::Time::FrameCount()));
    EnableButtons(false);
    GetObject().SetLocalPosition(startPos);
}

void SimplePopup::PlayPopupInAnimation() { SlideIn(0.6f); }

void SimplePopup::SlideIn(float seconds) {
    _inAnimation.Kill(); // a second play-in starts over rather than racing the first
    eng::Ref<SimplePopup> self(this);
    _inAnimation = eng::Sequence::Create();
    _inAnimation
        .Append(eng::Tween::LocalMove(GetObject(), {0.0f, 0.0f, 0.0f}, seconds).SetEase(eng::Ease::OutExpo))
        .AppendCallback([self] {
            if (self) self->EnableButtons(true);
        })
        .SetTarget(*this);
    _inAnimation.OnComplete([self] {
        if (self) self->_inAnimation = {};
    });
}

eng::Sequence SimplePopup::PlayPopupOutAnimation() {
    // Without this the play-in could go on pulling the popup to the centre, and enable the buttons
    // again, while it slides out.
    if (_inAnimation.IsActive()) _inAnimation.Kill();
    EnableButtons(false);
    auto seq = eng::Sequence::Create();
    seq.Append(eng::Tween::LocalMove(GetObject(), outPos, 0.6f));
    return seq;
}

void SimplePopup::PlayPopupOutFast() {
    if (_inAnimation.IsActive()) _inAnimation.Kill();
    EnableButtons(false);
    GetObject().SetLocalPosition(startPos);
}

// --- DefaultPopup --------------------------------------------------------------------------------

void DefaultPopup::OnPopupClosed() {
    // Runs first, so POPUP_STATE is already 0 when the action starts; if the action opens another
    // popup, its 1 is not overwritten here.
    SimplePopup::OnPopupClosed();
    if (!OnPopupClosedAction) return;
    // An exception from the action ends in the log and does not reach the caller that is closing
    // the popup.
    try {
        OnPopupClosedAction();
    } catch (const std::exception& e) {
        Logger().LogError(std::string("Error OnPopupClosed : ") + e.what());
    } catch (...) {
        Logger().LogError("Error OnPopupClosed : unknown exception");
    }
}

// --- FullScreenPopup -----------------------------------------------------------------------------

void FullScreenPopup::PlayPopupInAnimation() {
    EnableButtons(true);
    PlayedIn();
}

eng::Sequence FullScreenPopup::PlayPopupOutAnimation() {
    EnableButtons(false);
    eng::Ref<FullScreenPopup> self(this);
    auto seq = eng::Sequence::Create();
    // The sequence has no steps; its completion alone moves the popup back to startPos.
    seq.OnComplete([self] {
        if (self) self->GetObject().SetLocalPosition(self->startPos);
    });
    return seq;
}

// --- ErrorPopup, ExitPopup -----------------------------------------------------------------------

void ErrorPopup::SetErrorMessage(std::string message, std::function<void()> onClose) {
    if (errorMessage)
        errorMessage->SetText(std::move(message));
    else
        Logger().LogError("errorMessage is not set: " + message);
    // Replaces any earlier action, and is set even when the label is absent.
    SetPopupClosedAction(std::move(onClose));
}

void ExitPopup::QuitApp() { eng::App::RequestQuitFromGame(); }

} // namespace game
