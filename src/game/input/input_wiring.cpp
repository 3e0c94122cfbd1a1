// The puzzle scene's input side: the managers, the board blocker, the item effects' templates
// and the turn flow's hint hooks.
#include "game/input/input_wiring.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/popup/popup_define.h"
#include "game/input/hint_manager.h"
#include "game/input/input_manager.h"
#include "game/input/input_services.h"
#include "game/input/ui_manager.h"
#include "game/turn/turn_services.h"

#include <string>
#include <vector>

namespace game {

namespace {

constexpr float kBlockerDepth = -20.0f; // between the board (0) and the lifted tiles (-40)
constexpr float kIcon = 1.0f / 128.0f;  // an interface picture on the board

// The table is built on the first call and stays for the rest of the program, so the registration
// and the template builders can both read it at any later time. A row's name is the key they
// share.
const std::vector<EffectRow>& InputEffectRows() {
    static const std::vector<EffectRow> rows = {
        // The aims that follow the finger.
        {.name = "FX_PunchGunIdle",
         .kind = EffectKind::Glow,
         .tint = 0xfff1c9,
         .size = 1.6f,
         .life = 1.0f,
         .loop = true,
         .slots = {{"Icon", "item_hammer", kIcon * 0.8f}}},
        {.name = "FX_NetGunIdle",
         .kind = EffectKind::Glow,
         .tint = 0xffc08a,
         .size = 1.6f,
         .life = 1.0f,
         .loop = true,
         .slots = {{"Icon", "item_bomb", kIcon * 0.8f}}},
        {.name = "FX_DartIdle",
         .kind = EffectKind::Glow,
         .tint = 0xd6f0ff,
         .size = 1.6f,
         .life = 1.0f,
         .loop = true,
         .slots = {{"Icon", "item_dart", kIcon * 0.8f}}},
        // The effects, each filling the time its item keeps it out.
        {.name = "FX_IngameItemHandHammer_marovia",
         .kind = EffectKind::Burst,
         .tint = 0xffd27a,
         .size = 2.2f,
         .life = 2.017f,
         .count = 14,
         .slots = {{"Icon", "item_hammer", kIcon}}},
        {.name = "FX_IngameItemTNT_marovia",
         .kind = EffectKind::Ring,
         .tint = 0xff7a3a,
         .size = 5.0f,
         .life = 2.0f,
         .count = 24,
         .slots = {{"Icon", "item_bomb", kIcon}}},
        {.name = "FX_Dart",
         .kind = EffectKind::Streak,
         .tint = 0xbfe6ff,
         .size = 6.0f,
         .life = 1.333f,
         .angle = 45.0f,
         .count = 4,
         .slots = {{"Icon", "item_dart", kIcon}}},
        {.name = "FX_Scissors",
         .kind = EffectKind::Sparkle,
         .tint = 0xfff6e0,
         .size = 1.6f,
         .life = 2.333f,
         .count = 10,
         .slots = {{"Icon", "item_scissors", kIcon}}},
        {.name = "FX_ToyShovelA",
         .kind = EffectKind::Glow,
         .tint = 0xfff1c9,
         .size = 1.4f,
         .life = 0.5f,
         .loop = true,
         .slots = {{"Block", "block_any"},
                   {"Block/LayerImage", "bubble"},
                   {"Shovel", "item_shovel", kIcon * 0.7f}}},
        {.name = "FX_ToyShovelB",
         .kind = EffectKind::Glow,
         .tint = 0xfff1c9,
         .size = 1.4f,
         .life = 0.417f,
         .loop = true,
         .slots = {{"Block", "block_any"},
                   {"Block/LayerImage", "bubble"},
                   {"Shovel", "item_shovel", kIcon * 0.7f}}},
    };
    return rows;
}

// The blocker darkens the board's cells; lifted tiles and blocks stand in front of it.
void BuildBlockerCells(eng::Object& blocker) {
    // The children are gathered first and destroyed in a second pass, so the walk by index does
    // not depend on what Destroy does to the child list.
    std::vector<eng::Ref<eng::Object>> old;
    for (std::size_t i = 0; i < blocker.ChildCount(); ++i)
        old.emplace_back(blocker.Child(i));
    for (auto& child : old)
        if (child) eng::Object::Destroy(child.Get());
    // A tile gets one Shade at its present world x and y, with the depth replaced by
    // kBlockerDepth. The shades are children of the blocker, so a tile that moves later does not
    // take its shade along.
    GlobalDataManager::Instance()->TileDataList.ForEach([&blocker](const eng::Ref<TileObject>& tile) {
        if (!tile) return;
        glm::vec3 at = tile->GetObject().Position();
        eng::Object* cell = eng::Object::Create("Shade", &blocker);
        cell->SetPosition({at.x, at.y, kBlockerDepth});
        auto* shade = cell->Add<eng::Sprite>("tile_floor");
        shade->color = eng::Color::Hex(0x1a1026, 0.6f);
    });
}

} // namespace

void RegisterInputEffectTemplates() {
    for (const EffectRow& row : InputEffectRows()) {
        std::string name = row.name;
        // The builder keeps its own copy of the name and looks the row up again when it runs, so
        // it holds no reference to the loop's row.
        eng::World::RegisterTemplate(name, [name](eng::Object& root) {
            for (const EffectRow& r : InputEffectRows())
                if (name == r.name) BuildEffect(root, r);
        });
    }
}

void PlaceInputManagers(eng::Object* managers) {
    InputManager* input = eng::Object::Create("InputManager", managers)->Add<InputManager>();
    eng::Object::Create("HintManager", managers)->Add<HintManager>();
    eng::Object::Create("UIManager", managers)->Add<UIManager>();
    // The blocker has no parent, so it does not sit under `managers`, and it starts hidden. The
    // first call that shows it is therefore a change from hidden to shown and builds its cells.
    eng::Object* blocker = eng::Object::Create("BlockBlocker");
    blocker->SetActive(false);
    input->BlockBlocker = blocker;
    InputServices& hooks = InputHooks();
    // The hook holds a Ref, not a bare pointer: it may be called after the blocker is gone, and
    // then it does nothing.
    eng::Ref<eng::Object> shown(blocker);
    hooks.blockBlocker = [shown](bool on) {
        if (!shown) return;
        // The cells are rebuilt only on the change from hidden to shown. The calls true, true,
        // false, true build them twice, at the first and the last. To pick up a changed board,
        // hide the blocker and show it again.
        if (on && !shown->ActiveSelf()) BuildBlockerCells(*shown);
        shown->SetActive(on);
    };
    WireInputServices();
}

// The hint hooks look the HintManager up at the time of the call, so they keep no pointer to a
// manager of an earlier scene. With no manager present they do nothing.
void WireInputServices() {
    TurnServices& s = Turn();
    s.stopHint = [] {
        if (HintManager* hint = InScene<HintManager>()) hint->StopHint();
    };
    s.resetHintList = [] {
        if (HintManager* hint = InScene<HintManager>()) hint->ResetHintList();
    };
    // Without a manager the answer is false, the same as from a manager whose flag is off.
    s.isFirstSpecialXSpecial = [] {
        HintManager* hint = InScene<HintManager>();
        return hint && hint->isFirstSpecialXSpecail;
    };
    s.checkSpecialXSpecial = [] {
        if (HintManager* hint = InScene<HintManager>()) hint->CheckSpecialXSpecial();
    };
    s.hideFirstFastHint = [] {
        if (HintManager* hint = InScene<HintManager>()) hint->isShowFirstFastHintLevel = false;
    };
    // Only an empty hook is filled, so one that was set before stays in force, while the hint
    // hooks above are overwritten on each call.
    if (!s.isPopupShown) s.isPopupShown = [] { return POPUP_DEFINE::POPUP_STATE != 0; };
}

} // namespace game
