#pragma once
// The three clocks: game time (scaled), real time (unscaled, monotonic) and the wall clock (UTC).
// The frame loop alone advances the first two, so a test steps them as it likes.
#include <cstdint>
#include <functional>

namespace eng {

class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaxDelta = 0.3333f; // a long stall is played as one third of a second

    static float Delta() { return delta_; }                 // scaled seconds of this frame
    static float UnscaledDelta() { return unscaledDelta_; } // real seconds of this frame
    static double Now() { return now_; }                    // scaled seconds since start
    static double RealNow() { return realNow_; }            // real seconds since start
    static float Scale() { return scale_; }
    static void SetScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }
    static std::uint64_t FrameCount() { return frame_; }

    // Device clock in UTC seconds, and the local offset; both injectable for tests.
    static double WallSeconds();
    static std::int64_t UtcOffsetSeconds();
    static void SetWallClock(std::function<double()> clock) { wall_ = std::move(clock); }
    static void SetUtcOffset(std::function<std::int64_t()> offset) { offset_ = std::move(offset); }

    // Called by the frame loop only.
    static void Advance(float realSeconds);
    static void Reset();

private:
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline double now_ = 0.0;
    static inline double realNow_ = 0.0;
    static inline float scale_ = 1.0f;
    static inline std::uint64_t frame_ = 0;
    static inline std::function<double()> wall_;
    static inline std::function<std::int64_t()> offset_;
};

} // namespace eng
