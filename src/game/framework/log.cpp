#include "game/framework/log.h"

#include "game/framework/statics.h"

#include <cstdio>
#include <execinfo.h>
#include <map>

namespace game {

namespace {

std::map<int, SharedLog::Listener>& Listeners() {
    static std::map<int, SharedLog::Listener> listeners;
    return listeners;
}
int nextListener = 1;
bool resetRegistered = false;

std::string StackTrace() {
    void* frames[32];
    int n = backtrace(frames, 32);
    std::string out;
    char** symbols = backtrace_symbols(frames, n);
    for (int i = 2; symbols && i < n; ++i) {
        out += symbols[i];
        out += '\n';
    }
    std::free(symbols);
    return out;
}

} // namespace

void SharedLog::Write(LogLevel level, std::string_view tag, std::string_view message) {
    std::string text;
    text.reserve(tag.size() + message.size() + 2);
    text.append(tag).append(": ").append(message);
    WriteUntagged(level, text);
}

void SharedLog::WriteUntagged(LogLevel level, std::string_view message) {
    if (!enabled_) return;
    std::string text(message);
    bool severe = level == LogLevel::Error || level == LogLevel::Exception;
    std::fprintf(severe ? stderr : stdout, "%s\n", text.c_str());
    if (Listeners().empty()) return;
    std::string trace = severe ? StackTrace() : std::string();
    auto snapshot = Listeners();
    for (auto& [id, listener] : snapshot)
        listener(level, text, trace);
}

int SharedLog::AddListener(Listener listener) {
    OnWorldReset(resetRegistered, &SharedLog::Reset);
    int id = nextListener++;
    Listeners()[id] = std::move(listener);
    return id;
}

void SharedLog::RemoveListener(int id) { Listeners().erase(id); }

void SharedLog::Reset() {
    Listeners().clear();
    enabled_ = true;
}

TLog::TLog(std::string_view tag, bool logEnable)
    : sTag(tag.empty() ? std::string("VeskFramework.TLog") : std::string(tag))
    , isLogEnabled(logEnable) {
    OnWorldReset(resetRegistered, &SharedLog::Reset);
    SharedLog::SetEnabled(logEnable);
}

void TLog::Log(std::string_view msg) const {
    if (isLogEnabled) SharedLog::Write(LogLevel::Info, sTag, msg);
}

void TLog::LogError(std::string_view msg) const { SharedLog::Write(LogLevel::Error, sTag, msg); }

} // namespace game
