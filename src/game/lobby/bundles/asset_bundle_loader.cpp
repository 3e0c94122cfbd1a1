/*
 * Fetches one bundle as a routine spread over frames and hands it, or none, to a result callback.
 * GetAssetBundle reads the packaged copy when that is allowed and the cache lacks the wanted hash;
 * otherwise it goes through the bundle cache's Fetch and falls back on the packaged copy if that
 * fails. Both ways report progress and end in one call of result.
 */
#include "game/lobby/bundles/asset_bundle_loader.h"

#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/net/bundle_cache.h"
#include "engine/net/http_client.h"
#include "engine/time/clock.h"
#include "game/framework/global_functions.h"
#include "game/framework/log.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace game {

namespace {
const TLog& LoaderLog() {
    static const TLog log("AssetBundleLoader", true);
    return log;
}
} // namespace

std::filesystem::path AssetBundleLoader::PackagedFolder() {
    return eng::Folders::Content() / "AssetBundleFiles";
}

// Returns a new object on each call, all over the same default folder, so callers need not keep
// one.
eng::BundleCache AssetBundleLoader::Cache() { return eng::BundleCache(eng::BundleCache::DefaultFolder()); }

std::string AssetBundleLoader::ServerAddress() { return GlobalFunctions::GetAssetBundleFolderURI(); }

bool AssetBundleLoader::IsPackaged(const std::string& name) {
    return std::find(localSavedFiles.begin(), localSavedFiles.end(), name) != localSavedFiles.end();
}

bool AssetBundleLoader::IsCached(const std::string& name, const eng::BundleHash& hash) {
    return Cache().IsCached(name, hash);
}

// A cached copy with the wanted hash goes before the packaged one.
bool AssetBundleLoader::CheckStreamingAssets(const std::string& name, const eng::BundleHash& hash) {
    return !IsCached(name, hash) && IsPackaged(name);
}

namespace {
// The packaged copy is read this much per frame, so that a large one shows its progress.
constexpr std::streamsize kPackagedReadStep = std::streamsize{1} << 20;

std::shared_ptr<LoadedAssetBundle> OpenPackaged(const std::string& name, const std::filesystem::path& path,
                                                const std::optional<std::string>& bytes) {
    std::string error = bytes ? std::string() : "cannot read " + path.string();
    auto bundle = bytes ? eng::Bundle::Open(*bytes, &error) : nullptr;
    // The name inside the bundle must match the one asked for, so a file stored under another
    // bundle's name is refused. That case leaves the error text empty, and the log then shows only
    // the path.
    if (!bundle || bundle->Name() != name) {
        LoaderLog().LogError("failed to load from local path : " + path.string() +
                             (error.empty() ? std::string() : " (" + error + ")"));
        return nullptr;
    }
    return std::make_shared<LoadedAssetBundle>(std::move(bundle), eng::BundleHash::Zero());
}
} // namespace

// Any name: after a failed request the packaged copy is the fallback, listed or not.
std::shared_ptr<LoadedAssetBundle> AssetBundleLoader::LoadFileFromLocal(const std::string& name) {
    auto path = PackagedFolder() / name;
    return OpenPackaged(name, path, eng::ReadFile(path));
}

// The strings and callbacks are taken by value because the routine runs on after the caller's
// frame has gone; references could dangle after the first co_await.
eng::Routine AssetBundleLoader::GetAssetBundle(std::string name, eng::BundleHash hash,
                                               std::function<void(float)> progress, Result result,
                                               bool allowPackaged) {
    auto report = [&progress](float p) {
        if (progress) progress(p);
    };
    if (allowPackaged && CheckStreamingAssets(name, hash)) {
        auto path = PackagedFolder() / name;
        // Opening at the end lets tellg give the file's size; seekg goes back to the start before
        // reading. A file that does not open gets size -1 and skips the read.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::optional<std::string> bytes;
        bool yielded = false;
        auto size = in ? static_cast<std::streamsize>(in.tellg()) : -1;
        if (size >= 0 && static_cast<size_t>(size) <= eng::kBundleSizeLimit) {
            in.seekg(0);
            std::string read(static_cast<size_t>(size), '\0');
            std::streamsize done = 0;
            while (in && done < size) {
                co_await eng::NextFrame{};
                yielded = true;
                // A file of 2.5 MiB takes three frames, with steps of 1, 1 and 0.5 MiB, and
                // reports 0.4, 0.8 and 1.
                std::streamsize step = std::min(kPackagedReadStep, size - done);
                in.read(read.data() + done, step);
                done += in.gcount();
                report(static_cast<float>(done) / static_cast<float>(size));
            }
            // After a short read bytes stays empty, and OpenPackaged treats the file as unreadable
            // instead of opening part of it.
            if (done == size) bytes = std::move(read);
        }
        if (!yielded) co_await eng::NextFrame{}; // the result never comes within the request
        auto bundle = OpenPackaged(name, path, bytes);
        report(1.0f);
        // Other cached versions go only once the packaged copy has opened; after a failure they
        // are kept.
        if (bundle) Cache().RemoveOtherVersions(name, hash);
        result(name, bundle);
        co_return;
    }

    struct Outcome {
        bool done = false;
        std::shared_ptr<eng::Bundle> bundle;
        std::string error;
    };
    // Shared between the routine and the fetch callback, so the callback still has somewhere to
    // write if the routine ends first.
    auto outcome = std::make_shared<Outcome>();
    std::string url = ServerAddress() + "/" + name;
    auto download =
        Cache().Fetch(eng::HttpClient::Shared(), url, name, hash, 0.0,
                      [outcome](const std::shared_ptr<eng::Bundle>& bundle, const std::string& error) {
                          outcome->done = true;
                          outcome->bundle = bundle;
                          outcome->error = error;
                      });
    float waited = 0.0f;
    bool aborted = false;
    while (!outcome->done) {
        co_await eng::NextFrame{};
        waited += eng::Time::UnscaledDelta();
        float p = download->Progress();
        // The timeout applies only while progress is exactly 0: a slow download that has begun is
        // left to run. The wait uses unscaled time, so a changed game speed does not shorten it.
        // After the abort the loop keeps going until the callback sets done.
        if (!aborted && p == 0.0f && waited > ASSETBUNDLE_DOWNLOAD_TIMEOUT) {
            download->Abort();
            aborted = true;
        }
        report(p);
    }
    if (!outcome->bundle) {
        LoaderLog().LogError(outcome->error.empty() ? "download of " + name + " failed" : outcome->error);
        // This fallback applies even when allowPackaged is false, since that flag only governs the
        // attempt made before the download. The result is none if the packaged copy cannot be
        // opened either.
        result(name, LoadFileFromLocal(name));
        co_return;
    }
    report(1.0f);
    result(name, std::make_shared<LoadedAssetBundle>(outcome->bundle, hash));
}

} // namespace game
