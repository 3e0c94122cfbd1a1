/*
 * Runs coroutines as tasks in one shared list, each tied to an owner object. StartRoutine wraps
 * the released coroutine in a RoutineTask and resumes it at once; a wait then writes its kind, and
 * its deadline if it has one, into that task before control returns. RunPass and RunEndOfFrame
 * walk the list, end tasks whose owner is gone or hidden, resume those that are due and sweep out
 * the finished ones. A routine awaited by another shares its caller's task, whose current handle
 * follows the innermost coroutine.
 */
#include "engine/time/routine.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"

#include <algorithm>
#include <vector>

namespace eng {

enum class WaitKind { Ready, Frame, GameTime, RealTime, Until, EndOfFrame };

// The task owns the root coroutine frame. A child awaited as a temporary lives in its parent's
// frame, so destroying the root takes the whole chain with it.
struct RoutineTask {
    Routine::Handle root;
    std::coroutine_handle<> current;
    std::shared_ptr<const Liveness> ownerLife;
    Object* owner = nullptr;
    WaitKind kind = WaitKind::Ready;
    double deadline = 0.0;
    std::uint64_t frame = 0; // the frame a NextFrame wait began in
    std::function<bool()> until;
    // Deadline of the wait that just ended; the next Seconds counts from it while carryValid is
    // set.
    double carry = 0.0;
    bool carryValid = false;
    bool running = false;
    bool finished = false;

    ~RoutineTask() {
        if (root) root.destroy();
    }
};

namespace {

std::vector<std::shared_ptr<RoutineTask>>& Tasks() {
    static std::vector<std::shared_ptr<RoutineTask>> tasks;
    return tasks;
}

bool OwnerLive(const RoutineTask& t) {
    // Liveness is tested first, because owner is a bare pointer that may dangle once the object
    // has died.
    return t.ownerLife && t.ownerLife->alive && t.owner->ActiveInHierarchy();
}

void Finish(RoutineTask& t) {
    t.finished = true;
    // A coroutine must not be destroyed while it runs. When a routine stops itself, only the flag
    // is set here, and Resume destroys the frame once control is back.
    if (!t.running && t.root) {
        auto root = std::exchange(t.root, {});
        root.destroy();
    }
}

void Resume(RoutineTask& t) {
    if (t.finished) return;
    t.running = true;
    t.kind = WaitKind::Ready;
    t.current.resume();
    t.running = false;
    if (t.root && t.root.done()) {
        if (auto error = t.root.promise().error) {
            try {
                // Rethrown to make it the current exception while it is reported.
                std::rethrow_exception(error);
            } catch (...) {
                World::ReportException("routine");
            }
        }
        t.finished = true;
    }
    if (t.finished && t.root) {
        auto root = std::exchange(t.root, {});
        root.destroy();
    }
}

RoutineTask* TaskOf(Routine::Handle h) { return h.promise().task; }

} // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // Passes control straight back to the awaiting coroutine and points the task at it. A root
        // has no continuation, so the no-op coroutine returns control to Resume.
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    // The child borrows the parent's task, so a wait inside it sets the same fields that the
    // passes read.
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->current = handle_;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool RoutineHandle::IsRunning() const {
    auto t = task_.lock();
    return t && !t->finished;
}

void RoutineHandle::Stop() {
    if (auto t = task_.lock()) Finish(*t);
}

RoutineHandle StartRoutine(Object& owner, Routine routine) {
    auto root = routine.Release();
    if (!root) return {};
    if (!owner.IsAlive() || !owner.ActiveInHierarchy()) {
        root.destroy();
        World::ReportException("routine not started: \"" + owner.Name() + "\" is inactive");
        return {};
    }
    auto task = std::make_shared<RoutineTask>();
    task->root = root;
    task->current = root;
    task->owner = &owner;
    task->ownerLife = owner.Token();
    root.promise().task = task.get();
    Tasks().push_back(task);
    Resume(*task);
    return RoutineHandle(task);
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return StartRoutine(owner.GetObject(), std::move(routine));
}

// Address and token must both match, since a new object may sit at the address of a dead one whose
// task is not yet swept.
void StopRoutines(const Object& owner) {
    for (auto& t : Tasks())
        if (t->owner == &owner && t->ownerLife == owner.Token()) Finish(*t);
}

void Seconds::await_suspend(Routine::Handle h) const {
    RoutineTask* t = TaskOf(h);
    t->kind = WaitKind::GameTime;
    // With 0.02 s frames, a 0.03 s wait begun at 0 resumes at 0.04; the next one counts from 0.03
    // and is due at 0.06, not 0.07.
    t->deadline = (t->carryValid ? t->carry : Time::Now()) + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    RoutineTask* t = TaskOf(h);
    t->kind = WaitKind::RealTime;
    t->deadline = Time::RealNow() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineTask* t = TaskOf(h);
    t->kind = WaitKind::Frame;
    t->frame = Time::FrameCount();
}
void EndOfFrame::await_suspend(Routine::Handle h) const { TaskOf(h)->kind = WaitKind::EndOfFrame; }

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineTask* t = TaskOf(h);
    t->kind = WaitKind::Until;
    t->until = condition;
}

namespace routines {

namespace {
void Sweep() {
    auto& tasks = Tasks();
    std::erase_if(tasks, [](auto& t) { return t->finished && !t->running; });
}
} // namespace

void RunPass() {
    // A copy, because a resumed routine may start others and grow the list. Those have already run
    // to their first wait and are not looked at in this pass.
    auto snapshot = Tasks();
    for (auto& tp : snapshot) {
        RoutineTask& t = *tp;
        if (t.finished) continue;
        if (!OwnerLive(t)) {
            Finish(t);
            continue;
        }
        bool due = false;
        bool timed = false;
        switch (t.kind) {
        case WaitKind::Ready:
            due = true;
            break;
        case WaitKind::Frame:
            // A routine that began its wait earlier in this frame (from a click, a timer or a
            // start hook) resumes in the next one, like any other.
            due = Time::FrameCount() != t.frame;
            break;
        case WaitKind::GameTime:
            due = Time::Now() >= t.deadline;
            timed = true;
            break;
        case WaitKind::RealTime:
            due = Time::RealNow() >= t.deadline;
            break;
        case WaitKind::Until:
            try {
                due = t.until();
            } catch (...) {
                World::ReportException("routine condition");
                // A condition that throws here ends the routine; the exception is not passed into
                // the coroutine.
                Finish(t);
            }
            break;
        case WaitKind::EndOfFrame:
            break;
        }
        // The condition may itself have stopped this routine, so finished is tested again.
        if (!due || t.finished) continue;
        t.carryValid = timed;
        t.carry = t.deadline;
        Resume(t);
    }
    Sweep();
}

void RunEndOfFrame() {
    auto snapshot = Tasks();
    for (auto& tp : snapshot) {
        RoutineTask& t = *tp;
        if (t.finished || t.kind != WaitKind::EndOfFrame) continue;
        if (!OwnerLive(t)) {
            Finish(t);
            continue;
        }
        t.carryValid = false;
        Resume(t);
    }
    Sweep();
}

std::size_t Count() {
    std::size_t n = 0;
    for (auto& t : Tasks())
        n += t->finished ? 0 : 1;
    return n;
}

void Reset() { Tasks().clear(); }

} // namespace routines

} // namespace eng
