#pragma once
// Stateless helpers: angles, ranges and time spans; MD5 digests; number text; the screen's
// quadrants; placing objects and a small shake.
#include "engine/scene/object.h"

#include <chrono>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <istream>
#include <string>
#include <string_view>

namespace game {

struct MathUtil {
    using DateTime = std::chrono::system_clock::time_point;
    static float RadToDeg(float radians);
    static float DegToRad(float degrees);
    static glm::vec3 RadianToVector3(float radians);
    static glm::vec2 DegreeToVector3(float degrees);
    static bool IsRange(int value, int min, int max) { return min <= value && value <= max; }
    static bool IsRange(float value, float min, float max) { return min <= value && value <= max; }
    static double HowManyTimeDiff(DateTime d1, DateTime d2);
    static bool IsPastHoursAsWantHours(DateTime d1, DateTime d2, double wantHours);
    static bool IsPastHoursAsWantMinutes(DateTime d1, DateTime d2, double wantMinutes);
    static float Clamp(float value, float min, float max);
    static glm::vec3 GetMidPosition(glm::vec3 a, glm::vec3 b) { return (a + b) * 0.5f; }
    // The angle of pos1 - pos2 from the y axis towards the x axis, in [0, 360).
    static float GetDegreeBetweenTwoPoint(glm::vec2 pos1, glm::vec2 pos2);
    static float GetDistance(glm::vec3 a, glm::vec3 b);
    static glm::vec3 GetRemainPointOnTriangle() { return {0.0f, 0.0f, 0.0f}; }
};

struct Md5Ex {
    // Lower-case hexadecimal, 32 characters.
    static std::string GetMd5Hash(std::string_view text);
    static std::string GetMd5Hash(std::istream& stream);
    static bool VerifyMd5Hash(std::string_view text, std::string_view hash);
};

namespace DalmUtil {
struct StringUtil {
    // Digits in groups of three with ",", a minus sign before negative numbers.
    static std::string FormatNumber(int sc);
};
} // namespace DalmUtil

class ScreenSize : public eng::Component {
public:
    static float ScreenWidth();
    static float ScreenHeight();
    static glm::vec2 ScreenCenter();
    // 0 upper left, 1 upper right, 2 lower right, 3 lower left (y grows upwards); a point on a
    // centre line counts as right or lower.
    static int GetWhereAmIOnScreen(glm::vec2 targetObjectPos);
};

struct SceneObjectUtil {
    // Under the new holder at its origin, whatever the holder's scale or turn.
    static void SetParentWithZeroPos(eng::Object* tr, eng::Object* holder);
    // The plain test: a destroyed object that is still referenced counts as present.
    static bool ISNotNull(const eng::Ref<eng::Object>& go) { return go.IsAssigned(); }
    static bool ISNull(const eng::Ref<eng::Object>& go) { return !go.IsAssigned(); }
    static bool ISStrictNotNull(const eng::Ref<eng::Object>& go) { return static_cast<bool>(go); }
    static bool ISStrictNull(const eng::Ref<eng::Object>& go) { return !go; }
    static void CovertPositionRectTransformToWorldPosition() {}
    // Shrinks to 0.9, turns -0.5, +0.5, -0.25, +0.25 radians and back (0.1 s each), restores.
    static void DoShakeRotationZ(eng::Object* tr, std::function<void()> onComplete = {});
};

} // namespace game
