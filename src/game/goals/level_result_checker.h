#pragma once
// Turns the end of a level into its result. A win runs the finale's coin step, reports the
// level end, pays the rewards and opens the success popup; running out of moves (or of matches)
// runs the continue chain: +5 moves for jewels, the party-time +5, +3 for an ad every second
// time, then the report, the booster recommendation or the restart popup, and the lobby. Each
// offer popup only records its outcome; its closed action takes the next step.
#include "engine/scene/hook.h"
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "game/framework/log.h"
#include "game/net/messages/net_level_params.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace game {

struct LevelData;
class PopupLibrary;

enum class CURRENT_LEVEL_RESULT : int { DEFAULT = 0, SUCCESS = 1, FAIL = 2, END = 3 };

enum class LOGIC_SEQUENCE : int {
    MATCHING,
    SPECIAL_BLOCK,
    SPECIAL_BLOCK_MAKE,
    MIX_BLOCK_MAKE,
    DROP,
    SHUFFLE,
    LEVEL_RESULT_CHECK,
    TURNCOMPLETE,
};

// The steps of the level end that other parts of the game provide.
struct LevelResultLinks {
    // The in-game screens set these five. An offer popup's outcome, read and cleared when it has closed
    // (IsBuy of the fail slide and party-time offers, isAdded of the ad offer).
    static inline eng::Hook<bool(eng::Object& popup)> takeOfferOutcome{"LevelResultLinks::takeOfferOutcome"};
    // The success popup's status bar, handed over once it is shown.
    static inline eng::Hook<void(eng::Object& popup, eng::Object& statusBar)> setSuccessStatusBar{
        "LevelResultLinks::setSuccessStatusBar"};
    // The success popup's coins and the level's record (PopUpLevelSuccess.SetCoin), after that.
    static inline eng::Hook<void(eng::Object& popup, int coins, const LevelData* level,
                                 const std::vector<int>& remainItems)>
        setSuccessCoin{"LevelResultLinks::setSuccessCoin"};
    // The status bar's add-move effect (UIIngameTopController.PlayAddMoveEffect).
    static inline eng::Hook<void(int count)> playAddMoveEffect{"LevelResultLinks::playAddMoveEffect"};
    // BoosterRecommendPopUpChecker.Check.
    static inline eng::Hook<bool()> boosterRecommendCheck{"LevelResultLinks::boosterRecommendCheck"};
};

class FinaleController;

class LevelResultChecker : public eng::Component {
public:
    static constexpr float kSuccessPopupDelay = 0.5f;
    static constexpr float kMoveFlightSeconds = 0.8f;

    eng::Ref<FinaleController> finaleController; // the scene's coin step; set with the scene
    eng::Ref<eng::Label> txtMove;
    eng::Ref<eng::Object> uiIngameLeftPanel;
    eng::Ref<eng::Object> popUpLevelSuccess; // hidden until shown

    static inline eng::Static<bool> level_finish{false};
    static inline eng::Static<CURRENT_LEVEL_RESULT> currentResult{CURRENT_LEVEL_RESULT::DEFAULT};
    LOGIC_SEQUENCE _logicSequence = LOGIC_SEQUENCE::LEVEL_RESULT_CHECK;
    std::vector<eng::Ref<eng::Object>> _collectingEffectObject;
    bool isLockResultPopUp = false;
    bool _shown3moveAD = false;
    // The finale's remaining-special-block array; none until a finale has run.
    std::optional<std::vector<int>> remainSpecialBlocks;

    static LevelResultChecker* Find();

    // --- success ---------------------------------------------------------------------------
    // The scene's coin step computes the clear coins; its completion event starts the success.
    void Finale();
    void OnCompleteFinale(const std::string& type);
    void LevelSuccess();
    NetLevelEndParams CreateLevelClearNetworkParams() const;
    void CheckCanShowInterstitial();
    // The report's completion: it may run inside the send or after the scene has gone, so it
    // needs nothing of the scene.
    static void onLevelClearCallback(bool result, int nCoin);
    void ShowLevelSuccessPopUp();
    void AddCollectingEffect(eng::Object& effect);
    void RemoveCollectingEffect(eng::Object& effect);
    void PlayDisappearBoardEffect(bool IsLevelFinish);
    void NextLogic() {}
    void LevelStart();
    void LevelFinish() { level_finish = true; }
    // The level flow's controller steps, kept for a flow that drives the checker itself; none
    // of the game's own flows calls them.
    void Init() {}
    LOGIC_SEQUENCE logicSequence() const { return _logicSequence; }
    // The finale when no goal has a count left, the failure when the moves are spent.
    void execute();

    // --- failure and the continue chain -----------------------------------------------------
    void LevelFail();
    void ShowContinuePopUp();
    void CheckHardLevelAndShowContinuePopUp();
    void CheckPartyTimeBuyMovePopUp();
    void CheckShowADEnable();
    void PopUp3MoveRewardAD();
    void PlayAdd5MoveEffect();
    void Play3MoveAddEffect();
    void ExecuteAfterLevelFail();
    void CheckCanShowInterstitial_WhenLevelFailed();
    NetLevelEndParams CreateLevelEndNetworkParams() const;
    void CheckBoosterRecommendPopUp();
    void PopBoosterRecommend();
    void CheckHardLevelAndShowRestartPopUp();
    // Ends of the chain that no flow of the game reaches: the level given up at once when no
    // shuffle can help, the ad step after a purchase popup, and the report and the lobby after
    // the continue popup.
    void ForceGameOverOnCantShuffle() { ExecuteAfterLevelFail(); }
    void CheckAfterBuyMovePopUp() { CheckShowADEnable(); }
    void OnCloseContinuePopUp();

    // Seconds of play since the level started, rounded half to even, then up to a multiple of 10.
    static int PlaySecondsForEvents();
    static int RoundUpToTen(int seconds) { return (seconds + 9) / 10 * 10; }

protected:
    void OnStart() override;

private:
    bool IsHardLevel() const;
    // The scene's coin step: the one set with the scene, else the scene's own.
    FinaleController* TheFinale() const;
    // The level's look of a popup: its hard template on a hard level.
    std::string TemplateFor(std::string PopupLibrary::* normal, std::string PopupLibrary::* hard) const;
    // A +5-moves offer: bought, the grant; declined, `declined`.
    void OfferFiveMoves(const std::string& templateName, void (LevelResultChecker::*declined)());
    // Shows an offer popup; `closed` runs with its outcome after it has closed.
    void ShowOffer(const std::string& templateName, bool waitForCurrent, std::function<void(bool)> closed);
    void FlyMoveGrant(const char* effectName, std::function<void(LevelResultChecker&)> arrived);

    TLog log_{"LevelResultChecker"};
};

} // namespace game
