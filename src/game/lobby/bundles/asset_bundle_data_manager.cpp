/*
 * Loads the bundle manifest, then two common bundles, and after that serves bundles by name from a
 * table or through the loader. InitAssetBundleLoader starts the chain: OnManifestLoaded fills the
 * name-to-hash table, LoadCommonAssets uses those hashes, and LoadCompleteCommonAssets sets
 * isReady once both have reported. GetAssetBundle gathers requests for the same name in waiting_,
 * and OnCompleteAssetBundleLoad answers them together. Each load carries the generation it was
 * started in, and ClearAll raises that number, so callbacks of older loads return without touching
 * the tables.
 */
#include "game/lobby/bundles/asset_bundle_data_manager.h"

#include "engine/io/text_format.h"
#include "engine/net/bundle_cache.h"
#include "engine/net/http_client.h"
#include "engine/scene/static.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/download_language_text.h"
#include "game/framework/locale/localization_text.h"
#include "game/lobby/bundles/asset_bundle_loader.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"

namespace game {

namespace {
eng::Static<bool> pumpWired{false};

void WirePump() { EnsureHttpPump(); }
} // namespace

// Completions come from the HTTP client's pump; a second pump in the frame changes nothing.
void EnsureHttpPump() {
    // InitAssetBundleLoader and OnCreated both come through here; the flag keeps it to one hook
    // however often it is called.
    if (pumpWired) return;
    pumpWired = true;
    eng::World::AddPhaseHook(eng::FramePhase::Network, [] { eng::HttpClient::Shared().Pump(); });
}

void AssetBundleDataManager::OnCreated() { WirePump(); }

void AssetBundleDataManager::OnDestroyed() {
    // The bundles are unloaded while the tables still exist, before the base class does its own
    // teardown.
    ClearAll();
    Singleton<AssetBundleDataManager>::OnDestroyed();
}

void AssetBundleDataManager::AddLoaded(const std::string& name, const BundleRef& bundle) {
    dicLoadedAssetBundles[name] = bundle;
}

void AssetBundleDataManager::InitAssetBundleLoader() {
    WirePump();
    dicLoadedAssetBundles.clear();
    isReady = false;
    // Offline, the packaged manifest may be used at once. Online, the loader is told to ask the
    // server, and the packaged one serves only after a failed download.
    bool allowPackaged = GlobalFunctions::IsOffline();
    // Online, the manifest always comes fresh from the server.
    if (!allowPackaged) AssetBundleLoader::Cache().RemoveAll(kManifestBundle);
    int generation = generation_;
    eng::Ref<AssetBundleDataManager> self(this);
    eng::StartRoutine(*this,
                      AssetBundleLoader::GetAssetBundle(
                          kManifestBundle, eng::BundleHash::Zero(), nullptr,
                          [self, generation](const std::string&, std::shared_ptr<LoadedAssetBundle> bundle) {
                              if (!self || self->generation_ != generation) return;
                              self->OnManifestLoaded(bundle);
                          },
                          allowPackaged));
}

// Needs a bundle, the manifest asset in it and a successful parse; if one of them is missing it
// logs and stops, and isReady stays false. Parse problems are logged even when a manifest comes
// out, so an error line alone does not mean that the load failed.
void AssetBundleDataManager::OnManifestLoaded(const BundleRef& bundle) {
    if (!bundle) {
        myLog.LogError("the bundle manifest could be had neither from the server nor packaged");
        return;
    }
    AddLoaded(kManifestBundle, bundle);
    const std::string* text = bundle->Raw().Asset(kManifestAsset);
    std::vector<std::string> problems;
    auto manifest = text ? eng::BundleManifest::Parse(*text, &problems) : std::nullopt;
    for (const auto& problem : problems)
        myLog.LogError(problem);
    if (!manifest) {
        myLog.LogError(std::string("the bundle ") + kManifestBundle + " holds no readable " + kManifestAsset);
        return;
    }
    assetBundleManifest = std::move(manifest);
    // The hash table has to be filled before LoadCommonAssets, which looks up both common bundles
    // in it through GetHash128.
    dicAssetBundleFileNames.clear();
    for (const auto& entry : assetBundleManifest->Entries())
        dicAssetBundleFileNames[entry.name] = entry.hash;
    LoadCommonAssets();
}

void AssetBundleDataManager::LoadCommonAssets() {
    int generation = generation_;
    eng::Ref<AssetBundleDataManager> self(this);
    auto counted = [self, generation](const std::string& name, std::shared_ptr<LoadedAssetBundle> bundle) {
        if (!self || self->generation_ != generation) return;
        // A common bundle that failed still counts; later requests answer none from the table.
        self->AddLoaded(name, bundle);
        self->LoadCompleteCommonAssets();
    };
    eng::StartRoutine(*this, AssetBundleLoader::GetAssetBundle(kSlotAtlasBundle, GetHash128(kSlotAtlasBundle),
                                                               nullptr, counted, true));
    // The character atlas always asks the server first; the packaged copy is only its fallback.
    eng::StartRoutine(*this, AssetBundleLoader::GetAssetBundle(kCharacterAtlasBundle,
                                                               GetHash128(kCharacterAtlasBundle), nullptr,
                                                               counted, false));
}

void AssetBundleDataManager::LoadCompleteCommonAssets() {
    // With a total of 2, the first report makes the count 1 and returns, and the second makes it 2
    // and sets isReady. The total must match the number of loads that LoadCommonAssets starts: a
    // higher one would never be reached. The count goes back to 0 for the next start.
    if (++currentLoadedCommonAssetCount < totalLoadedCommonAssetCount) return;
    isReady = true;
    currentLoadedCommonAssetCount = 0;
}

bool AssetBundleDataManager::GetAssetBundle(const std::string& name, Progress progress, Completion completion,
                                            int episodeCode) {
    if (!dicAssetBundleFileNames.contains(name)) {
        myLog.LogError(eng::Format("{0} is not exist in the dictionary. count({1})", name,
                                   dicAssetBundleFileNames.size()));
        if (completion) completion(nullptr);
        return false;
    }
    // Runs ahead of the table lookup, so the episode's text is seen to even when its bundle is
    // already loaded. A code below 1 goes the plain loading way, with no check for an update.
    if (episodeCode < 1 || LocalizationText::IsCachedEpisodeScriptTextFile(episodeCode))
        DownloadLanguageText::Instance()->LoadTextData(episodeCode);
    else
        DownloadLanguageText::Instance()->CheckAndUpdateEpisodeText(episodeCode);
    // The entry may hold none, left by a common bundle that failed; the completion then gets none
    // and no new load starts.
    if (auto it = dicLoadedAssetBundles.find(name); it != dicLoadedAssetBundles.end()) {
        BundleRef bundle = it->second;
        if (completion) completion(bundle);
        return true;
    }
    auto& waiting = waiting_[name];
    waiting.push_back({std::move(progress), std::move(completion)});
    // The first request makes the list one long and starts the load; a second makes it two and
    // returns here. The list is erased on completion, so its presence is what marks a load as
    // under way.
    if (waiting.size() > 1) return true; // joins the load under way
    int generation = generation_;
    eng::Ref<AssetBundleDataManager> self(this);
    auto reportAll = [self, generation, name](float p) {
        if (!self || self->generation_ != generation) return;
        auto it = self->waiting_.find(name);
        if (it == self->waiting_.end()) return;
        // A progress action may ask for another bundle; walk a copy.
        std::vector<Progress> listeners;
        for (const Waiter& w : it->second)
            if (w.progress) listeners.push_back(w.progress);
        for (const auto& listener : listeners)
            listener(p);
    };
    eng::StartRoutine(
        *this, AssetBundleLoader::GetAssetBundle(
                   name, GetHash128(name), reportAll,
                   [self, generation](const std::string& loaded, std::shared_ptr<LoadedAssetBundle> b) {
                       if (!self || self->generation_ != generation) return;
                       self->OnCompleteAssetBundleLoad(loaded, b);
                   },
                   true));
    return true;
}

void AssetBundleDataManager::OnCompleteAssetBundleLoad(const std::string& name, const BundleRef& bundle) {
    // A failed bundle is not stored, unlike a failed common one, so the next request for it tries
    // again.
    if (bundle) AddLoaded(name, bundle);
    std::vector<Waiter> waiters;
    if (auto it = waiting_.find(name); it != waiting_.end()) {
        // The list is taken out and its entry erased before the completions run. One that asks for
        // the same name then finds the table entry or starts a new load, and cannot change the
        // list being walked.
        waiters = std::move(it->second);
        waiting_.erase(it);
    }
    for (auto& waiter : waiters)
        if (waiter.completion) waiter.completion(bundle);
}

bool AssetBundleDataManager::UnloadAssetBundle(const std::string& name) {
    auto it = dicLoadedAssetBundles.find(name);
    if (it == dicLoadedAssetBundles.end()) return false;
    if (it->second) it->second->Unload();
    dicLoadedAssetBundles.erase(it);
    return true;
}

// Requests still waiting are dropped without an answer. If the generation was 0, loads under way
// hold 0 while the member is now 1, and their callbacks return at the comparison.
void AssetBundleDataManager::ClearAll() {
    for (auto& [name, bundle] : dicLoadedAssetBundles)
        if (bundle) bundle->Unload();
    dicLoadedAssetBundles.clear();
    dicAssetBundleFileNames.clear();
    assetBundleManifest.reset();
    waiting_.clear();
    isReady = false;
    currentLoadedCommonAssetCount = 0;
    ++generation_;
}

eng::BundleHash AssetBundleDataManager::GetHash128(const std::string& name) const {
    auto it = dicAssetBundleFileNames.find(name);
    if (it != dicAssetBundleFileNames.end()) return it->second;
    myLog.LogError(eng::Format("Cannot fine {0} from dicAssetBundleFileNames", name));
    // An unknown name gives the zero hash and a log line, not a failure the caller can test for
    // directly.
    return eng::BundleHash::Zero();
}

AssetBundleDataManager::BundleRef AssetBundleDataManager::FindLoaded(const std::string& name) const {
    auto it = dicLoadedAssetBundles.find(name);
    // None can mean that the name has no entry or that its entry holds a failed common bundle.
    return it == dicLoadedAssetBundles.end() ? nullptr : it->second;
}

} // namespace game
