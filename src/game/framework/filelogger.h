#pragma once
// The device-side error log: "error.txt" in the "/Log" folder of the temporary cache folder,
// one time-stamped entry per crash record, moved aside past 20,480,000 bytes. Also the two plain
// text-file operations on the data folder that the unsent-message files use, and dated debug logs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Filelogger {
    static constexpr const char* LogFileName = "error.txt";
    static constexpr std::int64_t MaxFileSize = 20480000;

    static void ErrorLog(const std::string& logmsg) { FileLog(logmsg, LogFileName); }
    // The entry is stamped now and appended by the file writer, in order with the other entries.
    // Never throws: an entry that cannot be written is dropped, so a failing disk cannot raise
    // another error from inside the error handler.
    static void FileLog(const std::string& logmsg, const std::string& fileName);
    static std::string PathForTempLogFile(const std::string& filename);
    // Queues the file's new text with the file writer; `done` runs on the main thread once it is
    // on disk, with whether it got there. False when the name cannot be a file of the data folder.
    static bool SaveFileToDocument(const std::string& txt, const std::string& fileName,
                                   std::function<void(bool)> done = {});
    // The newest text of the file, a queued one included.
    static std::string LoadFileFromDocument(const std::string& fileName);

    // Dated debug logs, which the game itself never writes: a file named by the local time of
    // the start ("yyMMdd_HH-mm_DebugLog.txt"), and their clean-up and listing by that date.
    static const std::string& DebugLogFileName();
    // The identifier for debug logs: the preference "saveUserID" while none was set.
    static std::string FileID();
    static void InitFileLog();
    static void DeleteOldFiles(const std::string& path, int daysBefore);
    static std::vector<std::string> GetLogFiles(const std::string& path, int daysBefore);
    // The ten-digit yyMMddHHmm of a debug log's name (its first twelve characters), or none.
    static std::optional<std::int64_t> DebugLogDate(std::string_view name);
};

} // namespace game
