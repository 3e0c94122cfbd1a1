/*
 * Appends time-stamped entries to log files in the temporary cache, saves and loads text files in
 * the data folder, and cleans up or lists debug logs by the date in their names. Entries and saved
 * texts go through the engine's file writer, while the debug log scans touch the folder directly.
 * InitFileLog sets the shared debug log name, whose length GetLogFiles relies on, so it has to run
 * first.
 */
#include "game/framework/filelogger.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "engine/io/text_format.h"
#include "engine/scene/static.h"
#include "engine/time/clock.h"
#include "game/framework/log.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace game {

namespace fs = std::filesystem;

namespace {

std::string TimeStamp() {
    // The offset is added to the seconds beforehand, so that gmtime_r, which applies no time zone,
    // yields local calendar fields.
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

constexpr std::string_view kDebugLogSuffix = "_DebugLog.txt";

eng::Static<std::string> debugLogFileName{"DebugLog.txt"};

std::tm LocalCalendar(double secondsAgo) {
    double now = eng::Time::WallSeconds() + static_cast<double>(eng::Time::UtcOffsetSeconds()) - secondsAgo;
    auto whole = static_cast<std::time_t>(now);
    std::tm t{};
    gmtime_r(&whole, &t);
    return t;
}

// Turns a moment some days ago into a yyMMddHHmm number, the form DebugLogDate gives, so that
// dates compare as plain integers. At 14:07 on 5 March 2024, three days before is 2403021407. A
// failed parse gives 0, which no file date falls below, so nothing is deleted.
std::int64_t CutOff(int daysBefore) {
    std::tm t = LocalCalendar(daysBefore * 86400.0);
    char text[16];
    std::strftime(text, sizeof text, "%y%m%d%H%M", &t);
    return eng::ParseInt64(text).value_or(0);
}

void Info(const std::string& line) { SharedLog::WriteUntagged(LogLevel::Info, line); }

// The next moved-aside name beside `path` not taken yet: earlier runs may have left error.txt.max0.
fs::path FreeMovedAside(const fs::path& path, const std::string& fileName) {
    // Counts up from 0 to the first free name: with error.txt.max0 present the result is
    // error.txt.max1, so earlier logs are not overwritten.
    for (int n = 0;; ++n) {
        fs::path candidate = path.parent_path() / eng::Format("{0}.max{1}", fileName, n);
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

} // namespace

std::string Filelogger::PathForTempLogFile(const std::string& filename) {
    fs::path folder = fs::path(eng::Folders::TemporaryCache().string() + "/Log");
    std::error_code ec;
    // Made on each call because a cache folder can be emptied between calls. A failure is not
    // reported here; the path is returned all the same and the later write fails instead.
    fs::create_directories(folder, ec);
    return (folder / filename).string();
}

void Filelogger::FileLog(const std::string& logmsg, const std::string& fileName) {
    try {
        // The folder is named now: the cache folder is the caller's, and may change after.
        std::string entry = TimeStamp() + ' ' + logmsg + '\n';
        eng::FileWriter::Run(
            [path = fs::path(PathForTempLogFile(fileName)), fileName, entry = std::move(entry)] {
                // Entries come from any thread (one that raised an exception too); the writer's one
                // thread appends them in turn.
                try {
                    std::error_code ec;
                    // A file that does not exist yet counts as size 0, since asking for its size
                    // would set an error.
                    auto size = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
                    // Tested before appending, so the entry that crosses the limit stays in the
                    // old file and the next one starts a new file. A file of exactly 20,480,000
                    // bytes is not moved yet.
                    if (!ec && size > static_cast<std::uintmax_t>(MaxFileSize))
                        fs::rename(path, FreeMovedAside(path, fileName), ec);
                    std::ofstream out(path, std::ios::app | std::ios::binary);
                    out << entry;
                } catch (...) {
                    // Dropped on purpose: see the header.
                }
                return eng::Status::Ok();
            });
    } catch (...) {
        // Dropped on purpose: see the header.
    }
}

bool Filelogger::SaveFileToDocument(const std::string& txt, const std::string& fileName,
                                    std::function<void(bool)> done) {
    auto path = eng::JoinName(eng::Folders::Data(), fileName);
    // A refused name ends here without calling done, so a caller must look at the return value as
    // well as wait for the callback.
    if (!path) return false;
    eng::FileWriter::Replace(*path, txt, [done = std::move(done)](const eng::Status& status) {
        if (done) done(status.ok());
    });
    return true;
}

std::string Filelogger::LoadFileFromDocument(const std::string& fileName) {
    auto path = eng::JoinName(eng::Folders::Data(), fileName);
    if (!path) return {};
    // A file that cannot be read gives the same empty string as an empty file.
    return eng::FileWriter::Read(*path).value_or(std::string());
}

} // namespace game

namespace game {

const std::string& Filelogger::DebugLogFileName() { return debugLogFileName; }

// Nothing sets an identifier of its own, so the preference always answers.
std::string Filelogger::FileID() { return eng::Preferences::Shared().GetString("saveUserID"); }

std::optional<std::int64_t> Filelogger::DebugLogDate(std::string_view name) {
    if (name.size() < 12) return std::nullopt;
    // Takes "240305_14-07" to 2403051407. The later separator is erased first, because removing
    // position 6 would shift the one at position 9.
    std::string digits(name.substr(0, 12));
    digits.erase(9, 1);
    digits.erase(6, 1);
    // Each remaining character must be a digit, so names with other text in these places give no
    // date instead of a wrong one.
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return eng::ParseInt64(digits);
}

void Filelogger::InitFileLog() {
    std::tm t = LocalCalendar(0.0);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%y%m%d_%H-%M", &t);
    debugLogFileName = eng::Format("{0}_DebugLog.txt", stamp);
    Info(debugLogFileName);
    // Getting the path also creates the folder, so it normally exists by the time the scan starts.
    DeleteOldFiles(fs::path(PathForTempLogFile(debugLogFileName)).parent_path().string(), 3);
}

void Filelogger::DeleteOldFiles(const std::string& path, int daysBefore) {
    const std::int64_t cutOff = CutOff(daysBefore);
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        const std::string file = entry.path().string();
        if (file.find(kDebugLogSuffix) == std::string::npos) continue;
        auto date = DebugLogDate(entry.path().filename().string());
        // Undated files are kept, and so is one dated exactly at the cut-off minute.
        if (!date || *date >= cutOff) continue;
        Info("Delete old file:" + file);
        fs::remove(entry.path(), ec);
    }
}

std::vector<std::string> Filelogger::GetLogFiles(const std::string& path, int daysBefore) {
    const std::int64_t cutOff = CutOff(daysBefore);
    // A stamped name has 25 characters, the length cut from the end of each path below to get its
    // file name. Before InitFileLog the name is still the 12-character "DebugLog.txt", the cut
    // holds no date, and nothing is listed.
    const std::size_t nameLength = DebugLogFileName().size();
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        const std::string file = entry.path().string();
        if (file.find(kDebugLogSuffix) == std::string::npos) continue;
        Info(file);
        if (file.size() < nameLength) continue;
        auto date = DebugLogDate(std::string_view(file).substr(file.size() - nameLength));
        // Lists only files newer than the cut-off, so one dated exactly at that minute is left
        // out.
        if (!date || *date <= cutOff) continue;
        Info("     added : " + file);
        found.push_back(file);
    }
    return found;
}

} // namespace game
