#pragma once
// What steers the player to the start boosters: the decision to offer one after a failure, the
// recommendation popup (Use or Buy), the booster shop (bundle 1 for jewels) and the shake of a
// booster button while the player is down to the last life.
#include "engine/time/timer.h"
#include "game/board/state/level_state.h"
#include "game/framework/popup/pop_up_for_ingame.h"

#include <array>
#include <map>
#include <vector>

namespace eng {
class Label;
}

namespace game {

class UIBooster;

// WILD, TNT, ROCKET: the order that breaks ties between equal counts.
inline constexpr std::array<BOOSTER_IID, 3> kOrderBoosters{BOOSTER_IID::WILD, BOOSTER_IID::TNT,
                                                           BOOSTER_IID::ROCKET};
// The owned booster with the highest count (ties by kOrderBoosters); `needUnlocked` also asks
// the player's level to reach its unlock level. None when no booster qualifies.
std::optional<BOOSTER_IID> BoosterByCount(bool needUnlocked);

struct BoosterRecommendPopUpChecker {
    bool Check();
    bool IsLevelEnough() const;
    bool IsLevelFail3() const;
    bool IsHardLevel() const;
    bool HasPopUpHistoryLevel() const;
    bool IsLifeOnlyOne() const;
};

class PopUpBoosterRecommend : public PopUpForIngame {
public:
    std::map<int, eng::Ref<eng::Object>> iconBoosters;
    eng::Ref<eng::Object> btnUse, btnBuy, txtBundleCount;
    eng::Ref<eng::Label> txtPrice, txtBundle;
    // The recommended booster's id.
    int targetBooster = 0;

    void GetBoostersInfo();
    void SetBooster();
    // The most owned unlocked booster, else one of the three drawn.
    static int GetBoosterByCount();
    void CheckUseState();
    void OnUse();
    void OnClickBuy();

protected:
    void OnStart() override;
};

class PopUpBoosterShop : public DefaultPopup {
public:
    std::map<int, eng::Ref<eng::Object>> iconBoosters;
    eng::Ref<eng::Label> txtBoosterName, txtBoosterDesc, txtCount, txtPrice;
    int currentIID = 0, price = 0, buyItemCount = 0;

    void SetIID(int iid);
    void SetBoosterInfo();
    void Buy();
    void PlayPopupInAnimation() override;

protected:
    void OnCreated() override;
};

class BoosterRecommendShakeController : public eng::Component {
public:
    std::vector<eng::Ref<UIBooster>> UiBoosters;
    void AddTimeObserver();
    void ShakeBooster();
    void Tick();

protected:
    void OnStart() override;

private:
    eng::TimerHandle timer_;
};

} // namespace game
