/*
 * Runs one choice of design from opening to closing and reports it through a single callback.
 * Opening prepares the pictures, stores the callback, fills the choices and signals the slot; a
 * tap sends the design's index and leaves the window open. Confirm and cancel send their own
 * number and then share Close, which drops the callback and the pictures and signals the end. The
 * callback must be stored before the choices are filled, because filling them can already select
 * one.
 */
#include "game/lobby/windows/ui_slot_item_select_window.h"

#include "engine/io/text_format.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "game/framework/signals.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/slots/lobby_fx.h"
#include "game/lobby/tutorial/tutorial_manager_lobby.h"

namespace game {

bool UISlotItemSelectWindow::IsShown() const { return goUIObjects && goUIObjects->ActiveSelf(); }

void UISlotItemSelectWindow::MarkChoice(int index) {
    if (!selectMarker || index < 0 || index >= kChoices || !imageSelectableBG[static_cast<size_t>(index)])
        return;
    selectMarker->SetParent(imageSelectableBG[static_cast<size_t>(index)].Get());
    // The marker would otherwise keep an offset from its old parent. Its depth is kept as it was.
    selectMarker->Rect().anchoredPosition = {0.0f, 0.0f};
    selectMarker->SetLocalPosition({0.0f, 0.0f, selectMarker->LocalPosition().z});
}

void UISlotItemSelectWindow::PrepareDesigns(const DecorationItemSlot& slot) {
    // The same slot with its pages still held needs no second load, so a slot may call this early
    // and OpenSlotItemSelectWindow again. Close resets both halves of the test.
    if (preparedSlot_ == slot.slotID && !designPages_.Empty()) return;
    // The icons first: the window shows them as it opens.
    std::vector<std::string> names;
    for (int i = 0; i < static_cast<int>(slot.itemList.size()); ++i)
        names.push_back(slot.GetSlotIconName(i));
    for (int i = 0; i < static_cast<int>(slot.itemList.size()); ++i)
        names.push_back(slot.GetSlotDecorationImage(i));
    designPages_ = eng::SpriteAtlas::Prefetch(names);
    preparedSlot_ = slot.slotID;
}

void UISlotItemSelectWindow::OpenSlotItemSelectWindow(const DecorationItemSlot& slot,
                                                      eng::Callback<int> handler) {
    PrepareDesigns(slot);
    int placed = slot.GetCurrentSelectedItemIdx();
    // With nothing placed the index is negative and the marker goes to the first design.
    MarkChoice(placed >= 0 ? placed : 0);
    currentSelectAction = std::move(handler);
    if (goUIObjects) goUIObjects->SetActive(true);
    // Has to follow the line that stores the handler: Init may call OnSelectObject(0), which logs
    // an error and returns when no action is set.
    Init(slot);
    RegisterCloseButtonEvent(eng::Callback<>(this, &UISlotItemSelectWindow::OnCancelButton));
    UIOpen();
    // Listeners get the address of the caller's slot, not a copy.
    SignalManager<const DecorationItemSlot*>::Notify(SignalTypes::OPEN_SLOT_WINDOW, &slot);
}

void UISlotItemSelectWindow::Init(const DecorationItemSlot& slot) {
    // The effects are made on the first opening and kept for later ones. The flag is set before
    // they are tried, so an effect that could not be made is not tried again.
    if (!effectsMade_) {
        effectsMade_ = true;
        if (eng::Component* open = lobby_fx::Play(lobby_fx::kSlotOpen, openEffectPos.Get(), false, false)) {
            lobby_fx::KeepHidden(open);
            openEffect = eng::Ref<eng::Component>(open);
        }
        if (eng::Component* close =
                lobby_fx::Play(lobby_fx::kSlotClose, closeEffectPos.Get(), false, false)) {
            lobby_fx::KeepHidden(close);
            closeEffect = eng::Ref<eng::Component>(close);
        }
    }
    nCurrentSlotIdx = slot.SlotIndex();
    // At most the window's three choices; the ones a slot does not have are hidden, so a design
    // of the previous slot can never be chosen.
    choiceCount_ = std::min<int>(kChoices, static_cast<int>(slot.itemList.size()));
    for (int i = 0; i < kChoices; ++i) {
        auto& image = imageSelectable[static_cast<size_t>(i)];
        bool used = i < choiceCount_;
        if (imageSelectableBG[static_cast<size_t>(i)])
            imageSelectableBG[static_cast<size_t>(i)]->SetActive(used);
        if (!image || !used) continue;
        std::string icon = slot.GetSlotIconName(i);
        image->SetSprite(icon); // a missing picture is reported
    }
    // An empty slot starts with its first design chosen, and the handler hears 0 at once. A slot
    // with a design placed sends nothing on opening. With no designs at all, the range check turns
    // the 0 away.
    if (slot.GetCurrentSelectedItemIdx() < 0) OnSelectObject(0);
}

void UISlotItemSelectWindow::OnSelectObject(int index) {
    if (!currentSelectAction.IsSet()) {
        if (myLog) myLog->LogError("현재 선택 슬롯 액션이 null일 수 없음. 체크. " + std::to_string(index));
        return;
    }
    if (index < 0 || index >= choiceCount_) return;
    MarkChoice(index);
    // Calls a copy, so the handler may close the window, which clears currentSelectAction, while
    // it is still running.
    auto handler = currentSelectAction;
    handler(index);
}

void UISlotItemSelectWindow::OnConfirmButton() {
    auto handler = currentSelectAction;
    currentSelectAction = {};
    // 999 is far outside the design indexes 0 to 2, so the receiver can tell it from a choice. The
    // stored action is cleared first, so nothing chosen during this call reaches the handler.
    handler(999);
    Close(true);
}

void UISlotItemSelectWindow::OnCancelButton() {
    // While a tutorial runs the window can be left by confirming, not by cancelling.
    if (TutorialManager_Lobby::InProgress()) return;
    auto handler = currentSelectAction;
    handler(-1);
    Close(false);
}

void UISlotItemSelectWindow::Close(bool isConfirm) {
    UIClose();
    // Confirm has cleared this already; cancel has not.
    currentSelectAction = {};
    if (goUIObjects) goUIObjects->SetActive(false);
    // The room keeps the design it shows; the others' pages, and the icons', go.
    for (auto& image : imageSelectable)
        if (image) image->Clear();
    designPages_.Release();
    preparedSlot_ = -1;
    RemoveCloseButtonEvent();
    // Sent last, so a listener that asks IsShown hears that the window is closed.
    SignalManager<bool>::Notify(SignalTypes::CLOSE_SLOT_WINDOW, isConfirm);
}

bool UISlotItemSelectWindow::IsOpen(int slotIndex) {
    // Asking about another slot closes the window as a cancel. During a tutorial that cancel is
    // refused, and the answer is still false, as the index differs.
    if (IsShown() && slotIndex != nCurrentSlotIdx) OnCancelButton();
    // Close leaves nCurrentSlotIdx as it was, so the index alone would still match after closing;
    // hence the second test.
    return slotIndex == nCurrentSlotIdx && IsShown();
}

void UISlotItemSelectWindow::PlayCloseAnimation(std::function<void()> end) {
    // There is no animation, so the continuation runs at once; without this call a caller waiting
    // on it would never go on.
    if (end) end();
}

} // namespace game
