/*
 * Draws numbers from one shared 64-bit state, with scripted results served first.
 */
#include "engine/time/random.h"

#include <cmath>

namespace eng {

void Random::Seed(std::uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

// splitmix64: small, fast and the same on every platform.
std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int a, int b) {
    ++draws_;
    // A scripted value is used as it is, even outside the range, and leaves the seeded state
    // untouched.
    if (!script_.empty()) {
        double v = script_.front();
        script_.pop_front();
        return static_cast<int>(std::lround(v));
    }
    if (b <= a) return a;
    // Subtracting in 64 bits keeps the span right where b - a would overflow an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float a, float b) {
    ++draws_;
    if (!script_.empty()) {
        double v = script_.front();
        script_.pop_front();
        return static_cast<float>(v);
    }
    // The top 53 bits divided by 2^53 - 1 can reach exactly 1, so b itself can come out.
    double unit = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(a + (b - a) * unit);
}

} // namespace eng
