/*
 * Keeps scaled and real time as running totals that Advance moves on by one frame, and reads the
 * device clock unless another source has been injected.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <ctime>

namespace eng {

void Time::Advance(float realSeconds) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    unscaledDelta_ = realSeconds;
    realNow_ += realSeconds;
    // Only game time is capped: a 2 s stall at scale 0.5 adds 2 to realNow_ but about 0.167 to
    // now_.
    float capped = realSeconds > kMaxDelta ? kMaxDelta : realSeconds;
    delta_ = capped * scale_;
    now_ += delta_;
    ++frame_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0.0f;
    now_ = realNow_ = 0.0;
    scale_ = 1.0f;
    frame_ = 0;
    wall_ = nullptr;
    offset_ = nullptr;
}

double Time::WallSeconds() {
    if (wall_) return wall_();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Time::UtcOffsetSeconds() {
    if (offset_) return offset_();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

} // namespace eng
