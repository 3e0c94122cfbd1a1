/*
 * Sends each game log line to the engine's log and then to the registered listeners, as long as
 * the shared switch is on. SharedLog and TLog both end in Emit, while BridgeEngine brings the
 * engine's own error lines and reported exceptions to the same listeners. The writingShared flag
 * keeps a line written by Emit from reaching them a second time through that bridge.
 */
#include "game/framework/log.h"

#include "engine/io/log.h"
#include "engine/scene/static.h"
#include "engine/scene/world.h"

#include <map>

namespace game {

namespace {

std::map<int, SharedLog::Listener>& Listeners() {
    static eng::Static<std::map<int, SharedLog::Listener>> listeners;
    return listeners;
}
eng::Static<int> nextListener{1};

thread_local bool writingShared = false; // kept across resets: set only while a line is written

eng::LogLevel EngineLevel(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return eng::LogLevel::Info;
    case LogLevel::Warning:
        return eng::LogLevel::Warning;
    // Exception lands here too: it is written as an engine Error.
    default:
        return eng::LogLevel::Error;
    }
}

void Notify(LogLevel level, const std::string& text, const std::string& trace) {
    if (Listeners().empty()) return;
    // A copy, so that a listener may add or remove listeners while the loop runs; one removed
    // midway still gets this line.
    auto snapshot = Listeners();
    for (auto& [id, listener] : snapshot)
        listener(level, text, trace);
}

} // namespace

namespace {
void Emit(LogLevel level, std::string_view tag, std::string_view message) {
    std::string text;
    text.reserve(tag.size() + message.size() + 2);
    if (!tag.empty()) text.append(tag).append(": ");
    text.append(message);
    bool severe = level == LogLevel::Error || level == LogLevel::Exception;
    writingShared = true;
    eng::Log::Write(EngineLevel(level), tag.empty() ? std::string_view("game") : tag, message);
    writingShared = false;
    // The stack is captured only for Error and Exception, and only when someone listens; other
    // lines carry an empty trace.
    Notify(level, text,
           severe && !Listeners().empty() ? eng::StackTraceText(eng::CaptureStackFrames(2)) : std::string());
}
} // namespace

void SharedLog::Write(LogLevel level, std::string_view tag, std::string_view message) {
    if (enabled_) Emit(level, tag, message);
}

void SharedLog::WriteUntagged(LogLevel level, std::string_view message) {
    if (enabled_) Emit(level, {}, message);
}

int SharedLog::AddListener(Listener listener) {
    int id = nextListener++;
    Listeners()[id] = std::move(listener);
    return id;
}

void SharedLog::RemoveListener(int id) { Listeners().erase(id); }

void SharedLog::BridgeEngine() {
    eng::Log::AddHook([](const eng::LogLine& line) {
        if (writingShared || !enabled_ || line.level != eng::LogLevel::Error) return;
        Notify(LogLevel::Error, line.Text(), eng::StackTraceText(line.frames));
    });
    eng::World::SetErrorSink([](std::string_view text) { WriteUntagged(LogLevel::Exception, text); });
}

TLog::TLog(std::string_view tag, bool logEnable)
    : sTag(tag.empty() ? std::string("VeskFramework.TLog") : std::string(tag))
    , isLogEnabled(logEnable) {
    SharedLog::SetEnabled(logEnable);
}

void TLog::Log(std::string_view msg) const {
    // Only Info also checks this logger's own flag; warnings and errors depend on the shared
    // switch alone.
    if (isLogEnabled) SharedLog::Write(LogLevel::Info, sTag, msg);
}

void TLog::LogWarning(std::string_view msg) const { SharedLog::Write(LogLevel::Warning, sTag, msg); }
void TLog::LogError(std::string_view msg) const { SharedLog::Write(LogLevel::Error, sTag, msg); }

} // namespace game
