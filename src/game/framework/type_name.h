#pragma once
// The class names that the game writes into logs and object names. A class may give its own
// full name with `static constexpr std::string_view kFullName`; otherwise the C++ name is used
// without the game's namespace.
#include <string>
#include <string_view>
#include <typeinfo>

namespace game {

std::string TypeName(const std::type_info& type);

template <class T> std::string FullName() {
    if constexpr (requires { T::kFullName; })
        return std::string(T::kFullName);
    else
        return TypeName(typeid(T));
}

} // namespace game
