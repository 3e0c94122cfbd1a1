#pragma once
// The older generation of in-game popups: scene objects switched on and off with the staged
// popup motion, outside the popup stack, each marking itself open in the popup state. The level
// flow opens none of them; the puzzle scene keeps them, closed, for its buttons and events. Eight
// goal-start popups (one fills its goal slots, seven only show their own picture), the clear and
// fail popups, the continue offer with its goal summary and the clear banner.
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "engine/time/routine.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"
#include "game/board/cells/cell_kinds.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/signals.h"
#include "game/framework/singleton.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label;
class Sprite;
} // namespace eng

namespace game {

struct CollectObject;

// What every older popup shares: its content root, the motion flag and the open and close
// steps. Calls while the motion runs are ignored unless a step says otherwise.
class OlderPopupMotion {
public:
    eng::Ref<eng::Object> Switch, Main;
    bool isTween = false;

    // The board's dark blocker behind the older popups, and the board's coin counter.
    static inline eng::Static<eng::Ref<eng::Object>> popUpBlocker, CoinUI;
    static void ShowBlocker(bool shown);
    static void ShowCoinUI(bool shown);
    // Hides the blocker once no older popup is listed any more.
    static void ReleaseBlocker();

    // Marks the popup open with `state` and plays the opening; `opened` runs when it ends.
    // False (nothing done) while the motion runs.
    bool Open(eng::Component& owner, int state, std::function<void()> opened = {});
    // Plays the closing and then `closed`; `evenWhileTweening` closes over a running motion.
    bool Close(eng::Component& owner, std::function<void()> closed, bool evenWhileTweening = false);
    // The shared end of a close: content hidden, popup state 0.
    void BaseClose();
};

// The four empty hooks of the older start popups' scene set.
class IngamePopUpChecker : public eng::Component {
public:
    virtual void Init() {}
    virtual void LevelStart() {}
    virtual void LevelFinish() {}
    virtual void OnUpdate() {}
};

// A goal-start popup: opens and closes; its content is its own picture.
template <class T> class OlderStartPopup : public PopupSingleton<T> {
public:
    OlderPopupMotion motion;
    virtual void ShowPopup() { OpenAs(); }
    void Close() {
        motion.Close(*this, [this] { TweenCompClose(); });
    }
    void TweenComp() { motion.isTween = false; }
    void TweenCompClose() {
        motion.BaseClose();
        OlderPopupMotion::ReleaseBlocker();
    }

protected:
    bool OpenAs(const std::function<void()>& before = {}) {
        if (motion.isTween) return false;
        if (before) before();
        return motion.Open(*this, POPUP_DEFINE::POPUP_INGAMESTART, [this] { TweenComp(); });
    }
};

// The one that fills its goal slots from the level's goals when it opens.
class InGameStartPopup : public OlderStartPopup<InGameStartPopup> {
public:
    std::array<eng::Ref<eng::Object>, 4> Collect; // Collect_1 .. Collect_4
    eng::Ref<eng::Object> ScoreObj;
    // Group g (0-based) holds g + 1 slots: their icons (col1, col2_1, ...) and counts (colT...).
    std::array<std::vector<eng::Ref<eng::Sprite>>, 4> icons;
    std::array<std::vector<eng::Ref<eng::Label>>, 4> counts;
    eng::Ref<eng::Label> ScoreGoalText;
    bool isColorTile = false;

    void ShowPopup() override;
    void InitPopup(std::vector<std::shared_ptr<CollectObject>>& list);
    // The sprite name of a goal; empty when it has none. A block goal keeps the block's picture
    // even with an obstacle; the rope goal uses the goal table's rope picture.
    static std::string GetImageName(int blockType, int color, int obstacleType);
    int GetSandTileCount();

private:
    void Fill(int group, int slot, const std::string& sprite, int count);
    void FillGoal(int group, int slot, CollectObject& goal);
};

class InGameStartPopup_Block : public OlderStartPopup<InGameStartPopup_Block> {};
class InGameStartPopup_Jack : public OlderStartPopup<InGameStartPopup_Jack> {};
class InGameStartPopup_Paper : public OlderStartPopup<InGameStartPopup_Paper> {};
class InGameStartPopup_PocketBall : public OlderStartPopup<InGameStartPopup_PocketBall> {};
class InGameStartPopup_Pogo : public OlderStartPopup<InGameStartPopup_Pogo> {};
class InGameStartPopup_Slime : public OlderStartPopup<InGameStartPopup_Slime> {};
class InGameStartPopup_TopSpin : public OlderStartPopup<InGameStartPopup_TopSpin> {};

// "Level {0}" of the older popups, with the level being played.
std::string OlderLevelText(const std::string& strID_Level);

class LevelClearPopup : public PopupSingleton<LevelClearPopup> {
public:
    OlderPopupMotion motion;
    eng::Ref<eng::Label> levelText, socreText;
    eng::Ref<eng::Object> TrophyImage;
    std::string spriteTrophy = "goods_medal";
    std::string strID_Level = "Ingame_Level";
    static constexpr int kScoreSteps = 40;
    static constexpr float kScoreStep = 0.05f, kScoreHold = 0.6f;

    void ShowPopup();
    eng::Routine ShowScore();
    void Close();
    void NextButton();
    void TweenCompClose1();
    void TweenCompCloseToPlay();
};

class LevelFailPopup : public PopupSingleton<LevelFailPopup> {
public:
    OlderPopupMotion motion;
    eng::Ref<eng::Label> levelText;
    std::string strID_Level = "Ingame_Level";

    void ShowPopup();
    void Close();
    void RetryButton();
    void Close1();
};

class ComtinuePopup : public PopupSingleton<ComtinuePopup> {
public:
    OlderPopupMotion motion;
    eng::Ref<eng::Label> coinText;
    std::array<eng::Ref<eng::Object>, 4> Collect; // Collect_1 .. Collect_4
    eng::Ref<eng::Object> ScoreObj;
    std::array<std::vector<eng::Ref<eng::Sprite>>, 4> icons;
    std::array<std::vector<eng::Ref<eng::Object>>, 4> checks, fails;

    void ShowPopup();
    // The summary's slot count for the level's goals; 0 shows none.
    static int SummarySlots(int gameMode, int goalCount, bool bothPapers);
    void FillSummary();
    void Close();
    void Close1();
    void Close2();
    void ContinueButton();
    void ClickFreeMoveButton() {}
};

// The clear banner: slides in and out, or holds a while when the level ended on its last move.
class LevelClearTextEffect : public EventDispatcher {
public:
    eng::Ref<eng::Object> NormalClear, SuperClear, Blocker;
    static constexpr float kSuperSeconds = 2.5f;
    void Play();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void End();
    eng::Sequence slide_;
    eng::TimerHandle hold_;
};

// The board's coin counter, which the older popups and the older item shop show and hide: the
// player's coins as they are when it comes up.
class IngameCoinUI : public eng::Component {
public:
    eng::Ref<eng::Label> coinText;

protected:
    void OnEnable() override;
};

// Builds every older popup, closed, under `canvas` with the board's dark blocker.
void PlaceOlderPopups(eng::Object& canvas);
// Builds the coin counter, hidden, at the top of `canvas`, and makes it the board's counter.
IngameCoinUI* PlaceIngameCoinUI(eng::Object& canvas);

} // namespace game
