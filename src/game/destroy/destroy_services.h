#pragma once
// What destruction asks of its neighbours besides the board, the phase, the effect count and the
// block factory: the level flow's combo counter and tile reset, the tutorial's boomerang cell and
// the pogo block. The puzzle scene fills these through WireDestroyServices; tests fill them with
// fakes.
#include "engine/scene/hook.h"
#include "engine/scene/lifetime.h"
#include "game/board/cells/cell_kinds.h"
#include "game/board/geometry/object_utils.h"

#include <functional>
#include <optional>
#include <vector>

namespace game {

class HexaObject;
using BlockList = std::vector<eng::Ref<HexaObject>>;

struct DestroyServices {
    // One more destroying pass in this turn (none: nothing counted).
    eng::Hook<void()> addCombo{"DestroyServices::addCombo"};
    // The end-of-wave check passed: the combo counter is capped and the tiles' highlights are
    // reset, just before Destroy_End.
    eng::Hook<void()> endOfWave{"DestroyServices::endOfWave"};
    // The boomerang cell a tutorial step names (TutorialManager.isBoomerang and
    // bmData). None: no tutorial.
    eng::Hook<std::optional<DataPos>()> tutorialBoomerangCell{"DestroyServices::tutorialBoomerangCell"};
    // The pogo start block put in a landed cell becomes the level's pogo block
    // (GameManager.pogoObject); the board's own link is set as well.
    eng::Hook<void(DataPos cell)> setPogoObject{"DestroyServices::setPogoObject"};
};

} // namespace game
