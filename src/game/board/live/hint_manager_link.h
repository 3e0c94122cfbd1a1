#pragma once
// The idle move hint as the board's cells read it: the one cached hint (HintManager's
// nowHintList), with its outline and rocking display. The hint manager (input/) fills and drops
// it; the cells read it to leave the shared sides of a hint's outline open.
#include "engine/scene/lifetime.h"
#include "engine/scene/static.h"
#include "engine/time/tween.h"
#include "game/board/cells/cell_kinds.h"
#include "game/board/geometry/object_utils.h"

#include <vector>

namespace game {

class HexaObject;

struct HintList {
    // Outlined: for a line, its blocks as the match check returned them after the trial swap;
    // for a special pair or a UFO swap, the two blocks.
    std::vector<eng::Ref<HexaObject>> hintAbleList;
    eng::Ref<HexaObject> moveBlock;                  // the scanned block
    eng::Ref<HexaObject> targetBlock;                // its partner, the neighbour to swap with
    PositionType swipeDirection = PositionType::Top; // where targetBlock lies from moveBlock
    ColorType color = ColorType::None;               // the line's colour; None for pairs
    eng::Tween tr1;                                  // the rocking loop while shown
    bool isSet = false;                              // a hint is cached

    void setHintAbleBlock(HexaObject& block);
    // Outlines the group and rocks the block that moves; forced: lifted above the blocker.
    void ShowHintMotion(bool isForce);
    // Stops the rocking and puts every block of the hint back at rest.
    void StopHintMotion();
};

struct HintManagerLink {
    static inline eng::Static<HintList> nowHintList;
    static bool HasHint() { return nowHintList.isSet; }
};

} // namespace game
