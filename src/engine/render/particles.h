#pragma once
// A particle emitter drawn as sprites, driven by scaled game time. Its randomness is its own
// (seeded per emitter), so effects never move the game's dice.
#include "engine/render/graphic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SpriteFrame;
class Texture;

class ParticleEmitter : public Graphic {
public:
    ParticleEmitter() { raycastTarget = false; }

    // --- emission ---
    float rate = 10.0f;    // particles a second while emitting
    int burst = 0;         // particles at the start of each cycle
    float duration = 1.0f; // seconds of one cycle
    bool loop = true;      // false: one cycle, then the emitter falls silent
    bool playOnEnable = true;
    bool worldSpace = true; // false: particles move with the emitter
    int maxParticles = 400;
    // --- each particle ---
    float lifetime = 1.0f, lifetimeSpread = 0.0f; // seconds, +- spread
    float speed = 2.0f, speedSpread = 0.0f;       // units a second
    float angle = 90.0f;                          // degrees, 0 is +x, counter-clockwise
    float angleSpread = 360.0f;                   // the whole arc around `angle`
    glm::vec2 gravity{0.0f, 0.0f};                // units a second squared
    float startSize = 0.3f, endSize = 0.0f;       // local units
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float spin = 0.0f;      // degrees a second, random sign
    std::uint64_t seed = 0; // 0: from the emitter's id

    // A missing sprite is reported, like any sprite.
    void SetSprite(std::string_view name);
    const std::string& SpriteName() const { return spriteName_; }

    void Play();                   // restarts the cycle (and its burst)
    void Stop(bool clear = false); // no new particles; `clear` removes the living ones too
    bool IsEmitting() const { return emitting_; }
    std::size_t ParticleCount() const { return particles_.size(); }
    // Advances by `seconds` of game time (OnUpdate calls it with the frame's delta).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { Advance(Time()); }
    void Emit(DrawList& list) const override;
    void LocalBounds(glm::vec2& min, glm::vec2& max) const override;

private:
    struct Particle {
        glm::vec2 position, velocity;
        float age, life, rotation, spin;
    };
    static float Time();
    float Random01();
    void Spawn(int count);
    std::vector<Particle> particles_;
    std::string spriteName_;
    const SpriteFrame* frame_ = nullptr;
    std::shared_ptr<Texture> pixels_; // the frame's page, held while this emitter has the frame
    float clock_ = 0.0f, owed_ = 0.0f;
    std::uint64_t state_ = 0;
    bool emitting_ = false;
};

} // namespace eng
