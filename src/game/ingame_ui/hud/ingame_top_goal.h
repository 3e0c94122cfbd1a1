#pragma once
// The status bar's own goal display, driven by the goal signal of the per-level state's older
// goal codes. The live goal slots are the goal bar's; this display is kept out of sight, since
// nothing in a level sends the signal.
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "engine/time/timer.h"
#include "game/framework/signals.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Label;
class Sprite;
class Animator;
} // namespace eng

namespace game {

// A slot's collect flash: overlapping plays keep it running until 0.7 s after the last one.
class FX_GoalCollect : public eng::Component {
public:
    static constexpr float kPlaySeconds = 0.7f;
    eng::Ref<eng::Animator> collectAnimator;
    eng::Ref<eng::Object> collectParticle;
    bool IsStop = true;
    int totalPlayCount = 0, currentPlayCount = 0;
    void Play();
    void Stop();

protected:
    void OnDestroyed() override;

private:
    std::vector<eng::TimerHandle> timers_;
};

// One layout of the display: slot i shows goal code i of the level.
class UIIngameTopGoalItem : public eng::Component {
public:
    static constexpr const char* kCompleteSound = "kd_sfx_ui_in_goal_complete";
    std::vector<eng::Ref<eng::Sprite>> blockIcons;
    std::vector<eng::Ref<FX_GoalCollect>> collectEffects;
    std::vector<eng::Ref<eng::Object>> successCheckIcon; // an entry may be empty
    std::vector<eng::Ref<eng::Label>> txtGoalAmouts;
    static inline eng::Static<std::map<std::string, eng::Ref<eng::Sprite>>> goalICons;

    void LevelStart();
    void UpdateDisplay(const GoalCollectingData& data);
    void LevelFinish() { _dicGoalCodeAndLeftCount.clear(); }
    int LeftCount(const std::string& code) const;

private:
    std::map<std::string, eng::Ref<eng::Object>> _dicGoalSuccessIcon;
    std::map<std::string, eng::Ref<eng::Label>> _dicGoalAmountText;
    std::map<std::string, int> _dicGoalCodeAndLeftCount;
    std::map<std::string, eng::Ref<FX_GoalCollect>> _dicGoalEffects;
};

class UIIngameTopGoal : public eng::Component {
public:
    std::vector<eng::Ref<UIIngameTopGoalItem>> viewGoalItems; // view i for i + 1 goals
    eng::Ref<UIIngameTopGoalItem> _activeGoalItem;

    void LevelStart();
    void SetActiveGoalItem();
    void UpdateDisplay(const GoalCollectingData& data);
    void LevelFinish();

protected:
    void OnDestroyed() override { LevelFinish(); }

private:
    SignalManager<GoalCollectingData>::Listener Listener();
};

// The display's four layouts under `parent`, hidden.
UIIngameTopGoal* BuildTopGoal(eng::Object& parent);

} // namespace game
