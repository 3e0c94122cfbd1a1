#pragma once
// What destruction asks of its neighbours besides the board, the phase, the effect count and the
// block factory: the level flow's combo counter and tile reset, the tutorial's boomerang cell and
// the pogo block. The puzzle scene fills these through WireDestroyServices; tests fill them with
// fakes. An empty hook falls back as its comment says.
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
    std::function<void()> addCombo;
    // The end-of-wave check passed: the combo counter is capped and the tiles' highlights are
    // reset, just before Destroy_End.
    std::function<void()> endOfWave;
    // The boomerang cell a tutorial step names (TutorialManager.isBoomerang and
    // bmData). None: no tutorial.
    std::function<std::optional<DataPos>()> tutorialBoomerangCell;
    // The pogo start block put in a landed cell becomes the level's pogo block
    // (GameManager.pogoObject); the board's own link is set as well.
    std::function<void(DataPos cell)> setPogoObject;
};

} // namespace game
