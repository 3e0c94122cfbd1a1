#pragma once
// The puzzle scene's popups: the goal row that several of them show, the start slide, the two
// continue offers (+5 moves for jewels, +3 for an ad; normal and hard look from one view), the
// item shop with its ad offer, and the quit confirmation.
#include "engine/time/routine.h"
#include "engine/time/timer.h"
#include "game/framework/popup/pop_up_for_ingame.h"

#include <functional>
#include <vector>

namespace eng {
class Label;
}

namespace game {

struct NetLevelEndParams;

// A popup's goal row: slot objects each with an "Icon" and a "Count". LevelStart fills it from
// the level's goal list by game mode, with the counts as set for the level.
class UIGoalItem : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> slots;
    void LevelStart();
};

// Runs `step` now when `popup` is in front, else once it is in front again (a close is only taken
// from the popup in front); never once it is closing or gone.
void RunWhenCurrent(PopupBase& popup, std::function<void()> step);

// The popups that show one goal row of several (row i holds i + 1 slots).
class IngameGoalRowPopup : public PopUpForIngame {
public:
    void PlayPopupInAnimation() override;
    std::vector<eng::Ref<UIGoalItem>> _uiGoals;
    // The heading over the rows; it shows only with a row.
    eng::Ref<eng::Object> goalTitle;
    void HideRows();
    void ShowRow(std::optional<int> index);

protected:
    void RunWhenCurrent(std::function<void()> step) { game::RunWhenCurrent(*this, std::move(step)); }
};

class PopUpLevelStartSlidePopUp : public IngameGoalRowPopup {
public:
    static constexpr float kShownSeconds = 2.5f;
    eng::Ref<eng::Object> otherClickCheckButton, _freeBoostRoot;
    bool _useBoost = false;

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    void Close() override;
    void ClickOnOtherArea();
    void BoostByAD();
    void RewardADResult(bool result);
    void ClosedAD();
    // A start item drawn for the boost: 5, 6 or 7 with equal chance.
    static int GetRandomBoostIID();

protected:
    void OnEnable() override;

private:
    eng::TimerHandle _closeTimer;
};

// The two continue offers; the chain reads and clears the outcome when the popup has closed.
class ContinueOfferPopup : public IngameGoalRowPopup {
public:
    virtual bool TakeOutcome() = 0;
};

class PopUpLevelFailSlide : public ContinueOfferPopup {
public:
    static constexpr int kPrice = 50;
    bool IsBuy = false;
    void PopupCreated() override;
    void BuyMove();
    bool TakeOutcome() override { return IsBuy; }
};

class PopUpIngameMoveRewardAD : public ContinueOfferPopup {
public:
    bool isAdded = false;
    void AddByAD();
    void RewardADResult(bool result);
    bool TakeOutcome() override {
        bool v = isAdded;
        isAdded = false;
        return v;
    }

protected:
    void OnEnable() override;
};

class PopUpIngameItemShopMarovia : public PopUpForIngame {
public:
    eng::Ref<eng::Label> txtDesc, txtTitle, txtJewel, txtItemCount;
    std::vector<eng::Ref<eng::Object>> iconList; // from item 2
    int _itemID = 0;
    int price = 0, count = 0;

    void SetData(int itemId);
    void Buy();
    void AfterBuyClose();
    void SetMyJewel();
    void PlayPopupInAnimation() override;

private:
    bool buying_ = false; // a second press before the blocker is up must not buy again
};

class PopUpIngameItemRewardAD : public PopUpForIngame {
public:
    std::vector<eng::Ref<eng::Object>> _icons; // from item 2
    int _itemID = 0;
    void SetData(int itemId);
    void BoostByAD();
    void RewardADResult(bool result);
    void PlayPopupInAnimation() override;
};

class PopUpExitIngame : public PopUpForIngame {
public:
    eng::Ref<eng::Object> FXPartyTimeIcon;
    void PlayPopupInAnimation() override;
    // Confirms: when closed, the loss report and the way to the lobby.
    void GameExit();
    NetLevelEndParams CreateLevelEndNetworkParams() const;

protected:
    void OnStart() override;
};

} // namespace game
