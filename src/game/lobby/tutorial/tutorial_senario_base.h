#pragma once
// The lobby's scenario tutorials: an ordered list of steps, each raising some canvases over the
// rest, placing the circle blocker round (and maybe over) its target, putting fingers on target
// objects and running its own action, then waiting until it is told to go on.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/net/data/user_info.h"

#include <functional>
#include <glm/vec2.hpp>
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

// A speaking character for a step; not supported: a step that has one logs an error.
struct TutorialSpeakerInfo {
    std::string spriteName;
    std::string description;
    glm::vec2 pos{0.0f};
};

struct SortingInfo {
    bool isInherited = false;
    int sortingLayerID = 0;
    int orderInLayer = 0;
};

// One step, a child object of its scenario; shown only while it runs.
class TutorialStepInfo : public eng::Component {
public:
    static constexpr int kKeepDepth = -999;

    std::optional<TutorialBlockerInfo> blockInfo;
    std::optional<TutorialSpeakerInfo> speakerInfo;
    std::vector<eng::Ref<eng::Object>> showingObjects; // objects with a canvas
    std::vector<eng::Ref<eng::Object>> createdObjects;
    std::string prefFinger; // template name; empty: no fingers
    glm::vec3 fingerPos{0.0f};
    std::vector<eng::Ref<eng::Object>> fingerTargets;
    std::function<void()> onCustomAction;
    int TargetDepth = kKeepDepth;
    // Where the blocker's target sits when its place is another object's: read once as the step
    // begins, into blockInfo's pos.
    std::function<glm::vec3()> blockerPosition;
    // Only for a step whose place can miss its target: the target's place, or none where the
    // place holds; read each frame while the step waits.
    std::function<std::optional<glm::vec3>()> followTarget;

    void SetObjectsSortingOrder();
    void SetBlocker(eng::Object* blocker);
    void FollowTarget(eng::Object* blocker);
    void SetSpeaker();
    void ShowFingers();
    void ShowFinger(const eng::Object& target, eng::Object& finger, glm::vec3 offset);
    eng::Object* CreatedObject(const std::string& templateName);
    void SetTargetDepth();
};

class TutorialSenarioBase : public eng::Component {
public:
    Enum_TutorialCode code = Enum_TutorialCode::None;
    std::map<eng::InstanceId, SortingInfo> dicModifiedObjects;
    eng::Ref<eng::Object> circleBlocker;
    std::vector<eng::Ref<TutorialStepInfo>> tutorialStepList;
    bool IsAbleToMoveNext = false;

    virtual void StartTutorial(eng::Object* blocker, std::function<void()> endAction);
    virtual void EndTutorial() = 0;
    virtual bool CheckAvailibility() = 0;
    void MoveNext() { IsAbleToMoveNext = true; }
    // The running step's index; -1 when none runs.
    int CurrentStep() const { return currentStep_; }

protected:
    void OnCreated() override;
    TutorialStepInfo* AddStep(const std::string& name);
    eng::RoutineHandle stepRoutine_;

private:
    static eng::Routine CoTutorialStep(eng::Ref<TutorialSenarioBase> self);
    int currentStep_ = -1;
};

// Marks the scene object a tutorial points at.
class TutorialObjectTag : public eng::Component {
public:
    Enum_TutorialCode targetTutorialCode = Enum_TutorialCode::None;
};

} // namespace game
