/*
 * Plays the reward sequence after a cleared level and takes the player back to the lobby. SetCoin
 * stores the coins and starts either the piggy bank step or the coin count; the piggy step hands
 * over to the count after a pause, and the end of the count plays the finale, which brings up the
 * buttons. Skip jumps to that same finale, and the IsSkip and WasPlayedFinaleEffect flags stop
 * late callbacks from playing a step over it. From the buttons the player leaves plainly or raises
 * the coins by an ad or jewels, and these ways meet in ReportToServerAndClose. nEarnedCoin is the
 * amount shown, while nEarnOriginCoin keeps the amount before a raise, which is what the server is
 * sent.
 */
#include "game/ingame_ui/popups/level_success.h"

#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "engine/time/tween.h"
#include "engine/ui/button.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/economy_links.h"
#include "game/economy/offers/piggy_bank.h"
#include "game/economy/shop/payment_manager.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/fx/effector.h"
#include "game/framework/fx/number_auto_count_effect.h"
#include "game/framework/fx/tween_manager.h"
#include "game/framework/global_functions.h"
#include "game/framework/scene_controller.h"
#include "game/framework/signals.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/ingame_ui/ingame_ui_data.h"
#include "game/net/data/contents_data.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

// Does nothing when the object is unset or carries no Effector, so callers need not test for
// optional art.
void Trigger(const eng::Ref<eng::Object>& o, const char* trigger) {
    if (!o) return;
    if (auto* e = o->Get<Effector>()) e->Play(trigger);
}

// Exact halves go to the even neighbour: 40.5 becomes 40 and 37.5 becomes 38.
int RoundHalfEven(double v) { return static_cast<int>(eng::RoundHalfEvenToInt(v)); }

// Points into the contents data and is not owned by the caller; null while there is no contents
// data.
PiggyBankInfo* Piggy() {
    ContentsData* c = DataManager::ContentsDataInfo();
    return c ? &c->GetPiggyBankInfo() : nullptr;
}

} // namespace

// Picks the pig's animation from the savings before this clear is added, testing from the emptiest
// up. With need 400 and perClear 30, 0 gives A, 1 to 369 give B, 370 to 399 (this clear fills it)
// give C, and 400 or more give D.
const char* PopUpLevelSuccess::PigTrigger(int saved, int need, int perClear) {
    if (saved < 1) return "PiggyBankIngameA";
    if (saved < need - perClear) return "PiggyBankIngameB";
    if (saved < 400) return "PiggyBankIngameC";
    return "PiggyBankIngameD";
}

void PopUpLevelSuccess::OnEnable() {
    DefaultPopup::OnEnable();
    // What the sequence reveals step by step has to start hidden, or the buttons and the pig would
    // show before their turn.
    for (auto* o : {&blocker, &buttonPanel, &pigEffect, &pigContainer, &piggyJewelCollectEffectA,
                    &piggyJewelCollectEffectB})
        Show(*o, false);
    if (txtPiggyJewel) txtPiggyJewel->GetObject().SetActive(false);
    Show(ADButtonPanel, !UserADLimitInfo::userAdLimitInfo().IsLimited(SPEC_AD_ID::COIN_50_PERCENT));
    isPushedJewel2X = false;
}

void PopUpLevelSuccess::OnDisable() {
    for (auto* o : {&manAni, &womanAni, &txtGreat, &coinBackLight, &coinBoomParticle})
        Show(*o, false);
    Show(blocker, true);
    // The ad, jewel and report steps can leave the loading blocker up, so it is taken down here
    // and does not outlast the popup.
    if (auto* b = UILoadingBlocker::Instance(); b && b->IsShown()) b->CloseLoadingBlocker();
    DefaultPopup::OnDisable();
}

void PopUpLevelSuccess::SetCoin(int coins, const LevelData* level, const std::vector<int>& remain) {
    nEarnedCoin = coins;
    // The record is copied, so the caller's pointer need not outlive this call; null leaves
    // levelData empty.
    levelData = level ? std::optional<LevelData>(*level) : std::nullopt;
    remainSpecialBlocks = remain;
    PiggyBankInfo* piggy = Piggy();
    // The pig plays when its data is there, its rules allow it and the player is online; otherwise
    // the sequence begins at the coin count.
    if (piggy && PiggyBankRules::CanUsePiggy(*piggy) && !GlobalFunctions::IsOffline())
        PiggyStep();
    else
        StartCoinCount();
    const bool offline = GlobalFunctions::IsOffline();
    Show(goADButton, !offline);
    Show(goDisabledADButton, offline);
}

void PopUpLevelSuccess::PiggyStep() {
    // Dereferenced without a test: call this only once Piggy() is known to be non-null, as SetCoin
    // does.
    PiggyBankInfo& piggy = *Piggy();
    // The coin text and icon make room for the pig. StartCoinCount or Skip brings them back.
    if (txtObtainCoin) txtObtainCoin->GetObject().SetActive(false);
    Show(coinIcon, false);
    const PiggyBankData& d = piggy.piggyBankData;
    const bool full = piggy.IsFull();
    const eng::Ref<eng::Object>& effectObject = full ? piggyJewelCollectEffectB : piggyJewelCollectEffectA;
    auto* effect = effectObject ? effectObject->Get<PiggyBankJewelObtainEffect>() : nullptr;
    if (effect) {
        Show(effectObject, true);
        // The listener is added before either animation starts, so even a completion raised at
        // once reaches OnPiggyJewelsCollected.
        effect->AddEventListener(PiggyBankJewelObtainEffect::kComplete,
                                 EventDispatcher::Listener(this, &PopUpLevelSuccess::OnPiggyJewelsCollected));
        if (full)
            effect->PlayFull();
        else
            effect->PlayUnFull();
    }
    // The handle is kept so that Skip can cancel the sound before its 1.8 seconds are up.
    if (!full)
        piggyUnFullDisposable =
            eng::Timers::After(1.8, [] { AudioManager::PlayEffect("kd_sfx_piggy_full"); }, {.owner = this});
    Show(pigContainer, true);
    Show(pigEffect, true);
    pigTrigger = PigTrigger(d.piggySavedCoin, d.piggyNeedCoin, d.piggyEachCoin);
    Trigger(pigEffect, pigTrigger.c_str());
    if (!full && txtPiggyJewel && piggyCountEffect) {
        // A zero in the data means no value was given, so 400 and 30 are used. The sum is capped
        // at the need: with 380 saved and 30 per clear, min(400, 410) counts from 380 to 400.
        const int need = d.piggyNeedCoin == 0 ? 400 : d.piggyNeedCoin;
        const int each = d.piggyEachCoin == 0 ? 30 : d.piggyEachCoin;
        const int to = std::min(need, d.piggySavedCoin + each);
        txtPiggyJewel->GetObject().SetActive(true);
        piggyCountEffect->SetEndNum(to);
        piggyCountEffect->Play(d.piggySavedCoin, to, 2.0f, {});
    }
    if (!effect) {
        // Without its jewels the pig still hands over to the coins.
        Logger().LogError("the piggy bank's jewel effect is missing");
        PigCollectingComplete();
    }
}

void PopUpLevelSuccess::OnPiggyJewelsCollected(const std::string& type) {
    // Only the one that played was shown.
    for (const auto* o : {&piggyJewelCollectEffectA, &piggyJewelCollectEffectB}) {
        if (!*o) continue;
        // Both effects are detached, whichever one played, so that a later showing does not find
        // an old listener still registered.
        if (auto* effect = (*o)->Get<PiggyBankJewelObtainEffect>())
            effect->RemoveEventListener(
                type, EventDispatcher::Listener(this, &PopUpLevelSuccess::OnPiggyJewelsCollected));
        (*o)->SetActive(false);
    }
    PigCollectingComplete();
}

void PopUpLevelSuccess::PigCollectingComplete() {
    // After a skip the finale is already running, and a late completion must not start the coin
    // count over it.
    if (IsSkip) return;
    eng::Ref<PopUpLevelSuccess> self(*this);
    // Leaves the pig on screen for a second before the coins. The handle is stored because Skip
    // has to cancel this step too.
    IdisposablePigCollectingComplete = eng::Timers::After(1.0,
                                                          [self] {
                                                              if (self) self->StartCoinCount();
                                                          },
                                                          {.owner = this});
}

void PopUpLevelSuccess::JumpCoins(const std::vector<eng::Ref<eng::Object>>& icons) {
    eng::Ref<PopUpLevelSuccess> self(*this);
    for (const auto& icon : icons) {
        if (!icon) continue;
        auto* jump = icon->Get<IconJumpTween>();
        // An icon without the jump component is logged and passed over; the remaining icons still
        // jump.
        if (!jump) {
            Logger().LogError("coin icon " + icon->Name() + " has no jumps");
            continue;
        }
        eng::Tween::Scale(*icon, glm::vec3{1.2f, 1.2f, 1.0f}, 0.5f);
        jump->Do(
            [self](IconJumpTween& jumped) {
                // After a skip the landing sound is left out, but the icon is still hidden. That
                // uses the jump's own object, so it works even when the popup is gone.
                if (self && !self->IsSkip) AudioManager::PlayEffect("kd_sfx_ui_in_moves_get_coin");
                jumped.GetObject().SetActive(false);
            },
            {});
    }
}

void PopUpLevelSuccess::StartCoinCount() {
    // Can be reached from a timer, so it tests the flag again before touching anything Skip has
    // settled.
    if (IsSkip) return;
    JumpCoins(CoinEffectContainerOnGoal);
    IngameDataStorage* s = IngameDataStorage::Instance();
    // Coins for leftover moves follow the goal coins by 0.8 seconds, and with no moves left this
    // part is left out. The move counter is told to run down as those coins jump.
    if (s && s->moveCount.Value() > 0) {
        eng::Ref<PopUpLevelSuccess> self(*this);
        coinAutoDisposable = eng::Timers::After(0.8,
                                                [self] {
                                                    if (!self) return;
                                                    self->JumpCoins(self->CoinEffectContainerOnMove);
                                                    if (MoveManager* moves = InScene<MoveManager>())
                                                        moves->DeCreaseMoveCountPerform();
                                                },
                                                {.owner = this});
    }
    if (txtObtainCoin) txtObtainCoin->GetObject().SetActive(true);
    Show(coinIcon, true);
    if (txtPiggyJewel) txtPiggyJewel->GetObject().SetActive(false);
    eng::Ref<PopUpLevelSuccess> self(*this);
    if (autoCoinCountEffect) {
        autoCoinCountEffect->SetEndNum(nEarnedCoin);
        // Counts from 0 to the earned sum over 2.5 seconds and lets the finale wait for the end;
        // with no counter the finale follows at once, so the buttons still come.
        autoCoinCountEffect->Play(0, nEarnedCoin, 2.5f, [self] {
            if (self) self->PlayFinaleEffects();
        });
    } else {
        PlayFinaleEffects();
    }
}

void PopUpLevelSuccess::PlayFinaleEffects() {
    // The end of the count and Skip both lead here, and a skipped counter may also report its end.
    // The flag lets the first call through and drops the others.
    if (WasPlayedFinaleEffect) return;
    WasPlayedFinaleEffect = true;
    Show(TabToSkipObject, false);
    AudioManager::PlayEffect("kd_sfx_ui_in_finale");
    for (auto* o : {&blocker, &manAni, &womanAni, &txtGreat})
        Show(*o, true);
    eng::Ref<PopUpLevelSuccess> self(*this);
    // The light and coin burst come at 0.6 seconds and the buttons at 1.0, so the player sees the
    // burst 0.4 seconds before there is anything to press.
    eng::Timers::After(0.6,
                       [self] {
                           if (!self) return;
                           Show(self->coinBackLight, true);
                           Show(self->coinBoomParticle, true);
                       },
                       {.owner = this});
    eng::Timers::After(1.0,
                       [self] {
                           if (self) Show(self->buttonPanel, true);
                       },
                       {.owner = this});
}

void PopUpLevelSuccess::Skip() {
    if (IsSkip) return;
    // Set before anything is stopped, because jumps already under way read it when they land.
    IsSkip = true;
    Show(pigEffect, false);
    Show(piggyJewelCollectEffectA, false);
    Show(piggyJewelCollectEffectB, false);
    if (txtPiggyJewel) txtPiggyJewel->GetObject().SetActive(false);
    for (const auto* list : {&CoinEffectContainerOnGoal, &CoinEffectContainerOnMove})
        for (const auto& icon : *list)
            Show(icon, false);
    // The pending timers are cancelled, or they would send out the second group of coins, play the
    // pig's sound or start the count after the skip.
    coinAutoDisposable.Cancel();
    piggyUnFullDisposable.Cancel();
    IdisposablePigCollectingComplete.Cancel();
    // A skip during the piggy step finds the coin text and icon still hidden, so both are shown
    // here.
    if (txtObtainCoin) txtObtainCoin->GetObject().SetActive(true);
    Show(coinIcon, true);
    if (autoCoinCountEffect) {
        autoCoinCountEffect->SetEndNum(nEarnedCoin);
        autoCoinCountEffect->Skip();
    }
    // Written after the counter has been skipped, so the final sum stands in the text even when
    // there is no counter.
    if (txtObtainCoin) txtObtainCoin->SetText(std::to_string(nEarnedCoin));
    PlayFinaleEffects();
}

void PopUpLevelSuccess::OnShowADFor2XCoin() {
    // Locked before anything else, so a second tap cannot ask for a second ad. A failed ad unlocks
    // it in RewardADResult.
    if (goADButton)
        if (auto* b = goADButton->Get<eng::Button>()) b->interactable = false;
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLost();
        // Offline, the two buttons swap places, the same state SetCoin sets up when it finds no
        // connection.
        Show(goADButton, false);
        Show(goDisabledADButton, true);
        return;
    }
    if (UserADLimitInfo::userAdLimitInfo().IsLimited(SPEC_AD_ID::COIN_50_PERCENT)) return;
    // Only an ad about to play is covered: the wait popup that comes instead must take taps.
    if (GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance(); ads && ads->IsReadyRewardAD())
        if (auto* b = UILoadingBlocker::Instance()) b->ShowLoadingBlocker(true);
    eng::Ref<PopUpLevelSuccess> self(*this);
    links::RequestRewardAd(Enum_AD_Type::x2_Coin, [self](bool result) {
        if (self) self->RewardADResult(result);
    });
}

void PopUpLevelSuccess::RewardADResult(bool isRewarded) {
    if (!isRewarded) {
        // Without a reward the blocker comes down and the button works again, so the player can
        // retry or leave by another way; the coins are unchanged.
        if (auto* b = UILoadingBlocker::Instance()) b->CloseLoadingBlocker();
        if (goADButton)
            if (auto* b = goADButton->Get<eng::Button>()) b->interactable = true;
        return;
    }
    if (auto* b = UILoadingBlocker::Instance()) b->ShowLoadingBlocker(true);
    // The base must be saved before nEarnedCoin is raised: the count starts from it and the server
    // is sent it.
    nEarnOriginCoin = nEarnedCoin;
    GameInfoContainer* info = DataManager::GameInfo();
    // A missing game info gives the rate 1.0, which leaves the coins as they are. With a rate of
    // 1.5, 27 coins make 40.5, which rounds to 40.
    const float rate = info ? info->gameResultCalcTable.GetClearAddCoinRateByAD() : 1.0f;
    nEarnedCoin = RoundHalfEven(static_cast<double>(rate) * nEarnedCoin);
    NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_COIN);
    UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::COIN_50_PERCENT);
    eng::Ref<PopUpLevelSuccess> self(*this);
    // Reporting waits for the half-second count to end, so the player sees the raised sum before
    // the scene changes; with no counter it happens at once.
    auto report = [self] {
        if (self) self->ReportToServerAndClose(true, false);
    };
    if (autoCoinCountEffect)
        autoCoinCountEffect->Play(nEarnOriginCoin, nEarnedCoin, 0.5f, report);
    else
        report();
}

void PopUpLevelSuccess::AddCoinByJewel() {
    // The jewel gate comes first: short of jewels, every press opens the jewel shop.
    PaymentManager* payment = PaymentManager::Instance();
    if (!payment || !payment->CheckJewel(kJewelPrice) || isPushedJewel2X) return;
    // Blocks a second purchase while the first is on its way. OnEnable clears it.
    isPushedJewel2X = true;
    if (auto* b = UILoadingBlocker::Instance()) b->ShowLoadingBlocker(true);
    nEarnOriginCoin = nEarnedCoin;
    // 40 coins show as 80 while nEarnOriginCoin keeps 40. The jewels are not taken here but in the
    // completion of the message that ReportToServerAndClose sends.
    nEarnedCoin = 2 * nEarnedCoin;
    eng::Ref<PopUpLevelSuccess> self(*this);
    auto report = [self] {
        if (self) self->ReportToServerAndClose(false, true);
    };
    if (autoCoinCountEffect)
        autoCoinCountEffect->Play(nEarnOriginCoin, nEarnedCoin, 0.5f, report);
    else
        report();
}

void PopUpLevelSuccess::ReportToServerAndClose(bool isRewarded, bool useCash) {
    // The plain way out: with nothing raised there are no extra coins to report, so the lobby
    // opens without waiting for a message.
    if (!isRewarded && !useCash) {
        SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
        return;
    }
    if (auto* b = UILoadingBlocker::Instance()) b->ShowLoadingBlocker(false);
    const auto& level = LobbyToLevel().loadLevelData;
    // With no level record in the store the message carries level 0.
    const int gid = level ? level->gid : 0;
    const int base = nEarnOriginCoin;
    // Runs after the scene may have gone: it needs nothing of the popup. Undelivered, the sender
    // answers with the local estimate of the extra coins.
    NetworkMessageFunctions::Net_LevelEnd_ExtraCoins(
        gid, base, isRewarded, useCash, [useCash](bool, int extra) {
            // The user info is fetched when the answer arrives, and may be null, in which case the
            // balances are left alone but the lobby still opens.
            UserInfo* me = DataManager::MyInfo();
            if (useCash) {
                AppEventManager::AppEvent_JEWEL_CONSUMED(Enum_JewelUseType::X2Coin, kJewelPrice);
                // The jewels are taken before the top bar is refreshed, so the bar shows the
                // lowered balance.
                if (me) me->SpendCash(kJewelPrice);
                links::UpdateTopUIInfo();
            }
            // extra is what comes on top of the base, not the new total: 40 coins doubled should
            // add 40, not 80.
            if (me) me->EarnCoin(extra);
            SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
        });
}

void PopUpLevelSuccess::PlayCloseAnimation() {
    Trigger(manAni, "LevelSuccessB_Down");
    Trigger(womanAni, "LevelSuccessA_Down");
    Trigger(txtGreat, "LevelSuccessC_Down");
    Trigger(coinBackLight, "LevelSuccessD2_Down");
    // The buttons go at once, so nothing can be pressed during the second in which the figures and
    // texts play their way out.
    Show(buttonPanel, false);
    eng::Ref<PopUpLevelSuccess> self(*this);
    eng::Timers::After(1.0,
                       [self] {
                           if (self) self->Close();
                       },
                       {.owner = this});
}

void PopUpLevelSuccess::Close() {
    // The success record is saved before the scene change. Passing false twice then takes the
    // direct way to the lobby, with no extra-coins message.
    if (IngameDataStorage* s = IngameDataStorage::Instance()) s->SaveBigqueryData(BIGQUERY_ACTION::SUCCESS);
    ReportToServerAndClose(false, false);
}

eng::Sequence PopUpLevelSuccess::PlayPopupOutAnimation() {
    // Slides the popup down by one full screen height in 0.4 seconds, which carries it out of view
    // from the centre.
    return eng::Sequence::Create().Append(
        eng::Tween::LocalMove(GetObject(), {0.0f, -kPopupScreenHeight, 1.0f}, 0.4f));
}

} // namespace game
