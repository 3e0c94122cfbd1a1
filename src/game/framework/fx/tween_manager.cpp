/*
 * Builds the game's ready-made movements on the engine's tweens: endless loops, a single nudge, a
 * path and a chain of jumps. TweenPathControl takes its settings over once at creation and replays
 * them on each Do. IconJumpTween works through a queue, where Next starts one jump and that jump's
 * completion calls Next again until the queue is empty.
 */
#include "game/framework/fx/tween_manager.h"

#include "engine/render/camera.h"
#include "engine/time/timer.h"
#include "game/framework/log.h"

namespace game {

// `delay` is the length of each leg, so a full cycle takes twice that. Both legs name z = -70
// outright, which keeps the object at that depth throughout. The loop does not end by itself; the
// returned sequence or the target is the handle for stopping it.
eng::Sequence TweenManager::MoveLoop(eng::Object& target, float x, float y, float delay) {
    glm::vec3 p = target.LocalPosition();
    target.SetLocalPosition({p.x, p.y, -70.0f});
    auto seq = eng::Sequence::Create();
    seq.Append(eng::Tween::LocalMove(target, {p.x + x, p.y + y, -70.0f}, delay))
        .Append(eng::Tween::LocalMove(target, {p.x, p.y, -70.0f}, delay));
    seq.SetLoops(-1).SetTarget(target);
    return seq;
}

eng::Sequence TweenManager::MoveTextLoop(eng::Object& target, float delay) {
    auto seq = eng::Sequence::Create();
    // The last step returns to 1.0, so the next cycle continues without a jump for a text that
    // started at scale 1. One cycle lasts four times `delay`.
    for (float s : {1.2f, 1.0f, 1.1f, 1.0f})
        seq.Append(eng::Tween::Scale(target, s, delay));
    seq.SetLoops(-1).SetTarget(target);
    return seq;
}

void TweenManager::MoveBlockFence(eng::Object& target, float x, float y, float delay) {
    // The place at the moment of the call is where the object returns to, so call this while it is
    // at rest.
    glm::vec3 p = target.LocalPosition();
    eng::Ref<eng::Object> t(target);
    eng::Tween::LocalMove(target, p + glm::vec3(x, y, 0.0f), delay).OnComplete([t, p, delay] {
        if (t) eng::Tween::LocalMove(*t, p, delay);
    });
}

// --- TweenPathControl ---------------------------------------------------------------------------

void TweenPathControl::OnCreated() {
    // The settings are copied out before targetPath is emptied at the end, so later changes must
    // go to this component's own fields.
    wayPoints = targetPath.wayPoints;
    duration = targetPath.duration;
    pathType = targetPath.pathType;
    pathMode = targetPath.pathMode;
    delay = targetPath.delay;
    if (eng::Camera* cam = eng::Camera::Main())
        for (glm::vec3& w : wayPoints) {
            // The points become screen positions with z = 0. Without a main camera they stay as
            // they were given.
            glm::vec2 s = cam->WorldToScreen({w.x, w.y});
            w = {s.x, s.y, 0.0f};
        }
    targetPath = {}; // only this component moves the object from now on
}

void TweenPathControl::Do(std::function<void()> onComplete) { Do(-1, nullptr, std::move(onComplete)); }

void TweenPathControl::Do(int wayPointIndex, std::function<void()> OnWayPointChange,
                          std::function<void()> onComplete) {
    auto tween =
        eng::Tween::Path(GetObject(), wayPoints, duration, pathType, false, pathMode, 10).SetDelay(delay);
    if (OnWayPointChange)
        tween.OnWaypoint([wayPointIndex, OnWayPointChange](int reached) {
            // The callback fires for the one chosen index only; the short form of Do passes no
            // callback, so its -1 is not compared at all.
            if (reached == wayPointIndex) OnWayPointChange();
        });
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void TweenPathControl::UpdateWayPoint(int index, glm::vec3 position) {
    if (index < 0 || index >= static_cast<int>(wayPoints.size())) {
        SharedLog::WriteUntagged(LogLevel::Error, "Index is wrong");
        return;
    }
    // Stored without conversion, so the position must already be in the space OnCreated left the
    // points in; the same goes for SetDestinationObject.
    wayPoints[index] = position;
}

void TweenPathControl::SetDestinationObject(const eng::Object& target) {
    if (!wayPoints.empty()) wayPoints.back() = target.Position();
}

// --- IconJumpTween ------------------------------------------------------------------------------

glm::vec3 IconJumpTween::JumpPosition(glm::vec3 start, glm::vec3 end, float power, float u) {
    // q rises fast and flattens out, from q(0) = 0 through q(0.5) = 0.75 to q(1) = 1. The arc
    // climbs by it to `power` at u = 0.5 and mirrors it down. From y = 0 to y = 4 with power 2,
    // the midpoint is 0 + 2 + 4 * 0.75 = 5.
    auto q = [](float x) { return 1.0f - (1.0f - x) * (1.0f - x); };
    float arc = u <= 0.5f ? power * q(2.0f * u) : power * q(2.0f - 2.0f * u);
    if (u >= 1.0f) return end;
    return {start.x + (end.x - start.x) * u, start.y + arc + (end.y - start.y) * q(u),
            start.z + (end.z - start.z) * u};
}

// Adds a jump for each destination to whatever is still queued; lists that are too short fall back
// to no delay, power 1 and half a second. During a running chain the new callbacks replace the old
// ones at once and the chain simply goes on longer. With nothing queued, completion is called
// straight away.
void IconJumpTween::Do(std::function<void(IconJumpTween&)> onStep,
                       std::function<void(IconJumpTween&)> onComplete) {
    for (std::size_t i = 0; i < DestTransforms.size(); ++i) {
        auto at = [&](const std::vector<float>& list, float fallback) {
            return i < list.size() ? list[i] : fallback;
        };
        queue.push_back({DestTransforms[i], at(Delays, 0.0f), at(jumpPowers, 1.0f), at(Durations, 0.5f)});
    }
    OnStepCallBack = std::move(onStep);
    OnCompleteCallBack = std::move(onComplete);
    if (!jumping_) Next();
}

void IconJumpTween::Next() {
    if (queue.empty()) {
        // Cleared before the callback, so a Do called from inside it starts a new chain instead of
        // only queueing.
        jumping_ = false;
        if (OnCompleteCallBack) {
            auto done = OnCompleteCallBack;
            done(*this);
        }
        return;
    }
    IconJumpTweenData data = queue.front();
    queue.pop_front();
    // The landing place is fixed now, before the delay, so a destination that moves later is not
    // followed. With no destination the icon hops on the spot.
    glm::vec3 to = data.destTransform ? data.destTransform->Position() : GetObject().Position();
    eng::Ref<eng::Object> self(GetObject());
    // The icon may be inactive while it waits, so it is switched on when its delay runs out.
    eng::Timers::After(data.delay, [self] {
        if (self) self->SetActive(true);
    });
    Jump(data, to);
}

void IconJumpTween::Jump(const IconJumpTweenData& data, glm::vec3 to) {
    jumping_ = true;
    eng::Ref<IconJumpTween> me(this);
    // Shared by the callbacks: OnStart fills it with the icon's place when the jump begins, and
    // each step reads it. The ease is linear because JumpPosition shapes the motion itself.
    auto start = std::make_shared<glm::vec3>(0.0f);
    float power = data.jumpPower;
    eng::Tween::Value(
        0.0f, 1.0f, data.duration,
        [me, start, to, power](float u) {
            if (me) me->GetObject().SetPosition(JumpPosition(*start, to, power, u));
        },
        &GetObject())
        .SetEase(eng::Ease::Linear)
        .SetDelay(data.delay)
        .OnStart([me, start] {
            if (me) *start = me->GetObject().Position();
        })
        .OnComplete([me] {
            if (!me) return;
            if (me->OnStepCallBack) {
                // A copy, since the step callback may call Do and replace itself. jumping_ is
                // still true at that point, so such a Do only queues and the Next below picks it
                // up.
                auto step = me->OnStepCallBack;
                step(*me);
            }
            me->Next();
        });
}

} // namespace game
