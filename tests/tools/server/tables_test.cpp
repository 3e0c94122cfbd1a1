/*
 * Checks that the shipped tables load, that the two files packed from them carry what a first
 * start reads, and that item ids decode as expected. The first test runs a round trip: it loads
 * the assets, writes the packaged files to a temporary folder, parses them back and compares them
 * with literals and with the loaded tables. The second needs no tables, since decoding works on
 * the number alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "arithmetic.h"
#include "tables.h"

namespace srv::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened leaves the text empty, so the trouble only shows when that text is
// parsed.
Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// The shipped tables, as packed into the files the game starts from.
TEST(ServerTables, PackagedFilesHoldWhatAFirstStartNeeds) {
    Tables tables;
    std::string error;
    ASSERT_TRUE(tables.Load(GABLEMOOR_ASSETS_DIR, error)) << error;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("gablemoor-pack-" + std::to_string(::getpid()));
    ASSERT_TRUE(tables.WritePackagedFiles(dir, error)) << error;
    Json user = ReadJson(dir / "cacheUserInfo.dat");
    Json spec = ReadJson(dir / "cacheGameInfo.dat");
    // Both documents are in memory by now, so the folder can go before the checks, whatever their
    // outcome.
    fs::remove_all(dir);

    EXPECT_EQ(user["myInfo"]["tv_uid"], "");
    EXPECT_EQ(user["myInfo"]["current_game_level"], 1);
    EXPECT_EQ(user["myInfo"]["avgPayPrice"], "0.00");
    std::set<int> items;
    for (const auto& item : user["myInfo"]["myItemList"])
        items.insert(item["iid"].get<int>());
    EXPECT_EQ(items, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(user["tutorialProgressList"], Json::array({1}));
    EXPECT_EQ(user["tutorialIngameProgressList"], Json::array({16, 17, 18, 19, 20, 21, 22}));
    for (const auto& [key, value] : user["lifeData"].items())
        EXPECT_EQ(value, 0) << key;

    // The first slot of the first episode is affordable before any level pays.
    EXPECT_GE(user["myInfo"]["coin"].get<int>(), tables.SlotPrice(1001101));

    std::set<int> oids;
    for (const auto& option : spec["optionList"])
        oids.insert(option["oid"].get<int>());
    for (int oid : {1, 4, 5, 6, 7, 8, 11, 12, 14, 15})
        EXPECT_TRUE(oids.count(oid)) << oid;
    // Option 4 holds an episode's code rather than a count, so it has to resolve in the episode
    // table.
    EXPECT_NE(tables.Episode(tables.Option(4)), nullptr) << "the final episode must exist";
    EXPECT_TRUE(spec["localOption"]["Option_BGM"].get<bool>());
    EXPECT_TRUE(spec["localOption"]["Option_SFX"].get<bool>());
    std::set<int> described;
    for (const auto& row : spec["itemInfoDesc"])
        described.insert(row["iid"].get<int>());
    // Comparing sets catches an item without a description as well as a description without an
    // item; repeated rows would go unnoticed.
    EXPECT_EQ(described, items);
    for (const char* key : {"gameMoveFail", "gameMoveSuccess"}) {
        ASSERT_EQ(spec[key].size(), 15u) << key;
        for (const auto& row : spec[key])
            EXPECT_EQ(row["count_list"].size(), 10u) << key;
    }
    // Sorted by key, gameMoveFail would come before localOption, so this also relies on Json
    // keeping the order of the file.
    EXPECT_EQ(spec.begin().key(), "localOption");
}

TEST(ServerTables, ItemIdsDecodeIntoEpisodeSlotAndDesign) {
    struct Case {
        int itemId;
        int code, slotIndex, design;
    };
    const Case cases[] = {
        {10011 * 1000 + 2 * 10 + 0 + 11, 10011, 2, 0},
        {(10011 * 100 + 3) * 10 + 2, 10011, 2, 1},
        {(20011 * 100 + 1) * 10 + 1, 20011, 0, 0},
        {(2002 * 10 + 3) * 1000 + 13, 20023, 0, 2},
    };
    for (const Case& c : cases) {
        auto choice = DecodeItemId(c.itemId);
        ASSERT_TRUE(choice) << c.itemId;
        EXPECT_EQ(choice->episodeCode, c.code) << c.itemId;
        EXPECT_EQ(choice->slotIndex, c.slotIndex) << c.itemId;
        EXPECT_EQ(choice->design, c.design) << c.itemId;
    }
    // 1001100 * 10 + 1 is 10011001, whose tail 001 lies below the lowest valid tail, 011.
    for (int bad : {0, -5, 100110100, 1001100 * 10 + 1, 99 * 1000 + 11}) {
        EXPECT_FALSE(DecodeItemId(bad)) << bad;
    }
}

} // namespace
} // namespace srv::test
