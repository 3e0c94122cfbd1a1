// The effect pieces of single special blocks as destruction needs them, over the shared effect
// rows: the rockets' three named pictures turned to their axis, the two halves flying apart at the
// shot; the turtle's pieces with the turtle picture as their one sprite child; fuses that burn
// until the blast; the whole-board flash; and the board's input blocker.
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "game/destroy/destroy_wiring.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/util/game_utils.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

namespace game {

namespace {

using eng::Ease;
using V3 = eng::Keyframe<glm::vec3>;
using G = GameUtils;

constexpr float kShot = 0.466f; // the rocket leaves its cell
constexpr float kFly = 9.0f;    // past the board's edge from any cell

glm::vec3 S(float s) { return {s, s, 1.0f}; }

// The shared row, with its own pictures left out (the templates below place theirs).
EffectRow Row(const char* name) {
    const EffectRow* found = FindEffectRow(name);
    EffectRow row = found ? *found : EffectRow{.name = name, .kind = EffectKind::Burst};
    row.slots.clear();
    return row;
}

eng::Object* SpriteChild(eng::Object& root, const char* name, const char* sprite) {
    eng::Object* o = eng::Object::Create(name, &root);
    auto* s = o->Add<eng::Sprite>();
    s->SetSprite(sprite);
    s->raycastTarget = false;
    return o;
}

void Play(eng::Object& root, eng::Clip clip) {
    auto* animator = root.Add<eng::Animator>();
    std::string name = clip.Name();
    animator->AddClip(std::move(clip));
    animator->SetDefaultClip(name);
}

// Rocket art is drawn upright; `axis` is the line's angle from +x in degrees.
void BuildRocket(eng::Object& root, const char* name, float axis) {
    eng::Object* shot = eng::Object::Create("Shot", &root);
    BuildEffect(*shot, Row(name));
    const float turn = axis - 90.0f;
    const glm::vec3 along{std::cos(glm::radians(axis)) * kFly, std::sin(glm::radians(axis)) * kFly, 0.0f};
    for (const char* part : {"BlockRocet", "BlockRocetUp", "BlockRocetDown"})
        SpriteChild(root, part, "rocket_td_any")->SetLocalEuler({0.0f, 0.0f, turn});
    eng::Clip clip(std::string("FX_") + name, 1.583f);
    clip.Active("Shot", {{0.0f, false}, {kShot, true}})
        .Active("BlockRocet", {{0.0f, true}, {kShot, false}})
        .Scale("BlockRocet",
               {{0.0f, S(1.0f)}, {0.25f, S(1.18f), Ease::OutQuad}, {kShot, S(1.05f), Ease::InQuad}})
        .Rotation("BlockRocet", {{0.0f, {0, 0, turn}},
                                 {0.1f, {0, 0, turn - 6}},
                                 {0.2f, {0, 0, turn + 6}},
                                 {0.3f, {0, 0, turn - 6}},
                                 {0.4f, {0, 0, turn + 4}},
                                 {kShot, {0, 0, turn}}})
        .Active("BlockRocetUp", {{0.0f, false}, {kShot, true}})
        .Active("BlockRocetDown", {{0.0f, false}, {kShot, true}})
        .Position("BlockRocetUp", {{0.0f, {0, 0, -1}}, {kShot, {0, 0, -1}}, {1.0f, along, Ease::InQuad}})
        .Position("BlockRocetDown", {{0.0f, {0, 0, -1}}, {kShot, {0, 0, -1}}, {1.0f, -along, Ease::InQuad}});
    Play(root, std::move(clip));
}

// Piece A gathers (0 to 0.3 s), piece B throws the shell out along its rays (0.3 to 1.0 s).
void BuildTurtle(eng::Object& root, const char* name, bool first) {
    eng::Object* fx = eng::Object::Create("FX", &root);
    EffectRow row = Row(name);
    row.life = first ? 0.3f : 0.7f;
    BuildEffect(*fx, row);
    SpriteChild(root, "Turtle", "turtle_any")->SetLocalPosition({0.0f, 0.0f, -1.0f});
    eng::Clip clip(std::string("FX_") + name, first ? 0.3f : 0.7f);
    if (first)
        clip.Scale("Turtle", {{0.0f, S(1.0f)}, {0.15f, S(1.35f), Ease::OutBack}, {0.3f, S(1.2f)}})
            .Rotation("Turtle", {{0.0f, {0, 0, 0}}, {0.3f, {0, 0, 180}, Ease::InQuad}});
    else
        clip.Scale("Turtle", {{0.0f, S(1.2f)}, {0.7f, S(0.2f), Ease::InQuad}})
            .Rotation("Turtle", {{0.0f, {0, 0, 180}}, {0.7f, {0, 0, 900}, Ease::OutQuad}})
            .Alpha<eng::Sprite>("Turtle", {{0.0f, 1.0f}, {0.45f, 1.0f}, {0.7f, 0.0f}});
    Play(root, std::move(clip));
}

// Fuses that burn on the TNT for the whole second before the blast.
const std::vector<EffectRow>& FuseRows() {
    static const std::vector<EffectRow> rows = [] {
        std::vector<EffectRow> made;
        for (const char* fuse :
             {G::TEMPLATE_TNT_ACTION_A_RED, G::TEMPLATE_TNT_ACTION_A_ORANGE, G::TEMPLATE_TNT_ACTION_A_YELLOW,
              G::TEMPLATE_TNT_ACTION_A_GREEN, G::TEMPLATE_TNT_ACTION_A_BLUE, G::TEMPLATE_TNT_ACTION_A_VIOLET,
              G::TEMPLATE_TNT_ACTION_A_PINK}) {
            EffectRow row = Row(fuse);
            row.life = 1.0f;
            row.loop = true;
            made.push_back(row);
        }
        return made;
    }();
    return rows;
}

void BuildBlocker(eng::Object& root) {
    auto* s = SpriteChild(root, "Cover", "fx_glow")->Get<eng::Sprite>();
    s->color = {0.08f, 0.06f, 0.18f, 0.55f};
    s->raycastTarget = true; // catches the touches meant for the board
    root.Find("Cover")->SetLocalScale(S(16.0f));
    // Behind the lifted (-12) marked blocks and the effects, in front of everything else.
    root.SetLocalPosition({0.0f, 0.0f, -8.0f});
}

const std::vector<EffectRow>& OwnRows() {
    static const std::vector<EffectRow> rows = {
        {.name = "FX_BlockWxWAction",
         .kind = EffectKind::Ring,
         .tint = 0xffc21f,
         .size = 11.0f,
         .life = 1.2f,
         .count = 40},
    };
    return rows;
}

} // namespace

void RegisterDestroyTemplates() {
    RegisterEffectTemplates();
    eng::World::RegisterTemplate(G::TEMPLATE_ROCKET_ACTION,
                                 [](eng::Object& r) { BuildRocket(r, G::TEMPLATE_ROCKET_ACTION, 90.0f); });
    eng::World::RegisterTemplate(G::TEMPLATE_ROCKET_ACTION_RIGHT, [](eng::Object& r) {
        BuildRocket(r, G::TEMPLATE_ROCKET_ACTION_RIGHT, 31.5f);
    });
    eng::World::RegisterTemplate(G::TEMPLATE_ROCKET_ACTION_LEFT, [](eng::Object& r) {
        BuildRocket(r, G::TEMPLATE_ROCKET_ACTION_LEFT, 148.5f);
    });
    eng::World::RegisterTemplate(G::TEMPLATE_TURTLE_ACTION_A,
                                 [](eng::Object& r) { BuildTurtle(r, G::TEMPLATE_TURTLE_ACTION_A, true); });
    eng::World::RegisterTemplate(G::TEMPLATE_TURTLE_ACTION_B,
                                 [](eng::Object& r) { BuildTurtle(r, G::TEMPLATE_TURTLE_ACTION_B, false); });
    for (const EffectRow& row : FuseRows())
        RegisterEffect(row);
    for (const EffectRow& row : OwnRows())
        RegisterEffect(row);
    eng::World::RegisterTemplate("BlockBlocker", BuildBlocker);
}

} // namespace game
