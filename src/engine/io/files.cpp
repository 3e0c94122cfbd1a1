/*
 * Reads, replaces and removes whole files, and joins names onto folders without letting them climb
 * out. WriteFileAtomic names its temporaries with TempSuffix and RemoveStaleTemporaries recognises
 * them with TempWriter, so the suffix format and the pattern must change together. Calls share
 * just the suffix counter and the write delay, both atomics. Failures come back as a Status, none
 * or false, and the filesystem calls here take an error_code rather than throw.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

namespace eng {
namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    // On Linux a folder can be opened as a stream, so a successful open does not yet prove there
    // are bytes to read.
    if (fs::is_directory(path, ec)) return std::nullopt;
    std::string bytes;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    // An empty file skips the read and answers an empty string, which a caller can tell from none.
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(bytes.data(), size);
        if (!in) return std::nullopt;
    }
    return bytes;
}

namespace {

std::string TempSuffix() {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    // Process 4242 gets, say, ".tmp4242_0_91822": the id names the writer, and the counter keeps
    // threads of one process apart.
    return ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(device() & 0xffffff);
}

// The writer's process id when `name` ends in a suffix made by TempSuffix.
std::optional<long> TempWriter(const std::string& name) {
    // At most nine digits for the process id keeps std::stol in range even where long has 32 bits.
    static const std::regex suffix(R"(.+\.tmp([0-9]{1,9})_[0-9]{1,10}_[0-9]{1,9})");
    std::smatch match;
    if (!std::regex_match(name, match, suffix)) return std::nullopt;
    return std::stol(match[1].str());
}

std::atomic<long> durableDelayMs{0};

Status ErrnoFailure(const char* what, const fs::path& path) {
    // Reads errno, so call it before close or unlink, which may overwrite the cause.
    return Status::Fail(std::string(what) + " " + path.string() + ": " + std::strerror(errno));
}

} // namespace

// Signal 0 delivers nothing and just probes the process. ESRCH alone proves it gone; EPERM, for
// one, means it lives under another user.
int RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // A missing folder sets `ec`, so the loop never starts and the answer is 0.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        auto writer = TempWriter(it->path().filename().string());
        // Another thread of this process may be in the middle of a write.
        if (!writer || *writer == ::getpid()) continue;
        // A live writer is still at it; only one that is gone left its temporary for good.
        if (*writer > 0 && (::kill(static_cast<pid_t>(*writer), 0) == 0 || errno != ESRCH)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

Status WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    fs::path temp = path;
    temp += TempSuffix();
    // O_EXCL fails on a name already taken, so two writers never share a temporary.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoFailure("cannot create", temp);
    const char* data = bytes.data();
    size_t left = bytes.size();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; empty
    // input skips it and leaves an empty file.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            Status failure = ErrnoFailure("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return failure;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (long delay = durableDelayMs.load(std::memory_order_relaxed); delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    // The flush must come before the rename, or a crash could leave the target's name on
    // incomplete data.
    if (::fsync(fd) != 0) {
        Status failure = ErrnoFailure("cannot flush", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return failure;
    }
    if (::close(fd) != 0) {
        Status failure = ErrnoFailure("cannot close", temp);
        ::unlink(temp.c_str());
        return failure;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Status failure = ErrnoFailure("cannot replace", path);
        ::unlink(temp.c_str());
        return failure;
    }
    // Make the rename itself durable.
    fs::path folder = path.parent_path();
    // A bare "save.json" has an empty parent, which open would refuse.
    if (folder.empty()) folder = ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return Status::Ok();
}

Status WriteScratchFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing pushes out the buffer, so the one check below covers opening, writing and flushing.
    out.close();
    if (!out) return Status::Fail("cannot write " + path.string());
    return Status::Ok();
}

void SetDurableWriteDelay(std::chrono::milliseconds delay) {
    // Relaxed order is enough, as no other data depends on the delay; zero or less means no wait.
    durableDelayMs.store(static_cast<long>(delay.count()), std::memory_order_relaxed);
}

std::chrono::milliseconds DurableWriteDelay() {
    return std::chrono::milliseconds(durableDelayMs.load(std::memory_order_relaxed));
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool EnsureFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories answers false for a folder that already exists, so the folder itself is
    // asked.
    return fs::is_directory(path, ec);
}

bool RemoveFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Looks at the link itself, so a dangling symlink still counts as present.
    return !fs::exists(fs::symlink_status(path, ec));
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the
        // control-character test.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::optional<fs::path> JoinName(const fs::path& base, std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    return base / fs::path(std::string(name));
}

std::optional<fs::path> JoinRelative(const fs::path& base, std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    fs::path result = base;
    size_t start = 0;
    // With `<=`, "a/" gets a second round at start 2, finds an empty part and is refused.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view part = relative.substr(start, end - start);
        if (!IsSafeName(part)) return std::nullopt;
        result /= fs::path(std::string(part));
        start = end + 1;
    }
    return result;
}

} // namespace eng
