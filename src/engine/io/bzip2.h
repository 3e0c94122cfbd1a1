#pragma once
// bzip2 of raw bytes, and the length-prefixed form of the cache files: a 32-bit
// little-endian byte count followed by a bzip2 stream of exactly that many
// bytes. Reading never trusts the input: a damaged or truncated stream, a count
// that does not match, or output beyond the limit is an error, and memory grows
// only with the bytes actually produced.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/status.h"

namespace eng {

inline constexpr size_t kDefaultBzip2Limit = size_t{64} << 20;

// blockSize 1..9 (units of 100,000 bytes); out of range is clamped.
std::string Bzip2Compress(std::string_view bytes, int blockSize = 9);
// One complete bzip2 stream; trailing bytes after its end are an error.
Status Bzip2Decompress(std::string_view stream, std::string& out, size_t limit = kDefaultBzip2Limit);

std::string PackLengthPrefixed(std::string_view bytes, int blockSize = 1);
Status UnpackLengthPrefixed(std::string_view data, std::string& out, size_t limit = kDefaultBzip2Limit);

} // namespace eng
