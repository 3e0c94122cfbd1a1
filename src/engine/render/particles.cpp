/*
 * Simulates particles and draws each living one as a turned, tinted quad of one sprite. Play
 * starts a cycle, Advance moves and ages the particles and turns elapsed time into calls of Spawn,
 * and Emit reads the state without changing it. Positions are world units or the emitter's local
 * units, depending on worldSpace; Spawn and Emit must agree on this, so switching it while
 * particles live reinterprets their positions.
 */
#include "engine/render/particles.h"

#include "engine/render/draw_list.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

float ParticleEmitter::Time() { return eng::Time::Delta(); }

void ParticleEmitter::SetSprite(std::string_view name) {
    spriteName_ = std::string(name);
    frame_ = name.empty() ? nullptr : SpriteAtlas::Find(name);
    pixels_ = frame_ ? SpriteAtlas::Pixels(*frame_) : nullptr;
}

float ParticleEmitter::Random01() {
    // Seeded at the first draw; a later change of seed has no effect. The lowest bit is forced on
    // because a xorshift state of 0 would stay 0.
    if (state_ == 0) state_ = (seed ? seed : Id() * 0x9E3779B97F4A7C15ull) | 1;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() { Stop(true); }

void ParticleEmitter::Play() {
    emitting_ = true;
    clock_ = 0.0f;
    owed_ = 0.0f;
    Spawn(burst);
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter::Spawn(int count) {
    glm::vec2 origin{0.0f};
    glm::mat3 toWorld = GetObject().WorldMatrix();
    if (worldSpace) origin = Apply(toWorld, {0.0f, 0.0f});
    // Local particles need no turn here, since the object's matrix turns them when they are drawn.
    float turn = worldSpace ? GetObject().WorldRotation() : 0.0f;
    // Spawns beyond the limit are dropped, not put off: Advance has already taken them out of
    // owed_.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The spread is the whole arc: angle 90 with spread 60 gives 60 to 120 degrees.
        float a = (angle + turn + (Random01() - 0.5f) * angleSpread) * kDegToRad;
        float v = std::max(0.0f, speed + (Random01() * 2.0f - 1.0f) * speedSpread);
        // The floor keeps Emit's division of age by life away from 0.
        float life = std::max(0.01f, lifetime + (Random01() * 2.0f - 1.0f) * lifetimeSpread);
        float rot = Random01() * 360.0f;
        float sp = spin * (Random01() < 0.5f ? -1.0f : 1.0f);
        particles_.push_back({origin, glm::vec2(std::cos(a), std::sin(a)) * v, 0.0f, life, rot, sp});
    }
}

void ParticleEmitter::Advance(float dt) {
    if (dt <= 0.0f) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removal comes before spawning, which frees room under maxParticles; new particles first move
    // at the next Advance.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    float step = dt;
    // A single cycle emits just for the time it has left: at 0.95 of 1 second, a step of 0.1
    // counts as 0.05.
    if (!loop) step = std::min(dt, std::max(0.0f, duration - clock_));
    owed_ += rate * step;
    // The fraction is carried over: 10 a second at steps of 0.016 owes 0.16 each time, so the
    // first particle comes at the seventh step.
    int n = static_cast<int>(owed_);
    owed_ -= static_cast<float>(n);
    Spawn(n);
    clock_ += dt;
    if (duration > 0.0f && clock_ >= duration) {
        if (loop) {
            // Keeps the overshoot for the next cycle. A step longer than several cycles still
            // gives one burst.
            clock_ = std::fmod(clock_, duration);
            Spawn(burst);
        } else {
            emitting_ = false;
        }
    }
}

// Without an area the hit test fails, so an emitter takes no taps even with raycastTarget on.
void ParticleEmitter::LocalBounds(glm::vec2& lo, glm::vec2& hi) const { lo = hi = {0.0f, 0.0f}; }

void ParticleEmitter::Emit(DrawList& list) const {
    if (!frame_ || !frame_->page || !pixels_ || particles_.empty()) return;
    const SpriteFrame& f = *frame_;
    const glm::vec4 uvs = f.Uv(pixels_->Width(), pixels_->Height());
    glm::vec2 uvLo{uvs.x, uvs.y}, uvHi{uvs.z, uvs.w};
    glm::vec2 uv[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
    // World-space particles are stored in world units: map them through the emitter's inverse.
    glm::mat3 toLocal = worldSpace ? glm::inverse(GetObject().WorldMatrix()) : glm::mat3(1.0f);
    float aspect = f.h > 0 ? static_cast<float>(f.w) / static_cast<float>(f.h) : 1.0f;
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        float size = startSize + (endSize - startSize) * t;
        if (size <= 0.0f) continue;
        Color c = Mix(startColor, endColor, t);
        c.r *= color.r;
        c.g *= color.g;
        c.b *= color.b;
        c.a *= color.a * list.alpha;
        if (c.a <= 0.0f) continue;
        glm::vec2 centre = worldSpace ? Apply(toLocal, p.position) : p.position;
        float r = p.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        // The size applies along ay; ax is stretched by the aspect to keep the sprite's
        // proportions.
        glm::vec2 ax = glm::vec2(cs, sn) * (size * aspect * 0.5f), ay = glm::vec2(-sn, cs) * (size * 0.5f);
        glm::vec2 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
        list.Quad(pixels_.get(), corners, uv, c);
    }
}

} // namespace eng
