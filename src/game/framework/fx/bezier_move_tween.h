#pragma once
// A curved flight between two points: through one control point to the end, at constant speed.
#include "engine/scene/object.h"

#include <functional>
#include <glm/vec3.hpp>

namespace game {

// The control point of the flight. The mid point is (F + T) x m, the sum of the ends scaled by
// m (so only m = 0.5 is the true midpoint); the bend of `height` is square to M -> T, to the
// left of the way from M to T when `isLeft`.
glm::vec3 BezierControlPoint(glm::vec3 from, glm::vec3 to, float height, float midRate, bool isLeft);

class BezierMoveTween : public eng::Component {
public:
    // World positions. The path starts where the object stands (callers place it at `from`).
    // Equal ends: no move, and `onComplete` after `duration` even if the object has gone.
    virtual void PlayBezier(glm::vec3 from, glm::vec3 to, float height, float duration,
                            std::function<void()> onComplete, float midRate, bool isLeft);
    // The same in the parent's space.
    virtual void PlayLocalBezier(glm::vec3 from, glm::vec3 to, float height, float duration,
                                 std::function<void()> onComplete, float midRate, bool isLeft);

private:
    void Fly(glm::vec3 from, glm::vec3 to, float height, float duration, std::function<void()> onComplete,
             float midRate, bool isLeft, bool local);
};

} // namespace game
