/*
 * Plays two pooled effects for confirming a slot: a copy of the slot's image that fades out, and a
 * particle burst sized to the slot. Each setter restores what the previous use left behind, starts
 * the effect and arranges a delayed RecycleEffect, which returns the object to its pool or
 * destroys it.
 */
#include "game/lobby/slots/slot_confirm_effects.h"

#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/time/tween.h"
#include "game/framework/log.h"

#include <fmt/format.h>

namespace game {

namespace {
TLog& EffectLog() {
    static TLog log("FX_SlotSelect", true);
    return log;
}
// Into its pool; an object that came from none is destroyed.
void BackToPool(eng::Object& o) {
    if (!eng::Pools::Despawn(&o, 0.0f, {.killTweens = true})) eng::Object::Destroy(&o);
}
} // namespace

void UISlotSelectConfirmEffect::SetEffect(const eng::Sprite& target, float duration) {
    if (!effectImage) return;
    // A target without a sprite name leaves the effect's current sprite in place.
    if (!target.SpriteName().empty()) effectImage->SetSprite(target.SpriteName());
    effectImage->SetNativeSize();
    eng::Color c = effectImage->color;
    // The last run faded this image to zero, so a reused copy would be invisible without full
    // alpha.
    c.a = 1.0f;
    effectImage->color = c;
    routine_ = eng::StartRoutine(GetObject(), CoEffect(this, duration));
}

eng::Routine UISlotSelectConfirmEffect::CoEffect(eng::Ref<UISlotSelectConfirmEffect> self, float duration) {
    if (self && self->effectImage) eng::Tween::Fade(*self->effectImage, 0.0f, duration);
    // The same duration as the fade, so the object goes back once the image has faded out.
    co_await eng::Seconds(duration);
    if (self) self->RecycleEffect();
}

void UISlotSelectConfirmEffect::RecycleEffect() {
    // A pooled object keeps its scale, so it is reset for the next user.
    GetObject().SetLocalScale(1.0f);
    BackToPool(GetObject());
}

void FX_SlotSelect::SetParticle(float sizeX, float sizeY) {
    if (!particle) return;
    float w = sizeX / 100.0f, h = sizeY / 100.0f;
    float before = particle->rate;
    // The rate grows with the area: a 200 by 150 slot gives w = 2 and h = 1.5, so 150.
    particle->rate = w * h * 50.0f;
    EffectLog().LogError(fmt::format("emission rate {}", particle->rate));
    EffectLog().LogError(fmt::format("previous emission rate {}", before));
    // The engine's emitter has no emission shape: its object's scale carries the area.
    particle->GetObject().SetLocalScale({w, h, 1.0f});
    particle->Play();
    recycle_.Cancel(); // a pooled copy may be set again before its last recycle
    eng::Ref<FX_SlotSelect> self(this);
    recycle_ = eng::Timers::After(1.3,
                                  [self] {
                                      if (self) self->RecycleEffect();
                                  },
                                  {.owner = this});
}

void FX_SlotSelect::RecycleEffect() {
    // Drops a pending timer when the recycle is called directly, so the object is not returned a
    // second time.
    recycle_.Cancel();
    if (particle) particle->Stop(true);
    BackToPool(GetObject());
}

} // namespace game
