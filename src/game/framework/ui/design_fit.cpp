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
    r.sizeDelta = area / s;
    o.SetLocalScale({s, s, 1.0f});
}

} // namespace game
