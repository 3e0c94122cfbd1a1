#pragma once
// The registry of content bundles: the manifest with every bundle's name and hash, and the
// bundles loaded in this run. Callers ask for a bundle by name and get it, or none, through a
// completion; where it came from (packaged copy, download cache, server) is the loader's choice.
#include "engine/io/bundle.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class LoadedAssetBundle;

namespace AssetBundleManager {
using BundleRef = std::shared_ptr<LoadedAssetBundle>;
using Progress = std::function<void(float)>;
using Completion = std::function<void(const BundleRef&)>;
} // namespace AssetBundleManager

class AssetBundleDataManager : public Singleton<AssetBundleDataManager> {
public:
    using BundleRef = AssetBundleManager::BundleRef;
    using Progress = AssetBundleManager::Progress;
    using Completion = AssetBundleManager::Completion;

    static constexpr const char* kManifestBundle = "Android";
    static constexpr const char* kManifestAsset = "assetbundlemanifest";
    static constexpr const char* kSlotAtlasBundle = "episodeslotatlas";
    static constexpr const char* kCharacterAtlasBundle = "cutscenecharacteratlas";

    bool IsReady() const {
        return isReady && assetBundleManifest.has_value() && !dicAssetBundleFileNames.empty();
    }
    void InitAssetBundleLoader();
    // False when the manifest lacks the name; the bundle (or none) always comes through the
    // completion, never inside this call.
    bool GetAssetBundle(const std::string& name, Progress progress, Completion completion, int episodeCode);
    void OnCompleteAssetBundleLoad(const std::string& name, const BundleRef& bundle);
    bool UnloadAssetBundle(const std::string& name);
    void ClearAll();
    eng::BundleHash GetHash128(const std::string& name) const;
    void LoadCommonAssets();
    void LoadCompleteCommonAssets();

    // A bundle of this run's table (none when it is not loaded).
    BundleRef FindLoaded(const std::string& name) const;
    bool IsLoading(const std::string& name) const { return waiting_.contains(name); }

    bool isReady = false;
    std::optional<eng::BundleManifest> assetBundleManifest;
    std::map<std::string, eng::BundleHash> dicAssetBundleFileNames;
    std::map<std::string, BundleRef> dicLoadedAssetBundles;
    int currentLoadedCommonAssetCount = 0;
    int totalLoadedCommonAssetCount = 2;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void AddLoaded(const std::string& name, const BundleRef& bundle);
    void OnManifestLoaded(const BundleRef& bundle);

    TLog myLog{{}, true}; // untagged: its lines go under the logger's own name
    // Requests for a bundle whose load is under way wait for that load, so the table keeps one
    // entry per name; each hears its progress (a tap on a house that is being fetched ahead
    // shows how far it got).
    struct Waiter {
        Progress progress;
        Completion completion;
    };
    std::map<std::string, std::vector<Waiter>> waiting_;
    // Loads started before a ClearAll answer none and leave the table alone.
    int generation_ = 0;
};

} // namespace game
