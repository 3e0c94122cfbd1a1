/*
 * Holds the current language's texts in dicLocale and the English ones in dicEmbededLocale, and
 * looks keys up in that order. Creation fills both maps from the embedded tables, which therefore
 * have to be set beforehand. Later loads choose a code, then go through ParsingLocaleJson, which
 * rebuilds dicLocale and ends in FinishLoad, where the flags change and the listeners run. A
 * downloaded pack takes the same path once it is on disk, and a failed one gives way to the
 * embedded table.
 */
#include "game/framework/locale/locale_manager.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "engine/io/text_format.h"
#include "engine/net/http_client.h"
#include "engine/render/label.h"
#include "game/framework/game_state.h"
#include "game/framework/locale/localization_text.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using LocaleCodeValue = LocaleManager::LOCALE_CODE;

// These names are also the saved preference, the embedded table's file name and part of the pack's
// address, so changing one cuts the link to data already stored under it.
constexpr std::array<std::pair<LocaleCodeValue, const char*>, 11> kNames = {{
    {LocaleCodeValue::UNKNOWN, "UNKNOWN"},
    {LocaleCodeValue::en, "en"},
    {LocaleCodeValue::de, "de"},
    {LocaleCodeValue::it, "it"},
    {LocaleCodeValue::fr, "fr"},
    {LocaleCodeValue::pt, "pt"},
    {LocaleCodeValue::ru, "ru"},
    {LocaleCodeValue::es, "es"},
    {LocaleCodeValue::ja, "ja"},
    {LocaleCodeValue::ko, "ko"},
    {LocaleCodeValue::zh, "zh"},
}};

int FontIndexOf(LocaleCodeValue code) {
    switch (code) {
    case LocaleCodeValue::ru:
    case LocaleCodeValue::ja:
    case LocaleCodeValue::ko:
    case LocaleCodeValue::zh:
        return 1;
    default:
        return 0;
    }
}

void Error(const std::string& text) { SharedLog::WriteUntagged(LogLevel::Error, text); }

// An empty text counts as missing, which lets GetStr move on to English. The pointer leads into
// the map and is good until that entry is removed.
const std::string* Lookup(const std::map<std::string, std::string, std::less<>>& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() || it->second.empty() ? nullptr : &it->second;
}

std::filesystem::path PackFolder() { return eng::Folders::Data() / "Locale"; }

} // namespace

const char* LocaleManager::CodeName(LOCALE_CODE code) {
    for (auto& [c, name] : kNames)
        if (c == code) return name;
    return "UNKNOWN";
}

// The match is exact, including case. "UNKNOWN" is itself a valid name and yields UNKNOWN rather
// than none, so callers have to deal with both results.
std::optional<LocaleManager::LOCALE_CODE> LocaleManager::ParseCode(std::string_view name) {
    for (auto& [c, n] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

LocaleManager::LOCALE_CODE LocaleManager::CodeOfDeviceLanguage(std::string_view language) {
    // A prefix test, so that variants such as "ChineseSimplified" also give zh; the names below
    // must match in full.
    if (language.starts_with("Chinese")) return LocaleCodeValue::zh;
    static constexpr std::pair<const char*, LocaleCodeValue> kLanguages[] = {
        {"German", LocaleCodeValue::de},  {"French", LocaleCodeValue::fr},
        {"Italian", LocaleCodeValue::it}, {"Japanese", LocaleCodeValue::ja},
        {"Korean", LocaleCodeValue::ko},  {"Portuguese", LocaleCodeValue::pt},
        {"Russian", LocaleCodeValue::ru}, {"Spanish", LocaleCodeValue::es},
    };
    for (auto& [name, code] : kLanguages)
        if (language == name) return code;
    return LocaleCodeValue::en;
}

std::string ReplaceLocaleLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The literal is three characters: two backslashes and an n. A single backslash before n
        // stays as it is. Near the end substr returns a shorter piece, which can't match, so no
        // bounds check is needed.
        if (text.substr(i, 3) == "\\\\n") {
            out += '\n';
            // Together with the loop's own step this passes all three characters.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool FillLocaleMap(std::map<std::string, std::string, std::less<>>& map, std::string_view json) {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    auto rows = nlohmann::json::parse(json, nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) return false;
    map.clear();
    for (auto& row : rows) {
        if (!row.is_array() || row.size() < 3 || !row[1].is_string() || !row[2].is_string()) continue;
        map.emplace(row[1].get<std::string>(), row[2].get<std::string>());
    }
    return true;
}

LocaleManager::LocaleManager() {
    OnChangeSubscribes.push_back(Listener::Free("none", [] {}));
}

void LocaleManager::LoadEmbeddedTablesFromContent() {
    auto folder = eng::Folders::Content() / "text" / "locale";
    for (auto& [code, name] : kNames) {
        // UNKNOWN has no slot: Slot() returns null for it, and the assignment below would
        // dereference that.
        if (code == LocaleCodeValue::UNKNOWN) continue;
        auto text = eng::ReadFile(folder / (std::string(name) + ".json"));
        if (!text) {
            // The slot keeps what it had; if that is nothing, EmbeddedTable falls back to English
            // for this language.
            Error(std::string("[LOCALE] Embedded table missing: ") + name);
            continue;
        }
        *Slot(code) = std::move(*text);
    }
}

// Gives the field that holds a code's table, or null for a code without one. Callers have to check
// the pointer unless they have ruled out UNKNOWN.
std::optional<std::string>* LocaleManager::Slot(LOCALE_CODE code) {
    switch (code) {
    case LocaleCodeValue::en:
        return &embededLocale_EN;
    case LocaleCodeValue::de:
        return &embededLocale_DE;
    case LocaleCodeValue::it:
        return &embededLocale_IT;
    case LocaleCodeValue::fr:
        return &embededLocale_FR;
    case LocaleCodeValue::pt:
        return &embededLocale_PT;
    case LocaleCodeValue::ru:
        return &embededLocale_RU;
    case LocaleCodeValue::es:
        return &embededLocale_ES;
    case LocaleCodeValue::ja:
        return &embededLocale_JA;
    case LocaleCodeValue::ko:
        return &embededLocale_KR;
    case LocaleCodeValue::zh:
        return &embededLocale_ZH;
    default:
        return nullptr;
    }
}

// A code without a table of its own (UNKNOWN included) reads the English one.
const std::optional<std::string>& LocaleManager::EmbeddedTable(LOCALE_CODE code) const {
    // The cast is there because Slot() isn't const; nothing is changed through the pointer.
    auto* slot = const_cast<LocaleManager*>(this)->Slot(code);
    // The result may still be unset when English has no table either, so callers test it before
    // use.
    return slot && *slot ? *slot : embededLocale_EN;
}

void LocaleManager::OnCreated() { LoadDefaultLocale(); }

// The saved choice comes first, then the device language. A saved "UNKNOWN" or an unrecognised
// name counts as no choice: with "xx" saved on a device set to "Korean" the result is ko. UNKNOWN
// is never returned, since CodeOfDeviceLanguage ends in en.
LocaleManager::LOCALE_CODE LocaleManager::SavedOrDeviceCode() const {
    std::string saved = eng::Preferences::Shared().GetString(GameConstant::LOCALE_CODE, "UNKNOWN");
    LocaleCodeValue code = ParseCode(saved).value_or(LocaleCodeValue::UNKNOWN);
    if (code == LocaleCodeValue::UNKNOWN) code = CodeOfDeviceLanguage(DeviceLanguageName());
    return code;
}

// Only the maps are filled: the code, the font and the saved preference stay as they are.
void LocaleManager::LoadDefaultLocale() {
    LocaleCodeValue code = SavedOrDeviceCode();
    // Later language changes rebuild dicLocale and leave this English map alone, so it remains the
    // fallback for keys that a language lacks.
    if (embededLocale_EN) FillLocaleMap(dicEmbededLocale, *embededLocale_EN);
    if (auto& table = EmbeddedTable(code)) FillLocaleMap(dicLocale, *table);
}

// Changes the code, the font index and the saved preference, but neither reloads texts nor calls
// listeners; that takes a parse afterwards. Saving UNKNOWN makes the next start follow the device
// language.
void LocaleManager::SetLocaleCode(LOCALE_CODE code) {
    _localeCode = code;
    fontIndex = FontIndexOf(code);
    eng::Preferences::Shared().SetString(GameConstant::LOCALE_CODE, CodeName(code));
}

// The key itself is returned when neither map has a non-empty text, so a missing translation shows
// up on screen.
std::string LocaleManager::GetStr(std::string_view key) const {
    const std::string* text = Lookup(dicLocale, key);
    if (!text) text = Lookup(dicEmbededLocale, key);
    return text ? ReplaceLocaleLineBreaks(*text) : std::string(key);
}

// Differs from GetStr in three ways: a missing key gives an empty string, an empty text in the
// current language is returned without trying English, and line break marks are left as they are.
std::string LocaleManager::GetStringLocalPush(std::string_view key) const {
    if (auto it = dicLocale.find(key); it != dicLocale.end()) return it->second;
    if (auto it = dicEmbededLocale.find(key); it != dicEmbededLocale.end()) return it->second;
    return {};
}

void LocaleManager::UpdateFont(eng::Label* uiText) const {
    // A fonts list too short for the index leaves the label's font as it was.
    if (!uiText || fontIndex < 0 || fontIndex >= static_cast<int>(fonts.size())) return;
    if (uiText->font != fonts[fontIndex]) uiText->font = fonts[fontIndex];
}

void LocaleManager::SubscribeLocaleChange(Listener listener) {
    OnChangeSubscribes.push_back(std::move(listener));
}

void LocaleManager::UnsubscribeLocaleChange(const Listener& listener) {
    // Removes the first equal listener, so one subscribed twice has to be unsubscribed twice.
    auto it = std::find(OnChangeSubscribes.begin(), OnChangeSubscribes.end(), listener);
    if (it != OnChangeSubscribes.end()) OnChangeSubscribes.erase(it);
}

// --- language change and packs ---------------------------------------------------------------

void LocaleManager::ChangeLocale(LOCALE_CODE newCode, bool checkServer) {
    SetLocaleCode(newCode);
    if (checkServer)
        inProgress = true;
    else
        ParseEmbeddedOfCurrent();
}

void LocaleManager::Initialize(std::string_view json) {
    // A call during a running load is ignored. FinishLoad clears the flag, so a later call loads
    // again.
    if (inProgress) return;
    inProgress = true;
    loaded = false;
    SetLocaleCode(SavedOrDeviceCode());
    auto versions = nlohmann::json::parse(json, nullptr, false);
    // JSON that is no object just brings no versions; the embedded table is loaded all the same.
    if (versions.is_object()) {
        for (auto& [key, value] : versions.items()) {
            // The code is what follows the first underscore: "pack_ko": 7 stores 7 for ko. A key
            // without an underscore gives an empty part, which matches no code and is logged.
            auto cut = key.find('_');
            std::string part = cut == std::string::npos ? std::string() : key.substr(cut + 1);
            auto code = ParseCode(part);
            if (!code) {
                SharedLog::WriteUntagged(
                    LogLevel::Warning,
                    eng::Format("[PL_LOCALE] Error occured when {0} to enum : {1}", part, key));
                continue;
            }
            if (*code == LocaleCodeValue::UNKNOWN || !value.is_number_integer()) continue;
            dicServerVersion[*code] = value.get<int>();
        }
    }
    ParseEmbeddedOfCurrent();
}

void LocaleManager::Initialize_v2(const std::map<std::string, int>& versions) {
    if (inProgress) return;
    inProgress = true;
    loaded = false;
    SetLocaleCode(SavedOrDeviceCode());
    ParseEmbeddedOfCurrent();
}

void LocaleManager::ParseEmbeddedOfCurrent() {
    auto& table = EmbeddedTable(_localeCode);
    // With no table the empty text fails to parse, and ParsingLocaleJson deals with it like any
    // other bad input.
    ParsingLocaleJson(table ? std::string_view(*table) : std::string_view());
}

// Replaces dicLocale with the rows of the given JSON, or with the embedded table of the current
// code if the JSON is no list. It reaches FinishLoad either way, so listeners are called after a
// failure too.
void LocaleManager::ParsingLocaleJson(std::string_view json) {
    auto rows = nlohmann::json::parse(json, nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) {
        auto& table = EmbeddedTable(_localeCode);
        rows = table ? nlohmann::json::parse(*table, nullptr, false) : nlohmann::json();
        if (rows.is_discarded() || !rows.is_array()) {
            Error("[PL_LOCALE] !! SERIOUS FAIL!! Embeded localed currupted!!! ");
            // An empty list lets the rest run as usual: dicLocale ends up empty, and GetStr
            // answers with English or the key.
            rows = nlohmann::json::array();
        }
    }
    dicLocale.clear();
    for (auto& row : rows) {
        if (!row.is_array() || row.size() < 3 || !row[1].is_string() || !row[2].is_string()) continue;
        std::string key = row[1].get<std::string>();
        std::string value = row[2].get<std::string>();
        // The first of equal keys wins, as in FillLocaleMap, but here the later ones are logged.
        if (dicLocale.contains(key)) {
            Error(eng::Format("[PL_LOCALE] Duplicated key found - id:{0} key:{1} value:{2}", row[0].dump(),
                              key, value));
            continue;
        }
        // Finds the highest number after each prefix: keys ending in 1, 2 and 5 raise that entry
        // to 5. The old value takes part in the maximum, so loading another language never lowers
        // it. Keys whose remainder isn't a number are passed over.
        for (int mood = 0; mood < static_cast<int>(GameConstant::TAMSEL_MENTS.size()); ++mood) {
            std::string_view prefix = GameConstant::TAMSEL_MENTS[mood];
            if (!std::string_view(key).starts_with(prefix)) continue;
            if (auto n = eng::ParseInt(std::string_view(key).substr(prefix.size())))
                GameGlobalData::tamselFeelingDescCount[mood] =
                    std::max(GameGlobalData::tamselFeelingDescCount[mood], *n);
        }
        // Has to stay after the loop above, which still reads the key that is moved away here.
        dicLocale.emplace(std::move(key), std::move(value));
    }
    FinishLoad();
}

void LocaleManager::FinishLoad() {
    // Both flags are set before the listeners run, so a listener that asks sees a finished load
    // and may start another.
    inProgress = false;
    loaded = true;
    // The loop runs over a copy because a listener may subscribe or unsubscribe, which would
    // invalidate iterators into the original list.
    auto listeners = OnChangeSubscribes;
    for (auto& listener : listeners)
        listener();
}

void LocaleManager::DownloadLocaleFromServer(LOCALE_CODE code) {
    const char* format =
        isDevVersion ? LOCALE_LANGUAGE_PACK_PATH_DEV_FORAMT : LOCALE_LANGUAGE_PACK_PATH_REAL_FORAMT;
    eng::HttpRequest request;
    request.url = eng::Format(format, DefineValues::S3URL, CodeName(code));
    request.timeoutSeconds = GameConstant::LOCALE_DOWNLOAD_TIMEOUT;
    request.connectTimeoutSeconds = GameConstant::LOCALE_DOWNLOAD_TIMEOUT;
    // The reply may come after the manager is gone, so the callbacks hold a Ref and check it
    // instead of capturing this.
    eng::Ref<LocaleManager> self(this);
    download_ = eng::HttpClient::Shared().Send(std::move(request), [self,
                                                                    code](const eng::HttpResponse& reply) {
        LocaleManager* manager = self.Get();
        if (!manager) return;
        if (reply.Ok()) {
            // The pack counts as stored (its version kept) once it is on disk.
            eng::EnsureFolder(PackFolder());
            eng::FileWriter::Replace(PackFolder() / (std::string(CodeName(manager->_localeCode)) + ".txt"),
                                     reply.body, [self, code, body = reply.body](const eng::Status& written) {
                                         // The write finishes later than the reply, so the manager
                                         // is checked once more. The body was copied into this
                                         // callback for the same reason.
                                         LocaleManager* manager = self.Get();
                                         if (!manager) return;
                                         if (!written) {
                                             Error("[PL_LOCALE] Write locale failed - " + written.error());
                                             // A pack that couldn't be written isn't used, even
                                             // though its text is at hand, and its version isn't
                                             // recorded.
                                             manager->ParseEmbeddedOfCurrent();
                                             return;
                                         }
                                         eng::Preferences::Shared().SetInt(
                                             eng::Format(GameConstant::LOCALE_VERSION_FORMAT, CodeName(code)),
                                             manager->serverVersion);
                                         manager->ParsingLocaleJson(body);
                                     });
            return;
        }
        bool timedOut = reply.outcome == eng::HttpOutcome::TimedOut ||
                        reply.outcome == eng::HttpOutcome::ConnectionTimedOut;
        if (timedOut)
            Error("[PL_LOCALE] Locale download timeout");
        else
            Error("[PL_LOCALE] Locale download failed - " +
                  (reply.error.empty() ? "HTTP " + std::to_string(reply.status) : reply.error));
        // The limit counts repeats, not requests: with a limit of 3 and a count of 0, the first
        // request can be followed by three more.
        if (manager->downRetryCount < GameConstant::LOCALE_DOWNLOAD_RETRY_COUNT) {
            ++manager->downRetryCount;
            manager->DownloadLocaleFromServer(code);
        } else {
            // Giving up still ends in FinishLoad, so inProgress is cleared and the labels are
            // refreshed from the embedded table.
            manager->ParseEmbeddedOfCurrent();
        }
    });
}

std::string LocaleManager::ReadStoredPack(LOCALE_CODE code) const {
    auto text = eng::FileWriter::Read(PackFolder() / (std::string(CodeName(code)) + ".txt"));
    if (!text) {
        Error(std::string("[PL_LOCALE] Read locale failed - ") + CodeName(code));
        // ParsingLocaleJson treats the empty text as bad input and falls back to the embedded
        // table.
        return {};
    }
    return *text;
}

int LocaleManager::StoredPackVersion(LOCALE_CODE code) {
    // Reads the preference that a successful download writes; a code without one gives
    // LOCALE_NOT_EXIST.
    return eng::Preferences::Shared().GetInt(eng::Format(GameConstant::LOCALE_VERSION_FORMAT, CodeName(code)),
                                             GameConstant::LOCALE_NOT_EXIST);
}

int LocaleManager::ServerVersionOf(LOCALE_CODE code) const {
    auto it = dicServerVersion.find(code);
    // A code for which Initialize stored no version counts as version 0.
    return it == dicServerVersion.end() ? 0 : it->second;
}

} // namespace game
