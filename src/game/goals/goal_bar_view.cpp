/*
 * Builds the in-game HUD canvas and the goal bar on it, and registers the paper plane effect.
 * BuildIngameHudCanvas comes first, since its canvas is the parent that BuildGoalBar needs. The
 * bar holds one prepared group of slots for each possible number of goals, and BuildGoalBar hands
 * the level label, slots and groups to the GoalManager, through which they are reached later. Two
 * small components replay their animation whenever their object is enabled.
 */
#include "game/goals/goal_bar_view.h"

#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/tween.h"
#include "engine/ui/kit.h"
#include "game/framework/ui/design_fit.h"
#include "game/goals/goal_manager.h"

#include <string>

namespace game {

namespace {

using eng::Object;
namespace ui = eng::ui;

constexpr float kHudPlane = 1950.0f; // world z -50: before the board, behind the flights (-80)
constexpr glm::vec2 kBarSize{430.0f, 600.0f};
constexpr float kSlot = 170.0f;
constexpr float kIcon = 118.0f;

// The slot glow: a soft halo that swells and fades over its 0.7 s each time it is switched on.
class GoalGlow : public eng::Component {
protected:
    // Everything is reset before the tweens start, so a glow switched on again midway begins
    // afresh. At the end the object is still active, only transparent; it has to be switched off
    // and on again to replay.
    void OnEnable() override {
        Object& o = GetObject();
        eng::Tween::KillTarget(o);
        o.SetLocalScale(0.7f);
        eng::Tween::Scale(o, 1.25f, 0.7f).SetEase(eng::Ease::OutCubic);
        if (auto* s = o.Get<eng::Sprite>()) {
            // The fade is bound to the sprite and the scaling to the object, so each target needs
            // its own kill; otherwise an old fade would go on pulling at the alpha.
            eng::Tween::KillTarget(*s);
            s->color.a = 1.0f;
            eng::Tween::Fade(*s, 0.0f, 0.7f).SetEase(eng::Ease::InQuad);
        }
    }
};

// The paper plane folds and lifts off its tile.
class PaperPlaneMotion : public eng::Component {
protected:
    // Restores the start pose first, because a reused instance still has the shrunken, turned pose
    // of its last run. All three tweens last 0.467 s and so end together.
    void OnEnable() override {
        Object& o = GetObject();
        eng::Tween::KillTarget(o);
        o.SetLocalPosition({0.0f, 0.0f, -0.3f});
        o.SetLocalScale(1.0f);
        o.SetLocalEuler({0.0f, 0.0f, 0.0f});
        eng::Tween::Scale(o, 0.55f, 0.467f).SetEase(eng::Ease::InQuad);
        eng::Tween::LocalMove(o, {0.18f, 0.45f, -0.3f}, 0.467f).SetEase(eng::Ease::OutQuad);
        eng::Tween::Rotate(o, 25.0f, 0.467f);
    }
};

// Keeps names distinct across groups: a lone slot gets "1", the second of three gets "3_2".
std::string SlotSuffix(int n, int s) { return n == 1 ? "1" : std::to_string(n) + "_" + std::to_string(s); }

// Slot centres in a group of n, in goal-area units from its centre.
glm::vec2 SlotPosition(int n, int s) {
    // With kSlot at 170 these are 93.5 and 98.6, so neighbouring centres lie 187 and 197.2 apart,
    // a little more than a slot's size.
    const float h = kSlot * 0.55f, v = kSlot * 0.58f;
    switch (n) {
    case 1:
        return {0.0f, 0.0f};
    case 2:
        return {s == 1 ? -h : h, 0.0f};
    case 3:
        // Two slots on top and the third centred below them.
        return s == 3 ? glm::vec2{0.0f, -v} : glm::vec2{s == 1 ? -h : h, v};
    default:
        // Fills a two by two grid row by row: slot 1 is upper left, 2 upper right, 3 lower left, 4
        // lower right. There are only four places, so a fifth slot would land on the third; a
        // larger group needs a case of its own.
        return {(s % 2 == 1) ? -h : h, s <= 2 ? v : -v};
    }
}

GoalSlot BuildSlot(Object* group, int n, int s) {
    const std::string k = SlotSuffix(n, s);
    // A lone slot is drawn a quarter larger, at 212.5. The factor derived from it scales the icon
    // (118 to 147.5), the text and the check mark alike, so the proportions stay the same.
    const float size = n == 1 ? kSlot * 1.25f : kSlot;
    const float scale = size / kSlot;
    Object* root = ui::Panel(
        group, {.name = "slot" + k, .size = {size, size}, .pos = SlotPosition(n, s), .takesTaps = false});
    GoalSlot slot;
    Object* glow =
        ui::Image(root, "fx_glow",
                  {.name = "fx" + k, .color = eng::Color::Hex(0xfff2a8), .size = {size * 1.5f, size * 1.5f}});
    glow->Add<GoalGlow>();
    // Must start switched off, so that the next SetActive(true) is a real change and sets off
    // GoalGlow's OnEnable.
    glow->SetActive(false);
    slot.glow = glow;
    ui::Image(root, "ui_slot", {.name = "frame", .size = {size * 0.92f, size * 0.92f}});
    // The red block is just the initial picture; slot.icon is the handle for changing it.
    Object* icon = ui::Image(root, "block_red",
                             {.name = "col" + k,
                              .size = {kIcon * scale, kIcon * scale},
                              .pos = {0.0f, 8.0f * scale},
                              .preserveAspect = true});
    slot.icon = icon->Get<eng::Sprite>();
    Object* text = ui::Label(root, "",
                             {.name = "colT" + k,
                              .size = {size * 0.8f, 64.0f * scale},
                              .pos = {size * 0.2f, -size * 0.34f},
                              .fontSize = 56.0f * scale,
                              .outlineWidth = 5.0f});
    slot.text = text->Get<eng::Label>();
    Object* check = ui::Image(root, "icon_check",
                              {.name = "check" + k,
                               .color = eng::Color::Hex(0x5cc23a),
                               .size = {78.0f * scale, 78.0f * scale},
                               .pos = {size * 0.3f, -size * 0.3f}});
    check->SetActive(false);
    slot.check = check;
    return slot;
}

} // namespace

Object* BuildIngameHudCanvas() {
    Object* canvas = ui::Canvas({.name = "IngameHUD", .mode = eng::CanvasMode::Camera});
    auto* c = canvas->Get<eng::Canvas>();
    c->matchWidthOrHeight = 1.0f;
    c->planeDistance = kHudPlane;
    // Comes after both settings so that the canvas is refreshed with the new values.
    c->Refresh();
    return canvas;
}

// Fills in goals as it builds: levelText, slots, Collect and the flight curve. A second call
// overwrites these with the new bar's parts but doesn't remove the earlier bar.
Object* BuildGoalBar(Object& canvas, GoalManager& goals) {
    Object* bar = ui::Panel(&canvas, {.name = "UIIngameLeftPanel",
                                      .sprite = "ui_status_bar_normal",
                                      .size = kBarSize,
                                      .pos = {36.0f, -84.0f},
                                      .anchor = {0.0f, 1.0f},
                                      .pivot = {0.0f, 1.0f},
                                      .takesTaps = false});
    // Beside the board at every shape: at the left edge up to 16:9, no further out when wider.
    auto* beside = bar->Add<BesideCentre>();
    beside->maxFromCentre = 814.0f;
    Object* ribbon = ui::Image(bar, "ui_ribbon_normal",
                               {.name = "LevelRibbon",
                                .size = {380.0f, 112.0f},
                                .pos = {0.0f, -10.0f},
                                .anchor = {0.5f, 1.0f},
                                .pivot = {0.5f, 0.5f},
                                .sliced = true});
    Object* level = ui::Label(
        ribbon, "Lv", {.name = "levelText", .size = {260.0f, 80.0f}, .pos = {0.0f, 6.0f}, .fontSize = 58.0f});
    goals.levelText = level->Get<eng::Label>();
    ui::Label(bar, "Goals",
              {.name = "GoalsTitle",
               .size = {300.0f, 50.0f},
               .pos = {0.0f, -96.0f},
               .anchor = {0.5f, 1.0f},
               .fontSize = 40.0f,
               .color = eng::Color::Hex(0x7a4a26),
               .outline = eng::Color::Hex(0xfff3da),
               .outlineWidth = 2.0f});
    Object* area = ui::Panel(
        bar, {.name = "GoalArea", .size = {400.0f, 430.0f}, .pos = {0.0f, -40.0f}, .takesTaps = false});
    // Group n has n slots and is stored at index n - 1, in slots and Collect alike, so the two
    // arrays must be read with the same index.
    for (int n = 1; n <= GoalManager::kGroups; ++n) {
        Object* group = ui::Panel(
            area, {.name = "Collect_" + std::to_string(n), .size = {400.0f, 430.0f}, .takesTaps = false});
        auto& list = goals.slots[static_cast<std::size_t>(n - 1)];
        // Without this a rebuild would append to the old entries, and group n would hold more than
        // n slots.
        list.clear();
        for (int s = 1; s <= n; ++s)
            list.push_back(BuildSlot(group, n, s));
        // Every group is left hidden, so the bar shows no slots until one group is switched on;
        // they share the same area and would overlap if several were.
        group->SetActive(false);
        goals.Collect[static_cast<std::size_t>(n - 1)] = group;
    }
    // The flights rise to their slot with a dip first, ending gently.
    goals.UseCurve(eng::Curve::Smooth({{0.0f, 0.0f}, {0.3f, -0.12f}, {1.0f, 1.0f}}));
    return bar;
}

void RegisterGoalEffects() {
    eng::World::RegisterTemplate("FX_PaperPlane", [](Object& root) {
        // The picture sits on a child because the motion animates local position, scale and turn;
        // the root stays free for whoever places the effect.
        Object* plane = Object::Create("PaperPlane", &root);
        plane->SetLocalPosition({0.0f, 0.0f, -0.3f});
        auto* s = plane->Add<eng::Sprite>();
        // Keeps the flying plane from catching taps meant for what lies behind it.
        s->raycastTarget = false;
        s->SetSprite("tile_paper_l1");
        plane->Add<PaperPlaneMotion>();
    });
}

} // namespace game
