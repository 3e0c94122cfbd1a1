#pragma once
// Each episode's texts live in a sheet on the content server. A sheet is fetched once, kept in
// "<cache>/Language/<Language_ver>/<code>.csv", and imported into the term tables; copies of older
// language versions are dropped.
#include "engine/time/routine.h"
#include "game/framework/singleton.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

class DownloadLanguageText : public Singleton<DownloadLanguageText> {
public:
    using Done = std::function<void(bool)>;

    std::filesystem::path LocalPath;
    std::map<int, bool> dicIsLoaded;

    // Nothing for a code already imported in this run (and no callback).
    void CheckAndUpdateEpisodeText(int episodeCode, Done callBack = {});
    // Imports the cached copy at once (no callback), or downloads it (the callback reports).
    void LoadTextData(int episodeCode, Done callBack = {});
    // Deletes the subfolders of `path` named by a whole number below `ver`.
    static void RemoveOldCacheFolders(const std::filesystem::path& path, int ver);
    // Imports a sheet once per code; a sheet with problems still counts as imported.
    void LoadAdditionalData(int key, std::string data);
    eng::Routine CoDownload(int episodeCode, std::string sUrl, bool saveFileIfSuccess, Done onComplete);
};

} // namespace game
