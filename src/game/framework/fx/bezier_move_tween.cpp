/*
 * Sends an object along a bent path between two points. Both public calls end in Fly and differ
 * only in its `local` flag; Fly gets the bend from BezierControlPoint and gives that point and the
 * end to an engine path tween. When the ends coincide no tween is made and a timer alone reports
 * the end.
 */
#include "game/framework/fx/bezier_move_tween.h"

#include "engine/time/timer.h"
#include "engine/time/tween.h"

#include <glm/geometric.hpp>

namespace game {

glm::vec3 BezierControlPoint(glm::vec3 from, glm::vec3 to, float height, float midRate, bool isLeft) {
    // From (0,0) to (4,0) with midRate 0.5 and height 1, mid is (2,0); the left bend gives (2,1),
    // the right one (2,-1).
    glm::vec3 mid = (from + to) * midRate;
    glm::vec3 v = isLeft ? to - mid : mid - to;
    float len = glm::length(v);
    // With mid on the end there is no direction to divide by, so the control point falls back to
    // mid.
    v = len < 0.00001f ? glm::vec3(0.0f) : v / len * height;
    return mid + glm::vec3(-v.y, v.x, v.z);
}

void BezierMoveTween::PlayBezier(glm::vec3 from, glm::vec3 to, float height, float duration,
                                 std::function<void()> onComplete, float midRate, bool isLeft) {
    Fly(from, to, height, duration, std::move(onComplete), midRate, isLeft, false);
}

void BezierMoveTween::PlayLocalBezier(glm::vec3 from, glm::vec3 to, float height, float duration,
                                      std::function<void()> onComplete, float midRate, bool isLeft) {
    Fly(from, to, height, duration, std::move(onComplete), midRate, isLeft, true);
}

void BezierMoveTween::Fly(glm::vec3 from, glm::vec3 to, float height, float duration,
                          std::function<void()> onComplete, float midRate, bool isLeft, bool local) {
    glm::vec3 d = to - from;
    if (glm::dot(d, d) < 1e-10f) {
        // Not tied to the object: the caller still hears back if it is gone meanwhile.
        eng::Timers::After(duration, [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
        return;
    }
    glm::vec3 control = BezierControlPoint(from, to, height, midRate, isLeft);
    auto tween = eng::Tween::Path(GetObject(), {control, to}, duration, eng::PathType::CatmullRom, local,
                                  eng::PathOrient::None, 10)
                     .SetEase(eng::Ease::Linear);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

} // namespace game
