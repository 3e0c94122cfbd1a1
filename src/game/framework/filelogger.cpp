#include "game/framework/filelogger.h"

#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/text_format.h"
#include "engine/time/clock.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace game {

namespace fs = std::filesystem;

namespace {

// Entries come from the main thread and from threads that raised an exception.
std::mutex& WriterLock() {
    static std::mutex lock; // kept across resets: a lock holds no state between calls
    return lock;
}

std::string TimeStamp() {
    double now = eng::Time::WallSeconds() + static_cast<double>(eng::Time::UtcOffsetSeconds());
    auto whole = static_cast<std::time_t>(now);
    int millis = static_cast<int>((now - static_cast<double>(whole)) * 1000.0);
    std::tm t{};
    gmtime_r(&whole, &t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d %02d:%02d:%02d.%03d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, millis);
    return text;
}

// The next moved-aside name not taken yet: earlier runs may have left error.txt.max0.
fs::path FreeMovedAsideName(const std::string& fileName) {
    for (int n = 0;; ++n) {
        fs::path candidate = Filelogger::PathForTempLogFile(eng::Format("{0}.max{1}", fileName, n));
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

} // namespace

std::string Filelogger::PathForTempLogFile(const std::string& filename) {
    fs::path folder = fs::path(eng::Folders::TemporaryCache().string() + "/Log");
    std::error_code ec;
    fs::create_directories(folder, ec);
    return (folder / filename).string();
}

void Filelogger::FileLog(const std::string& logmsg, const std::string& fileName) {
    try {
        std::lock_guard<std::mutex> guard(WriterLock());
        fs::path path = PathForTempLogFile(fileName);
        std::error_code ec;
        auto size = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
        if (!ec && size > static_cast<std::uintmax_t>(MaxFileSize))
            fs::rename(path, FreeMovedAsideName(fileName), ec);
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << TimeStamp() << ' ' << logmsg << '\n';
    } catch (...) {
        // Dropped on purpose: see the header.
    }
}

bool Filelogger::SaveFileToDocument(const std::string& txt, const std::string& fileName) {
    auto path = eng::JoinName(eng::Folders::Data(), fileName);
    return path && eng::WriteFileAtomic(*path, txt).ok();
}

std::string Filelogger::LoadFileFromDocument(const std::string& fileName) {
    auto path = eng::JoinName(eng::Folders::Data(), fileName);
    if (!path) return {};
    return eng::ReadFile(*path).value_or(std::string());
}

} // namespace game
