/*
 * Drives one decoration slot of the lobby, from an offered icon through drag, design choice and
 * saving to the placed picture. Init binds the widget to its slot data, builds five state objects
 * and lets SetSlotAsDefaultState choose the first from what is saved. Taps are reported to the
 * owner through onSelected, while ClickCurrentState runs the current state's action. The design
 * window answers through OnSelectObject, which forwards the index to the handler the current state
 * installed: 999 confirms, -1 cancels and other values pick a design. States clear that handler
 * when they exit, so it cannot reach a state that has been left.
 */
#include "game/lobby/slots/ui_episode_slot_item.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/time/timer.h"
#include "engine/ui/button.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/sound/audio_manager.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/cutscene/ui_cutscene.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/slots/lobby_fx.h"
#include "game/lobby/slots/slot_icon_placement.h"
#include "game/lobby/slots/ui_drag_drop.h"
#include "game/lobby/tutorial/tutorial_manager_lobby.h"
#include "game/lobby/windows/ui_slot_item_select_window.h"
#include "game/services/analytics/app_event_manager.h"

#include <algorithm>

namespace game {

namespace {
TLog& SlotLog() {
    static TLog log("UIEpisodeSlotItem", true);
    return log;
}
bool IsSpecialEntered() { return DataManager::CurrentEnteredEpisodeType == EPISODE_TYPE::SPECIAL; }
} // namespace

// --- the entered kind's progress -----------------------------------------------------------------

namespace entered_progress {
// Writes to the special or the normal progress, whichever kind is entered now. If that progress is
// not loaded, nothing is saved and done is not called.
void SaveSlot(int slotIndex, int designIndex, int price, std::uint32_t version, std::function<void()> done) {
    if (IsSpecialEntered()) {
        if (auto* c = DataManager::SpecialEpisodeProgress())
            SetCurrentEpisodeSlotItem(*c, slotIndex, designIndex, price, version, std::move(done));
    } else if (auto* c = DataManager::EpisodeProgress()) {
        SetCurrentEpisodeSlotItem(*c, slotIndex, designIndex, price, version, std::move(done));
    }
}
// Like the getters below, answers 0 when the entered kind has no progress loaded, so callers need
// no null check of their own.
int PlacedSlotCount() {
    if (IsSpecialEntered()) {
        auto* c = DataManager::SpecialEpisodeProgress();
        return c ? GetPlacedSlotCount(*c) : 0;
    }
    auto* c = DataManager::EpisodeProgress();
    return c ? GetPlacedSlotCount(*c) : 0;
}
int EpisodeNo() {
    if (IsSpecialEntered()) {
        auto* c = DataManager::SpecialEpisodeProgress();
        return c ? CurrentEpisodeNo(*c) : 0;
    }
    auto* c = DataManager::EpisodeProgress();
    return c ? CurrentEpisodeNo(*c) : 0;
}
int EpisodeSubNo() {
    if (IsSpecialEntered()) {
        auto* c = DataManager::SpecialEpisodeProgress();
        return c ? CurrentEpisodeSubNo(*c) : 0;
    }
    auto* c = DataManager::EpisodeProgress();
    return c ? CurrentEpisodeSubNo(*c) : 0;
}
int EpisodeCode() {
    if (IsSpecialEntered()) {
        auto* c = DataManager::SpecialEpisodeProgress();
        return c ? c->currentEpisodeCode : 0;
    }
    auto* c = DataManager::EpisodeProgress();
    return c ? c->currentEpisodeCode : 0;
}
} // namespace entered_progress

// --- states --------------------------------------------------------------------------------------

UISlotBase::UISlotBase(UIEpisodeSlotItem* item, EnumEpisodeSlotState id)
    : UIState(static_cast<int>(id))
    , uiSlotItem(item) {
    // The state belongs to the widget, so the callback tests the widget reference before it reads
    // prevState through this. The state id in the key keeps the five callbacks of one widget
    // apart.
    eng::Ref<UIEpisodeSlotItem> widget(item);
    // The back key cancels a selection; one identity per widget and state.
    onCloseByButton = eng::Callback<>(
        item, "UISlotBase.onCloseByButton." + std::to_string(static_cast<int>(id)), [this, widget] {
            if (widget && !prevState.expired()) widget->onCancelSlotItem();
        });
}

// Overrides must call this. It takes the back key away from the state and forgets the previous
// state, so a late call of the callback does nothing.
void UISlotBase::OnExit(Enum_TransitionState) {
    BackButtonHandler::Instance()->RemoveEvent(onCloseByButton);
    prevState.reset();
}

void UISlot_NotActivated::OnEnter() {
    if (!uiSlotItem) return;
    uiSlotItem->ShowIcons(false, false);
    if (uiSlotItem->slotButton) uiSlotItem->slotButton->interactable = true;
}

void UISlot_IconActivated::OnEnter() {
    if (!uiSlotItem) return;
    uiSlotItem->ShowIcons(true, false);
    if (uiSlotItem->slotButton) uiSlotItem->slotButton->interactable = true;
}

void UISlot_IconActivated::OnAction() {
    if (!uiSlotItem) return;
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Slot);
    AudioManager::PlayEffect("kd_sfx_ui_deco_choose_click");
    TutorialManager_Lobby::Next(Enum_TutorialCode::FirstSlot);
    // The local reference lets the widget be tested again after the state change. The change comes
    // first, so UIOpen runs with the confirm state already entered.
    eng::Ref<UIEpisodeSlotItem> item = uiSlotItem;
    item->ChangeState(EnumEpisodeSlotState::IconSelectConfirm);
    if (item) item->UIOpen();
}

// Runs during Init, so the widget's parts must already be wired. A newer state's callback replaces
// the older one on the same drag icon. If no drag icon is found, the error is logged and the other
// methods skip their drag steps.
UISlot_IconSelectConfirm::UISlot_IconSelectConfirm(UIEpisodeSlotItem* item)
    : UISlotBase(item, EnumEpisodeSlotState::IconSelectConfirm) {
    if (item->goIconSelectable) uiDragDrop = item->goIconSelectable->GetInChildren<UIDragDrop>(true);
    if (!uiDragDrop) {
        SlotLog().LogError("uiDragDrop == null");
        return;
    }
    uiDragDrop->onDropSuccess =
        eng::Callback<>(item, "UISlot_IconSelectConfirm.OnDrop", [this] { OnDrop(); });
    mySlotAngle = uiDragDrop->SetPosition();
}

void UISlot_IconSelectConfirm::OnEnter() {
    if (!uiSlotItem) return;
    // Made with the widget, the icon was placed before the room had its final layout: place it
    // again for where the spot is now, or a spot high on the screen sends it under the top bar.
    if (uiDragDrop) mySlotAngle = uiDragDrop->SetPosition();
    DecorationItemSlot* slot = uiSlotItem->MySlotInfo();
    // Drops the last two digits of the id and keeps the next four: 1105 gives 11, and 20001105
    // gives 200011 and then 11. Only slots with that result get the finger; for the others
    // spawnedFinger stays null, which SetEffect accepts.
    if (slot && (slot->slotID / 100) % 10000 == 11) {
        if (eng::Object* finger = lobby_fx::Spawn(lobby_fx::kTutoFinger, &uiSlotItem->GetObject())) {
            finger->SetLocalScale(1.0f);
            // Uses the angle from the SetPosition call above, so the finger matches the side of
            // the spot on which the icon now rests.
            finger->SetLocalEuler({0.0f, 0.0f, mySlotAngle});
            spawnedFinger = finger;
        }
    }
    uiSlotItem->ShowIcons(false, true);
    if (uiSlotItem->slotButton) uiSlotItem->slotButton->interactable = true;
    if (uiDragDrop) {
        spawnedDragSlotEffect = lobby_fx::Spawn(lobby_fx::kSlotIconSelect, &uiDragDrop->GetObject());
        uiDragDrop->SetEffect(spawnedDragSlotEffect.Get(), spawnedFinger.Get());
    }
    uiSlotItem->IsOpenSelectWindow();
    // The drop opens the design window: its pictures are decoded while the icon is dragged.
    if (slot && uiSlotItem->uiSlotItemSelectWindow) uiSlotItem->uiSlotItemSelectWindow->PrepareDesigns(*slot);
    // This is the one state here that listens to the back key; the base OnExit removes the entry
    // again.
    BackButtonHandler::Instance()->RegisterEvent(onCloseByButton);
}

// Called by the drag icon when it is released on the spot. With enough coins the slot moves on to
// the design choice; otherwise it stays in this state, so the player can drag again after the
// hints at the start, ad and coin buttons. The buttons are looked up when first needed and then
// kept.
void UISlot_IconSelectConfirm::OnDrop() {
    if (!uiSlotItem || !uiSlotItem->MySlotInfo()) return;
    if (!startButton) startButton = eng::World::FindActive<UILobbyStartButton>();
    UserInfo* me = DataManager::MyInfo();
    // Only a check: no coins are taken here, and the price is handed over when the design is
    // confirmed. Missing user data counts as too few coins.
    if (me && me->IsEnoughToSpendCoin(uiSlotItem->MySlotInfo()->price)) {
        AudioManager::PlayEffect("kd_sfx_ui_deco_slot_drop_install");
        if (startButton) startButton->HideStartButtonArrow();
        // Runs this state's OnExit before it returns, so the drag part is already hidden when the
        // tutorial step follows.
        uiSlotItem->ChangeState(EnumEpisodeSlotState::ItemSelectable);
        TutorialManager_Lobby::Next(Enum_TutorialCode::FirstSlot);
        return;
    }
    AudioManager::PlayEffect("kd_sfx_ui_deco_not_enough_coin");
    lobby_fx::Play(lobby_fx::kNotEnoughCoin, &uiSlotItem->GetObject(), true, true);
    if (startButton) startButton->ShowStartButtonArrow();
    if (!adButton) adButton = eng::World::FindActive<UILobbyBtnAdReward>();
    if (adButton) adButton->ShakeButton();
    if (!uiTopUiGroupInfo) uiTopUiGroupInfo = eng::World::FindActive<UITopUIGroupInfo>();
    if (uiTopUiGroupInfo) uiTopUiGroupInfo->ShakeCoinButton();
}

void UISlot_IconSelectConfirm::OnExit(Enum_TransitionState exitState) {
    UISlotBase::OnExit(exitState);
    // Pooled objects stay alive once back, so the drag icon must stop showing and hiding them,
    // and the finger's carry loop must end with it.
    if (uiDragDrop) {
        uiDragDrop->goDragSlotEffect = nullptr;
        uiDragDrop->goDragFingerEffect = nullptr;
    }
    lobby_fx::GiveBack(spawnedFinger.Get());
    spawnedFinger = nullptr;
    lobby_fx::GiveBack(spawnedDragSlotEffect.Get());
    spawnedDragSlotEffect = nullptr;
    if (uiSlotItem && uiSlotItem->goIconSelectable) uiSlotItem->goIconSelectable->SetActive(false);
}

void UISlot_ItemSelectable::OnEnter() {
    if (!uiSlotItem) return;
    eng::Ref<UIEpisodeSlotItem> item = uiSlotItem;
    // Installed before the window opens, because choices made there arrive through this handler.
    item->onSelectWindowSelectionEvent = [this](int index) { OnSelection(index); };
    item->ShowIcons(false, false);
    DecorationItemSlot* slot = item->MySlotInfo();
    // A redesign starts from the placed design, so a confirm without a tap keeps it.
    if (slot && slot->GetCurrentSelectedItemIdx() >= 0) nLastSelectedIdx = slot->GetCurrentSelectedItemIdx();
    if (slot && slot->IsDemolitionSlot()) {
        // A demolition has one outcome: design 0, confirmed at once.
        nLastSelectedIdx = 0;
        // OnSelection saves nLastSelectedIdx, so it has to be 0 before this call. The call also
        // changes the state to ItemSelected while this OnEnter is still running, which is why the
        // widget is tested again afterwards.
        OnSelection(999);
        if (!item) return;
        nLastSelectedIdx = 99;
        item->SetSlotImage(99);
    } else {
        if (item->slotButton) item->slotButton->interactable = true;
        item->OpenSelectWindow();
    }
    if (!item) return;
    item->PlayTimedEffect(lobby_fx::kInstall);
    UILobbyMain::HideBars();
}

void UISlot_ItemSelectable::OnExit(Enum_TransitionState exitState) {
    UISlotBase::OnExit(exitState);
    // The handler captures this state, so it must not stay installed once the state is left.
    if (uiSlotItem) uiSlotItem->onSelectWindowSelectionEvent = nullptr;
}

void UISlot_ItemSelectable::OnAction() {
    if (!uiSlotItem) return;
    // A tap toggles the window. Closing goes through the window's cancel button handler, the same
    // way as a cancel inside the window.
    if (uiSlotItem->IsOpenSelectWindow())
        uiSlotItem->CloseSelectWindow();
    else
        uiSlotItem->OpenSelectWindow();
}

// Handles the window's answers while a design is being chosen. Picking a design only changes the
// picture and remembers the index; nothing is saved until 999 arrives, and -1 goes back to what
// the slot data holds.
void UISlot_ItemSelectable::OnSelection(int index) {
    if (!uiSlotItem) return;
    eng::Ref<UIEpisodeSlotItem> item = uiSlotItem;
    DecorationItemSlot* slot = item->MySlotInfo();
    if (!slot) return;
    if (index == 999) {
        // Counted before the save, so adding 1 below gives this slot's own place in the order.
        // Episode 3, part 2, with 4 slots placed reports 3 * 10000 + 2 * 1000 + 4 + 1 = 32005.
        int placedBefore = entered_progress::PlacedSlotCount();
        int price = 0;
        // A cutscene starts only for a slot that has no design yet, so this also decides the
        // price: a redesign is saved with price 0 and logged as a change.
        if (playCutscene && playCutscene(0)) {
            price = slot->price;
            AppEventManager::AppEvent_OBJ_INSTALLED(entered_progress::EpisodeNo() * 10000 +
                                                        entered_progress::EpisodeSubNo() * 1000 +
                                                        placedBefore + 1,
                                                    entered_progress::EpisodeCode());
        } else {
            UILobbyMain::ShowBars(false);
            UserInfo* me = DataManager::MyInfo();
            AppEventManager::AppEvent_OBJECT_CHANGE(slot->slotID, me && me->IsPaymentUser(),
                                                    entered_progress::EpisodeCode());
        }
        // Copied so that the save can finish later without touching this state. The slot's values
        // are passed before the state changes below.
        eng::Callback<> confirm = OnConfirmSlotItem;
        entered_progress::SaveSlot(slot->SlotIndex(), nLastSelectedIdx, price, slot->SlotVersion(),
                                   [confirm] { confirm(); });
        if (item) item->ChangeState(EnumEpisodeSlotState::ItemSelected);
    } else if (index == -1) {
        item->SetSlotAsDefaultState(false);
        UILobbyMain::ShowBars(false);
    } else {
        AudioManager::PlayEffect("kd_sfx_ui_deco_choose_click");
        nLastSelectedIdx = index;
        item->SetSlotImage(index);
    }
}

void UISlot_ItemSelected::OnEnter() {
    if (!uiSlotItem) return;
    uiSlotItem->onSelectWindowSelectionEvent = [this](int index) { OnSelection(index); };
    uiSlotItem->ShowIcons(false, false);
    // The picture may have been hidden while designs were tried, so it is shown again if it has a
    // sprite.
    if (uiSlotItem->decorationImage && uiSlotItem->decorationImage->HasSprite())
        uiSlotItem->decorationImage->GetObject().SetActive(true);
    if (uiSlotItem->slotButton) uiSlotItem->slotButton->interactable = true;
}

void UISlot_ItemSelected::OnExit(Enum_TransitionState exitState) {
    UISlotBase::OnExit(exitState);
    if (uiSlotItem) uiSlotItem->onSelectWindowSelectionEvent = nullptr;
}

void UISlot_ItemSelected::OnAction() {
    if (!uiSlotItem) return;
    if (uiSlotItem->IsOpenSelectWindow()) {
        uiSlotItem->CloseSelectWindow();
        return;
    }
    AudioManager::PlayEffect("kd_sfx_ui_deco_choose_click");
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Object);
    // Tapping a placed design starts a redesign; entering ItemSelectable opens the window.
    uiSlotItem->ChangeState(EnumEpisodeSlotState::ItemSelectable);
}

void UISlot_ItemSelected::OnSelection(int index) {
    if (!uiSlotItem) return;
    if (index == -1)
        uiSlotItem->SetSlotAsDefaultState(false);
    else if (index >= 0 && index != 999) {
        nLastSelectedIdx = index;
        uiSlotItem->SetSlotImage(index);
    }
}

// --- the widget ------------------------------------------------------------------------------------

void UIEpisodeSlotItem::Init(std::shared_ptr<EpisodeData> episode, int slotIndex,
                             UISlotItemSelectWindow* selectWindow, UICutscene* cutscene,
                             eng::Callback<int> selected, int listIndex, DeleBoolReturnType ableToBePlaced,
                             eng::Callback<> confirm, eng::Callback<> cancel,
                             DeleVec3ReturnType getNewPosition) {
    // Shared ownership keeps the slot list alive, since mySlotInfo points straight into it. The
    // list must not grow or shrink while the widget uses it, or the pointer would dangle.
    episode_ = std::move(episode);
    mySlotInfo = nullptr;
    // An index outside the list leaves mySlotInfo null. Init then logs and stops before it builds
    // any state, and the methods below test the pointer for that case.
    if (episode_ && slotIndex >= 0 && slotIndex < static_cast<int>(episode_->listDecorationSlots.size()))
        mySlotInfo = &episode_->listDecorationSlots[static_cast<size_t>(slotIndex)];
    uiSlotItemSelectWindow = selectWindow;
    onSelected = std::move(selected);
    onAbleToBePlaced = std::move(ableToBePlaced);
    onConfirmSlotItem = std::move(confirm);
    onCancelSlotItem = std::move(cancel);
    onGetNewPosition = std::move(getNewPosition);
    slotItemListIndex = listIndex;
    if (!mySlotInfo) {
        SlotLog().LogError("this.mySlotInfo is null");
        return;
    }
    GetObject().SetLocalPosition(
        {mySlotInfo->iconPos.x, mySlotInfo->iconPos.y, GetObject().LocalPosition().z});
    if (textItemName) textItemName->SetText(LocalizationText::GetText(mySlotInfo->itemName));
    if (textPrice) textPrice->SetText(std::to_string(mySlotInfo->price));
    std::string icon = "SlotIcon_" + std::to_string(mySlotInfo->slotCategory);
    // The slot's atlas is loaded only when the icon is not available yet and its bundle is already
    // loaded. If the icon still cannot be found, both pictures keep the one from the template.
    // Category 3 looks for "SlotIcon_3".
    if (!eng::SpriteAtlas::TryFind(icon) && !mySlotInfo->slotAtlas.empty())
        if (auto bundle = AssetBundleDataManager::Instance()->FindLoaded(mySlotInfo->slotAtlas))
            bundle->LoadSpriteAtlas(mySlotInfo->slotAtlas);
    if (eng::SpriteAtlas::TryFind(icon)) {
        if (slotIcon) slotIcon->SetSprite(icon);
        if (slotIconDrag) slotIconDrag->SetSprite(icon);
    }
    uiCutscene = cutscene;

    states_.clear();
    // Built after the callbacks and parts are set: the confirm state searches the widget's
    // children in its constructor, and two states copy onConfirmSlotItem below. An empty callback
    // copied here would not be filled in later.
    states_[0] = std::make_shared<UISlot_NotActivated>(this);
    states_[1] = std::make_shared<UISlot_IconActivated>(this);
    states_[2] = std::make_shared<UISlot_IconSelectConfirm>(this);
    auto selectable = std::make_shared<UISlot_ItemSelectable>(this);
    eng::Ref<UIEpisodeSlotItem> self(this);
    // Holds a reference to the widget and answers false once it is gone, which OnSelection treats
    // as no cutscene.
    selectable->playCutscene = [self](int i) { return self && self->PlayCutscene(i); };
    selectable->OnConfirmSlotItem = onConfirmSlotItem;
    states_[3] = selectable;
    auto placed = std::make_shared<UISlot_ItemSelected>(this);
    placed->OnConfirmSlotItem = onConfirmSlotItem;
    states_[4] = placed;
    for (auto& [id, state] : states_)
        fsm.AddState(state);

    if (goIconGroup) {
        // Scale comes before the boundary check, because the check measures the group with its
        // world scale and would otherwise use the old size.
        goIconGroup->SetLocalScale(SlotIconGroupScale(DefineValues::CanvasScaleFactor));
        if (auto* checker = UISlotOutOfBoundaryChecker::Instance()) {
            currentIconGroupPos = checker->CheckOutOfBoundary(*goIconGroup);
            goIconGroup->SetPosition(currentIconGroupPos);
        } else {
            currentIconGroupPos = goIconGroup->Position();
        }
    }
    // Comes last, since it changes state and needs the states registered and the group in place.
    SetSlotAsDefaultState(false);
}

void UIEpisodeSlotItem::ShowIcons(bool activated, bool selectable) {
    if (goIconActivated) goIconActivated->SetActive(activated);
    if (goIconSelectable) goIconSelectable->SetActive(selectable);
}

// An empty name or a missing picture clears the sprite as well as hiding the object;
// SetSlotAsDefaultState relies on HasSprite being false then. Only a named picture that cannot be
// found is logged.
void UIEpisodeSlotItem::ShowDecoration(const std::string& sprite) {
    if (!decorationImage) return;
    if (sprite.empty() || !eng::SpriteAtlas::TryFind(sprite)) {
        if (!sprite.empty()) SlotLog().LogError("missing decoration picture " + sprite);
        decorationImage->Clear();
        decorationImage->GetObject().SetActive(false);
        return;
    }
    decorationImage->SetSprite(sprite);
    decorationImage->SetNativeSize();
    decorationImage->GetObject().SetActive(true);
}

// Rebuilds picture and state from the slot data, both at start and after a cancel. The tests run
// in order: a demolition slot with no picture is not activated, a slot with a design is
// ItemSelected, one that may not be placed yet is not activated, and what remains offers its icon.
void UIEpisodeSlotItem::SetSlotAsDefaultState(bool setDisable) {
    if (!mySlotInfo) {
        SlotLog().LogError("this.mySlotInfo is null");
        return;
    }
    ShowDecoration(mySlotInfo->GetSlotDecorationImage());
    bool animated = SpawnAnimatedObject(mySlotInfo->GetCurrentSelectedItemIdx());
    if (decorationImage && !decorationImage->HasSprite()) {
        decorationImage->GetObject().SetActive(false);
        if (mySlotInfo->IsDemolitionSlot()) {
            ChangeState(EnumEpisodeSlotState::NotActivated);
            return;
        }
        if (!animated) ClearAllAnimatedObj();
    }
    if (mySlotInfo->GetCurrentSelectedItemIdx() >= 0) {
        ChangeState(EnumEpisodeSlotState::ItemSelected);
        return;
    }
    if (!onAbleToBePlaced || !onAbleToBePlaced(mySlotInfo->slotID)) {
        ChangeState(EnumEpisodeSlotState::NotActivated);
        return;
    }
    ChangeState(EnumEpisodeSlotState::IconActivated);
    // Follows the state change because entering IconActivated shows the icon, which would undo a
    // hide made earlier.
    if (goIconActivated) goIconActivated->SetActive(!setDisable);
    if (onGetNewPosition) {
        glm::vec3 p = onGetNewPosition(mySlotInfo->slotID);
        // A zero vector means no new position, so the group stays where Init put it.
        if (p != glm::vec3(0.0f)) SetIconPosition(p);
    }
}

void UIEpisodeSlotItem::SetIconPosition(glm::vec3 world) {
    if (goIconGroup) goIconGroup->SetPosition(world);
}

// Only reports the tap and leaves the state alone. While the tutorial runs, nothing but an offered
// icon reacts. A slot that is not activated reports -1, which lets the owner tell it from a real
// list index.
void UIEpisodeSlotItem::OnClickIcon() {
    if (TutorialManager_Lobby::InProgress() &&
        currentState() != static_cast<int>(EnumEpisodeSlotState::IconActivated))
        return;
    onSelected(currentState() == static_cast<int>(EnumEpisodeSlotState::NotActivated) ? -1
                                                                                      : slotItemListIndex);
}

void UIEpisodeSlotItem::ClickCurrentState() {
    if (currentState() == static_cast<int>(EnumEpisodeSlotState::NotActivated)) return;
    UIOpen();
    fsm.OnClickCurrentState();
}

bool UIEpisodeSlotItem::IsNowSelected() const {
    int s = currentState();
    return s == static_cast<int>(EnumEpisodeSlotState::IconSelectConfirm) ||
           s == static_cast<int>(EnumEpisodeSlotState::ItemSelectable);
}

int UIEpisodeSlotItem::currentState() const {
    // Answers -1 while the machine has no current state.
    return fsm.CurrentState() ? fsm.CurrentState()->StateID() : -1;
}

void UIEpisodeSlotItem::OnSelectObject(int index) {
    if (onSelectWindowSelectionEvent) {
        // Called through a copy, because a confirm changes the state and the old state's OnExit
        // clears the member while its handler is still running.
        auto handler = onSelectWindowSelectionEvent;
        handler(index);
    }
    if (index != 999) {
        PlayObjectSelectEffect();
    } else {
        PlayCloseAnimation({});
        PlayInstallCompletedEffect();
    }
}

void UIEpisodeSlotItem::OpenSelectWindow() {
    if (uiSlotItemSelectWindow && mySlotInfo)
        uiSlotItemSelectWindow->OpenSlotItemSelectWindow(
            *mySlotInfo, eng::Callback<int>(this, &UIEpisodeSlotItem::OnSelectObject));
}

void UIEpisodeSlotItem::CloseSelectWindow() {
    if (uiSlotItemSelectWindow) uiSlotItemSelectWindow->OnCancelButton();
}

bool UIEpisodeSlotItem::IsOpenSelectWindow() {
    return uiSlotItemSelectWindow && mySlotInfo && uiSlotItemSelectWindow->IsOpen(mySlotInfo->SlotIndex());
}

// Answers true only if a cutscene was started, which the caller takes as a first, paid
// installation. A slot that already has a design drops its cutscene until Init sets one again. The
// argument is not used.
bool UIEpisodeSlotItem::PlayCutscene(int) {
    if (mySlotInfo && mySlotInfo->GetCurrentSelectedItemIdx() >= 0) {
        uiCutscene = nullptr;
        return false;
    }
    if (!uiCutscene || !mySlotInfo) return false;
    uiCutscene->SetCutSceneInfo(mySlotInfo->cutscene);
    uiCutscene->UIOpen();
    uiCutscene->AddNextOrPlay(onConfirmSlotItem);
    return true;
}

// Shows a design without saving it, so a cancel can still return to the stored one. A design with
// no picture name hides the decoration and skips the loop and the opening animation.
void UIEpisodeSlotItem::SetSlotImage(int designIndex) {
    if (!mySlotInfo || !decorationImage) return;
    std::string sprite = mySlotInfo->GetSlotDecorationImage(designIndex);
    if (sprite.empty()) {
        decorationImage->GetObject().SetActive(false);
        return;
    }
    ShowDecoration(sprite);
    SpawnAnimatedObject(designIndex);
    PlayOpenAnimation({});
}

void UIEpisodeSlotItem::PlayObjectSelectEffect() { PlayTimedEffect(lobby_fx::kSelected); }
void UIEpisodeSlotItem::PlayInstallCompletedEffect() { PlayTimedEffect(lobby_fx::kInstallCompleted); }

void UIEpisodeSlotItem::PlayTimedEffect(const std::string& templateName) {
    if (!templateName.empty()) lobby_fx::PlayFor(templateName.c_str(), ObjectPtr(), 1.0, *this);
}

bool UIEpisodeSlotItem::SpawnAnimatedObject(int designIndex) {
    if (!mySlotInfo || !decorationImage) return false;
    std::string name = mySlotInfo->TryGetAnimationObj(designIndex);
    if (name.empty()) return false;
    // The template has to exist before Instantiate asks for it by name.
    RegisterAnimatedDecorationTemplate(name);
    // Old loops go first, since the new one becomes a child of the same picture and would
    // otherwise play on top of them.
    ClearAllAnimatedObj();
    eng::Object* made = eng::Object::Instantiate(name, &decorationImage->GetObject());
    if (!made) return false;
    made->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return true;
}

void UIEpisodeSlotItem::ClearAllAnimatedObj() {
    if (!decorationImage) return;
    eng::Object& image = decorationImage->GetObject();
    // Goes from the last child to the first, so a removal does not shift the ones still to visit.
    // With three children i takes 2, 1 and 0, and the test before the decrement ends the loop
    // without using a wrapped index.
    for (std::size_t i = image.ChildCount(); i-- > 0;)
        eng::Object::Destroy(image.Child(i));
}

// Puts the slot back to its look before decorating. A slot with no default picture, or a
// demolition, is hidden whole; the others show the default picture without a loop. The saved
// design is not touched, so SetForEpisodeClearEffectShow can bring it back.
void UIEpisodeSlotItem::SetForEpisodeClearEffectHide() {
    if (!mySlotInfo) return;
    if (!mySlotInfo->hasDefaultImage || mySlotInfo->IsDemolitionSlot()) {
        GetObject().SetActive(false);
        return;
    }
    ShowDecoration(mySlotInfo->GetDefaultDecorationImage());
    ClearAllAnimatedObj();
}

void UIEpisodeSlotItem::SetForEpisodeClearEffectShow() {
    if (!mySlotInfo) return;
    // A demolition slot stays hidden here, as its finished result is the absence of the object.
    if (mySlotInfo->IsDemolitionSlot()) return;
    if (mySlotInfo->hasDefaultImage) {
        ShowDecoration(mySlotInfo->GetSlotDecorationImage());
        SpawnAnimatedObject(mySlotInfo->GetCurrentSelectedItemIdx());
    }
    // Slots without a default picture kept their decoration while hidden, so switching the object
    // on is enough for them.
    GetObject().SetActive(true);
}

} // namespace game
