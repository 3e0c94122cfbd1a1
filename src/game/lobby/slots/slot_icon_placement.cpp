/*
 * Keeps slot icons within a boundary and apart from one another. CheckOutOfBoundary measures the
 * boundary and the target afresh on each call and hands both rectangles to Clamp, while
 * SpreadSlotPositions repeats the pair push over two or three points. With no boundary set, the
 * target keeps its position.
 */
#include "game/lobby/slots/slot_icon_placement.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace game {

WorldRect UISlotOutOfBoundaryChecker::RecttransformToWorldRect(const eng::Object& rect) {
    glm::vec2 scale = rect.LossyScale();
    glm::vec2 size = rect.RectSize() * scale;
    glm::vec3 p = rect.Position();
    return {p.x - size.x * 0.5f, p.y - size.y * 0.5f, size.x, size.y};
}

glm::vec3 UISlotOutOfBoundaryChecker::Clamp(const WorldRect& boundary, const WorldRect& r, glm::vec3 p) {
    if (boundary.Contains(r.x, r.y)) return p;
    float x = p.x, y = p.y;
    if (r.x < boundary.x)
        x = boundary.x;
    else if (r.x > boundary.xMax())
        x = boundary.xMax();
    if (r.y > boundary.yMax())
        y = boundary.yMax();
    else if (r.y < boundary.y)
        y = boundary.y;
    return {x, y, p.z};
}

glm::vec3 UISlotOutOfBoundaryChecker::CheckOutOfBoundary(const eng::Object& target) {
    if (!boundaryTransform) return target.Position();
    boundaryRect = RecttransformToWorldRect(*boundaryTransform);
    return Clamp(boundaryRect, RecttransformToWorldRect(target), target.Position());
}

bool CheckAndMoveSlotPosition(glm::vec3& a, glm::vec3& b) {
    double d = glm::distance(glm::dvec3(a), glm::dvec3(b));
    if (d >= 145.0) return false;
    double dy = std::abs(double(a.y) - double(b.y));
    double dx = std::abs(double(a.x) - double(b.x));
    // Both gaps are raised to at least 1 so the ratio never divides by zero. Two equal points give
    // r = 1 and push = 150, so each moves about 40.5 sideways and 63.1 up or down, which leaves
    // them 150 apart.
    if (dy <= 1.0) dy = 1.0;
    if (dx <= 1.0) dx = 1.0;
    // The ratio serves as the angle itself, in radians.
    double r = dy / dx;
    double c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    double push = 150.0 - d;
    double hx = std::abs(push * c * 0.5), hy = std::abs(push * s * 0.5);
    bool left = a.x < b.x, below = a.y < b.y;
    glm::vec3 na{float(left ? a.x - hx : a.x + hx), float(below ? a.y - hy : a.y + hy), 0.0f};
    glm::vec3 nb{float(left ? b.x + hx : b.x - hx), float(below ? b.y + hy : b.y - hy), 0.0f};
    a = na;
    b = nb;
    return true;
}

// An empty list or a single point is left alone, and only the first three points of a longer list
// move.
void SpreadSlotPositions(std::vector<glm::vec3>& p) {
    // Each push separates a pair by 150 - d, so a few passes settle; the cap guards three icons
    // that keep nudging one another.
    constexpr int kMaxPasses = 64;
    if (p.size() == 2) {
        for (int i = 0; i < kMaxPasses && CheckAndMoveSlotPosition(p[0], p[1]); ++i) {
        }
    } else if (p.size() >= 3) {
        for (int i = 0; i < kMaxPasses; ++i) {
            bool moved = CheckAndMoveSlotPosition(p[0], p[1]);
            // The |= form runs the push for every pair, where || would skip the later pairs once
            // one had moved.
            moved |= CheckAndMoveSlotPosition(p[0], p[2]);
            moved |= CheckAndMoveSlotPosition(p[1], p[2]);
            if (!moved) break;
        }
    }
}

} // namespace game
