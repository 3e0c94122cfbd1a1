/*
 * Turns a trigger name into an animator trigger plus a timed completion call, and sends pooled
 * objects back after a counted life. Both players look up seconds in a map filled at creation from
 * the animator's clips, so the trigger table has to be filled before then. They differ in what
 * they do with the listener: one keeps it and lets timers overlap, the other uses it up and holds
 * a single timer. The despawner shares nothing with them and counts frame time in a routine.
 */
#include "game/framework/fx/effector.h"

#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "engine/time/clock.h"
#include "game/framework/log.h"

#include <cmath>

namespace game {

namespace {

constexpr const char* kNoMatch = "It's not match trigger of Animation name in Effector Class";

// Resolves each trigger's play time against the animator's clips, in the table's order. A trigger
// without its "FX_" clip ends the set-up: later triggers get no time.
template <class Map>
void ResolvePlayTimes(const eng::Animator& animator, const TriggerTimes& table, Map& out, bool skipKnown,
                      bool raise) {
    // The table is a std::map, so its order is alphabetical. With triggers A, B and C and no clip
    // for B, A gets a time and C does not.
    for (const auto& [trigger, time] : table) {
        // Effector passes true here, so times already in its map win over the clips;
        // EffectorByTimer passes false and overwrites them.
        if (skipKnown && out.contains(trigger)) continue;
        const eng::Clip* clip = animator.FindClip("FX_" + trigger);
        if (!clip) {
            SharedLog::WriteUntagged(LogLevel::Error, kNoMatch);
            if (raise) eng::World::ReportException("there is no clip \"FX_" + trigger + "\"");
            return;
        }
        float length = clip->Length();
        // The clip length is the upper bound. For a 0.8 second clip, 0.5 stays 0.5, while 2.0 or
        // infinity becomes 0.8.
        out[trigger] = (std::isinf(time) || time > length) ? length : time;
    }
}

} // namespace

// --- Effector -------------------------------------------------------------------------------------

void Effector::OnCreated() {
    _animator = Get<eng::Animator>();
    if (_animator) ResolvePlayTimes(*_animator, triggerAndEndTimeDic, DicClipsPlayTime, true, true);
}

// The listener stays set after the call, so two overlapping plays call it twice.
void Effector::Complete() {
    if (!_onComplete) return;
    auto action = _onComplete; // the listener may replace itself
    action();
}

// Leaves the animator and current trigger alone; only the completion is timed.
void Effector::Play() {
    eng::Ref<Effector> self(this);
    eng::Timers::After(duration,
                       [self] {
                           if (self) self->Complete();
                       },
                       {.owner = this});
}

void Effector::Play(std::string trigger, float delay) {
    _triggerName = trigger;
    _delay = delay;
    eng::StartRoutine(*this, DelayedPlay(eng::Ref<Effector>(this), std::move(trigger), delay));
}

// The trigger is taken by value because the routine outlives the call that started it, and self is
// tested again after the wait.
eng::Routine Effector::DelayedPlay(eng::Ref<Effector> self, std::string trigger, float delay) {
    co_await eng::Seconds(delay);
    if (self) self->Play(trigger);
}

void Effector::Play(const std::string& trigger) {
    currentTrigger = trigger;
    float seconds = 0.0f;
    if (auto it = DicClipsPlayTime.find(trigger); it != DicClipsPlayTime.end()) {
        seconds = it->second;
    } else {
        // Not in the trigger table: the whole clip, and say so.
        SharedLog::Write(LogLevel::Error, "Effector", "no play time for trigger " + trigger);
        if (_animator) seconds = _animator->ClipLength("FX_" + trigger);
    }
    if (_animator) {
        // Stop() leaves the animator disabled, so it is switched on before the trigger is set.
        _animator->SetEnabled(true);
        _animator->SetTrigger(trigger);
    }
    eng::Ref<Effector> self(this);
    eng::Timers::After(seconds,
                       [self] {
                           if (self) self->Complete();
                       },
                       {.owner = this});
}

void Effector::Stop() {
    if (_animator) _animator->SetEnabled(false);
}

void Effector::OnEffectComplete(std::string_view) { Complete(); }

void Effector::AddChild(eng::Object& child) {
    if (childContainer) child.SetParent(childContainer.Get());
}

// --- EffectorByTimer ------------------------------------------------------------------------------

void EffectorByTimer::OnCreated() {
    _animator = Get<eng::Animator>();
    if (_animator) ResolvePlayTimes(*_animator, triggerAndEndTimeDic, dicAnimationTime, false, false);
}

void EffectorByTimer::Play(const std::string& trigger, std::function<void()> onComplete) {
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->SetTrigger(trigger);
    }
    StartTimer(trigger, std::move(onComplete));
}

void EffectorByTimer::StartTimer(const std::string& trigger, std::function<void()> onComplete) {
    // Cancelled first, so the old timer cannot fire later and complete the new listener early.
    _lastTimer.Cancel();
    if (_onComplete) {
        auto earlier = std::move(_onComplete); // the earlier caller still hears back
        // Cleared before the call, so a listener that plays again from inside is not called a
        // second time.
        _onComplete = nullptr;
        earlier();
    }
    _onComplete = std::move(onComplete);
    auto it = dicAnimationTime.find(trigger);
    // An unknown trigger gets 0 seconds and no log line, unlike in Effector.
    float seconds = it != dicAnimationTime.end() ? it->second : 0.0f;
    eng::Ref<EffectorByTimer> self(this);
    _lastTimer = eng::Timers::After(seconds,
                                    [self] {
                                        if (!self) return;
                                        // Cleared before completing: the listener then sees no
                                        // running timer, and a timer it starts itself is not wiped
                                        // afterwards.
                                        self->_lastTimer = {};
                                        self->OnEffectComplete();
                                    },
                                    {.owner = this});
}

void EffectorByTimer::Stop() {
    if (_animator) _animator->SetEnabled(false);
}

void EffectorByTimer::OnEffectComplete() {
    if (!_onComplete) return;
    auto action = std::move(_onComplete);
    _onComplete = nullptr;
    action();
}

void EffectorByTimer::AddChild(eng::Object& child) {
    if (childContainer) child.SetParent(childContainer.Get());
}

// --- Despawner ------------------------------------------------------------------------------------

void Despawner::OnEnable() {
    if (timerStarted_) return; // only the first activation is timed
    timerStarted_ = true;
    if (lifeTime > 0.0f) eng::StartRoutine(*this, LifeTimer(eng::Ref<Despawner>(this)));
}

eng::Routine Despawner::LifeTimer(eng::Ref<Despawner> self) {
    float elapsed = 0.0f;
    while (self) {
        // Tested before the safety limit, so with a limit of 10 a life of 10 ends without the
        // error line, while 12 ends at 10 with it.
        if (elapsed >= self->lifeTime) {
            self->Despawn();
            co_return;
        }
        if (elapsed >= self->SAFETY_QUIT_TIME) {
            SharedLog::WriteUntagged(LogLevel::Error, "[Despawner] SAFE QUIT " + self->Name());
            self->Despawn();
            co_return;
        }
        co_await eng::NextFrame{};
        elapsed += eng::Time::Delta();
    }
}

void Despawner::Despawn() {
    if (poolName.empty()) return;
    if (eng::Pool* pool = eng::Pools::Require(poolName)) pool->Despawn(&GetObject());
}

} // namespace game
