#pragma once
// The result of decoding outside text: a value, or the reason there is none.
#include <optional>
#include <string>
#include <utility>

namespace game {

template <class T> struct Decoded {
    std::optional<T> value;
    std::string error;

    static Decoded Ok(T v) { return {std::move(v), {}}; }
    static Decoded Fail(std::string why) { return {std::nullopt, std::move(why)}; }

    explicit operator bool() const { return value.has_value(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

} // namespace game
