/*
 * Makes episode data and sprite atlases from a bundle's raw assets and keeps what it made, so that
 * a repeated request costs only a map lookup. Loading an episode also registers the bundle's
 * atlases, whose pages are first unpacked into a folder named after the bundle. Unload undoes all
 * of this and is final: after it, both load methods refuse.
 */
#include "game/lobby/bundles/loaded_asset_bundle.h"

#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/render/sprite_atlas.h"
#include "game/framework/log.h"
#include "game/lobby/data/episode_data.h"

#include <nlohmann/json.hpp>

namespace game {

namespace fs = std::filesystem;

namespace {
const TLog& BundleLog() {
    static const TLog log("LoadedAssetBundle", true);
    return log;
}
constexpr std::string_view kSpriteList = "/sprites.json";
} // namespace

LoadedAssetBundle::LoadedAssetBundle(std::shared_ptr<eng::Bundle> bundle, eng::BundleHash hash)
    : bundle_(std::move(bundle))
    , hash_(hash) {}

LoadedAssetBundle::~LoadedAssetBundle() { Unload(); }

std::shared_ptr<EpisodeData> LoadedAssetBundle::LoadEpisodeData(std::string_view assetName) {
    if (unloaded_) return nullptr;
    // The cached object is handed out as it is, with any changes callers made to it. Failures are
    // not stored, so a failed asset is tried again on the next call.
    if (auto it = episodeData_.find(assetName); it != episodeData_.end()) return it->second;
    const std::string* text = bundle_->Asset(assetName);
    if (!text) {
        BundleLog().LogError("bundle " + Name() + " has no asset " + std::string(assetName));
        return nullptr;
    }
    std::string error;
    auto data = ParseEpisodeData(*text, &error);
    if (!data) {
        BundleLog().LogError("asset " + std::string(assetName) + " of bundle " + Name() + ": " + error);
        return nullptr;
    }
    data->name = std::string(assetName);
    // The outcome of each atlas is not checked: an episode whose atlas failed to load is still
    // returned, without those sprites.
    LoadAllSpriteAtlases();
    episodeData_.emplace(std::string(assetName), data);
    return data;
}

bool LoadedAssetBundle::LoadSpriteAtlas(std::string_view atlasName, eng::PageMode mode) {
    if (unloaded_) return false;
    // An atlas already registered keeps the page mode of its first load; a different mode passed
    // now has no effect.
    if (atlasSets_.contains(atlasName)) return true;
    const std::string listName = std::string(atlasName) + std::string(kSpriteList);
    const std::string* list = bundle_->Asset(listName);
    if (!list || !eng::IsSafeBundleName(atlasName)) return false;
    // The sprite catalogue reads pages from a folder: unpack this atlas beside the bundle cache.
    // Both names passed the bundle's checks, so the folder stays inside the cache.
    fs::path folder = eng::Folders::Cache() / "bundle_sprites" / Name() / std::string(atlasName);
    // Pages left over from an earlier load are cleared first, so the folder holds only what this
    // bundle lists. An error here is ignored, since the folder check that follows decides.
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!eng::EnsureFolder(folder)) {
        BundleLog().LogError("cannot unpack the atlas " + std::string(atlasName) + " of " + Name());
        return false;
    }
    // Exceptions are switched off for this parse, so malformed text comes back as a discarded
    // value, which is tested before anything is read from it.
    auto json = nlohmann::json::parse(*list, nullptr, false);
    if (json.is_discarded() || !json.contains("atlases") || !json["atlases"].is_array()) {
        BundleLog().LogError("bad sprite list in atlas " + std::string(atlasName) + " of " + Name());
        return false;
    }
    for (const auto& page : json["atlases"]) {
        if (!page.is_string()) return false;
        std::string pageName = page.get<std::string>();
        const std::string* bytes = bundle_->Asset(std::string(atlasName) + "/" + pageName);
        if (!bytes || !eng::IsSafeBundleName(pageName)) {
            BundleLog().LogError("atlas " + std::string(atlasName) + " of " + Name() + " lacks page " +
                                 pageName);
            return false;
        }
        if (!eng::WriteScratchFile(folder / pageName, *bytes)) return false;
    }
    // Unpacked again at every load, so nothing here needs to reach the disk itself.
    if (!eng::WriteScratchFile(folder / "sprites.json", *list)) return false;
    // A negative number means the catalogue refused the folder. Only a valid set is recorded,
    // because Unload removes every set in the map.
    int set = eng::SpriteAtlas::Load(folder.string(), mode);
    if (set < 0) return false;
    atlasSets_.emplace(std::string(atlasName), set);
    return true;
}

void LoadedAssetBundle::LoadAllSpriteAtlases() {
    for (const std::string& asset : bundle_->AssetNames()) {
        if (!asset.ends_with(kSpriteList)) continue;
        // "room/sprites.json" gives the atlas "room". A list one folder deeper, such as
        // "a/b/sprites.json", leaves "a/b" and is skipped because of the slash.
        std::string atlas = asset.substr(0, asset.size() - kSpriteList.size());
        if (atlas.find('/') == std::string::npos) LoadSpriteAtlas(atlas, eng::PageMode::OnDemand);
    }
}

// The flag makes a second call harmless, which the destructor relies on after an explicit Unload.
// The bundle itself is kept, so Name() still works for the folder removed below.
void LoadedAssetBundle::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    episodeData_.clear();
    for (auto& [name, set] : atlasSets_)
        eng::SpriteAtlas::Remove(set);
    atlasSets_.clear();
    std::error_code ec;
    fs::remove_all(eng::Folders::Cache() / "bundle_sprites" / Name(), ec);
}

} // namespace game
