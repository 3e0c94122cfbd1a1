#pragma once
// The puzzle scene's status bar: the top bar (level label, the move counter with its warning
// form for the last five moves, the add-moves effect, the hard-level look, the score slider kept
// out of sight) and the bottom bar with the item buttons and the pause button. The scene runs
// their level start and show-in.
#include "engine/scene/object.h"
#include "engine/scene/ref_slot.h"
#include "engine/scene/static.h"
#include "engine/time/timer.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Label;
class Sprite;
class Slider;
} // namespace eng

namespace game {

class IngameDataStorage;
class UIHardItem;
class UIIngameTopGoal;
class UILocalization;

class UIIngameTopScore : public eng::Component {
public:
    eng::RefSlot<eng::Slider> scoreSlider{"UIIngameTopScore::scoreSlider"};
    eng::Ref<eng::Label> txtScore;
    int _score1 = 0, _score2 = 0, _score3 = 0, _currentScore = 0;
    eng::Ref<IngameDataStorage> _ids;
    void LevelStart();
    void UpdateDisplay(int score);
};

class UIIngameTopController : public eng::Component {
public:
    // The level label's term is a format of the level id; past the last level another term
    // replaces it.
    static constexpr const char* kLevelKey = "Ingame_Level";
    static constexpr const char* kExtraLevelKey = "EXTRA LEVEL";
    eng::RefSlot<eng::Label> txtMove{"UIIngameTopController::txtMove"};
    eng::RefSlot<eng::Label> txt5MoveForEffect{"UIIngameTopController::txt5MoveForEffect"};
    eng::RefSlot<eng::Label> NumMoves_MovesUp{"UIIngameTopController::NumMoves_MovesUp"};
    eng::RefSlot<UILocalization> txtLevel{"UIIngameTopController::txtLevel"};
    eng::RefSlot<eng::Object> FX_MovesUp_Stars{"UIIngameTopController::FX_MovesUp_Stars"};
    eng::RefSlot<eng::Object> bgHardLevel{"UIIngameTopController::bgHardLevel"};
    eng::RefSlot<UIIngameTopScore> score{"UIIngameTopController::score"};
    eng::RefSlot<UIIngameTopGoal> goal{"UIIngameTopController::goal"};
    eng::Ref<IngameDataStorage> _ingameDataStorage;
    // The move text's and the goal display's transforms of the last bar that started.
    static inline eng::Static<eng::Ref<eng::Object>> txtMoveDest, goalDest;

    // Makes `label` the level label, bound to its term.
    void BindLevelLabel(eng::Label& label);
    void LevelStart();
    void LevelFinish();
    void ChangeMoveCount();
    void PlayAddMoveEffect(int addMove);
    void DeCreaseMoveCountPerform();
    void ShowTween();
    static UIIngameTopController* Find();

protected:
    // Also follows the level to its end: the success phase, or the scene's end for any other.
    void OnStart() override;
    void OnDestroyed() override;

private:
    void SetLevel();
    void SetMove();
    void SetHardLevel();
    eng::TimerHandle addTimer_, countdown_;
    bool finished_ = false;
};

class UIIngameBottomController : public eng::Component {
public:
    std::vector<eng::Ref<UIHardItem>> uIHardItems;
    eng::RefSlot<eng::Object> btnPause{"UIIngameBottomController::btnPause"};
    // Opens the explanation of the board's element; shown only on a board that has one.
    eng::RefSlot<eng::Object> btnExplanation{"UIIngameBottomController::btnExplanation"};
    void LevelStart();
    void ShowTween();
};

class UIIngameMain : public eng::Component {
public:
    eng::RefSlot<UIIngameTopController> _uiTopController{"UIIngameMain::_uiTopController"};
    eng::RefSlot<UIIngameBottomController> _uiBottomController{"UIIngameMain::_uiBottomController"};
    // The item bar's skip button, hidden below the bottom bar until the bar shows it.
    eng::RefSlot<eng::Object> btnSkip{"UIIngameMain::btnSkip"};
    void LevelStart();
    void LevelFinish() {}
    void ShowAni();
    void ShowCheat() {}
    static UIIngameMain* Find();
};

// The item description panel: its names by item id; the panel keeps what it shows.
class UIIngameItemDescription : public eng::Component {
public:
    eng::Ref<eng::Sprite> txtItemIcon;
    eng::Ref<eng::Label> txtItemName, txtItemDesc;
    std::vector<std::string> icons; // the item pictures, by sprite name
    static const std::map<int, std::pair<const char*, const char*>>& Keys();
    void SetIID(int) {}
};

} // namespace game
