#pragma once
// The popup that pays a cleared episode's coins. Closing it, by its button or the back key,
// pays the reward, once.
#include "game/framework/popup/popup_base.h"

namespace eng {
class Label;
}

namespace game {

class EpisodeRewardPopup : public DefaultPopup {
public:
    eng::Ref<eng::Label> txtCoin;
    int rewardCoin = 0;

    void SetEpRewardData(int episodeNo, int episodeSubNo);
    void OnClaimButton();
    void Close() override;
    void PlayPopupInAnimation() override;
    void PopupCreated() override;
    void PlayedIn() override {}
    bool IsPaid() const { return paid_; }

private:
    bool paid_ = false;
    eng::Tween _scaleIn;
};

// Registers the popup template "EpisodeRewardPopup".
void RegisterEpisodeRewardPopupTemplate();

} // namespace game
