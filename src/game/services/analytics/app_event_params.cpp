/*
 * Linear search over a vector of pairs serves both lookup and replacement, which keeps the entries
 * in insertion order at the cost of a scan for each key.
 */
#include "game/services/analytics/app_event_params.h"

#include <algorithm>

namespace game {

void AppEventParamMap::Set(std::string_view key, AppEventValue value) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = std::move(value);
    else
        entries_.emplace_back(std::string(key), std::move(value));
}

const AppEventValue* AppEventParamMap::Find(std::string_view key) const {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
    // The pointer aims into the vector, so a later Set of a new key or a Clear can invalidate it.
    return it == entries_.end() ? nullptr : &it->second;
}

bool IsNone(const AppEventValue& value) { return std::holds_alternative<std::monostate>(value); }

} // namespace game
