#pragma once
// UI pointer events. In the input phase, right after the touches are gathered, each touch is hit
// tested against the UI graphics, topmost first, and its events go to the nearest object up the
// tree that handles them. So UI presses are dispatched before any game code reads input.
//
// The topmost graphic under the finger takes the touch even when it handles nothing itself (a dim
// background or an invisible blocker swallows it); a graphic whose component is disabled, that
// has `raycastTarget` off, or that lies under a canvas group with `blocksRaycasts` off is passed
// through. A fully transparent graphic still takes taps.
#include "engine/scene/object.h"

#include <glm/vec2.hpp>
#include <vector>

namespace eng {

class Graphic;
class Canvas;

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels
    glm::vec2 delta{0.0f};          // since the last frame
    glm::vec2 pressPosition{0.0f};  // where the finger went down
    float scroll = 0.0f;            // wheel steps, for scroll events
    Ref<Object> hit;                // the object of the graphic under the finger
    const Canvas* canvas = nullptr; // the root canvas of that graphic
    bool dragging = false;
};

// A component takes an event by deriving from its interface; the dispatcher looks for the nearest
// active-and-enabled component that does, from the hit object up.
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// Down and up on the same handler with no drag in between.
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
// A drag starts once the finger has moved past the drag threshold; from then on the pressed
// object gets its up event and no click.
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent& e) {}
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e) = 0;
};
// The selected object (a focused text field) hears when another press takes the selection.
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

class EventSystem {
public:
    // Pixels a finger must move before a press becomes a drag.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // The topmost UI graphic that takes a touch at this point, or null.
    static Graphic* Raycast(glm::vec2 screenPoint);
    // Whether a touch at this point would land on UI.
    static bool IsOverUI(glm::vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // The object whose pointer is pressed on (for pointer id), or null.
    static Object* Pressed(int pointerId = 0);
    static Object* Hovered(int pointerId = 0);

    static Object* Selected();
    static void SetSelected(Object* object);

    // Called by the input phase after the touches are gathered.
    static void Process();
    static void Reset();
};

// Screen pixels to the local units of an object inside a canvas (or the world, outside one).
glm::vec2 ScreenToLocal(const Object& object, glm::vec2 screen);
// The four corners of an object's rectangle in screen pixels.
std::vector<glm::vec2> RectScreenQuad(const Object& object);

} // namespace eng
