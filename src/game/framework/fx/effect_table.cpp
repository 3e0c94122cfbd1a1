/*
 * Holds a table of named effects and builds an object tree from a row of it. BuildEffect picks a
 * builder by the row's kind; the builder adds layers under the root and writes tracks for them
 * into a clip, AddSlots adds the row's own pictures, and an animator takes the finished clip at
 * the end. Layers, tracks and slots meet only through their path strings, so a renamed layer needs
 * its tracks renamed too. The table is built once and shared, and the registered templates come
 * back to it by name.
 */
#include "game/framework/fx/effect_table.h"

#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "game/framework/fx/bezier_move_tween.h"
#include "game/framework/fx/ui_effect_player.h"
#include "game/framework/util/game_utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

namespace game {

namespace {

using eng::Ease;
using V3 = eng::Keyframe<glm::vec3>;
using F1 = eng::Keyframe<float>;

// The block colours, and the warm tones the rest of the effects are drawn in.
constexpr unsigned kRed = 0xe8413c, kOrange = 0xf7862a, kYellow = 0xfcd22e, kGreen = 0x5cc23a,
                   kBlue = 0x2f9be8, kViolet = 0x9b4fd6, kPink = 0xf76fb6;
constexpr unsigned kGold = 0xffb52e, kAmber = 0xff9a1f, kEmber = 0xff6a2a, kCream = 0xffd98a,
                   kHoney = 0xffa83a;

// Axes of the hexagonal board: up, and the two diagonals through the side neighbours.
constexpr float kUp = 90.0f, kRightUp = 31.5f, kLeftUp = 148.5f;
// A beam's length: past the board's edges from any cell.
constexpr float kBeamLength = 24.0f;

// Native sizes of the effect pictures, in board units.
constexpr float kGlowNative = 1.0f, kBurstNative = 1.5f, kRingNative = 1.5f, kStreakNative = 2.0f;

// The z scale stays 1, so the flat pictures grow only in their plane.
glm::vec3 S(float s) { return {s, s, 1.0f}; }
glm::vec3 S(float x, float y) { return {x, y, 1.0f}; }

// Moves each channel the given share of its way to white: 0.4 with a share of 0.5 becomes 0.7. The
// alpha of `c` is dropped; the argument replaces it.
eng::Color Mix(eng::Color c, float towardsWhite, float alpha = 1.0f) {
    return {c.r + (1.0f - c.r) * towardsWhite, c.g + (1.0f - c.g) * towardsWhite,
            c.b + (1.0f - c.b) * towardsWhite, alpha};
}

// The name is also the path by which clip tracks and Find reach the layer, so it has to be unique
// among its siblings.
eng::Object* Layer(eng::Object& root, const char* name) { return eng::Object::Create(name, &root); }

// Effect pictures lie over things that can be touched, so each one is taken out of ray hits here.
eng::Sprite* Picture(eng::Object& o, const char* sprite, eng::Color color) {
    auto* s = o.Add<eng::Sprite>();
    if (sprite) s->SetSprite(sprite); // none: the caller sets it
    s->color = color;
    s->raycastTarget = false;
    return s;
}

// The settings of one emitter. By default it gives a single puff of 10 and no steady rate. Callers
// name only what differs, and C++ wants those names in the order in which the fields are declared
// here, so moving a field breaks the initialisers below.
struct Spray {
    const char* sprite = "fx_sparkle";
    int burst = 10;
    float rate = 0.0f;
    float life = 0.5f, lifeSpread = 0.0f;
    float speed = 1.0f, speedSpread = 0.0f;
    float angle = 90.0f, arc = 360.0f;
    glm::vec2 gravity{0.0f, 0.0f};
    float startSize = 0.3f, endSize = 0.0f;
    eng::Color from{1, 1, 1, 1}, to{1, 1, 1, 0};
    float spin = 0.0f;
    bool loop = false;
    float duration = 0.5f;
};

// Copies the settings one by one; a field added to Spray has no effect until it is copied here as
// well.
eng::ParticleEmitter* Emitter(eng::Object& root, const char* name, const Spray& p) {
    eng::Object* o = Layer(root, name);
    auto* e = o->Add<eng::ParticleEmitter>();
    e->SetSprite(p.sprite);
    e->burst = p.burst;
    e->rate = p.rate;
    e->loop = p.loop;
    e->duration = p.duration;
    e->lifetime = p.life;
    e->lifetimeSpread = p.lifeSpread;
    e->speed = p.speed;
    e->speedSpread = p.speedSpread;
    e->angle = p.angle;
    e->angleSpread = p.arc;
    e->gravity = p.gravity;
    e->startSize = p.startSize;
    e->endSize = p.endSize;
    e->startColor = p.from;
    e->endColor = p.to;
    e->spin = p.spin;
    return e;
}

// A soft halo that blooms and fades over the whole life.
void Bloom(eng::Object& root, eng::Clip& clip, eng::Color c, float s, float t, float peak = 1.6f) {
    // BuildEffect later looks for the name "Glow" to find the place where the slot pictures go.
    // The scales divide by the picture's native size: s = 1.5 with the usual peak of 1.6 runs from
    // 0.75 over 2.4 to 2.76.
    Picture(*Layer(root, "Glow"), "fx_glow", Mix(c, 0.1f));
    float k = s / kGlowNative;
    clip.Scale("Glow",
               {{0.0f, S(k * 0.5f)}, {t * 0.25f, S(k * peak), Ease::OutQuad}, {t, S(k * peak * 1.15f)}});
    clip.Alpha("Glow", {{0.0f, 1.0f}, {t * 0.6f, 0.85f}, {t, 0.0f, Ease::InQuad}});
}

// A white-hot heart over the flash that shrinks away before the halo does.
void HotCore(eng::Object& root, eng::Clip& clip, eng::Color c, float s, float t) {
    // Both tracks end at three quarters of the life, while the halo's run on to the end.
    Picture(*Layer(root, "Core"), "fx_glow", Mix(c, 0.85f));
    float k = s / kGlowNative;
    clip.Scale("Core", {{0.0f, S(k * 0.3f)}, {t * 0.15f, S(k), Ease::OutQuad}, {t * 0.75f, S(k * 0.25f)}});
    clip.Alpha("Core", {{0.0f, 1.0f}, {t * 0.35f, 1.0f}, {t * 0.75f, 0.0f}});
}

// Speed, gravity and particle size all grow with `s`, so the spray keeps its shape whether the row
// is 1.5 board units or 260 canvas units large. The life of 0.85 t plus the spread of 0.1 t stays
// below t, so sparks born in the burst are gone before the effect ends.
void Sparks(eng::Object& root, eng::Color c, float s, float t, int count, float speed = 2.4f) {
    Emitter(root, "Sparks",
            {.burst = count,
             .life = t * 0.85f,
             .lifeSpread = t * 0.1f,
             .speed = s * speed,
             .speedSpread = s * speed * 0.4f,
             .gravity = {0.0f, -s * 2.0f},
             .startSize = s * 0.55f,
             .endSize = s * 0.12f,
             .from = Mix(c, 0.15f),
             .to = Mix(c, 0.0f, 0.0f),
             .spin = 240.0f,
             .duration = t});
}

// The puffs swell from 0.4 s to 0.75 s as they fade, and no gravity pulls them. Their colour is
// fixed, so the row's tint does not reach them.
void Dust(eng::Object& root, float s, float t, int count, float speed) {
    Emitter(root, "Dust",
            {.sprite = "fx_smoke",
             .burst = count,
             .life = t,
             .speed = s * speed,
             .speedSpread = s * speed * 0.5f,
             .startSize = s * 0.4f,
             .endSize = s * 0.75f,
             .from = {1.0f, 0.97f, 0.9f, 0.55f},
             .to = {1.0f, 0.95f, 0.85f, 0.0f},
             .spin = 60.0f,
             .duration = t});
}

// --- the kinds -------------------------------------------------------------------------------------

void BuildBurst(eng::Object& root, eng::Clip& clip, const EffectRow& row, eng::Color c) {
    // A flash with a halo behind it, a bright heart and sparks. It is the one full builder that
    // also makes the slot pictures pop.
    float s = row.size, t = row.life;
    Bloom(root, clip, c, s, t);
    // The slot pictures (a new block) pop inside the flash.
    for (const SpriteSlot& slot : row.slots) {
        // The part before the first slash, or the whole path when there is none:
        // "BlockRocet/Rocet" gives "BlockRocet". The object does not exist yet, since AddSlots
        // runs after the builder; the track refers to it by name only.
        std::string top = std::string(slot.path).substr(0, std::string(slot.path).find('/'));
        float k = slot.scale;
        // The slot's own scale is the resting value. With t = 0.5 and k = 1 the picture starts at
        // 0.55, overshoots to 1.15 at 0.175 s and rests at 1 from 0.35 s.
        clip.Scale(top, {{0.0f, S(k * 0.55f)}, {t * 0.35f, S(k * 1.15f), Ease::OutBack}, {t * 0.7f, S(k)}});
    }
    Picture(*Layer(root, "Flash"), "fx_burst", Mix(c, 0.1f));
    // A row size of 1.5 equals the picture's native size and gives a top scale of 1; a size of 1.8
    // gives 1.2.
    float k = s / kBurstNative;
    clip.Scale("Flash", {{0.0f, S(k * 0.2f)}, {t * 0.22f, S(k), Ease::OutBack}, {t, S(k * 0.7f)}});
    clip.Rotation("Flash", {{0.0f, {0, 0, 0}}, {t, {0, 0, 40.0f}}});
    clip.Alpha("Flash", {{0.0f, 1.0f}, {t * 0.45f, 1.0f}, {t, 0.0f, Ease::InQuad}});
    HotCore(root, clip, c, s * 0.8f, t);
    // A count of 0 in the row leaves the number to the builder, here 10. The other builders treat
    // 0 the same way with defaults of their own.
    Sparks(root, c, s, t, row.count ? row.count : 10);
}

// Chips thrown out and pulled down hard, over a small halo and a little dust. `row.shard` is read
// as a string at once, so a row of this kind must name a picture; a null pointer is not allowed
// here.
void BuildShards(eng::Object& root, eng::Clip& clip, const EffectRow& row, eng::Color c) {
    float s = row.size, t = row.life;
    // Paper chips are white: they take the row's colour; coloured chips keep their own.
    bool neutral = std::string_view(row.shard) == "fx_shard_paper";
    Bloom(root, clip, c, s, t, 1.3f);
    HotCore(root, clip, c, s * 0.6f, t * 0.8f);
    Dust(root, s, t, 3, 0.5f);
    // Life and spread add up to exactly t, so the longest-lived chip of the burst ends with the
    // effect. Gravity is 11 s against a speed of 3 s, which turns the upward chips back early: at
    // size 1.1 that is 12.1 against 3.3, so one going straight up at the base speed turns after
    // about 0.27 s.
    Emitter(root, "Shards",
            {.sprite = row.shard,
             .burst = row.count ? row.count : 8,
             .life = t * 0.95f,
             .lifeSpread = t * 0.05f,
             .speed = s * 3.0f,
             .speedSpread = s * 1.2f,
             .angle = 90.0f,
             .arc = 300.0f,
             .gravity = {0.0f, -s * 11.0f},
             .startSize = s * 0.3f,
             .endSize = s * 0.22f,
             .from = neutral ? Mix(c, 0.2f) : eng::Color{1, 1, 1, 1},
             .to = neutral ? Mix(c, 0.2f, 0.15f) : eng::Color{1, 1, 1, 0.15f},
             .spin = 540.0f,
             .duration = t});
    Sparks(root, c, s * 0.8f, t, 4, 1.6f);
}

// A line of light through the cell in both directions, with a bright head at each end. `row.angle`
// counts from +x, counter-clockwise, and gives the direction of the "Up" half.
void BuildBeam(eng::Object& root, eng::Clip& clip, const EffectRow& row, eng::Color c) {
    float s = row.size, t = row.life;
    // An angle of 90 needs no turn; 31.5 gives -58.5 and 148.5 gives 58.5.
    float rot = row.angle - 90.0f; // the pictures run along +y
    Bloom(root, clip, c, s * 1.2f, t);
    // This layer carries the whole turn, so the beam, its core and the heads below it are laid out
    // as if the line ran straight up.
    eng::Object* axis = Layer(root, "Axis");
    axis->SetLocalEuler({0, 0, rot});
    auto* beam = Picture(*Layer(*axis, "Beam"), "fx_beam", c);
    // The length comes from `size` and not from a scale; sliced drawing keeps the picture's
    // borders unstretched at this length.
    beam->drawMode = eng::SpriteDrawMode::Sliced;
    beam->size = {s * 1.6f, kBeamLength};
    auto* core = Picture(*Layer(*axis, "Core"), "fx_beam", Mix(c, 0.85f));
    core->drawMode = eng::SpriteDrawMode::Sliced;
    core->size = {s * 0.6f, kBeamLength};
    // The y scale shoots from 0.02 to full length in the first 0.3 t. After that the length holds
    // and the x scale closes to 0, so the beam thins out instead of pulling back.
    clip.Scale("Axis/Beam", {{0.0f, S(0.4f, 0.02f)},
                             {t * 0.3f, S(1.0f, 1.0f), Ease::OutCubic},
                             {t * 0.6f, S(0.8f, 1.0f)},
                             {t, S(0.0f, 1.0f), Ease::InQuad}});
    clip.Scale("Axis/Core", {{0.0f, S(0.6f, 0.02f)},
                             {t * 0.3f, S(1.0f, 1.0f), Ease::OutCubic},
                             {t * 0.85f, S(0.0f, 1.0f), Ease::InQuad}});
    clip.Alpha("Axis/Beam", {{0.0f, 1.0f}, {t * 0.6f, 0.9f}, {t, 0.0f}});
    // Bright heads run out both ways and leave the board.
    const float half = kBeamLength * 0.5f, k = s * 0.9f / kStreakNative * 1.6f;
    // `half` is 12, half of kBeamLength, and it is also how far the heads travel from the centre.
    // At size 0.9 their full scale k is 0.9 * 0.9 / 2 * 1.6 = 0.648.
    for (int side = 0; side < 2; ++side) {
        const char* name = side == 0 ? "HeadA" : "HeadB";
        float dir = side == 0 ? 1.0f : -1.0f;
        eng::Object* head = Layer(*axis, name);
        // The streak picture lies along x, as BuildStreak's use of plain angles shows, so a
        // quarter turn lines it up with the axis; the opposite sign makes the second head face the
        // other way.
        head->SetLocalEuler({0, 0, dir * 90.0f});
        Picture(*head, "fx_streak", Mix(c, 0.5f));
        std::string path = std::string("Axis/") + name;
        // The heads arrive at 0.8 t and are fading from 0.7 t on. With a life of 0.6 they cover
        // the 12 units in 0.48 s.
        clip.Position(path, {{0.0f, {0, 0, 0}}, {t * 0.8f, {0, dir * half, 0}, Ease::InQuad}});
        clip.Scale(path, {{0.0f, S(k * 0.5f)}, {t * 0.2f, S(k)}});
        clip.Alpha(path, {{0.0f, 1.0f}, {t * 0.7f, 1.0f}, {t, 0.0f}});
    }
    // Rocket halves fly with the heads; the whole rocket fades as it splits.
    glm::vec2 along{std::cos(glm::radians(row.angle)), std::sin(glm::radians(row.angle))};
    for (const SpriteSlot& slot : row.slots) {
        std::string path = slot.path;
        // The slot's role is read from the end of its path: "BlockRocetUp" and "BlockRocetDown"
        // fly, while any other slot counts as the whole rocket and is gone after 0.15 t. Renaming
        // a slot in the table changes its motion.
        bool up = path.ends_with("Up"), down = path.ends_with("Down");
        if (!up && !down) {
            clip.Alpha(path, {{0.0f, 1.0f}, {t * 0.15f, 0.0f}});
            continue;
        }
        glm::vec2 to = along * (up ? half : -half);
        // Slots hang from the root and not from "Axis", so their target has to be turned here. At
        // 31.5 degrees the upper half goes to about (10.2, 6.3) and the lower one to the opposite
        // point.
        clip.Position(path, {{0.0f, {0, 0, 0}}, {t * 0.8f, {to.x, to.y, 0}, Ease::InQuad}});
        // AddSlots sets no rotation, so this single key is what holds the half at the beam's
        // angle.
        clip.Rotation(path, {{0.0f, {0, 0, rot}}});
        clip.Alpha(path, {{0.0f, 1.0f}, {t * 0.7f, 1.0f}, {t, 0.0f}});
    }
    // This "Core" is a child of the root; the beam's own is "Axis/Core", so the two sets of tracks
    // do not meet.
    HotCore(root, clip, c, s * 1.2f, t);
    Sparks(root, c, s, t, row.count ? row.count : 12, 3.0f);
}

// A shock wave: two rings opening one after the other over a halo, dust and sparks. The halo is
// made here instead of by Bloom because its curve differs, but it keeps the name "Glow" that
// BuildEffect searches for.
void BuildRing(eng::Object& root, eng::Clip& clip, const EffectRow& row, eng::Color c) {
    float s = row.size, t = row.life;
    Picture(*Layer(root, "Glow"), "fx_glow", Mix(c, 0.15f));
    float g = s / kGlowNative;
    clip.Scale("Glow", {{0.0f, S(g * 0.4f)}, {t * 0.25f, S(g * 1.2f), Ease::OutQuad}, {t, S(g * 1.3f)}});
    clip.Alpha("Glow", {{0.0f, 1.0f}, {t * 0.3f, 0.6f}, {t, 0.0f}});
    Dust(root, s * 0.6f, t, 6, 1.0f);
    // At size 3.6 the first ring reaches a scale of 2.4 at 0.55 t and then creeps on to 2.64.
    float k = s / kRingNative;
    Picture(*Layer(root, "Ring"), "fx_ring", Mix(c, 0.55f));
    clip.Scale("Ring", {{0.0f, S(k * 0.15f)}, {t * 0.55f, S(k), Ease::OutCubic}, {t, S(k * 1.1f)}});
    clip.Alpha("Ring", {{0.0f, 1.0f}, {t * 0.55f, 0.8f}, {t, 0.0f}});
    Picture(*Layer(root, "Ring2"), "fx_ring", c);
    // The two equal keys hold the second ring small until 0.15 t, and its alpha is 0 for the same
    // time. With a life of 0.7 it starts to show after 0.105 s and has opened to 0.8 k by 0.525 s.
    clip.Scale("Ring2", {{0.0f, S(k * 0.1f)},
                         {t * 0.15f, S(k * 0.1f)},
                         {t * 0.75f, S(k * 0.8f), Ease::OutCubic},
                         {t, S(k * 0.85f)}});
    clip.Alpha("Ring2", {{0.0f, 0.0f}, {t * 0.15f, 0.0f}, {t * 0.2f, 1.0f}, {t, 0.0f}});
    Sparks(root, c, s * 0.5f, t, row.count ? row.count : 16, 2.2f);
}

// The count chooses between two different looks: exactly 1 makes a trail for a moving object, any
// other number makes a star of streaks running outwards.
void BuildStreak(eng::Object& root, eng::Clip& clip, const EffectRow& row, eng::Color c) {
    float s = row.size, t = row.life;
    int n = row.count ? row.count : 6;
    if (n == 1) {
        // A trail: the head stays at the origin, the tail behind it flickers; twinkles are left
        // behind in the world as the holder moves.
        eng::Object* tail = Layer(root, "Streak0");
        tail->SetLocalEuler({0, 0, row.angle});
        Picture(*tail, "fx_streak", Mix(c, 0.5f, 0.9f));
        // The trail's length follows the row size: 1.4 over the native 2 gives a scale of 0.7.
        float k = s / kStreakNative;
        if (row.loop) {
            // First and last keys are equal, so the flicker has no jump where the clip starts
            // again. The looping branches of the other builders keep to this too.
            clip.Scale("Streak0", {{0.0f, S(k, k)}, {t * 0.5f, S(k * 0.85f, k * 0.9f)}, {t, S(k, k)}});
            clip.Alpha("Streak0", {{0.0f, 0.9f}, {t * 0.5f, 0.7f}, {t, 0.9f}});
        } else {
            // The single play shoots out in x from 0.2 k to k, then loses half its height while it
            // fades. For size 1.2 and life 0.4, k is 0.6 and full length comes at 0.12 s.
            clip.Scale("Streak0",
                       {{0.0f, S(k * 0.2f, k)}, {t * 0.3f, S(k, k), Ease::OutCubic}, {t, S(k, k * 0.5f)}});
            clip.Alpha("Streak0", {{0.0f, 1.0f}, {t * 0.5f, 1.0f}, {t, 0.0f}});
        }
        // With 24 a second living about 0.45 s, some 11 are alive at a time. This spray loops
        // whatever the row's own loop flag says.
        Emitter(root, "Twinkles",
                {.burst = 0,
                 .rate = 24.0f,
                 .life = 0.45f,
                 .lifeSpread = 0.1f,
                 .speed = s * 0.3f,
                 .startSize = s * 0.22f,
                 .from = Mix(c, 0.8f),
                 .to = Mix(c, 0.2f, 0.0f),
                 .spin = 200.0f,
                 .loop = true,
                 .duration = t});
        // The trail has no "Glow" layer, so BuildEffect's reordering finds nothing and slot
        // pictures stay where AddSlots puts them, after the layers.
        return;
    }
    Bloom(root, clip, c, s * 0.6f, t);
    // Works out to half of s, so the picture with its native length of 2 comes out s long: size
    // 2.4 gives a scale of 1.2.
    float k = s * 0.5f / kStreakNative * 2.0f;
    for (int i = 0; i < n; ++i) {
        // Spreads the streaks evenly round the circle from the row's angle: six from 90 stand at
        // 90, 150, 210, 270, 330 and 390, the last being the same as 30.
        float a = row.angle + 360.0f * static_cast<float>(i) / static_cast<float>(n);
        glm::vec2 d{std::cos(glm::radians(a)), std::sin(glm::radians(a))};
        std::string name = "Streak" + std::to_string(i);
        eng::Object* o = Layer(root, name.c_str());
        o->SetLocalEuler({0, 0, a});
        Picture(*o, "fx_streak", Mix(c, 0.25f));
        // The centre of each streak moves along its own direction from 0.05 s to 0.5 s by 0.6 t,
        // then drifts on to 0.6 s. At size 2.4 these distances are 0.12, 1.2 and 1.44.
        clip.Position(name, {{0.0f, {d.x * s * 0.05f, d.y * s * 0.05f, 0}},
                             {t * 0.6f, {d.x * s * 0.5f, d.y * s * 0.5f, 0}, Ease::OutCubic},
                             {t, {d.x * s * 0.6f, d.y * s * 0.6f, 0}}});
        clip.Scale(name, {{0.0f, S(k * 0.2f, k * 0.6f)}, {t * 0.2f, S(k, k)}, {t, S(k * 0.5f, k * 0.6f)}});
        clip.Alpha(name, {{0.0f, 1.0f}, {t * 0.5f, 1.0f}, {t, 0.0f}});
    }
    HotCore(root, clip, c, s * 0.4f, t);
    Sparks(root, c, s * 0.5f, t, 8, 2.0f);
}

// A halo with twinkles that rise, since their gravity points up, unlike that of Sparks. A looping
// row breathes between two halo sizes; a single play swells once and fades to nothing.
void BuildSparkle(eng::Object& root, eng::Clip& clip, const EffectRow& row, eng::Color c) {
    float s = row.size, t = row.life;
    Picture(*Layer(root, "Glow"), "fx_glow", Mix(c, 0.1f));
    float g = s * 1.1f / kGlowNative;
    if (row.loop) {
        clip.Scale("Glow",
                   {{0.0f, S(g)}, {t * 0.5f, S(g * 1.2f), Ease::InOutSine}, {t, S(g), Ease::InOutSine}});
        clip.Alpha("Glow", {{0.0f, 0.5f}, {t * 0.5f, 0.8f, Ease::InOutSine}, {t, 0.5f, Ease::InOutSine}});
    } else {
        clip.Scale("Glow", {{0.0f, S(g * 0.6f)}, {t * 0.3f, S(g * 1.2f), Ease::OutQuad}, {t, S(g * 1.3f)}});
        clip.Alpha("Glow", {{0.0f, 0.85f}, {t * 0.4f, 0.7f}, {t, 0.0f}});
    }
    int n = row.count ? row.count : 8;
    // A single play throws half its count at once, rounded down, and the rest at a steady rate
    // during the first 0.6 t. Count 14 with life 0.8 means 7 at the start, then 17.5 a second for
    // 0.48 s, about 8 more. A looping row starts with one and lives on the rate, so it has no
    // thick puff at its beginning.
    Emitter(root, "Twinkles",
            {.burst = row.loop ? 1 : n / 2,
             .rate = static_cast<float>(n) / t,
             .life = std::min(0.7f, t * 0.8f),
             .lifeSpread = 0.1f,
             .speed = s * 0.35f,
             .speedSpread = s * 0.15f,
             .gravity = {0.0f, s * 0.6f},
             .startSize = s * 0.42f,
             .endSize = s * 0.05f,
             .from = Mix(c, 0.6f),
             .to = Mix(c, 0.0f, 0.0f),
             .spin = 200.0f,
             .loop = row.loop,
             .duration = row.loop ? t : t * 0.6f});
}

// Two glow pictures on top of each other, a wide coloured one and a paler heart, with no emitter.
// "Halo" is created first and so comes before "Glow" among the children; BuildEffect puts slot
// pictures after "Glow" and thus above both.
void BuildGlow(eng::Object& root, eng::Clip& clip, const EffectRow& row, eng::Color c) {
    float s = row.size, t = row.life;
    float g = s / kGlowNative;
    Picture(*Layer(root, "Halo"), "fx_glow", Mix(c, 0.0f, 0.8f));
    Picture(*Layer(root, "Glow"), "fx_glow", Mix(c, 0.55f));
    if (row.loop) {
        // Halo and heart move against each other: at half time the halo is at its widest, 1.75 g,
        // while the heart is at its smallest, 0.85 g, and at its dimmest. The halo gets no alpha
        // track here and keeps the 0.8 of its colour.
        clip.Scale("Halo", {{0.0f, S(g * 1.5f)},
                            {t * 0.5f, S(g * 1.75f), Ease::InOutSine},
                            {t, S(g * 1.5f), Ease::InOutSine}});
        clip.Scale("Glow",
                   {{0.0f, S(g)}, {t * 0.5f, S(g * 0.85f), Ease::InOutSine}, {t, S(g), Ease::InOutSine}});
        clip.Alpha("Glow", {{0.0f, 0.9f}, {t * 0.5f, 0.6f, Ease::InOutSine}, {t, 0.9f, Ease::InOutSine}});
    } else {
        // The single play opens both layers once and takes both alphas to 0, so nothing is left
        // showing at the end of the clip.
        clip.Scale("Halo", {{0.0f, S(g * 0.8f)}, {t * 0.4f, S(g * 1.7f), Ease::OutQuad}, {t, S(g * 1.8f)}});
        clip.Scale("Glow", {{0.0f, S(g * 0.6f)}, {t * 0.3f, S(g), Ease::OutBack}, {t, S(g * 1.05f)}});
        clip.Alpha("Halo", {{0.0f, 0.6f}, {t, 0.0f}});
        clip.Alpha("Glow", {{0.0f, 1.0f}, {t * 0.6f, 0.9f}, {t, 0.0f}});
    }
}

// A layer of the plain look at its depth: the remain behind, the caller's parts and the piece in front.
eng::Sprite* Placed(eng::Object& root, const char* name, const char* sprite, float z,
                    eng::Color c = {1, 1, 1, 1}) {
    // Depth is given by z and not by the order among siblings, with smaller values nearer the
    // viewer. A null sprite leaves the layer without a picture for the caller to set.
    eng::Object* o = Layer(root, name);
    o->SetLocalPosition({0.0f, 0.0f, z});
    return Picture(*o, sprite, c);
}

// The simpler look for rows marked plain. It has the same signature as the full builders, which
// lets BuildEffect choose between the two in one expression. Every part is optional, so a row may
// show particles, a ring, a piece, what remains behind it, or a mix of these.
void BuildPlain(eng::Object& root, eng::Clip& clip, const EffectRow& row, eng::Color c) {
    const float s = row.size, t = row.life;
    const int n = row.count ? row.count : 12;
    // The tint itself with alpha 0, so particles fade out without drifting to another hue.
    const eng::Color clear = EffectColor(row.tint, 0.0f);
    if (row.remain) Placed(root, "Remain", row.remain, 0.3f);
    eng::ParticleEmitter* particles = nullptr;
    // Particles lie in front of the flash and ring unless a kind says otherwise, but still behind
    // the parts and the piece at -0.3.
    float z = -0.2f;
    switch (row.kind) {
    case EffectKind::Burst: {
        Placed(root, "Flash", "fx_glow", 0.1f, EffectColor(row.tint, 0.9f));
        // The flash lasts half a second at most: a life of 0.9 gives 0.5, a life of 0.4 gives 0.4.
        const float m = std::min(t, 0.5f);
        clip.Scale("Flash", {{0.0f, S(0.4f)}, {m, S(s), Ease::OutCubic}});
        clip.Alpha("Flash", {{0.0f, 0.9f}, {m, 0.0f, Ease::InQuad}});
        // Here the speed follows the row size, but the particle size is fixed at 0.22; a larger
        // row throws the same particles further.
        particles = Emitter(root, "Particles",
                            {.sprite = row.shard,
                             .burst = n,
                             .life = std::min(t, 0.6f),
                             .speed = s * 2.2f,
                             .startSize = 0.22f,
                             .from = c,
                             .to = clear,
                             .spin = 180.0f,
                             .duration = t});
        break;
    }
    case EffectKind::Ring:
        Placed(root, "Ring", row.shard, 0.0f, c);
        // The final scale is the size over 1.5, so a row of size 3 opens from 0.3 to 2.
        clip.Scale("Ring", {{0.0f, S(0.3f)}, {t, S(s / 1.5f), Ease::OutCubic}});
        clip.Alpha("Ring", {{0.0f, 1.0f}, {t, 0.0f, Ease::InQuad}});
        break;
    case EffectKind::Shards:
        // Unlike BuildShards, gravity is a fixed -9 and does not grow with the size, so larger
        // rows throw their chips relatively higher.
        particles = Emitter(root, "Particles",
                            {.sprite = row.shard,
                             .burst = n,
                             .life = std::min(t, 0.8f),
                             .speed = s * 3.0f,
                             .speedSpread = s,
                             .arc = 200.0f,
                             .gravity = {0.0f, -9.0f},
                             .startSize = 0.26f,
                             .endSize = 0.12f,
                             .from = c,
                             .to = EffectColor(row.tint, 0.2f),
                             .spin = 420.0f,
                             .duration = t});
        break;
    case EffectKind::Streak:
        // No burst, only a steady stream: 30 a second living 0.35 s keeps about 10 on show.
        particles = Emitter(root, "Particles",
                            {.sprite = row.shard,
                             .burst = 0,
                             .rate = 30.0f,
                             .life = 0.35f,
                             .speed = 0.3f,
                             .startSize = 0.2f,
                             .from = c,
                             .to = clear,
                             .loop = true,
                             .duration = t});
        z = 0.2f; // trails behind the piece
        break;
    // BuildEffect sends only Burst, Shards, Ring and Streak rows here; the remaining kinds have no
    // plain look.
    default:
        break;
    }
    // The pointer stays null for Ring, which has no emitter, hence the test.
    if (particles) particles->GetObject().SetLocalPosition({0.0f, 0.0f, z});
    // Walks a comma-separated list of layer names; null counts as empty. "A,B" makes A, leaves
    // "B", and then makes B, after which the view is empty. A trailing comma adds nothing, and
    // blanks are not trimmed, so they would become part of a name.
    for (std::string_view parts = row.parts ? row.parts : ""; !parts.empty();) {
        auto comma = parts.find(',');
        // The copy into a string is needed because a view cut at a comma is not null-terminated
        // there.
        Placed(root, std::string(parts.substr(0, comma)).c_str(), nullptr, -0.3f);
        parts = comma == std::string_view::npos ? std::string_view{} : parts.substr(comma + 1);
    }
    if (row.piece) {
        Placed(root, "Piece", row.piece, -0.3f);
        if (row.rise != 0.0f) {
            const float m = t * 0.8f;
            // The track replaces the whole position, so each key has to repeat the -0.3; with 0
            // the piece would leave its place in front once the clip plays.
            clip.Position("Piece", {{0.0f, {0, 0, -0.3f}}, {m, {0, row.rise, -0.3f}, Ease::OutQuad}});
            // The sign of `rise` decides the end: a piece going up fades out by 0.8 t, one going
            // down stays opaque. With a rise of 0 neither track is made and the piece stands
            // still.
            clip.Alpha("Piece", {{0.0f, 1.0f}, {m, row.rise > 0.0f ? 0.0f : 1.0f, Ease::InQuad}});
        }
    }
}

// Creates the row's own pictures below the root, including the parents named in their paths.
// Objects that are already there are used again, so two slots may share a parent and a slot can
// also land on a layer the builder has made.
void AddSlots(eng::Object& root, const EffectRow& row) {
    for (const SpriteSlot& slot : row.slots) {
        eng::Object* at = &root;
        std::string path = slot.path;
        std::size_t from = 0;
        while (true) {
            std::size_t cut = path.find('/', from);
            // For "BlockRocet/Rocet" the first round cuts at 10 and takes "BlockRocet"; the second
            // starts at 11, finds no further slash, takes "Rocet" and ends the loop.
            std::string part = path.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
            eng::Object* next = at->Find(part);
            at = next ? next : eng::Object::Create(part, at);
            if (cut == std::string::npos) break;
            from = cut + 1;
        }
        // Scale, offset and picture go to the last object of the path; parents created on the way
        // keep their defaults.
        at->SetLocalScale(slot.scale);
        if (slot.dy != 0.0f) at->SetLocalPosition({0.0f, slot.dy, 0.0f});
        Picture(*at, slot.sprite, {1, 1, 1, 1});
    }
}

// --- the rows ----------------------------------------------------------------------------------------

struct Hued {
    // One block colour with the names of its pictures. `suffix` completes a "turtle_" picture
    // name, and it need not match the word in the effect's name.
    unsigned rgb;
    const char* shard;
    const char* suffix;
};

// Lists every effect by name, kind and measures. Fields a row leaves out take the defaults of
// EffectRow. Names should stay unique, because FindEffectRow returns the first match and a later
// double would not be found. Sizes are in the units of the place where the effect is shown: about
// 1 to 6 on the board, 90 to 320 in the interface.
std::vector<EffectRow> MakeRows() {
    using G = GameUtils;
    std::vector<EffectRow> rows = {
        {.name = G::TEMPLATE_EFFECT_MOVER, .kind = EffectKind::Carrier},
        {.name = G::TEMPLATE_DUMMY_BLOCK, .kind = EffectKind::BlockCopy},
        {.name = G::TEMPLATE_BASIC_BLOCK_MATCH,
         .kind = EffectKind::Shards,
         .tint = kCream,
         .size = 1.1f,
         .life = 0.5f,
         .count = 7,
         .shard = "fx_shard_paper"},
        {.name = G::TEMPLATE_BASIC_BLOCK_HINT,
         .kind = EffectKind::Glow,
         .tint = kGold,
         .size = 1.3f,
         .life = 1.0f,
         .loop = true},
        {.name = G::TEMPLATE_BLOCK_SPECIAL_GLOW,
         .kind = EffectKind::Glow,
         .tint = kGold,
         .size = 1.5f,
         .life = 0.5f},
        {.name = G::TEMPLATE_BLOCK_2X2_CREATION,
         .kind = EffectKind::Burst,
         .tint = kHoney,
         .size = 1.5f,
         .life = 0.5f,
         .slots = {{"Boomerang", "boomerang_any"}}},
        {.name = G::TEMPLATE_BLOCK_2X2_ACTION,
         .kind = EffectKind::Streak,
         .tint = kAmber,
         .size = 1.4f,
         .life = 0.4f,
         .angle = 180.0f,
         .count = 1,
         .loop = true},
        {.name = G::TEMPLATE_BLOCK_2X2_ACTION_TAIL,
         .kind = EffectKind::Sparkle,
         .tint = kGold,
         .size = 0.8f,
         .life = 0.6f,
         .count = 10,
         .loop = true},
        {.name = G::TEMPLATE_BLOCK_2X2_ACTION_BOOM,
         .kind = EffectKind::Burst,
         .tint = kEmber,
         .size = 1.8f,
         .life = 0.6f,
         .count = 14},
    };
    const std::vector<SpriteSlot> rocketMade = {{"BlockRocet/Rocet", "rocket_td_any"}};
    rows.push_back({.name = G::TEMPLATE_ROCKET_CREATION,
                    .kind = EffectKind::Burst,
                    .tint = kHoney,
                    .size = 1.5f,
                    .slots = rocketMade});
    rows.push_back({.name = G::TEMPLATE_ROCKET_CREATION_LEFT,
                    .kind = EffectKind::Burst,
                    .tint = kHoney,
                    .size = 1.5f,
                    .slots = {{"BlockRocet/Rocet", "rocket_ltrd_any"}}});
    rows.push_back({.name = G::TEMPLATE_ROCKET_CREATION_RIGHT,
                    .kind = EffectKind::Burst,
                    .tint = kHoney,
                    .size = 1.5f,
                    .slots = {{"BlockRocet/Rocet", "rocket_ldrt_any"}}});
    // Shared by the three rocket rows. The whole rocket fades at once while the pieces ending in
    // "Up" and "Down" fly apart, as BuildBeam reads from these paths. The same pictures serve all
    // three directions, since the beam turns the halves to its angle.
    const std::vector<SpriteSlot> rocketParts = {{"BlockRocet", "rocket_td_any"},
                                                 {"BlockRocetUp", "rocket_half_up_red"},
                                                 {"BlockRocetDown", "rocket_half_down_red"}};
    rows.push_back({.name = G::TEMPLATE_ROCKET_ACTION,
                    .kind = EffectKind::Beam,
                    .tint = kAmber,
                    .size = 0.9f,
                    .life = 0.6f,
                    .angle = kUp,
                    .slots = rocketParts});
    rows.push_back({.name = G::TEMPLATE_ROCKET_ACTION_LEFT,
                    .kind = EffectKind::Beam,
                    .tint = kAmber,
                    .size = 0.9f,
                    .life = 0.6f,
                    .angle = kLeftUp,
                    .slots = rocketParts});
    rows.push_back({.name = G::TEMPLATE_ROCKET_ACTION_RIGHT,
                    .kind = EffectKind::Beam,
                    .tint = kAmber,
                    .size = 0.9f,
                    .life = 0.6f,
                    .angle = kRightUp,
                    .slots = rocketParts});
    // The count of 1 is what makes this a trail; with 0 or another number BuildStreak would draw a
    // star.
    rows.push_back({.name = G::TEMPLATE_ROCKET_TRAIL,
                    .kind = EffectKind::Streak,
                    .tint = kHoney,
                    .size = 1.0f,
                    .life = 0.4f,
                    .angle = 0.0f,
                    .count = 1,
                    .loop = true});
    rows.push_back({.name = G::TEMPLATE_TNT_CREATION,
                    .kind = EffectKind::Burst,
                    .tint = kEmber,
                    .size = 1.5f,
                    .slots = {{"BlockTNT/tnt_b", "tnt_any"}}});
    rows.push_back({.name = G::TEMPLATE_TNT_ACTION_BOOM,
                    .kind = EffectKind::Ring,
                    .tint = kEmber,
                    .size = 3.6f,
                    .life = 0.7f});

    // Position matters: entry i goes with entry i of the three name lists below, and the loops run
    // over exactly 7. A new colour has to be added at the same place in all four lists, and the
    // loop limits and the turtle array's size raised with them.
    const Hued hues[] = {{kRed, "fx_shard_red", "red"},          {kOrange, "fx_shard_orange", "orange"},
                         {kYellow, "fx_shard_yellow", "yellow"}, {kGreen, "fx_shard_green", "green"},
                         {kBlue, "fx_shard_blue", "blue"},       {kViolet, "fx_shard_purple", "purple"},
                         {kPink, "fx_shard_pink", "pink"}};
    const char* tntA[] = {G::TEMPLATE_TNT_ACTION_A_RED,    G::TEMPLATE_TNT_ACTION_A_ORANGE,
                          G::TEMPLATE_TNT_ACTION_A_YELLOW, G::TEMPLATE_TNT_ACTION_A_GREEN,
                          G::TEMPLATE_TNT_ACTION_A_BLUE,   G::TEMPLATE_TNT_ACTION_A_VIOLET,
                          G::TEMPLATE_TNT_ACTION_A_PINK};
    const char* tntB[] = {G::TEMPLATE_TNT_ACTION_B_RED,    G::TEMPLATE_TNT_ACTION_B_ORANGE,
                          G::TEMPLATE_TNT_ACTION_B_YELLOW, G::TEMPLATE_TNT_ACTION_B_GREEN,
                          G::TEMPLATE_TNT_ACTION_B_BLUE,   G::TEMPLATE_TNT_ACTION_B_VIOLET,
                          G::TEMPLATE_TNT_ACTION_B_PINK};
    const char* turtle[] = {G::TEMPLATE_TURTLE_CREATION_RED,    G::TEMPLATE_TURTLE_CREATION_ORANGE,
                            G::TEMPLATE_TURTLE_CREATION_YELLOW, G::TEMPLATE_TURTLE_CREATION_GREEN,
                            G::TEMPLATE_TURTLE_CREATION_BLUE,   G::TEMPLATE_TURTLE_CREATION_VIOLET,
                            G::TEMPLATE_TURTLE_CREATION_PINK};
    for (int i = 0; i < 7; ++i)
        rows.push_back(
            {.name = tntA[i], .kind = EffectKind::Burst, .tint = hues[i].rgb, .size = 1.6f, .life = 0.5f});
    for (int i = 0; i < 7; ++i)
        rows.push_back({.name = tntB[i],
                        .kind = EffectKind::Shards,
                        .tint = hues[i].rgb,
                        .size = 1.4f,
                        .life = 0.6f,
                        .shard = hues[i].shard});
    // A static lives as long as the program, and so do the c_str pointers kept in the rows.
    // Strings local to this function would be gone when the table is first used.
    static const std::array<std::string, 7> turtleSprites = [&] { // the rows point into these
        std::array<std::string, 7> out;
        for (int i = 0; i < 7; ++i)
            out[static_cast<std::size_t>(i)] = std::string("turtle_") + hues[i].suffix;
        return out;
    }();
    for (int i = 0; i < 7; ++i) {
        rows.push_back({.name = turtle[i],
                        .kind = EffectKind::Burst,
                        .tint = hues[i].rgb,
                        .size = 1.5f,
                        .life = 0.5f,
                        .slots = {{"Turtle", turtleSprites[i].c_str()}}});
    }
    // Six streaks starting at 90 degrees, thus one every 60 with the first pointing straight up.
    // BuildStreak gives slots no tracks, so the turtle picture stays still in the middle.
    rows.push_back({.name = G::TEMPLATE_TURTLE_ACTION_A,
                    .kind = EffectKind::Streak,
                    .tint = kGold,
                    .size = 2.4f,
                    .life = 0.5f,
                    .angle = kUp,
                    .count = 6,
                    .slots = {{"Turtle", "turtle_any"}}});
    rows.push_back({.name = G::TEMPLATE_TURTLE_ACTION_B,
                    .kind = EffectKind::Ring,
                    .tint = kGold,
                    .size = 2.2f,
                    .life = 0.5f,
                    .slots = {{"Turtle", "turtle_any"}}});
    rows.push_back({.name = G::TEMPLATE_WILD_CREATION,
                    .kind = EffectKind::Burst,
                    .tint = 0xffc21f,
                    .size = 1.6f,
                    .life = 0.5f,
                    .count = 14});
    rows.push_back({.name = G::TEMPLATE_WILD_ACTION_A,
                    .kind = EffectKind::Sparkle,
                    .tint = kGold,
                    .size = 1.6f,
                    .life = 0.8f,
                    .count = 14});
    // A trail that does not loop, so it takes the single-play branch: it shoots out to full length
    // and fades within 0.4 s.
    rows.push_back({.name = G::TEMPLATE_WILD_LINE,
                    .kind = EffectKind::Streak,
                    .tint = kCream,
                    .size = 1.2f,
                    .life = 0.4f,
                    .angle = 0.0f,
                    .count = 1});
    rows.push_back({.name = G::TEMPLATE_WILD_READY,
                    .kind = EffectKind::Glow,
                    .tint = kGold,
                    .size = 1.4f,
                    .life = 0.8f,
                    .loop = true});
    rows.push_back({.name = G::TEMPLATE_WILD_BOOM,
                    .kind = EffectKind::Ring,
                    .tint = 0xffc21f,
                    .size = 2.4f,
                    .life = 0.6f});
    // "rocet01" ends in neither "Up" nor "Down", so BuildBeam treats it as the whole rocket and
    // fades it within 0.15 of the life, here about 0.1 s.
    rows.push_back({.name = G::TEMPLATE_ROCKLET_ROCKETACTionA,
                    .kind = EffectKind::Beam,
                    .tint = kAmber,
                    .size = 1.4f,
                    .life = 0.7f,
                    .angle = kUp,
                    .slots = {{"rocet01", "rocket_td_any"}}});
    // Only the two halves are listed, so no whole rocket is seen in this one.
    rows.push_back(
        {.name = G::TEMPLATE_ROCKLET_ROCKETACTionB,
         .kind = EffectKind::Beam,
         .tint = kAmber,
         .size = 1.4f,
         .life = 0.7f,
         .angle = kRightUp,
         .slots = {{"BlockRocetUp", "rocket_half_up_red"}, {"BlockRocetDown", "rocket_half_down_red"}}});
    rows.push_back({.name = G::TEMPLATE_ROCKLET_ROCKETACTionR,
                    .kind = EffectKind::Beam,
                    .tint = kAmber,
                    .size = 1.4f,
                    .life = 0.7f,
                    .angle = kLeftUp});
    rows.push_back({.name = G::TEMPLATE_TNT_TURTLE_A,
                    .kind = EffectKind::Ring,
                    .tint = kEmber,
                    .size = 3.2f,
                    .life = 0.8f,
                    .count = 20});
    rows.push_back({.name = G::TEMPLATE_ROCKLET_TURTLEACTion,
                    .kind = EffectKind::Beam,
                    .tint = kHoney,
                    .size = 1.7f,
                    .life = 0.7f,
                    .angle = kUp});
    rows.push_back({.name = G::TEMPLATE_ROCKLET_TURTLEACTionL,
                    .kind = EffectKind::Beam,
                    .tint = kHoney,
                    .size = 1.7f,
                    .life = 0.7f,
                    .angle = kLeftUp});
    rows.push_back({.name = G::TEMPLATE_ROCKLET_TURTLEACTionR,
                    .kind = EffectKind::Beam,
                    .tint = kHoney,
                    .size = 1.7f,
                    .life = 0.7f,
                    .angle = kRightUp});
    // The ring's scale becomes 5 / 1.5, about 3.3, and the slot picture stands still over the
    // halo, as BuildRing gives slots no tracks.
    rows.push_back({.name = G::TEMPLATE_TNT_TNT_A,
                    .kind = EffectKind::Ring,
                    .tint = kEmber,
                    .size = 5.0f,
                    .life = 0.8f,
                    .count = 24,
                    .slots = {{"TNT01", "tnt_any"}}});
    rows.push_back({.name = G::TEMPLATE_TNT_TNT_B,
                    .kind = EffectKind::Ring,
                    .tint = 0xff6a3a,
                    .size = 6.0f,
                    .life = 0.9f,
                    .count = 28});
    rows.push_back({.name = G::TEMPLATE_TURTLE_TURTLE,
                    .kind = EffectKind::Streak,
                    .tint = kGold,
                    .size = 4.0f,
                    .life = 0.8f,
                    .angle = kUp,
                    .count = 12});
    // The slot scale of 1/128 brings a picture 128 units wide down to 1. BuildSparkle writes no
    // tracks for slots, so the scale set by AddSlots stays for the whole effect.
    rows.push_back({.name = G::TEMPLATE_ONE_TRY_IN_GAME,
                    .kind = EffectKind::Sparkle,
                    .tint = kGold,
                    .size = 1.2f,
                    .life = 0.8f,
                    .count = 10,
                    .loop = true,
                    .slots = {{"Icon", "icon_star", 1.0f / 128.0f}}});

    // The extra-moves flights to the move counter.
    for (const char* name : {"FX_IngameItem3Move", "FX_IngameItem5Move"})
        rows.push_back({.name = name,
                        .kind = EffectKind::Sparkle,
                        .tint = kGold,
                        .size = 1.0f,
                        .life = 0.8f,
                        .count = 16,
                        .loop = true,
                        .slots = {{"Icon", "goods_extra_moves", 1.0f / 128.0f}}});

    // The lobby's interface effects, sized in canvas units.
    rows.push_back({.name = "Particle_SlotOpen",
                    .kind = EffectKind::Burst,
                    .tint = kGold,
                    .size = 260.0f,
                    .life = 0.6f});
    rows.push_back({.name = "Particle_SlotClose",
                    .kind = EffectKind::Sparkle,
                    .tint = kCream,
                    .size = 200.0f,
                    .life = 0.4f});
    rows.push_back({.name = "Particle_SlotLoop",
                    .kind = EffectKind::Glow,
                    .tint = kGold,
                    .size = 220.0f,
                    .life = 1.0f,
                    .loop = true});
    // The builder is the same as on the board; a size of 220 simply gives a ring scale of about
    // 147, with spark speed and gravity growing alike.
    rows.push_back({.name = "Particle_NotEnoughCoin",
                    .kind = EffectKind::Ring,
                    .tint = 0xff6a5a,
                    .size = 220.0f,
                    .life = 0.5f,
                    .count = 10});
    rows.push_back({.name = "Particle_Selected",
                    .kind = EffectKind::Ring,
                    .tint = kGold,
                    .size = 220.0f,
                    .life = 0.5f,
                    .count = 10});
    rows.push_back({.name = "Particle_Install",
                    .kind = EffectKind::Sparkle,
                    .tint = kGold,
                    .size = 240.0f,
                    .life = 0.8f,
                    .count = 12});
    rows.push_back({.name = "Particle_Install_Completed",
                    .kind = EffectKind::Burst,
                    .tint = kHoney,
                    .size = 320.0f,
                    .life = 0.9f,
                    .count = 16});
    rows.push_back({.name = "FX_TutoFinger",
                    .kind = EffectKind::Glow,
                    .tint = kCream,
                    .size = 140.0f,
                    .life = 1.0f,
                    .loop = true,
                    .slots = {{"Finger", "icon_finger"}}});
    // The lobby tutorial places its finger 200 above the button it points at: the hand hangs down
    // from there so that its tip, not its wrist, is on the button, and the glow stays on the hand.
    rows.push_back({.name = "FX_TutoFingerBelow",
                    .kind = EffectKind::Glow,
                    .tint = kCream,
                    .size = 140.0f,
                    .life = 1.0f,
                    .loop = true,
                    .slots = {{"Finger", "icon_finger", 1.0f, -215.0f}}});
    rows.push_back({.name = "FX_TutoArrow",
                    .kind = EffectKind::Glow,
                    .tint = kCream,
                    .size = 140.0f,
                    .life = 1.0f,
                    .loop = true,
                    .slots = {{"Arrow", "icon_arrow"}}});
    rows.push_back({.name = "FX_SlotIconSelect",
                    .kind = EffectKind::Glow,
                    .tint = kCream,
                    .size = 180.0f,
                    .life = 0.8f,
                    .loop = true});
    // Ten twinkles per 0.6 s are about 17 a second, each living around 0.48 s, so some 8 surround
    // the coin at any time.
    rows.push_back({.name = "FX_UICoinCollect",
                    .kind = EffectKind::Sparkle,
                    .tint = kGold,
                    .size = 90.0f,
                    .life = 0.6f,
                    .count = 10,
                    .loop = true,
                    .slots = {{"Coin", "goods_coin"}}});
    rows.push_back({.name = "FX_UIJewelCollect",
                    .kind = EffectKind::Sparkle,
                    .tint = 0x9edcff,
                    .size = 90.0f,
                    .life = 0.6f,
                    .count = 10,
                    .loop = true,
                    .slots = {{"Jewel", "goods_jewel"}}});
    return rows;
}

} // namespace

eng::Color EffectColor(unsigned rgb, float alpha) { return eng::Color::Hex(rgb, alpha); }

const std::vector<EffectRow>& EffectRows() {
    // Built on the first call and not changed afterwards, so pointers and references to its rows
    // stay valid while the program runs.
    static const std::vector<EffectRow> rows = MakeRows();
    return rows;
}

EffectDB MakeEffectDB() {
    EffectDB db;
    for (const EffectRow& row : EffectRows())
        db.effects.emplace_back(row.name);
    return db;
}

// Compares the text and not the pointers, row by row. An unknown name gives null, which callers
// have to check.
const EffectRow* FindEffectRow(std::string_view name) {
    for (const EffectRow& row : EffectRows())
        if (name == row.name) return &row;
    return nullptr;
}

// Fills an empty root from a row. The order counts: the builder makes the layers, the slots come
// next, the reordering needs both, and the clip is handed over last because the builder has to
// finish writing to it.
void BuildEffect(eng::Object& root, const EffectRow& row) {
    eng::Color c = EffectColor(row.tint);
    // A carrier stays an empty object without a clip or an animator.
    if (row.kind == EffectKind::Carrier) return;
    // The block copy puts its picture on the root itself, so the caller finds the sprite there and
    // not on a child.
    if (row.kind == EffectKind::BlockCopy) {
        Picture(root, "block_any", {1, 1, 1, 1});
        return;
    }
    // The name given here has to equal the one passed to SetDefaultClip at the end.
    eng::Clip clip(std::string("FX_") + row.name, row.life, row.loop);
    // Pictures the callers fill go under the flash and sparks, over the halo.
    switch (row.kind) {
    case EffectKind::Burst:
        (row.plain ? BuildPlain : BuildBurst)(root, clip, row, c);
        break;
    case EffectKind::Shards:
        (row.plain ? BuildPlain : BuildShards)(root, clip, row, c);
        break;
    // Beam, Sparkle and Glow have a single look and do not read the row's plain flag.
    case EffectKind::Beam:
        BuildBeam(root, clip, row, c);
        break;
    case EffectKind::Ring:
        (row.plain ? BuildPlain : BuildRing)(root, clip, row, c);
        break;
    case EffectKind::Streak:
        (row.plain ? BuildPlain : BuildStreak)(root, clip, row, c);
        break;
    case EffectKind::Sparkle:
        BuildSparkle(root, clip, row, c);
        break;
    case EffectKind::Glow:
        BuildGlow(root, clip, row, c);
        break;
    default:
        break;
    }
    // Runs after the builder, so any layer a path names is already there to be found. The tracks
    // written earlier for slots now have their objects.
    AddSlots(root, row);
    // A glow whose picture is held off centre shines where the picture is.
    if (row.kind == EffectKind::Glow && !row.slots.empty() && row.slots.front().dy != 0.0f)
        for (const char* layer : {"Halo", "Glow"})
            if (eng::Object* o = root.Find(layer)) {
                // Only y is replaced, with the first slot's offset: for the finger held at -215
                // both glow layers move to y = -215 as well. Neither has a position track that
                // would undo this.
                glm::vec3 p = o->LocalPosition();
                o->SetLocalPosition({p.x, row.slots.front().dy, p.z});
            }
    // Slots sit just above the halo: move each to follow "Glow"/"Halo".
    if (eng::Object* glow = root.Find("Glow")) {
        // Slots were added at the end, so moving them forward does not shift "Glow" itself. With
        // "Glow" at 0 the first slot goes to 1 and the next to 2, ahead of the flash, core and
        // sparks; in a Glow row "Glow" is at 1 and the slots start at 2.
        int at = glow->SiblingIndex() + 1;
        for (const SpriteSlot& slot : row.slots) {
            // Only the top object is a child of the root; whatever hangs below it moves along.
            std::string top = std::string(slot.path).substr(0, std::string(slot.path).find('/'));
            if (eng::Object* o = root.Find(top)) o->SetSiblingIndex(at++);
        }
    }
    // The clip is moved away here and must not be used afterwards, so its name is put together
    // again from the row.
    auto* animator = root.Add<eng::Animator>();
    animator->AddClip(std::move(clip));
    animator->SetDefaultClip(std::string("FX_") + row.name);
}

// The stored builder keeps a reference to `row` and reads it each time it runs, so the row has to
// outlive the template. A temporary must not be passed.
void RegisterEffect(const EffectRow& row) {
    eng::World::RegisterTemplate(row.name, [&row](eng::Object& root) { BuildEffect(root, row); });
}

// The same lifetime rule holds as for RegisterEffect: the new builder refers to the caller's row.
void ReplaceEffect(const EffectRow& row) {
    eng::World::ReplaceTemplate(row.name, [&row](eng::Object& root) { BuildEffect(root, row); });
}

void RegisterEffectTemplates() {
    for (const EffectRow& row : EffectRows()) {
        std::string name = row.name;
        // Captures its own copy of the name and looks the row up when an object is built, so it
        // keeps no reference to the loop variable.
        eng::World::RegisterTemplate(name, [name](eng::Object& root) {
            const EffectRow* r = FindEffectRow(name);
            if (!r) return;
            BuildEffect(root, *r);
            // The extra-moves effects fly to the counter, so these two get the component that
            // moves them along a curve.
            if (name == "FX_IngameItem3Move" || name == "FX_IngameItem5Move") root.Add<BezierMoveTween>();
            if (name.starts_with("Particle_")) {
                auto* player = root.Add<UIEffectPlayer>();
                // Has to come after BuildEffect, which creates the emitters. Not every row has
                // one: "Particle_SlotLoop" is a Glow row, and BuildGlow makes none.
                player->particle = root.GetInChildren<eng::ParticleEmitter>(true);
            }
        });
    }
}

} // namespace game
