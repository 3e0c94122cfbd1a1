/*
 * Turns raw return addresses into readable text by opening a libdwfl session on the running
 * process and asking it about each frame. The session must report the process's modules and close
 * that report before an address can be looked up; if this fails, the whole trace comes from
 * StackTraceText instead. The function name comes from the module's symbols, the source line from
 * its address index or, failing that, from LineByUnits.
 */
#include "engine/io/stack_trace.h"

#include "engine/io/log.h"

#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>
#include <fmt/format.h>
#include <memory>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace eng {

namespace {

std::string Demangled(const char* name) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. A name it rejects
    // is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// The line from the compile unit that holds the address, for a module without an address index
// (clang writes none): each unit's own ranges are asked in turn.
std::pair<const char*, int> LineByUnits(Dwfl_Module* module, Dwarf_Addr address) {
    Dwarf_Addr bias = 0;
    for (Dwarf_Die* unit = dwfl_module_nextcu(module, nullptr, &bias); unit;
         unit = dwfl_module_nextcu(module, unit, &bias)) {
        // Debug information holds addresses before loading, so the bias is taken off first.
        // dwarf_haspc gives 1 for a hit, 0 for a miss and -1 for an error; the last two both move
        // on to the next unit.
        if (dwarf_haspc(unit, address - bias) != 1) continue;
        Dwarf_Line* line = dwarf_getsrc_die(unit, address - bias);
        int number = 0;
        // The search ends at the unit that holds the address, even when it has no line for it.
        if (!line || dwarf_lineno(line, &number) != 0) return {nullptr, 0};
        return {dwarf_linesrc(line, nullptr, nullptr), number};
    }
    return {nullptr, 0};
}

// Ends the libdwfl session on every way out of StackTraceWithLines, the fallback included.
struct Session {
    Dwfl* dwfl = nullptr;
    ~Session() {
        if (dwfl) dwfl_end(dwfl);
    }
};

} // namespace

std::string StackTraceWithLines(const std::vector<void*>& frames) {
    // Static because the session keeps a pointer to the callbacks.
    static const Dwfl_Callbacks callbacks = {
        .find_elf = dwfl_linux_proc_find_elf,
        .find_debuginfo = dwfl_standard_find_debuginfo,
        .section_address = nullptr,
        .debuginfo_path = nullptr,
    };
    Session session{dwfl_begin(&callbacks)};
    if (!session.dwfl || dwfl_linux_proc_report(session.dwfl, getpid()) != 0 ||
        dwfl_report_end(session.dwfl, nullptr, nullptr) != 0)
        return StackTraceText(frames);
    std::string text;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A return address points past its call: step back into the call's own line.
        auto address = static_cast<Dwarf_Addr>(reinterpret_cast<std::uintptr_t>(frames[i]));
        // A null frame stays 0, as stepping back would wrap it to the highest address.
        if (address > 0) --address;
        Dwfl_Module* module = dwfl_addrmodule(session.dwfl, address);
        const char* function = module ? dwfl_module_addrname(module, address) : nullptr;
        Dwfl_Line* line = module ? dwfl_module_getsrc(module, address) : nullptr;
        int lineNumber = 0;
        const char* file =
            line ? dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr) : nullptr;
        if (module && !file) std::tie(file, lineNumber) = LineByUnits(module, address);
        text += fmt::format("#{} ", i);
        // Without a symbol the frame's own address is printed, not the one stepped back.
        text += function ? Demangled(function) : fmt::format("{}", frames[i]);
        if (file) text += fmt::format(" at {}:{}", file, lineNumber);
        text += '\n';
    }
    return text;
}

} // namespace eng
