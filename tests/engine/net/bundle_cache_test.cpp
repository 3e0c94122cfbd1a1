/*
 * Checks the cache that downloads bundles over HTTP and stores them on disk by name and content
 * hash. A local test server answers with a good, failing, truncated or delayed reply depending on
 * the last part of the address, and counts the requests per path. A test fetches through the
 * cache, pumps the client until the callback has run, and then looks at the bundle, the error
 * text, the request count and the files in a temporary folder. Server handlers run on other
 * threads than the test, so what they share is locked or atomic.
 */
#include "engine/net/bundle_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "engine/io/files.h"
#include "engine/net/http_client.h"
#include "test_server.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Builds a bundle with one asset and returns its bytes. The result of Build is dereferenced
// unchecked, so the name must be one the builder accepts.
std::string MakeBundle(const std::string& name, const std::string& content) {
    eng::BundleBuilder builder(name);
    builder.Add("EpisodeData.json", content);
    return *builder.Build();
}

// Holds what the callback delivered. The done flag tells a callback that reported failure from one
// that has not run.
struct Fetched {
    bool done = false;
    std::shared_ptr<eng::Bundle> bundle;
    std::string error;
};

// Owns the server, the client and the cache. Each test replaces the placeholder cache with one
// inside the temporary folder, whose path is known only after SetUp has run.
class BundleCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gablemoor_bundles_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Both bundles have the same name and differ only in content, so they stand for two
        // versions with different hashes.
        v1 = MakeBundle("episodedata001-3", "one");
        v2 = MakeBundle("episodedata001-3", "two");
        // The first group of the pattern is the version and the second the name. Version 1 serves
        // v1 and any other number serves v2.
        server->Get(R"(/files/(\d+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock covers only the counter. It is released before the reply is built, so a
                // slow reply does not block Hits.
                std::lock_guard lock(mutex);
                ++hits[req.path];
            }
            std::string version = req.matches[1], name = req.matches[2];
            if (name == "broken") {
                res.status = 500;
                res.set_content("server error", "text/plain");
            } else if (name == "cut") {
                // Announces the whole bundle, sends a tenth, then hangs up.
                std::string body = v1;
                // The provider runs after this handler has returned, so it holds its own copy of
                // the body.
                res.set_content_provider(body.size(), "application/octet-stream",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             // The second call arrives with a non-zero offset, and
                                             // returning false ends the transfer before the
                                             // announced length is reached.
                                             if (offset > 0) return false;
                                             sink.write(body.data(), body.size() / 10);
                                             return true;
                                         });
            } else if (name == "slow") {
                // Waits up to 300 times 10 ms, about 3 seconds, but stops as soon as TearDown sets
                // release, so an aborted test does not have to sit out the delay.
                for (int i = 0; i < 300 && !release; ++i)
                    std::this_thread::sleep_for(10ms);
                res.set_content(v1, "application/octet-stream");
            } else {
                res.set_content(version == "1" ? v1 : v2, "application/octet-stream");
            }
        });
        server.Start();
    }
    void TearDown() override {
        // The order matters: release lets a waiting handler finish, the client goes next so that
        // it holds no connection, and only then is the server stopped. The folder is deleted once
        // nothing can write to it.
        release = true;
        clientOwner.reset();
        server.Stop();
        fs::remove_all(dir);
    }

    // Runs one fetch to its end and returns the outcome. The callback writes to a local by
    // reference, which works because the pump below runs it before this method returns.
    Fetched Fetch(const std::string& path, const std::string& name, eng::BundleHash hash) {
        Fetched result;
        auto download =
            cache.Fetch(client, server.Url(path), name, hash, 5, [&](auto bundle, const std::string& error) {
                result.done = true;
                result.bundle = bundle;
                result.error = error;
            });
        EXPECT_FALSE(result.done); // never inside the asking call
        client.PumpUntilIdle(5);
        EXPECT_TRUE(result.done);
        EXPECT_TRUE(download->IsDone());
        return result;
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        // The lookup adds a zero entry for a path that was never requested, so such a path counts
        // as 0.
        return hits[path];
    }

    fs::path dir;
    std::string v1, v2;
    test::TestServer server;
    std::unique_ptr<eng::HttpClient> clientOwner = std::make_unique<eng::HttpClient>();
    // Bound to the object of clientOwner, which therefore has to be declared first. After TearDown
    // resets the owner, this reference must no longer be used.
    eng::HttpClient& client = *clientOwner;
    eng::BundleCache cache{fs::path("/nonexistent")};
    std::mutex mutex;
    std::map<std::string, int> hits;
    // Set by the test thread and polled by the handler of the slow reply.
    std::atomic<bool> release{false};
};

TEST_F(BundleCacheTest, KeyedByNameAndHashNotByAddress) {
    cache = eng::BundleCache(dir);
    const auto h1 = eng::BundleHash::Of(v1), h2 = eng::BundleHash::Of(v2);
    auto first = Fetch("/files/1/episodedata001-3", "episodedata001-3", h1);
    ASSERT_TRUE(first.bundle) << first.error;
    EXPECT_EQ(*first.bundle->Asset("EpisodeData.json"), "one");
    EXPECT_TRUE(cache.IsCached("episodedata001-3", h1));
    EXPECT_TRUE(fs::exists(dir / "episodedata001-3" / (h1.Hex() + ".bundle")));

    // Another address with the same name and hash: served from the cache, no request.
    auto again = Fetch("/files/7/episodedata001-3", "episodedata001-3", h1);
    ASSERT_TRUE(again.bundle) << again.error;
    // Version 7 would have been served as v2, so reading "one" shows that the bundle came from the
    // cache, as does the request count of 0.
    EXPECT_EQ(*again.bundle->Asset("EpisodeData.json"), "one");
    EXPECT_EQ(Hits("/files/7/episodedata001-3"), 0);

    // A new hash downloads and replaces the older version.
    auto newer = Fetch("/files/2/episodedata001-3", "episodedata001-3", h2);
    ASSERT_TRUE(newer.bundle) << newer.error;
    EXPECT_EQ(*newer.bundle->Asset("EpisodeData.json"), "two");
    // Storing h2 removed the file of h1: a name keeps only its newest version here.
    EXPECT_EQ(cache.CachedVersions("episodedata001-3"), (std::vector<eng::BundleHash>{h2}));
}

TEST_F(BundleCacheTest, TheAllZeroHashIsAKeyLikeAnyOther) {
    cache = eng::BundleCache(dir);
    auto fetched = Fetch("/files/1/episodedata001-3", "episodedata001-3", eng::BundleHash::Zero());
    ASSERT_TRUE(fetched.bundle) << fetched.error;
    EXPECT_TRUE(cache.IsCached("episodedata001-3", eng::BundleHash::Zero()));
    Fetch("/files/1/episodedata001-3", "episodedata001-3", eng::BundleHash::Zero());
    // The same address was fetched twice, but the server saw one request because the second was
    // answered from the cache.
    EXPECT_EQ(Hits("/files/1/episodedata001-3"), 1);
    cache.RemoveAll("episodedata001-3");
    EXPECT_FALSE(cache.IsCached("episodedata001-3", eng::BundleHash::Zero()));
}

TEST_F(BundleCacheTest, OnlyCompleteCheckedDownloadsAreCached) {
    cache = eng::BundleCache(dir);
    const auto h1 = eng::BundleHash::Of(v1);
    struct Case {
        const char* what;
        std::string path;
        std::string name;
        eng::BundleHash hash;
    };
    // The fourth case asks for the hash of v1 and receives v2. The fifth asks for one bundle name
    // and receives a file built under another, so the name stored in the bundle has to be compared
    // as well.
    const Case cases[] = {
        {"error status", "/files/1/broken", "episodedata001-3", h1},
        {"cut short", "/files/1/cut", "episodedata001-3", h1},
        {"cut short, no hash to check", "/files/1/cut", "episodedata001-3", eng::BundleHash::Zero()},
        {"wrong content for the hash", "/files/2/episodedata001-3", "episodedata001-3", h1},
        {"another bundle's file", "/files/1/episodedata001-3", "episodedata001-4", eng::BundleHash::Zero()},
    };
    for (const auto& c : cases) {
        auto fetched = Fetch(c.path, c.name, c.hash);
        EXPECT_FALSE(fetched.bundle) << c.what;
        EXPECT_FALSE(fetched.error.empty()) << c.what;
        // A failure must leave no version behind, otherwise the next fetch would be served from a
        // bad file.
        EXPECT_TRUE(cache.CachedVersions(c.name).empty()) << c.what;
    }
    // Nothing at all was left in the cache folder, temporaries included.
    for (auto& item : fs::recursive_directory_iterator(dir))
        EXPECT_TRUE(item.is_directory()) << item.path();
}

TEST_F(BundleCacheTest, UnsafeNamesNeverShapeAPath) {
    // The cache root is a subfolder that does not exist yet. A name such as "../escape" would then
    // land in the test's own folder, where the check below can find it.
    cache = eng::BundleCache(dir / "cache");
    for (const char* name : {"../escape", "a/b", "..", "", ".hidden"}) {
        EXPECT_FALSE(cache.PathFor(name, {}).has_value()) << name;
        // The refusal still arrives through the callback during pumping, as Fetch checks, and not
        // as a direct result of the call.
        auto fetched = Fetch("/files/1/episodedata001-3", name, eng::BundleHash::Zero());
        EXPECT_FALSE(fetched.bundle) << name;
        EXPECT_FALSE(cache.Store(name, {}, v1)) << name;
    }
    // The name is checked before anything is sent, so not even the valid address is requested.
    EXPECT_EQ(Hits("/files/1/episodedata001-3"), 0);
    EXPECT_FALSE(fs::exists(dir / "escape"));
    // Not even the cache root was created for the refused names.
    EXPECT_FALSE(fs::exists(dir / "cache"));
}

TEST_F(BundleCacheTest, AbortedDownloadGivesNothingAndCachesNothing) {
    cache = eng::BundleCache(dir);
    Fetched result;
    auto download = cache.Fetch(client, server.Url("/files/1/slow"), "slow", eng::BundleHash::Zero(), 5,
                                [&](auto bundle, const std::string& error) {
                                    result.done = true;
                                    result.bundle = bundle;
                                    result.error = error;
                                });
    // Starts the request. The server holds back its reply, so the progress read next is still 0.
    client.Pump();
    EXPECT_EQ(download->Progress(), 0.0f);
    download->Abort();
    // An aborted download still calls back, with done set and no bundle, so a caller waiting for
    // the callback is not left hanging.
    client.Pump();
    EXPECT_TRUE(result.done);
    EXPECT_FALSE(result.bundle);
    EXPECT_TRUE(cache.CachedVersions("slow").empty());
}

} // namespace
