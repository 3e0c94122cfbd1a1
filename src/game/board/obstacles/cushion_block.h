#pragma once
// The cushion: swaps and falls, one uncovered hit breaks it, and it stops a blast's ray.
#include "game/board/obstacles/obstacle_base.h"

namespace game {

class Cushion_Block : public ObstacleParts<Cushion_Block> {
public:
    bool isFlag = false;
    void SetCushion();
    void SetState();
};

// The bear under slime: the block cell breaks the slime and frees it; nothing of its own.
class PackBlock : public ObstacleParts<PackBlock> {
public:
    eng::Ref<HexaObject> hexaObjectAttribute;

protected:
    void OnCreated() override { hexaObjectAttribute = Block(); }
};

} // namespace game
