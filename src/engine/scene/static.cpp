#include "engine/scene/static.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace eng {

namespace {
struct Registry {
    std::recursive_mutex mutex;
    std::vector<StaticSlot*> slots;
    std::uint64_t changes = 0; // a slot made or gone
    std::uint64_t round = 0;   // the reset under way
};
// Made on first use: statics in other files may be made before any static of this one.
Registry& Slots() {
    static Registry registry; // kept across resets: the list itself
    return registry;
}
} // namespace

StaticSlot::StaticSlot() {
    Registry& r = Slots();
    std::lock_guard lock(r.mutex);
    resetRound_ = r.round; // made during a reset: already as fresh as it gets
    r.slots.push_back(this);
    ++r.changes;
}

StaticSlot::~StaticSlot() {
    Registry& r = Slots();
    std::lock_guard lock(r.mutex);
    if (auto it = std::find(r.slots.rbegin(), r.slots.rend(), this); it != r.slots.rend())
        r.slots.erase(std::next(it).base());
    ++r.changes;
}

void StaticSlot::ResetEvery() {
    Registry& r = Slots();
    std::lock_guard lock(r.mutex);
    const std::uint64_t round = ++r.round;
    // A reset may free what holds another slot, or make a function-local static: then the walk
    // starts again from the newest, skipping what this round already put back.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = r.slots.size(); i-- > 0;) {
            StaticSlot* slot = r.slots[i];
            if (slot->resetRound_ == round) continue;
            slot->resetRound_ = round;
            const std::uint64_t before = r.changes;
            slot->ResetState();
            if (r.changes != before) {
                changed = true;
                break;
            }
        }
    }
}

} // namespace eng
