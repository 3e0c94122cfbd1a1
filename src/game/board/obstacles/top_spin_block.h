#pragma once
// The spinning top: swaps and falls; the first hit sets it spinning, the second collects it.
#include "engine/time/tween_ease.h"
#include "game/board/obstacles/obstacle_base.h"

namespace game {

class TopSpinBlock : public ObstacleParts<TopSpinBlock> {
public:
    eng::Curve anim1, anim2;
    int nowState = 0; // 0 standing, 1 spinning
    bool isFlag = false;
    eng::Ref<eng::Object> SencondIdle;
    eng::Ref<eng::Sprite> idleImage;
    eng::Ref<eng::Sprite> secondImage; // the spinning look's drawer

    void SetTopSpin();
    void SetState();
    double CalculateDistanceDestination() const;

private:
    void SetPictures(int entry);
};

} // namespace game
