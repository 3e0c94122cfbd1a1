#pragma once
// The one source of chance. Seeded for replays; a test may script the next results.
#include <cstdint>
#include <deque>

namespace eng {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer in [a, b); a when b <= a (a one-entry bag draws [0, 0)).
    static int Range(int a, int b);
    // A float in [a, b].
    static float Range(float a, float b);
    static float Value() { return Range(0.0f, 1.0f); }
    // The next draws return these values in order, before the seeded stream goes on.
    // Integer draws use the value as the result itself.
    static void Script(std::deque<double> values) { script_ = std::move(values); }
    static std::uint64_t Draws() { return draws_; }
    static void Reset() {
        Seed(1);
        script_.clear();
        draws_ = 0;
    }

private:
    static std::uint64_t Next();
    static inline std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
    static inline std::deque<double> script_;
    static inline std::uint64_t draws_ = 0;
};

} // namespace eng
