/*
 * Holds the piggy bank's rules, its popup and the jewel effect. The saved jewels and the needed
 * amount live in the PiggyBankInfo of ContentsData, while two preferences on the device remember
 * which automatic showings have happened. The popup draws the record in Fill when it is created,
 * and Buy empties the record and pays the user. The effect stands apart: it plays its icons and
 * sends one event when the last is done.
 */
#include "game/economy/offers/piggy_bank.h"

#include "engine/io/preferences.h"
#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"
#include "game/economy/economy_links.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/fx/tween_manager.h"
#include "game/framework/global_functions.h"
#include "game/framework/sound/audio_manager.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* kOldMember = "piggyOldMember";
constexpr const char* kFirstFull = "shownFirstFullPopUp";
eng::Preferences& Prefs() { return eng::Preferences::Shared(); }
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

// --- rules ----------------------------------------------------------------------------------

bool PiggyBankRules::IsOnPiggy() {
    UserInfo* user = DataManager::MyInfo();
    return GameOptionInfo::Piggy_on && user && user->current_game_level >= GameOptionInfo::Piggy_start_level;
}

bool PiggyBankRules::CanUsePiggy(const PiggyBankInfo& info) {
    return IsOnPiggy() && info.piggyBankData.isLoaded;
}

// Asking can change the answer: the first full pig writes its mark and gives true, and later calls
// no longer get true on that ground. The old-member mark is only read here; the caller has to
// write it with SaveIsNewMemberCache, or the answer stays true at each lobby entry.
bool PiggyBankRules::CanAutoPopUpByCache(const PiggyBankInfo& info) {
    bool r = false;
    if (Prefs().GetInt(kFirstFull, 0) == 0 && info.IsFull()) {
        SaveIsFirstFullCache();
        r = true;
    }
    if (Prefs().GetInt(kOldMember, 0) == 0) r = true;
    return r;
}

void PiggyBankRules::SaveIsNewMemberCache() { Prefs().SetInt(kOldMember, 1); }
void PiggyBankRules::SaveIsFirstFullCache() { Prefs().SetInt(kFirstFull, 1); }
void PiggyBankRules::ClearIsFirstFullCache() { Prefs().SetInt(kFirstFull, 0); }
int PiggyBankRules::Target(const PiggyBankInfo& info) {
    // Never below 400: a need of 250 gives 400, a need of 600 gives 600.
    return std::max(400, info.piggyBankData.piggyNeedCoin);
}

// --- the popup ------------------------------------------------------------------------------

void PopUpPiggyBank::Fill() {
    ContentsData* contents = DataManager::ContentsDataInfo();
    if (!contents) return;
    const PiggyBankData& bank = contents->GetPiggyBankInfo().piggyBankData;
    // What depends on the state is hidden first, so each branch below only has to show its own
    // parts.
    Show(btnBuyActive, false);
    Show(btnBuyDeActive, false);
    Show(infoPanel, false);
    Show(txtFullNotice, false);
    for (auto& pig : pigIcons)
        Show(pig, false);
    int target = PiggyBankRules::Target(contents->GetPiggyBankInfo());
    if (txtCount) txtCount->SetText(std::to_string(bank.piggySavedCoin) + "/" + std::to_string(target));
    if (bank.piggySavedCoin < target) {
        // With a target of 400, 0 saved shows the faded pig and 150 the one with a jewel, both
        // with the disabled button; 400 goes to the full branch.
        Show(pigIcons[bank.piggySavedCoin == 0 ? 0 : 1], true);
        Show(btnBuyDeActive, true);
    } else {
        Show(txtFullNotice, true);
        Show(btnBuyActive, true);
        Show(pigIcons[2], true);
    }
    if (txtSaleRate) txtSaleRate->SetText(eng::FloatText(bank.piggyDiscountRate) + "%");
}

void PopUpPiggyBank::PopupCreated() {
    PopUpForIngame::PopupCreated();
    Fill();
}

void PopUpPiggyBank::ShowInfoPanel() { Show(infoPanel, true); }
void PopUpPiggyBank::HideInfoPanel() { Show(infoPanel, false); }

void PopUpPiggyBank::Buy() {
    if (IsClosing()) return;
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLostThenClose(*this);
        return;
    }
    UserInfoContainer* container = DataManager::UserInfo();
    ContentsData* contents = DataManager::ContentsDataInfo();
    if (!container || !contents) return;
    PiggyBankInfo& info = contents->GetPiggyBankInfo();
    int jewels = info.piggyBankData.piggyNeedCoin;
    container->statisticInfo.UpdatePurchaseInfo(jewels, container->myInfo);
    // Clears the mark so that the next full pig can come up by itself again.
    PiggyBankRules::ClearIsFirstFullCache();
    info.piggyBankData.piggySavedCoin = 0;
    // Pushed after the saved count is zeroed, so an observer that reads the record finds the same
    // 0.
    info.piggyBankSaveCountObsever.Push(0);
    Logger().Log("서버에서 받은 값으로 보상 주도록 수정");
    container->myInfo.EarnCash(jewels);
    links::PlayJewelObtainEffect(jewels);
    Close();
}

// --- the jewel effect -----------------------------------------------------------------------

void PiggyBankJewelObtainEffect::IconDone(bool withSound) {
    completedCount += 1;
    // Equal, not at least: seven icons send the event on the seventh call and not on a later one.
    if (completedCount != static_cast<int>(Icons.size())) return;
    if (withSound && GetObject().ActiveInHierarchy()) AudioManager::PlayEffect("kd_sfx_piggy_jewel_in");
    DispatchEvent(kComplete);
}

void PiggyBankJewelObtainEffect::PlayUnFull() {
    eng::Ref<PiggyBankJewelObtainEffect> self(*this);
    for (auto& icon : Icons) {
        if (!icon) continue;
        icon->Do(
            [self](IconJumpTween& jumped) {
                // The sound needs a visible effect, the hiding below does not, and the count goes
                // on either way.
                if (self && self->GetObject().ActiveInHierarchy())
                    AudioManager::PlayEffect("kd_sfx_piggy_jewel_in");
                jumped.GetObject().SetActive(false);
            },
            [self](IconJumpTween&) {
                if (self) self->IconDone(true);
            });
    }
}

void PiggyBankJewelObtainEffect::PlayFull() {
    eng::Ref<PiggyBankJewelObtainEffect> self(*this);
    for (std::size_t i = 0; i < Icons.size(); ++i) {
        if (!Icons[i]) continue;
        // Every third jewel sounds, so seven give three sounds, with the template's delays at 0,
        // 0.36 and 0.72 s.
        if (i % 3 == 0) {
            float delay = Icons[i]->Delays.empty() ? 0.0f : Icons[i]->Delays.front();
            eng::Timers::After(delay,
                               [self] {
                                   if (self && self->GetObject().ActiveInHierarchy())
                                       AudioManager::PlayEffect("kd_sfx_piggy_jewel_reject");
                               },
                               {.owner = this});
        }
        // The first callback is left empty, since here the jewels are not hidden on landing; only
        // the end of each icon is counted.
        Icons[i]->Do({}, [self](IconJumpTween&) {
            if (self) self->IconDone(false);
        });
    }
}

} // namespace game
