#pragma once
// TODO(9): the hint being shown, as the hint neighbour publishes it (HintManager.nowHintList).
#include "engine/scene/lifetime.h"
#include "game/board/cells/cell_kinds.h"

#include <vector>

namespace game {

class HexaObject;

struct HintList {
    std::vector<eng::Ref<HexaObject>> hintAbleList; // stay in place and form the match
    eng::Ref<HexaObject> moveBlock, targetBlock;    // the two swap partners
    ColorType color = ColorType::None;
};

struct HintManagerLink {
    static inline HintList nowHintList;
};

} // namespace game
