/*
 * Draws one item button's state and, separately, shakes a button to recommend an item. UIHardItem
 * takes LOCK or USE from the level's gid, after which UpdateCount chooses USE or BUY from the
 * owned count and runs again whenever the record's observer fires. HardItemRecommendController
 * checks two gates once in OnStart, then a three-second timer drives Tick, which tests the moves
 * left, picks a target and shakes it. After a shake it listens for taps on owned items, and the
 * first tap sets OneceClickItem, which makes later ticks return early.
 */
#include "game/ingame_ui/hud/ui_hard_item.h"

#include "engine/render/label.h"
#include "engine/time/tween.h"
#include "engine/ui/button.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/fx/sorting.h"
#include "game/framework/game_state.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/ingame_ui/ingame_ui_links.h"
#include "game/ingame_ui/tutorial/tutorial_overlays.h"
#include "game/net/data/user_info.h"
#include "game/turn/timeline_manager.h"

#include <algorithm>

namespace game {

namespace {
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
void ShowLabel(const eng::Ref<eng::Label>& l, bool on) {
    if (l) l->GetObject().SetActive(on);
}
} // namespace

// The lock is settled before the count is drawn, because UpdateCount treats LOCK as final and
// would otherwise judge the button by the state it had before.
void UIHardItem::LevelStart() {
    UserInfo* me = DataManager::MyInfo();
    MyItemInfo* record = me ? me->GetMyItemInfo(_iid) : nullptr;
    hasRecord_ = record != nullptr;
    SetUnLockLevel();
    SetTutorialIcon();
    if (record) {
        eng::Ref<UIHardItem> self(*this);
        // The observable starts at 0 and the server's totals do not push it: always redraw from
        // the record's count.
        int id = record->itemCountObserver->Subscribe([self](int) {
            if (self) self->UpdateCount();
        });
        // Held weakly, so OnDestroyed unsubscribes only where the observable still exists.
        subscriptions_.emplace_back(record->itemCountObserver, id);
    }
    UpdateCount();
}

void UIHardItem::OnDestroyed() {
    for (auto& [observable, id] : subscriptions_)
        if (auto o = observable.lock()) o->Unsubscribe(id);
    subscriptions_.clear();
}

// Without storage or loaded level data the gid counts as 0 and the button is locked. Gid 5 locks
// and gid 6 opens, whatever the item id; the recommendation below asks the item table's unlock
// level instead.
void UIHardItem::SetUnLockLevel() {
    Show(lockCoverObject, false);
    IngameDataStorage* s = IngameDataStorage::Instance();
    const int gid = s && s->loadedLevelData ? s->loadedLevelData->gid : 0;
    if (gid < 6) {
        _currentState = INGAME_HARD_ITEM_UI_STATE::LOCK;
        Show(countObject, false);
        Show(lockCoverObject, true);
    } else {
        Show(lockCoverObject, false);
        Show(countObject, true);
        _currentState = INGAME_HARD_ITEM_UI_STATE::USE;
    }
}

// The count and the free mark exclude each other. A locked button hides its count too, while the
// free mark follows isTutorialOn alone.
void UIHardItem::SetTutorialIcon() {
    Show(countObject, !isTutorialOn && _currentState != INGAME_HARD_ITEM_UI_STATE::LOCK);
    Show(iconFree, isTutorialOn);
}

// Never leaves LOCK; only SetUnLockLevel does. With none owned the button turns to BUY, but during
// its tutorial it stays at USE and shows "0", so the free use isn't presented as a purchase.
// Without a record nothing is redrawn.
void UIHardItem::UpdateCount() {
    if (!hasRecord_) return;
    if (_currentState == INGAME_HARD_ITEM_UI_STATE::LOCK) {
        Show(countObject, false);
        return;
    }
    const int n = ingame_ui::OwnedCount(_iid);
    if (n > 0 || isTutorialOn) {
        ShowLabel(txtCount, true);
        Show(iconPlus, false);
        if (txtCount) txtCount->SetText(std::to_string(n));
        _currentState = INGAME_HARD_ITEM_UI_STATE::USE;
    } else {
        ShowLabel(txtCount, false);
        Show(iconPlus, true);
        _currentState = INGAME_HARD_ITEM_UI_STATE::BUY;
    }
}

// Input is refused while a turn is being checked or an item is in use, even if the timeline
// already stands at ReadyInput.
bool UIHardItem::CanSelect() const {
    if (GameGlobalData::isCheckingTurn || GameGlobalData::isUseInGameItem) return false;
    return TimelineManager::Is(EventType::ReadyInput);
}

void UIHardItem::SelectItem() { (void)CanSelect(); }

void UIHardItem::Shake() {
    eng::Object& o = GetObject();
    // Ends tweens still running on the button, so that two shakes don't move it at once.
    eng::Tween::KillTarget(o);
    eng::Tween::ShakePosition(o, ShakeDuration, {ShakeStrength, ShakeStrength}, ShakeVibrato, ShakeRandomness,
                              false);
}

void UIHardItem::SetTutorialMode(UIHardItemTutorialView* view) {
    // The flag goes first: both calls below read it, and with none owned UpdateCount would
    // otherwise pick BUY.
    isTutorialOn = true;
    _tutorialView = view;
    UpdateCount();
    SetTutorialIcon();
}

void UIHardItem::UseCompleteTutorial() {
    // Outside a tutorial this changes nothing. Inside one, the flag is cleared before the redraw,
    // so a player who owns none gets the plus mark back.
    if (!isTutorialOn) return;
    isTutorialOn = false;
    SetTutorialIcon();
    UpdateCount();
}

void UIHardItem::ChangeLayerForTutorial() {
    for (auto& c : canvasChangeOrders)
        if (c) c->ChangeOrder(CanvasOrders::ITEM_BUTTON_TUTORIAL);
}

void UIHardItem::ChangeLayerReturnTutorialEnd() {
    for (auto& c : canvasChangeOrders)
        if (c) c->ReturnToDefault();
}

// Leaves isTutorialOn as it is, so cancelling during the tutorial keeps the free mark.
void UIHardItem::UseCancel() {
    Show(selectedEffect, false);
    SetTutorialIcon();
    UpdateCount();
}

// --- the recommendation shake -----------------------------------------------------------------------

bool HardItemRecommendController::IsLevelEnough() const {
    return ingame_ui::CurrentLevel() >= GameOptionInfo::recommend_ingameitem_level;
}

// Passes on try counts 2, 4, 6 and so on. Zero is even as well, hence the separate lower bound;
// missing statistics count as 0.
bool HardItemRecommendController::CheckLevelPlayCount() {
    UserStatisticInfo* stats = DataManager::StatisticInfo();
    const int n = stats ? stats->current_level_try_count : 0;
    return n >= 1 && n % 2 == 0;
}

void HardItemRecommendController::OnStart() {
    if (!IsLevelEnough() || !CheckLevelPlayCount()) return;
    // The snapshot has to be filled before the timer runs, since Count returns 0 for an id that
    // isn't in it.
    GetMyItemInfos();
    AddTimeObserver();
}

void HardItemRecommendController::GetMyItemInfos() {
    UserInfo* me = DataManager::MyInfo();
    dicMyItemInfos.clear();
    for (const auto& b : dicUIHardItems)
        if (b) dicMyItemInfos[b->iid()] = me && me->GetMyItemInfo(b->iid()) != nullptr;
}

void HardItemRecommendController::AddTimeObserver() {
    eng::Ref<HardItemRecommendController> self(*this);
    timer_ = eng::Timers::Every(3.0,
                                [self] {
                                    if (self) self->Tick();
                                },
                                {.owner = this});
}

int HardItemRecommendController::Count(int iid) const {
    auto it = dicMyItemInfos.find(iid);
    return it != dicMyItemInfos.end() && it->second ? ingame_ui::OwnedCount(iid) : 0;
}

// With 6 or more moves left nothing shakes. Once addMove5 is at least 1 the limit drops: 5 and 4
// moves left still wait, and 3 goes on. A level that already has a result isn't disturbed.
void HardItemRecommendController::Tick() {
    IngameDataStorage* s = IngameDataStorage::Instance();
    const int left = s ? s->moveCount.Value() : 0;
    if (left >= 6) return;
    if (s && s->addMove5 >= 1 && left >= 4) return;
    if (OneceClickItem) return;
    if (LevelResultChecker::currentResult != CURRENT_LEVEL_RESULT::DEFAULT) return;
    if (CheckTargetItem()) GoRecommend();
}

// An unlocked hammer with at least one owned wins outright, even against nine darts. Otherwise the
// largest count above 0 wins: no hammers, two shovels and two darts give whichever of the two
// buttons is listed first. An item without a table row has no unlock level and is passed over.
bool HardItemRecommendController::GetTargetItem() {
    const int level = ingame_ui::CurrentLevel();
    auto unlocked = [level](int iid) {
        std::optional<int> u = ingame_ui::UnlockLevel(iid);
        return u && level >= *u;
    };
    UIHardItem* hammer = nullptr;
    for (const auto& b : dicUIHardItems)
        if (b && b->iid() == 2) hammer = b.Get();
    const bool hammerOpen = hammer && unlocked(2);
    targetUIItem = {};
    if (hammerOpen && Count(2) >= 1) {
        targetUIItem = hammer;
        return true;
    }
    // The most owned unlocked item; a tie keeps the scene's order.
    UIHardItem* best = nullptr;
    int bestCount = 0;
    for (const auto& b : dicUIHardItems) {
        if (!b || !unlocked(b->iid())) continue;
        const int n = Count(b->iid());
        if (n > bestCount) {
            best = b.Get();
            bestCount = n;
        }
    }
    if (!best && hammerOpen) best = hammer; // offered although none is owned
    if (best) targetUIItem = best;
    return best != nullptr;
}

void HardItemRecommendController::GoRecommend() {
    if (targetUIItem) targetUIItem->Shake();
    // Cleared so that the next tick chooses afresh from the live counts.
    targetUIItem = {};
    AddItemClickEvents();
}

// Runs after each shake. watched_ keeps a button from getting the handler twice, and an item that
// had none before is picked up at a later shake once its count reaches 1.
void HardItemRecommendController::AddItemClickEvents() {
    for (const auto& b : dicUIHardItems) {
        if (!b || !b->button || Count(b->iid()) < 1) continue;
        if (std::find(watched_.begin(), watched_.end(), b->iid()) != watched_.end()) continue;
        watched_.push_back(b->iid());
        b->button->onClick.Add(eng::Callback<>(this, &HardItemRecommendController::OnItemClicked));
    }
}

void HardItemRecommendController::OnItemClicked() {
    OneceClickItem = true;
    RemoveItemClickEvent();
}

// Goes over the whole list, not just the watched ids, and empties watched_ so that it keeps
// matching the handlers in place.
void HardItemRecommendController::RemoveItemClickEvent() {
    for (const auto& b : dicUIHardItems)
        if (b && b->button)
            b->button->onClick.Remove(eng::Callback<>(this, &HardItemRecommendController::OnItemClicked));
    watched_.clear();
}

} // namespace game
