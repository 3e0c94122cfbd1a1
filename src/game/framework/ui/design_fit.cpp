/*
 * Three components that read the size of the canvas above their parent and rewrite their own
 * rectangle from it. They do so at start and at every late update, so a resized canvas is
 * followed; without a canvas they change nothing.
 */
#include "game/framework/ui/design_fit.h"

#include "engine/render/canvas.h"

#include <algorithm>

namespace game {

void DesignFit::Apply() {
    eng::Object& o = GetObject();
    const eng::Object* parent = o.Parent();
    const eng::Canvas* canvas = parent ? parent->GetInParent<eng::Canvas>() : nullptr;
    if (!canvas) return;
    glm::vec2 area = canvas->CanvasSize();
    float s = std::min({1.0f, area.x / designSize.x, area.y / designSize.y});
    if (s <= 0.0f) return;
    eng::RectTransform& r = o.Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {0.0f, 0.0f};
    // Dividing by the scale makes the scaled layer cover the canvas again: 1920x1080 gives s =
    // 0.75 and a size of 2560x1440.
    r.sizeDelta = area / s;
    o.SetLocalScale({s, s, 1.0f});
}

void BesideCentre::Apply() {
    eng::Object& o = GetObject();
    const eng::Canvas* canvas = o.Parent() ? o.Parent()->GetInParent<eng::Canvas>() : nullptr;
    if (!canvas) return;
    const float half = canvas->CanvasSize().x * 0.5f;
    eng::RectTransform& r = o.Rect();
    const float width = r.sizeDelta.x; // unscaled: the bar's show-in scales it about this edge
    // With width 300 and the default limits, a 1920 canvas gives 624 and a 2400 one stops at 800.
    const float inner = std::min(half - margin - width, maxFromCentre);
    r.anchorMin.x = r.anchorMax.x = 0.5f;
    r.pivot.x = left ? 1.0f : 0.0f;
    r.anchoredPosition.x = left ? -inner : inner;
}

void ShortScreenLayout::Apply() {
    eng::Object& o = GetObject();
    const eng::Canvas* canvas = o.Parent() ? o.Parent()->GetInParent<eng::Canvas>() : nullptr;
    if (!canvas || tallHeight <= shortHeight) return;
    // A height of 972 with the default heights gives 108 / 216 = 0.5, halfway between the layouts.
    const float t =
        std::clamp((tallHeight - canvas->CanvasSize().y) / (tallHeight - shortHeight), 0.0f, 1.0f);
    eng::RectTransform& r = o.Rect();
    r.anchoredPosition = tallPos + (shortPos - tallPos) * t;
    r.sizeDelta = tallSize + (shortSize - tallSize) * t;
}

} // namespace game
