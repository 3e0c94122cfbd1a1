#pragma once
// Where a bundle comes from: the packaged copy when allowed and the download cache lacks this
// version, else the download cache or the content server, falling back to the packaged copy when
// the request fails. A download that shows no progress for 8 seconds is given up; one that has
// started is never cut off.
#include "engine/io/bundle.h"
#include "engine/time/routine.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class BundleCache;
}

namespace game {

class LoadedAssetBundle;

struct AssetBundleLoader {
    using Result = std::function<void(const std::string& name, std::shared_ptr<LoadedAssetBundle> bundle)>;

    static constexpr std::array<const char*, 5> localSavedFiles = {
        "Android", "episodedata001-1", "episodedata001-2", "episodeslotatlas", "cutscenecharacteratlas"};
    static constexpr float ASSETBUNDLE_DOWNLOAD_TIMEOUT = 8.0f;

    // A routine for the caller's component; it ends by calling `result` exactly once.
    static eng::Routine GetAssetBundle(std::string name, eng::BundleHash hash,
                                       std::function<void(float)> progress, Result result,
                                       bool allowPackaged);
    static std::string ServerAddress();
    static bool IsCached(const std::string& name, const eng::BundleHash& hash);
    static bool CheckStreamingAssets(const std::string& name, const eng::BundleHash& hash);
    static std::shared_ptr<LoadedAssetBundle> LoadFileFromLocal(const std::string& name);
    static bool IsPackaged(const std::string& name);
    // The packaged copies' folder: "AssetBundleFiles" in the content folder.
    static std::filesystem::path PackagedFolder();
    static eng::BundleCache Cache();
};

// Something must pump the HTTP client once a frame, even before the server client exists.
void EnsureHttpPump();

struct EpisodeAssetManager {
    static bool IsDownloadedEpisode(int episodeNo, int episodeSubNo, int isSpecial);
    static void
    StartDownloadEpisodeData(int episodeNo, int episodeSubNo, std::function<void(float)> progress,
                             std::function<void(const std::shared_ptr<LoadedAssetBundle>&)> completion,
                             int isSpecial);
    static void CheckAndDownloadLatterEpisodes(int episodeCode);
    // The bundle name of an episode: the special form above number 2000.
    static std::string BundleName(int episodeNo, int episodeSubNo);
};

} // namespace game
