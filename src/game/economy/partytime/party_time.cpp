/*
 * Plays the player's side of a win streak: a figure that slides in with the step gained or lost,
 * the row of step marks, the guide popup and the purchase of more moves. The streak record is read
 * from the shared contents data through PartyTime::Record, and showing a loss also writes to it. A
 * figure show goes through init, a slide up with a start trigger, and an idle trigger one frame
 * after the slide has ended. The purchase sends its request first and does its bookkeeping in the
 * answer's callback.
 */
#include "game/economy/partytime/party_time.h"

#include "engine/time/clip.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/economy_links.h"
#include "game/economy/shop/payment_manager.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/net/data/contents_data.h"
#include "game/net/network_message_functions.h"
#include "game/services/analytics/app_event_manager.h"

#include <algorithm>

namespace game {

NetPartyTimeDataOnLogin* PartyTime::Record() {
    ContentsData* contents = DataManager::ContentsDataInfo();
    // Points into the contents data itself, so a write through it changes the shared record. The
    // methods here fetch it anew for each use instead of keeping it.
    return contents && contents->PartyTimeDataOnLogin ? &*contents->PartyTimeDataOnLogin : nullptr;
}

bool PartyTime::IsAvailable() {
    ContentsData* contents = DataManager::ContentsDataInfo();
    UserInfo* me = DataManager::MyInfo();
    return contents && me && contents->IsPartyTimeAvailable(me->current_game_level);
}

// --- the figure ---------------------------------------------------------------------------------

void FX_PartyTimeCharacter::init() {
    // Stopped first, or a slide still running would move the figure away from the hidden position
    // set below.
    move_.Kill();
    if (OldCharacter) OldCharacter->SetActive(true);
    if (fx_character) {
        fx_character->GetObject().SetActive(false);
        fx_character->GetObject().SetLocalPosition(kHiddenPosition);
    }
}

bool FX_PartyTimeCharacter::PlayOnHasBooster() {
    // Reset before the checks, so a false return leaves the popup's ordinary figure on show.
    init();
    NetPartyTimeDataOnLogin* record = PartyTime::Record();
    if (!PartyTime::IsAvailable() || !record || record->oneClearStep <= 0) return false;
    Show("PartyTime_ItemA", record->oneClearStep, PartyTime::kGetItemSound);
    return true;
}

void FX_PartyTimeCharacter::PlayOnLossBooster() {
    NetPartyTimeDataOnLogin* record = PartyTime::Record();
    // Checked before init, unlike in PlayOnHasBooster: with no loss to show, a show already on
    // screen is left alone.
    if (!PartyTime::IsAvailable() || !record || record->LastStepJustBeforeLoss < 1) return;
    int step = record->LastStepJustBeforeLoss;
    record->LastStepJustBeforeLoss = 0; // a loss is shown once
    init();
    Show("PartyTime_ItemB", step, PartyTime::kLoseSound);
}

void FX_PartyTimeCharacter::Show(const std::string& prefix, int step, const char* sound) {
    if (!fx_character) return;
    // The step comes from the server; the figure has shows for steps 1 to 3 only.
    step = std::clamp(step, 1, PartyTime::kMaxStep);
    eng::Object& figure = fx_character->GetObject();
    figure.SetActive(true);
    if (OldCharacter) OldCharacter->SetActive(false);
    // Step 2 of a gain gives "PartyTime_ItemA2_Start" now and "PartyTime_ItemA2" after the slide.
    // These must match the clip names that AddStepClips registers.
    const std::string idle = prefix + std::to_string(step);
    // Set in the frame the figure is shown: the animator keeps it past its own start.
    fx_character->SetTrigger(idle + "_Start");
    eng::Ref<FX_PartyTimeCharacter> self(*this);
    std::string soundId = sound;
    // Only y moves, from -755 to -19 on the first show; x stays as init left it. The 0.4 s equal
    // the length of the start clips, so the idle follows when both are over.
    move_ = eng::Tween::LocalMoveY(figure, kShownY, 0.4f)
                .SetEase(eng::Ease::OutCirc)
                .SetTarget(*this)
                .OnComplete([self, soundId, idle] {
                    if (!self) return;
                    AudioManager::PlayEffect(soundId);
                    eng::StartRoutine(*self, self->IdleNextFrame(idle));
                });
}

// The trigger is taken by value because the routine outlives the call that started it; a reference
// would dangle after the wait.
eng::Routine FX_PartyTimeCharacter::IdleNextFrame(std::string trigger) {
    co_await eng::NextFrame{};
    if (fx_character) fx_character->SetTrigger(trigger);
}

// --- the gauge ----------------------------------------------------------------------------------

void UIPartyTimeGage::OnStart() {
    if (PartyTime::IsAvailable())
        SetStep();
    else
        GetObject().SetActive(false);
}

void UIPartyTimeGage::SetStep() {
    // Cleared first, so a repeated call with a lower step also takes marks away. Step 2 then
    // lights marks 0 and 1.
    for (auto& mark : iconComplete)
        if (mark) mark->SetActive(false);
    NetPartyTimeDataOnLogin* record = PartyTime::Record();
    // The step comes from the server: show at most the marks there are.
    int step = record ? std::clamp(record->oneClearStep, 0, static_cast<int>(iconComplete.size())) : 0;
    for (int i = 0; i < step; ++i)
        if (iconComplete[i]) iconComplete[i]->SetActive(true);
}

void UIPartyTimeGage::ShowPopUp() { PopupManager::Instance().ShowPopup("PopUpPartyTime", false); }

// --- the guide ----------------------------------------------------------------------------------

void PopUpPartyTimeGuide::PopupCreated() {
    DefaultPopup::PopupCreated();
    // Set after the base setup so that this position stands: two popup screen heights up, out of
    // view until the slide in.
    startPos = {0.0f, 2.0f * kPopupScreenHeight, 1.0f};
    GetObject().SetLocalPosition(startPos);
}

void PopUpPartyTimeGuide::PlayPopupInAnimation() { SlideIn(0.5f); }

// --- five more moves ----------------------------------------------------------------------------

void PopUpPartyTimeBuyMove::BuyMove() {
    // Refuses a tap during the slide-out, while a request is under way, or after a purchase, so
    // one popup spends the jewels once.
    if (IsClosing() || buying_ || IsBuy) return;
    PaymentManager* payment = PaymentManager::Instance();
    if (!payment || !payment->CheckJewel(PartyTime::kMoveJewels)) return;
    buying_ = true;
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker();
    eng::Ref<PopUpPartyTimeBuyMove> self(*this);
    NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType::Move5, PartyTime::kMoveJewels, [self](bool) {
        // The jewels are spent locally whatever the server answered.
        if (auto* blocker = UILoadingBlocker::Instance()) blocker->CloseLoadingBlocker();
        AppEventManager::AppEvent_JEWEL_CONSUMED(Enum_JewelUseType::Move5, PartyTime::kMoveJewels);
        if (UserStatisticInfo* stats = DataManager::StatisticInfo()) stats->boughtMove = 1;
        links::UpdateTopUIInfo();
        if (!self) return;
        // Set before Close, so code that runs on closing already sees the purchase.
        self->IsBuy = true;
        if (IngameDataStorage* storage = IngameDataStorage::Instance())
            storage->SaveBigqueryData(BIGQUERY_ACTION::BUY_MOVE);
        self->Close();
    });
}

} // namespace game
