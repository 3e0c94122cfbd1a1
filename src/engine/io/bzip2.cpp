#include "engine/io/bzip2.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace eng {
namespace {

constexpr size_t kChunk = 64 * 1024;

} // namespace

std::string Bzip2Compress(std::string_view bytes, int blockSize) {
    blockSize = std::clamp(blockSize, 1, 9);
    if (bytes.size() > UINT_MAX) return {};
    bz_stream stream{};
    if (BZ2_bzCompressInit(&stream, blockSize, 0, 0) != BZ_OK) return {};
    stream.next_in = const_cast<char*>(bytes.data());
    stream.avail_in = static_cast<unsigned>(bytes.size());
    std::string out;
    std::string chunk(kChunk, '\0');
    int code = BZ_FINISH_OK;
    while (code == BZ_FINISH_OK || code == BZ_RUN_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<unsigned>(chunk.size());
        code = BZ2_bzCompress(&stream, BZ_FINISH);
        out.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    BZ2_bzCompressEnd(&stream);
    if (code != BZ_STREAM_END) return {};
    return out;
}

Status Bzip2Decompress(std::string_view input, std::string& out, size_t limit) {
    out.clear();
    if (input.empty()) return Status::Fail("no bzip2 data");
    if (input.size() > UINT_MAX) return Status::Fail("bzip2 data too large");
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) return Status::Fail("bzip2 cannot start");
    stream.next_in = const_cast<char*>(input.data());
    stream.avail_in = static_cast<unsigned>(input.size());
    std::string chunk(kChunk, '\0');
    int code = BZ_OK;
    Status result = Status::Ok();
    while (true) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<unsigned>(chunk.size());
        code = BZ2_bzDecompress(&stream);
        size_t produced = chunk.size() - stream.avail_out;
        if (out.size() + produced > limit) {
            result = Status::Fail("bzip2 data expands past the limit");
            break;
        }
        out.append(chunk.data(), produced);
        if (code == BZ_STREAM_END) {
            if (stream.avail_in != 0) result = Status::Fail("bytes after the end of the bzip2 stream");
            break;
        }
        if (code != BZ_OK) {
            result = Status::Fail("damaged bzip2 data (code " + std::to_string(code) + ")");
            break;
        }
        if (stream.avail_in == 0 && produced == 0) {
            result = Status::Fail("bzip2 stream is cut short");
            break;
        }
    }
    BZ2_bzDecompressEnd(&stream);
    if (!result) out.clear();
    return result;
}

std::string PackLengthPrefixed(std::string_view bytes, int blockSize) {
    std::string out(4, '\0');
    auto n = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xff);
    out += Bzip2Compress(bytes, blockSize);
    return out;
}

Status UnpackLengthPrefixed(std::string_view data, std::string& out, size_t limit) {
    out.clear();
    if (data.size() < 4) return Status::Fail("compressed file too short");
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[static_cast<size_t>(i)])) << (8 * i);
    if (n > static_cast<std::uint32_t>(INT32_MAX))
        return Status::Fail("compressed file has a negative length");
    if (n > limit) return Status::Fail("compressed file claims more bytes than allowed");
    Status status = Bzip2Decompress(data.substr(4), out, n);
    if (!status) {
        out.clear();
        return status;
    }
    if (out.size() != n) {
        size_t held = out.size();
        out.clear();
        return Status::Fail("compressed file holds " + std::to_string(held) + " bytes, not " +
                            std::to_string(n));
    }
    return Status::Ok();
}

} // namespace eng
