// The bundle loader against a content server that misbehaves: one that never starts sending, one
// that sends slowly, one that hangs up half way. Frame time drives the stall limit, so each case
// runs in well under a second of real time.
#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/net/bundle_cache.h"
#include "engine/net/test_server.h"
#include "engine/render/sprite.h"
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"
#include "game/framework/locale/localization_text.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/bundles/asset_bundle_loader.h"
#include "game/lobby/bundles/download_texture.h"
#include "game/lobby/bundles/episode_asset_manager.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "net/net_test_fixture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace game::test {
namespace {

using namespace std::chrono_literals;

// How the server answers a request for one name. Whole sends the bundle at once. Stall sends
// nothing, not even headers, until its wait ends, and then the whole bundle. Trickle sends a
// tenth, waits, then sends the rest. CutOff sends a tenth and drops the connection.
enum class Serve { Whole, Stall, Trickle, CutOff };

// The marker is how a test tells which copy it was given: the server's and the packaged bundle
// share a name and differ only in this text.
std::string Build(const std::string& name, const std::string& marker) {
    eng::BundleBuilder b(name);
    b.Add("marker", marker);
    return *b.Build();
}

// The test thread drives the frames while the server's threads run Answer, so the maps they share
// are touched only under mutex_. release_ is atomic instead, because waiting handlers poll it
// without the lock.
class BundleLoaderTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        eng::Folders::SetContent(root_ / "content");
        GlobalFunctions::SetAssetBundleVersion(4);
        Publish({"episodeslotatlas", "cutscenecharacteratlas", "episodedata001-3"});
        // The 4 in the route is the version set above, and the captured last path segment is the
        // bundle name that Answer looks up.
        server_->Get(
            R"(/Gablemoor/episode_data/AssetBundleFiles/Real/android/4/([^/]+))",
            [this](const httplib::Request& req, httplib::Response& res) { Answer(req.matches[1], res); });
        server_->set_keep_alive_max_count(1); // no idle connection holds up the server's stop
        server_.Start();
        DefineValues::S3URL = server_.Url("/Gablemoor/");
    }
    void TearDown() override {
        // Set before the stop, so that a handler still waiting returns at its next poll instead of
        // holding the stop up for the rest of its wait.
        release_ = true;
        server_.Stop();
        NetTest::TearDown();
    }

    // The server's bundles, each marked "server", and a manifest listing them.
    // `extra` is written into the manifest's list as it stands.
    void Publish(const std::vector<std::string>& names, const std::string& extra = "") {
        // Tests publish again while the server runs, so the set is swapped under the lock. A name
        // left out of the new set gets a 404 from then on.
        std::lock_guard lock(mutex_);
        bundles_.clear();
        eng::BundleManifest manifest;
        for (const auto& name : names) {
            bundles_[name] = Build(name, "server");
            // The hash is taken from the very bytes that will be served, so the manifest and the
            // download agree.
            manifest.Add(name, eng::BundleHash::Of(bundles_[name]));
        }
        std::string text = manifest.ToText();
        // The text goes in right after the opening bracket, followed by a comma, so names must
        // hold at least one entry when extra is given.
        if (!extra.empty()) text.insert(text.find('[') + 1, extra + ",");
        eng::BundleBuilder m("Android");
        m.Add("assetbundlemanifest", text);
        // The manifest is served like any bundle, under its own name, so Hits("Android") counts
        // how often it was fetched. It does not list itself.
        bundles_["Android"] = *m.Build();
    }
    int Hits(const std::string& name) {
        std::lock_guard lock(mutex_);
        // A name that was never requested gets a zero entry here and so reads as 0.
        return hits_[name];
    }

    void Answer(const std::string& name, httplib::Response& res) {
        Serve how;
        std::string body;
        {
            // The lock covers only the lookup. Held through the wait below, it would block Mode,
            // Hits and every other request. The mode and the bytes are copied out, so a later Mode
            // or Publish leaves an answer under way unchanged.
            std::lock_guard lock(mutex_);
            // Counted before the name is looked up, so a request that ends in a 404 counts too.
            ++hits_[name];
            if (!bundles_.contains(name)) {
                res.status = 404;
                return;
            }
            how = modes_.contains(name) ? modes_[name] : Serve::Whole;
            body = bundles_[name];
        }
        auto wait = [this] {
            // Without release_ the wait ends by itself after 3000 sleeps of 1 ms, about three
            // seconds of real time, so a failing test cannot hang the server.
            for (int i = 0; i < 3000 && !release_; ++i)
                std::this_thread::sleep_for(1ms);
        };
        if (how == Serve::Stall) wait();
        if (how == Serve::Whole || how == Serve::Stall) {
            res.set_content(body, "application/octet-stream");
            return;
        }
        // Announces the whole bundle and sends a tenth of it at once.
        res.set_content_provider(body.size(), "application/octet-stream",
                                 [body, how, wait](size_t offset, size_t, httplib::DataSink& sink) {
                                     // httplib calls this again with the offset moved on by what
                                     // was written. For a body of 400 bytes the first call sends
                                     // 40, and the second comes with offset 40 and 360 left. A
                                     // body under ten bytes would write nothing and never get past
                                     // offset 0. The lambda runs after Answer has returned, hence
                                     // the captures by copy.
                                     if (offset == 0) return sink.write(body.data(), body.size() / 10);
                                     if (how == Serve::CutOff) return false; // hangs up
                                     wait();
                                     return sink.write(body.data() + offset, body.size() - offset);
                                 });
    }
    // Takes effect from the next request for the name; one already being answered keeps the mode
    // it started with.
    void Mode(const std::string& name, Serve how) {
        std::lock_guard lock(mutex_);
        modes_[name] = how;
    }
    // One frame of `dt` seconds of frame time, with a little real time for the replies.
    static void Frame(float dt) {
        // The disk keeps up with these frames: what the last one queued is written before the next.
        eng::FileWriter::Drain();
        eng::World::Frame(dt);
        eng::World::EndFrame();
        std::this_thread::sleep_for(1ms);
    }
    AssetBundleDataManager& Registry() { return *AssetBundleDataManager::Instance(); }
    static eng::BundleCache Cache() { return eng::BundleCache(eng::BundleCache::DefaultFolder()); }
    // Gives "none" both for a null bundle and for one without a marker, so a failed load can be
    // compared like any other answer.
    static std::string Marker(const AssetBundleDataManager::BundleRef& b) {
        const std::string* m = b ? b->Raw().Asset("marker") : nullptr;
        return m ? *m : "none";
    }
    // Runs tiny frames until the condition holds: real time passes, frame time hardly.
    static bool Settle(const std::function<bool()>& condition) {
        // At most 2000 frames of 0.0005 s, which is one second of frame time, so settling alone
        // cannot use up the eight-second stall limit. The condition is asked once more after the
        // loop, so it should have no side effects.
        for (int i = 0; i < 2000 && !condition(); ++i)
            Frame(0.0005f);
        return condition();
    }

    ::test::TestServer server_;
    // Guards bundles_, modes_ and hits_.
    std::mutex mutex_;
    std::map<std::string, std::string> bundles_;
    std::map<std::string, Serve> modes_;
    std::map<std::string, int> hits_;
    std::atomic<bool> release_{false};
};

TEST_F(BundleLoaderTest, ADownloadThatNeverStartsIsGivenUpAfterEightSecondsForThePackagedCopy) {
    Mode("cutscenecharacteratlas", Serve::Stall);
    fs::create_directories(AssetBundleLoader::PackagedFolder());
    for (const char* name : {"episodeslotatlas", "cutscenecharacteratlas"})
        ASSERT_TRUE(
            eng::WriteFileAtomic(AssetBundleLoader::PackagedFolder() / name, Build(name, "packaged")));
    Registry().InitAssetBundleLoader();
    // Once the other atlas is in, the stalled one is what keeps the registry from being ready.
    ASSERT_TRUE(Settle([&] { return Registry().FindLoaded("episodeslotatlas") != nullptr; }));
    // 14 frames of 0.5 s make 7 s, and the settling before them adds less than one, so the limit
    // is not reached yet. The next loop adds up to 3 s and crosses it. All this takes far less
    // real time than the server's own wait, so the stalled reply cannot arrive first.
    for (int i = 0; i < 14; ++i)
        Frame(0.5f); // 7 s: still waiting
    EXPECT_FALSE(Registry().IsReady());
    for (int i = 0; i < 6 && !Registry().IsReady(); ++i)
        Frame(0.5f);
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    EXPECT_EQ(Marker(Registry().FindLoaded("cutscenecharacteratlas")), "packaged");
    // The packaged copy answers the request but is not entered in the download cache.
    EXPECT_TRUE(Cache().CachedVersions("cutscenecharacteratlas").empty());
}

TEST_F(BundleLoaderTest, ADownloadUnderWayIsNeverCutOffHoweverLongItTakes) {
    Registry().InitAssetBundleLoader();
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    // Set after startup, so only the requests below meet the slow server.
    Mode("episodedata001-3", Serve::Trickle);
    float progress = 0.0f;
    bool done = false;
    AssetBundleDataManager::BundleRef got;
    Registry().GetAssetBundle("episodedata001-3", nullptr, nullptr, 0); // fetched ahead, unwatched
    Registry().GetAssetBundle(
        "episodedata001-3", [&](float p) { progress = p; }, // the player's tap joins it and watches

        [&](const AssetBundleDataManager::BundleRef& b) {
            got = b;
            done = true;
        },
        0);
    // Progress above zero shows that the first tenth has arrived, which is what separates this
    // case from a download that never starts.
    ASSERT_TRUE(Settle([&] { return progress > 0.0f; }));
    for (int i = 0; i < 30; ++i)
        Frame(1.0f); // half a minute of frames with no further byte
    // Giving up would also have called back, with the packaged copy or with none, so silence here
    // means the download is still alive.
    EXPECT_FALSE(done);
    release_ = true;
    ASSERT_TRUE(Settle([&] { return done; }));
    EXPECT_EQ(Marker(got), "server");
    EXPECT_TRUE(AssetBundleLoader::IsCached("episodedata001-3", Registry().GetHash128("episodedata001-3")));
    // One request served both asks: the second joined the first.
    EXPECT_EQ(Hits("episodedata001-3"), 1);
}

TEST_F(BundleLoaderTest, AHalfSentBundleIsNeverKeptAndTheNextAskFetchesItAgain) {
    Registry().InitAssetBundleLoader();
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    Mode("episodedata001-3", Serve::CutOff);
    int answers = 0;
    std::vector<std::string> markers;
    auto ask = [&] {
        // True means only that the name is known and an answer will come; these requests still end
        // with a null bundle.
        EXPECT_TRUE(Registry().GetAssetBundle(
            "episodedata001-3", nullptr,
            [&](const AssetBundleDataManager::BundleRef& b) {
                ++answers;
                markers.push_back(Marker(b));
            },
            0));
    };
    ask();
    ask(); // joins the first
    ASSERT_TRUE(Settle([&] { return answers == 2; }));
    // No packaged copy exists in this test, so both callers get null, each through its own
    // callback.
    EXPECT_EQ(markers, (std::vector<std::string>{"none", "none"}));
    EXPECT_TRUE(Cache().CachedVersions("episodedata001-3").empty());
    EXPECT_EQ(Registry().FindLoaded("episodedata001-3"), nullptr);

    Mode("episodedata001-3", Serve::Whole);
    // The failure left nothing in the cache or the registry, so this ask has to go back to the
    // server.
    ask();
    ASSERT_TRUE(Settle([&] { return answers == 3; }));
    EXPECT_EQ(markers.back(), "server");
    EXPECT_FALSE(Cache().CachedVersions("episodedata001-3").empty());
}

// After a failed request the packaged copy of the name is the answer, whether or not the name is
// one the app ships; when there is none, the path it looked at is logged.
TEST_F(BundleLoaderTest, AFailedRequestFallsBackToThePackagedCopyOfAnyName) {
    Registry().InitAssetBundleLoader();
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    // Makes sure the name is not one the app ships, since otherwise the fallback below would prove
    // nothing about other names.
    ASSERT_FALSE(AssetBundleLoader::IsPackaged("episodedata001-3"));
    const fs::path packaged = AssetBundleLoader::PackagedFolder() / "episodedata001-3";
    fs::create_directories(packaged.parent_path());
    ASSERT_TRUE(eng::WriteFileAtomic(packaged, Build("episodedata001-3", "packaged")));
    Mode("episodedata001-3", Serve::CutOff);
    std::vector<std::string> markers;
    auto ask = [&] {
        Registry().GetAssetBundle(
            "episodedata001-3", nullptr, [&](const auto& b) { markers.push_back(Marker(b)); }, 0);
        // A failed ASSERT leaves only this lambda; the comparison after ask() then fails on the
        // empty list.
        ASSERT_TRUE(Settle([&] { return !markers.empty(); }));
    };
    ask();
    EXPECT_EQ(markers, std::vector<std::string>{"packaged"});

    // While the bundle stays loaded, the next ask would be answered from memory and never reach
    // the missing file.
    Registry().UnloadAssetBundle("episodedata001-3");
    fs::remove(packaged);
    markers.clear();
    std::vector<std::string> errors;
    auto hook = eng::Log::AddHook([&](const eng::LogLine& line) {
        if (line.level == eng::LogLevel::Error) errors.push_back(line.message);
    });
    ask();
    // The hook writes into the local errors, so it has to go before that vector does.
    eng::Log::RemoveHook(hook);
    EXPECT_EQ(markers, std::vector<std::string>{"none"});
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
        return e.starts_with("failed to load from local path : " + packaged.string());
    })) << ::testing::PrintToString(errors);
}

TEST_F(BundleLoaderTest, OnlineTheManifestComesFreshAtEveryStart) {
    Registry().InitAssetBundleLoader();
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    EXPECT_FALSE(Registry().dicAssetBundleFileNames.contains("episodedata001-4"));
    // The first manifest is still what the registry read; only a new start picks up the added
    // name.
    Publish({"episodeslotatlas", "cutscenecharacteratlas", "episodedata001-3", "episodedata001-4"});
    Registry().ClearAll(); // as a restart does
    Registry().InitAssetBundleLoader();
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    EXPECT_TRUE(Registry().dicAssetBundleFileNames.contains("episodedata001-4"));
    EXPECT_EQ(Hits("Android"), 2);
}

TEST_F(BundleLoaderTest, TheTwoEpisodesAfterAnUnlockAreFetchedAheadAndThenNeedNoDownload) {
    Publish({"episodeslotatlas", "cutscenecharacteratlas", "episodedata001-1", "episodedata001-2",
             "episodedata001-3", "episodedata001-4", "episodedata002-1", "episodedata2001-1"});
    Registry().InitAssetBundleLoader();
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    auto career = std::make_shared<EpisodeProgressContainer>();
    // A code joins episode and part: 10013 is episode 1, part 3, whose bundle is episodedata001-3.
    for (int code : {10011, 10012, 10013, 10014, 10021}) {
        EpisodeProgressInfo r;
        r.episodeCode = code;
        r.selectedSlotItems = {-1};
        career->episodeProgressInfo.push_back(r);
    }
    DataManager::Instance()->episodeProgress = career;

    EXPECT_TRUE(EpisodeAssetManager::IsDownloadedEpisode(1, 1, 0)); // packaged
    EXPECT_TRUE(EpisodeAssetManager::IsDownloadedEpisode(1, 2, 0));
    EXPECT_FALSE(EpisodeAssetManager::IsDownloadedEpisode(1, 3, 0));
    EXPECT_FALSE(EpisodeAssetManager::IsDownloadedEpisode(2001, 1, 1));

    EpisodeAssetManager::CheckAndDownloadLatterEpisodes(10011); // 10012 is packaged; 10013 is fetched
    EpisodeAssetManager::CheckAndDownloadLatterEpisodes(10012); // 10013 (under way) and 10014
    ASSERT_TRUE(Settle([&] {
        return Registry().FindLoaded("episodedata001-3") && Registry().FindLoaded("episodedata001-4");
    }));
    EXPECT_TRUE(EpisodeAssetManager::IsDownloadedEpisode(1, 3, 0));
    EXPECT_TRUE(EpisodeAssetManager::IsDownloadedEpisode(1, 4, 0));
    // Both calls above wanted this bundle, yet it was fetched once.
    EXPECT_EQ(Hits("episodedata001-3"), 1);
    EXPECT_EQ(Hits("episodedata001-2"), 0);
    EXPECT_EQ(Hits("episodedata002-1"), 0); // three steps on
    EXPECT_FALSE(EpisodeAssetManager::IsDownloadedEpisode(2, 1, 0));
}

// What the registry already knows it answers within the call: a loaded bundle, and none for a name
// the manifest lacks. Every ask loads its episode's texts, code 0 included.
TEST_F(BundleLoaderTest, AKnownAnswerComesWithinTheCallAndEveryAskLoadsItsTexts) {
    Registry().InitAssetBundleLoader();
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    auto loaded = Registry().FindLoaded("cutscenecharacteratlas");
    ASSERT_TRUE(loaded);
    // The sheet is named after the code 0 passed as the last argument below, and must exist before
    // the ask that loads it.
    const fs::path sheet =
        LocalizationText::LanguageCacheRoot() / std::to_string(GameOptionInfo::Language_ver) / "0.csv";
    fs::create_directories(sheet.parent_path());
    ASSERT_TRUE(eng::WriteFileAtomic(sheet, "Key,English\nBundleTest_Zero,zero\n"));
    int answers = 0;
    AssetBundleDataManager::BundleRef got;
    EXPECT_TRUE(Registry().GetAssetBundle(
        "cutscenecharacteratlas", nullptr,
        [&](const auto& b) {
            ++answers;
            got = b;
        },
        0));
    // No frame has run since the ask, so the callback ran inside the call. Callers must have what
    // their callback touches ready beforehand.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got, loaded);
    EXPECT_EQ(LocalizationText::GetText("BundleTest_Zero"), "zero");
    // The result is false for an unknown name, but the callback still runs, once, with null.
    EXPECT_FALSE(Registry().GetAssetBundle(
        "episodedata009-9", nullptr,
        [&](const auto& b) {
            ++answers;
            got = b;
        },
        0));
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(got, nullptr);
}

// A packaged copy is read over several frames, each telling how far it has come.
TEST_F(BundleLoaderTest, APackagedCopyLoadsInStepsWithItsProgressEachFrame) {
    Publish({"episodeslotatlas", "cutscenecharacteratlas", "episodedata001-1"});
    Registry().InitAssetBundleLoader();
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    // Bytes that do not pack, so the file is as large as its content.
    std::string noise(3u << 20, '\0');
    // A xorshift generator with a fixed seed gives the same bytes on every run. The seed must not
    // be zero, or every byte would be zero and pack to almost nothing.
    std::uint32_t x = 2463534242u;
    for (char& c : noise) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    eng::BundleBuilder b("episodedata001-1");
    b.Add("marker", "packaged");
    b.Add("noise", noise);
    fs::create_directories(AssetBundleLoader::PackagedFolder());
    ASSERT_TRUE(eng::WriteFileAtomic(AssetBundleLoader::PackagedFolder() / "episodedata001-1", *b.Build()));
    std::vector<float> reports;
    AssetBundleDataManager::BundleRef got;
    Registry().GetAssetBundle(
        "episodedata001-1", [&](float p) { reports.push_back(p); }, [&](const auto& r) { got = r; }, 0);
    int frames = 0;
    for (; frames < 20 && !got; ++frames)
        Frame(1.0f / 60.0f);
    EXPECT_EQ(Marker(got), "packaged");
    // An answer within the call would leave this at 0, and one read in a single step would fall
    // short of three.
    EXPECT_GE(frames, 3);
    ASSERT_GE(reports.size(), 3u) << ::testing::PrintToString(reports);
    EXPECT_GT(reports.front(), 0.0f);
    EXPECT_LT(reports.front(), 1.0f);
    // Equal neighbours pass; only a step backwards fails.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end())) << ::testing::PrintToString(reports);
    EXPECT_EQ(reports.back(), 1.0f);
    EXPECT_EQ(Hits("episodedata001-1"), 0);
}

TEST_F(BundleLoaderTest, AManifestNameThatLeavesTheCacheIsNeverAskedFor) {
    // 32 hex digits, the length of a 128-bit hash, so it is the names that set these two entries
    // apart.
    const std::string hash = std::string(32, 'a');
    Publish({"episodeslotatlas", "cutscenecharacteratlas", "episodedata001-3"},
            R"({"name":"../../escape","hash":")" + hash + R"("},{"name":"a/b","hash":")" + hash + R"("})");
    Registry().InitAssetBundleLoader();
    ASSERT_TRUE(Settle([&] { return Registry().IsReady(); }));
    EXPECT_TRUE(Registry().dicAssetBundleFileNames.contains("episodedata001-3")); // the rest stands
    for (const char* name : {"../../escape", "a/b"}) {
        EXPECT_FALSE(Registry().dicAssetBundleFileNames.contains(name)) << name;
        bool answered = false;
        // The flag is set only by a null answer. It may come within the call or in a later frame,
        // and the Settle below accepts both.
        EXPECT_FALSE(Registry().GetAssetBundle(name, nullptr, [&](const auto& b) { answered = !b; }, 0));
        EXPECT_TRUE(Settle([&] { return answered; })) << name;
    }
    EXPECT_FALSE(fs::exists(root_.parent_path() / "escape"));
    // Where "../../escape" would land when joined to the cache folder.
    EXPECT_FALSE(fs::exists(eng::BundleCache::DefaultFolder().parent_path().parent_path() / "escape"));
    EXPECT_EQ(Hits("escape"), 0);
}

TEST_F(BundleLoaderTest, APictureAddressWithoutAFileNameWritesNothing) {
    auto* object = eng::Object::Create("Picture");
    object->Add<eng::Sprite>();
    auto* picture = object->Add<DownloadTexture>();
    // Up to the query, the last path segments are "..", an empty name and ".", none of which can
    // name a file.
    for (const char* path : {"/..", "/", "/.?x=1"}) {
        const std::string address = test_support::ProgramClosedPort().Url() + path;
        picture->SetImage(address);
        // Checked with no frame in between, so the address was turned down inside SetImage itself.
        EXPECT_FALSE(picture->IsDownloading()) << address;
    }
    // Walks the whole test folder, so a file written in an unexpected place is found too. Folders
    // may exist; preferences.json is the one file allowed.
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        if (entry.path().filename() != "preferences.json")
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

} // namespace
} // namespace game::test
