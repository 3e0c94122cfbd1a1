#pragma once
// The piggy bank: jewels saved by won levels, paid out when the bank is opened (no payment
// exists). The model lives in the contents data; these are its rules, its popup and the effect
// of jewels jumping into the pig.
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/signals.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace game {

class PiggyBankInfo;

struct PiggyBankRules {
    static bool IsOnPiggy();
    static bool CanUsePiggy(const PiggyBankInfo& info);
    // Once when the player first qualifies, and once each time the bank became full since it was
    // last opened.
    static bool CanAutoPopUpByCache(const PiggyBankInfo& info);
    static void SaveIsNewMemberCache();
    static void SaveIsFirstFullCache();
    static void ClearIsFirstFullCache();
    // The count the popup shows against: at least 400.
    static int Target(const PiggyBankInfo& info);
};

class PopUpPiggyBank : public PopUpForIngame {
public:
    eng::Ref<eng::Object> btnBuyActive, btnBuyDeActive, infoPanel, txtFullNotice;
    std::array<eng::Ref<eng::Object>, 3> pigIcons; // empty, with jewels, full
    eng::Ref<eng::Label> txtCount, txtActivePrice, txtDeActivePrice, txtSaleRate, txtTitle, txtInfoTitle,
        txtInfo1, txtInfo2, txtInfo3, txtInfoTap;
    std::string currentProduct;

    void PopupCreated() override;
    void Fill();
    void ShowInfoPanel();
    void HideInfoPanel();
    void Buy();

protected:
    void OnEnable() override { Fill(); }
};

class IconJumpTween;

// Jewels jumping from the level's result into the pig; the pig swallows them, or (full) they
// bounce off. Fires "piggy_jewel_collecting_effect_complete" once every icon has landed.
class PiggyBankJewelObtainEffect : public EventDispatcher {
public:
    static constexpr const char* kComplete = "piggy_jewel_collecting_effect_complete";
    // The two effect templates: jewels into a pig with room, and off a full one.
    static constexpr const char* kIntoPig = "PiggyJewelsIntoPig";
    static constexpr const char* kOffPig = "PiggyJewelsOffPig";
    std::vector<eng::Ref<IconJumpTween>> Icons;
    int totalCount = 0, currentCompleteCount = 0;
    bool isGoalIn = false, IsFull = false;
    int completedCount = 0;

    void PlayUnFull();
    void PlayFull();

private:
    void IconDone(bool withSound);
};

void RegisterPiggyBankTemplates();

} // namespace game
