/*
 * Gives lives to a player who has run out, through a refill popup paid with jewels or an ad and a
 * bonus popup that can be claimed free once, and keeps the top bar's life widget current.
 * ShowLifePopup picks between the popups by a stored flag, which the bonus claim sets. Rewards go
 * through LifeSystem::AddLife and then links::UpdateTopUIInfo, while server and ad replies arrive
 * later through callbacks that hold a Ref to their popup. The refill popup and the widget each run
 * a routine that rereads LifeSystem, stopped when the popup closes or the widget is disabled.
 */
#include "game/economy/lives/life_popups.h"

#include "engine/io/preferences.h"
#include "engine/render/label.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "game/economy/economy_links.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/shop/payment_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/net/network_message_functions.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "game/services/analytics/app_event_manager.h"

namespace game {

namespace {
constexpr const char* kAdFailed = "광고 보상 획득 실패.";

void Show(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void ShowLifePopup(bool showAfterActiveIsClosed, std::function<void()> onLivesObtained) {
    PopupManager& popups = PopupManager::Instance();
    // An unset flag reads as 0 and leads to the bonus popup; OnClaimButton writes 1, and later
    // calls take this branch. An ad watched in the bonus popup leaves the flag alone, so the free
    // claim stays on offer.
    if (eng::Preferences::Shared().GetInt(DefineValues::BonusLifeKey, 0) == 1) {
        auto* popup = popups.ShowPopup<BuyLifePopup>("BuyLifePopup", showAfterActiveIsClosed);
        if (popup) popup->SetPopupClosedActionWhenPurchase(std::move(onLivesObtained));
    } else {
        auto* popup = popups.ShowPopup<BonusLifePopup>("BonusLifePopup", showAfterActiveIsClosed);
        if (popup) popup->SetPopupClosedAction(std::move(onLivesObtained));
    }
}

// --- the refill popup -----------------------------------------------------------------------

void BuyLifePopup::PopupCreated() {
    RegisterCloseButtonEvent(eng::Callback<>(this, &BuyLifePopup::OnCloseButton));
    SetFrameCreated(static_cast<int>(eng::Time::FrameCount()));
    EnableButtons(false);
    // The builder set startPos one and a half screen heights down, so the popup begins below the
    // screen.
    GetObject().SetLocalPosition(startPos);
}

// Raises the top bar while the popup is up; OnPopupClosed calls TopUIRestore, and the two calls
// must stay paired. An earlier Display routine is stopped first, or two loops would write the same
// labels.
void BuyLifePopup::PlayPopupInAnimation() {
    links::TopUIUpFront();
    SimplePopup::PlayPopupInAnimation();
    display_.Stop();
    display_ = eng::StartRoutine(*this, Display());
    CheckNetworkForAd();
}

void BuyLifePopup::Refresh() {
    LifeSystem* lives = LifeSystem::Instance();
    if (!lives) return;
    if (remainTimeToGetNextLife)
        remainTimeToGetNextLife->SetText("+1 in " + GlobalFunctions::GetTimeString(lives->LifeRemainSec()));
    if (lifeCount) lifeCount->SetText(std::to_string(lives->CurrentLifeCount()));
}

// Refreshes before the first wait, so the labels do not stay a second without values. The loop has
// no end of its own: OnPopupClosed stops it through display_.
eng::Routine BuyLifePopup::Display() {
    for (;;) {
        Refresh();
        co_await eng::Seconds(1.0f);
    }
}

// Turns both ad buttons off before turning one on, so they do not show together. The connection is
// read as the popup comes in and may drop later, so ShowRewardAD tests it again at the tap.
void BuyLifePopup::CheckNetworkForAd() {
    if (btnAdActive) btnAdActive->GetObject().SetActive(false);
    if (btnAdDisable) btnAdDisable->GetObject().SetActive(false);
    if (!GlobalFunctions::IsOffline()) {
        if (btnAdActive) btnAdActive->GetObject().SetActive(true);
    } else if (btnAdDisable) {
        btnAdDisable->GetObject().SetActive(true);
        btnAdDisable->SetEnabled(false);
    }
}

void BuyLifePopup::OnBuyButton() {
    if (IsClosing()) return;
    PaymentManager* payment = PaymentManager::Instance();
    if (!payment || !payment->CheckJewel(DefineValues::MAX_LIFE_PRICE)) return;
    if (auto* blocker = UILoadingBlocker::Instance()) blocker->ShowLoadingBlocker();
    eng::Ref<BuyLifePopup> self(*this);
    NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType::Buy5Life, DefineValues::MAX_LIFE_PRICE,
                                          [self](bool) {
                                              // The popup may be gone when the reply comes. What
                                              // must happen regardless, closing the blocker,
                                              // giving the lives and updating the top bar,
                                              // therefore stands before the test of `self`; the
                                              // closed action and Close need the popup and stand
                                              // after it.
                                              if (auto* blocker = UILoadingBlocker::Instance())
                                                  blocker->CloseLoadingBlocker();
                                              AppEventManager::AppEvent_JEWEL_CONSUMED(
                                                  Enum_JewelUseType::Buy5Life, DefineValues::MAX_LIFE_PRICE);
                                              // A life may have come back while the popup was
                                              // open: 1 + 4 = 5 is then cut to the full 4 by
                                              // AddLife.
                                              if (LifeSystem* lives = LifeSystem::Instance())
                                                  lives->AddLife(DefineValues::MAX_LIFE);
                                              links::UpdateTopUIInfo();
                                              if (!self) return;
                                              // Despite its name the action runs before the popup
                                              // closes.
                                              if (self->OnPopupClosedAction) self->OnPopupClosedAction();
                                              self->Close();
                                          });
}

void BuyLifePopup::ShowRewardAD() {
    if (IsClosing()) return;
    if (UserADLimitInfo::userAdLimitInfo().IsLimited(SPEC_AD_ID::LIFE_ZERO)) return;
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLost();
        return;
    }
    Logger().Log("OnADRewardButton button");
    eng::Ref<BuyLifePopup> self(*this);
    links::RequestRewardAd(Enum_AD_Type::Life_Popup, [self](bool result) {
        if (self) self->RewardADResult(result);
    });
}

// A failed ad leaves the popup open, so the player can try again or pay with jewels. On success
// the view is counted towards the LIFE_ZERO limit that ShowRewardAD tests before it requests the
// next ad.
void BuyLifePopup::RewardADResult(bool result) {
    if (!result) {
        Logger().LogError(kAdFailed);
        return;
    }
    UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::LIFE_ZERO);
    NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_LIFE_5);
    if (LifeSystem* lives = LifeSystem::Instance()) lives->AddLife(DefineValues::MAX_LIFE);
    // The top bar would go on showing 0 lives; the closed action stays the jewel path's.
    links::UpdateTopUIInfo();
    Close();
}

// A promotion that is ready is requested before Close; the popup closes with or without one.
void BuyLifePopup::OnCloseButton() {
    if (links::CrossPromotionReady(CrossPromotionType::LifeZero)) {
        AppEventForAttribution::SendCrossPromotionEvent(AttributionInAppEvents::CP_LIFE0_POPUP);
        links::ShowCrossPromotionQueued(CrossPromotionType::LifeZero);
    }
    Close();
}

void BuyLifePopup::OnPopupClosed() {
    links::TopUIRestore();
    SimplePopup::OnPopupClosed();
    display_.Stop();
}

// --- the bonus popup ------------------------------------------------------------------------

void BonusLifePopup::PopupCreated() {
    DefaultPopup::PopupCreated();
    if (GlobalFunctions::IsOffline()) Show(claimButton.Get(), true);
}

void BonusLifePopup::OnClaimButton() {
    // Stops a second tap, made while the popup is closing, from running the claim again.
    if (IsClosing()) return;
    Logger().Log("Reward claim button");
    if (LifeSystem* lives = LifeSystem::Instance()) lives->AddLife(DefineValues::MAX_LIFE);
    eng::Preferences::Shared().SetInt(DefineValues::BonusLifeKey, 1);
    links::UpdateTopUIInfo();
    Close();
}

void BonusLifePopup::OnADRewardButton() {
    if (IsClosing()) return;
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLostThenClose(*this);
        return;
    }
    Logger().Log("OnADRewardButton button");
    eng::Ref<BonusLifePopup> self(*this);
    links::RequestRewardAd(Enum_AD_Type::Life_Popup, [self](bool result) {
        if (self) self->RewardADResult(result);
    });
}

void BonusLifePopup::RewardADResult(bool result) {
    if (result) {
        NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_LIFE_5);
        if (LifeSystem* lives = LifeSystem::Instance()) lives->AddLife(DefineValues::MAX_LIFE);
        links::UpdateTopUIInfo();
    } else {
        Logger().LogError(kAdFailed);
    }
    // Closes after success and failure alike. The player may have claimed or closed while the ad
    // ran, hence the test.
    if (!IsClosing()) Close();
}

// --- the top bar's widget -------------------------------------------------------------------

void UILifeTimer::OnEnable() {
    // Stopping first keeps it to one loop per widget, however often the widget is enabled.
    timer_.Stop();
    timer_ = eng::StartRoutine(*this, CoTimer());
}

void UILifeTimer::OnDisable() { timer_.Stop(); }

// Polls twenty times a second, so a life gained or spent shows up without anyone having to notify
// the widget.
eng::Routine UILifeTimer::CoTimer() {
    for (;;) {
        Refresh();
        co_await eng::Seconds(0.05f);
    }
}

void UILifeTimer::Refresh() {
    LifeSystem* lives = LifeSystem::Instance();
    if (!lives) return;
    const int count = lives->CurrentLifeCount();
    // Unlimited time wins over the count. With 90 s of it and 0 lives, the text shows the 90 s,
    // the icon is on, and the number and the plus are hidden. With none and 0 lives, the
    // countdown, the number and the plus show; with 4 lives, the full text and no plus.
    const bool unlimited = lives->UnlimitedLifeTimeLeft() >= 1;
    std::string time;
    if (unlimited)
        time = GlobalFunctions::GetTimeString(lives->UnlimitedLifeTimeLeft());
    else if (count > 3)
        time = LocalizationText::GetText("Life_UI_Full");
    else
        time = GlobalFunctions::GetTimeString(lives->LifeRemainSec());
    if (textTime) textTime->SetText(time);
    if (textLifeCount) {
        textLifeCount->SetText(std::to_string(count));
        Show(textLifeCount->ObjectPtr(), !unlimited);
    }
    Show(unlimitedIcon.Get(), unlimited);
    Show(addLifeButtonObject.Get(), !unlimited && count < 1);
}

void UILifeTimer::OnAddLifeButton() {
    LifeSystem* lives = LifeSystem::Instance();
    // Drops a tap that lands after a life has come back. Without a LifeSystem the test does not
    // apply and the popup still opens.
    if (lives && lives->CurrentLifeCount() >= 1) return;
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Life);
    ShowLifePopup(true);
}

} // namespace game
