// The effect pieces of the combinations, over the shared effect rows. Each animates by itself and
// fills the delay its combination waits, since the swapped blocks are hidden meanwhile:
// - the rocket merge (the rocket shaking and swelling, a halo) and the rocket shot (both halves
//   flying apart along the art's upright axis with a beam), turned by the caller to the axis;
// - two TNTs swelling on a burning fuse for 1.616 s, then the big boom;
// - a turtle with a rocket or a TNT: both pieces spin together, then six shells and three beams
//   run out along the turtle's rays; a turtle with a turtle: thicker beams, six shells.
// The named children show the sprites the combinations set.
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "game/combos/combo_wiring.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/util/game_utils.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

namespace game {

namespace {

using eng::Ease;
using G = GameUtils;

constexpr unsigned kGold = 0xffb52e, kAmber = 0xff9a1f, kEmber = 0xff6a2a, kCream = 0xffd98a,
                   kMint = 0x7fe3c4;
constexpr float kFar = 8.0f;       // past the board's edge from any cell
constexpr float kDiagonal = 31.5f; // the board's diagonal rows, degrees from +x

glm::vec3 S(float s) { return {s, s, 1.0f}; }
glm::vec3 Z(float degrees) { return {0.0f, 0.0f, degrees}; }
glm::vec3 Along(float degrees, float distance, float z = 0.0f) {
    return {std::cos(glm::radians(degrees)) * distance, std::sin(glm::radians(degrees)) * distance, z};
}

eng::Object* SpriteChild(eng::Object& root, const char* name, const char* sprite, float z) {
    eng::Object* o = eng::Object::Create(name, &root);
    auto* s = o->Add<eng::Sprite>();
    s->SetSprite(sprite);
    s->raycastTarget = false;
    o->SetLocalPosition({0.0f, 0.0f, z});
    return o;
}

// A layer playing one effect row, shown from `from` on.
eng::Object* Layer(eng::Object& root, const char* name, EffectRow row) {
    eng::Object* o = eng::Object::Create(name, &root);
    BuildEffect(*o, row);
    return o;
}

void Play(eng::Object& root, eng::Clip clip) {
    auto* animator = root.Add<eng::Animator>();
    std::string name = clip.Name();
    animator->AddClip(std::move(clip));
    animator->SetDefaultClip(name);
}

// A wobble about `base` until `until`, growing with time.
std::vector<eng::Keyframe<glm::vec3>> Shake(float base, float until, float amplitude) {
    std::vector<eng::Keyframe<glm::vec3>> keys{{0.0f, Z(base)}};
    int i = 0;
    for (float t = 0.08f; t < until; t += 0.08f, ++i) {
        const float a = amplitude * (0.4f + 0.6f * t / until);
        keys.push_back({t, Z(base + (i % 2 == 0 ? a : -a)), Ease::InOutSine});
    }
    keys.push_back({until, Z(base)});
    return keys;
}

// --- rockets ------------------------------------------------------------------------------------------

constexpr float kShoot = 0.416f;

void BuildRocketMerge(eng::Object& root) {
    Layer(root, "Halo",
          {.name = "RocketMergeHalo",
           .kind = EffectKind::Glow,
           .tint = kGold,
           .size = 2.2f,
           .life = 0.6f,
           .loop = true});
    eng::Object* flash = Layer(root, "Flash",
                               {.name = "RocketMergeFlash",
                                .kind = EffectKind::Burst,
                                .tint = kCream,
                                .size = 2.4f,
                                .life = 0.5f,
                                .count = 14});
    flash->SetLocalPosition({0.0f, 0.0f, -1.0f});
    SpriteChild(root, "rocet01", "rocket_td_any", -2.0f);
    eng::Clip clip("FX_RocketMerge", 1.6f);
    clip.Active("Flash", {{0.0f, false}, {kShoot, true}})
        .Scale("rocet01", {{0.0f, S(1.0f)}, {0.3f, S(1.4f), Ease::OutBack}, {kShoot, S(1.25f)}})
        .Rotation("rocet01", Shake(0.0f, kShoot, 9.0f))
        .Active("rocet01", {{0.0f, true}, {kShoot, false}});
    Play(root, std::move(clip));
}

void BuildRocketShot(eng::Object& root) {
    Layer(root, "Beam",
          {.name = "RocketShotBeam",
           .kind = EffectKind::Beam,
           .tint = kAmber,
           .size = 1.1f,
           .life = 0.8f,
           .angle = 90.0f,
           .count = 10});
    SpriteChild(root, "BlockRocetUp", "rocket_half_up_red", -2.0f);
    SpriteChild(root, "BlockRocetDown", "rocket_half_down_red", -2.0f);
    eng::Clip clip("FX_RocketShot", 0.8f);
    clip.Position("BlockRocetUp", {{0.0f, {0, 0.15f, -2}}, {0.55f, {0, kFar, -2}, Ease::InQuad}})
        .Position("BlockRocetDown", {{0.0f, {0, -0.15f, -2}}, {0.55f, {0, -kFar, -2}, Ease::InQuad}})
        .Active("BlockRocetUp", {{0.0f, true}, {0.56f, false}})
        .Active("BlockRocetDown", {{0.0f, true}, {0.56f, false}});
    Play(root, std::move(clip));
}

// --- TNTs ------------------------------------------------------------------------------------------

constexpr float kBoom = 1.616f;

void BuildTntMerge(eng::Object& root) {
    Layer(root, "Fuse",
          {.name = "TntMergeFuse",
           .kind = EffectKind::Sparkle,
           .tint = kEmber,
           .size = 1.6f,
           .life = 0.8f,
           .loop = true});
    Layer(root, "Heat",
          {.name = "TntMergeHeat",
           .kind = EffectKind::Glow,
           .tint = kEmber,
           .size = 2.6f,
           .life = 0.5f,
           .loop = true});
    SpriteChild(root, "TNT01", "tnt_any", -2.0f);
    eng::Clip clip("FX_TntMerge", kBoom);
    clip.Scale("TNT01", {{0.0f, S(1.0f)},
                         {0.25f, S(1.3f), Ease::OutBack},
                         {1.3f, S(1.55f), Ease::InOutSine},
                         {kBoom - 0.05f, S(1.9f), Ease::InQuad}})
        .Rotation("TNT01", Shake(0.0f, kBoom - 0.05f, 10.0f))
        .Scale("Heat", {{0.0f, S(0.6f)}, {kBoom, S(1.6f), Ease::InQuad}})
        .Active("TNT01", {{0.0f, true}, {kBoom - 0.02f, false}});
    Play(root, std::move(clip));
}

void BuildTntBoom(eng::Object& root) {
    Layer(root, "Wave",
          {.name = "TntBoomWave",
           .kind = EffectKind::Ring,
           .tint = kAmber,
           .size = 7.5f,
           .life = 0.66f,
           .count = 32});
    eng::Object* core = Layer(root, "Core",
                              {.name = "TntBoomCore",
                               .kind = EffectKind::Burst,
                               .tint = kEmber,
                               .size = 4.0f,
                               .life = 0.6f,
                               .count = 24});
    core->SetLocalPosition({0.0f, 0.0f, -1.0f});
}

// --- turtles ------------------------------------------------------------------------------------------

constexpr float kTurtleBreak = 1.0f;
const float kRays[6] = {90.0f, kDiagonal, -kDiagonal, 270.0f, 180.0f + kDiagonal, 180.0f - kDiagonal};

struct TurtleLook {
    const char* partner; // the second piece's own sprite until the caller sets one
    float beamSize;      // thin rays or thick ones
    unsigned tint;
    float life; // the combination's delay, or the merge's own life
    bool boom;  // a TNT bursts at the break
};

void BuildTurtleCombo(eng::Object& root, const TurtleLook& look) {
    const float life = look.life, flyEnd = life - 0.25f;
    // Three beams along the three axes, each running both ways.
    const char* beams[3] = {"BeamTD", "BeamLR", "BeamRL"};
    const float angles[3] = {90.0f, kDiagonal, 180.0f - kDiagonal};
    for (int i = 0; i < 3; ++i)
        Layer(root, beams[i],
              {.name = "TurtleComboBeam",
               .kind = EffectKind::Beam,
               .tint = look.tint,
               .size = look.beamSize,
               .life = life - kTurtleBreak,
               .angle = angles[i],
               .count = 8});
    Layer(root, "Halo",
          {.name = "TurtleComboHalo",
           .kind = EffectKind::Glow,
           .tint = look.tint,
           .size = 2.4f,
           .life = 0.7f,
           .loop = true});
    eng::Object* flash = Layer(root, "Flash",
                               {.name = "TurtleComboFlash",
                                .kind = look.boom ? EffectKind::Ring : EffectKind::Burst,
                                .tint = look.boom ? kEmber : kCream,
                                .size = 3.0f,
                                .life = 0.6f,
                                .count = 18});
    flash->SetLocalPosition({0.0f, 0.0f, -1.0f});
    SpriteChild(root, "rocet01", "turtle_any", -3.0f);
    SpriteChild(root, "rocet02", look.partner, -2.5f);
    const char* shells[6] = {"TurtleB01", "TurtleB02", "TurtleB03", "TurtleB04", "TurtleB05", "TurtleB06"};
    for (const char* s : shells)
        SpriteChild(root, s, "turtle_any", -2.0f);

    eng::Clip clip("FX_TurtleCombo", life);
    for (const char* b : beams)
        clip.Active(b, {{0.0f, false}, {kTurtleBreak, true}});
    clip.Active("Flash", {{0.0f, false}, {kTurtleBreak, true}})
        .Active("Halo", {{0.0f, true}, {kTurtleBreak + 0.3f, false}})
        // The two pieces circle each other, closing in, then merge at the break.
        .Position("rocet01", {{0.0f, {-0.45f, 0, -3}},
                              {0.5f, {0, 0.35f, -3}, Ease::InOutSine},
                              {kTurtleBreak, {0, 0, -3}, Ease::InQuad}})
        .Position("rocet02", {{0.0f, {0.45f, 0, -2.5f}},
                              {0.5f, {0, -0.35f, -2.5f}, Ease::InOutSine},
                              {kTurtleBreak, {0, 0, -2.5f}, Ease::InQuad}})
        .Rotation("rocet01", {{0.0f, Z(0)}, {kTurtleBreak, Z(540.0f), Ease::InQuad}})
        .Rotation("rocet02", {{0.0f, Z(0)}, {kTurtleBreak, Z(-540.0f), Ease::InQuad}})
        .Scale("rocet01", {{0.0f, S(1.0f)}, {0.4f, S(1.25f), Ease::OutBack}, {kTurtleBreak, S(1.45f)}})
        .Scale("rocet02", {{0.0f, S(1.0f)}, {0.4f, S(1.15f), Ease::OutBack}, {kTurtleBreak, S(0.6f)}})
        .Active("rocet01", {{0.0f, true}, {kTurtleBreak, false}})
        .Active("rocet02", {{0.0f, true}, {kTurtleBreak, false}});
    for (int i = 0; i < 6; ++i) {
        const std::string s = shells[i];
        clip.Active(s, {{0.0f, false}, {kTurtleBreak, true}, {flyEnd, false}})
            .Position(s, {{0.0f, {0, 0, -2}},
                          {kTurtleBreak, {0, 0, -2}},
                          {flyEnd, Along(kRays[i], kFar, -2), Ease::InSine}})
            .Rotation(s, {{0.0f, Z(0)}, {kTurtleBreak, Z(0)}, {flyEnd, Z(1080.0f)}})
            .Scale(s, {{0.0f, S(0.9f)}, {kTurtleBreak + 0.2f, S(1.1f), Ease::OutBack}, {flyEnd, S(0.8f)}});
    }
    Play(root, std::move(clip));
}

} // namespace

void RegisterComboTemplates() {
    // Each combination's effect takes the place of the shared table's plain row of its name.
    eng::World::ReplaceTemplate(G::TEMPLATE_ROCKLET_ROCKETACTionA, BuildRocketMerge);
    eng::World::ReplaceTemplate(G::TEMPLATE_ROCKLET_ROCKETACTionB, BuildRocketShot);
    eng::World::ReplaceTemplate(G::TEMPLATE_TNT_TNT_A, BuildTntMerge);
    eng::World::ReplaceTemplate(G::TEMPLATE_TNT_TNT_B, BuildTntBoom);
    const float rocketLife = 2.667f;
    eng::World::ReplaceTemplate(G::TEMPLATE_ROCKLET_TURTLEACTion, [rocketLife](eng::Object& r) {
        BuildTurtleCombo(r, {"rocket_td_any", 1.0f, kAmber, rocketLife, false});
    });
    eng::World::ReplaceTemplate(G::TEMPLATE_ROCKLET_TURTLEACTionR, [rocketLife](eng::Object& r) {
        BuildTurtleCombo(r, {"rocket_ldrt_any", 1.0f, kAmber, rocketLife, false});
    });
    eng::World::ReplaceTemplate(G::TEMPLATE_ROCKLET_TURTLEACTionL, [rocketLife](eng::Object& r) {
        BuildTurtleCombo(r, {"rocket_ltrd_any", 1.0f, kAmber, rocketLife, false});
    });
    eng::World::ReplaceTemplate(G::TEMPLATE_TNT_TURTLE_A, [rocketLife](eng::Object& r) {
        BuildTurtleCombo(r, {"tnt_any", 1.0f, kEmber, rocketLife, true});
    });
    eng::World::ReplaceTemplate(G::TEMPLATE_TURTLE_TURTLE, [](eng::Object& r) {
        BuildTurtleCombo(r, {"turtle_any", 2.6f, kMint, 2.5f, false});
    });
}

} // namespace game
