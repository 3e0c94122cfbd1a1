#pragma once
// The game's folders. Data, cache and config follow the XDG base directories
// (each with the application's own subfolder); any of them can be pointed
// elsewhere, which the data-folder setting and the tests use. The temporary
// cache folder of a phone is the cache folder here. Packaged content lives
// next to the program: <program folder>/../content.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

struct FolderOverrides {
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> cache;
    std::optional<std::filesystem::path> config;
    std::optional<std::filesystem::path> content;
};

class Folders {
public:
    // Folders are created when first asked for (content excepted: it is read-only).
    static std::filesystem::path Data();
    static std::filesystem::path Cache();
    static std::filesystem::path TemporaryCache() { return Cache(); }
    static std::filesystem::path Config();
    static std::filesystem::path Content();

    static void SetAppName(std::string name); // default "gablemoor"
    static void SetOverrides(const FolderOverrides& overrides);
    static void SetData(std::filesystem::path path);
    static void SetCache(std::filesystem::path path);
    static void SetConfig(std::filesystem::path path);
    static void SetContent(std::filesystem::path path);
    // Drops overrides and the app name.
    static void Reset();

    // The XDG rule for one kind: the variable when it holds an absolute path,
    // else $HOME joined with the fallback, then the app name.
    static std::filesystem::path XdgFolder(const char* variable, const char* homeFallback);
    static std::filesystem::path ProgramFolder();
};

} // namespace eng
