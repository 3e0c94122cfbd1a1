#pragma once
// Waits for a rewarded ad when an offer found none ready: it shows the ad as soon as one has
// loaded and hands the ad's result to the offer, or false when the player gives up. The offer's
// callback runs once, after the popup has closed and the popup behind it is current again, so the
// offer can close itself from the callback.
#include "game/framework/popup/popup_base.h"
#include "game/services/ads/ads_mediation.h"

namespace game {

class PopupRewardADWait : public SimplePopup {
public:
    Enum_AD_Type adType = Enum_AD_Type::etc;
    AdResultCallback resutlCallback;
    bool adResult = false;

    void SetPopupRewardADWait(Enum_AD_Type type, AdResultCallback callback);
    void OnAdLoadedCallback();
    void ADResult(bool result);
    void OnCancelWait();

    void OnPopupClosed() override;
    eng::Sequence PlayPopupOutAnimation() override { return SimplePopup::PlayPopupOutAnimation(); }

    // Opens the popup and sets it up; the offers' "no ad ready" step.
    static PopupRewardADWait* Open(Enum_AD_Type type, AdResultCallback callback);

protected:
    void OnDestroyed() override;

private:
    AdLoadedHandler LoadHandler();
    void WithdrawLoadHandler();
};

void RegisterRewardAdTemplates();

} // namespace game
