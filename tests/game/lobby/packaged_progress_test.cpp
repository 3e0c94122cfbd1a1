// A first start's progress files against the houses the build made: one record per house in
// house order, one empty entry per slot, the rental share that a server reply would have set,
// and every house reachable: listed in the manifest, with its text sheet and pictures, and no
// career slot that is never offered.
#include "engine/io/bundle.h"
#include "engine/io/files.h"
#include "game/framework/global_functions.h"
#include "game/lobby/data/episode_data.h"
#include "game/lobby/data/episode_progress_ops.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path Content() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "content"; }

Json ReadJson(const fs::path& path) {
    auto text = eng::ReadFile(path);
    EXPECT_TRUE(text) << path;
    return text ? Json::parse(*text, nullptr, false) : Json();
}

// The one version folder below `parent`.
fs::path VersionFolder(const fs::path& parent) {
    for (const auto& entry : fs::directory_iterator(parent))
        if (entry.is_directory()) return entry.path();
    return {};
}

struct Site {
    fs::path bundles, select, rental, texts;
    std::optional<eng::BundleManifest> manifest;
};

Site ReadSite() {
    fs::path data = Content() / "Gablemoor" / "episode_data";
    Site site{VersionFolder(data / "AssetBundleFiles" / "Real" / "android"),
              VersionFolder(data / "EpisodeSelectImages" / "Real"),
              VersionFolder(data / "EpisodeRentalImages" / "Real"), VersionFolder(data / "Language" / "Real"),
              std::nullopt};
    if (auto android = eng::Bundle::OpenFile(site.bundles / "Android"))
        if (const std::string* text = android->Asset("assetbundlemanifest"))
            site.manifest = eng::BundleManifest::Parse(*text);
    return site;
}

// The house a record names, from the server's tree; none for a record past the last house.
std::shared_ptr<EpisodeData> House(const Site& site, int code, bool special) {
    int no = special ? SpecialEpisodeNo(code) : CareerEpisodeNo(code), sub = EpisodeSubNo(code);
    std::string name = special ? GlobalFunctions::GetSpecialEpisodeAssetFileName(no, sub)
                               : GlobalFunctions::GetEpisodeAssetFileName(no, sub);
    if (!site.manifest->Find(name)) return nullptr;
    auto bundle = eng::Bundle::OpenFile(site.bundles / name);
    EXPECT_TRUE(bundle) << name;
    const std::string* asset = bundle ? bundle->Asset(name) : nullptr;
    EXPECT_TRUE(asset) << name;
    return asset ? ParseEpisodeData(*asset) : nullptr;
}

void CheckRecords(const Site& site, const Json& progress, bool special) {
    ASSERT_TRUE(progress.is_object());
    const Json& records = progress.at("episodeProgressInfo");
    ASSERT_FALSE(records.empty());
    int previous = 0, houses = 0;
    bool pastTheLast = false;
    for (const Json& r : records) {
        int code = r.at("episodeCode").get<int>();
        SCOPED_TRACE(code);
        EXPECT_GT(code, previous); // house order is code order
        previous = code;
        EXPECT_EQ(r.at("episodeClearReward").get<int>(), 150);
        EXPECT_FALSE(r.at("isProloguePlayed").get<bool>());
        EXPECT_FALSE(r.at("isEpiloguePlayed").get<bool>());
        std::vector<int> entries = r.at("selectedSlotItems").get<std::vector<int>>();
        ASSERT_FALSE(entries.empty()) << "an empty list counts as cleared";
        for (int e : entries)
            EXPECT_EQ(e, -1);
        auto house = House(site, code, special);
        if (!house) {
            pastTheLast = true; // shown as coming soon: locked, one entry, no text
            EXPECT_EQ(entries.size(), 1u);
            EXPECT_FALSE(r.at("isOpened").get<bool>());
            continue;
        }
        EXPECT_FALSE(pastTheLast) << "a house after a coming-soon record";
        ++houses;
        EXPECT_EQ(house->EpisodeCode(), code);
        EXPECT_EQ(entries.size(), house->listDecorationSlots.size());
        if (!special)
            for (const auto& slot : house->listDecorationSlots)
                EXPECT_GE(slot.priority_1, 0) << slot.slotID << " is never offered";
        EXPECT_TRUE(fs::exists(site.texts / (std::to_string(code) + ".csv")));
        EXPECT_TRUE(fs::exists(site.select / ("Img_episode_" + std::to_string(code) + ".jpg")));
        if (!special) EXPECT_TRUE(fs::exists(site.rental / ("RentalEp" + std::to_string(code) + ".jpg")));
    }
    EXPECT_GE(houses, special ? 1 : 4); // the life gate, the fetch-ahead and a second rental row
    int current = progress.at("currentEpisodeCode").get<int>();
    EXPECT_EQ(current, records.front().at("episodeCode").get<int>());
    EXPECT_EQ(progress.at("lastEpisodeCode").get<int>(), current);
}

TEST(PackagedProgress, AFirstStartKnowsEveryHouseSlotBySlot) {
    Site site = ReadSite();
    ASSERT_TRUE(site.manifest);
    fs::path packaged = Content() / "KestranyLife";
    Json career = ReadJson(packaged / "cacheEpisodeProgress.dat");
    {
        SCOPED_TRACE("career");
        CheckRecords(site, career, false);
    }
    EXPECT_EQ(career.at("currentEpisodeCode").get<int>(), 10011);
    Json special = ReadJson(packaged / "cacheSpecialEpisodeProgress.dat");
    {
        SCOPED_TRACE("special");
        CheckRecords(site, special, true);
    }
    EXPECT_EQ(special.at("currentEpisodeCode").get<int>(), 20011);
    EXPECT_GE(special.at("finalEpisodeCode").get<int>(), 1); // special houses exist
    EXPECT_TRUE(fs::exists(site.texts / "10000.csv"));
    EXPECT_TRUE(ReadJson(packaged / "cacheAlteredDecorationSlotInfo.dat").at("listAlteredSlots").is_array());
}

} // namespace
} // namespace game
