#pragma once
// Three small pooled pieces of the slot screen: a fading copy of a picture, a sparkle sized to a
// slot's area, and a build effect with no steps of its own.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/time/timer.h"

namespace eng {
class Sprite;
class ParticleEmitter;
} // namespace eng

namespace game {

class UISlotSelectConfirmEffect : public eng::Component {
public:
    eng::Ref<eng::Sprite> effectImage;

    // Shows the target's picture at its own size and fades it out over `duration`.
    void SetEffect(const eng::Sprite& target, float duration);
    // Back to scale one and into the pool.
    void RecycleEffect();

private:
    static eng::Routine CoEffect(eng::Ref<UISlotSelectConfirmEffect> self, float duration);
    eng::RoutineHandle routine_;
};

class FX_SlotSelect : public eng::Component {
public:
    eng::Ref<eng::ParticleEmitter> particle;

    // Sized in slot units (100 to one): the rate grows with the area; plays, then recycles.
    void SetParticle(float sizeX, float sizeY);
    void RecycleEffect();

private:
    eng::TimerHandle recycle_;
};

class FX_ObjectBuild : public eng::Component {};

// Registers their templates "UISlotSelectConfirmEffect", "FX_SlotSelect" and "FX_ObjectBuild".
void RegisterSlotConfirmEffectTemplates();

} // namespace game
