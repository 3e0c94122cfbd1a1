#pragma once
// The pogo stick and its goal: looks only; the hops belong to the turn flow.
#include "game/board/obstacles/obstacle_base.h"

namespace game {

class PogoStart_Block : public ObstacleParts<PogoStart_Block> {
public:
    eng::Ref<eng::Object> StartObject, IdleObject, MoveObject1, MoveObject2, MoveObject3;
    void StartPogo();
    void MovePogo(int idx); // hop pose 1, 2 or 3
    void InitPogo();

protected:
    void OnCreated() override { InitPogo(); }
};

class PogoEnd_Block : public ObstacleParts<PogoEnd_Block> {
public:
    eng::Ref<eng::Object> IdleObject, SuccessEffect;
    void SuccessEffectShow();

protected:
    void OnCreated() override;
};

} // namespace game
