/*
 * Drives the level end as a chain of callbacks. Both outcomes first note themselves in
 * currentResult and stop while a collecting effect holds isLockResultPopUp; RemoveCollectingEffect
 * calls them again once the last effect has gone. After a win, the finale's event, the level-end
 * report and a timer lead to the success popup. After a loss, each offer hands its outcome to a
 * closure that picks the next step, until moves are granted and play resumes or the loss is
 * reported.
 */
#include "game/goals/level_result_checker.h"

#include "engine/audio/audio.h"
#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/timer.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/fx/bezier_move_tween.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/sound/audio_manager.h"
#include "game/net/data/contents_data.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/cross_promotion.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/turn/finale_controller.h"
#include "game/turn/game_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"

#include <string>

namespace game {

namespace {

constexpr const char* kClearJingle = "kd_in_popup_clear_jingle";
constexpr const char* kFailJingle = "kd_in_popup_fail_jingle";
constexpr const char* kMovesAdded = "kd_sfx_ui_in_moves_add";
constexpr const char* kIngameMusic = "BGM_Ingame";
constexpr float kMusicFade = 1.0f;

IngameDataStorage* Storage() { return IngameDataStorage::Instance(); }

const std::optional<LevelData>& LobbyLevel() { return LobbyToLevel().loadLevelData; }

// Both fall back to 0 when the lobby handed over no level, so reports and events can still be
// built.
int LevelGid() { return LobbyLevel() ? LobbyLevel()->gid : 0; }
int LevelMode() { return LobbyLevel() ? LobbyLevel()->game_mode : 0; }

// The level record the analytics read, with the start stamp the level start wrote.
double LevelStartStamp() {
    // The storage's record comes first; the lobby's serves when the storage or its level is
    // missing.
    if (IngameDataStorage* s = Storage(); s && s->loadedLevelData) return s->loadedLevelData->startTimeStamp;
    return LobbyLevel() ? LobbyLevel()->startTimeStamp : 0.0;
}

void PlayMusicAfterFade(const char* id) {
    eng::Audio::StopMusic(kMusicFade);
    AudioManager::PlayBGM(id);
}

// Shared by the win and the loss report, so both carry the same item and extra-move fields. The
// continue offers raise addMove3 and addMove5, so an offer must count itself before a report is
// built. Without game info or storage the fields keep the defaults of NetLevelEndParams.
void FillCommonParams(NetLevelEndParams& p) {
    p.gid = LevelGid();
    if (GameInfoContainer* info = DataManager::GameInfo())
        p.tableVersion = info->GetTableVersion(Enum_TableType::GameResulCalcTable);
    if (IngameDataStorage* s = Storage()) {
        p.ingameItem1 = s->ingameItem1;
        p.ingameItem2 = s->ingameItem2;
        p.ingameItem3 = s->ingameItem3;
        p.ingameItem4 = s->ingameItem4;
        p.addMove3 = s->addMove3;
        p.addMove5 = s->addMove5;
        p.bigQuery = s->bigQueriesDatas;
    }
}

// True only when both data holders exist, so a caller that got true may use the contents without
// its own null check. PartyTimeDataOnLogin is not covered and needs a separate test.
bool PartyTimeRuns() {
    ContentsData* c = DataManager::ContentsDataInfo();
    UserInfo* me = DataManager::MyInfo();
    return c && me && c->IsPartyTimeAvailable(me->current_game_level);
}

} // namespace

LevelResultChecker* LevelResultChecker::Find() { return eng::World::FindActive<LevelResultChecker>(); }

void LevelResultChecker::OnStart() {
    // Both values are static and outlive the checker, so without this reset a new level would
    // begin with the result of the last one.
    level_finish = false;
    currentResult = CURRENT_LEVEL_RESULT::DEFAULT;
    if (popUpLevelSuccess) popUpLevelSuccess->SetActive(false);
}

// CheckCanShowInterstitial may grant an ad on a clear; the grant lapses here.
void LevelResultChecker::LevelStart() { LobbyToLevel().canShowInterstitialAD = false; }

// Example: 42.5 s rounds to the even 42, and RoundUpToTen gives (42 + 9) / 10 * 10 = 50. 40.5 s
// becomes 40 and stays 40, since 49 / 10 is 4 in integer division.
int LevelResultChecker::PlaySecondsForEvents() {
    double seconds = eng::Time::RealNow() - LevelStartStamp();
    int s = static_cast<int>(eng::RoundHalfEvenToInt(seconds));
    return RoundUpToTen(s);
}

bool LevelResultChecker::IsHardLevel() const {
    IngameDataStorage* s = Storage();
    return s && s->loadedLevelData && s->loadedLevelData->isHardLevel;
}

// --- success ----------------------------------------------------------------------------------

FinaleController* LevelResultChecker::TheFinale() const {
    return finaleController ? finaleController.Get() : FinaleController::Find();
}

// goalBlocks names the goals and collectGoals holds what is left of each; a code missing from
// collectGoals counts as done. With a goal at 2 and 3 moves left nothing happens; with the same
// goal and 0 moves the level fails.
void LevelResultChecker::execute() {
    IngameDataStorage* s = Storage();
    if (!s) return;
    bool left = false;
    for (const auto& [code, count] : s->goalBlocks) {
        (void)count;
        auto it = s->collectGoals.find(code);
        if (it != s->collectGoals.end() && it->second > 0) {
            left = true;
            break;
        }
    }
    // Goals are tested before moves, so a last move that also completes the last goal wins.
    if (!left)
        Finale();
    else if (s->moveCount.Value() < 1)
        LevelFail();
}

void LevelResultChecker::Finale() {
    if (FinaleController* finale = TheFinale()) {
        // The listener is added before the start, or a finale that completes inside StartFinale
        // would go unheard.
        EventDispatcher::Listener done(this, &LevelResultChecker::OnCompleteFinale);
        finale->AddEventListener(FinaleController::ON_COMPLETE_FINALE, done);
        finale->StartFinale();
    } else {
        log_.LogError("no finale step in the scene; the clear pays no finale coins");
        // Four zeros take the place of the finale's array, so the report and the popup get counts
        // and not an empty list.
        remainSpecialBlocks = std::vector<int>(4, 0);
        LevelSuccess();
    }
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(LevelGid(), false);
}

void LevelResultChecker::OnCompleteFinale(const std::string& type) {
    if (FinaleController* finale = TheFinale()) {
        // Names the same object and method as the listener added in Finale, so that a later finale
        // does not call back twice.
        finale->RemoveEventListener(type,
                                    EventDispatcher::Listener(this, &LevelResultChecker::OnCompleteFinale));
        // Must be stored before LevelSuccess, which puts the array into the report. As a member it
        // also lasts if a collecting effect holds the success back.
        remainSpecialBlocks = finale->GetRemainSpecialBlocks();
    }
    LevelSuccess();
}

void LevelResultChecker::LevelSuccess() {
    // Set before the lock test: if an effect holds the lock, this value tells
    // RemoveCollectingEffect to call LevelSuccess again. Nothing past the test has run by then.
    currentResult = CURRENT_LEVEL_RESULT::SUCCESS;
    if (isLockResultPopUp) return;
    if (UserStatisticInfo* stats = DataManager::StatisticInfo()) stats->level_fail_continue_count = 0;
    // The report is built and sent before the user's record moves on to the next level.
    NetworkMessageFunctions::Net_LevelEnd(CreateLevelClearNetworkParams(),
                                          &LevelResultChecker::onLevelClearCallback);
    if (UserInfoContainer* user = DataManager::UserInfo()) user->MoveToNextGameLevel();
    level_finish = true;
    CheckCanShowInterstitial();
    eng::Ref<LevelResultChecker> self(this);
    // A free timer: it ends with the puzzle scene, never touching a popup that has gone.
    eng::Timers::After(kSuccessPopupDelay, [self] {
        if (self) self->ShowLevelSuccessPopUp();
    });
}

NetLevelEndParams LevelResultChecker::CreateLevelClearNetworkParams() const {
    NetLevelEndParams p;
    FillCommonParams(p);
    p.gameResult = true;
    p.remainItems = remainSpecialBlocks.value_or(std::vector<int>{});
    if (IngameDataStorage* s = Storage()) {
        p.earnCoins = s->totalCoin;
        p.remainMoves = s->moveCount.Value();
    }
    p.isRewarded = false;
    p.useCash = false;
    return p;
}

// Each clear is counted even when no ad can be granted, and the count returns to 0 only with a
// grant. With clear_count 3 the first two clears return early. If the player is still below
// unlock_level at the third, the count goes on to 4, and the first clear that passes every test
// grants the ad.
void LevelResultChecker::CheckCanShowInterstitial() {
    QuillmereGlobalDataStorage& lobby = LobbyToLevel();
    lobby.levelSuccessTotalCount += 1;
    const ADSpec* spec = UserADLimitInfo::userAdLimitInfo().GetADSpec(SPEC_AD_ID::INTERSTITIAL_LEVEL_COUNT_2);
    if (!spec || !GameOptionInfo::Ad_interstitial_on) return;
    UserInfo* me = DataManager::MyInfo();
    if (!me) return;
    if (lobby.levelSuccessTotalCount < spec->clear_count) return;
    if (me->current_game_level < spec->unlock_level) return;
    if (spec->ad_activation != 1 || me->IsPaymentUser()) return;
    lobby.levelSuccessTotalCount = 0;
    lobby.canShowInterstitialAD = true;
}

// Pays nCoin, the amount handed to the callback, not the storage's totalCoin that the report and
// the popup use. The play time still works without the storage, because the start stamp falls back
// to the lobby's record.
void LevelResultChecker::onLevelClearCallback(bool, int nCoin) {
    UserInfoContainer* user = DataManager::UserInfo();
    AppEventManager::AppEvent_COIN_EARNED(user ? user->GetCurrentGameLevel() : 0, nCoin, true);
    if (UserInfo* me = DataManager::MyInfo()) me->EarnCoin(nCoin);
    if (LifeSystem* lives = LifeSystem::Instance()) lives->AddLife(1);
    if (UserStatisticInfo* stats = DataManager::StatisticInfo()) stats->LevelClear();
    NetworkMessageFunctions::Net_PiggyBankInfo(nullptr);
    AppEventManager::AppEvent_LEVEL_CLEARED(LevelGid(), LevelMode(), nCoin, 0, PlaySecondsForEvents());
}

void LevelResultChecker::ShowLevelSuccessPopUp() {
    // END closes the result: an effect removed later finds neither SUCCESS nor FAIL and starts
    // nothing.
    currentResult = CURRENT_LEVEL_RESULT::END;
    if (popUpLevelSuccess) {
        popUpLevelSuccess->SetActive(true);
        // The bar and both hooks are optional; the popup opens without whatever is missing.
        if (uiIngameLeftPanel && LevelResultLinks::setSuccessStatusBar)
            LevelResultLinks::setSuccessStatusBar(*popUpLevelSuccess, *uiIngameLeftPanel);
        IngameDataStorage* s = Storage();
        const LevelData* level = s && s->loadedLevelData ? &*s->loadedLevelData : nullptr;
        if (LevelResultLinks::setSuccessCoin)
            LevelResultLinks::setSuccessCoin(*popUpLevelSuccess, s ? s->totalCoin : 0, level,
                                             remainSpecialBlocks.value_or(std::vector<int>{}));
    } else {
        log_.LogError("no success popup in the scene");
    }
    PlayMusicAfterFade(kClearJingle);
}

// The list works as the lock's count: two different effects need two removals before the result
// may go on. An effect added twice is released by one removal, which erases every matching entry.
void LevelResultChecker::AddCollectingEffect(eng::Object& effect) {
    isLockResultPopUp = true;
    _collectingEffectObject.emplace_back(&effect);
}

void LevelResultChecker::RemoveCollectingEffect(eng::Object& effect) {
    // Dead references are dropped too, so an effect destroyed without a removal of its own stops
    // holding the lock once another one is removed.
    std::erase_if(_collectingEffectObject,
                  [&effect](const eng::Ref<eng::Object>& r) { return r == &effect || !r; });
    if (!_collectingEffectObject.empty()) return;
    isLockResultPopUp = false;
    // Starts the held-back result again from its beginning. DEFAULT and END mean that none is
    // waiting.
    if (currentResult == CURRENT_LEVEL_RESULT::SUCCESS)
        LevelSuccess();
    else if (currentResult == CURRENT_LEVEL_RESULT::FAIL)
        LevelFail();
}

void LevelResultChecker::PlayDisappearBoardEffect(bool IsLevelFinish) {
    if (IsLevelFinish) SceneController::SwitchScene(EnumSceneNames::_2_Lobby, nullptr, true);
}

// --- failure and the continue chain -------------------------------------------------------------

void LevelResultChecker::LevelFail() {
    // As in LevelSuccess, the outcome is noted before the lock test, so a held-back failure is
    // counted and logged only in the call that gets past it.
    currentResult = CURRENT_LEVEL_RESULT::FAIL;
    if (isLockResultPopUp) return;
    LobbyToLevel().levelFailTotalCount += 1;
    if (UserStatisticInfo* stats = DataManager::StatisticInfo()) stats->LevelFail();
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("9998.Level Failed" + std::to_string(LevelGid()));
    LifeSystem* lives = LifeSystem::Instance();
    if (lives && lives->CurrentLifeCount() == 0)
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("9999. No More Lives");
    AppEventManager::AppEvent_LEVEL_FAILED(LevelGid(), LevelMode(), PlaySecondsForEvents());
    ShowContinuePopUp();
}

void LevelResultChecker::ShowContinuePopUp() {
    // From here the offer chain owns the outcome, and END keeps a late RemoveCollectingEffect from
    // failing the level again. A granted +3 or +5 sets DEFAULT, so the level can end anew.
    currentResult = CURRENT_LEVEL_RESULT::END;
    PlayMusicAfterFade(kFailJingle);
    CheckHardLevelAndShowContinuePopUp();
}

// The common step of all offers. When the popup cannot be shown, `closed` runs with false before
// ShowOffer returns, so a caller must set its own state before the call, as PopUp3MoveRewardAD
// does with _shown3moveAD.
void LevelResultChecker::ShowOffer(const std::string& templateName, bool waitForCurrent,
                                   std::function<void(bool)> closed) {
    eng::Ref<LevelResultChecker> self(this);
    auto* popup = PopupManager::Instance().ShowPopup<DefaultPopup>(templateName, waitForCurrent, false, false,
                                                                   {}, true);
    if (!popup) {
        // Reported by the popup manager; the chain goes on as if the offer were declined.
        closed(false);
        return;
    }
    // The outcome is read through the popup's object. If that object has gone by the closed
    // action, or no hook is set, the offer counts as declined.
    eng::Ref<eng::Object> object(&popup->GetObject());
    popup->SetPopupClosedAction([self, object, closed] {
        bool outcome = false;
        if (object && LevelResultLinks::takeOfferOutcome)
            outcome = LevelResultLinks::takeOfferOutcome(*object);
        // When the checker itself has gone, the chain ends here.
        if (self) closed(outcome);
    });
}

// The member pointers name two fields of the library, so one hard-level test serves every popup of
// the chain.
std::string LevelResultChecker::TemplateFor(std::string PopupLibrary::* normal,
                                            std::string PopupLibrary::* hard) const {
    const PopupLibrary* lib = PopupLibrary::Instance();
    if (!lib) {
        log_.LogError("no popup library in the scene");
        return {};
    }
    return lib->*(IsHardLevel() ? hard : normal);
}

// `declined` names the next link of the chain: the slide popup passes the party-time check, and
// the party-time popup passes the ad check.
void LevelResultChecker::OfferFiveMoves(const std::string& templateName,
                                        void (LevelResultChecker::*declined)()) {
    eng::Ref<LevelResultChecker> self(this);
    ShowOffer(templateName, true, [self, declined](bool bought) {
        if (!self) return;
        if (bought) {
            // Counted here for the level-end report; the moves themselves are added when the
            // effect lands.
            if (IngameDataStorage* s = Storage()) s->addMove5 += 1;
            self->PlayAdd5MoveEffect();
        } else {
            (self.Get()->*declined)();
        }
    });
}

void LevelResultChecker::CheckHardLevelAndShowContinuePopUp() {
    OfferFiveMoves(TemplateFor(&PopupLibrary::LevelFailSlidePopup, &PopupLibrary::LevelFailSlidePopupHard),
                   &LevelResultChecker::CheckPartyTimeBuyMovePopUp);
}

void LevelResultChecker::CheckPartyTimeBuyMovePopUp() {
    ContentsData* contents = DataManager::ContentsDataInfo();
    // The order of the tests matters: PartyTimeRuns is false for null contents, so the reads after
    // it happen only when the contents exist.
    if (!PartyTimeRuns() || !contents->PartyTimeDataOnLogin ||
        contents->PartyTimeDataOnLogin->oneClearStep < 1) {
        CheckShowADEnable();
        return;
    }
    OfferFiveMoves(
        TemplateFor(&PopupLibrary::PopUpPartyTimeBuyMove, &PopupLibrary::PopUpPartyTimeBuyMoveHard),
        &LevelResultChecker::CheckShowADEnable);
}

// A reached ad limit skips the offer and goes straight to the final loss.
void LevelResultChecker::CheckShowADEnable() {
    if (UserADLimitInfo::userAdLimitInfo().IsLimited(SPEC_AD_ID::LEVEL_FAIL_MOVE_3))
        ExecuteAfterLevelFail();
    else
        PopUp3MoveRewardAD();
}

void LevelResultChecker::PopUp3MoveRewardAD() {
    // The flag alternates within one checker: the first arrival sets it and offers the ad, the
    // second clears it and goes on to the loss, and a third would offer the ad again.
    if (_shown3moveAD) {
        _shown3moveAD = false;
        ExecuteAfterLevelFail();
        return;
    }
    _shown3moveAD = true;
    const std::string name =
        TemplateFor(&PopupLibrary::PopUpIngameMoveRewardAD, &PopupLibrary::PopUpIngameMoveRewardADHard);
    eng::Ref<LevelResultChecker> self(this);
    ShowOffer(name, false, [self](bool watched) {
        if (!self) return;
        if (watched) {
            currentResult = CURRENT_LEVEL_RESULT::DEFAULT;
            self->Play3MoveAddEffect();
            if (IngameDataStorage* s = Storage()) {
                s->addMove3 += 1;
                s->SaveBigqueryData(BIGQUERY_ACTION::WATCH_AD_ON_FAIL);
            }
        } else {
            if (VK_CrossPromotionBase* cp = VK_CrossPromotionBase::Instance())
                cp->UpdateAdditionalConditionValue(CrossPromotionType::FailLobby, 1);
            self->ExecuteAfterLevelFail();
        }
    });
}

// Flies a pooled effect from the origin to the move count and calls `arrived` there. `land` is the
// common exit: it asks for the in-game music after the fail jingle, returns the effect to the
// factory and then grants the moves. A missing effect or mover takes the same exit at once, so a
// bought or earned grant does not depend on the animation.
void LevelResultChecker::FlyMoveGrant(const char* effectName,
                                      std::function<void(LevelResultChecker&)> arrived) {
    eng::Ref<LevelResultChecker> self(this);
    EffectFactory* factory = EffectFactory::Instance();
    eng::Object* effect = factory ? factory->GetEffectByName(effectName) : nullptr;
    auto land = [self, arrived](eng::Ref<eng::Object> fx) {
        AudioManager::PlayBGM(kIngameMusic);
        if (EffectFactory* f = EffectFactory::Instance(); f && fx) f->ReturnEffect(fx.Get());
        if (self) arrived(*self);
    };
    BezierMoveTween* mover = effect ? effect->Get<BezierMoveTween>() : nullptr;
    if (!effect || !mover) {
        log_.LogError(std::string("no flying effect ") + effectName + "; the moves are granted at once");
        land(eng::Ref<eng::Object>(effect));
        return;
    }
    effect->SetPosition({0.0f, 0.0f, 0.0f});
    glm::vec3 to = txtMove ? txtMove->GetObject().Position() : glm::vec3(0.0f);
    // The landing holds a reference instead of the raw pointer, so an effect destroyed in the
    // meantime is not handed back to the factory.
    eng::Ref<eng::Object> fx(effect);
    mover->PlayBezier({0.0f, 0.0f, 0.0f}, to, 3.0f, kMoveFlightSeconds, [land, fx] { land(fx); }, 0.5f, true);
}

void LevelResultChecker::PlayAdd5MoveEffect() {
    AudioManager::PlayEffect(kMovesAdded);
    currentResult = CURRENT_LEVEL_RESULT::DEFAULT;
    FlyMoveGrant("FX_IngameItem5Move", [](LevelResultChecker&) {
        MoveManager* moves = InScene<MoveManager>();
        // The moves are added before initGames, so that play resumes with the new count.
        if (moves) moves->Add5MoveCount();
        if (GameManager* flow = InScene<GameManager>()) flow->initGames();
    });
}

void LevelResultChecker::Play3MoveAddEffect() {
    AudioManager::PlayEffect(kMovesAdded);
    FlyMoveGrant("FX_IngameItem3Move", [](LevelResultChecker&) {
        // The three moves resume play as the five do; a grant alone would leave the board dead.
        // They land at once, so that the status bar counts up from the count before them.
        MoveManager* moves = InScene<MoveManager>();
        if (moves) moves->AddContinueMoves(3, false);
        if (LevelResultLinks::playAddMoveEffect) LevelResultLinks::playAddMoveEffect(3);
        if (GameManager* flow = InScene<GameManager>()) flow->initGames();
    });
}

// The loss is final here: no offer follows that could add moves. The statistics, the ad check and
// the analytics record come before the report, and the closing popups after it.
void LevelResultChecker::ExecuteAfterLevelFail() {
    if (UserStatisticInfo* stats = DataManager::StatisticInfo()) stats->level_fail_continue_count += 1;
    CheckCanShowInterstitial_WhenLevelFailed();
    if (IngameDataStorage* s = Storage()) s->SaveBigqueryData(BIGQUERY_ACTION::FAIL);
    if (PartyTimeRuns()) {
        ContentsData* c = DataManager::ContentsDataInfo();
        // Keeps a copy of the party-time step as it stood before the loss is reported.
        if (c->PartyTimeDataOnLogin)
            c->PartyTimeDataOnLogin->LastStepJustBeforeLoss = c->PartyTimeDataOnLogin->oneClearStep;
    }
    // No callback is passed, so the chain goes on to the next popup without waiting for an answer.
    NetworkMessageFunctions::Net_LevelEnd(CreateLevelEndNetworkParams(), nullptr);
    CheckBoosterRecommendPopUp();
}

void LevelResultChecker::CheckCanShowInterstitial_WhenLevelFailed() {
    UserADLimitInfo& limits = UserADLimitInfo::userAdLimitInfo();
    if (limits.IsLimited(SPEC_AD_ID::INTERSTITIAL_LEVEL_FAIL_COUNT_2)) return;
    const ADSpec* spec = limits.GetADSpec(SPEC_AD_ID::INTERSTITIAL_LEVEL_FAIL_COUNT_2);
    QuillmereGlobalDataStorage& lobby = LobbyToLevel();
    if (!spec || lobby.levelFailTotalCount != spec->clear_count || !GameOptionInfo::Ad_interstitial_on)
        return;
    if (GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance())
        ads->ShowInterstitial([](bool shown) {
            if (shown) NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::INTERSTITIAL);
        });
    // Reset right after the request, without waiting for `shown`, which only decides whether the
    // ad view is reported.
    lobby.levelFailTotalCount = 0;
    AppEventManager::AppEvent_INTERSTITAL_AD_WATCHING_STARTED(Enum_AD_Type::Fail_Count);
}

// A loss reports 0 coins and 0 moves whatever the storage holds. remainItems is an empty list
// unless a finale has filled remainSpecialBlocks.
NetLevelEndParams LevelResultChecker::CreateLevelEndNetworkParams() const {
    NetLevelEndParams p;
    FillCommonParams(p);
    p.gameResult = false;
    p.earnCoins = 0;
    p.remainMoves = 0;
    p.remainItems = remainSpecialBlocks.value_or(std::vector<int>{});
    return p;
}

// An unset hook counts as no recommendation, so the restart popup comes next.
void LevelResultChecker::CheckBoosterRecommendPopUp() {
    const bool recommend =
        LevelResultLinks::boosterRecommendCheck && LevelResultLinks::boosterRecommendCheck();
    if (recommend)
        PopBoosterRecommend();
    else
        CheckHardLevelAndShowRestartPopUp();
}

// The outcome is ignored: the restart popup follows whether the recommendation was accepted,
// closed or could not be shown.
void LevelResultChecker::PopBoosterRecommend() {
    PopupLibrary* lib = PopupLibrary::Instance();
    eng::Ref<LevelResultChecker> self(this);
    ShowOffer(lib ? lib->PopUpBoosterRecommend : "PopUpBoosterRecommend", false, [self](bool) {
        if (self) self->CheckHardLevelAndShowRestartPopUp();
    });
}

// Reports the loss and leaves for the lobby directly, without the booster or restart popup.
void LevelResultChecker::OnCloseContinuePopUp() {
    NetworkMessageFunctions::Net_LevelEnd(CreateLevelEndNetworkParams(), nullptr);
    PlayDisappearBoardEffect(true);
}

// The last link of the chain. Any outcome, even a popup that could not be shown, leads to the
// lobby, so the player is not left on a finished board.
void LevelResultChecker::CheckHardLevelAndShowRestartPopUp() {
    const std::string name =
        TemplateFor(&PopupLibrary::PopUpLevelRestart, &PopupLibrary::PopUpLevelRestartHard);
    eng::Ref<LevelResultChecker> self(this);
    ShowOffer(name, true, [self](bool) {
        if (self) self->PlayDisappearBoardEffect(true);
    });
}

} // namespace game
