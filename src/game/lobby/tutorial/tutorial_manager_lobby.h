#pragma once
// The lobby's guided first placement: after the first prologue a five-step script shows the
// first slot, the drag, the design choice and the rental button, with the screen and the back
// key held while it runs. The step engine is the lobby's own small one: each step switches its
// object on, places the blocker and the fingers, and waits until it is told to move on.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"
#include "game/net/data/user_info.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct TutorialBlockerInfo {
    bool showTargetCircle = false;
    bool blockingEnable = false;
    glm::vec3 pos{0.0f}; // screen pixels
    int scale = 1;
};

// One step, a child object of its scenario.
class TutorialStepInfo : public eng::Component {
public:
    std::optional<TutorialBlockerInfo> blockInfo;
    std::vector<eng::Ref<eng::Object>> showingObjects; // objects with a canvas, raised by 50
    std::vector<eng::Ref<eng::Object>> createdObjects;
    std::string prefFinger; // template name; empty: no fingers
    glm::vec3 fingerPos{0.0f};
    std::vector<eng::Ref<eng::Object>> fingerTargets;
    std::function<void()> onCustomAction;
    int TargetDepth = -999;
    // Where the blocker's target sits, read when the step begins (a target's world position).
    std::function<glm::vec3()> blockerPosition;

    void SetObjectsSortingOrder();
    void SetBlocker(eng::Object* blocker);
    void ShowFingers();
    void SetTargetDepth();
};

class TutorialSenarioBase : public eng::Component {
public:
    Enum_TutorialCode code = Enum_TutorialCode::None;
    eng::Ref<eng::Object> circleBlocker;
    std::vector<eng::Ref<TutorialStepInfo>> tutorialStepList;
    bool IsAbleToMoveNext = false;
    std::map<std::string, eng::Ref<eng::Object>> changedObjects;

    virtual void StartTutorial(eng::Object* blocker, std::function<void()> endAction);
    virtual void EndTutorial() {}
    virtual bool CheckAvailibility() { return false; }
    int CurrentStep() const { return currentStep_; }

protected:
    void OnCreated() override;
    TutorialStepInfo* AddStep(const std::string& name);
    eng::RoutineHandle stepRoutine_;

private:
    static eng::Routine RunSteps(eng::Ref<TutorialSenarioBase> self);
    int currentStep_ = -1;
};

class Tutorial_FirstSlot : public TutorialSenarioBase {
public:
    std::string prefDragAnimation, prefFinger;
    std::vector<eng::Ref<eng::Object>> step3Targets;
    std::string prefStartButtonFinger = "FX_TutoFinger";
    std::vector<eng::Ref<eng::Object>> step4Targets;
    std::function<void()> onTutorialEnd;

    void StartTutorial(eng::Object* blocker, std::function<void()> endAction) override;
    void EndTutorial() override;
    bool CheckAvailibility() override;

protected:
    void OnCreated() override;
};

class TutorialManager_Lobby : public eng::Component {
public:
    static TutorialManager_Lobby* Instance() { return instance.Get(); }
    // Safe without a lobby.
    static bool InProgress() { return Instance() && Instance()->IsTutorialInProgress(); }
    static bool Next(Enum_TutorialCode code) { return Instance() && Instance()->MoveNextStep(code); }

    eng::Ref<eng::Object> blocker;
    std::map<Enum_TutorialCode, eng::Ref<TutorialSenarioBase>> dicTutorialInfo;
    eng::Ref<Tutorial_FirstSlot> first_step;
    bool isTutorialInProgress = false;
    eng::Ref<TutorialSenarioBase> currentTutorial;
    std::function<void()> onEndCallBack;

    bool IsTutorialInProgress() const { return isTutorialInProgress; }
    void CreateTutorial(Enum_TutorialCode code, const std::vector<eng::Ref<eng::Object>>& objects);
    bool TutorialStart(Enum_TutorialCode code, std::function<void()> endAction);
    bool TutorialAvailibilityCheck(Enum_TutorialCode code) const;
    bool CheckAvailibility(Enum_TutorialCode code);
    bool MoveNextStep(Enum_TutorialCode code);
    void SetEndTutorial();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static inline eng::Ref<TutorialManager_Lobby> instance;
    TLog myLog{"TutorialManager_Lobby", true};
};

// The tag that marks the scene object a tutorial points at.
class TutorialObjectTag : public eng::Component {
public:
    Enum_TutorialCode targetTutorialCode = Enum_TutorialCode::None;
};

// Builds the blocker (a dim frame round a see-through circle) under `parent`, hidden.
eng::Object* BuildTutorialBlocker(eng::Object* parent);

} // namespace game
