// Bundles and pictures from the real local server: the download cache keyed by name and hash,
// one episode asset per loaded bundle, the packaged fallback, and the picture caches.
#include "engine/io/file_writer.h"
#include "engine/net/bundle_cache.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/framework/global_functions.h"
#include "game/lobby/bundles/asset_bundle_data_manager.h"
#include "game/lobby/bundles/asset_bundle_loader.h"
#include "game/lobby/bundles/download_texture.h"
#include "game/lobby/bundles/loaded_asset_bundle.h"
#include "game/lobby/data/episode_data.h"
#include "net/net_test_fixture.h"

namespace game::test {
namespace {

// The tests write what a server would hold under root_, serve it from this machine, and drive the
// bundle registry or a picture component against it. SetUp sets the address and version numbers
// that requests use, and they have to agree with the folders the helpers write to. Server files,
// packaged files and network switches are put in place before the registry starts, because the
// start already loads from them. Stopping the server midway turns the rest of a test into a check
// of what was kept on disk.
const char* kEpisode = R"({"episodeNo":1,"episodeSubNo":3,"listDecorationSlots":[
    {"slotID":1001301,"price":300,"itemList":[{"itemID":10013011},{"itemID":10013012},{"itemID":10013013}]}]})";

std::string Build(const std::string& name, std::vector<std::pair<std::string, std::string>> assets) {
    eng::BundleBuilder b(name);
    for (auto& [asset, bytes] : assets)
        b.Add(asset, bytes);
    return *b.Build();
}

class ContentDownloadTest : public NetTest {
protected:
    // The base part runs first, since the lines below already use root_ and port_.
    void SetUp() override {
        NetTest::SetUp();
        fs::create_directories(root_ / "content" / "art");
        eng::Folders::SetContent(root_ / "content");
        // The last folder is the one Site() appends to the content root. Changing one without the
        // other makes requests miss the published files.
        DefineValues::S3URL = "http://127.0.0.1:" + std::to_string(port_) + "/content/Gablemoor/";
        // This number and the one below return as folder names: 4 in ServerBundles(), 2 in the
        // picture paths of the last test.
        GlobalFunctions::SetAssetBundleVersion(4);
        GameOptionInfo::Episode_thumb_ver = 2;
    }
    fs::path Site() { return root_ / "content" / "Gablemoor" / "episode_data"; }
    fs::path ServerBundles() { return Site() / "AssetBundleFiles" / "Real" / "android" / "4"; }
    void Put(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        // A failed assertion leaves only this helper; the calling test is marked failed but keeps
        // running.
        ASSERT_TRUE(eng::WriteFileAtomic(path, bytes));
    }
    // The server's bundles; `corrupt` names one whose bytes differ from the manifest's hash.
    void Publish(const std::string& corrupt = "") {
        std::map<std::string, std::string> bundles = {
            {"episodeslotatlas", Build("episodeslotatlas", {})},
            {"cutscenecharacteratlas", Build("cutscenecharacteratlas", {})},
            {"episodedata001-3", Build("episodedata001-3", {{"episodedata001-3", kEpisode}})},
            {"episodedata001-4", Build("episodedata001-4", {{"episodedata001-4", kEpisode}})}};
        eng::BundleManifest manifest;
        for (auto& [name, bytes] : bundles) {
            // Hashed from the full bytes before the cut below, so a corrupt bundle is listed with
            // a hash that its served half does not match.
            manifest.Add(name, eng::BundleHash::Of(bytes));
            std::string served = name == corrupt ? bytes.substr(0, bytes.size() / 2) : bytes;
            Put(ServerBundles() / name, served);
        }
        // The manifest travels as a bundle too, its text being the one asset inside. It is written
        // last because it needs the hash of every bundle above.
        Put(ServerBundles() / "Android", Build("Android", {{"assetbundlemanifest", manifest.ToText()}}));
    }
    AssetBundleDataManager& Registry() { return *AssetBundleDataManager::Instance(); }
    // The registry may still be loading when InitAssetBundleLoader() returns, so callers get
    // control back after IsReady() or a failed wait.
    void StartRegistry() {
        Registry().InitAssetBundleLoader();
        ASSERT_TRUE(RunUntil([&] { return Registry().IsReady(); }));
    }
    // Asks for a bundle and waits for its answer.
    AssetBundleDataManager::BundleRef Get(const std::string& name, bool* listed = nullptr) {
        // Kept apart from the result because null is a valid answer: waiting for a non-null bundle
        // would time out on a name that cannot be loaded.
        bool done = false;
        AssetBundleDataManager::BundleRef got;
        bool ok = Registry().GetAssetBundle(name, nullptr, [&](const auto& b) { got = b, done = true; }, 0);
        // Lets a caller tell an unlisted name from a listed one whose load failed, as both end in
        // a null bundle.
        if (listed) *listed = ok;
        // A loaded or unlisted name is answered within the call; a load answers later.
        EXPECT_TRUE(done || RunUntil([&] { return done; }));
        return got;
    }
};

TEST_F(ContentDownloadTest, DownloadsOnceAndKeepsOneEpisodeAssetPerLoadedBundle) {
    Publish();
    StartServer();
    StartRegistry();
    auto bundle = Get("episodedata001-3");
    ASSERT_TRUE(bundle);
    eng::BundleHash hash = Registry().GetHash128("episodedata001-3");
    EXPECT_FALSE(hash.IsZero());
    EXPECT_TRUE(AssetBundleLoader::IsCached("episodedata001-3", hash));
    auto data = bundle->LoadEpisodeData("episodedata001-3");
    ASSERT_TRUE(data);
    // Marks this copy with a choice. The copy loaded after the unload must read -1 again, which
    // shows it was parsed anew and not carried over.
    data->listDecorationSlots[0].SelectDecorationItem(2);
    EXPECT_EQ(Get("episodedata001-3"), bundle); // from the table, no second download
    EXPECT_EQ(bundle->LoadEpisodeData("episodedata001-3"), data);

    // Watches the asset without owning it. The test's own pointer has to go before the unload, or
    // it would keep the asset alive and expired() would stay false.
    std::weak_ptr<EpisodeData> old = data;
    data.reset();
    EXPECT_TRUE(Registry().UnloadAssetBundle("episodedata001-3"));
    // The second call finds nothing loaded under the name and says so.
    EXPECT_FALSE(Registry().UnloadAssetBundle("episodedata001-3"));
    EXPECT_TRUE(old.expired()); // unloading discards the asset

    StopServer(); // the cache answers now, keyed by name and hash
    auto again = Get("episodedata001-3");
    ASSERT_TRUE(again);
    auto fresh = again->LoadEpisodeData("episodedata001-3");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->listDecorationSlots[0].GetCurrentSelectedItemIdx(), -1);

    // Starts as true so that the false checked below must have come from the call.
    bool listed = true;
    EXPECT_EQ(Get("episodedata099-9", &listed), nullptr);
    EXPECT_FALSE(listed);
}

TEST_F(ContentDownloadTest, ACorruptDownloadIsNeverCachedAndFallsBackToThePackagedCopy) {
    Publish("episodedata001-4");
    StartServer();
    StartRegistry();
    EXPECT_EQ(Get("episodedata001-4"), nullptr); // not packaged: none
    // Asks for versions under any hash, so bytes stored under a hash other than the manifest's
    // would show up too.
    EXPECT_TRUE(
        eng::BundleCache(eng::BundleCache::DefaultFolder()).CachedVersions("episodedata001-4").empty());

    // A packaged bundle that is not cached wins over the server.
    Put(AssetBundleLoader::PackagedFolder() / "episodedata001-1",
        Build("episodedata001-1",
              {{"episodedata001-1", R"({"episodeNo":1,"episodeSubNo":1,"listDecorationSlots":[]})"}}));
    // Publish() does not list this name, so it is entered by hand. The hash matches neither the
    // packaged bytes nor any served file: the packaged copy has to be accepted without matching
    // it.
    Registry().dicAssetBundleFileNames["episodedata001-1"] = eng::BundleHash::Of("whatever the server has");
    auto packaged = Get("episodedata001-1");
    ASSERT_TRUE(packaged);
    EXPECT_EQ(packaged->LoadEpisodeData("episodedata001-1")->EpisodeCode(), 10011);
}

TEST_F(ContentDownloadTest, OfflineTheRegistryStartsFromThePackagedCopies) {
    eng::BundleManifest manifest;
    manifest.Add("episodeslotatlas", eng::BundleHash::Zero());
    manifest.Add("cutscenecharacteratlas", eng::BundleHash::Zero());
    Put(AssetBundleLoader::PackagedFolder() / "Android",
        Build("Android", {{"assetbundlemanifest", manifest.ToText()}}));
    Put(AssetBundleLoader::PackagedFolder() / "episodeslotatlas", Build("episodeslotatlas", {}));
    Put(AssetBundleLoader::PackagedFolder() / "cutscenecharacteratlas", Build("cutscenecharacteratlas", {}));
    platform::Device::SetReachable([] { return false; });
    // Set before the registry starts, since the start itself makes requests.
    eng::HttpClient::Shared().SetOffline(true);
    StartRegistry(); // the character atlas asks the server first, then falls back
    EXPECT_TRUE(Registry().FindLoaded("cutscenecharacteratlas"));
    // The client is shared, so the switch is undone here rather than left on for later tests.
    eng::HttpClient::Shared().SetOffline(false);
}

TEST_F(ContentDownloadTest, PicturesAreDownloadedOnceAndCachedPerVersion) {
    eng::Image image;
    image.width = image.height = 8;
    // Four bytes per pixel: 8 * 8 * 4 = 256 bytes, all 200.
    image.rgba.assign(8 * 8 * 4, 200);
    fs::path jpeg = Site() / "EpisodeSelectImages" / "Real" / "2" / "Img_episode_10011.jpg";
    fs::create_directories(jpeg.parent_path());
    ASSERT_TRUE(eng::SaveJpeg(image, jpeg.string()));
    // Both folders must exist before the component is added, because adding it is what clears out
    // old versions.
    fs::create_directories(root_ / "data" / "EpisodeTexture" / "1");
    fs::create_directories(root_ / "data" / "EpisodeTexture" / "tmp");
    StartServer();

    auto* a = eng::Object::Create("Picture");
    auto* sprite = a->Add<eng::Sprite>();
    auto* picture = a->Add<DownloadTexture>();
    EXPECT_FALSE(fs::exists(root_ / "data" / "EpisodeTexture" / "1"));   // an older version goes
    EXPECT_TRUE(fs::exists(root_ / "data" / "EpisodeTexture" / "tmp"));  // a folder that is no number stays
    picture->SetImage(GlobalFunctions::GetEpisodeRentalImageURI(10011)); // not on the server
    picture->SetImage(GlobalFunctions::GetEpisodeImageURI(10011));       // replaces the first
    fs::path cached = root_ / "data" / "EpisodeTexture" / "2" / "Img_episode_10011.jpg";
    ASSERT_TRUE(RunUntil([&] { return sprite->RuntimeTexture() != nullptr; }));
    eng::FileWriter::Drain(); // shown at once, kept by the file writer
    EXPECT_TRUE(fs::exists(cached));
    // The replaced request must leave no file behind either.
    EXPECT_FALSE(fs::exists(root_ / "data" / "EpisodeTexture" / "2" / "RentalEp10011.jpg"));

    StopServer();
    auto* b = eng::Object::Create("Rental");
    auto* rentalSprite = b->Add<eng::Sprite>();
    // No frames run between this call and the check, so the picture has to be there when
    // SetImage() returns.
    b->Add<DownloadTexture>()->SetImage(GlobalFunctions::GetEpisodeImageURI(10011));
    EXPECT_TRUE(rentalSprite->RuntimeTexture()); // from the file, at once
    auto* c = eng::Object::Create("Missing");
    auto* missingSprite = c->Add<eng::Sprite>();
    auto* missing = c->Add<DownloadTexture_rental>();
    missing->SetImage(GlobalFunctions::GetEpisodeRentalImageURI(10012));
    // Lets the failed attempt finish, so the checks below see its outcome and not a download still
    // under way.
    RunUntil([&] { return !missing->IsDownloading(); });
    EXPECT_FALSE(missingSprite->RuntimeTexture());
    EXPECT_FALSE(fs::exists(root_ / "data" / "EpisodeRentalTexture" / "2" / "RentalEp10012.jpg"));
}

} // namespace
} // namespace game::test
