/*
 * Runs an episode from loading its bundle to the reward after its epilogue, with the shared steps
 * in a base class and the career and special rules in two subclasses. LoadBundle fetches the data
 * and hands it to LoadEpsodeData, which clears the old view, sets the current episode, works out
 * the offered slots and builds their widgets. Confirming a slot refreshes the offer and, once the
 * epilogue is due, starts a chain of callbacks: cutscene, clear effect, screenshot, reward,
 * review, end. These steps share slotPriority, mySlotList and episodeData, while ShownEpisode
 * carries the loaded bundle and kind across windows.
 */
#include "game/lobby/windows/episode_window.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/back_button_handler.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/signals.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/cutscene/ui_cutscene.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/reward/episode_reward_popup.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/lobby/scene/lobby_scene.h"
#include "game/lobby/share/episode_share.h"
#include "game/lobby/slots/slot_icon_placement.h"
#include "game/lobby/slots/ui_episode_slot_item.h"
#include "game/lobby/tutorial/tutorial_manager_lobby.h"
#include "game/lobby/windows/episode_effects.h"
#include "game/lobby/windows/ui_slot_item_select_window.h"
#include "game/net/network_message_functions.h"
#include "game/services/analytics/app_event_manager.h"

#include <algorithm>

namespace game {

namespace {
using CloseSignal = SignalManager<bool>;
constexpr const char* kAmbience = "kestranylifel_ambience";

// Shows a queued popup with a closed action; without the template (a popup another module has
// not built yet) the action runs at once, so the flow is never stuck.
void ShowQueued(const char* name, std::function<void()> closed, const TLog& log,
                const std::function<void(eng::Object&)>& setUp = {}) {
    if (!eng::World::HasTemplate(name)) {
        log.LogError(std::string("popup template missing, skipped: ") + name);
        if (closed) closed();
        return;
    }
    eng::Object* made = PopupManager::Instance().ShowPopup(name, true);
    if (!made) {
        if (closed) closed();
        return;
    }
    if (auto* popup = made->Get<DefaultPopup>()) popup->SetPopupClosedAction(std::move(closed));
    if (setUp) setUp(*made);
}
} // namespace

// --- shared steps ----------------------------------------------------------------------------------

void EpisodeWindowBase::OnStart() {
    CloseSignal::AddListener(SignalTypes::CLOSE_SLOT_WINDOW,
                             CloseSignal::Listener(this, &EpisodeWindowBase::OnCloseEpisodeSelectWindow));
}

// Removal rebuilds the listener from the object and method that OnStart used. The two must name
// the same pair, or the signal would keep an entry for a destroyed window.
void EpisodeWindowBase::OnDestroyed() {
    CloseSignal::RemoveListener(SignalTypes::CLOSE_SLOT_WINDOW,
                                CloseSignal::Listener(this, &EpisodeWindowBase::OnCloseEpisodeSelectWindow));
}

// The result comes through callbacks, which may run after this window or the select window is
// gone, so they hold Ref handles and look at them at that moment. kindBefore is read ahead of the
// request, so that a failure can put back the kind that was current at the call when no episode
// has been shown yet.
void EpisodeWindowBase::LoadBundle(const std::string& name, int code, UISlotItemSelectWindow* selectWindow,
                                   std::function<void()> onLoadDone, bool isUserSwitch, bool logProgress) {
    eng::Ref<EpisodeWindowBase> self(this);
    eng::Ref<UISlotItemSelectWindow> window(selectWindow);
    EPISODE_TYPE kindBefore = DataManager::CurrentEnteredEpisodeType;
    auto progress = [self, logProgress](float p) {
        if (self && logProgress) self->myLog.LogError(std::to_string(p));
    };
    auto done = [self, name, window, onLoadDone, isUserSwitch,
                 kindBefore](const AssetBundleDataManager::BundleRef& b) {
        if (!self) return;
        // A failed load keeps the kind of the episode on show, as it keeps the episode.
        auto keepKind = [&] {
            DataManager::CurrentEnteredEpisodeType = ShownEpisode::any ? ShownEpisode::kind : kindBefore;
        };
        if (!b) {
            keepKind();
            return self->OnBundleMissing("no bundle " + name);
        }
        std::shared_ptr<EpisodeData> data = b->LoadEpisodeData(name);
        if (!data) {
            keepKind();
            return self->OnBundleMissing("no EpisodeData in " + name);
        }
        // Old bundles are released only after the new bundle and its record have both been read,
        // so each early return above leaves the shown episode its bundle. The second test skips
        // the bundle named by ShownEpisode because the first has already dealt with it.
        auto* registry = AssetBundleDataManager::Instance();
        if (!ShownEpisode::bundle.empty() && ShownEpisode::bundle != name)
            registry->UnloadAssetBundle(ShownEpisode::bundle);
        if (!self->currentEpisodeAssetBundleName.empty() && self->currentEpisodeAssetBundleName != name &&
            self->currentEpisodeAssetBundleName != ShownEpisode::bundle)
            registry->UnloadAssetBundle(self->currentEpisodeAssetBundleName);
        // Its sprites must shadow any set registered since.
        b->LoadAllSpriteAtlases();
        self->currentEpisodeAssetBundleName = name;
        ShownEpisode::bundle = name;
        self->LoadEpsodeData(data, window.Get(), onLoadDone, isUserSwitch);
    };
    AssetBundleDataManager::Instance()->GetAssetBundle(name, progress, done, code);
}

void EpisodeWindowBase::OnBundleMissing(const std::string& why) {
    // The episode on show stays, with its bundle; the player must not be left behind a blocker.
    myLog.LogError("episode load failed: " + why);
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
    PopupManager::Instance().ShowPopup("PopUpConnectionLost", false);
}

// The view lets go of its slots first, then the widgets are destroyed. The shared list is emptied
// in place, so another holder of the same list sees it empty as well.
void EpisodeWindowBase::ClearAllData() {
    if (View) View->ClearSlots();
    for (auto& w : *mySlotList)
        if (w) eng::Object::Destroy(w->ObjectPtr());
    mySlotList->clear();
    slotPriority.clear();
    episodeData.reset();
    if (mainBG) {
        mainBG->Clear();
        mainBG->SetEnabled(false);
    }
}

// The order matters: BeforeShow may change the record's slot list, and SetCurrent tells the
// progress data which episode the later Due and Cleared checks are about. The slot priorities are
// worked out before the widgets are built, and onLoadDone, which may be empty, runs last.
void EpisodeWindowBase::LoadEpsodeData(std::shared_ptr<EpisodeData> data,
                                       UISlotItemSelectWindow* selectWindow, std::function<void()> onLoadDone,
                                       bool isUserSwitch) {
    if (!data) return OnBundleMissing("no episode record");
    selectWindow_ = selectWindow;
    ClearAllData();
    BeforeShow(*data);
    episodeData = data;
    SetCurrent(data);
    ShownEpisode::kind = Kind();
    ShownEpisode::any = true;
    if (mainBG) {
        if (!data->spriteMainBG.empty() && eng::SpriteAtlas::TryFind(data->spriteMainBG))
            mainBG->SetSprite(data->spriteMainBG);
        else if (!data->spriteMainBG.empty())
            mainBG->SetSprite(data->spriteMainBG); // reports the missing picture
        mainBG->SetEnabled(mainBG->HasSprite());
    }
    UpdateSlotPriority();
    Opening();
    GenerateSlots(selectWindow);
    AfterSlotsBuilt();
    CheckScreenShotButtonActive();
    // Decided before the epilogue marks itself played, so a chosen load with the epilogue due
    // does not also replay the clear effect.
    bool epilogueDue = EpilogueDue();
    bool alreadyCleared = Cleared();
    if (epilogueDue) PlayEpilogueEffect(true);
    // On a load the player chose, the clear effect is replayed if the episode is already cleared,
    // no epilogue is due and there is an effect object. The bars then stay hidden until the effect
    // reports its end.
    if (isUserSwitch) {
        if (!epilogueDue && alreadyCleared && episodeClearEffect) {
            UILobbyMain::HideBars();
            episodeClearEffect->PlayEpisodeClearEffect(*mySlotList, [] { UILobbyMain::ShowBars(false); });
        } else if (auto* blocker = UILoadingBlocker::Instance()) {
            blocker->CloseLoadingBlocker();
        }
    }
    AfterShow(*data);
    if (onLoadDone) onLoadDone();
}

// Builds the widgets from the lowest layer up: layers {2, 0, 2} give the order {1, 0, 2}. The
// place in this order, not the slot index, is passed to the widget along with the SlotSelected
// callback, which compares positions with indexes into mySlotList.
void EpisodeWindowBase::GenerateSlots(UISlotItemSelectWindow* selectWindow) {
    if (!episodeData) return;
    std::vector<int> order;
    for (std::size_t i = 0; i < episodeData->listDecorationSlots.size(); ++i)
        order.push_back(static_cast<int>(i));
    auto& slots = episodeData->listDecorationSlots;
    // Stable: equal layers keep their slot order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        int la = slots[static_cast<size_t>(a)].layerPriority,
            lb = slots[static_cast<size_t>(b)].layerPriority;
        return la != lb ? la < lb : a < b;
    });
    mySlotList = std::make_shared<SlotList>();
    eng::Ref<EpisodeWindowBase> self(this);
    for (std::size_t i = 0; i < order.size(); ++i) {
        eng::Object* made = eng::Object::Instantiate(prefSlotItem, View ? View->ObjectPtr() : ObjectPtr());
        if (!made) continue;
        auto* widget = made->Get<UIEpisodeSlotItem>();
        if (!widget) continue;
        int slotIndex = slots[static_cast<size_t>(order[i])].SlotIndex();
        // A slot index from the data that falls outside the list is replaced by the slot's own
        // place in it.
        if (slotIndex < 0 || slotIndex >= static_cast<int>(slots.size())) slotIndex = order[i];
        mySlotList->push_back(widget);
        widget->Init(
            episodeData, slotIndex, selectWindow, uiCutscene.Get(),
            eng::Callback<int>(this, &EpisodeWindowBase::SlotSelected), static_cast<int>(i),
            [self](int id) { return self && self->AbleToBePlaced(id); },
            eng::Callback<>(this, &EpisodeWindowBase::ConfirmSlotItem),
            eng::Callback<>(this, &EpisodeWindowBase::OnCancelSlotItemSelect), PositionCallback());
    }
    if (View) View->SetMySlotList(mySlotList);
    for (auto& o : epClearEffectObjects)
        if (o) o->SetAsLastSibling();
}

// The widgets ask this through a callback, so the answer follows slotPriority as it changes. A
// slot that is unplaced but not offered at the moment gets false.
bool EpisodeWindowBase::AbleToBePlaced(int slotID) const {
    return std::find(slotPriority.begin(), slotPriority.end(), slotID) != slotPriority.end();
}

// The pointers lead into episodeData's own slot list, so use them before that record is replaced
// or its list changes size. A slot counts as unplaced while its selected item index is negative.
// The result is ordered by priority_1, then priority_2.
std::vector<DecorationItemSlot*> EpisodeWindowBase::UnplacedSlots() const {
    std::vector<DecorationItemSlot*> out;
    if (!episodeData) return out;
    for (auto& s : episodeData->listDecorationSlots)
        if (s.GetCurrentSelectedItemIdx() < 0) out.push_back(&s);
    // Stable: the list is in slot order, so pointers order equal priorities by slot.
    std::sort(out.begin(), out.end(), [](const DecorationItemSlot* a, const DecorationItemSlot* b) {
        if (a->priority_1 != b->priority_1) return a->priority_1 < b->priority_1;
        if (a->priority_2 != b->priority_2) return a->priority_2 < b->priority_2;
        return a < b;
    });
    return out;
}

// Cuts the offer to three slots, or to one when its first slot is a demolition slot. Of five open
// slots the first three remain, but if the front one is for demolition it stands alone. A shorter
// offer is left as it is.
void EpisodeWindowBase::LimitOffer() {
    if (slotPriority.empty() || !episodeData) return;
    std::size_t limit = 3;
    for (auto& s : episodeData->listDecorationSlots)
        if (s.slotID == slotPriority.front() && s.IsDemolitionSlot()) limit = 1;
    if (slotPriority.size() > limit) slotPriority.resize(limit);
}

// Returns whether a slot other than the exempt one was selected. The loop goes on after a hit,
// since the remaining widgets need their reset too, and it walks a copy so that it stays valid
// should a reset change the list. A position that matches no index exempts none.
bool EpisodeWindowBase::SetAsDefaultStateIfThereIsSelectedSlot(int exceptPosition) {
    bool any = false;
    SlotList list = *mySlotList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || static_cast<int>(i) == exceptPosition) continue;
        if (list[i]->IsNowSelected()) any = true;
        list[i]->SetSlotAsDefaultState(false);
    }
    return any;
}

// Under the career rule -2 exempts nothing, so a tap while any slot is selected, the tapped one
// included, just ends the selection. Otherwise the tapped slot is exempt, and a tap on the one
// already selected goes on to ClickCurrentState.
void EpisodeWindowBase::SlotSelected(int position) {
    bool career = CareerTapRule();
    bool any = SetAsDefaultStateIfThereIsSelectedSlot(career ? -2 : position);
    if (any) {
        if (selectWindow_) selectWindow_->Close(false);
        UILobbyMain::ShowBars(false);
        return;
    }
    SlotList list = *mySlotList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        if (static_cast<int>(i) == position)
            list[i]->ClickCurrentState();
        else
            list[i]->SetSlotAsDefaultState(career ? position > 0 : true);
    }
}

void EpisodeWindowBase::OnCloseEpisodeSelectWindow(const bool& confirmed) {
    if (!confirmed) SetAsDefaultStateIfThereIsSelectedSlot();
}

void EpisodeWindowBase::OnCancelSlotItemSelect() {
    if (CareerTapRule()) myLog.LogError("아이템 선택 취소함");
    SetAsDefaultStateIfThereIsSelectedSlot();
}

// The offer is refreshed before the widgets are reset, because they can look it up through
// AbleToBePlaced and would otherwise go by the old one.
void EpisodeWindowBase::ConfirmSlotItem() {
    UpdateSlotPriority();
    SetAsDefaultStateIfThereIsSelectedSlot();
    if (EpilogueDue()) PlayEpilogueEffect(false);
}

void EpisodeWindowBase::OnClickBackground() {
    if (TutorialManager_Lobby::InProgress()) return;
    BackButtonHandler::Instance()->ExecuteAll();
}

// The continuation is used in either case: it runs at once when there is no cutscene object or
// record, and is otherwise handed to the cutscene after it opens. Steps that hang on it, such as
// reporting the prologue, don't depend on a cutscene object being there.
void EpisodeWindowBase::PlayPrologueEffect(eng::Callback<> continuation) {
    if (!uiCutscene || !episodeData) {
        continuation();
        return;
    }
    uiCutscene->SetCutSceneInfo(episodeData->cutscenePrologue);
    uiCutscene->UIOpen();
    uiCutscene->AddNextOrPlay(std::move(continuation));
}

// isSetted is raised at the end of a clear. The next call from ConfirmSlotItem then just lowers it
// and returns, while a call made during loading passes this check. Lives are spent before the
// first step of the chain is handed over.
void EpisodeWindowBase::PlayEpilogueEffect(bool fromLoad) {
    if (isSetted && !fromLoad) {
        isSetted = false;
        return;
    }
    SpendLivesForClear();
    eng::Callback<> step(this, "EpisodeWindow.EpilogueStep", [this] { EpilogueStep(); });
    if (uiCutscene)
        uiCutscene->AddNextOrPlay(step);
    else
        step();
}

// The epilogue is marked as played before its cutscene opens, not when it ends. Without a cutscene
// object the chain goes straight on to EpilogueEffectEnd.
void EpisodeWindowBase::EpilogueStep() {
    if (!episodeData) return;
    MarkEpiloguePlayed();
    if (!uiCutscene) return EpilogueEffectEnd();
    uiCutscene->SetCutSceneInfo(episodeData->cutsceneEpilogue);
    uiCutscene->UIOpen();
    uiCutscene->AddNextOrPlay(eng::Callback<>(this, &EpisodeWindowBase::EpilogueEffectEnd));
}

// The network answer isn't waited for: a failure is logged, and the effect, screenshot and reward
// go on. completion is passed to the effect, or runs at once if there is none, and it asks for the
// screenshot before the reward popup. The picture reaches sc through a callback.
void EpisodeWindowBase::EpilogueEffectEnd() {
    if (!episodeData) return;
    eng::Ref<EpisodeWindowBase> self(this);
    NetworkMessageFunctions::Net_EpisodeClear(episodeData->EpisodeCode(), [self](bool ok) {
        if (!ok && self) self->myLog.LogError("episode clear failed");
    });
    UILobbyMain::HideBars();
    auto completion = [self] {
        if (!self) return;
        self->isSetted = true;
        if (self->screenShotCapture)
            self->screenShotCapture->TakeScreenShot([self](std::shared_ptr<eng::Texture> texture) {
                if (self) self->sc = std::move(texture);
            });
        self->ShowRewardPopup();
    };
    if (episodeClearEffect)
        episodeClearEffect->PlayEpisodeClearEffect(*mySlotList, completion);
    else
        completion();
}

void EpisodeWindowBase::ReviewThenEnd() {
    eng::Ref<EpisodeWindowBase> self(this);
    auto end = [self] {
        if (self) self->EpisodeSharePopUp();
    };
    UserStatisticInfo* stats = DataManager::StatisticInfo();
    if (stats && stats->ClickedReviewButton()) return end();
    ShowQueued("ReviewPopup", end, myLog);
}

// The career moves on first, so the broker and the screenshot check below already work with the
// updated progress.
void EpisodeWindowBase::OnAfterEpisodeEnd() {
    if (Kind() == EPISODE_TYPE::CAREER)
        if (auto* career = DataManager::EpisodeProgress()) MoveToNextEpisode(*career);
    if (uiEpisodeWindowBroker) {
        uiEpisodeWindowBroker->CheckCurrentEpisodeType();
        uiEpisodeWindowBroker->CheckSpecialEpisodeEnterEnable();
    }
    CheckScreenShotButtonActive();
}

void EpisodeWindowBase::CheckScreenShotButtonActive() {
    if (auto* bar = UITopUIGroupInfo::Instance()) {
        EpisodeProgressInfo* info = CurrentInfo();
        bar->setCaptureButtonActive(info && IsClear(*info));
    }
}

// --- career ------------------------------------------------------------------------------------------

void UIEpisodeDataContainer::LoadEpisodeData(int no, int sub, UISlotItemSelectWindow* selectWindow,
                                             std::function<void()> onLoadDone, bool isUserSwitch) {
    // The bundle code is built from the two numbers: no 1 with sub 1 gives 1 + 10 * 1 + 10000 =
    // 10011, the code that Opening and SpendLivesForClear test for.
    LoadBundle(GlobalFunctions::GetEpisodeAssetFileName(no, sub), sub + 10 * no + 10000, selectWindow,
               std::move(onLoadDone), isUserSwitch, false);
}

// This and the accessors below allow for missing career progress: the reading ones answer null,
// false or 0, and the writing ones do nothing.
EpisodeProgressInfo* UIEpisodeDataContainer::CurrentInfo() const {
    auto* c = DataManager::EpisodeProgress();
    return c ? CurrentEpisodeProgressInfo(*c) : nullptr;
}
void UIEpisodeDataContainer::SetCurrent(const std::shared_ptr<EpisodeData>& data) {
    auto* c = DataManager::EpisodeProgress();
    if (!c) return;
    // Also completes the move on that a run ended between the epilogue and the reward lost.
    SetCurrentEpisodeData(*c, data);
}
bool UIEpisodeDataContainer::PrologueDue() const {
    auto* c = DataManager::EpisodeProgress();
    return c && HaveToPlayPrologueCutscene(*c);
}
bool UIEpisodeDataContainer::EpilogueDue() const {
    auto* c = DataManager::EpisodeProgress();
    return c && IsAbleToPlayEpilogueCutscene(*c);
}
bool UIEpisodeDataContainer::Cleared() const {
    auto* c = DataManager::EpisodeProgress();
    return c && IsThisEpisodeCleared(*c);
}
void UIEpisodeDataContainer::MarkEpiloguePlayed() {
    if (auto* c = DataManager::EpisodeProgress()) SetAsPlayedEpilogueCutscene(*c);
}
int UIEpisodeDataContainer::PlacedCount() const {
    auto* c = DataManager::EpisodeProgress();
    return c ? GetPlacedSlotCount(*c) : 0;
}

void UIEpisodeDataContainer::CheckLobbyEffectSound(const EpisodeData& data) {
    if (data.IsOutsideEpisode())
        AudioManager::PlayEffect(kAmbience, true);
    else
        AudioManager::StopEffect(kAmbience);
}

// Newer slots go in before the base class stores the record and derives priorities and widgets
// from it. Done later, those would still rest on the old list.
void UIEpisodeDataContainer::BeforeShow(EpisodeData& data) {
    CheckLobbyEffectSound(data);
    if (auto* altered = DataManager::AlteredDecorationItemSlotInfo())
        data.UpdateSlotList(GetNewerVersionSlotList(*altered, data.EpisodeCode()));
}

// Called after the priorities are set and before the widgets exist, so trimming slotPriority to
// one slot limits what the new widgets can offer. The tutorial path needs episode 10011 with
// nothing placed and goes ahead of the normal prologue. The bars are shown at once when neither
// applies.
void UIEpisodeDataContainer::Opening() {
    auto* tutorial = TutorialManager_Lobby::Instance();
    if (tutorial && tutorial->TutorialAvailibilityCheck(Enum_TutorialCode::FirstSlot) && PlacedCount() < 1 &&
        episodeData && episodeData->EpisodeCode() == 10011) {
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("04. First Cutscene Started");
        if (slotPriority.size() > 1) slotPriority.resize(1);
        PlayPrologueEffect(eng::Callback<>(this, &UIEpisodeDataContainer::FirstSlotContinuation));
        return;
    }
    if (PrologueDue()) {
        PlayPrologueEffect(eng::Callback<>(this, &UIEpisodeDataContainer::PrologueSent));
        return;
    }
    UILobbyMain::ShowBars(true);
}

void UIEpisodeDataContainer::PrologueSent() {
    if (episodeData)
        NetworkMessageFunctions::Net_SetEpisodePrologue(episodeData->EpisodeCode(), EPISODE_TYPE::CAREER);
}

void UIEpisodeDataContainer::FirstSlotContinuation() {
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("05. First Cutscene Ended");
    if (episodeData)
        NetworkMessageFunctions::Net_SetEpisodePrologue(episodeData->EpisodeCode(), EPISODE_TYPE::CAREER);
    UILobbyMain::HideBars();
    std::vector<eng::Ref<eng::Object>> targets;
    // Downloaded content may have fewer widgets; no step reads the tag.
    if (mySlotList->size() >= 6 && (*mySlotList)[5]) {
        auto* tag = (*mySlotList)[5]->GetObject().Add<TutorialObjectTag>();
        tag->targetTutorialCode = Enum_TutorialCode::FirstSlot;
        targets.push_back((*mySlotList)[5]->ObjectPtr());
    }
    if (auto* tutorial = TutorialManager_Lobby::Instance()) {
        // targets is empty when there was no sixth widget, and the tutorial is started all the
        // same.
        tutorial->CreateTutorial(Enum_TutorialCode::FirstSlot, targets);
        tutorial->TutorialStart(Enum_TutorialCode::FirstSlot, [] {});
    }
}

// Offers one slot for each priority_1 value, the one with the lowest priority_2, because floor
// rises past a value once it is used. Unplaced slots with priority_1 of 0, 0, 1 and 3 give the
// first 0, then 1, then 3; the second 0 falls below the floor of 1 and waits.
void UIEpisodeDataContainer::UpdateSlotPriority() {
    if (TutorialManager_Lobby::InProgress()) TutorialManager_Lobby::Next(Enum_TutorialCode::FirstSlot);
    slotPriority.clear();
    int floor = 0;
    for (DecorationItemSlot* s : UnplacedSlots()) {
        if (s->priority_1 < floor) continue;
        slotPriority.push_back(s->slotID);
        floor = s->priority_1 + 1;
    }
    LimitOffer();
    RebalanceSlotPosition(false);
}

// Positions are gathered in the order of slotPriority, so entry i of one list belongs to entry i
// of the other, and onGetNewPosition relies on that. This holds while each offered id has exactly
// one widget. With fewer than two positions there is nothing to push apart, and the method returns
// before the isFirst step.
void UIEpisodeDataContainer::RebalanceSlotPosition(bool isFirst) {
    slotPriorityPosition.clear();
    for (int id : slotPriority)
        for (auto& w : *mySlotList)
            if (w && w->MySlotInfo() && w->MySlotInfo()->slotID == id)
                slotPriorityPosition.push_back(w->currentIconGroupPos);
    if (slotPriorityPosition.size() < 2) return;
    // The clamped positions of set-up, pushed apart in world units; no second clamp.
    SpreadSlotPositions(slotPriorityPosition);
    if (!isFirst) return;
    for (int id : slotPriority)
        for (auto& w : SlotList(*mySlotList))
            if (w && w->MySlotInfo() && w->MySlotInfo()->slotID == id) w->SetSlotAsDefaultState(false);
}

// A zero vector means that the slot isn't offered or has no position yet. Otherwise the view's own
// local position is added to the stored one.
glm::vec3 UIEpisodeDataContainer::onGetNewPosition(int slotID) const {
    auto it = std::find(slotPriority.begin(), slotPriority.end(), slotID);
    if (it == slotPriority.end()) return glm::vec3(0.0f);
    std::size_t i = static_cast<std::size_t>(it - slotPriority.begin());
    if (i >= slotPriorityPosition.size()) return glm::vec3(0.0f);
    glm::vec3 view = View ? View->GetObject().LocalPosition() : glm::vec3(0.0f);
    return slotPriorityPosition[i] + view;
}

std::function<glm::vec3(int)> UIEpisodeDataContainer::PositionCallback() {
    eng::Ref<UIEpisodeDataContainer> self(this);
    return [self](int id) { return self ? self->onGetNewPosition(id) : glm::vec3(0.0f); };
}

void UIEpisodeDataContainer::SpendLivesForClear() {
    if (!episodeData || episodeData->EpisodeCode() == 10011) return;
    auto* lives = LifeSystem::Instance();
    if (!lives) return;
    // Unlimited-life time answers success without spending: stop at the first call that spends
    // nothing.
    for (int guard = 0; guard < 16; ++guard) {
        // The count before and after is compared in place of a return value. If each call takes
        // one life from 3, the count falls to 0 in three calls, and a fourth that leaves it at 0
        // ends the loop. The guard allows 16 calls at most.
        int before = lives->CurrentLifeCount();
        lives->UseLife();
        if (lives->CurrentLifeCount() >= before) break;
    }
}

void UIEpisodeDataContainer::ShowRewardPopup() {
    eng::Ref<UIEpisodeDataContainer> self(this);
    int no = episodeData ? episodeData->episodeNo : 0, sub = episodeData ? episodeData->episodeSubNo : 0;
    ShowQueued(
        "EpisodeRewardPopup",
        [self] {
            if (self) self->ReviewThenEnd();
        },
        myLog,
        [no, sub](eng::Object& made) {
            if (auto* reward = made.Get<EpisodeRewardPopup>()) reward->SetEpRewardData(no, sub);
        });
}

// --- special -------------------------------------------------------------------------------------------

void UISpecialEpisodeDataContainer::LoadEpsodeData(int no, int sub, UISlotItemSelectWindow* selectWindow,
                                                   std::function<void()> onLoadDone, bool isUserSwitch) {
    // Shares its name with the base method that takes a record. LoadBundle calls through a Ref to
    // the base class, so its call reaches that one and not this overload.
    LoadBundle(GlobalFunctions::GetSpecialEpisodeAssetFileName(no, sub),
               GlobalFunctions::GetEpisodeCode(no, sub), selectWindow, std::move(onLoadDone), isUserSwitch,
               true);
}

EpisodeProgressInfo* UISpecialEpisodeDataContainer::CurrentInfo() const {
    auto* c = DataManager::SpecialEpisodeProgress();
    return c ? CurrentEpisodeProgressInfo(*c) : nullptr;
}
void UISpecialEpisodeDataContainer::SetCurrent(const std::shared_ptr<EpisodeData>& data) {
    if (auto* c = DataManager::SpecialEpisodeProgress()) SetCurrentEpisodeData(*c, data);
}
bool UISpecialEpisodeDataContainer::PrologueDue() const {
    auto* c = DataManager::SpecialEpisodeProgress();
    return c && HaveToPlayPrologueCutscene(*c);
}
bool UISpecialEpisodeDataContainer::EpilogueDue() const {
    auto* c = DataManager::SpecialEpisodeProgress();
    return c && IsAbleToPlayEpilogueCutscene(*c);
}
bool UISpecialEpisodeDataContainer::Cleared() const {
    auto* c = DataManager::SpecialEpisodeProgress();
    return c && IsThisEpisodeCleared(*c);
}
void UISpecialEpisodeDataContainer::MarkEpiloguePlayed() {
    if (auto* c = DataManager::SpecialEpisodeProgress()) SetAsPlayedEpilogueCutscene(*c);
}
int UISpecialEpisodeDataContainer::PlacedCount() const {
    auto* c = DataManager::SpecialEpisodeProgress();
    return c ? GetPlacedSlotCount(*c) : 0;
}

void UISpecialEpisodeDataContainer::Opening() {
    if (PrologueDue()) {
        PlayPrologueEffect(eng::Callback<>(this, &UISpecialEpisodeDataContainer::PrologueSent));
        return;
    }
    UILobbyMain::ShowBars(true);
}

void UISpecialEpisodeDataContainer::PrologueSent() {
    if (episodeData)
        NetworkMessageFunctions::Net_SetEpisodePrologue(episodeData->EpisodeCode(), EPISODE_TYPE::SPECIAL);
}

void UISpecialEpisodeDataContainer::AfterShow(EpisodeData& data) {
    if (!data.blutprintImg.empty() && bluePrintEffect) bluePrintEffect->SetImage(data.blutprintImg);
}

// A slot with priority_2 of 0 heads its priority_1 group and holds back the rest until it is
// placed. With (1,0), (1,1), (2,1) and (2,2) unplaced, heads is {1}: (1,0) is open, (1,1) waits,
// and both slots of group 2 are open because their head is no longer unplaced. LimitOffer then
// shortens the list.
void UISpecialEpisodeDataContainer::UpdateSlotPriority() {
    if (TutorialManager_Lobby::InProgress()) TutorialManager_Lobby::Next(Enum_TutorialCode::FirstSlot);
    slotPriority.clear();
    std::vector<DecorationItemSlot*> unplaced = UnplacedSlots();
    std::vector<int> heads;
    for (auto* s : unplaced)
        if (s->priority_2 == 0) heads.push_back(s->priority_1);
    for (auto* s : unplaced) {
        bool open = s->priority_2 == 0 || std::find(heads.begin(), heads.end(), s->priority_1) == heads.end();
        if (open) slotPriority.push_back(s->slotID);
    }
    LimitOffer();
}

void UISpecialEpisodeDataContainer::ShowRewardPopup() {
    eng::Ref<UISpecialEpisodeDataContainer> self(this);
    ShowQueued(
        "EpisodeRewardPopup",
        [self] {
            if (self) self->ReviewThenEnd();
        },
        myLog);
}

// Without a screenshot the share popup is skipped and the episode ends directly. The progress
// entry is copied, with a default one if there is none, so the popup gets the values as they stood
// here, before OnAfterEpisodeEnd runs.
void UISpecialEpisodeDataContainer::EpisodeSharePopUp() {
    if (!sc) return OnAfterEpisodeEnd();
    eng::Ref<UISpecialEpisodeDataContainer> self(this);
    auto* special = DataManager::SpecialEpisodeProgress();
    EpisodeProgressInfo* info = special ? CurrentEpisodeProgressInfo(*special) : nullptr;
    EpisodeProgressInfo copy = info ? *info : EpisodeProgressInfo{};
    std::shared_ptr<eng::Texture> shot = sc;
    std::string path = screenShotCapture ? screenShotCapture->FilePathScreenShot : std::string();
    ShowQueued(
        "PopUpEpisodehare",
        [self] {
            if (self) self->OnAfterEpisodeEnd();
        },
        myLog,
        [shot, path, copy](eng::Object& made) {
            if (auto* share = made.Get<PopUpEpisodeShare>()) {
                share->SetScreenShot(shot, path);
                share->SetData(copy);
            }
        });
}

} // namespace game
