#pragma once
// The values and parameter maps of the event library. A map keeps its keys in the order they were
// first set; setting a key again replaces its value in place.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// std::monostate is "no value".
using EventValue = std::variant<std::monostate, bool, std::int64_t, float, double, std::string>;

class EventParams {
public:
    using Entry = std::pair<std::string, EventValue>;
    EventParams() = default;
    EventParams(std::initializer_list<Entry> entries) {
        for (const auto& e : entries)
            Set(e.first, e.second);
    }
    void Set(std::string_view key, EventValue value);
    const EventValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

inline EventValue Text(std::string_view s) { return EventValue(std::string(s)); }
inline EventValue Int(std::int64_t v) { return EventValue(v); }

} // namespace game
