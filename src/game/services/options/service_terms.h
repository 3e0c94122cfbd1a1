#pragma once
// Texts of the service popups: the term table's text, or the built-in English line while the
// table has no row for the key yet, so no raw key ever reaches the screen.
#include <string>
#include <string_view>

namespace game {

std::string TermOr(std::string_view key, std::string_view english);

} // namespace game
