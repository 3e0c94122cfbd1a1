#pragma once
// Canned motions for the board (the idle move hint, the refused-swap wobble), a mover along set
// waypoints, and a chain of jumps to a list of destinations.
#include "engine/scene/object.h"
#include "engine/time/tween.h"
#include "game/framework/singleton.h"

#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace game {

class TweenManager : public Singleton<TweenManager> {
public:
    // z goes to -70; then back and forth by (x, y), `delay` seconds each way, until stopped.
    eng::Sequence MoveLoop(eng::Object& target, float x, float y, float delay);
    // Uniform scales 1.2, 1, 1.1, 1, `delay` seconds each, until stopped.
    eng::Sequence MoveTextLoop(eng::Object& target, float delay);
    // Out by (x, y) and back to where it stood at the call.
    void MoveBlockFence(eng::Object& target, float x, float y, float delay);
    void KillSequence() {}
};

// A path the scene sets on the object (what an editor would hold).
struct TweenPath {
    std::vector<glm::vec3> wayPoints; // world positions
    float duration = 1.0f;
    eng::PathType pathType = eng::PathType::Linear;
    eng::PathOrient pathMode = eng::PathOrient::None;
    float delay = 0.0f;
};

// Moves its object along waypoints fixed at creation as screen positions of the main camera.
class TweenPathControl : public eng::Component {
public:
    TweenPath targetPath; // read once at creation, then cleared
    std::vector<glm::vec3> wayPoints;
    float duration = 1.0f;
    eng::PathType pathType = eng::PathType::Linear;
    eng::PathOrient pathMode = eng::PathOrient::None;
    float delay = 0.0f;

    void Do(std::function<void()> onComplete);
    void Do(int wayPointIndex, std::function<void()> OnWayPointChange, std::function<void()> onComplete);
    void UpdateWayPoint(int index, glm::vec3 position);
    void SetDestinationObject(const eng::Object& target);

protected:
    void OnCreated() override;
};

struct IconJumpTweenData {
    eng::Ref<eng::Object> destTransform;
    float delay = 0.0f;
    float jumpPower = 1.0f;
    float duration = 0.5f;
};

// One jump per destination, in order; the icon shows when its first jump's delay has passed.
class IconJumpTween : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> DestTransforms;
    std::vector<float> Delays, jumpPowers, Durations;
    std::function<void(IconJumpTween&)> OnStepCallBack, OnCompleteCallBack;

    void Do(std::function<void(IconJumpTween&)> onStep, std::function<void(IconJumpTween&)> onComplete);
    bool IsIdle() const { return queue.empty() && !jumping_; }

    // The height of a jump at share u of its time: a rise and its mirror, over an eased drift
    // from the start height to the end height.
    static glm::vec3 JumpPosition(glm::vec3 start, glm::vec3 end, float power, float u);

private:
    void Next();
    void Jump(const IconJumpTweenData& data, glm::vec3 to);
    std::deque<IconJumpTweenData> queue;
    bool jumping_ = false;
};

} // namespace game
