/*
 * Keeps pending timers in two queues, one for game time and one for real time, ordered by due
 * time. After and Every put a record in through Schedule; RunDue fires what has come due and puts
 * repeating records back. Cancelling only marks a record, which leaves its queue when it reaches
 * the top. Handles hold weak references, so they do not keep a timer alive.
 */
#include "engine/time/timer.h"

#include "engine/scene/world_state.h"
#include "engine/time/clock.h"

#include <optional>
#include <queue>
#include <vector>

namespace eng {

struct TimerRecord {
    double due = 0.0;
    std::uint64_t seq = 0;
    double interval = 0.0;
    int remaining = -1;
    bool repeating = false;
    bool realTime = false;
    bool tied = false;
    bool keep = false;
    bool cancelled = false;
    SceneId scene = 0;
    std::shared_ptr<const Liveness> owner;
    std::function<void()> action;
};

namespace {

// priority_queue puts the greatest element on top, so the comparison is reversed to bring up the
// earliest due time, then the lowest seq.
struct Later {
    bool operator()(const std::shared_ptr<TimerRecord>& a, const std::shared_ptr<TimerRecord>& b) const {
        return a->due != b->due ? a->due > b->due : a->seq > b->seq;
    }
};
using Queue =
    std::priority_queue<std::shared_ptr<TimerRecord>, std::vector<std::shared_ptr<TimerRecord>>, Later>;

struct TimerState {
    Queue game, real;
    std::uint64_t seq = 0;
    std::optional<double> gameBase, realBase; // the due time of the timer now firing
};

TimerState& S() {
    static TimerState s;
    return s;
}

TimerHandle Schedule(double delay, std::function<void()> action, const TimerOptions& o, bool repeating) {
    auto& s = S();
    auto r = std::make_shared<TimerRecord>();
    r->realTime = o.realTime;
    // While a timer fires, its due time is used as now. One due at 1.0 but fired at 1.3 that
    // schedules 0.5 more gets 1.5, not 1.8.
    double base = o.realTime ? s.realBase.value_or(Time::RealNow()) : s.gameBase.value_or(Time::Now());
    r->due = base + delay;
    r->seq = ++s.seq;
    r->interval = delay;
    r->repeating = repeating;
    r->remaining = o.repeatLimit;
    r->keep = o.keep;
    r->scene = detail::SceneForNewRoot();
    if (o.owner) {
        r->tied = true;
        r->owner = o.owner->Token();
    }
    r->action = std::move(action);
    (o.realTime ? s.real : s.game).push(r);
    return TimerHandle(r);
}

bool Dead(const TimerRecord& r) { return r.cancelled || (r.tied && !r.owner->alive); }

void RunQueue(Queue& q, double now, std::optional<double>& base) {
    while (!q.empty()) {
        auto r = q.top();
        if (r->due > now) break;
        q.pop();
        if (Dead(*r)) continue;
        base = r->due;
        if (!r->repeating) r->cancelled = true; // fired: no longer pending
        detail::Guarded("timer", [&] { r->action(); });
        base.reset();
        if (!r->repeating || r->cancelled) continue;
        if (r->remaining > 0 && --r->remaining == 0) {
            r->cancelled = true;
            continue;
        }
        // Adding to the old due time keeps the rhythm: with an interval of 0.1, a first step of
        // 0.35 s fires three times in one pass. An interval of zero is put just past now, which
        // ends this loop instead of spinning it.
        r->due = r->interval > 0.0 ? r->due + r->interval : now + 1e-9;
        q.push(r);
    }
}

} // namespace

bool TimerHandle::IsPending() const {
    auto r = record_.lock();
    return r && !Dead(*r);
}

void TimerHandle::Cancel() {
    if (auto r = record_.lock()) r->cancelled = true;
}

TimerHandle Timers::After(double seconds, std::function<void()> action, TimerOptions options) {
    return Schedule(seconds, std::move(action), options, false);
}

TimerHandle Timers::Every(double interval, std::function<void()> action, TimerOptions options) {
    return Schedule(interval, std::move(action), options, true);
}

std::size_t Timers::PendingCount() {
    std::size_t n = 0;
    for (Queue* q : {&S().game, &S().real}) {
        Queue copy = *q;
        for (; !copy.empty(); copy.pop())
            n += Dead(*copy.top()) ? 0 : 1;
    }
    return n;
}

void Timers::RunDue() {
    auto& s = S();
    RunQueue(s.game, Time::Now(), s.gameBase);
    RunQueue(s.real, Time::RealNow(), s.realBase);
}

void Timers::EndScene(std::uint32_t scene) {
    for (Queue* q : {&S().game, &S().real}) {
        // A priority_queue cannot be iterated, so a copy is emptied instead. It shares the
        // records, so the marks reach the real queue.
        Queue copy = *q;
        for (; !copy.empty(); copy.pop()) {
            auto& r = *copy.top();
            if (!r.keep && !r.tied && r.scene == scene) r.cancelled = true;
        }
    }
}

void Timers::Reset() { S() = TimerState{}; }

} // namespace eng
