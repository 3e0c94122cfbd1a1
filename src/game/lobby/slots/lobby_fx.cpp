/*
 * Wraps the particle pool in free functions that spawn, play, stop and give back effects by
 * template name. Play hands out the player as a plain component, and Replay, Stop, IsPlaying and
 * KeepHidden cast it back, doing nothing when given null or another kind of component.
 */
#include "game/lobby/slots/lobby_fx.h"

#include "engine/scene/pool.h"
#include "engine/time/timer.h"
#include "game/framework/fx/ui_effect_player.h"

namespace game::lobby_fx {

bool HasPool() { return ParticlePoolManager::Instance() != nullptr; }

eng::Object* Spawn(const char* name, eng::Object* parent) {
    auto* pool = ParticlePoolManager::Instance();
    return pool ? pool->Spawn(name, parent) : nullptr;
}

void GiveBack(eng::Object* spawned) {
    if (!spawned) return;
    spawned->SetActive(false);
    if (!eng::Pools::Despawn(spawned, 0.0f, {.killTweens = true})) eng::Object::Destroy(spawned);
}

eng::Component* Play(const char* name, eng::Object* parent, bool playNow, bool autoReturn) {
    auto* pool = ParticlePoolManager::Instance();
    if (!pool) return nullptr;
    UIEffectPlayer* fx = pool->PlayParticle(name, parent, false);
    // `autoReturn` matters only together with `playNow`; otherwise the player is handed over
    // without a PlayEffect call.
    if (fx && playNow) fx->PlayEffect(autoReturn);
    return fx;
}

void PlayFor(const char* name, eng::Object* parent, double seconds, const eng::Lifetime& owner) {
    // The static cast holds because Play returns either a UIEffectPlayer or null.
    auto* fx = static_cast<UIEffectPlayer*>(Play(name, parent, false, false));
    if (!fx) return;
    // The effect may be destroyed before the time is up, so the timer keeps a checked reference,
    // not the raw pointer.
    eng::Ref<UIEffectPlayer> ref(fx);
    eng::Timers::After(seconds,
                       [ref] {
                           if (ref) ref->StopEffect(0);
                       },
                       {.owner = &owner});
}

void KeepHidden(eng::Component* player) {
    auto* fx = dynamic_cast<UIEffectPlayer*>(player);
    if (!fx) return;
    fx->PoolSetting(true, false);
    fx->GetObject().SetActive(false);
}

float Replay(eng::Component* player) {
    auto* fx = dynamic_cast<UIEffectPlayer*>(player);
    // Anything that is not an effect player gives a length of zero, so a caller waiting for the
    // cycle does not wait.
    return fx ? fx->PlayEffect(false) : 0.0f;
}

void Stop(eng::Component* player) {
    if (auto* fx = dynamic_cast<UIEffectPlayer*>(player)) fx->StopEffect(0);
}

bool IsPlaying(const eng::Component* player) {
    auto* fx = dynamic_cast<const UIEffectPlayer*>(player);
    return fx && fx->IsPlayingEffect();
}

} // namespace game::lobby_fx
