#pragma once
// Easing: the standard named curves, and authored curves made of keyframes. Every ease maps
// 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
#include <string_view>
#include <vector>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Used wherever a caller names no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);
// "OutQuad" -> Ease::OutQuad; false for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

// A curve through keyframes with tangents (cubic Hermite between keys); constant before the
// first key and after the last. As an ease its keys usually run from (0, 0) to (1, 1).
class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    // Straight segments through the points (tangents taken from the neighbouring segments).
    static Curve Linear(std::vector<std::pair<float, float>> points);
    // Smooth through the points, with flat ends.
    static Curve Smooth(std::vector<std::pair<float, float>> points);

    float Evaluate(float time) const;
    bool Empty() const { return keys_.empty(); }
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

} // namespace eng
