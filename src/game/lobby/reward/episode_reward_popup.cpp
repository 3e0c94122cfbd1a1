/*
 * Credits a finished episode's coins when the popup closes. SetEpRewardData must run first, since
 * the amount is 0 until then. Closing leads into OnClaimButton, which credits locally, starts the
 * coin effect and reports to the server, before the base class closes the popup.
 */
#include "game/lobby/reward/episode_reward_popup.h"

#include "engine/render/label.h"
#include "game/economy/economy_links.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/global_functions.h"
#include "game/framework/popup/popup_manager.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/net/network_message_functions.h"

namespace game {

void EpisodeRewardPopup::SetEpRewardData(int episodeNo, int episodeSubNo) {
    rewardCoin = EpisodeClearRewardCoins(episodeNo, episodeSubNo);
    if (txtCoin) txtCoin->SetText(GlobalFunctions::GetAmountWithComma(rewardCoin));
}

void EpisodeRewardPopup::OnClaimButton() {
    if (paid_) return;
    // Set before anything is paid, so a second call, even from within the payment, returns at
    // once.
    paid_ = true;
    Logger().Log("Reward claim button");
    if (UserInfo* me = DataManager::MyInfo()) me->EarnCoin(rewardCoin);
    links::ShowCoinEffect();
    TLog log("EpisodeRewardPopup", true);
    NetworkMessageFunctions::Net_GetCoins(
        rewardCoin, [log](bool ok) { log.LogError(ok ? "GetCoin Success" : "eGetCoin fail"); });
}

void EpisodeRewardPopup::Close() {
    // Only a close the popup manager will carry out pays: a back key while this popup waits
    // behind another is refused there, and must not pay either.
    if (PopupManager::Instance().GetActivePopup() == this && !IsClosing()) OnClaimButton();
    DefaultPopup::Close();
}

void EpisodeRewardPopup::PopupCreated() {
    DefaultPopup::PopupCreated();
    startPos = {0.0f, 0.0f, 0.0f};
    GetObject().SetLocalPosition(startPos);
    // Starts at scale zero, in place; PlayPopupInAnimation grows it from there.
    GetObject().SetLocalScale(0.0f);
}

void EpisodeRewardPopup::PlayPopupInAnimation() {
    _scaleIn.Kill();
    eng::Ref<EpisodeRewardPopup> self(this);
    // The base animation follows only after the one-second growth, and only if the popup still
    // exists.
    _scaleIn = eng::Tween::Scale(GetObject(), 1.0f, 1.0f).OnComplete([self] {
        if (self) self->DefaultPopup::PlayPopupInAnimation();
    });
}

} // namespace game
