#pragma once
// Components that spin, zoom and move an object, as placed in scenes.
#include "engine/scene/object.h"
#include "engine/time/routine.h"

#include <functional>
#include <glm/vec3.hpp>

namespace game {

// The common base of the sorting-order components.
class BaseOrder : public eng::Component {};

// Turns about its own z axis at `speed` degrees a second while active.
class SimpleSpin : public eng::Component {
public:
    float speed = 5.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine Spin();
    eng::RoutineHandle spin_;
};

class UIZoom : public eng::Component {
public:
    glm::vec3 initialScale{1.0f};
    float zoomSpeed = 0.1f;
    float maxZoom = 10.0f;
    float deltaF = 1.0f;
    float fFormerValue = 1.0f;
    // Grows or shrinks by zoomSpeed x f, within initialScale .. initialScale x maxZoom.
    void SetVal(float f);

protected:
    void OnCreated() override { initialScale = GetObject().LocalScale(); }
    void OnUpdate() override;
};

// Moves from one object to another by a fixed step each frame (not each second).
class Follower : public eng::Component {
public:
    eng::Ref<eng::Object> followTarget, startTarget;
    float duration = 0.0f;
    float _currentDuration = 0.0f;
    float _durationInterval = 0.0f;
    float _distanceRate = 1.0f;
    std::function<void()> OnArrive;

    void SetTarget(eng::Ref<eng::Object> start, eng::Ref<eng::Object> target, float seconds,
                   float distanceRate = 1.0f, std::function<void()> onArrive = {});
    void ChangeTarget(eng::Ref<eng::Object> target) { followTarget = std::move(target); }

protected:
    void OnUpdate() override;
    void OnDisable() override;
};

} // namespace game
