#pragma once
// bzip2 of raw bytes, and the length-prefixed form of the cache files: a 32-bit
// little-endian byte count followed by a bzip2 stream of exactly that many
// bytes. Reading never trusts the input: a damaged or truncated stream, a count
// that does not match, or output beyond the limit is an error, and memory grows
// only with the bytes actually produced.
#include <cstddef>
#include <memory>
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

// A bzip2 stream made piece by piece, for work spread over frames. The stream is the same as
// Bzip2Compress of all the pieces together.
class Bzip2Writer {
public:
    explicit Bzip2Writer(int blockSize = 9);
    ~Bzip2Writer();
    Bzip2Writer(const Bzip2Writer&) = delete;
    Bzip2Writer& operator=(const Bzip2Writer&) = delete;
    void Feed(std::string_view bytes);
    // Ends the stream and gives all of it; empty when the stream could not be made.
    std::string Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A bzip2 stream read piece by piece. The input must outlive the reader.
class Bzip2Reader {
public:
    explicit Bzip2Reader(std::string_view stream);
    ~Bzip2Reader();
    Bzip2Reader(const Bzip2Reader&) = delete;
    Bzip2Reader& operator=(const Bzip2Reader&) = delete;
    // Appends exactly `count` more bytes to `out`; damaged data or an early end is an error.
    Status Read(size_t count, std::string& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
