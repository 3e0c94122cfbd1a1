#pragma once
// Grass of one to five levels, with a bunny that may hide in it and hop between grass cells.
#include "game/board/obstacles/obstacle_base.h"

namespace game {

class Jandi_Block : public ObstacleParts<Jandi_Block> {
public:
    eng::Ref<eng::Sprite> spriteRenderer;
    int jandiIndex = 0; // 0 one level left .. 4 five; below 0 cleared
    bool isFlag = false;
    bool isBunny = false;
    bool isAbleMoveBunny = false; // visible, may hop (level 0 only)
    eng::Ref<eng::Object> BunnyIdleObject;
    bool isAbleToReady = false; // hops at the next bunny check

    void SetImage(int index);
    void SetState();
    void ShowBunnyOutAnimation();
    void ShowBunnyInAnimation();

private:
    void ShowGrass(bool show);
};

} // namespace game
