/*
 * Packs and unpacks length-prefixed bzip2 data, either within one call or as routines that do one
 * piece per frame, and reads text from a path or an address. The whole-call methods hand the
 * format to the engine's helpers, while the stepwise routines build and read the prefix
 * themselves, so both sides must agree on its layout. Failures are logged, and the reading methods
 * then yield an empty string, which looks the same as empty content.
 */
#include "game/framework/data/zip_util.h"

#include "engine/io/bzip2.h"
#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/net/http_client.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"

#include <cstdint>
#include <memory>

namespace game {

namespace {

const TLog& Log() {
    static const TLog log("ZipUtil", true);
    return log;
}

constexpr std::size_t kWritePiece = 1024, kReadPiece = 65536;

// Writes the low byte first, whatever the machine's own byte order: 1000 is 0x3E8 and becomes E8
// 03 00 00.
std::string LengthPrefix(std::size_t n) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xff);
    return out;
}

eng::Routine LoadStreamingAsset(std::string url, std::function<void(std::string)> callback) {
    // Shared between the routine and the reply handler, so the handler still has a valid place to
    // write if the routine's frame is gone by then.
    auto reply = std::make_shared<std::optional<eng::HttpResponse>>();
    eng::HttpClient::Shared().Get(url, [reply](const eng::HttpResponse& r) { *reply = r; });
    co_await eng::WaitUntil([reply] { return reply->has_value(); });
    const eng::HttpResponse& r = **reply;
    if (!r.Ok()) {
        Log().Log(r.outcome == eng::HttpOutcome::Finished ? "HTTP " + std::to_string(r.status) : r.error);
        callback({});
    } else {
        callback(r.body);
    }
}

// The data is taken by value because the routine outlives the call that started it. For 2,500
// bytes it feeds two pieces of 1,024 with a frame after each, then the remaining 452.
eng::Routine CompressStepwise(std::string data, std::string fileName) {
    auto writer = std::make_shared<eng::Bzip2Writer>(9);
    std::string out = LengthPrefix(data.size());
    const std::size_t whole = data.size() / kWritePiece;
    for (std::size_t i = 0; i < whole; ++i) {
        writer->Feed(std::string_view(data).substr(i * kWritePiece, kWritePiece));
        co_await eng::NextFrame{};
    }
    writer->Feed(std::string_view(data).substr(whole * kWritePiece));
    std::string stream = writer->Finish();
    // Even empty input should yield some stream bytes, so an empty stream means failure, and the
    // existing file is left as it is.
    if (stream.empty()) {
        Log().LogError("Cannot write compressed file : " + fileName);
        co_return;
    }
    eng::FileWriter::Replace(fileName, out + stream, [fileName](const eng::Status& written) {
        if (!written) Log().LogError("Cannot write compressed file : " + fileName);
    });
}

eng::Routine DecompressStepwise(std::string data, std::function<void(std::string)> onComplete) {
    Log().Log("DecompressBytesFromFile start : " + std::to_string(eng::Time::RealNow()));
    std::string text;
    bool ok = data.size() >= 4;
    std::uint32_t n = 0;
    // The step through unsigned char matters: where char is signed, a byte of 0x80 or more would
    // otherwise spread its sign over the higher bits of the length.
    for (int i = 0; ok && i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[static_cast<std::size_t>(i)]))
             << (8 * i);
    // Checked before unpacking starts, so a damaged prefix cannot ask for a huge text.
    ok = ok && n <= eng::kDefaultBzip2Limit;
    if (ok) {
        auto reader = std::make_shared<eng::Bzip2Reader>(std::string_view(data).substr(4));
        // A length of 150,000 takes two full reads, 131,072 bytes, and a last one of 18,928 after
        // the loop. The first failed read ends the loop and also skips that last read.
        for (std::uint32_t i = 0; ok && i < n / kReadPiece; ++i) {
            ok = reader->Read(kReadPiece, text).ok();
            co_await eng::NextFrame{};
        }
        ok = ok && reader->Read(n % kReadPiece, text).ok();
    }
    // Drops the pieces unpacked so far, so the callback gets the whole text or none of it.
    if (!ok) {
        Log().LogError("Cannot unpack compressed data");
        text.clear();
    }
    onComplete(std::move(text));
    Log().Log("DecompressBytesFromFile end : " + std::to_string(eng::Time::RealNow()));
}

} // namespace

bool ZipUtil::CompressBytesToFile(const std::string& data, const std::string& fileName, int blockSize) {
    return eng::WriteFileAtomic(fileName, eng::PackLengthPrefixed(data, blockSize)).ok();
}

std::string ZipUtil::DecompressBytesFromFile(const std::string& zipFileName) {
    auto bytes = eng::ReadFile(zipFileName);
    if (!bytes) {
        Log().LogError("File not found : " + zipFileName);
        return {};
    }
    return DecompressBytes(*bytes);
}

std::string ZipUtil::DecompressBytes(const std::string& data) {
    std::string out;
    if (eng::Status status = eng::UnpackLengthPrefixed(data, out); !status) {
        Log().LogError("Cannot unpack compressed data : " + status.error());
        return {};
    }
    return out;
}

// For a plain path the callback runs before this method returns, so a caller must have its own
// state ready before calling.
void ZipUtil::DownloadDataFromPath(const std::string& filePath, std::function<void(std::string)> callback) {
    if (filePath.find("://") != std::string::npos) {
        eng::StartRoutine(*this, LoadStreamingAsset(filePath, std::move(callback)));
        return;
    }
    if (auto text = eng::ReadFile(filePath)) {
        callback(std::move(*text));
        return;
    }
    Log().LogError("File not found : " + filePath);
    callback({});
}

void ZipUtil::CompressBytesToFileStepwise(std::string data, std::string fileName) {
    eng::StartRoutine(*this, CompressStepwise(std::move(data), std::move(fileName)));
}

void ZipUtil::AsyncLoadFileData(std::string data, std::function<void(std::string)> onComplete) {
    eng::StartRoutine(*this, DecompressStepwise(std::move(data), std::move(onComplete)));
}

} // namespace game
