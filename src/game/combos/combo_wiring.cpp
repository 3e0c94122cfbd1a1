/*
 * Makes the ComboManager and its effect pool, then gives the turn services and, when the scene has
 * one, the match manager the same two callbacks, which look up the ComboManager at each call and
 * do nothing without one.
 */
#include "game/combos/combo_wiring.h"

#include "engine/scene/pool.h"
#include "game/combos/combo_cells.h"
#include "game/combos/combo_manager.h"
#include "game/match/match_manager.h"
#include "game/turn/turn_services.h"

#include <string>

namespace game {

ComboManager* PlaceComboManager(eng::Object& managers) {
    eng::Pool* pool = eng::Pools::Find(combo::kDoublePool);
    // A pool that has lost its group counts as absent, so it is created again around a new group.
    if (!pool || !pool->Group()) {
        eng::Object* group = eng::Object::Create(std::string(combo::kDoublePool));
        eng::Pools::Create(std::string(combo::kDoublePool), *group);
    }
    return eng::Object::Create("ComboManager", &managers)->Add<ComboManager>();
}

void WireComboServices() {
    auto special = [] {
        if (ComboManager* c = InScene<ComboManager>()) c->CheckSpecial();
    };
    auto rainbow = [] {
        if (ComboManager* c = InScene<ComboManager>()) c->CheckRainBowMatch();
    };
    TurnServices& s = Turn();
    s.checkSpecial = special;
    s.checkRainBowMatch = rainbow;
    if (MatchManager* match = InScene<MatchManager>()) {
        match->services.checkSpecial = special;
        match->services.checkRainBowMatch = rainbow;
    }
}

} // namespace game
