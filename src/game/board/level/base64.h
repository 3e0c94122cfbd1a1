#pragma once
// Standard Base64 (with "=" padding), as the block and tile records of a level are written.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// None for text that is not padded Base64; the unused bits of the last character are not checked.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

} // namespace game
