#pragma once
// What every obstacle component does alike: find its block, and run a one-shot timer that is
// tied to the component, so it fires even while the block waits hidden in its pool.
#include "engine/scene/object.h"
#include "engine/time/timer.h"
#include "game/board/block/hexa_object.h"
#include "game/board/geometry/object_utils.h"

#include <functional>

namespace game {

template <class Self> class ObstacleParts : public eng::Component {
public:
    HexaObject* Block() const { return Get<HexaObject>(); }
    HexaObjectAttribute* Attribute() const {
        HexaObject* b = Block();
        return b ? &b->hexaObjectAttribute : nullptr;
    }

protected:
    void After(double seconds, std::function<void(Self&)> action) {
        eng::Ref<Self> self(static_cast<Self*>(this));
        eng::Timers::After(seconds,
                           [self, action = std::move(action)] {
                               if (self) action(*self);
                           },
                           {.owner = this});
    }
};

} // namespace game
