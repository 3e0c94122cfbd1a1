#pragma once
// The older key-text tables: one JSON table per language of [id, key, text] rows, English as the
// fallback, a font and a line spacing per language. A few older popups and the components below
// read them; most screens use LocalizationText instead.
#include "engine/scene/callback.h"
#include "engine/scene/static.h"
#include "game/framework/singleton.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Label;
class HttpCall;
} // namespace eng

namespace game {

class LocaleManager : public Singleton<LocaleManager> {
public:
    enum class LOCALE_CODE { UNKNOWN = -1, en = 0, de, it, fr, pt, ru, es, ja, ko, zh };
    static const char* CodeName(LOCALE_CODE code);
    // The code of a member name; none for any other text.
    static std::optional<LOCALE_CODE> ParseCode(std::string_view name);
    // The code the device language asks for (every other language gives en).
    static LOCALE_CODE CodeOfDeviceLanguage(std::string_view languageName);

    // Language-pack addresses, filled with the code's member name.
    static constexpr const char* LOCALE_LANGUAGE_PACK_PATH_DEV_FORAMT = "{0}language_pack/Dev/{1}.json";
    static constexpr const char* LOCALE_LANGUAGE_PACK_PATH_REAL_FORAMT = "{0}language_pack/Real/{1}.json";
    static inline eng::Static<bool> isDevVersion{false};

    // Scene data: font indices into the label font chain (0 serves the Latin-script languages,
    // 1 the others) and the ten embedded tables as JSON text (none: not set).
    std::vector<int> fonts;
    int fontIndex = 0;
    std::optional<std::string> embededLocale_EN, embededLocale_DE, embededLocale_IT, embededLocale_FR,
        embededLocale_PT, embededLocale_RU, embededLocale_ES, embededLocale_JA, embededLocale_KR,
        embededLocale_ZH;

    std::map<std::string, std::string, std::less<>> dicLocale;
    std::map<std::string, std::string, std::less<>> dicEmbededLocale;
    std::map<LOCALE_CODE, int> dicServerVersion;
    int downRetryCount = 0;
    int serverVersion = 0;
    using Listener = eng::Callback<>;
    std::vector<Listener> OnChangeSubscribes;

    LocaleManager();

    // Fills the ten tables from "text/locale/<code>.json" of the content folder; call before the
    // manager's creation hook runs (inside a construction scope).
    void LoadEmbeddedTablesFromContent();

    LOCALE_CODE LocaleCode() const { return _localeCode; }
    void SetLocaleCode(LOCALE_CODE code);
    bool InProgress() const { return inProgress; }
    bool Loaded() const { return loaded; }

    // The text in the current language, else English, else the key; "\\n" (backslash, backslash,
    // n) becomes a line break.
    std::string GetStr(std::string_view key) const;
    std::string GetStringLocalPush(std::string_view key) const;
    void SetString(eng::Label* uiText, std::string_view key) const;
    void UpdateFont(eng::Label* uiText) const;

    void SubscribeLocaleChange(Listener listener);
    void UnsubscribeLocaleChange(const Listener& listener);

    // Language change and packs.
    void ChangeLocale(LOCALE_CODE newCode, bool checkServer);
    void Initialize(std::string_view json);
    void Initialize_v2(const std::map<std::string, int>& versions);
    void ParsingLocaleJson(std::string_view json);
    void DownloadLocaleFromServer(LOCALE_CODE code);
    // The pack stored for a code ("" when missing or unreadable) and its stored version.
    std::string ReadStoredPack(LOCALE_CODE code) const;
    static int StoredPackVersion(LOCALE_CODE code);
    int ServerVersionOf(LOCALE_CODE code) const;

    const std::optional<std::string>& EmbeddedTable(LOCALE_CODE code) const;

protected:
    void OnCreated() override;

private:
    void LoadDefaultLocale();
    std::optional<std::string>* Slot(LOCALE_CODE code);
    LOCALE_CODE SavedOrDeviceCode() const;
    void FinishLoad();
    void ParseEmbeddedOfCurrent();

    LOCALE_CODE _localeCode = LOCALE_CODE::en;
    bool inProgress = false;
    bool loaded = false;
    std::shared_ptr<eng::HttpCall> download_;
};

// Fills a map from an embedded table: rows of at least [id, key, text]; the first of equal keys
// wins. False (and the map untouched) when the text is no JSON list.
bool FillLocaleMap(std::map<std::string, std::string, std::less<>>& map, std::string_view json);

// Replaces every backslash-backslash-n with a line break.
std::string ReplaceLocaleLineBreaks(std::string_view text);

} // namespace game
