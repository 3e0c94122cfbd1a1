#pragma once
// The download cache of content bundles, keyed by bundle name and content hash
// (never by address: the address carries the content version, the key must
// not). The all-zero hash is a valid key like any other. Only complete
// downloads are kept: a reply that is not 2xx, cut short, not a bundle, or (for
// a non-zero hash) not matching its hash is never written. Files live at
// <folder>/<name>/<hash hex>.bundle; names are checked before they touch a path.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/bundle.h"
#include "engine/io/status.h"

namespace eng {

class HttpCall;
class HttpClient;

class BundleDownload {
public:
    using Completion = std::function<void(const std::shared_ptr<Bundle>& bundle, const std::string& error)>;

    // 0 until the first byte arrives, then received / expected, 1 when done well.
    float Progress() const;
    bool IsDone() const { return done_; }
    bool FromCache() const { return fromCache_; }
    // Ends the download; the completion runs at the next pump with no bundle.
    void Abort();
    // Valid once done: the bundle, or none with the reason.
    const std::shared_ptr<Bundle>& Result() const { return bundle_; }
    const std::string& Error() const { return error_; }

private:
    friend class BundleCache;
    std::shared_ptr<HttpCall> call_;
    std::shared_ptr<Bundle> bundle_;
    std::string error_;
    bool done_ = false;
    bool fromCache_ = false;
    bool aborted_ = false;
};

class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder);
    // "bundles" in the cache folder.
    static std::filesystem::path DefaultFolder();

    // None for a name that is not a safe bundle name.
    std::optional<std::filesystem::path> PathFor(std::string_view name, const BundleHash& hash) const;
    bool IsCached(std::string_view name, const BundleHash& hash) const;
    std::vector<BundleHash> CachedVersions(std::string_view name) const;

    // Checks the bytes (a bundle, and for a non-zero hash its hash), then writes them atomically.
    Status Store(std::string_view name, const BundleHash& hash, std::string_view fileBytes);
    std::shared_ptr<Bundle> Load(std::string_view name, const BundleHash& hash,
                                 std::string* error = nullptr) const;
    void RemoveOtherVersions(std::string_view name, const BundleHash& keep);
    void RemoveAll(std::string_view name);

    // The bundle from the cache when it holds this name and hash, else a GET of
    // `url` whose complete, checked reply is stored (older versions of the name
    // removed) and opened. The completion always runs from the client's Pump,
    // also for a cache hit; never inside this call. A reply is checked and
    // written on a thread of its own, so its completion comes some pumps after
    // it arrived; an abort meanwhile ends it with no bundle (the file may stay).
    std::shared_ptr<BundleDownload> Fetch(HttpClient& client, std::string url, std::string name,
                                          BundleHash hash, double timeoutSeconds,
                                          BundleDownload::Completion completion);

private:
    std::filesystem::path folder_;
};

} // namespace eng
