/*
 * Keeps downloaded bundles on disk, one folder per name and one file per hash, and fetches those
 * that are missing. Fetch answers from disk when it can; otherwise the reply goes to a worker
 * thread for CheckBundle, then to the file writer, and at last to the caller's completion.
 * WhenChecked and WhenKept poll these two stages through HttpClient::Defer, so the thread that
 * pumps the client does not wait for them. The returned BundleDownload carries the progress, the
 * abort flag and the result.
 */
#include "engine/net/bundle_cache.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/log.h"
#include "engine/net/http_client.h"

#include <chrono>
#include <future>

namespace eng {
namespace fs = std::filesystem;
namespace {

// The bundle in `fileBytes` when it is whole, is named `name` and, for a
// non-zero hash, matches it.
std::shared_ptr<Bundle> CheckBundle(std::string_view name, const BundleHash& hash, std::string_view fileBytes,
                                    std::string& error) {
    // The hash is compared first, so bytes that fail it are not opened at all.
    if (!hash.IsZero() && BundleHash::Of(fileBytes) != hash) {
        error = "bundle '" + std::string(name) + "' does not match its hash " + hash.Hex();
        return nullptr;
    }
    auto bundle = Bundle::Open(fileBytes, &error);
    if (!bundle) {
        error = "bundle '" + std::string(name) + "': " + error;
        return nullptr;
    }
    // The name inside the file must match as well, because it decides the folder the file is kept
    // in.
    if (bundle->Name() != name) {
        error = "file for bundle '" + std::string(name) + "' holds bundle '" + bundle->Name() + "'";
        return nullptr;
    }
    return bundle;
}

// A downloaded reply once checked, off the main thread; the bytes come back to be kept.
struct Checked {
    std::shared_ptr<Bundle> bundle;
    std::string error;
    std::string body;
};

using Finish = std::function<void(std::shared_ptr<Bundle>, std::string)>;

// Hands the bundle to `finish` from a later pump, once the writer has kept it (or could not).
void WhenKept(HttpClient* client, FileWriter::Ticket kept, std::shared_ptr<Bundle> bundle, Finish finish) {
    client->Defer([=] {
        // Not written yet: look again in a later pump. The captured copies keep the ticket, the
        // bundle and the callback alive until then.
        if (!kept->IsDone()) return WhenKept(client, kept, bundle, finish);
        // A bundle that arrived whole is still handed over when the cache cannot keep it.
        if (!kept->Result()) Log::Error("BundleCache", kept->Result().error());
        finish(bundle, std::string());
    });
}

// Once the worker has checked the reply, it goes to the file writer; the older versions of the
// name go after it, and only when it was kept.
void WhenChecked(HttpClient* client, std::shared_ptr<std::future<Checked>> work, BundleCache cache,
                 std::string name, BundleHash hash, Finish finish) {
    // The future is shared because this lambda is copied and a std::future cannot be. A future
    // from std::async also waits for its task when the last owner lets go.
    client->Defer([=]() mutable {
        // A zero wait only asks for the state. This relies on the work being started with
        // std::launch::async: a deferred task would never become ready.
        if (work->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return WhenChecked(client, work, cache, name, hash, finish);
        // get() may be called only once, so the result is moved out whole.
        Checked done = work->get();
        if (!done.bundle) return finish(nullptr, done.error);
        // The path can be taken without a test, since Fetch turns away unsafe names before it
        // sends a request.
        auto path = *cache.PathFor(name, hash);
        EnsureFolder(path.parent_path());
        auto kept = FileWriter::Replace(path, std::move(done.body));
        // This task reads the ticket's result, so it must stay queued behind the Replace. If the
        // write failed, the older versions remain on disk.
        FileWriter::Run([kept, cache, name, hash]() mutable {
            if (kept->Result()) cache.RemoveOtherVersions(name, hash);
            return Status::Ok();
        });
        WhenKept(client, kept, done.bundle, finish);
    });
}

} // namespace

float BundleDownload::Progress() const {
    if (done_) return bundle_ ? 1.0f : (call_ ? call_->Progress() : 0.0f);
    // Stays below 1 until the bundle is handed over, as checking and writing still follow the last
    // byte. A cached bundle has no call and shows 0 until it is done.
    return call_ ? std::min(call_->Progress(), 0.999f) : 0.0f;
}

// Only marks the download and stops the transfer; the steps still pending see the flag and finish
// with the error "aborted". There is no call to stop when the bundle comes from the cache.
void BundleDownload::Abort() {
    aborted_ = true;
    if (call_) call_->Abort();
}

BundleCache::BundleCache(fs::path folder)
    : folder_(std::move(folder)) {}

fs::path BundleCache::DefaultFolder() { return Folders::Cache() / "bundles"; }

std::optional<fs::path> BundleCache::PathFor(std::string_view name, const BundleHash& hash) const {
    // The name becomes a folder of its own, so it is checked before any path is built from it.
    if (!IsSafeBundleName(name)) return std::nullopt;
    return folder_ / std::string(name) / (hash.Hex() + ".bundle");
}

bool BundleCache::IsCached(std::string_view name, const BundleHash& hash) const {
    auto path = PathFor(name, hash);
    return path && FileWriter::Exists(*path);
}

std::vector<BundleHash> BundleCache::CachedVersions(std::string_view name) const {
    std::vector<BundleHash> versions;
    if (!IsSafeBundleName(name)) return versions;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list and no exception.
    for (auto& item : fs::directory_iterator(folder_ / std::string(name), ec)) {
        if (!item.is_regular_file(ec) || item.path().extension() != ".bundle") continue;
        // Files whose name is not a hash are left out, so the removal methods below do not touch
        // them.
        if (auto hash = BundleHash::FromHex(item.path().stem().string())) versions.push_back(*hash);
    }
    return versions;
}

// Checks and writes on the calling thread, unlike Fetch, and leaves other versions of the name in
// place.
Status BundleCache::Store(std::string_view name, const BundleHash& hash, std::string_view fileBytes) {
    auto path = PathFor(name, hash);
    if (!path) return Status::Fail("unsafe bundle name '" + std::string(name) + "'");
    std::string error;
    if (!CheckBundle(name, hash, fileBytes, error)) return Status::Fail(error);
    if (!EnsureFolder(path->parent_path()))
        return Status::Fail("cannot create " + path->parent_path().string());
    return WriteFileAtomic(*path, fileBytes);
}

std::shared_ptr<Bundle> BundleCache::Load(std::string_view name, const BundleHash& hash,
                                          std::string* error) const {
    auto path = PathFor(name, hash);
    if (!path) {
        if (error) *error = "unsafe bundle name '" + std::string(name) + "'";
        return nullptr;
    }
    // The hash only selects the file here; Store and Fetch compare the bytes with it before they
    // write them.
    return Bundle::OpenFile(*path, error);
}

void BundleCache::RemoveOtherVersions(std::string_view name, const BundleHash& keep) {
    // The versions are collected before the first one is deleted, so the folder does not change
    // while it is being listed. An unsafe name yields no versions, which is why PathFor can be
    // used without a test.
    for (auto& hash : CachedVersions(name))
        if (hash != keep) RemoveFile(*PathFor(name, hash));
}

void BundleCache::RemoveAll(std::string_view name) {
    for (auto& hash : CachedVersions(name))
        RemoveFile(*PathFor(name, hash));
}

std::shared_ptr<BundleDownload> BundleCache::Fetch(HttpClient& client, std::string url, std::string name,
                                                   BundleHash hash, double timeoutSeconds,
                                                   BundleDownload::Completion completion) {
    auto download = std::make_shared<BundleDownload>();
    // The download holds its HTTP call, which holds this: so only a weak link back.
    std::weak_ptr<BundleDownload> weak = download;
    auto finish = [weak, completion](std::shared_ptr<Bundle> bundle, std::string error) {
        if (auto held = weak.lock()) {
            // The result is recorded before the completion runs, so a completion that looks at the
            // download finds it done. If the caller has dropped the download, only the completion
            // is told.
            held->bundle_ = bundle;
            held->error_ = error;
            held->done_ = true;
        }
        if (completion) {
            // Calling a local copy keeps the completion alive even if the call leads to this
            // lambda being destroyed.
            BundleDownload::Completion copy = completion;
            copy(bundle, error);
        }
    };
    if (!IsSafeBundleName(name)) {
        // Even an early refusal goes through Defer, so the caller has the download in hand before
        // the completion runs.
        client.Defer([finish, name] { finish(nullptr, "unsafe bundle name '" + name + "'"); });
        return download;
    }
    if (IsCached(name, hash)) {
        download->fromCache_ = true;
        // The cache object is copied into the callback, so it need not outlive the request. Abort
        // is tested before the file is opened.
        client.Defer([self = *this, finish, weak, name, hash] {
            auto held = weak.lock();
            if (held && held->aborted_) return finish(nullptr, "aborted");
            std::string error;
            auto bundle = self.Load(name, hash, &error);
            finish(bundle, bundle ? std::string() : error);
        });
        return download;
    }
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    // Connecting gets at most ten seconds: a timeout of 30 gives 10, a timeout of 4 gives 4, and 0
    // or less gives 10.
    request.connectTimeoutSeconds = std::min(timeoutSeconds > 0 ? timeoutSeconds : 10.0, 10.0);
    download->call_ = client.Send(std::move(request), [self = *this, finish, weak, name, hash,
                                                       client = &client](const HttpResponse& response) {
        if (!response.Ok()) {
            // A reply that arrived with a bad status is reported by its number, as in "status
            // 404"; other outcomes by their name and the client's error.
            std::string why = response.outcome == HttpOutcome::Finished
                                  ? "status " + std::to_string(response.status)
                                  : std::string(HttpOutcomeName(response.outcome)) + ": " + response.error;
            return finish(nullptr, "download of '" + name + "' failed: " + why);
        }
        // A bundle is megabytes: hashing and opening it would hold up a frame or two.
        auto work = std::make_shared<std::future<Checked>>(
            std::async(std::launch::async, [name, hash, body = response.body]() mutable {
                Checked done;
                // Runs on the worker with its own copy of the body, which is moved on only after
                // the check has read it.
                done.bundle = CheckBundle(name, hash, body, done.error);
                done.body = std::move(body);
                return done;
            }));
        // An abort while the worker had it still ends the download with no bundle.
        WhenChecked(client, std::move(work), self, name, hash,
                    [finish, weak](std::shared_ptr<Bundle> bundle, std::string error) {
                        auto held = weak.lock();
                        // The file may already be in the cache by now; an abort withholds the
                        // bundle from the caller but does not remove the file.
                        if (held && held->aborted_) return finish(nullptr, "aborted");
                        finish(std::move(bundle), std::move(error));
                    });
    });
    return download;
}

} // namespace eng
