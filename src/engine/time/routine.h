#pragma once
// Timed routines as coroutines that read top to bottom:
//
//   Routine Blink(Ref<Object> o) { o->SetActive(false); co_await Seconds(0.3f); o->SetActive(true); }
//   component->StartRoutine(Blink(obj));
//
// A routine runs up to its first wait inside the start call. It ends for good when its owner is
// hidden or destroyed; its remaining steps then never run. Arguments are taken by value.
#include "engine/scene/lifetime.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

class Object;
class Component;
struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine runs it inside the caller's task until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h)
        : handle_(h) {}
    Handle handle_;
};

// A handle on a started routine; stopping it means its remaining steps never run.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task)
        : task_(std::move(task)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineTask> task_;
};

// Starts a routine owned by an object (or by a component's object).
RoutineHandle StartRoutine(Object& owner, Routine routine);
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutines(const Object& owner);

// --- waits -----------------------------------------------------------------------------------
// Scaled game seconds. Consecutive waits carry the remainder, so ten waits of 0.03 s end at
// 0.3 s of game time however the frames fall.
struct Seconds {
    float seconds;
    explicit Seconds(float s)
        : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Real seconds, unaffected by the time scale.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s)
        : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// The next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// After the frame has been drawn (for reading back pixels).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Checked once per frame in the routine pass; true at once does not wait.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c)
        : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c)
        : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

namespace routines {
// Frame-loop entry points.
void RunPass();
void RunEndOfFrame();
std::size_t Count();
void Reset();
} // namespace routines

} // namespace eng
