#pragma once
// The shared log with its one enabled switch, and the tagged logger every manager writes through.
// The logger built last sets the switch for all of them, so even errors vanish while a logger
// built with its flag off was the last one made.
#include "engine/scene/static.h"
#include <functional>
#include <string>
#include <string_view>

namespace game {

enum class LogLevel { Info, Warning, Error, Exception };

class SharedLog {
public:
    // Receives every line that passes the switch, with its level and a stack trace for errors.
    using Listener =
        std::function<void(LogLevel level, const std::string& text, const std::string& stackTrace)>;

    static void Write(LogLevel level, std::string_view tag, std::string_view message);
    static void WriteUntagged(LogLevel level, std::string_view message);
    static bool Enabled() { return enabled_; }
    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Routes the engine's error lines and the exceptions its frame loop catches into this log,
    // so that they reach the crash records too.
    static void BridgeEngine();

private:
    static inline eng::Static<bool> enabled_{true};
};

class TLog {
public:
    explicit TLog(std::string_view sTag = {}, bool logEnable = true);

    void Log(std::string_view msg) const;
    void LogWarning(std::string_view msg) const;
    void LogError(std::string_view msg) const;
    const std::string& Tag() const { return sTag; }
    bool IsLogEnabled() const { return isLogEnabled; }

private:
    std::string sTag;
    bool isLogEnabled;
};

} // namespace game
