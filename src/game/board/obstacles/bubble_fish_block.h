#pragma once
// The bubble fish: a hit charges it, and at the end of the turn it shoots bubbles onto blocks
// for the bubble goal, until enough are booked or on the board; then every fish sleeps.
#include "game/board/obstacles/obstacle_base.h"

namespace game {

class BubbleFish_Block : public ObstacleParts<BubbleFish_Block> {
public:
    eng::Ref<eng::Sprite> spriteRenderer;
    int BubbleFishIndex = 0; // one shot makes this + 1 bubbles (twice that when doubled)
    bool isFlag = false;
    bool isReadyToShot = false;
    eng::Ref<eng::Object> ShootObject;
    eng::Ref<eng::Object> SleepObject;
    bool isTwiceBubble = false;

    void SetImage(int directionIndex); // 0 faces left, 1 right (mirrored)
    void SetState();
    void ShootBubble();
    void ShootAnimation();
    void SetSleep();
    void InitBubbleFishBlock();
    bool IsAsleep() const { return asleep_; }

private:
    int ShotSize() const { return isTwiceBubble ? 2 * BubbleFishIndex + 2 : BubbleFishIndex + 1; }
    bool asleep_ = false;
};

} // namespace game
