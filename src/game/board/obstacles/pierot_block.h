#pragma once
// The jack-in-the-box: never leaves; each accepted hit sends one Pierrot to the goal.
#include "engine/time/tween_ease.h"
#include "game/board/obstacles/obstacle_base.h"

namespace game {

class PierotBlock : public ObstacleParts<PierotBlock> {
public:
    eng::Curve anim1; // the flying jack's vertical ease
    eng::Curve anim2; // its shrinking
    bool isFlag = false;

    void SetState();
    void ShowIDleAni();
    double CalculateDistanceDestination() const;
};

} // namespace game
