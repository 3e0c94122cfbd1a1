#pragma once
// The wooden block: fixed, takes modeIndex + 1 hits, shows its damage, leaves at the last.
#include "game/board/obstacles/obstacle_base.h"

namespace game {

class Lego_Block : public ObstacleParts<Lego_Block> {
public:
    eng::Ref<eng::Sprite> spriteRenderer;
    int legoIndex = 0; // hit points left; below 0 it is gone
    bool isFlag = false;

    void SetImage();
    // isDuple: the second strike of a double rocket line, which keeps the look as it is.
    void SetState(bool isDuple);
};

} // namespace game
