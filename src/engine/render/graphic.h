#pragma once
// What every drawn thing shares: a tint, whether it takes taps, and its place in the draw order.
//
// Draw order, back to front: world things (outside any canvas, and camera canvases placed in the
// world) by world z, larger (farther) first, then by tree order; overlay canvases after the
// world, by their sorting order; inside a canvas, by tree order (later siblings on top); a nested
// canvas that overrides sorting takes its own sorting order among its canvas siblings.
#include "engine/scene/object.h"

#include <array>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace eng {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    static Color Hex(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

class Canvas;

class Graphic : public Component {
public:
    Color color;
    // Takes taps (a fully transparent graphic still does; a disabled one does not).
    bool raycastTarget = true;
    // When set, taps on fully transparent pixels of the sprite pass through; with a minimum above
    // 0, so do taps on pixels whose alpha (0..1) is below it.
    bool alphaHitTest = false;
    float alphaHitMinimum = 0.0f;

    // The four corners in screen pixels (origin top-left, y down), in the order
    // bottom-left, bottom-right, top-right, top-left.
    virtual std::array<glm::vec2, 4> ScreenQuad() const;
    // Whether the point (screen pixels) lies on this graphic; alpha hit testing looks at the sprite.
    virtual bool HitTest(glm::vec2 screenPoint) const;
    // Group alpha and clipping from ancestors (canvas groups, masks) apply on top of `color`.
    float EffectiveAlpha() const;
    // The canvas this graphic draws in (the nearest enabled one above it), or null in the world.
    const Canvas* DrawingCanvas() const;
    // Local space -> screen pixels.
    glm::mat3 LocalToScreen() const;
    // Whether a screen point passes every mask above this graphic.
    bool InsideMasks(glm::vec2 screenPoint) const;

protected:
    // The local rectangle this graphic covers; the default is the UI rectangle, empty without one.
    virtual void LocalBounds(glm::vec2& min, glm::vec2& max) const;
    // Adds this graphic's triangles to the frame; called only for visible graphics.
    friend class Renderer;
    virtual void Emit(class DrawList& list) const = 0;
};

// The graphics of the current tree in draw order, back to front. Usable without a window, so the
// touch dispatcher and tests share the order that drawing uses.
struct GraphicEntry {
    Graphic* graphic;
    const Canvas* canvas; // the canvas it draws in, or null for world sprites
};
void CollectGraphics(std::vector<GraphicEntry>& out);

} // namespace eng
