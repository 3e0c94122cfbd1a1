#pragma once
// A value between two bounds, set by pressing or dragging along the slider's rectangle. The fill
// stretches from the start to the value and the handle sits at the value.
#include "engine/ui/button.h"

namespace eng {

class Slider : public Selectable, public DragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool vertical = false; // bottom to top; otherwise left to right
    Ref<Object> fill;      // its anchors are driven
    Ref<Object> handle;    // its anchors are driven
    Listeners<float> onValueChanged;

    float Value() const { return value_; }
    float NormalizedValue() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void OnCreated() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void FromPointer(const PointerEvent& e);
    void UpdateVisuals();
    float value_ = 0.0f;
};

} // namespace eng
