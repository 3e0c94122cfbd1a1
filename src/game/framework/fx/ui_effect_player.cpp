/*
 * Plays particle effects for the interface and gives their objects back when done, by despawning
 * or destroying them. An effect played through the manager is first marked as pooled, then
 * started; a countdown as long as the main emitter's duration ends in the recycle step. The second
 * kind of player has no countdown: its update checks the emitter and recycles once nothing is
 * emitted and no particle is left. For both, CreatedFromPool decides between the pool and
 * destruction, so it must be set before a recycle can happen.
 */
#include "game/framework/fx/ui_effect_player.h"

#include "engine/render/particles.h"
#include "engine/scene/pool.h"
#include "engine/scene/world.h"

#include <vector>

namespace game {

// --- UIEffectPlayer -----------------------------------------------------------------------------

void UIEffectPlayer::ForEachEmitter(const std::function<void(eng::ParticleEmitter&)>& fn) const {
    // The main emitter gates the whole walk: when it is missing, child emitters are not visited
    // either.
    if (!particle) return;
    if (!playWithChild) {
        fn(*particle);
        return;
    }
    std::vector<eng::ParticleEmitter*> all;
    GetObject().GetAllInChildren(all, true);
    for (auto* e : all)
        fn(*e);
}

// Counts living particles as well as emission, so an effect that has stopped emitting still plays
// until its last particle is gone.
bool UIEffectPlayer::IsPlayingEffect() const {
    bool playing = false;
    ForEachEmitter(
        [&](eng::ParticleEmitter& e) { playing = playing || e.IsEmitting() || e.ParticleCount() > 0; });
    return playing;
}

float UIEffectPlayer::PlayEffect(bool autoReturn) {
    if (!particle) return 0.0f;
    GetObject().SetActive(true);
    ForEachEmitter([](eng::ParticleEmitter& e) { e.Play(); });
    float seconds = particle->duration;
    if (autoReturn) {
        // Replaying starts the countdown afresh: for a 2 second effect played at 0 and again at
        // 1.5, the return comes at 3.5, not at 2.
        coAutoReturn.Stop();
        coAutoReturn = eng::StartRoutine(*this, AutoReturn(eng::Ref<UIEffectPlayer>(this), seconds));
    }
    return seconds;
}

// Static and given a Ref because the player can be destroyed during the wait; the Ref is tested
// before a member is touched.
eng::Routine UIEffectPlayer::AutoReturn(eng::Ref<UIEffectPlayer> self, float seconds) {
    co_await eng::Seconds(seconds);
    if (!self) co_return;
    // The handle is emptied first because DoRecycle stops coAutoReturn, which would otherwise be
    // this very routine while it is still running.
    self->coAutoReturn = {};
    self->DoRecycleControl();
}

void UIEffectPlayer::StopEffect(int stopBehavior) {
    ForEachEmitter([stopBehavior](eng::ParticleEmitter& e) { e.Stop(stopBehavior == 0); });
    DoRecycleControl();
}

void UIEffectPlayer::DoRecycleControl() {
    if (IsPlayingEffect()) ForEachEmitter([](eng::ParticleEmitter& e) { e.Stop(true); });
    DoRecycle();
}

void UIEffectPlayer::DoRecycle() {
    if (!CreatedFromPool) {
        GetObject().Destroy();
        return;
    }
    // A recycle asked for early, through StopEffect, can find the countdown still pending; left
    // alone, it would later recycle an object already returned or in use again.
    coAutoReturn.Stop();
    ForEachEmitter([](eng::ParticleEmitter& e) { e.Stop(true); });
    eng::Pools::Despawn(&GetObject());
}

// --- UIParticlePlayer ---------------------------------------------------------------------------

void UIParticlePlayer::Play() {
    Acting = true;
    if (MainParticle) MainParticle->Play();
}

void UIParticlePlayer::PlayWithoutParent() {
    if (MainParticle) MainParticle->GetObject().SetParent(nullptr, true);
    Play();
}

// Only ends emission; the object goes back from a later update, when the last particle has died.
void UIParticlePlayer::SoftStop() {
    if (Acting) DoStop();
}

void UIParticlePlayer::HardStop() {
    if (!Acting) return;
    DoStop();
    DoRecycle();
}

void UIParticlePlayer::DoStop() {
    if (MainParticle) MainParticle->Stop(false);
}

// A player that was never played is not playing either: it goes back as well.
void UIParticlePlayer::DoRecycleControl() {
    if (!MainParticle) return;
    if (!MainParticle->IsEmitting() && MainParticle->ParticleCount() == 0) DoRecycle();
}

void UIParticlePlayer::DoRecycle() {
    if (!CreatedFromPool) {
        GetObject().Destroy();
        return;
    }
    if (MainParticle) MainParticle->Stop(true);
    Acting = false;
    GetObject().SetParent(nullptr, true);
    eng::Pools::Despawn(&GetObject());
}

// --- ParticlePoolManager ------------------------------------------------------------------------

void ParticlePoolManager::OnCreated() {
    instance_ = this;
    eng::Object* group = eng::Object::Create(POOL_NAME, &GetObject());
    eng::Pool& pool = eng::Pools::Create(POOL_NAME, *group);
    // The coin flight keeps eight ready; the slot effects and the finger one each.
    const std::pair<const std::string*, int> warm[] = {{&Particle_SlotOpen, 1}, {&Particle_SlotClose, 1},
                                                       {&Particle_SlotLoop, 1}, {&Particle_NotEnoughCoin, 1},
                                                       {&FX_TutoFinger, 1},     {&FX_SlotIconSelect, 1},
                                                       {&FX_UICoinCollect, 8}};
    for (auto [name, count] : warm) {
        if (eng::World::HasTemplate(*name))
            pool.Preload(*name, count);
        else
            eng::World::ReportException("[ParticlePoolManager] no template " + *name);
    }
}

eng::Object* ParticlePoolManager::Spawn(std::string_view templateName, eng::Object* parent,
                                        glm::vec3 localPosition) {
    eng::Pool* pool = eng::Pools::Require(POOL_NAME);
    return pool ? pool->Spawn(templateName, parent, localPosition) : nullptr;
}

UIEffectPlayer* ParticlePoolManager::PlayParticle(std::string_view templateName, eng::Object* parent,
                                                  bool playNow) {
    eng::Object* made = Spawn(templateName, parent);
    if (!made) return nullptr;
    auto* player = made->Get<UIEffectPlayer>();
    if (!player) {
        eng::World::ReportException("[ParticlePoolManager] " + std::string(templateName) +
                                    " has no UIEffectPlayer");
        return nullptr;
    }
    // Must come before playing: with CreatedFromPool still false, the recycle would destroy the
    // pooled object instead of despawning it.
    player->PoolSetting(true, true);
    if (playNow) player->PlayEffect(true);
    return player;
}

} // namespace game
