/*
 * Runs one start-booster button and the icon that flies to a block. Init rebuilds the button each
 * time it is enabled or its shop closes: lock and count are read again, the old queue entry is
 * removed, and a pick from the recommendation popup is replayed as a tap. A tap then cancels,
 * selects or opens the shop, and SetUse and Cancel keep the check mark, the count text and the
 * LobbyToLevel() queue in step. The flight routines share Arrive, which places the icon, calls
 * back and returns it to its pool.
 */
#include "game/ingame_ui/boosters/ui_booster.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/time/clock.h"
#include "engine/time/tween.h"
#include "game/board/live/image_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/log.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/time_manager.h"
#include "game/ingame_ui/boosters/booster_popups.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/tutorial/tutorial_overlays.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

// Also the key of the booster's timer in TimeManager, so changing a string here cuts the button
// off from its countdown.
const char* UIBooster::Name(BOOSTER_IID id) {
    switch (id) {
    case BOOSTER_IID::ROCKET:
        return "ROCKET";
    case BOOSTER_IID::TNT:
        return "TNT";
    case BOOSTER_IID::WILD:
        return "WILD";
    }
    return "?";
}

void UIBooster::Init() {
    _isOn = false;
    Show(iconFree, false);
    CheckLock();
    UpdateCount();
    // A popup closed without starting left its pick queued; this button starts unselected, so
    // its queue entry must go too, or a booster nobody picked is spent.
    LobbyToLevel().RemoveBooster(iid);
    // Has to follow RemoveBooster, because replaying the pick queues this booster again, and
    // CheckLock, because OnSelectBooster reads _isLock.
    CheckRecommendFromRecommendPopUp();
    SetPartyTimeMode();
}

void UIBooster::CheckLock() {
    std::optional<int> unlock = ingame_ui::UnlockLevel(IidToInt());
    // A booster with no item-table row stays locked.
    _isLock = !unlock || ingame_ui::StoredLevel() < *unlock;
    Show(goLock, _isLock);
    Show(goIconCheck, _isOn);
}

void UIBooster::UpdateCount() {
    Show(goCount, !_isLock);
    if (txtCount) txtCount->SetText(std::to_string(ingame_ui::OwnedCount(IidToInt())));
}

void UIBooster::OnSelectBooster() {
    TLog("UIBooster").Log(Name(iid));
    // Tested before lock and countdown, so a selected booster can be taken back in either state.
    if (_isOn) return Cancel();
    if (_isLock || _canUseTimeLimit) return;
    if (ingame_ui::OwnedCount(IidToInt()) >= 1 || IsTutorialMode()) return SetUse();
    PopUpBoosterShop();
}

void UIBooster::SetUse() {
    _isOn = true;
    Show(goIconCheck, true);
    START_BOOSTER_DATA data;
    data.iid = iid;
    if (IsTutorialMode()) {
        tutorialView_->CompleteTutorial();
        data.IsTutorial = true;
    } else if (txtCount) {
        // A preview only: with 3 owned the text shows 2, and Cancel rereads the owned count and
        // shows 3 again.
        txtCount->SetText(std::to_string(ingame_ui::OwnedCount(IidToInt()) - 1));
    }
    Show(iconFree, false);
    LobbyToLevel().AddBooster(data);
}

void UIBooster::Cancel() {
    _isOn = false;
    Show(goIconCheck, false);
    if (txtCount) txtCount->SetText(std::to_string(ingame_ui::OwnedCount(IidToInt())));
    if (IsTutorialMode()) Show(iconFree, true);
    LobbyToLevel().RemoveBooster(iid);
}

void UIBooster::SetTutorialMode(BoosterTutorialView* view) {
    tutorialView_ = view;
    Show(goCount, false);
    Show(iconFree, true);
}

void UIBooster::SetLimitTime() {
    // Truncated to whole seconds, so 0.9 s left counts as ended.
    const int seconds = static_cast<int>(TimeManager::getRemainTime(Name(iid)));
    if (seconds < 1) {
        Show(limitTimeObject, false);
        Show(goCount, true);
        _canUseTimeLimit = false;
        return;
    }
    // An ended countdown has dropped its listeners: register afresh, never twice.
    StopListening();
    TimeManager::AddTickListener(Name(iid), TimeCounter::ListenerDelegate(this, &UIBooster::TickLimitTime));
    listening_ = true;
    Show(limitTimeObject, true);
    Show(goCount, false);
    std::string text;
    if (txtTime) txtTime->SetText(TimeManager::parseHourMinSec(seconds, text));
    _canUseTimeLimit = true;
}

void UIBooster::TickLimitTime(float remaining) {
    std::string text;
    if (txtTime)
        txtTime->SetText(TimeManager::parseHourMinSec(std::max(0, static_cast<int>(remaining)), text));
    if (remaining <= 0.0f) _canUseTimeLimit = false;
}

void UIBooster::StopListening() {
    if (!listening_) return;
    // Rebuilt from the same name, object and method as in SetLimitTime, so iid must not change
    // while listening_ is true.
    TimeManager::RemoveTickListener(Name(iid),
                                    TimeCounter::ListenerDelegate(this, &UIBooster::TickLimitTime));
    listening_ = false;
}

void UIBooster::OnDisable() {
    tutorialView_.Reset();
    StopListening();
}

void UIBooster::OnDestroyed() { StopListening(); }

void UIBooster::PopUpBoosterShop() {
    PopupLibrary* lib = PopupLibrary::Instance();
    // The method hides the popup class of the same name, hence the game:: qualifier.
    auto* shop = PopupManager::Instance().ShowPopup<game::PopUpBoosterShop>(
        lib ? lib->PopUpBoosterShop : "PopUpBoosterShop", false);
    if (!shop) return;
    shop->SetIID(IidToInt());
    eng::Ref<UIBooster> self(*this);
    shop->SetPopupClosedAction([self] {
        // The shop may have changed the owned count, so the whole button is set up again.
        if (self) self->Init();
    });
}

void UIBooster::Shake() {
    eng::Object& o = GetObject();
    eng::Tween::KillTarget(o);
    eng::Tween::ShakePosition(o, ShakeDuration, {ShakeStrength, ShakeStrength}, ShakeVibrato, ShakeRandomness,
                              false);
}

void UIBooster::CheckRecommendFromRecommendPopUp() {
    QuillmereGlobalDataStorage& store = LobbyToLevel();
    if (store.recommendBoosetIID != IidToInt()) return;
    // Cleared before the tap is replayed, so a later Init does not repeat it. Init has set _isOn
    // to false, so the tap cannot act as a cancel; for an unlocked booster with none owned it can
    // open the shop.
    store.recommendBoosetIID = 0;
    OnSelectBooster();
}

void UIBooster::SetPartyTimeMode() {
    // PartyTimeStep is the lowest step that grants the booster: a button set to 2 is skipped at
    // step 1 and served at 2 and 3. The toggle stays as it is.
    if (!ingame_ui::PartyTimeOn() || ingame_ui::PartyTimeStep() < PartyTimeStep) return;
    START_BOOSTER_DATA data;
    data.iid = iid;
    data.IsPartyTime = true;
    LobbyToLevel().AddPartyTimeBooster(data);
}

// --- the flying icon -------------------------------------------------------------------------

void FxOneTryBooster::SetIcon(int boosterType) {
    if (imgIcon) ImageManager::Set(imgIcon.Get(), "BoosterItemImage", boosterType);
}

void FxOneTryBooster::MoveToPosition(glm::vec3 targetWorldPos, float speed, std::function<void()> onArrive) {
    eng::StartRoutine(*this, moveTo(targetWorldPos, speed, std::move(onArrive)));
}

void FxOneTryBooster::Fly(eng::Object& icon, glm::vec3 to, float speed, std::function<void()> onArrive) {
    // An icon without the component still calls back, so a caller waiting for the landing is not
    // left hanging.
    if (auto* fx = icon.Get<FxOneTryBooster>())
        fx->MoveToPosition(to, speed, std::move(onArrive));
    else if (onArrive)
        onArrive();
}

void FxOneTryBooster::MoveToDuration(glm::vec3 targetWorldPos, float duration,
                                     std::function<void()> onArrive) {
    eng::StartRoutine(*this, moveToDuration(targetWorldPos, duration, std::move(onArrive)));
}

// Takes its arguments by value because they must outlive the call that starts the routine. Speed
// has to be positive, since the loop ends when the counted distance runs out: 10 units at speed 5
// take about 2 s.
eng::Routine FxOneTryBooster::moveTo(glm::vec3 target, float speed, std::function<void()> onArrive) {
    eng::Ref<FxOneTryBooster> self(*this);
    float remaining = glm::distance(GetObject().Position(), target);
    while (remaining > 0.0f) {
        co_await eng::NextFrame();
        if (!self) co_return;
        const float step = eng::Time::Delta() * speed;
        remaining -= step;
        glm::vec3 pos = GetObject().Position();
        glm::vec3 to = target - pos;
        float d = glm::length(to);
        // Snaps to the target when it lies within this step, which prevents overshoot and a
        // division by zero length.
        GetObject().SetPosition(d <= step || d <= 0.0f ? target : pos + to / d * step);
    }
    Arrive(target, onArrive);
}

eng::Routine FxOneTryBooster::moveToDuration(glm::vec3 target, float duration,
                                             std::function<void()> onArrive) {
    eng::Ref<FxOneTryBooster> self(*this);
    const glm::vec3 start = GetObject().Position();
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop and lands at once; otherwise 0.5 s into 2 s puts
    // the icon a quarter of the way.
    while (elapsed < duration) {
        GetObject().SetPosition(start + (target - start) * (elapsed / duration));
        elapsed += eng::Time::Delta();
        co_await eng::NextFrame();
        if (!self) co_return;
    }
    Arrive(target, onArrive);
}

void FxOneTryBooster::Arrive(glm::vec3 target, const std::function<void()>& onArrive) {
    eng::Ref<FxOneTryBooster> self(*this);
    GetObject().SetPosition(target);
    if (onArrive) onArrive();
    // The arrival may have ended the icon with its board.
    if (self && eng::Pools::IsSpawned(&GetObject())) eng::Pools::Despawn(&GetObject());
}

} // namespace game
