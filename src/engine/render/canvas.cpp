/*
 * Sizes a UI root to the screen and converts points between screen pixels and the canvas's world
 * units. A nested canvas takes its scale and space from its outermost enabled ancestor. Refresh
 * reads the screen and, for camera canvases, the current view, so it has to run again after either
 * changes.
 */
#include "engine/render/canvas.h"

#include "engine/render/screen.h"
#include "engine/render/view.h"

#include <cmath>
#include <glm/matrix.hpp>

namespace eng {

const Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    // The walk goes on to the top, so the outermost enabled canvas wins and disabled ones on the
    // way are passed over.
    for (const Object* o = ObjectPtr() ? GetObject().Parent() : nullptr; o; o = o->Parent())
        if (const Canvas* c = o->Get<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

bool Canvas::IsRoot() const { return RootCanvas() == this; }

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root != this) return root->ScaleFactor();
    // Blend width and height matching in log space, so halfway means the geometric mean.
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // With the default reference size, a 960 x 1440 screen gives logs of -1 and 0: matching width
    // yields 0.5 pixels per unit, halfway about 0.71.
    float logW = std::log2(w / referenceSize.x), logH = std::log2(h / referenceSize.y);
    float pixelsPerUnit = std::exp2(logW + (logH - logW) * matchWidthOrHeight);
    return 1.0f / pixelsPerUnit;
}

glm::vec2 Canvas::CanvasSize() const { return glm::vec2(Screen::Width(), Screen::Height()) * ScaleFactor(); }

void Canvas::Refresh() {
    if (!ObjectPtr() || !IsRoot() || mode == CanvasMode::World) return;
    Object& o = GetObject();
    RectTransform& r = o.Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = CanvasSize();
    float ppu = PixelsPerUnit();
    if (mode == CanvasMode::Overlay) {
        o.SetLocalScale(glm::vec3(ppu, ppu, 1.0f));
        o.SetPosition({Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f});
    } else {
        // Each axis on its own, so a camera that stretches its view still has the canvas
        // cover the screen exactly.
        View v = CurrentView();
        // Pixels per canvas unit over pixels per world unit leaves world units per canvas unit.
        o.SetLocalScale(glm::vec3(ppu / v.pixelsPerUnitX, ppu / v.pixelsPerUnit, 1.0f));
        o.SetPosition({v.center.x, v.center.y, v.eyeZ + planeDistance});
    }
}

namespace {
glm::mat3 BaseMatrix(const Canvas& c) {
    return c.RootCanvas()->mode == CanvasMode::Overlay ? OverlayToScreenMatrix() : WorldToScreenMatrix();
}
} // namespace

glm::vec2 Canvas::ScreenToWorld(glm::vec2 screen) const {
    return Apply(glm::inverse(BaseMatrix(*this)), screen);
}

glm::vec2 Canvas::WorldToScreen(glm::vec2 world) const { return Apply(BaseMatrix(*this), world); }

} // namespace eng
