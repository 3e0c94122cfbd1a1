#include "platform/device.h"

#include "platform/service_slot.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/utsname.h>

namespace platform {

namespace {

std::uint64_t SystemRandom();

constexpr const char* kDeviceSeedFile = "device_seed.txt";

// The system's machine id; without one, a random seed made once and kept in the data folder, so
// that two machines never share an id (and so an account).
std::string MachineSeed() {
    for (const std::string& path : Device::MachineIdFiles()) {
        std::ifstream in(path);
        std::string line;
        if (in && std::getline(in, line) && !line.empty()) return line;
    }
    const std::filesystem::path file = eng::Folders::Data() / kDeviceSeedFile;
    if (auto kept = eng::FileWriter::Read(file); kept && kept->size() >= 32) return kept->substr(0, 32);
    char seed[33];
    std::snprintf(seed, sizeof seed, "%016llx%016llx", static_cast<unsigned long long>(SystemRandom()),
                  static_cast<unsigned long long>(SystemRandom()));
    eng::EnsureFolder(file.parent_path());
    eng::FileWriter::Replace(file, seed, [file](const eng::Status& kept) {
        if (!kept) std::fprintf(stderr, "device: cannot keep the device seed in %s\n", file.string().c_str());
    });
    return seed;
}

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// One value of /etc/os-release, without its quotes.
std::string OsReleaseValue(const std::string& key) {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string value = line.substr(key.size() + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

struct LanguageName {
    const char* code;
    const char* name;
};

constexpr LanguageName kLanguages[] = {
    {"ar", "Arabic"},    {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},   {"el", "Greek"},
    {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},   {"fr", "French"},   {"he", "Hebrew"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"no", "Norwegian"}, {"pl", "Polish"},   {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sv", "Swedish"},   {"th", "Thai"},     {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

std::uint64_t SystemRandom() {
    // kept across resets: the system's own randomness, never replayed
    static std::mt19937_64 engine{(std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()};
    return engine();
}

} // namespace

// A hash, so the machine id itself never leaves the computer.
std::string Device::UniqueId() {
    if (uniqueId_.empty()) uniqueId_ = detail::Sha256Hex("gablemoor-device:" + MachineSeed()).substr(0, 32);
    return uniqueId_;
}

std::string Device::AdvertisingId() {
    if (advertisingId_.empty())
        advertisingId_ = detail::Sha256Hex("gablemoor-ads:" + MachineSeed()).substr(0, 32);
    return advertisingId_;
}

std::string Device::AppVersion() { return GABLEMOOR_VERSION; }

bool Device::IsReachable() { return reachable_ ? reachable_() : true; }

std::pair<std::string, std::string> Device::LanguageFromLocale(const std::string& posixLocale) {
    std::string locale = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {"English", "en-US"};
    std::string code = locale.substr(0, locale.find('_'));
    std::string region = locale.find('_') == std::string::npos ? "" : locale.substr(locale.find('_') + 1);
    std::string name = "Unknown";
    for (const auto& l : kLanguages)
        if (code == l.code) name = l.name;
    return {name, region.empty() ? code : code + "-" + region};
}

DeviceFacts Device::CollectDesktopFacts() {
    DeviceFacts f;
    f.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (f.model.empty()) f.model = "Desktop";
    f.manufacturer = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    if (f.manufacturer.empty()) f.manufacturer = "Unknown";
    utsname uts{};
    std::string kernel = uname(&uts) == 0 ? std::string(uts.sysname) + " " + uts.release : "Linux";
    f.osRelease = OsReleaseValue("VERSION_ID");
    if (f.osRelease.empty()) f.osRelease = uname(&uts) == 0 ? uts.release : "";
    std::string distribution = OsReleaseValue("PRETTY_NAME");
    f.osDescription = distribution.empty() ? kernel : kernel + " / " + distribution;
    std::string locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(variable); v && *v) {
            locale = v;
            break;
        }
    std::tie(f.language, f.localeCode) = LanguageFromLocale(locale);
    return f;
}

const DeviceFacts& Device::Facts() {
    if (!facts_) facts_ = CollectDesktopFacts();
    return *facts_;
}

std::string Device::RandomUuid() {
    std::uint64_t high = random_ ? random_() : SystemRandom();
    std::uint64_t low = random_ ? random_() : SystemRandom();
    // Version 4, variant 1.
    high = (high & ~0xF000ull) | 0x4000ull;
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32),
                  unsigned((high >> 16) & 0xFFFF), unsigned(high & 0xFFFF), unsigned(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

std::vector<std::string> Device::MachineIdFiles() {
    if (machineIdFiles_) return *machineIdFiles_;
    return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

void Device::Reset() {
    machineIdFiles_.reset();
    uniqueId_.clear();
    advertisingId_.clear();
    reachable_ = nullptr;
    facts_.reset();
    random_ = nullptr;
}

} // namespace platform
