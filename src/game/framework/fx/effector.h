#pragma once
// Effect players driven by an object's animator, and the component that returns a pooled object
// after its life time.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/time/timer.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {
class Animator;
}

namespace game {

// Trigger -> seconds of play; infinity (or more than the clip) means the whole clip.
using TriggerTimes = std::map<std::string, float>;

// Plays animator triggers and calls its one completion listener after each trigger's time. Every
// trigger needs a clip named "FX_" + trigger. A second play does not cancel the first's timer.
class Effector : public eng::Component {
public:
    float duration = 0.0f;
    eng::Ref<eng::Object> childContainer;
    TriggerTimes triggerAndEndTimeDic;
    std::map<std::string, float, std::less<>> DicClipsPlayTime; // resolved at creation
    std::string currentTrigger;

    void Play();                                 // completion after `duration`
    void Play(std::string trigger, float delay); // the trigger after `delay` seconds
    void Play(const std::string& trigger);
    void Stop(); // the animator stops; timers run on
    void OnEffectComplete(std::string_view trigger);
    void AddOnCompleteListener(std::function<void()> action) { _onComplete = std::move(action); }
    void RemoveListener() { _onComplete = nullptr; }
    void AddChild(eng::Object& child);
    void OnToPool() {}

protected:
    void OnCreated() override;

private:
    void Complete();
    static eng::Routine DelayedPlay(eng::Ref<Effector> self, std::string trigger, float delay);
    std::function<void()> _onComplete;
    eng::Ref<eng::Animator> _animator;
    std::string _triggerName;
    float _delay = 0.0f;
};

// The same role with one restartable timer: a new play hands the previous listener its
// completion at once, so every caller hears back exactly once.
class EffectorByTimer : public eng::Component {
public:
    eng::Ref<eng::Object> childContainer;
    TriggerTimes triggerAndEndTimeDic;
    std::map<std::string, float, std::less<>> dicAnimationTime;

    void Play(const std::string& trigger, std::function<void()> onComplete);
    void StartTimer(const std::string& trigger, std::function<void()> onComplete);
    void Stop();
    void OnEffectComplete();
    void AddChild(eng::Object& child);
    void OnToPool() {}
    bool HasRunningTimer() const { return _lastTimer.IsPending(); }

protected:
    void OnCreated() override;

private:
    std::function<void()> _onComplete;
    eng::Ref<eng::Animator> _animator;
    eng::TimerHandle _lastTimer;
};

// Returns its object to the named pool `poolName` `lifeTime` seconds after the object FIRST
// becomes active; later activations start no timer, so keep it off templates that are re-used.
// A life above the safety limit ends at the limit with an error line.
class Despawner : public eng::Component {
public:
    std::string poolName;
    float lifeTime = 0.0f; // 0 or less: never
    float SAFETY_QUIT_TIME = 10.0f;

    void Despawn();
    bool HasStartedTimer() const { return timerStarted_; }

protected:
    void OnEnable() override;

private:
    static eng::Routine LifeTimer(eng::Ref<Despawner> self);
    bool timerStarted_ = false;
};

} // namespace game
