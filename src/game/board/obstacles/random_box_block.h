#pragma once
// The random box: a block of its colour that opens into a random item when destroyed.
#include "game/board/obstacles/obstacle_base.h"

namespace game {

class RandomBox_Block : public ObstacleParts<RandomBox_Block> {
public:
    eng::Ref<eng::Sprite> spriteRenderer, dropRenderer, ReadyRenderer;
    // None and Random keep the box as it is.
    void SetColor(ColorType colorType);

protected:
    void OnCreated() override;
};

} // namespace game
