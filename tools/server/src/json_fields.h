#pragma once
// Strict readers for request fields: a field of the wrong type is a malformed
// request, never a silent zero.
#include <nlohmann/json.hpp>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace srv {

using Json = nlohmann::ordered_json;

// A JSON integer that fits an int; anything else (a fraction, a number past 32 bits) is none.
inline std::optional<int> AsInt(const Json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    auto i = v.get<long long>();
    if (i < INT_MIN || i > INT_MAX) return std::nullopt;
    return static_cast<int>(i);
}

inline std::optional<int> IntField(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    return AsInt(*it);
}

inline std::optional<bool> BoolField(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

inline std::optional<std::string> StringField(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// An int array; absent or null reads as empty, as the client writes a list it
// never filled as [].
inline std::optional<std::vector<int>> IntArrayField(const Json& j, const char* key) {
    std::vector<int> out;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return out;
    if (!it->is_array()) return std::nullopt;
    for (const auto& v : *it) {
        auto value = AsInt(v);
        if (!value) return std::nullopt;
        out.push_back(*value);
    }
    return out;
}

// Lenient reads of our own stored documents and tables.
inline int IntOr(const Json& j, const char* key, int fallback) {
    auto v = IntField(j, key);
    return v ? *v : fallback;
}

inline double NumberOr(const Json& j, const char* key, double fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    return it->get<double>();
}

} // namespace srv
