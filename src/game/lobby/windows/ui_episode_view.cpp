/*
 * Moves the episode view out of the way of the design window and keeps the career and special
 * screens in step with their toggles. The view reacts to the open and close signals that the
 * design window sends, sliding up or down by the slot's height on screen and back to zero. The
 * broker turns a toggle into opening one screen and switching off the other, and shows the toggle
 * pair once progress allows it. The button reads the same progress records for its badge.
 */
#include "game/lobby/windows/ui_episode_view.h"

#include "engine/render/screen.h"
#include "engine/time/tween.h"
#include "engine/ui/toggle.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/signals.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/windows/episode_select.h"

namespace game {

using OpenSignal = SignalManager<const DecorationItemSlot*>;
using CloseSignal = SignalManager<bool>;

void UIEpisodeView::OnStart() {
    OpenSignal::AddListener(SignalTypes::OPEN_SLOT_WINDOW,
                            OpenSignal::Listener(this, &UIEpisodeView::CheckMoveUpAndDown));
    CloseSignal::AddListener(SignalTypes::CLOSE_SLOT_WINDOW,
                             CloseSignal::Listener(this, &UIEpisodeView::CheckReturnDefaultPos));
    listening_ = true;
}

void UIEpisodeView::OnDisable() { StopListening(); }

void UIEpisodeView::StopListening() {
    // Makes a second call harmless, and a view disabled before it started has nothing to remove.
    if (!listening_) return;
    listening_ = false;
    // No handle was kept from OnStart, so the listener is named again by the same object and
    // method.
    OpenSignal::RemoveListener(SignalTypes::OPEN_SLOT_WINDOW,
                               OpenSignal::Listener(this, &UIEpisodeView::CheckMoveUpAndDown));
    CloseSignal::RemoveListener(SignalTypes::CLOSE_SLOT_WINDOW,
                                CloseSignal::Listener(this, &UIEpisodeView::CheckReturnDefaultPos));
}

void UIEpisodeView::ClearSlots() {
    if (!mySlotList) return;
    // The list is shared with a window, so it is copied and emptied before a widget is destroyed.
    // Code reached from a destruction then finds an empty list, not half-dead widgets.
    SlotList doomed = *mySlotList;
    mySlotList->clear();
    for (auto& widget : doomed)
        if (widget) eng::Object::Destroy(widget->ObjectPtr());
}

bool UIEpisodeView::CanMoveByFactor() {
    // The casts matter: in whole numbers 1024 / 768 would be 1. A 4:3 screen gives 1.333 and stays
    // put; 16:9 gives 1.78 and may move.
    return static_cast<float>(eng::Screen::Width()) / static_cast<float>(eng::Screen::Height()) > 1.34f;
}

void UIEpisodeView::CheckMoveUpAndDown(const DecorationItemSlot* const& slot) {
    if (!slot || !CanMoveByFactor()) return;
    float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    // The part of a 1440 high picture that does not fit when the screen is scaled to 1920 wide. At
    // 1920 x 1080 that is 1440 - 1080 = 360. The ratio test above keeps it positive, since 1920 /
    // 1.34 is about 1433.
    float e = 1440.0f - (1920.0f / w) * h;
    float y = slot->iconPos.y;
    float to = 0.0f;
    // A slot in the middle half needs no move. At 1080 high, a slot below -270 lifts the view by
    // 180, one above 270 lowers it by 180, and the rest bring it to 0.
    if (y < -0.25f * h)
        to = e * 0.5f;
    else if (y > 0.25f * h)
        to = -e * 0.5f;
    eng::Tween::AnchorPosY(GetObject(), to, 0.5f);
}

void UIEpisodeView::CheckReturnDefaultPos(const bool&) {
    // Confirm and cancel both bring the view back, so the flag is ignored. A view already at rest
    // starts no tween.
    if (GetObject().Rect().anchoredPosition.y != 0.0f) eng::Tween::AnchorPosY(GetObject(), 0.0f, 0.5f);
}

// --- broker -------------------------------------------------------------------------------------------

void UIEpisodeWindowBroker::OnCreated() {
    // Hidden until CheckSpecialEpisodeEnterEnable has looked at the progress.
    if (toggleGroup) toggleGroup->SetActive(false);
}

void UIEpisodeWindowBroker::OnStart() {
    EventDispatcher::Listener close(this, &UIEpisodeWindowBroker::closeToggleGroup);
    for (EventDispatcher* c : {static_cast<EventDispatcher*>(careerEpisodeWindowController.Get()),
                               static_cast<EventDispatcher*>(specialEpisodeWindowController.Get())}) {
        if (!c) continue;
        // Removing first leaves one subscription per controller even if this listener was already
        // there.
        c->RemoveEventListener(EventDispatcher::CLOSE, close);
        c->AddEventListener(EventDispatcher::CLOSE, close);
    }
}

void UIEpisodeWindowBroker::closeToggleGroup(const std::string&) {
    if (toggleGroup) toggleGroup->SetActive(false);
}

void UIEpisodeWindowBroker::OnToggleSelet(eng::Toggle* toggle) {
    // A toggle being turned off is ignored; the one turned on does the work for both.
    if (!toggle || !toggle->IsOn()) return;
    auto* kind = toggle->GetObject().Get<UIToggleEpisodeType>();
    // A toggle without a UIToggleEpisodeType counts as career.
    if (kind && kind->episodeType == EPISODE_TYPE::SPECIAL) {
        if (specialEpisodeWindowController) specialEpisodeWindowController->OpenEpisodeWindow();
        if (careerEpisodeWindowController) careerEpisodeWindowController->SetActive(false);
    } else {
        if (careerEpisodeWindowController) careerEpisodeWindowController->OpenEpisodeWindow();
        if (specialEpisodeWindowController) specialEpisodeWindowController->SetActive(false);
    }
    // Comes last, so the pair's visibility follows the progress even if a CLOSE heard during the
    // switch has just hidden it.
    CheckSpecialEpisodeEnterEnable();
}

void UIEpisodeWindowBroker::CheckSpecialEpisodeEnterEnable() {
    auto* career = DataManager::EpisodeProgress();
    auto* special = DataManager::SpecialEpisodeProgress();
    // Both records must be there. A career maximum of 10011 keeps the pair hidden; 10012 shows it,
    // provided finalEpisodeCode is at least 1.
    bool show = career && special && GetMyMaxEpisodeCode(*career) >= 10012 && special->finalEpisodeCode >= 1;
    if (toggleGroup) toggleGroup->SetActive(show);
}

void UIEpisodeWindowBroker::CheckCurrentEpisodeType() {
    bool special = DataManager::CurrentEnteredEpisodeType == EPISODE_TYPE::SPECIAL;
    eng::Toggle* on = special ? specialToggle.Get() : careerToggle.Get();
    eng::Toggle* off = special ? careerToggle.Get() : specialToggle.Get();
    // Turned with notice, so that the toggle's listeners (its new badge among them) hear it. A real
    // change already opens the window through them; only an unchanged toggle needs the open here.
    bool wasOn = on && on->IsOn();
    // Its notice finds IsOn false in OnToggleSelet and is dropped there, so turning this one off
    // opens nothing.
    if (off) off->SetIsOn(false);
    if (on) on->SetIsOn(true);
    if (wasOn) OnToggleSelet(on);
}

void UIEpisodeWindowBroker::OnEpisodeWindowOpen() {
    CheckCurrentEpisodeType();
    // Needed although OnToggleSelet checks too: with a toggle reference missing, the call above
    // may never get there.
    CheckSpecialEpisodeEnterEnable();
}

void UIButtonOpenEpisodeWidnow::CheckExistNewEpisode() {
    auto* career = DataManager::EpisodeProgress();
    auto* special = DataManager::SpecialEpisodeProgress();
    // A record that is not there counts as having nothing new.
    bool isNew = (career && HasNewEpisode(*career)) || (special && HasNewEpisode(*special));
    if (iconNew) iconNew->SetActive(isNew);
}

void UIButtonOpenEpisodeWidnow::OnClick() {
    // Hides the badge on screen and leaves the progress alone, so the next CheckExistNewEpisode
    // may show it again.
    if (iconNew) iconNew->SetActive(false);
}

} // namespace game
