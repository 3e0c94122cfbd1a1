/*
 * Moves objects a little every frame: a spin routine that lives from enable to disable, a zoom
 * applied when its input changes, and a follower that steps between two objects.
 */
#include "game/framework/ui/ui_motion.h"

#include "engine/time/clock.h"

#include <algorithm>

namespace game {

void SimpleSpin::OnEnable() { spin_ = eng::StartRoutine(*this, Spin()); }
void SimpleSpin::OnDisable() { spin_.Stop(); }

eng::Routine SimpleSpin::Spin() {
    for (;;) {
        co_await eng::NextFrame{};
        glm::vec3 e = GetObject().LocalEuler();
        e.z += speed * eng::Time::Delta();
        GetObject().SetLocalEuler(e);
    }
}

void UIZoom::OnUpdate() {
    // Both values start equal, so nothing is zoomed until deltaF changes, and a value that stays
    // the same is applied once.
    if (deltaF != fFormerValue) {
        SetVal(deltaF);
        fFormerValue = deltaF;
    }
}

void UIZoom::SetVal(float f) {
    glm::vec3 desired = GetObject().LocalScale() + glm::vec3(1.0f) * zoomSpeed * f;
    // std::clamp needs its lower bound not above its upper one, so initialScale must not be
    // negative and maxZoom must be at least 1.
    for (int i = 0; i < 3; ++i)
        desired[i] = std::clamp(desired[i], initialScale[i], initialScale[i] * maxZoom);
    GetObject().SetLocalScale(desired);
}

void Follower::SetTarget(eng::Ref<eng::Object> start, eng::Ref<eng::Object> target, float seconds,
                         float distanceRate, std::function<void()> onArrive) {
    startTarget = std::move(start);
    followTarget = std::move(target);
    duration = seconds;
    _distanceRate = distanceRate;
    OnArrive = std::move(onArrive);
    // The share of the way covered in one frame, counting a frame as 0.016 seconds: 0.8 seconds
    // gives 0.02, or 50 steps. A time of zero or less gives 1, which arrives on the second update.
    _durationInterval = seconds > 0.0f ? 0.016f / seconds : 1.0f;
}

void Follower::OnUpdate() {
    if (!followTarget || !startTarget) return;
    float t = std::clamp(_currentDuration, 0.0f, 1.0f);
    // Both positions are read anew each frame, so the path bends with objects that move.
    glm::vec3 a = startTarget->Position(), b = followTarget->Position();
    GetObject().SetPosition(a + (b - a) * t);
    if (_currentDuration < 1.0f) {
        _currentDuration += _durationInterval;
    } else if (OnArrive) {
        // Taken out before the call, so that it runs once and may give a new callback through
        // SetTarget.
        auto arrive = std::move(OnArrive);
        OnArrive = nullptr;
        arrive();
    }
}

void Follower::OnDisable() {
    // The next run starts from the beginning, and OnUpdate stays idle until a new target is set.
    _currentDuration = 0.0f;
    followTarget.Reset();
}

} // namespace game
