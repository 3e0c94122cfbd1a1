/*
 * Looks keys up by a linear scan of a vector, which is what preserves the order of first setting;
 * Set and Find compare keys exactly, including case.
 */
#include "game/services/events/app_event_types.h"

#include <algorithm>

namespace game {

void EventParams::Set(std::string_view key, EventValue value) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = std::move(value);
    else
        entries_.emplace_back(std::string(key), std::move(value));
}

const EventValue* EventParams::Find(std::string_view key) const {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
    // Null means the key is absent; a key set to std::monostate still returns a pointer.
    return it == entries_.end() ? nullptr : &it->second;
}

} // namespace game
