/*
 * Drives the lobby's main screen: the bars that slide in and out, the counters for lives, coins
 * and jewels, and the side buttons. UILobbyMain owns the layout and passes counter work to
 * UITopUIGroupInfo, which can also serve scenes without a lobby. Other modules reach both through
 * TopBarLinks. An earning is credited to the user record first; the coin flight then picks it up
 * and counts the label up, and a plain refresh is skipped meanwhile so that the total does not
 * appear early. The side buttons decide for themselves whether to show, from user data, timers and
 * limits.
 */
#include "game/lobby/scene/lobby_main.h"

#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/economy/economy_links.h"
#include "game/economy/goods/goods_earn.h"
#include "game/economy/lives/life_popups.h"
#include "game/economy/offers/offers.h"
#include "game/economy/offers/piggy_bank.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/fx/number_auto_count_effect.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/time_manager.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/scene/lobby_scene.h"
#include "game/lobby/windows/episode_effects.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/google_mobile_ads_manager.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "game/services/analytics/app_event_manager.h"

#include <ctime>

namespace game {

namespace {
// Created on first use, so it does not depend on the order in which static objects are set up.
TLog& MainLog() {
    static TLog log("UILobbyMain", true);
    return log;
}
void Queue(const char* name) { PopupManager::Instance().ShowPopup(name, true); }
void ShowNow(const char* name) { PopupManager::Instance().ShowPopup(name, false); }
// Adds the local offset and then converts as UTC, which yields the local day. At 23:30 UTC on the
// 4th with an offset of 32400 seconds it is 08:30 on the 5th, so the result is 5.
int TodayOfMonth() {
    std::time_t t =
        static_cast<std::time_t>(eng::Time::WallSeconds() + double(eng::Time::UtcOffsetSeconds()));
    std::tm day{};
    gmtime_r(&t, &day);
    return day.tm_mday;
}
} // namespace

// --- UILobbyMain -------------------------------------------------------------------------------

void UILobbyMain::OnCreated() {
    instance = this;
    // A bar wired by the scene builder wins; the search is only for a lobby built without one.
    if (!topUIGroupInfo) topUIGroupInfo = eng::World::FindActive<UITopUIGroupInfo>();
    // A slowed or paused time scale from before would otherwise carry over into the lobby.
    eng::Time::SetScale(1.0f);
}

// Does nothing when no lobby is present, so callers need not know which scene is up.
void UILobbyMain::ShowBars(bool isFirstInLobby) {
    if (auto* main = Instance()) main->ShowObjects(isFirstInLobby);
}
void UILobbyMain::HideBars() {
    if (auto* main = Instance()) main->HideObjects();
}

void UILobbyMain::SwitchButtons(bool on) {
    for (auto& b : buttons)
        if (b) b->interactable = on;
}

void UILobbyMain::ShowObjects(bool isFirstInLobby) {
    eng::Ref<UILobbyMain> self(this);
    inSequence = eng::Sequence::Create();
    if (bottomObjects) inSequence.Append(eng::Tween::AnchorPosY(*bottomObjects, 0.0f, 0.5f));
    // Buttons take taps again only after the half-second slide, so the bottom bar cannot be hit
    // while moving. Without a bottom bar the callback is the whole sequence.
    inSequence.AppendCallback([self] {
        if (self) self->SwitchButtons(true);
    });
    inSequence.SetTarget(*this);
    bool refresh = true;
    // When a coin flight starts, the counters must not be refreshed: that would show the final
    // total before the coins land.
    if (isFirstInLobby && CheckAndShowCoinEffect()) refresh = false;
    if (topUIGroupInfo) topUIGroupInfo->ShowObjects(refresh);
    if (lobbyContentsButtons) eng::Tween::AnchorPosX(*lobbyContentsButtons, -75.0f, 0.5f);
    if (btnMaxLevel) {
        auto* user = DataManager::UserInfo();
        btnMaxLevel->SetActive(user && user->IsMaxLevelCleared());
    }
}

void UILobbyMain::HideObjects() {
    eng::Ref<UILobbyMain> self(this);
    inSequence = eng::Sequence::Create();
    // Moves the bar 240 units down, the reverse of the slide to 0 in ShowObjects.
    if (bottomObjects) inSequence.Append(eng::Tween::AnchorPosY(*bottomObjects, -240.0f, 0.5f));
    inSequence.AppendCallback([self] {
        if (self) self->SwitchButtons(false);
    });
    inSequence.SetTarget(*this);
    if (topUIGroupInfo) topUIGroupInfo->HideObjects();
    if (lobbyContentsButtons) eng::Tween::AnchorPosX(*lobbyContentsButtons, 400.0f, 0.5f);
}

// Returns true only if a flight started, which tells the caller to leave the coin label to it. No
// user, or a last earning below 1, means no flight.
bool UILobbyMain::CheckAndShowCoinEffect() {
    UserInfo* me = DataManager::MyInfo();
    if (!me) return false;
    int earned = me->GetLastEarnCoinForEffect();
    if (earned < 1) return false;
    // A copy for the callback, which tests it in case the bar is gone by the time the coins
    // arrive.
    eng::Ref<UITopUIGroupInfo> bar = topUIGroupInfo;
    CoinFly::Start(*this, earned, [bar](int from, int to) {
        if (bar) bar->PlayCoinObtainCountEffect(from, to);
    });
    return true;
}

// Without a flight the bar is refreshed directly, so the counters are right either way.
void UILobbyMain::ShowCoinEffect() {
    bool flew = CheckAndShowCoinEffect();
    if (topUIGroupInfo) topUIGroupInfo->ShowObjects(!flew);
}

void UILobbyMain::TopUISortingOrder_UpFront() {
    SwitchButtons(false);
    if (topUIGroupInfo) topUIGroupInfo->TopUISortingOrder_UpFront();
}
void UILobbyMain::TopUISortingOrder_Restore() {
    SwitchButtons(true);
    if (topUIGroupInfo) topUIGroupInfo->TopUISortingOrder_Restore();
}
void UILobbyMain::UpdateUIInfo() {
    if (topUIGroupInfo) topUIGroupInfo->UpdateInfo();
}
void UILobbyMain::OnShowBluePrint() {
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::BluePrint);
    if (bluePrintEffect) bluePrintEffect->UIOpen();
}

// Prefers the lobby's own bar and otherwise looks for an active one in the world; the static
// updates below do nothing if neither exists.
UITopUIGroupInfo* UILobbyMain::Bar() {
    if (auto* main = Instance(); main && main->topUIGroupInfo) return main->topUIGroupInfo.Get();
    return eng::World::FindActive<UITopUIGroupInfo>();
}
void UILobbyMain::UpdateTopUIInfo() {
    if (auto* bar = Bar()) bar->UpdateInfo();
}
void UILobbyMain::UpdateCashInfo() {
    if (auto* bar = Bar()) bar->UpdateCashInfo();
}
void UILobbyMain::PlayJewelObtainEffect(int obtainAmount) {
    if (auto* bar = Bar()) bar->PlayJewelObtainEffect(obtainAmount);
}

// The links capture no object and look up the lobby or bar at each call, so they stay usable when
// the lobby is rebuilt. Without a lobby, the coin effect does nothing.
void UILobbyMain::InstallTopBarLinks() {
    TopBarLinks::UpdateTopUIInfo = [] { UILobbyMain::UpdateTopUIInfo(); };
    TopBarLinks::PlayJewelObtainEffect = [](int n) { UILobbyMain::PlayJewelObtainEffect(n); };
    TopBarLinks::ShowCoinEffect = [] {
        if (auto* main = UILobbyMain::Instance()) main->ShowCoinEffect();
    };
    TopBarLinks::TopUI_UpFront = [] { UITopUIGroupInfo::TopUI_UpFront(); };
    TopBarLinks::TopUI_Restore = [] { UITopUIGroupInfo::TopUI_Restore(); };
}

// --- UITopUIGroupInfo ---------------------------------------------------------------------------

void UITopUIGroupInfo::OnCreated() {
    instance = this;
    // An empty list means "not raised"; both sorting methods depend on that.
    formerState.clear();
    FillCounters();
}

// A bar made after a won level shows real counts at once, the coins before the earning, so the
// fly's count-up starts from the right number.
void UITopUIGroupInfo::FillCounters() {
    UserInfo* me = DataManager::MyInfo();
    if (auto* user = DataManager::UserInfo(); user && user->lifeData && heartCount)
        heartCount->SetText(std::to_string(user->lifeData->life_count));
    if (me) {
        // With 5000 coins of which 1200 were just earned, the label starts at 3800. The max
        // ignores a negative last earning, which would otherwise raise the number.
        if (coinCount) coinCount->SetText(std::to_string(me->GetCoin() - std::max(0, me->LastEarnCoin)));
        if (cashCount) cashCount->SetText(std::to_string(me->GetCash()));
    }
}

void UITopUIGroupInfo::ShowObjects(bool updateInfo) {
    if (topObjects) eng::Tween::AnchorPosY(*topObjects, 0.0f, 0.5f);
    // Callers pass false while a coin flight is about to count the label up.
    if (updateInfo) UpdateInfo();
}
void UITopUIGroupInfo::HideObjects() {
    // Upwards by 180, since the bar sits at the top edge.
    if (topObjects) eng::Tween::AnchorPosY(*topObjects, 180.0f, 0.5f);
}

// Writes the full coin total, including an earning whose flight is still running. Use it only when
// no count-up is expected.
void UITopUIGroupInfo::UpdateInfo() {
    auto* user = DataManager::UserInfo();
    UserInfo* me = DataManager::MyInfo();
    if (heartCount && user && user->lifeData) heartCount->SetText(std::to_string(user->lifeData->life_count));
    if (me && coinCount) coinCount->SetText(std::to_string(me->GetCoin()));
    UpdateCashInfo();
}
void UITopUIGroupInfo::UpdateCashInfo() {
    if (UserInfo* me = DataManager::MyInfo(); me && cashCount)
        cashCount->SetText(std::to_string(me->GetCash()));
}

// Sets the starting value at once and stops an earlier count-up, because two tweens writing to the
// same label would make it flicker between their values.
void UITopUIGroupInfo::PlayCoinObtainCountEffect(int prevCoin, int totalCoin) {
    if (!coinCount) return;
    coinCount->SetText(std::to_string(prevCoin));
    countTween_.Kill();
    eng::Ref<eng::Label> text = coinCount;
    countTween_ = eng::Tween::IntValue(
        prevCoin, totalCoin, 0.5f,
        [text](int v) {
            if (text) text->SetText(std::to_string(v));
        },
        this);
}

void UITopUIGroupInfo::PlayJewelObtainEffect(int obtainAmount) {
    eng::Ref<UITopUIGroupInfo> self(this);
    JewelFly::Start(
        *this, cashIcon, obtainAmount,
        [self](int from, int to) {
            // The label is checked here and again in each step, as it can vanish during the flight
            // or during the count.
            if (!self || !self->cashCount) return;
            self->cashTween_.Kill();
            eng::Ref<eng::Label> text = self->cashCount;
            self->cashTween_ = eng::Tween::IntValue(
                from, to, 0.5f,
                [text](int v) {
                    if (text) text->SetText(std::to_string(v));
                },
                self.Get());
        },
        [self] {
            // Rereads all counters from the user record, so the label does not depend on the
            // tween's end value.
            if (self) self->UpdateInfo();
        });
}

// Builds the shake once and replays it on later calls. The icon's rest position is read only at
// that first call, so it must be at rest then.
void UITopUIGroupInfo::ShakeCoinButton() {
    if (!coinIcon) return;
    if (shakeSequence) {
        shakeSequence->Restart();
        return;
    }
    eng::Object& icon = *coinIcon;
    float x = icon.Rect().anchoredPosition.x;
    eng::Sequence s = eng::Sequence::Create();
    // One burst takes 0.03 + 9 * 0.06 + 0.03 = 0.6 seconds: out to x + 8, nine swings that start
    // and end on the left, and back to x.
    auto burst = [&] {
        s.Append(eng::Tween::AnchorPosX(icon, x + 8.0f, 0.03f));
        for (int i = 0; i < 9; ++i)
            s.Append(eng::Tween::AnchorPosX(icon, i % 2 == 0 ? x - 8.0f : x + 8.0f, 0.06f));
        s.Append(eng::Tween::AnchorPosX(icon, x, 0.03f));
    };
    // A tween to where the icon already is serves as a pause: 1 second here, 10 seconds between
    // the bursts.
    s.Append(eng::Tween::AnchorPosX(icon, x, 1.0f));
    burst();
    s.Append(eng::Tween::AnchorPosX(icon, x, 10.0f));
    burst();
    s.SetTarget(*this);
    shakeSequence = s;
}

void UITopUIGroupInfo::InitTopUI() {
    if (lifeTimer) lifeTimer->InitLifeTimer();
}

void UITopUIGroupInfo::TopUISortingOrder_UpFront() {
    // Looked up on the first raise, for a bar whose canvas was not wired.
    if (!topUICanvas && topObjects) topUICanvas = topObjects->Get<eng::Canvas>();
    if (topUICanvas) {
        // Stored only once, so raising twice does not add 100 twice: order 10 becomes 110 and
        // stays 110.
        if (!defaultSortingOrder) defaultSortingOrder = topUICanvas->sortingOrder;
        topUICanvas->overrideSorting = true;
        topUICanvas->sortingOrder = *defaultSortingOrder + 100;
    }
    // A second raise before a restore keeps the states of the first.
    if (formerState.empty())
        for (auto& o : goOptionButton) {
            // A missing button is stored as false, which keeps the positions in both lists in
            // step.
            formerState.push_back(o && o->ActiveSelf());
            if (o) o->SetActive(false);
        }
    for (auto& b : buttons)
        if (b) b->interactable = false;
}

void UITopUIGroupInfo::TopUISortingOrder_Restore() {
    // With nothing stored there was no raise: the option buttons and the order stay as they are.
    if (!formerState.empty()) {
        if (topUICanvas && defaultSortingOrder) topUICanvas->sortingOrder = *defaultSortingOrder;
        // Bounded by both sizes, in case the button list changed between raise and restore.
        for (std::size_t i = 0; i < goOptionButton.size() && i < formerState.size(); ++i)
            if (goOptionButton[i]) goOptionButton[i]->SetActive(formerState[i]);
        // Marks the bar as lowered, so the next raise records fresh states.
        formerState.clear();
    }
    // Runs even without a raise, so a restore also frees buttons that were switched off some other
    // way.
    for (auto& b : buttons)
        if (b) b->interactable = true;
}

// In the lobby the bar is already in view and only needs raising. Elsewhere it is slid in and
// refreshed first, and TopUI_Restore slides it out again.
void UITopUIGroupInfo::TopUI_UpFront() {
    if (auto* main = UILobbyMain::Instance()) {
        main->SwitchButtons(false);
        if (main->topUIGroupInfo) main->topUIGroupInfo->TopUISortingOrder_UpFront();
        return;
    }
    if (auto* bar = eng::World::FindActive<UITopUIGroupInfo>()) {
        bar->ShowObjects(true);
        bar->TopUISortingOrder_UpFront();
    }
}

void UITopUIGroupInfo::TopUI_Restore() {
    // Tests for the lobby again, so a raise and its restore must happen in the same scene to undo
    // each other.
    if (auto* main = UILobbyMain::Instance()) {
        main->SwitchButtons(true);
        if (main->topUIGroupInfo) main->topUIGroupInfo->TopUISortingOrder_Restore();
        return;
    }
    if (auto* bar = eng::World::FindActive<UITopUIGroupInfo>()) {
        bar->HideObjects();
        bar->TopUISortingOrder_Restore();
    }
}

void UITopUIGroupInfo::OnOptionButton() {
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Option);
    Queue("OptionPopup");
}
void UITopUIGroupInfo::OnOpenJewelShop() {
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Jewel);
    // Offline, only the connection notice is queued; neither the starter pack nor the store
    // follows.
    if (GlobalFunctions::IsOffline()) return Queue("PopUpConnectionLost");
    // Queued ahead of the store, so the offer comes first and the store after it.
    if (DataManager::Instance() && DataManager::Instance()->IsAbleToOpenStarterPack())
        Queue("PopUpStaterPack");
    Queue("PopUpJewelStore");
}
void UITopUIGroupInfo::OnOpenCoinShop() {
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Jewel);
    if (GlobalFunctions::IsOffline()) return Queue("PopUpConnectionLost");
    Queue("CoinShopPopup");
}
void UITopUIGroupInfo::OnScreenShot() {
    if (auto* lobby = eng::World::FindActive<LobbyScene>()) lobby->ScreenShotShare();
}

// --- side buttons -------------------------------------------------------------------------------

void UILobbyBtnAdReward::RefreshLooks() {
    bool limited = UserADLimitInfo::userAdLimitInfo().IsLimited(SPEC_AD_ID::START_3_MOVE);
    if (btnAdDisable) btnAdDisable->SetActive(limited);
    if (btnAdAble) btnAdAble->SetActive(!limited);
}

// The flag blocks further taps while an ad request is open. It is released when offline, when no
// ad was ready, or when the result arrives.
void UILobbyBtnAdReward::OnClick() {
    if (isClicked) return;
    isClicked = true;
    if (GlobalFunctions::IsOffline()) {
        isClicked = false;
        ShowNow("PopUpConnectionLost");
        return;
    }
    auto* ads = GoogleMobileAdsManager::Instance();
    // Read before the request, since making the request may change the answer.
    bool ready = ads && ads->IsReadyRewardAD();
    eng::Ref<UILobbyBtnAdReward> self(this);
    links::RequestRewardAd(Enum_AD_Type::Lobby_reward, [self](bool ok) {
        if (self) self->OnRewardResult(ok);
    });
    // Without a ready ad the wait popup takes over at once; the button is free again, so a
    // wait popup closed without an answer cannot leave it dead.
    if (!ready) isClicked = false;
}

// A failed ad frees the button but counts no view and pays nothing.
void UILobbyBtnAdReward::OnRewardResult(bool ok) {
    isClicked = false;
    if (!ok) {
        MainLog().LogError("광고 보상 획득 실패");
        return;
    }
    NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_3_MOVE);
    UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::START_3_MOVE);
    // Credited before the effect is shown, because the flight takes its amount from the last
    // earning.
    if (UserInfo* me = DataManager::MyInfo()) me->EarnCoin(1200);
    if (auto* main = UILobbyMain::Instance()) main->ShowCoinEffect();
    // The amount must match the local credit above, or the two balances would drift apart.
    NetworkMessageFunctions::Net_GetCoins(
        1200, [](bool success) { MainLog().LogError(success ? "GetCoin Success" : "GetCoin fail"); });
    RefreshLooks();
}

// Like the coin icon's shake, but it starts at once and swings around 0, so the button's anchored
// x must be 0 at rest. One run lasts 0.6 + 10 + 0.6 = 11.2 seconds.
void UILobbyBtnAdReward::ShakeButton() {
    if (shakeSequence) {
        shakeSequence->Restart();
        return;
    }
    eng::Object& o = GetObject();
    eng::Sequence s = eng::Sequence::Create();
    auto burst = [&] {
        s.Append(eng::Tween::AnchorPosX(o, 8.0f, 0.03f));
        for (int i = 0; i < 9; ++i)
            s.Append(eng::Tween::AnchorPosX(o, i % 2 == 0 ? -8.0f : 8.0f, 0.06f));
        s.Append(eng::Tween::AnchorPosX(o, 0.0f, 0.03f));
    };
    burst();
    s.Append(eng::Tween::AnchorPosX(o, 0.0f, 10.0f));
    burst();
    s.SetTarget(*this);
    shakeSequence = s;
}

void UILobbyBtnBlackFriday::OnStart() {
    UserInfo* me = DataManager::MyInfo();
    // Needs the option switched on, a user record and the minimum level; with no user the button
    // hides.
    GetObject().SetActive(GameOptionInfo::Black_Friday_ON && me &&
                          me->GetCurrentGameLevel() >= GameOptionInfo::Black_Friday_Start_Level);
}
void UILobbyBtnBlackFriday::OnClick() {
    if (GlobalFunctions::IsOffline()) return Queue("PopUpConnectionLost");
    ShowNow("PopUpBlackFriday");
}

void UILobbyBtnPiggyBank::OnCreated() {
    if (auto* contents = DataManager::ContentsDataInfo()) {
        eng::Ref<UILobbyBtnPiggyBank> self(this);
        // Keeps the count current while the button is up; the handler tests its reference before
        // use.
        contents->GetPiggyBankInfo().dataChangeObserver.Add(
            [self] {
                if (self) self->RefreshCount();
            },
            *this);
    }
}
void UILobbyBtnPiggyBank::OnStart() { AudioManager::PlayEffect("kd_sfx_piggy_icon_jewel_get"); }
void UILobbyBtnPiggyBank::OnEnable() {
    // Checked at every enable, so a button that something else switches on hides itself again
    // while the piggy bank is off.
    if (!PiggyBankRules::IsOnPiggy()) {
        GetObject().SetActive(false);
        return;
    }
    // All icons go off first, because RefreshCount returns without choosing one when there is no
    // contents data.
    for (auto& icon : pigIcons)
        if (icon) icon->SetActive(false);
    RefreshCount();
}
// Picks one of three icons. If 1000 is needed, 0 saved gives icon 0, 400 gives icon 1, and 1000 or
// more gives icon 2 with the "full" text instead of the number. If the bank cannot be used, icon 0
// appears with "Refresh".
void UILobbyBtnPiggyBank::RefreshCount() {
    auto* contents = DataManager::ContentsDataInfo();
    if (!contents) return;
    PiggyBankInfo& info = contents->GetPiggyBankInfo();
    int icon = 0;
    std::string text = std::to_string(info.piggyBankData.piggySavedCoin);
    if (PiggyBankRules::CanUsePiggy(info)) {
        if (info.piggyBankData.piggySavedCoin < info.piggyBankData.piggyNeedCoin)
            icon = info.piggyBankData.piggySavedCoin > 0 ? 1 : 0;
        else {
            icon = 2;
            text = LocalizationText::GetText("Life_UI_Full");
        }
    } else {
        text = "Refresh";
    }
    if (txtCount) {
        txtCount->bestFit = true; // "Refresh" and the full text are wider than a count
        txtCount->SetText(text);
    }
    for (std::size_t i = 0; i < pigIcons.size(); ++i)
        if (pigIcons[i]) pigIcons[i]->SetActive(static_cast<int>(i) == icon);
}

void LobbyStaterPackButton::OnStart() {
    UserStatisticInfo* stats = DataManager::StatisticInfo();
    UserInfo* me = DataManager::MyInfo();
    // Hidden for the rest of the day on which it was last closed, after a purchase, and once its
    // time has run out. Otherwise it needs level 24 or higher, or an earlier purchase of moves.
    bool show = stats && me && TodayOfMonth() != stats->starter_back_last_close_day &&
                stats->boughtStartPack != 1 && !_isTimeComplete &&
                (me->GetCurrentGameLevel() > 23 || stats->boughtMove == 1);
    if (!show) {
        GetObject().SetActive(false);
        return;
    }
    // An existing timer is kept, so coming back to the lobby does not start the hour afresh.
    if (!TimeManager::getTimeCounter(PopUpStaterPack::STATER_PACK_TIMER))
        TimeManager::Add(PopUpStaterPack::STATER_PACK_TIMER, 3600.0f, 1.0f);
    TimeManager::AddTickListener(PopUpStaterPack::STATER_PACK_TIMER,
                                 eng::Callback<float>(this, &LobbyStaterPackButton::OnTick));
}
void LobbyStaterPackButton::OnDisable() {
    // OnStart may have hidden the button before adding a timer, so there may be nothing to remove.
    if (TimeManager::getTimeCounter(PopUpStaterPack::STATER_PACK_TIMER))
        TimeManager::RemoveTickListener(PopUpStaterPack::STATER_PACK_TIMER,
                                        eng::Callback<float>(this, &LobbyStaterPackButton::OnTick));
}
void LobbyStaterPackButton::PopUpStarterPack() { ShowNow("PopUpStaterPack"); }

void UILobbyStartButton::OnStart() {
    if (!fxArrow) return;
    auto* user = DataManager::UserInfo();
    auto* career = DataManager::EpisodeProgress();
    // The arrow is a hint for early players: up to level 15, and only once at least one slot has
    // been placed.
    fxArrow->SetActive(user && user->GetCurrentGameLevel() <= 15 && career &&
                       GetPlacedSlotCount(*career) > 0);
    if (auto* levels = DataManager::LevelData()) {
        eng::Ref<UILobbyStartButton> self(this);
        // Level data can arrive from the server after the button has started. Only the record of
        // the level the player is on matters to the frame.
        levels->levelDataFromServerSubject.Add(
            [self](const LevelData& level) {
                if (!self) return;
                auto* u = DataManager::UserInfo();
                if (u && level.gid == u->GetCurrentGameLevel()) self->CheckHardLevel();
            },
            this);
    }
    // Covers level data that was already loaded before the subscription.
    CheckHardLevel();
}
void UILobbyStartButton::CheckHardLevel() {
    auto* levels = DataManager::LevelData();
    auto* user = DataManager::UserInfo();
    if (!levels || !user || !hardLevelFrame) return;
    // While the level has no record the frame is left as it is; the subscription above checks
    // again once the record arrives.
    if (auto record = levels->GetLevelData(user->GetCurrentGameLevel()))
        hardLevelFrame->SetActive(record->isHardLevel);
}
void UILobbyStartButton::ShowStartButtonArrow() {
    if (fxArrow) fxArrow->SetActive(true);
}
void UILobbyStartButton::HideStartButtonArrow() {
    if (fxArrow) fxArrow->SetActive(false);
}

} // namespace game
