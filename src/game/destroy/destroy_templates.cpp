// The effect pieces of single special blocks as destruction needs them, over the shared effect
// rows: the rockets' three named pictures turned to their axis, the two halves flying apart at the
// shot; the turtle's pieces with the turtle picture as their one sprite child; fuses that burn
// until the blast; the two UFOs' board-wide charge and flash; and the board's input blocker.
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

// Two UFOs: the swap cell charges for the 2.5 s until every block is marked (a halo, shock rings
// running out one after another, twinkles spread over the board), then a flash and streaks as the
// blocks light up, fading out by the destruction at 3 s. Board-sized from pieces of their own
// size: one picture blown up over the board would show its texels.
constexpr float kMarked = 2.5f, kCleared = 3.0f;

eng::Object* Layer(eng::Object& root, const std::string& name, const EffectRow& row, glm::vec3 at = {}) {
    eng::Object* o = eng::Object::Create(name, &root);
    BuildEffect(*o, row);
    o->SetLocalPosition(at);
    return o;
}

const std::vector<EffectRow>& BoardFlashRows() {
    static const std::vector<EffectRow> rows = {
        {.name = "WxWHalo",
         .kind = EffectKind::Glow,
         .tint = 0xffc21f,
         .size = 2.6f,
         .life = 0.6f,
         .loop = true},
        {.name = "WxWRing",
         .kind = EffectKind::Ring,
         .tint = 0xffc21f,
         .size = 3.4f,
         .life = 1.0f,
         .count = 12},
        {.name = "WxWTwinkle",
         .kind = EffectKind::Sparkle,
         .tint = 0xffe27a,
         .size = 1.4f,
         .life = 0.9f,
         .loop = true},
        {.name = "WxWFlash",
         .kind = EffectKind::Burst,
         .tint = 0xfff1c4,
         .size = 3.2f,
         .life = 0.5f,
         .count = 20},
        {.name = "WxWStreaks",
         .kind = EffectKind::Streak,
         .tint = 0xffc21f,
         .size = 4.0f,
         .life = 0.5f,
         .count = 10},
    };
    return rows;
}

void BuildBoardFlash(eng::Object& root) {
    const auto& rows = BoardFlashRows();
    eng::Clip clip("FX_BlockWxWAction", kCleared + 0.2f);
    Layer(root, "Halo", rows[0], {0.0f, 0.0f, -1.0f});
    clip.Scale("Halo", {{0.0f, S(0.5f)}, {kMarked, S(1.6f), Ease::InQuad}, {kCleared, S(0.8f)}})
        .Active("Halo", {{0.0f, true}, {kCleared, false}});
    constexpr int kRings = 4;
    for (int i = 0; i < kRings; ++i) {
        const std::string name = "Ring" + std::to_string(i);
        Layer(root, name, rows[1]);
        const float from = 0.6f * static_cast<float>(i);
        clip.Active(name, {{0.0f, false}, {from, true}, {from + 1.0f, false}});
    }
    // Twinkles over the whole board, two rings of them around the swap cell.
    for (int i = 0; i < 10; ++i) {
        const float angle = glm::radians(36.0f * static_cast<float>(i) + (i % 2 ? 18.0f : 0.0f));
        const float radius = i % 2 ? 3.4f : 1.8f;
        const std::string name = "Twinkle" + std::to_string(i);
        Layer(root, name, rows[2], {std::cos(angle) * radius, std::sin(angle) * radius * 0.8f, -0.5f});
        const float from = 0.15f * static_cast<float>(i);
        clip.Active(name, {{0.0f, false}, {from, true}, {kCleared, false}});
    }
    Layer(root, "Flash", rows[3], {0.0f, 0.0f, -2.0f});
    Layer(root, "Streaks", rows[4], {0.0f, 0.0f, -1.5f});
    clip.Active("Flash", {{0.0f, false}, {kMarked, true}, {kCleared, false}})
        .Active("Streaks", {{0.0f, false}, {kMarked, true}, {kCleared, false}});
    Play(root, std::move(clip));
}

} // namespace

void RegisterDestroyTemplates() {
    // The rockets, turtles and fuses take the place of the shared table's rows of their names:
    // the same looks, with the moving parts and the longer burn the blasts need.
    eng::World::ReplaceTemplate(G::TEMPLATE_ROCKET_ACTION,
                                [](eng::Object& r) { BuildRocket(r, G::TEMPLATE_ROCKET_ACTION, 90.0f); });
    eng::World::ReplaceTemplate(G::TEMPLATE_ROCKET_ACTION_RIGHT, [](eng::Object& r) {
        BuildRocket(r, G::TEMPLATE_ROCKET_ACTION_RIGHT, 31.5f);
    });
    eng::World::ReplaceTemplate(G::TEMPLATE_ROCKET_ACTION_LEFT, [](eng::Object& r) {
        BuildRocket(r, G::TEMPLATE_ROCKET_ACTION_LEFT, 148.5f);
    });
    eng::World::ReplaceTemplate(G::TEMPLATE_TURTLE_ACTION_A,
                                [](eng::Object& r) { BuildTurtle(r, G::TEMPLATE_TURTLE_ACTION_A, true); });
    eng::World::ReplaceTemplate(G::TEMPLATE_TURTLE_ACTION_B,
                                [](eng::Object& r) { BuildTurtle(r, G::TEMPLATE_TURTLE_ACTION_B, false); });
    for (const EffectRow& row : FuseRows())
        ReplaceEffect(row);
    eng::World::RegisterTemplate("FX_BlockWxWAction", BuildBoardFlash);
    eng::World::RegisterTemplate("BlockBlocker", BuildBlocker);
}

} // namespace game
