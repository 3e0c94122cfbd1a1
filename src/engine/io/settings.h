#pragma once
// Start-up settings: a table of declared settings (name, type, default, help),
// values from a settings file of `name = value` lines, overridden by
// command-line flags `--name=value`, `--name value` or, for a switch, `--name`.
// Nothing here prints or exits: errors come back as text for the caller.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/status.h"

namespace eng {

enum class SettingType { Text, Int, Float, Switch, Size };

struct SettingDef {
    std::string name;
    SettingType type = SettingType::Text;
    std::string defaultValue; // in the same form as a value on the command line
    std::string help;
    bool secret = false; // a key: --help does not show its value
};

struct Size2 {
    int width = 0;
    int height = 0;
};

class Settings {
public:
    // Defaults that do not read as their type are a programming error: they are
    // reported by the first parse.
    explicit Settings(std::vector<SettingDef> defs);

    // Reads `name = value` lines; blank lines and lines starting with '#' or ';'
    // are skipped, and surrounding double quotes are taken off a value. Flags
    // given on the command line keep their values whichever is read first.
    Status ParseText(std::string_view text, std::string_view sourceName = "settings");
    // A missing file is fine unless `mustExist`.
    Status LoadFile(const std::filesystem::path& path, bool mustExist = false);
    // argv[0] is the program. "--help" (or "-h") sets HelpRequested() and stops.
    Status ParseArgs(int argc, const char* const* argv);

    bool HelpRequested() const { return helpRequested_; }
    std::string HelpText(std::string_view program) const;

    std::string GetText(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetSwitch(std::string_view name) const;
    Size2 GetSize(std::string_view name) const;
    // True when a file or a flag gave a value, rather than the default.
    bool IsGiven(std::string_view name) const;
    bool IsDeclared(std::string_view name) const { return find(name) != nullptr; }

private:
    enum class Source { Default, File, Flag };
    struct Entry {
        SettingDef def;
        std::string value;
        Source source = Source::Default;
    };
    const Entry* find(std::string_view name) const;
    Entry* find(std::string_view name);
    Status Assign(std::string_view name, std::string_view value, Source source, std::string_view where);
    Status CheckDefaults() const;

    std::vector<Entry> entries_;
    bool helpRequested_ = false;
};

// Checks a value against a type; on success `normal` holds its canonical text.
Status ValidateSetting(SettingType type, std::string_view value, std::string* normal = nullptr);

} // namespace eng
