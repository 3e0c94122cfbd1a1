#pragma once
// The parameter map of one analytics event: keys in the order they were first set, each with a
// typed value or none. Setting a key again replaces its value in place, as a dictionary would.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// std::monostate is "none".
using AppEventValue = std::variant<std::monostate, std::int64_t, double, std::string>;

class AppEventParamMap {
public:
    using Entry = std::pair<std::string, AppEventValue>;

    void Set(std::string_view key, AppEventValue value);
    void Set(std::string_view key, int value) { Set(key, AppEventValue(static_cast<std::int64_t>(value))); }
    void Set(std::string_view key, std::int64_t value) { Set(key, AppEventValue(value)); }
    void Set(std::string_view key, double value) { Set(key, AppEventValue(value)); }
    void Set(std::string_view key, std::string_view value) { Set(key, AppEventValue(std::string(value))); }
    void Set(std::string_view key, const char* value) { Set(key, AppEventValue(std::string(value))); }
    void Set(std::string_view key, const std::string& value) { Set(key, AppEventValue(value)); }
    void SetNone(std::string_view key) { Set(key, AppEventValue(std::monostate{})); }

    const AppEventValue* Find(std::string_view key) const;
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry>& Entries() { return entries_; }

private:
    std::vector<Entry> entries_;
};

bool IsNone(const AppEventValue& value);

} // namespace game
