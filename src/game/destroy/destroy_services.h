#pragma once
// What destruction asks of its neighbours besides the board, the phase and the effect count: the
// level flow's combo counter and tile reset, the special-block factory, the random box, the
// tutorial's boomerang cell and the pocket-ball number. The puzzle scene fills these through
// WireDestroyServices; tests fill them with fakes. An empty hook falls back as its comment says.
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
    // TODO(issue 6): the special-block factory (CreateManager::MakeSpecialBlock). None: the
    // stand-in of special_block_factory.cpp.
    std::function<void(ColorType color, BlockType type, const BlockList& sources, int x, int y,
                       std::function<void()> onComplete)>
        makeSpecialBlock;
    // TODO(issue 6): a random box opens (CreateManager::CreateRandomBlock). None: the stand-in
    // puts a plain block of the box's colour in the cell.
    std::function<void(int x, int y, ColorType color)> createRandomBlock;
    // The boomerang cell a tutorial step names (TutorialManager.isBoomerang and
    // bmData). None: no tutorial.
    std::function<std::optional<DataPos>()> tutorialBoomerangCell;
    // The next pocket ball wakes (GameManager::SetPoketIndex). None: the board's own lists.
    std::function<void()> setPoketIndex;
    // The pogo start block put in a landed cell becomes the level's pogo block
    // (GameManager.pogoObject); the board's own link is set as well.
    std::function<void(DataPos cell)> setPogoObject;
};

} // namespace game
