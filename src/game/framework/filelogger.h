#pragma once
// The device-side error log: "error.txt" in the "/Log" folder of the temporary cache folder,
// one time-stamped entry per crash record, moved aside past 20,480,000 bytes. Also the two plain
// text-file operations on the data folder that the unsent-message files use.
#include <cstdint>
#include <string>

namespace game {

struct Filelogger {
    static constexpr const char* LogFileName = "error.txt";
    static constexpr std::int64_t MaxFileSize = 20480000;

    static void ErrorLog(const std::string& logmsg) { FileLog(logmsg, LogFileName); }
    // Never throws: an entry that cannot be written is dropped, so a failing disk cannot raise
    // another error from inside the error handler.
    static void FileLog(const std::string& logmsg, const std::string& fileName);
    static std::string PathForTempLogFile(const std::string& filename);
    static bool SaveFileToDocument(const std::string& txt, const std::string& fileName);
    static std::string LoadFileFromDocument(const std::string& fileName);
};

} // namespace game
