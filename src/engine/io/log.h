#pragma once
// Process-wide log: tagged lines at three levels. Info lines are written only
// while info logging is enabled; errors are always written. Every error line
// carries the raw return addresses of its caller, captured cheaply; turning them
// into text is left to the hooks that keep records.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string tag;
    std::string message;
    std::vector<void*> frames; // filled for errors only
    // "tag: message", the form written to the console.
    std::string Text() const;
};

// Symbolised stack trace, one frame a line. Costly: call it only when a record is written.
std::string StackTraceText(const std::vector<void*>& frames);
std::vector<void*> CaptureStackFrames(int skip = 0);

class Log {
public:
    using Hook = std::function<void(const LogLine&)>;
    using HookId = std::uint64_t;

    static void Info(std::string_view tag, std::string_view message);
    static void Warning(std::string_view tag, std::string_view message);
    static void Error(std::string_view tag, std::string_view message);
    static void Write(LogLevel level, std::string_view tag, std::string_view message);

    static void SetInfoEnabled(bool enabled);
    static bool InfoEnabled();

    // Hooks see every written line (error files, crash records). A hook that logs
    // again is not re-entered for that nested line.
    static HookId AddHook(Hook hook);
    static void RemoveHook(HookId id);

    // Console output; on by default. Tests may turn it off to keep their output readable.
    static void SetConsoleEnabled(bool enabled);

    // Back to the start state: info on, console on, no hooks.
    static void Reset();
};

// A logger bound to one tag, with its own switch for info lines.
class Logger {
public:
    explicit Logger(std::string tag, bool infoEnabled = true)
        : tag_(std::move(tag))
        , infoEnabled_(infoEnabled) {}
    void Info(std::string_view message) const {
        if (infoEnabled_) Log::Info(tag_, message);
    }
    void Warning(std::string_view message) const { Log::Warning(tag_, message); }
    void Error(std::string_view message) const { Log::Error(tag_, message); }
    const std::string& Tag() const { return tag_; }
    bool InfoEnabled() const { return infoEnabled_; }
    void SetInfoEnabled(bool enabled) { infoEnabled_ = enabled; }

private:
    std::string tag_;
    bool infoEnabled_;
};

} // namespace eng
