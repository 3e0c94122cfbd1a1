#pragma once
// Pressable widgets. "Interactable", "component enabled" and "hidden" are three states: a
// non-interactable widget stays drawn and still swallows the taps on its graphic but answers none;
// a disabled component lets its graphic take taps that nothing answers; a hidden object is neither
// drawn nor hit.
#include "engine/render/graphic.h"
#include "engine/ui/event_system.h"
#include "engine/ui/listeners.h"

#include <string>

namespace eng {

// Something that can be pressed: it answers a press by shrinking a little and tinting while held,
// and springs back when let go.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> target; // tinted while pressed; defaults to the graphic on the same object
    Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    Color disabledTint{1.0f, 1.0f, 1.0f, 1.0f}; // switched-off widgets keep their look by default
    float pressedScale = 0.93f;
    // Shown instead of the target's own sprite while switched off (empty: keep the sprite).
    std::string disabledSprite;

    // Interactable, enabled, shown, and not under a non-interactable canvas group.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ApplyTint();
    void ApplyDisabledSprite();
    Graphic* TargetGraphic();
    bool pressed_ = false;
    float squeeze_ = 0.0f; // 0 at rest, 1 fully pressed
    float squeezeVelocity_ = 0.0f;
    glm::vec3 restScale_{1.0f};
    Color restColor_;
    bool haveRest_ = false;
    bool tinted_ = false;
    Color appliedTint_{};
    std::string enabledSprite_;
    bool showingDisabled_ = false;
};

class Button : public Selectable, public PointerClickHandler {
public:
    Listeners<> onClick;
    void OnPointerClick(const PointerEvent& e) override;
};

} // namespace eng
