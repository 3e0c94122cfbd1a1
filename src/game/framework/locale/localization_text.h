#pragma once
// The term tables that most screens read their texts from: the built-in table shipped in the
// content folder, with each episode's sheet added at run time. A missing term is an empty text;
// callers treat empty as "no translation".
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {
class TermTable;
}

namespace game {

class LocalizationText {
public:
    // Loads the built-in table ("text/terms.csv" in the content folder) once.
    static void Init();
    static bool IsInitialized();

    // The term in the current language, falling back to English; "" when neither has it.
    static std::string GetText(std::string_view textKey);
    // For a screen's fixed text: the term, or `english` with an error line when the tables lack
    // it, so a missing term is caught and the player still reads something.
    static std::string GetTextOr(std::string_view textKey, std::string_view english);

    // Whether "<cache>/Language/<Language_ver>/<code>.csv" exists.
    static bool IsCachedEpisodeScriptTextFile(int episodeCode);
    // Whether the episode's title term has a text of its own.
    static bool IsExistCurrentEpisodeText(int episodeCode);
    // Imports a packaged sheet (a file of the content folder) as a further source, then follows
    // the device language when the tables hold it.
    static void LoadAdditionalData(std::string_view fileName);

    // Adds a sheet's terms after the built-in table (comma separated; later sheets replace
    // earlier texts). Returns the import's message: empty when the sheet read cleanly.
    static std::string ImportSheet(std::string_view sheet);

    // The package's current language (a column name of the sheets) and its fallback.
    static void SetLanguage(std::string language);
    static const std::string& Language();
    static constexpr const char* kFallbackLanguage = "English";

    // The folder the episode sheets are cached in: "<cache>/Language".
    static std::filesystem::path LanguageCacheRoot();
    // Where the built-in table is read from; tests point it elsewhere.
    static void SetBuiltInTablePath(std::filesystem::path path);

    static eng::TermTable& Terms();
};

// The device language's English name ("German", "Japanese", ...) from the locale environment;
// tests set their own. "English" when nothing is known.
std::string DeviceLanguageName();
void SetDeviceLanguageName(std::string name);

} // namespace game
