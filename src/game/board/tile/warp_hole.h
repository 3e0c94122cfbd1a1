#pragma once
// The looks of a warp exit (WarpHole_1) and entry (WarpHole_2) on a tile: idle, or active while
// blocks pass through. Each warp tile carries its own instance.
#include "engine/render/sprite.h"
#include "game/framework/singleton.h"

namespace game {

template <class Self> class WarpHoleLook : public Singleton<Self> {
public:
    eng::Ref<eng::Object> idleObject, EffectObject;
    eng::Ref<eng::Sprite> warpHoleImage1, warpHoleImage2, idleImage1, idleImage2;

    void SetActive(bool isActive) {
        if (EffectObject) EffectObject->SetActive(isActive);
        if (idleObject) idleObject->SetActive(!isActive);
    }

protected:
    void OnCreated() override { SetActive(false); }
};

class WarpHole_1 : public WarpHoleLook<WarpHole_1> {}; // exit
class WarpHole_2 : public WarpHoleLook<WarpHole_2> {}; // entry

} // namespace game
