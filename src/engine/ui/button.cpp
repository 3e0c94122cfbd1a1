/*
 * Gives a pressable widget its look and decides whether it answers. Pointer events only set the
 * pressed flag and refresh the tint; OnUpdate then moves a spring towards that flag and scales the
 * object by it. Colour, scale and sprite are each saved before being changed and put back from
 * that copy, so the saved value must be taken only while the widget is at rest.
 */
#include "engine/ui/button.h"

#include "engine/render/sprite.h"

#include "engine/render/canvas.h"
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// A stiff spring with a little overshoot: the press lands quickly and the release bounces once.
constexpr float kStiffness = 700.0f;
// The damping ratio is 28 / (2 * sqrt(700)), about 0.53; at 1 or more the overshoot would vanish.
constexpr float kDamping = 28.0f;
} // namespace

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const Object* o = ObjectPtr(); o; o = o->Parent())
        for (std::size_t i = 0; i < o->ComponentCount(); ++i)
            if (auto* g = dynamic_cast<CanvasGroup*>(o->ComponentAt(i)); g && g->IsActiveAndEnabled())
                if (!g->interactable) return false;
    return true;
}

Graphic* Selectable::TargetGraphic() {
    // Looked up once and then kept, so a target assigned by the owner wins.
    if (!target.IsAssigned()) target = Ref<Graphic>(Get<Graphic>());
    return target.Get();
}

void Selectable::OnStart() { ApplyTint(); }

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyDisabledSprite() {
    if (disabledSprite.empty()) return;
    auto* sprite = dynamic_cast<Sprite*>(TargetGraphic());
    if (!sprite) return;
    bool off = !IsInteractable();
    // Acts only on a change; otherwise the second call would save the disabled sprite as the
    // enabled one.
    if (off == showingDisabled_) return;
    if (off) {
        enabledSprite_ = sprite->SpriteName();
        sprite->SetSprite(disabledSprite);
    } else {
        sprite->SetSprite(enabledSprite_);
    }
    showingDisabled_ = off;
}

void Selectable::ApplyTint() {
    ApplyDisabledSprite();
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color want = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : kWhite;
    if (want == kWhite) {
        if (tinted_) g->color = restColor_;
        tinted_ = false;
        return;
    }
    if (!tinted_) restColor_ = g->color;
    // Multiplies the saved colour, not the current one, so going from pressed to disabled does not
    // stack the tints.
    if (!tinted_ || !(appliedTint_ == want)) g->color = Mul(restColor_, want);
    tinted_ = true;
    appliedTint_ = want;
}

void Selectable::OnUpdate() {
    // A widget switched off while held lets go at once, without waiting for the up event.
    if (pressed_ && !IsInteractable()) pressed_ = false;
    ApplyTint();
    Object& o = GetObject();
    float goal = pressed_ ? 1.0f : 0.0f;
    bool atRest = squeeze_ == 0.0f && squeezeVelocity_ == 0.0f;
    if (atRest && goal == 0.0f) {
        // Dropping the saved scale at rest lets other code resize the object between presses.
        haveRest_ = false;
        return;
    }
    if (!haveRest_) {
        restScale_ = o.LocalScale();
        haveRest_ = true;
    }
    // Real time in small steps, so the answer to a press does not slow with the game clock.
    float dt = std::min(Time::UnscaledDelta(), 0.1f);
    while (dt > 0.0f) {
        float h = std::min(dt, 1.0f / 240.0f);
        float accel = kStiffness * (goal - squeeze_) - kDamping * squeezeVelocity_;
        squeezeVelocity_ += accel * h;
        squeeze_ += squeezeVelocity_ * h;
        dt -= h;
    }
    // The spring only approaches zero, so it is snapped there to restore the exact scale.
    if (goal == 0.0f && std::abs(squeeze_) < 1e-3f && std::abs(squeezeVelocity_) < 1e-2f) {
        squeeze_ = squeezeVelocity_ = 0.0f;
        o.SetLocalScale(restScale_);
        haveRest_ = false;
        return;
    }
    // With pressedScale 0.93, a squeeze of 1 gives 0.93, and a negative squeeze on the rebound
    // goes slightly above the rest scale.
    float k = 1.0f - (1.0f - pressedScale) * squeeze_;
    o.SetLocalScale(restScale_ * k);
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (haveRest_) GetObject().SetLocalScale(restScale_);
    haveRest_ = false;
    squeeze_ = squeezeVelocity_ = 0.0f;
    if (tinted_)
        if (Graphic* g = target.Get()) g->color = restColor_;
    tinted_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

} // namespace eng
