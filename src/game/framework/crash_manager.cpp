/*
 * Writes crash records to the error log from two sources: error lines of the shared log and
 * exceptions that nothing caught. Both paths meet in CaptureLog, which joins message, stack trace
 * and device report and hands the record to Filelogger. OnCreated sets up the log listener and the
 * terminate handler, OnDestroyed takes them down, and the global recorder pointer tells the
 * handler which component writes. The handler drains the file writer before it passes control on.
 */
#include "game/framework/crash_manager.h"

#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/io/stack_trace.h"
#include "engine/io/text_format.h"
#include "engine/render/display_info.h"
#include "engine/scene/world.h"
#include "game/framework/filelogger.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/default_popup_view.h"
#include "game/framework/popup/popup_manager.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <memory>
#include <sys/utsname.h>
#include <unistd.h>

namespace game {

namespace {

// Takes the first "model name" line and drops the colon and the space after it: "model name : Foo
// 9" gives "Foo 9". A file that does not open ends the loop at once and gives "unknown".
std::string CpuName() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("model name")) {
            auto colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    return "unknown";
}

// "en_US.UTF-8", "C", "C.UTF-8" and an unset or empty LANG all give "English"; another value is
// returned whole, such as "de_DE.UTF-8".
std::string SystemLanguage() {
    const char* lang = std::getenv("LANG");
    std::string code = lang && *lang ? lang : "en";
    return code.starts_with("en") || code == "C" || code.starts_with("C.") ? "English" : code;
}

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter. If demangling fails,
    // the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                &std::free);
    return status == 0 && name ? name.get() : type.name();
}

// The recorder of uncaught exceptions; the terminate handler may run on any thread.
// kept across resets: both follow the recorder's own life, which sets and restores them
std::atomic<CrashManager*> recorder{nullptr};
std::terminate_handler previousTerminate = nullptr; // kept across resets: as above

[[noreturn]] void OnTerminate() {
    if (CrashManager* crash = recorder.load()) crash->onUncaughtExceptionHandler(std::current_exception());
    // The record is queued with the file writer: on disk before the process ends.
    eng::FileWriter::Drain();
    if (previousTerminate) previousTerminate();
    std::abort();
}

} // namespace

void CrashManager::OnCreated() {
    // The handler is installed just when no recorder was set. A second component takes over the
    // pointer alone; installing again would store OnTerminate as previousTerminate, and it would
    // then call itself without end.
    if (!recorder.exchange(this)) previousTerminate = std::set_terminate(&OnTerminate);
    listener_ =
        SharedLog::AddListener([ref = eng::Ref<CrashManager>(this)](LogLevel level, const std::string& text,
                                                                    const std::string& trace) {
            if (ref) ref->CaptureLog(text, trace, level);
        });
}

void CrashManager::OnDestroyed() {
    SharedLog::RemoveListener(listener_);
    CrashManager* self = this;
    // Succeeds only while this component is still the recorder. If a newer one took over, its
    // pointer and the handler stay in place.
    if (recorder.compare_exchange_strong(self, nullptr)) std::set_terminate(previousTerminate);
}

void CrashManager::onUncaughtExceptionHandler(std::exception_ptr exception) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& ex) {
        // Still the thrower's stack: nothing unwinds an exception that no handler takes.
        CaptureLog(ClassName(typeid(ex)), eng::StackTraceWithLines(eng::CaptureStackFrames(1)),
                   LogLevel::Exception);
    } catch (...) {
        // A thrown value that is no exception makes no record.
    }
}

void CrashManager::CaptureLog(const std::string& message, const std::string& stackTrace, LogLevel type) {
    if (type != LogLevel::Error && type != LogLevel::Exception) return;
    std::string record = message + "\n" + stackTrace + "\n" + DeviceReport() + "\n";
    Filelogger::ErrorLog(record);
}

std::string CrashManager::DeviceReport() {
    utsname os{};
    uname(&os);
    char host[128] = "desktop";
    // The array's unused bytes start as zero and the last one is kept out of the call, so a name
    // cut at 127 characters still ends properly.
    gethostname(host, sizeof host - 1);
    const eng::DisplayInfo display = eng::QueryDisplay();
    return eng::Format("{0} {1} {2} {3}\n", os.machine, host, "Desktop", DefineValues::DeviceUniqueID()) +
           eng::Format("{0}, {1}, {2}, {3}x {4}\n", std::string(os.sysname) + " " + os.release,
                       SystemLanguage(), display.systemMemoryMb, sysconf(_SC_NPROCESSORS_ONLN), CpuName()) +
           eng::Format("{0}x{1} {2}dpi FullScreen {3}, {4}, {5} vmem: {6} Fill: {7} Max Texture: {8}\n",
                       display.screenWidth, display.screenHeight, display.dpi, display.fullScreen,
                       display.graphicsName, display.graphicsVendor, display.graphicsMemoryMb, "",
                       display.maxTextureSize) +
           "\n Scene " + eng::World::ActiveSceneName() + ", Gablemoor engine Version 1\n\n";
}

eng::Routine CrashManager::SendDebugMessageToServer(std::string debugText) {
    Filelogger::ErrorLog(debugText);
    co_await eng::NextFrame();
}

void CrashManager::ErrorPostPorcess(const std::string& sMessage) {
    // Clearing comes first, or it would close the error popup as well.
    PopupManager::Instance().ClearStackWithoutAnimation();
    ShowErrorPopup(sMessage);
}

} // namespace game
