#pragma once
// The popups that give lives at 0: the bonus popup (four lives free once, or for an ad) and,
// after the free claim, the refill popup (four lives for 50 jewels or an ad, with the countdown
// to the next life); and the top bar's small life widget with its add-life button.
#include "engine/time/routine.h"
#include "game/framework/popup/popup_base.h"

#include <functional>

namespace eng {
class Label;
class Button;
} // namespace eng

namespace game {

// The popup every life offer shows: the refill popup once the bonus was claimed, else the bonus.
// `onLivesObtained` runs once lives were obtained (the refill: after a jewel refill; the bonus:
// after it closed, however it closed).
void ShowLifePopup(bool showAfterActiveIsClosed, std::function<void()> onLivesObtained = {});

class BuyLifePopup : public SimplePopup {
public:
    eng::Ref<eng::Label> lifeCount, remainTimeToGetNextLife;
    eng::Ref<eng::Button> btnAdActive, btnAdDisable;
    eng::Ref<eng::Object> AdButtonPanel;
    std::function<void()> OnPopupClosedAction;

    void SetPopupClosedActionWhenPurchase(std::function<void()> action) {
        OnPopupClosedAction = std::move(action);
    }
    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    void OnPopupClosed() override;
    void CheckNetworkForAd();
    void OnBuyButton();
    void ShowRewardAD();
    void RewardADResult(bool result);
    void OnCloseButton();

private:
    eng::Routine Display();
    void Refresh();
    eng::RoutineHandle display_;
};

class BonusLifePopup : public DefaultPopup {
public:
    eng::Ref<eng::Object> claimButton, adRewardButton;
    void PopupCreated() override;
    void OnClaimButton();
    void OnADRewardButton();
    void RewardADResult(bool result);
};

class UILifeTimer : public eng::Component {
public:
    eng::Ref<eng::Label> textLifeCount, textTime;
    eng::Ref<eng::Button> addLifeButton;
    eng::Ref<eng::Object> addLifeButtonObject, unlimitedIcon;
    void OnAddLifeButton();
    void InitLifeTimer() {}
    // Unlimited time, full, or the countdown to the next life (the plus only at 0 lives).
    void Refresh();

protected:
    // The widget keeps itself current while it is shown, in the lobby and over the board alike.
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine CoTimer();
    eng::RoutineHandle timer_;
};

void RegisterLifePopupTemplates();

} // namespace game
