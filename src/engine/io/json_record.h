#pragma once
// JSON writer and reader for records that declare their members with
// ENG_FIELDS (engine/io/record_fields.h). Include this only where records are
// read or written: it brings in the JSON library.
//
// Writer: members in declaration order, base first; strings and lists that were
// never set come out as "" and []; enums as numbers; nested records always
// written (an empty shared pointer as a fresh record); an empty optional is left
// out; members not declared (maps, callbacks, flags) are never written.
//
// Reader: lenient. The caller's record (built by its constructor) keeps every
// member the text lacks, and a member whose JSON value has the wrong type keeps
// its value too. std::optional members tell absent from present (an absent
// text stays none, an empty one becomes ""), and the reader can list which
// declared members it found.
#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/record_fields.h"

namespace eng {

using Json = nlohmann::ordered_json;

namespace json_detail {

struct Probe {
    template <class T> void operator()(const char*, T&) {}
};

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T> struct IsList : std::false_type {};
template <class E, class A> struct IsList<std::list<E, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class E> struct IsShared<std::shared_ptr<E>> : std::true_type {};

} // namespace json_detail

template <class T>
concept JsonRecord =
    std::is_class_v<T> && requires(T& record, json_detail::Probe& probe) { record.Fields(probe); };

namespace json_detail {

// A float goes out as its shortest decimal text, so 0.1f is written 0.1.
double FloatForJson(float value);

template <class T> Json WriteValue(const T& value);

struct Writer {
    Json* out;
    template <class T> void operator()(const char* name, T& member) {
        if constexpr (IsOptional<T>::value) {
            if (!member) return;
        }
        (*out)[name] = WriteValue(member);
    }
};

template <class T> Json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatForJson(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (IsVector<T>::value || IsList<T>::value) {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(WriteValue<std::decay_t<decltype(element)>>(element));
        return array;
    } else if constexpr (IsOptional<T>::value) {
        if (!value) return nullptr;
        return WriteValue(*value);
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if (!value) return WriteValue(E{});
        return WriteValue(*value);
    } else if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        Writer writer{&object};
        const_cast<T&>(value).Fields(writer); // the writer only reads
        return object;
    } else {
        static_assert(!sizeof(T), "this member type cannot be stored; leave it out of ENG_FIELDS");
    }
}

template <class T> bool ReadValue(const Json& json, T& value);

template <class T> bool ReadWhole(const Json& json, T& value) {
    if (json.is_number_unsigned()) {
        auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        value = static_cast<T>(v);
        return true;
    }
    if (json.is_number_integer()) {
        auto v = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return false;
        } else {
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
        }
        value = static_cast<T>(v);
        return true;
    }
    if (json.is_number_float()) {
        // A whole number written with a point (3.0) still reads.
        double v = json.get<double>();
        if (!std::isfinite(v) || std::trunc(v) != v) return false;
        if (v < static_cast<double>(std::numeric_limits<T>::min()) ||
            v >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
            return false;
        value = static_cast<T>(v);
        return true;
    }
    return false;
}

struct Reader {
    const Json* in;
    std::vector<std::string>* found;
    template <class T> void operator()(const char* name, T& member) {
        auto it = in->find(name);
        if (it == in->end()) return;
        if (found) found->emplace_back(name);
        ReadValue(*it, member);
    }
};

template <class T> bool ReadValue(const Json& json, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadWhole(json, raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadWhole(json, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        // Past the member's range it would turn infinite, and JSON writes that back as null.
        const double raw = json.get<double>();
        if (!(std::abs(raw) <= static_cast<double>(std::numeric_limits<T>::max()))) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        value = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        value = json;
        return true;
    } else if constexpr (IsVector<T>::value || IsList<T>::value) {
        if (!json.is_array()) return false;
        T result;
        for (const auto& element : json) {
            typename T::value_type item{};
            ReadValue(element, item); // a wrong element keeps its default
            result.push_back(std::move(item));
        }
        value = std::move(result);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) return false;
        typename T::value_type item = value ? *value : typename T::value_type{};
        if (!ReadValue(json, item)) return false;
        value = std::move(item);
        return true;
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        if (json.is_null()) return false;
        // Read into the record already held, so others holding it see the values.
        if (!value) {
            auto fresh = std::make_shared<E>();
            if (!ReadValue(json, *fresh)) return false;
            value = std::move(fresh);
            return true;
        }
        return ReadValue(json, *value);
    } else if constexpr (JsonRecord<T>) {
        if (!json.is_object()) return false;
        Reader reader{&json, nullptr};
        value.Fields(reader);
        return true;
    } else {
        static_assert(!sizeof(T), "this member type cannot be stored; leave it out of ENG_FIELDS");
    }
}

} // namespace json_detail

// Parses text without throwing; none for text that is not JSON or nests deeper than
// kMaxJsonDepth (engine/io/json_depth.h), so that no walk over what it answers runs deep.
std::optional<Json> ParseJson(std::string_view text);
// Compact text (no blanks), invalid UTF-8 replaced rather than thrown on.
std::string JsonText(const Json& json, int indent = -1);

template <JsonRecord T> Json ToJson(const T& record) { return json_detail::WriteValue(record); }

template <JsonRecord T> std::string ToJsonText(const T& record, int indent = -1) {
    return JsonText(ToJson(record), indent);
}

// Overwrites the members present in `json`. False when `json` is not an object
// (the record is then untouched). `found` receives the declared members present.
template <JsonRecord T>
bool ReadJson(const Json& json, T& record, std::vector<std::string>* found = nullptr) {
    if (!json.is_object()) return false;
    json_detail::Reader reader{&json, found};
    record.Fields(reader);
    return true;
}

template <JsonRecord T>
bool ReadJsonText(std::string_view text, T& record, std::vector<std::string>* found = nullptr) {
    auto json = ParseJson(text);
    return json && ReadJson(*json, record, found);
}

// A record built by its constructor, then read; none when the text holds no object.
template <JsonRecord T> std::optional<T> FromJsonText(std::string_view text) {
    T record{};
    if (!ReadJsonText(text, record)) return std::nullopt;
    return record;
}

} // namespace eng
