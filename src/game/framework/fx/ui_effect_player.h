#pragma once
// Interface particle effects: a player over an emitter (and its children), the lobby's holder of
// effect templates with their warm pools, and a second player that recycles itself when done.
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "engine/time/routine.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace eng {
class ParticleEmitter;
}

namespace game {

class UIEffectPlayer : public eng::Component {
public:
    bool CreatedFromPool = false;
    bool AutoReturnToPool = false;
    bool playWithChild = true;
    eng::Ref<eng::ParticleEmitter> particle;

    bool IsPlayingEffect() const;
    void PoolSetting(bool createdFromPool, bool autoReturn) {
        CreatedFromPool = createdFromPool;
        AutoReturnToPool = autoReturn;
    }
    // Plays and returns the emitter's cycle in seconds (0 without an emitter); with auto return
    // it goes back to its pool after that time.
    float PlayEffect(bool autoReturn);
    // 0 stops emitting and clears, 1 lets the living particles fade.
    virtual void StopEffect(int stopBehavior);
    void DoRecycleControl();
    void DoRecycle();

private:
    void ForEachEmitter(const std::function<void(eng::ParticleEmitter&)>& fn) const;
    static eng::Routine AutoReturn(eng::Ref<UIEffectPlayer> self, float seconds);
    eng::RoutineHandle coAutoReturn;
};

class UIParticlePlayer : public eng::Component {
public:
    bool Acting = false;
    eng::Ref<eng::ParticleEmitter> MainParticle;
    bool CreatedFromPool = false;

    virtual void Play();
    void PlayWithoutParent();
    void SoftStop();
    void HardStop();

protected:
    void OnUpdate() override { DoRecycleControl(); }
    virtual void DoRecycleControl();
    virtual void DoRecycle();
    virtual void DoStop();
};

// The lobby's interface effect templates; pools warm at creation.
class ParticlePoolManager : public eng::Component {
public:
    static constexpr const char* POOL_NAME = "ParticlePoolManager";
    static ParticlePoolManager* Instance() { return instance_.Get(); }
    // The template names of the fields, in the lobby's order.
    std::string Particle_SlotOpen = "Particle_SlotOpen", Particle_SlotClose = "Particle_SlotClose",
                Particle_SlotLoop = "Particle_SlotLoop", Particle_NotEnoughCoin = "Particle_NotEnoughCoin",
                Particle_Selected = "Particle_Selected", Particle_Install = "Particle_Install",
                Particle_Install_Completed = "Particle_Install_Completed", FX_TutoFinger = "FX_TutoFinger",
                FX_TutoArrow = "FX_TutoArrow", FX_SlotIconSelect = "FX_SlotIconSelect",
                FX_UICoinCollect = "FX_UICoinCollect", FX_UIJewelCollect = "FX_UIJewelCollect";

    // Spawns the template at (0, 0, 0) under `parent`, marked as pooled with auto return, and
    // plays it at once when asked.
    UIEffectPlayer* PlayParticle(std::string_view templateName, eng::Object* parent, bool playNow);
    UIEffectPlayer* PlayParticle(std::string_view templateName, bool playNow) {
        return PlayParticle(templateName, nullptr, playNow);
    }
    eng::Object* Spawn(std::string_view templateName, eng::Object* parent,
                       glm::vec3 localPosition = glm::vec3(0.0f));
    eng::Object* PlayAnimationEffect(std::string_view, eng::Object*) { return nullptr; }

protected:
    void OnCreated() override;

private:
    static inline eng::Static<eng::Ref<ParticlePoolManager>> instance_;
};

} // namespace game
