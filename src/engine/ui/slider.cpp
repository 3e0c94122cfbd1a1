/*
 * Turns a pointer position or an assigned number into a bounded value and shows it through the
 * anchors of the fill and handle. Changes to the value pass through Set, which limits, stores,
 * redraws and then notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // Bounds may be reversed, but clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // The bounds are public and may have changed, so the visuals are redrawn even for an equal
        // value, without notifying.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = vertical ? 1 : 0;
    if (fill) {
        RectTransform& r = fill->Rect();
        r.anchorMin[axis] = 0.0f;
        r.anchorMax[axis] = n;
    }
    if (handle) {
        RectTransform& r = handle->Rect();
        r.anchorMin[axis] = r.anchorMax[axis] = n;
        r.anchoredPosition[axis] = 0.0f;
    }
}

void Slider::FromPointer(const PointerEvent& e) {
    if (!IsInteractable()) return;
    Object& o = GetObject();
    glm::vec2 local = ScreenToLocal(o, e.position);
    glm::vec2 lo = o.RectMin(), size = o.RectSize();
    int axis = vertical ? 1 : 0;
    if (size[axis] <= 0.0f) return;
    // Measured from the rectangle's minimum: -100, size 200 and a pointer at 50 give 0.75.
    SetNormalizedValue(std::clamp((local[axis] - lo[axis]) / size[axis], 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    FromPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) { FromPointer(e); }

} // namespace eng
