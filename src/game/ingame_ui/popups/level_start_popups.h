#pragma once
// The popups that start a level: the lobby's start popup, the random-level start past the last
// level (with its max-level alert) and the restart popup after a lost level. They share the
// goal slots, the +3-moves ad offer and the start step (a life, the enter effect, the
// level-start message, then the puzzle scene); what differs is the level, how the scene is
// entered and what happens without a life.
#include "game/board/level/level_records.h"
#include "game/framework/popup/popup_base.h"
#include "game/services/ads/ad_types.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace game {

struct LevelData;
class PopupTween;
class FX_PartyTimeCharacter;

class LevelStartPopupBase : public DefaultPopup {
public:
    eng::Ref<PopupTween> tween;
    std::vector<eng::Ref<eng::Object>> goalObjects;
    eng::Ref<eng::Button> btnAdActive, btnAdDisable;
    eng::Ref<eng::Object> ADButtonPanel;
    eng::Ref<eng::Label> uiTitleLocal;
    std::string titleFormat = "Level {0}";
    // The party figure that shows a streak step gained or lost.
    eng::Ref<FX_PartyTimeCharacter> partyCharacter;
    // The level's goals as its record's collect text gives them.
    std::vector<CollectObject> collectData;

    void CheckNetworkForAd();
    void ShowRewardAD();
    virtual void RewardADResult(bool result);
    virtual void OnStartLevel() = 0;
    // Title, goals and game mode of the level.
    void SetLevelInfo(const LevelData& level);
    // Lays the four slots out for the level (the start and restart popups' layout).
    void UISetGoalIcons(const LevelData& level);
    void SetTitle(int gid);

protected:
    void OnEnable() override;
    // Opens with the staged tween, buttons off until it ends.
    void OpenStaged();
    // The shared start: a life, the enter effect (hard or not by the record kept for the level),
    // the message; `entered` runs on its completion. False (nothing sent) without a life.
    // `spent` runs once the life is spent, before the enter effect and the message.
    bool SpendLifeAndSend(int gid, std::function<void()> entered, std::function<void()> spent = {});
    virtual Enum_AD_Type AdType() const { return Enum_AD_Type::move3_Popup; }
    // The restart popup asks for a life before the ad.
    virtual bool BeforeAd() { return true; }
    virtual float StartDelayAfterAd() const { return 0.01f; }
    // The random and restart popups write a line for the ad button.
    virtual bool LogsAdPress() const { return false; }
};

// Older goal codes to the codes the pictures go by.
struct BlockCodeTable {
    std::map<std::string, std::string> codes;
    // "" when the code has no entry.
    std::string GetDefaultCode(const std::string& code) const;
};

// The lobby's start popup for the player's current level (normal and hard look).
class LevelStartPopup : public LevelStartPopupBase {
public:
    BlockCodeTable goalCodeTable;
    std::map<std::string, std::string> dicGoalData; // older goal code -> count

    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override;
    void OnStartLevel() override;
    void StartLevel(int level);
    // A level's older goal text ("code_count/..."), read into dicGoalData.
    void ParseGoalData(const std::string& goalData);
    static bool CheckSofa(const std::string& code);
};

// Past the last level: a stored level drawn at random.
class PopUpRandomLevelStart : public LevelStartPopupBase {
public:
    std::optional<int> targetLevel;
    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override { return SimplePopup::PlayPopupOutAnimation(); }
    void SetRandomLevel();
    void OnStartLevel() override;

protected:
    bool LogsAdPress() const override { return true; }
};

class PopUpMaxLevelAlert : public DefaultPopup {
public:
    bool IsPlay = false;
    void Play();
    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override { return SimplePopup::PlayPopupOutAnimation(); }

protected:
    void OnCreated() override;
    void OnEnable() override { IsPlay = false; }
};

// After a lost level, in the puzzle scene: plays the same level again by reloading the scene.
class PopUpLevelRestart : public LevelStartPopupBase {
public:
    BlockCodeTable goalCodeTable;
    std::map<std::string, std::string> dicGoalData; // older goal code -> count
    bool IsCloseCliecked = false;
    void PlayPopupInAnimation() override;
    eng::Sequence PlayPopupOutAnimation() override;
    void OnPopupClosed() override;
    void OnStartLevel() override;
    void CheckPartyTimeLoss();
    void BtnCloseClickHandler();
    void ShowLifePopup();
    void onWhenLifeGets() {}
    // The older goal text, read as the start popup reads it except that an entry's code is
    // always its first part and its count the second.
    void ParseGoalData(const std::string& goalData);
    static bool CheckSofa(const std::string& code) { return LevelStartPopup::CheckSofa(code); }

protected:
    void OnEnable() override;
    Enum_AD_Type AdType() const override { return Enum_AD_Type::move3_Popup_Ingame; }
    bool BeforeAd() override;
    float StartDelayAfterAd() const override { return 0.0f; }
    bool LogsAdPress() const override { return true; }
};

} // namespace game
