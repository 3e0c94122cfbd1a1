#pragma once
// One-shot and repeating timers on game time (or real time). A free timer outlives the hiding,
// pooling or destruction of whatever started it, but ends with the scene that was active when it
// was made. A tied timer ends with its owner. Due timers fire in due-time order, ties in creation
// order, even when one long frame covers several; a timer made inside a timer counts from the
// due time of the one firing, so chains keep their spacing.
#include "engine/scene/lifetime.h"

#include <functional>
#include <memory>

namespace eng {

class Object;
struct TimerRecord;

class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::weak_ptr<TimerRecord> r)
        : record_(std::move(r)) {}
    bool IsPending() const;
    void Cancel();

private:
    std::weak_ptr<TimerRecord> record_;
};

struct TimerOptions {
    const Lifetime* owner = nullptr; // tied: ends when the owner dies
    bool realTime = false;           // unscaled clock
    bool keep = false;               // survives scene loads (for kept managers)
    int repeatLimit = -1;            // repeating timers: ticks before it ends, -1 without end
};

class Timers {
public:
    static TimerHandle After(double seconds, std::function<void()> action, TimerOptions options = {});
    // First tick one interval from now.
    static TimerHandle Every(double interval, std::function<void()> action, TimerOptions options = {});
    static std::size_t PendingCount();

    // Frame-loop entry points.
    static void RunDue();
    static void EndScene(std::uint32_t scene);
    static void Reset();
};

} // namespace eng
