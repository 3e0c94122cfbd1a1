#pragma once
// A root of UI. Overlay canvases use screen pixels as their world units (origin lower left, y up)
// and draw after the world; camera canvases sit in the world in front of the camera, so a UI
// rectangle's world position can be read in board units. The reference size is matched on width.
#include "engine/scene/object.h"

#include <glm/vec2.hpp>

namespace eng {

enum class CanvasMode { Overlay, Camera, World };

class Canvas : public Component {
public:
    CanvasMode mode = CanvasMode::Overlay;
    glm::vec2 referenceSize{1920.0f, 1440.0f};
    float matchWidthOrHeight = 0.0f; // 0 matches width, 1 height
    int sortingOrder = 0;
    bool overrideSorting = false; // nested canvases: take `sortingOrder` instead of tree order
    float planeDistance = 10.0f;  // camera canvases: distance in front of the camera (world z)

    // Canvas units per screen pixel, from the reference size and the screen.
    float ScaleFactor() const;
    // The inverse: screen pixels per canvas unit.
    float PixelsPerUnit() const { return 1.0f / ScaleFactor(); }
    // The root rectangle's size in canvas units (the screen, seen by this canvas).
    glm::vec2 CanvasSize() const;
    // Fits the root rectangle to the screen; the renderer and the touch dispatcher call it.
    void Refresh();
    // Screen pixel (top-left origin) <-> this canvas's world units.
    glm::vec2 ScreenToWorld(glm::vec2 screen) const;
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    bool IsRoot() const;
    const Canvas* RootCanvas() const;

protected:
    void OnEnable() override { Refresh(); }
};

// Multiplies the alpha of everything below it; can also block taps for its subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the graphics below it to its rectangle.
class RectMask : public Component {};

// Lets a mask elsewhere in the tree clip this object's graphics and those below it, the way a
// sprite mask lies over what it cuts rather than around it: inside keeps what falls within the
// mask's rectangle, outside what falls beyond it (a turned page shows the sheet under it on one
// side of its fold and its own back on the other).
class MaskLink : public Component {
public:
    Ref<Object> mask; // an object with an enabled RectMask and a rectangle
    bool outside = false;
};

} // namespace eng
