#pragma once
// The screen after a won level: the piggy bank's jewels first when the bank is in use, the coins
// counted up, the celebration, and one doubling of the coins for an ad or 10 jewels before the
// lobby. The base coins were paid by the level's end; this only adds the doubling.
#include "engine/time/timer.h"
#include "game/board/level/level_data.h"
#include "game/framework/popup/popup_base.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace game {

class NumberAutoCountEffect;
class UIIngameTopController;

class PopUpLevelSuccess : public DefaultPopup {
public:
    static constexpr int kJewelPrice = 10;

    eng::Ref<eng::Label> txtObtainCoin, txtPiggyJewel;
    eng::Ref<NumberAutoCountEffect> autoCoinCountEffect, piggyCountEffect;
    eng::Ref<eng::Object> coinIcon, blocker, manAni, womanAni, txtGreat, coinBackLight, coinBoomParticle,
        buttonPanel, ADButtonPanel, goADButton, goDisabledADButton, piggyJewelCollectEffectA,
        piggyJewelCollectEffectB, pigContainer, pigEffect, TabToSkipObject;
    std::vector<eng::Ref<eng::Object>> CoinEffectContainerOnGoal, CoinEffectContainerOnMove;

    // What the level's end hands over: the status bar, and the record of the level won.
    eng::Ref<UIIngameTopController> uiIngameLeftPanel;
    std::optional<LevelData> levelData;
    std::vector<int> remainSpecialBlocks;

    int nEarnedCoin = 0, nEarnOriginCoin = 0;
    bool IsSkip = false, WasPlayedFinaleEffect = false, isPushedJewel2X = false;
    // The pig's trigger chosen at the piggy step (for the picture and tests).
    std::string pigTrigger;

    void SetCoin(int coins, const LevelData* level = nullptr,
                 const std::vector<int>& remainSpecialBlocks = {});
    void Skip();
    void OnShowADFor2XCoin();
    void RewardADResult(bool isRewarded);
    void AddCoinByJewel();
    void PlayCloseAnimation();
    void Close() override;
    void PlayPopupInAnimation() override {}
    eng::Sequence PlayPopupOutAnimation() override;
    void ReportToServerAndClose(bool isRewarded, bool useCash);

    // The piggy trigger for saved s, need n and per-clear e.
    static const char* PigTrigger(int saved, int need, int perClear);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PiggyStep();
    void OnPiggyJewelsCollected(const std::string& type);
    void PigCollectingComplete();
    void StartCoinCount();
    void PlayFinaleEffects();
    void JumpCoins(const std::vector<eng::Ref<eng::Object>>& icons);
    eng::TimerHandle coinAutoDisposable, piggyUnFullDisposable, IdisposablePigCollectingComplete;
};

} // namespace game
