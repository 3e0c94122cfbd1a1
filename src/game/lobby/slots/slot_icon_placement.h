#pragma once
// Keeping slot icons readable: an icon group is pulled back inside the lobby's boundary, and the
// offered icons are pushed apart until no two are closer than 145 units. World units of the UI
// are screen pixels (origin lower left, y up).
#include "engine/scene/object.h"
#include "engine/scene/static.h"

#include <glm/vec3.hpp>
#include <vector>

namespace game {

struct WorldRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Half-open: the lower and left edges belong to it, the others do not.
    bool Contains(float px, float py) const { return px >= x && px < xMax() && py >= y && py < yMax(); }
};

class UISlotOutOfBoundaryChecker : public eng::Component {
public:
    static UISlotOutOfBoundaryChecker* Instance() { return instance.Get(); }

    eng::Ref<eng::Object> boundaryTransform;
    WorldRect boundaryRect;

    // The clamped world position of an icon group.
    glm::vec3 CheckOutOfBoundary(const eng::Object& target);
    static WorldRect RecttransformToWorldRect(const eng::Object& rect);
    // The rule on its own: `r` the target's rectangle, `p` its position.
    static glm::vec3 Clamp(const WorldRect& boundary, const WorldRect& r, glm::vec3 p);

protected:
    void OnCreated() override { instance = this; }

private:
    static inline eng::Static<eng::Ref<UISlotOutOfBoundaryChecker>> instance;
};

// Pushes one pair apart when closer than 145; true when it moved them (z becomes 0).
bool CheckAndMoveSlotPosition(glm::vec3& a, glm::vec3& b);
// Spreads two or three positions until no pair moves (three: passes over (0,1), (0,2), (1,2)).
void SpreadSlotPositions(std::vector<glm::vec3>& positions);

} // namespace game
