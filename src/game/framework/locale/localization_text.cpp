/*
 * Looks up screen texts by key in one shared term table, which is filled from CSV sheets and read
 * in a current language with English as the fallback. Init loads the built-in table once, and
 * ImportSheet calls Init first, so sheets that come later replace its texts. ChooseLanguage picks
 * the current language and keeps the old one when no sheet has a column for the new. GetText
 * itself loads nothing, so it finds no text until Init or an import has run.
 */
#include "game/framework/locale/localization_text.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/term_table.h"
#include "engine/scene/static.h"
#include "game/framework/game_state.h"
#include "game/framework/log.h"

#include <cstdlib>
#include <optional>

namespace game {

namespace {

struct Package {
    eng::TermTable terms;
    bool initialized = false;
    // Unset means the content folder's own table. Init reads this once, so a path has to be set
    // before it; a set path also makes Init skip the level texts.
    std::optional<std::filesystem::path> builtInPath;
    std::optional<std::string> deviceLanguage;
};

Package& State() {
    static eng::Static<Package> package;
    return package;
}

std::filesystem::path BuiltInPath() {
    auto& st = State();
    return st.builtInPath ? *st.builtInPath : eng::Folders::Content() / "text" / "terms.csv";
}

// Follows `language` only when some sheet has a column for it, so a device language without
// texts keeps the one that has them.
void ChooseLanguage(const std::string& language) {
    auto& terms = State().terms;
    for (auto& known : terms.Languages())
        if (known == language) {
            terms.SetLanguage(language);
            return;
        }
    // With no language set yet, English is taken even if no sheet has that column, so GetText has
    // a language to ask for.
    if (terms.Language().empty()) terms.SetLanguage(LocalizationText::kFallbackLanguage);
}

} // namespace

void LocalizationText::Init() {
    auto& st = State();
    if (st.initialized) return;
    // Set before the import because ImportSheet calls Init again: with the flag still false the
    // two would recurse without end. It also stays set when the table is missing, so the read is
    // not tried again.
    st.initialized = true;
    auto path = BuiltInPath();
    auto text = eng::ReadFile(path);
    if (!text) {
        SharedLog::WriteUntagged(LogLevel::Error,
                                 "[LOCALE] The built-in term table is missing: " + path.string());
        return;
    }
    std::string message = ImportSheet(*text);
    if (!message.empty())
        SharedLog::WriteUntagged(LogLevel::Error, "[LOCALE] The built-in term table: " + message);
    // The tutorial texts written with the levels, when the level build made them.
    if (!st.builtInPath) {
        // Read second, so its texts replace built-in ones under the same key. An absent file is a
        // normal case and logs nothing.
        auto levelTexts = eng::Folders::Content() / "levels" / "tutorial_terms.csv";
        if (auto sheet = eng::ReadFile(levelTexts)) {
            message = ImportSheet(*sheet);
            if (!message.empty())
                SharedLog::WriteUntagged(LogLevel::Error, "[LOCALE] The level texts: " + message);
        }
    }
    ChooseLanguage(kFallbackLanguage);
}

bool LocalizationText::IsInitialized() { return State().initialized; }

std::string LocalizationText::GetText(std::string_view textKey) {
    auto& terms = State().terms;
    // An empty text in the current language counts as missing: with German current and an empty
    // German text, the English one is returned.
    if (const std::string* text = terms.Find(textKey, terms.Language()); text && !text->empty()) return *text;
    if (const std::string* text = terms.Find(textKey, kFallbackLanguage)) return *text;
    return {};
}

std::string LocalizationText::GetTextOr(std::string_view textKey, std::string_view english) {
    Init();
    std::string text = GetText(textKey);
    if (!text.empty()) return text;
    // An empty key names no term: the caller falls back on purpose.
    if (!textKey.empty())
        SharedLog::WriteUntagged(LogLevel::Error, "[LOCALE] No term: " + std::string(textKey));
    return std::string(english);
}

bool LocalizationText::IsCachedEpisodeScriptTextFile(int episodeCode) {
    // A copy still with the writer counts: it is the file the next start finds.
    auto folder = LanguageCacheRoot() / std::to_string(GameOptionInfo::Language_ver);
    return eng::FileWriter::Exists(folder / (std::to_string(episodeCode) + ".csv"));
}

bool LocalizationText::IsExistCurrentEpisodeText(int episodeCode) {
    std::string key = "EP" + std::to_string(episodeCode) + "_Title";
    std::string text = GetText(key);
    // A text that only repeats its key is no title: for episode 12, the text "EP12_Title" under
    // the key EP12_Title gives false.
    return !text.empty() && text != key;
}

void LocalizationText::LoadAdditionalData(std::string_view fileName) {
    auto path = eng::JoinRelative(eng::Folders::Content(), fileName);
    std::optional<std::string> data = path ? eng::ReadFile(*path) : std::nullopt;
    if (!data) {
        SharedLog::WriteUntagged(LogLevel::Error,
                                 "[LOCALE] Packaged text file not found: " + std::string(fileName));
        return;
    }
    std::string message = ImportSheet(*data);
    if (!message.empty()) SharedLog::WriteUntagged(LogLevel::Error, message);
    ChooseLanguage(DeviceLanguageName());
}

std::string LocalizationText::ImportSheet(std::string_view sheet) {
    Init(); // the built-in table first, so that later sheets replace its texts
    // Each sheet is read on its own first, so its rows replace earlier texts as a whole source.
    eng::TermTable source;
    eng::Status status = source.ImportCsv(sheet, eng::TermTable::Merge::Replace, ',');
    auto& terms = State().terms;
    // Appended whatever the status says, so terms that ImportCsv did put into `source` still count
    // when the caller also gets an error message.
    terms.Append(source, eng::TermTable::Merge::Replace);
    // Still empty during Init's first import, or on a later one when the built-in table was
    // missing.
    if (terms.Language().empty()) ChooseLanguage(kFallbackLanguage);
    return status.ok() ? std::string() : status.error();
}

void LocalizationText::SetLanguage(std::string language) { ChooseLanguage(language); }
const std::string& LocalizationText::Language() { return State().terms.Language(); }

std::filesystem::path LocalizationText::LanguageCacheRoot() { return eng::Folders::Cache() / "Language"; }

void LocalizationText::SetBuiltInTablePath(std::filesystem::path path) {
    State().builtInPath = std::move(path);
}

eng::TermTable& LocalizationText::Terms() { return State().terms; }

std::string DeviceLanguageName() {
    if (auto& set = State().deviceLanguage) return *set;
    static constexpr std::pair<const char*, const char*> kNames[] = {
        {"zh", "Chinese"},  {"de", "German"},  {"fr", "French"},     {"it", "Italian"},
        {"ja", "Japanese"}, {"ko", "Korean"},  {"pt", "Portuguese"}, {"ru", "Russian"},
        {"es", "Spanish"},  {"nl", "Dutch"},   {"en", "English"},    {"pl", "Polish"},
        {"tr", "Turkish"},  {"sv", "Swedish"}, {"da", "Danish"},     {"fi", "Finnish"},
    };
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view code(value);
        // "de_DE.UTF-8" is cut at the underscore to "de", which gives "German"; a value with none
        // of these marks is kept whole.
        code = code.substr(0, code.find_first_of("_.@"));
        for (auto& [iso, name] : kNames)
            if (code == iso) return name;
        // The first variable with a value decides, even if its code is not in the list: LC_ALL=C
        // gives English although LANG is de_DE.
        return "English";
    }
    return "English";
}

void SetDeviceLanguageName(std::string name) { State().deviceLanguage = std::move(name); }

} // namespace game
