/*
 * Builds one line per call, prints it to stderr and then passes it to the registered hooks, with
 * errors also carrying the caller's stack addresses. One shared state holds the hooks and the two
 * switches: a mutex guards the hook list and its id counter, while the switches are atomics read
 * without the lock. Hooks run on the logging thread after the lock is released, so two threads may
 * be inside the same hook at once.
 */
#include "engine/io/log.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

namespace eng {
namespace {

// The shared pointer lets a write in progress keep a callback alive, so a hook removed meanwhile
// may still receive that one line.
struct HookEntry {
    Log::HookId id;
    std::shared_ptr<Log::Hook> hook;
};

struct LogState {
    std::mutex mutex;
    std::vector<HookEntry> hooks;
    Log::HookId nextId = 1;
    std::atomic<bool> infoEnabled{true};
    std::atomic<bool> consoleEnabled{true};
};

LogState& State() {
    static LogState state;
    return state;
}

// Counted per thread, so a hook running on one thread does not silence hooks for lines logged by
// another.
thread_local int hookDepth = 0;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

std::string LogLine::Text() const {
    std::string text;
    text.reserve(tag.size() + message.size() + 2);
    text += tag;
    text += ": ";
    text += message;
    return text;
}

std::vector<void*> CaptureStackFrames(int skip) {
    void* buffer[48];
    int count = backtrace(buffer, 48);
    // With skip 2, three frames go: this function, its caller and that caller's caller. The clamp
    // gives an empty result when fewer were captured.
    int first = std::min(count, skip + 1); // leave out this function itself
    return std::vector<void*>(buffer + first, buffer + count);
}

std::string StackTraceText(const std::vector<void*>& frames) {
    if (frames.empty()) return {};
    // The symbols come as one malloc'd block, so a single free of the array releases all the
    // strings. It may be null, and then raw addresses are printed instead.
    std::unique_ptr<char*, decltype(&std::free)> symbols(
        backtrace_symbols(frames.data(), static_cast<int>(frames.size())), &std::free);
    std::string text;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (symbols) {
            text += symbols.get()[i];
        } else {
            char address[32];
            std::snprintf(address, sizeof address, "%p", frames[i]);
            text += address;
        }
        text += '\n';
    }
    return text;
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    LogState& state = State();
    if (level == LogLevel::Info && !state.infoEnabled) return;
    LogLine line;
    line.level = level;
    line.tag = std::string(tag);
    line.message = std::string(message);
    // Skips this function and the Error wrapper, so the first frame kept is normally the code that
    // logged.
    if (level == LogLevel::Error) line.frames = CaptureStackFrames(2);
    if (state.consoleEnabled) {
        std::string text = line.Text();
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    // A line logged from inside a hook has reached the console by now; stopping here prevents
    // endless recursion.
    if (hookDepth > 0) return;
    // Copied under the lock and called outside it, because a hook that adds or removes hooks would
    // otherwise lock the same non-recursive mutex twice.
    std::vector<std::shared_ptr<Hook>> snapshot;
    {
        std::lock_guard lock(state.mutex);
        snapshot.reserve(state.hooks.size());
        for (auto& entry : state.hooks)
            snapshot.push_back(entry.hook);
    }
    ++hookDepth;
    for (auto& hook : snapshot) {
        try {
            (*hook)(line);
        } catch (...) {
            // A failing record writer must not take the caller down with it.
        }
    }
    --hookDepth;
}

void Log::Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
void Log::Warning(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, tag, message); }
void Log::Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }

void Log::SetInfoEnabled(bool enabled) { State().infoEnabled = enabled; }
bool Log::InfoEnabled() { return State().infoEnabled; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

Log::HookId Log::AddHook(Hook hook) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    HookId id = state.nextId++;
    state.hooks.push_back({id, std::make_shared<Hook>(std::move(hook))});
    return id;
}

void Log::RemoveHook(HookId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.hooks, [id](const HookEntry& entry) { return entry.id == id; });
}

// The id counter is not rewound, so an id from before the reset can't match a hook added later.
void Log::Reset() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.hooks.clear();
    state.infoEnabled = true;
    state.consoleEnabled = true;
}

} // namespace eng
