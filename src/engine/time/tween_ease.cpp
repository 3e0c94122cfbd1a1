/*
 * Turns progress into eased progress with closed-form formulas, and samples curves made of
 * keyframes. The free Evaluate settles the ends of the range, then switches on the ease; the power
 * and bounce families share helpers that mirror one basic shape. Names map to enum values by table
 * position alone. Curve::Linear and Curve::Smooth work out tangents from raw points and hand the
 * keys to the constructor, whose sort by time is what the binary search in Curve::Evaluate relies
 * on.
 */
#include "engine/time/tween_ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int p) {
    float r = 1.0f;
    for (int i = 0; i < p; ++i)
        r *= t;
    return r;
}
float OutPow(float t, int p) { return 1.0f - InPow(1.0f - t, p); }
// Each half is a power curve squeezed into half the range, and both give 0.5 at the middle. With p
// = 2, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, int p) {
    return t < 0.5f ? InPow(2.0f * t, p) / 2.0f : 1.0f - InPow(2.0f - 2.0f * t, p) / 2.0f;
}

// The index is the numeric value of the Ease, so the order must match the enum exactly; a new ease
// has to be inserted at the same place in both, and the array size raised.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

} // namespace

float Evaluate(Ease ease, float t) {
    // The exact ends are needed because some formulas miss them: InExpo at 0 would give 2^-10,
    // about 0.001. Outside the range the Circ forms would also take the root of a negative number.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // The square term wins early on, so the result dips below 0: t = 0.5 gives about 0.338 -
        // 0.425 = -0.088.
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            float u = 2.0f * t;
            return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
        }
        float u = 2.0f * t - 2.0f;
        return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: {
        // One sine cycle spans 0.3 of t. The 10.75 offset puts the sine at -1 when t reaches 1, so
        // the negated product ends at 1.
        constexpr float c = 2.0f * kPi / 3.0f;
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    case Ease::OutElastic: {
        constexpr float c = 2.0f * kPi / 3.0f;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
        // At t = 0.5 the angle is -1.125 * c, a quarter turn back, so the sine is -1 and both
        // branches meet at 0.5.
        constexpr float c = 2.0f * kPi / 4.5f;
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                   : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

// Needs an exact, case-sensitive match; on failure `out` keeps its previous value.
bool EaseFromName(std::string_view name, Ease& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

std::string_view EaseName(Ease ease) {
    // A negative enum value wraps to a huge index here, so the bounds check catches it too.
    auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// --- curves ------------------------------------------------------------------------------------

Curve::Curve(std::vector<Key> keys)
    : keys_(std::move(keys)) {
    // Insertion sort: stable, and authored keys arrive nearly in order.
    for (std::size_t i = 1; i < keys_.size(); ++i)
        for (std::size_t j = i; j > 0 && keys_[j].time < keys_[j - 1].time; --j)
            std::swap(keys_[j], keys_[j - 1]);
}

// Slopes come from neighbours in the order given, before the constructor sorts, so pass the points
// in time order.
Curve Curve::Linear(std::vector<std::pair<float, float>> points) {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Key k{points[i].first, points[i].second, 0.0f, 0.0f};
        auto slope = [&](std::size_t a, std::size_t b) {
            float dt = points[b].first - points[a].first;
            // Two points at the same time would divide by zero; they get a flat tangent instead.
            return dt > 0.0f ? (points[b].second - points[a].second) / dt : 0.0f;
        };
        if (i > 0) k.inTangent = slope(i - 1, i);
        if (i + 1 < points.size()) k.outTangent = slope(i, i + 1);
        keys.push_back(k);
    }
    return Curve(std::move(keys));
}

Curve Curve::Smooth(std::vector<std::pair<float, float>> points) {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Key k{points[i].first, points[i].second, 0.0f, 0.0f};
        if (i > 0 && i + 1 < points.size()) {
            float dt = points[i + 1].first - points[i - 1].first;
            // The slope between the two neighbours, ignoring the point itself: (0, 0), (1, 3), (2,
            // 4) gives the middle key 4 / 2 = 2.
            float s = dt > 0.0f ? (points[i + 1].second - points[i - 1].second) / dt : 0.0f;
            k.inTangent = k.outTangent = s;
        }
        keys.push_back(k);
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The time lies strictly between the first and last keys here, so the search finds neither
    // begin nor end and `it - 1` exists. Where keys share a time, the last of them starts the
    // segment, which makes a jump.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are value per unit of time, so they are scaled by dt to fit the 0 to 1 segment.
    // Keys (0, 0) and (2, 4) with tangents of 2 give 1 at time 0.5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace eng
