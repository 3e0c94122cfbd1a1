/*
 * Compresses and expands bzip2 data held in memory, in one call or piece by piece, and wraps it
 * with a byte count. Compressed output passes through a scratch chunk into a growing string, so
 * its size need not be known ahead; Bzip2Decompress does the same under a limit, while the reader
 * writes straight into the caller's string. Inputs longer than UINT_MAX are refused, since bzip2
 * counts them in an unsigned int.
 */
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
    // All input is handed over at once, so finishing starts with the first call and repeats, with
    // fresh room for output, until the stream ends or an error code stops the loop. Empty input
    // still makes a short valid stream, so an empty result means failure.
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
        // Tested before the append, so out never grows past the limit; at most one chunk is
        // decoded beyond it.
        if (out.size() + produced > limit) {
            result = Status::Fail("bzip2 data expands past the limit");
            break;
        }
        out.append(chunk.data(), produced);
        // The end must be looked for before the cut-short test below, since the call that ends a
        // good stream may also use up the input and produce nothing.
        if (code == BZ_STREAM_END) {
            if (stream.avail_in != 0) result = Status::Fail("bytes after the end of the bzip2 stream");
            break;
        }
        if (code != BZ_OK) {
            result = Status::Fail("damaged bzip2 data (code " + std::to_string(code) + ")");
            break;
        }
        // bzip2 still reports BZ_OK when it merely wants more input. With none left and nothing
        // produced, the loop would otherwise spin forever.
        if (stream.avail_in == 0 && produced == 0) {
            result = Status::Fail("bzip2 stream is cut short");
            break;
        }
    }
    BZ2_bzDecompressEnd(&stream);
    // A failure part way leaves no partial output behind.
    if (!result) out.clear();
    return result;
}

std::string PackLengthPrefixed(std::string_view bytes, int blockSize) {
    std::string out(4, '\0');
    auto n = static_cast<std::uint32_t>(bytes.size());
    // Lowest byte first, whatever the machine's own order: a length of 300, 0x12C, is stored as 2C
    // 01 00 00.
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xff);
    out += Bzip2Compress(bytes, blockSize);
    return out;
}

Status UnpackLengthPrefixed(std::string_view data, std::string& out, size_t limit) {
    out.clear();
    if (data.size() < 4) return Status::Fail("compressed file too short");
    std::uint32_t n = 0;
    // The step through unsigned char matters: a byte such as 0xFF in a signed char would widen to
    // all ones and overwrite the higher bytes of n.
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[static_cast<size_t>(i)])) << (8 * i);
    if (n > static_cast<std::uint32_t>(INT32_MAX))
        return Status::Fail("compressed file has a negative length");
    if (n > limit) return Status::Fail("compressed file claims more bytes than allowed");
    // The claimed count serves as the limit, so a stream that holds more stops early and only one
    // that holds less reaches the size check below. A count of 0 still needs a complete stream
    // behind it.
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

// --- piece by piece ----------------------------------------------------------------------------

struct Bzip2Writer::Impl {
    // bzip2 keeps a pointer back to this struct, so it must not move once started; holding Impl
    // through a unique_ptr keeps its address fixed.
    bz_stream stream{};
    bool ok = false;
    std::string out;
    // Runs the compressor over what is given until it has taken all of it (or, finishing, ended).
    bool Run(int action) {
        std::string chunk(kChunk, '\0');
        while (true) {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<unsigned>(chunk.size());
            int code = BZ2_bzCompress(&stream, action);
            out.append(chunk.data(), chunk.size() - stream.avail_out);
            // Running returns as soon as the input is used up, because another BZ_RUN call with
            // nothing to take is an error to bzip2. Finishing has to go on until the stream end is
            // written.
            if (action == BZ_RUN) {
                if (code != BZ_RUN_OK) return false;
                if (stream.avail_in == 0) return true;
            } else if (code == BZ_STREAM_END) {
                return true;
            } else if (code != BZ_FINISH_OK) {
                return false;
            }
        }
    }
};

Bzip2Writer::Bzip2Writer(int blockSize)
    : impl_(std::make_unique<Impl>()) {
    impl_->ok = BZ2_bzCompressInit(&impl_->stream, std::clamp(blockSize, 1, 9), 0, 0) == BZ_OK;
}

Bzip2Writer::~Bzip2Writer() {
    if (impl_->ok) BZ2_bzCompressEnd(&impl_->stream);
}

void Bzip2Writer::Feed(std::string_view bytes) {
    // An empty piece is skipped, as BZ_RUN without input would fail and spoil the stream. Run
    // takes in the whole piece before Feed returns, so the caller may then free it.
    if (!impl_->ok || bytes.empty()) return;
    if (bytes.size() > UINT_MAX) {
        impl_->ok = false;
        return;
    }
    impl_->stream.next_in = const_cast<char*>(bytes.data());
    impl_->stream.avail_in = static_cast<unsigned>(bytes.size());
    impl_->ok = impl_->Run(BZ_RUN);
}

std::string Bzip2Writer::Finish() {
    if (!impl_->ok) return {};
    impl_->stream.avail_in = 0;
    bool ended = impl_->Run(BZ_FINISH);
    BZ2_bzCompressEnd(&impl_->stream);
    // Keeps the destructor from ending the compressor twice. A later Feed does nothing and a
    // second Finish gives an empty string.
    impl_->ok = false;
    return ended ? std::move(impl_->out) : std::string();
}

struct Bzip2Reader::Impl {
    bz_stream stream{};
    bool ok = false;
    bool ended = false;
};

Bzip2Reader::Bzip2Reader(std::string_view input)
    : impl_(std::make_unique<Impl>()) {
    if (input.size() > UINT_MAX) return;
    impl_->ok = BZ2_bzDecompressInit(&impl_->stream, 0, 0) == BZ_OK;
    impl_->stream.next_in = const_cast<char*>(input.data());
    impl_->stream.avail_in = static_cast<unsigned>(input.size());
}

Bzip2Reader::~Bzip2Reader() {
    if (impl_->ok) BZ2_bzDecompressEnd(&impl_->stream);
}

// The two errors leave out differently: damage removes what this call added, while an early end
// keeps it. Asking for 100 bytes with 40 left adds those 40 and fails.
Status Bzip2Reader::Read(size_t count, std::string& out) {
    if (!impl_->ok) return Status::Fail("bzip2 cannot start");
    const size_t start = out.size();
    out.resize(start + count);
    size_t got = 0;
    while (got < count) {
        if (impl_->ended) break;
        size_t want = std::min(count - got, static_cast<size_t>(UINT_MAX));
        impl_->stream.next_out = out.data() + start + got;
        impl_->stream.avail_out = static_cast<unsigned>(want);
        // bzip2 may take in much input before a block gives any output, so a call without output
        // is a stall only if avail_in did not move either.
        const unsigned before = impl_->stream.avail_in;
        int code = BZ2_bzDecompress(&impl_->stream);
        size_t produced = want - impl_->stream.avail_out;
        got += produced;
        if (code == BZ_STREAM_END) {
            // Remembered across calls, because bzip2 refuses to go on decoding a stream that has
            // ended.
            impl_->ended = true;
        } else if (code != BZ_OK) {
            out.resize(start);
            return Status::Fail("damaged bzip2 data (code " + std::to_string(code) + ")");
        } else if (produced == 0 && impl_->stream.avail_in == before) {
            break; // no input left and nothing more to give
        }
    }
    if (got < count) {
        out.resize(start + got);
        return Status::Fail("bzip2 stream is cut short");
    }
    return Status::Ok();
}

} // namespace eng
