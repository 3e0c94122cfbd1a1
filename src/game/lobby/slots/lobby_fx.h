#pragma once
// The lobby's pooled interface effects, reached through their template names. The effect player
// is handed around as a plain component so that screens built on the window base (which names an
// effect interface of its own) can use the pool without seeing the player's class.
#include "engine/scene/object.h"

#include <string>

namespace game::lobby_fx {

// Template names as the lobby's particle pool holds them.
inline constexpr const char* kSlotOpen = "Particle_SlotOpen";
inline constexpr const char* kSlotClose = "Particle_SlotClose";
inline constexpr const char* kSlotLoop = "Particle_SlotLoop";
inline constexpr const char* kNotEnoughCoin = "Particle_NotEnoughCoin";
inline constexpr const char* kSelected = "Particle_Selected";
inline constexpr const char* kInstall = "Particle_Install";
inline constexpr const char* kInstallCompleted = "Particle_Install_Completed";
inline constexpr const char* kTutoFinger = "FX_TutoFinger";
inline constexpr const char* kSlotIconSelect = "FX_SlotIconSelect";

bool HasPool();
// An object spawned from the pool at the local origin under `parent`; null without a pool.
eng::Object* Spawn(const char* name, eng::Object* parent);
// Hides a spawned object and returns it to its pool, its tweens ended; one from no pool is
// destroyed.
void GiveBack(eng::Object* spawned);
// The effect player, spawned and marked pooled; played at once when asked (returning by itself
// after its cycle when `autoReturn`).
eng::Component* Play(const char* name, eng::Object* parent, bool playNow, bool autoReturn);
// Spawned without starting (the template plays on activation) and stopped, cleared and returned
// after `seconds`, or earlier with `owner`.
void PlayFor(const char* name, eng::Object* parent, double seconds, const eng::Lifetime& owner);
// Marks a spawned player as taken from the pool and not returning by itself, and hides it.
void KeepHidden(eng::Component* player);
// Plays a kept player once more (its cycle in seconds), or stops and returns one.
float Replay(eng::Component* player);
void Stop(eng::Component* player);
bool IsPlaying(const eng::Component* player);

} // namespace game::lobby_fx
