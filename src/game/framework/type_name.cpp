/*
 * Turns a type's mangled C++ name into a short readable one.
 */
#include "game/framework/type_name.h"

#include <cxxabi.h>
#include <memory>

namespace game {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The order matters: game::(anonymous namespace)::Foo loses both prefixes in turn and becomes
    // Foo.
    for (std::string_view prefix : {"game::", "(anonymous namespace)::"})
        if (name.starts_with(prefix)) name.erase(0, prefix.size());
    return name;
}

} // namespace game
