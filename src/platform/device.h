#pragma once
// What the game asks of the device: its unique id, its advertising id, network reachability, the
// app version, the model, maker and system, the language, and fresh random identifiers. The
// desktop stand-in derives a stable id from the machine and reads the rest from the system once;
// tests set their own. Screen size, orientation, clocks and the UTC offset are the engine's.
#include "engine/scene/static.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct DeviceFacts {
    std::string model;
    std::string manufacturer;
    std::string osRelease;     // the system's version number, e.g. "12"
    std::string osDescription; // "<kernel> <release> / <distribution>"
    std::string language;      // the system language's English name, e.g. "German"
    std::string localeCode;    // language and region, e.g. "de-DE"
};

class Device {
public:
    static std::string UniqueId();
    static std::string AdvertisingId();
    static std::string AppVersion();
    // "Offline" means the link is not reachable, which is not the same as the server being down.
    static bool IsReachable();

    static std::string Model() { return Facts().model; }
    static std::string Manufacturer() { return Facts().manufacturer; }
    static std::string OsRelease() { return Facts().osRelease; }
    static std::string OsDescription() { return Facts().osDescription; }
    static std::string Language() { return Facts().language; }
    static std::string LocaleCode() { return Facts().localeCode; }
    static const DeviceFacts& Facts();
    // A new random identifier in its 36-character form (8-4-4-4-12 lower-case hexadecimal digits).
    // It draws from its own source, never from the game's dice, so replays stay the same.
    static std::string RandomUuid();

    // Stand-ins for tests and settings; an empty function restores the desktop answer.
    static void SetUniqueId(std::string id) { uniqueId_ = std::move(id); }
    static void SetAdvertisingId(std::string id) { advertisingId_ = std::move(id); }
    static void SetReachable(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    static void SetFacts(DeviceFacts facts) { facts_ = std::move(facts); }
    // Where RandomUuid draws its 64-bit halves from; none restores the system's source.
    static void SetRandomSource(std::function<std::uint64_t()> source) { random_ = std::move(source); }
    // Where the desktop reads the machine id from, first found wins; without one the id comes from
    // a seed kept in the data folder. Tests point it elsewhere.
    static std::vector<std::string> MachineIdFiles();
    static void SetMachineIdFiles(std::vector<std::string> files) { machineIdFiles_ = std::move(files); }
    // The desktop answers, read from this system once.
    static DeviceFacts CollectDesktopFacts();
    // The language name and locale code of a system locale such as "de_DE.UTF-8"; "C", "POSIX"
    // and an empty one read as US English.
    static std::pair<std::string, std::string> LanguageFromLocale(const std::string& posixLocale);
    // Back to the desktop answers, as World::ResetAll leaves them.
    static void Reset();

private:
    static inline eng::Static<std::string> uniqueId_;
    static inline eng::Static<std::string> advertisingId_;
    static inline eng::Static<std::function<bool()>> reachable_;
    static inline eng::Static<std::optional<DeviceFacts>> facts_;
    static inline eng::Static<std::function<std::uint64_t()>> random_;
    static inline eng::Static<std::optional<std::vector<std::string>>> machineIdFiles_;
};

} // namespace platform
