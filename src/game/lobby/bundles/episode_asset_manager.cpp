/*
 * Turns an episode's number and sub-number into a bundle name and passes it to the bundle
 * registry, either to ask whether the bundle is at hand or to fetch it. The look-ahead joins the
 * two, fetching only those following episodes that are not yet on the device.
 */
#include "game/lobby/bundles/episode_asset_manager.h"

#include "game/framework/data/data_manager.h"
#include "game/framework/global_functions.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/data/episode_progress_ops.h"

namespace game {

// The limit itself is not special: 2000 gets the ordinary name, 2001 the special one.
std::string EpisodeAssetManager::BundleName(int no, int sub) {
    return no > 2000 ? GlobalFunctions::GetSpecialEpisodeAssetFileName(no, sub)
                     : GlobalFunctions::GetEpisodeAssetFileName(no, sub);
}

// The flag alone picks the name form here, and only the value 1 means special. Either the download
// cache or the packaged copy is enough.
bool EpisodeAssetManager::IsDownloadedEpisode(int no, int sub, int isSpecial) {
    std::string name = isSpecial == 1 ? GlobalFunctions::GetSpecialEpisodeAssetFileName(no, sub)
                                      : GlobalFunctions::GetEpisodeAssetFileName(no, sub);
    eng::BundleHash hash = AssetBundleDataManager::Instance()->GetHash128(name);
    return AssetBundleLoader::IsCached(name, hash) || AssetBundleLoader::CheckStreamingAssets(name, hash);
}

void EpisodeAssetManager::StartDownloadEpisodeData(
    int no, int sub, std::function<void(float)> progress,
    std::function<void(const std::shared_ptr<LoadedAssetBundle>&)> completion, int /*isSpecial*/) {
    AssetBundleDataManager::Instance()->GetAssetBundle(BundleName(no, sub), std::move(progress),
                                                       std::move(completion),
                                                       GlobalFunctions::GetEpisodeCode(no, sub));
}

void EpisodeAssetManager::CheckAndDownloadLatterEpisodes(int episodeCode) {
    EpisodeProgressContainer* career = DataManager::EpisodeProgress();
    if (!career) return;
    int code = episodeCode;
    // Each step starts from the code found by the one before, so at most the next two episodes are
    // looked at; -1 means there is no next one and ends the walk early.
    for (int step = 0; step < 2; ++step) {
        code = GetNextEpisodeCode(*career, code);
        if (code == -1) return;
        int no = CareerEpisodeNo(code), sub = EpisodeSubNo(code);
        if (!IsDownloadedEpisode(no, sub, 0)) StartDownloadEpisodeData(no, sub, nullptr, nullptr, 0);
    }
}

} // namespace game
