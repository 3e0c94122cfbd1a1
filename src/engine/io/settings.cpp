/*
 * Holds a table of declared settings whose current values are kept as text and turned into
 * numbers, switches or sizes when read. File lines and command-line arguments are split into name
 * and value by their own parsers, then meet in Assign, which validates the value, decides whether
 * it may replace the current one and records its source. Both parsers check the declared defaults
 * first and stop at the first error; values assigned before that error stay in place.
 */
#include "engine/io/settings.h"

#include <algorithm>

#include "engine/io/files.h"
#include "engine/io/text_format.h"

namespace eng {
namespace {

// Includes the carriage return so that files with Windows line ends parse the same; newlines are
// already gone when lines reach this.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

const char* TypeWord(SettingType type) {
    switch (type) {
    case SettingType::Text:
        return "text";
    case SettingType::Int:
        return "a whole number";
    case SettingType::Float:
        return "a number";
    case SettingType::Switch:
        return "true or false";
    case SettingType::Size:
        return "a size such as 1280x720";
    }
    return "?";
}

// A switch has no hint because its bare name is enough to turn it on.
const char* TypeHint(SettingType type) {
    switch (type) {
    case SettingType::Text:
        return "=TEXT";
    case SettingType::Int:
        return "=N";
    case SettingType::Float:
        return "=X";
    case SettingType::Switch:
        return "";
    case SettingType::Size:
        return "=WxH";
    }
    return "";
}

// Splits at the first x of either case: "1280x720" gives 1280 and 720. Both sides must be
// positive, so "0x720" is refused.
std::optional<Size2> ParseSize(std::string_view value) {
    size_t x = value.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParseInt(value.substr(0, x));
    auto h = ParseInt(value.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return Size2{*w, *h};
}

std::optional<bool> ParseSwitch(std::string_view value) {
    std::string word = Lower(Trim(value));
    if (word == "true" || word == "1" || word == "yes" || word == "on") return true;
    if (word == "false" || word == "0" || word == "no" || word == "off") return false;
    return std::nullopt;
}

} // namespace

// The canonical text gives equal values one spelling: a switch given as "Yes" or "1" becomes
// "true". `normal` is left untouched on failure. The error begins with "wants" so that callers can
// put the setting's name in front of it.
Status ValidateSetting(SettingType type, std::string_view value, std::string* normal) {
    std::string canonical;
    bool ok = true;
    switch (type) {
    case SettingType::Text:
        canonical = std::string(value);
        break;
    case SettingType::Int:
        if (auto v = ParseInt(value))
            canonical = std::to_string(*v);
        else
            ok = false;
        break;
    case SettingType::Float:
        if (auto v = ParseFloat(value))
            canonical = FloatText(*v);
        else
            ok = false;
        break;
    case SettingType::Switch:
        if (auto v = ParseSwitch(value))
            canonical = *v ? "true" : "false";
        else
            ok = false;
        break;
    case SettingType::Size:
        if (auto v = ParseSize(value))
            canonical = std::to_string(v->width) + "x" + std::to_string(v->height);
        else
            ok = false;
        break;
    }
    if (!ok)
        return Status::Fail(std::string("wants ") + TypeWord(type) + ", got '" + std::string(value) + "'");
    if (normal) *normal = std::move(canonical);
    return Status::Ok();
}

Settings::Settings(std::vector<SettingDef> defs) {
    for (auto& def : defs) {
        Entry entry;
        // The default must be copied before `def` is moved on the next line, or the value would be
        // taken from a moved-from string. It is kept as declared, not in canonical form.
        entry.value = def.defaultValue;
        entry.def = std::move(def);
        entries_.push_back(std::move(entry));
    }
}

// Names match exactly, including case, and if a name is declared twice the first entry is the one
// found.
const Settings::Entry* Settings::find(std::string_view name) const {
    for (auto& entry : entries_)
        if (entry.def.name == name) return &entry;
    return nullptr;
}

// Casting const away is allowed because this overload runs only on a non-const object.
Settings::Entry* Settings::find(std::string_view name) {
    return const_cast<Entry*>(static_cast<const Settings*>(this)->find(name));
}

Status Settings::CheckDefaults() const {
    for (auto& entry : entries_) {
        if (entry.def.type == SettingType::Text) continue;
        // A switch may leave its default empty; GetSwitch then reads it as false.
        if (entry.def.defaultValue.empty() && entry.def.type == SettingType::Switch) continue;
        Status status = ValidateSetting(entry.def.type, entry.def.defaultValue);
        if (!status) return Status::Fail("default of setting '" + entry.def.name + "' " + status.error());
    }
    return Status::Ok();
}

// Leaves the entry unchanged on failure. Between values of equal source the later one wins, so a
// repeated line or flag overrides the earlier one.
Status Settings::Assign(std::string_view name, std::string_view value, Source source,
                        std::string_view where) {
    Entry* entry = find(name);
    if (!entry)
        return Status::Fail(std::string(where) + "unknown setting '" + std::string(name) + "' (see --help)");
    std::string normal;
    Status status = ValidateSetting(entry->def.type, value, &normal);
    if (!status)
        return Status::Fail(std::string(where) + "setting '" + std::string(name) + "' " + status.error());
    // Checked after validation, so a malformed value in the file is an error even when a flag
    // overrides it. A valid one is dropped quietly: with a flag of 8 and a file value of 5, the
    // setting stays 8.
    if (source == Source::File && entry->source == Source::Flag) return Status::Ok();
    entry->value = std::move(normal);
    entry->source = source;
    return Status::Ok();
}

Status Settings::ParseText(std::string_view text, std::string_view sourceName) {
    if (Status defaults = CheckDefaults(); !defaults) return defaults;
    size_t lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a newline; the rest then becomes empty and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // A UTF-8 byte order mark would otherwise become part of the first name. The line is
        // trimmed again because blanks after the mark were not at its edge before.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line = Trim(line.substr(3));
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": ";
        // Only the first equals sign separates, so "a = b=c" gives the value "b=c". A '#' after
        // the value is not a comment but part of it.
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) return Status::Fail(where + "expected 'name = value'");
        std::string_view name = Trim(line.substr(0, equals));
        std::string_view value = Trim(line.substr(equals + 1));
        // The length check keeps a lone quote from counting as both opening and closing. Trimming
        // came earlier, so blanks inside the quotes are kept, and "" gives an empty value.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (Status status = Assign(name, value, Source::File, where); !status) return status;
    }
    return Status::Ok();
}

Status Settings::LoadFile(const std::filesystem::path& path, bool mustExist) {
    auto text = ReadFile(path);
    if (!text) {
        // An absent optional file skips ParseText, so the defaults are checked here instead. A
        // file that exists but can't be read is an error even when optional.
        if (!mustExist && !FileExists(path)) return CheckDefaults();
        return Status::Fail("cannot read settings file " + path.string());
    }
    return ParseText(*text, path.string());
}

Status Settings::ParseArgs(int argc, const char* const* argv) {
    if (Status defaults = CheckDefaults(); !defaults) return defaults;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        // Arguments after the help flag are not looked at, while an error in an earlier one is
        // returned before help is noticed.
        if (arg == "--help" || arg == "-h") {
            helpRequested_ = true;
            return Status::Ok();
        }
        if (!arg.starts_with("--") || arg.size() == 2)
            return Status::Fail("unexpected argument '" + std::string(arg) + "' (see --help)");
        arg.remove_prefix(2);
        size_t equals = arg.find('=');
        std::string_view name = arg.substr(0, equals);
        const Entry* entry = find(name);
        if (!entry) return Status::Fail("unknown setting '--" + std::string(name) + "' (see --help)");
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (entry->def.type == SettingType::Switch) {
            value = "true";
        } else if (i + 1 < argc && argv[i + 1]) {
            // The next argument is taken whatever it looks like, so "-5" works as a value, and so
            // would "--help". Advancing `i` keeps it from being parsed as a setting.
            value = argv[++i];
        } else {
            return Status::Fail("setting '--" + std::string(name) + "' needs a value");
        }
        if (Status status = Assign(name, value, Source::Flag, ""); !status) return status;
    }
    return Status::Ok();
}

// Works in two passes, since the help column can only be placed once the longest name with its
// hint is known.
std::string Settings::HelpText(std::string_view program) const {
    std::string text = "Usage: " + std::string(program) + " [--setting=value ...]\n\nSettings:\n";
    std::vector<std::string> heads;
    size_t width = 0;
    for (auto& entry : entries_) {
        heads.push_back("  --" + entry.def.name + TypeHint(entry.def.type));
        width = std::max(width, heads.back().size());
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const auto& def = entries_[i].def;
        text += heads[i];
        text.append(width + 2 - heads[i].size(), ' ');
        text += def.help;
        if (!def.defaultValue.empty())
            text += def.secret ? " (has a default)" : " (default: " + def.defaultValue + ")";
        text += '\n';
    }
    text += "  --help";
    // "  --help" is 8 characters long: with a longest head of 20 it gets 14 blanks, lining up at
    // column 22. When the heads are too short for that, one blank is used, which also keeps the
    // unsigned subtraction from wrapping.
    text.append(width + 2 > 8 ? width + 2 - 8 : 1, ' ');
    text += "show this list\n";
    return text;
}

std::string Settings::GetText(std::string_view name) const {
    const Entry* entry = find(name);
    return entry ? entry->value : std::string();
}

// The typed getters parse the stored text on each call. Text that does not read as the requested
// type gives 0, 0.0, false or a 0 by 0 size, not an error.
int Settings::GetInt(std::string_view name) const { return ParseInt(GetText(name)).value_or(0); }
float Settings::GetFloat(std::string_view name) const { return ParseFloat(GetText(name)).value_or(0.0f); }
bool Settings::GetSwitch(std::string_view name) const { return ParseSwitch(GetText(name)).value_or(false); }
Size2 Settings::GetSize(std::string_view name) const { return ParseSize(GetText(name)).value_or(Size2{}); }

// Looks at the source, not the value, so a setting given explicitly with the same value as its
// default still counts. Undeclared names give false.
bool Settings::IsGiven(std::string_view name) const {
    const Entry* entry = find(name);
    return entry && entry->source != Source::Default;
}

} // namespace eng
