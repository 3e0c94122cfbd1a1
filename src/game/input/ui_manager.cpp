/*
 * Redraws five item slots each frame and runs the arming of one item at a time. BotUIInit reads
 * counts and locks afresh from the player's records and the item table, so a change in them shows
 * without an event. A press goes to UseItem, which disarms what is armed, arms the pressed item or
 * opens the shop. The armed state is shared: isUseInGameItem says that an item is armed, a flag in
 * GlobalDataManager says which, and the InputManager is told of the blocker and the item in use,
 * so arming and disarming have to change them together.
 */
#include "game/input/ui_manager.h"

#include "engine/render/label.h"
#include "engine/time/clock.h"
#include "engine/time/tween.h"
#include "engine/ui/button.h"
#include "game/board/live/global_data_manager.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/input/hint_manager.h"
#include "game/input/input_manager.h"
#include "game/input/input_services.h"
#include "game/input/item_ids.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/refill/create_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <string>

namespace game {

namespace {
using GGD = GameGlobalData;

void Show(const eng::Ref<eng::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Returns a reference, so the same call tests a flag and sets it. An id outside 2 to 5 falls to
// the scissors flag, which is why UseItem checks the range before it gets here.
bool& ArmingFlag(GlobalDataManager& g, int iid) {
    switch (iid) {
    case 2:
        return g.isPunchGunButton;
    case 3:
        return g.isSapButton;
    case 4:
        return g.isDartButton;
    case 5:
        return g.isNetButton;
    default:
        return g.isScssorsButton;
    }
}

// The board was built with paper: the scissors stay on the bar once the last paper is gone.
bool BoardHasPaper() { return CreateManager::Instance()->isHaveTile; }

void StopHint() {
    if (HintManager* hint = InScene<HintManager>()) hint->StopHint();
}
} // namespace

int UIManager::ItemCount(int iid) {
    game::UserInfo* me = DataManager::MyInfo();
    MyItemInfo* record = me ? me->GetMyItemInfo(iid) : nullptr;
    return record ? record->ItemCount() : 0;
}

// The comparison is strict: with an unlock_level of 10, a player at level 10 has the item and one
// at level 9 does not. Without the item table or the player's info nothing counts as locked, and
// the next frame's refresh asks again.
bool UIManager::IsLocked(int iid) {
    GameInfoContainer* info = DataManager::GameInfo();
    game::UserInfo* me = DataManager::MyInfo();
    if (!info || !me) return false;
    for (const ItemInfoDesc& row : info->itemInfoDesc)
        if (row.iid == iid && row.unlock_level > me->GetCurrentGameLevel()) return true;
    return false;
}

void UIManager::OnStart() { isSetItem = true; }

// The bar refreshes itself each frame (the drop manager's frame does it in the scene's order).
void UIManager::OnUpdate() { BotUIInit(); }

void UIManager::BotUIInit() {
    if (!isSetItem) return;
    Show(object5, BoardHasPaper());
    for (int n = 0; n < kItemSlotCount; ++n) {
        ItemSlot& slot = slots[static_cast<std::size_t>(n)];
        int count = ItemCount(n + kFirstItemId);
        Show(slot.CntObject, count > 0);
        Show(slot.AddObject, count <= 0);
        if (count > 0 && slot.Text) slot.Text->SetText(std::to_string(count));
    }
    // Nothing here makes a button pressable again: a lock holds for the life of the bar.
    for (int n = 0; n < kItemSlotCount; ++n) {
        // This pass runs after the count pass because it must win: a locked item with a count of 3
        // had its count badge shown above and loses it here.
        if (!IsLocked(n + kFirstItemId)) continue;
        ItemSlot& slot = slots[static_cast<std::size_t>(n)];
        Show(slot.UnlockObject, true);
        Show(slot.CntObject, false);
        Show(slot.AddObject, false);
        Show(slot.BadgeObject, false);
        if (slot.ItemButton) slot.ItemButton->interactable = false;
    }
}

void UIManager::Disarm() {
    InputManager* input = InScene<InputManager>();
    // While the input manager reports an active item the armed state stays as it is, so a further
    // press on the bar lands here again.
    if (input && input->isItemActive) return;
    StopHint();
    GlobalDataManager* g = GlobalDataManager::Instance();
    // The shovel's flag has to be read before the reset below clears all five, or InitTile and
    // ResetShovelObject would be skipped.
    if (g->isSapButton) {
        if (GameManager* flow = InScene<GameManager>()) flow->InitTile();
        if (input) input->ResetShovelObject();
    }
    if (input) input->ShowBlocker(false);
    g->isPunchGunButton = g->isScssorsButton = g->isNetButton = g->isDartButton = g->isSapButton = false;
    if (input) input->SetItemUse(false, -1);
    GGD::isUseInGameItem = false;
    GGD::isCheckItemTurn = false;
    if (input) {
        // The press that disarms spawned a drag's finger effect: it goes with the item.
        input->isItemTouchDown = false;
        input->ResetItemFingerEffect();
    }
}

void UIManager::UseItem(int idx) {
    // Comes before the turn check, so a press can disarm even while a turn is being checked. The
    // pressed id plays no part: going from the hammer to the dart takes two presses, one to disarm
    // and one to arm.
    if (GGD::isUseInGameItem) {
        Disarm();
        return;
    }
    if (GGD::isCheckingTurn || !TimelineManager::Is(EventType::ReadyInput)) return;
    AudioManager::PlayEffect(SoundCommon::BUTTON_CLICK);
    isShowAni = false;
    if (idx < kFirstItemId || idx > kLastItemId) return;
    InputManager* input = InScene<InputManager>();
    GlobalDataManager* g = GlobalDataManager::Instance();
    InputServices& hooks = InputHooks();
    auto arm = [&] {
        ArmingFlag(*g, idx) = true;
        GGD::isUseInGameItem = true;
        if (input) {
            input->ShowBlocker(true);
            input->armedFrame = eng::Time::FrameCount();
        }
    };
    // The tutorial's item is armed before the count is looked at, so a player who has none of it
    // gets the item instead of the shop.
    if (hooks.itemTutoIndex && hooks.itemTutoIndex() == ItemTutorialCode(idx)) {
        StopHint();
        if (hooks.closeNextStep) hooks.closeNextStep();
        ArmingFlag(*g, idx) = true;
        if (!GGD::isTutorial && input) input->SetItemUse(true, idx);
        arm();
        return;
    }
    if (ItemCount(idx) < 1) {
        BuyItem(idx);
        return;
    }
    if (ArmingFlag(*g, idx)) return;
    StopHint();
    if (input) input->SetItemUse(true, idx);
    arm();
}

eng::Callback<> UIManager::ItemButtonAction(int idx) {
    eng::Ref<UIManager> self(this);
    // The id is part of the action's name too: item 3 gives UseItem3, which keeps the bar's
    // actions apart.
    return eng::Callback<>(this, "UseItem" + std::to_string(idx), [self, idx] {
        if (self) self->UseItem(idx);
    });
}

void UIManager::BuyItem(int idx) {
    InputServices& hooks = InputHooks();
    if (hooks.openItemShop)
        hooks.openItemShop(idx);
    else
        SharedLog::Write(LogLevel::Error, "UIManager",
                         "no item shop to open for item " + std::to_string(idx));
}

void UIManager::SetUIButtonClose() {
    for (ItemSlot& s : slots)
        if (s.ItemButton) s.ItemButton->interactable = false;
}

// Opens locked slots as well; the next BotUIInit closes those again.
void UIManager::SetUIButtonOpen() {
    for (ItemSlot& s : slots)
        if (s.ItemButton) s.ItemButton->interactable = true;
}

void UIManager::SetUIButtonOpenIdx(int idx) {
    // The index is a slot number, not an item id as in UseItem: 1 means the slot of item 3.
    if (idx < 0 || idx >= kItemSlotCount) return;
    if (auto& b = slots[static_cast<std::size_t>(idx)].ItemButton) b->interactable = true;
}

void UIManager::InitFreeCheck() {
    for (ItemSlot& s : slots)
        Show(s.FreeObject, false);
    InputServices& hooks = InputHooks();
    // Code 0 stands for no item tutorial; the free badges then stay hidden, as set above.
    int code = hooks.itemTutoIndex ? hooks.itemTutoIndex() : 0;
    for (int n = 0; n < kItemSlotCount; ++n)
        if (code != 0 && ItemTutorialCode(n + kFirstItemId) == code) {
            ItemSlot& s = slots[static_cast<std::size_t>(n)];
            Show(s.FreeObject, true);
            Show(s.Rect, false);
        }
}

void UIManager::PauseButton() {
    if (!GGD::isCheckingTurn && !GGD::isUseInGameItem && TimelineManager::Is(EventType::ReadyInput))
        AudioManager::PlayEffect(SoundCommon::BUTTON_CLICK);
}

void UIManager::ShowSkipButton() {
    if (isSkip) return;
    if (SkipObject) {
        SkipObject->SetActive(true);
        eng::RectTransform& r = SkipObject->Rect();
        // The button starts at -1500 and rises to -595 within a second, keeping its x, while the
        // bar moves to -1500 in half that time.
        r.anchoredPosition = {r.anchoredPosition.x, -1500.0f};
        eng::Tween::AnchorPosY(*SkipObject, -595.0f, 1.0f);
    }
    if (BotUIRect) eng::Tween::AnchorPosY(*BotUIRect, -1500.0f, 0.5f);
}

void UIManager::HideSkipButton() { Show(SkipObject, false); }

void UIManager::ClickSkipButton() {
    // isSkip is not cleared in this class, so after the first press later ones do nothing, and
    // ShowSkipButton no longer brings the button up.
    if (isSkip) return;
    isSkip = true;
    eng::Time::SetScale(kSkipTimeScale);
    HideSkipButton();
}

void UIManager::ClickObstacleTutorialButton() {
    if (GGD::isCheckingTurn || GGD::isUseInGameItem || !TimelineManager::Is(EventType::ReadyInput)) return;
    StopHint();
    if (showObstaclePopup) showObstaclePopup();
}

} // namespace game
