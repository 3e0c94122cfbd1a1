/*
 * Runs the lobby's popup steps as a queue of closures. CheckStart fills the queue and calls Next,
 * which takes one step off and runs it; the step either shows a popup whose closing calls Next
 * again, or calls Next itself. An empty queue leads to Complete. The chain rests on one rule: a
 * step must bring about one call of Next, through its popup or directly.
 */
#include "game/economy/offers/lobby_popup_sequence.h"

#include "engine/io/preferences.h"
#include "game/economy/economy_links.h"
#include "game/economy/offers/piggy_bank.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/services/analytics/app_event_manager.h"

namespace game {

namespace {
constexpr const char* kPartyTimeShown = "PartyTimePopUp";
int Level() {
    UserInfo* user = DataManager::MyInfo();
    return user ? user->current_game_level : 0;
}
} // namespace

void InitialPopUpSequenceController::CheckStart(std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    // The closures outlive this call and may run after the lobby is gone, so they hold a Ref and
    // test it before use.
    eng::Ref<InitialPopUpSequenceController> self(*this);
    auto step = [self](void (InitialPopUpSequenceController::*f)()) {
        return [self, f] {
            if (self) (self.Get()->*f)();
        };
    };
    RegisterAction(step(&InitialPopUpSequenceController::CheckStartPackPopUp));
    RegisterAction(step(&InitialPopUpSequenceController::CheckPartyTimePopUp));
    RegisterAction(step(&InitialPopUpSequenceController::CheckPiggyBankPopUp));
    RegisterAction(step(&InitialPopUpSequenceController::CheckBlackFridayPopUp));
    RegisterAction(step(&InitialPopUpSequenceController::CheckCrossPromotionPopUp));
    Next();
}

void InitialPopUpSequenceController::Next() {
    if (!actionQueue.empty()) {
        auto action = std::move(actionQueue.front());
        // Removed before it runs: a step that is not due calls Next from inside action(), which
        // would otherwise meet the same step again.
        actionQueue.pop_front();
        action();
        return;
    }
    Complete();
}

void InitialPopUpSequenceController::Complete() {
    if (!_onComplete) return;
    // Emptied before the call, so a second Complete does nothing and a CheckStart made from done()
    // keeps its new callback.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    done();
}

// On true the caller must return and leave Next to the closing popup; on false no closed action
// was set, so the caller has to call Next or the sequence stops.
bool InitialPopUpSequenceController::ShowWithNext(const char* templateName, bool queued) {
    auto* popup = PopupManager::Instance().ShowPopup<DefaultPopup>(templateName, queued);
    if (!popup) return false;
    eng::Ref<InitialPopUpSequenceController> self(*this);
    popup->SetPopupClosedAction([self] {
        if (self) self->Next();
    });
    return true;
}

bool InitialPopUpSequenceController::CanPopUpStartPackPopUp() {
    if (GlobalFunctions::IsOffline()) return false;
    UserStatisticInfo* stats = DataManager::StatisticInfo();
    DataManager* data = DataManager::Instance();
    if (!stats || !data) return false;
    // Asking uses up the forced flag, so call this once per decision. The offline test comes first
    // and leaves the flag for a later visit.
    if (stats->forceOpenStarterPackPopup) {
        stats->forceOpenStarterPackPopup = false;
        return true;
    }
    if (!stats->didOpenStarterPackPopup) return data->IsAbleToOpenStarterPack();
    return false;
}

void InitialPopUpSequenceController::CheckStartPackPopUp() {
    if (CanPopUpStartPackPopUp() && ShowWithNext("PopUpStaterPack", false)) return;
    Next();
}

void InitialPopUpSequenceController::CheckPartyTimePopUp() {
    ContentsData* contents = DataManager::ContentsDataInfo();
    if (!eng::Preferences::Shared().HasKey(kPartyTimeShown) && contents &&
        contents->IsPartyTimeAvailable(Level())) {
        // Written first: closing the app on the popup must not show it again.
        eng::Preferences::Shared().SetInt(kPartyTimeShown, 1);
        if (ShowWithNext("PopUpPartyTime", false)) return;
    }
    Next();
}

void InitialPopUpSequenceController::PopUpPiggyBank() {
    if (!ShowWithNext("PopUpPiggyBank", true)) Next();
}

void InitialPopUpSequenceController::CheckPiggyBankPopUp() {
    ContentsData* contents = DataManager::ContentsDataInfo();
    if (!GlobalFunctions::IsOffline() && contents) {
        PiggyBankInfo& info = contents->GetPiggyBankInfo();
        // CanAutoPopUpByCache can write the first-full mark, so it must come second: a pig that is
        // switched off or not loaded then leaves the mark alone.
        if (PiggyBankRules::CanUsePiggy(info) && PiggyBankRules::CanAutoPopUpByCache(info)) {
            PiggyBankRules::SaveIsNewMemberCache();
            PopUpPiggyBank();
            return;
        }
    }
    Next();
}

void InitialPopUpSequenceController::CheckBlackFridayPopUp() {
    ContentsData* contents = DataManager::ContentsDataInfo();
    // ShowWithNext stands last because it opens the popup; the session flag tested before it is
    // raised by the popup's own OnStart.
    if (!GlobalFunctions::IsOffline() && GameOptionInfo::Black_Friday_ON &&
        Level() >= GameOptionInfo::Black_Friday_Start_Level && contents &&
        !contents->IsBlackFridaySessionPopUp && ShowWithNext("PopUpBlackFriday", true))
        return;
    Next();
}

void InitialPopUpSequenceController::CheckCrossPromotionPopUp() {
    if (!GlobalFunctions::IsOffline() && links::CrossPromotionReady(CrossPromotionType::FailLobby)) {
        AppEventForAttribution::SendCrossPromotionEvent(AttributionInAppEvents::CP_FAILTOLOBBY_POPUP);
        eng::Ref<InitialPopUpSequenceController> self(*this);
        if (links::ShowCrossPromotionQueued(CrossPromotionType::FailLobby, [self] {
                if (self) self->Next();
            }))
            return;
    }
    Next();
}

} // namespace game
