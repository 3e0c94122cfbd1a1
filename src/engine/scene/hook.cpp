#include "engine/scene/hook.h"

#include <algorithm>
#include <mutex>

namespace eng {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<const HookSlot*> slots;
};
// Made on first use: static slots in other files may be made before any static of this one.
Registry& Slots() {
    static Registry registry;
    return registry;
}
} // namespace

HookSlot::HookSlot(const char* name)
    : name_(name) {
    Registry& r = Slots();
    std::lock_guard lock(r.mutex);
    r.slots.push_back(this);
}

HookSlot::HookSlot(const HookSlot& other)
    : HookSlot(other.name_) {}

HookSlot::~HookSlot() {
    Registry& r = Slots();
    std::lock_guard lock(r.mutex);
    if (auto it = std::find(r.slots.rbegin(), r.slots.rend(), this); it != r.slots.rend())
        r.slots.erase(std::next(it).base());
}

std::vector<const HookSlot*> HookSlot::All() {
    Registry& r = Slots();
    std::lock_guard lock(r.mutex);
    return r.slots;
}

} // namespace eng
