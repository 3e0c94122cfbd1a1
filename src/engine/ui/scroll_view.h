#pragma once
// Drag to scroll a content rectangle inside a viewport, with inertia and elastic edges. The
// content must be a direct child of the viewport; its anchored position is what moves.
#include "engine/ui/event_system.h"
#include "engine/ui/listeners.h"

namespace eng {

class ScrollView : public Component, public DragHandler, public ScrollHandler {
public:
    Ref<Object> content;
    Ref<Object> viewport; // defaults to this object
    bool horizontal = false;
    bool vertical = true;
    bool elastic = true;     // rubber-band past the edges; otherwise clamped
    float elasticity = 0.1f; // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f;     // share of the speed left after one second
    float scrollSensitivity = 40.0f;     // content units per wheel step
    Listeners<glm::vec2> onValueChanged; // normalized position

    // 0 at the left / bottom edge, 1 at the right / top edge.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    glm::vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0.0f, 0.0f}; }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override {
        dragging_ = false;
        StopMovement();
    }

private:
    struct Bounds {
        glm::vec2 min, max;
        glm::vec2 Size() const { return max - min; }
    };
    Object* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    glm::vec2 Offset(glm::vec2 delta) const; // how far the content would be out of bounds after moving
    void SetContentPosition(glm::vec2 p);
    glm::vec2 ContentPosition() const;
    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 prevPosition_{0.0f};
    glm::vec2 lastNotified_{-1.0f};
};

} // namespace eng
