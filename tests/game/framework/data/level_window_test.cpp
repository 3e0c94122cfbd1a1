/*
 * Checks how the cached window of levels is trimmed, renewed and refilled. A table of cases drives
 * PrepareRenewal, which drops unwanted levels from the list and answers with the range to request,
 * or with nothing. The second test plays replies into OnCompleteLoadNewLevels, which needs an
 * earlier PrepareRenewal on the same container to know the list it fills. Small helpers build runs
 * of levels and reduce them to gid numbers for comparison.
 */
#include "engine/scene/world.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/log.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace game;

namespace {

std::vector<LevelData> Levels(int from, int to) {
    std::vector<LevelData> list;
    for (int gid = from; gid <= to; ++gid) {
        LevelData level;
        level.gid = gid;
        list.push_back(level);
    }
    return list;
}

std::vector<int> Gids(const std::vector<LevelData>& list) {
    std::vector<int> gids;
    for (auto& l : list)
        gids.push_back(l.gid);
    return gids;
}

// Both ends are included, so Range(10, 50) holds 41 numbers. If to is more than one below from,
// the negative size turns into a huge unsigned count and the vector throws.
std::vector<int> Range(int from, int to) {
    std::vector<int> r(to - from + 1);
    std::iota(r.begin(), r.end(), from);
    return r;
}

// The range a renewal asks for, from the window it finds.
TEST(LevelWindowTest, RenewalTrimsTheWindowAndAsksForWhatIsMissing) {
    // Rows are filled by position, and the four ints in a row would swap without a complaint, so
    // the field order and the rows must change together.
    struct Case {
        const char* what;
        std::vector<LevelData> cached;
        int cachedVersion, serverVersion, current, maxLevel;
        std::optional<std::pair<int, int>> asked;
        std::vector<int> kept;
    };
    // With the player at level 10, a full window is the 300 levels 10 to 309. A short one is asked
    // for again from its last level, 50 rather than 51, so the reply overlaps by one. An emptied
    // list asks for 10 to 310. At the last level the range lies below the player, 1000 - 300 =
    // 700, and it starts at 0 when the game is shorter than that, as with 120.
    const Case cases[] = {
        {"empty cache", {}, 1, 1, 10, 1000, std::pair{10, 310}, {}},
        {"window short", Levels(10, 50), 1, 1, 10, 1000, std::pair{50, 309}, Range(10, 50)},
        {"levels behind the player go", Levels(5, 50), 1, 1, 10, 1000, std::pair{50, 309}, Range(10, 50)},
        {"a full window asks nothing", Levels(10, 309), 1, 1, 10, 1000, std::nullopt, Range(10, 309)},
        {"a newer version empties it", Levels(10, 50), 1, 2, 10, 1000, std::pair{10, 310}, {}},
        {"an older server version keeps it", Levels(10, 50), 3, 2, 10, 1000, std::pair{50, 309},
         Range(10, 50)},
        {"at the last level: the 300 below",
         Levels(700, 1000),
         1,
         1,
         1000,
         1000,
         std::pair{700, 1000},
         {1000}},
        {"a short game at its last level", {}, 1, 1, 120, 120, std::pair{0, 120}, {}},
        {"the player past the list's end", Levels(1, 5), 1, 1, 8, 8, std::pair{0, 8}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameLevelDataContainer container;
        container.levelDataList = c.cached;
        container.currentLevelDataVersion = c.cachedVersion;
        EXPECT_EQ(container.PrepareRenewal(c.serverVersion, c.current, c.maxLevel), c.asked);
        EXPECT_EQ(Gids(container.levelDataList), c.kept);
    }
}

TEST(LevelWindowTest, RepliesSpliceInAtTheirFirstLevelAndAFailureChangesOnlyTheVersion) {
    eng::World::ResetAll();
    std::vector<std::string> errors;
    int listener =
        SharedLog::AddListener([&errors](LogLevel level, const std::string& text, const std::string&) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
    GameLevelDataContainer container;
    container.levelDataList = Levels(10, 50);
    container.currentLevelDataVersion = 1;

    // No window check yet: the updater knows no list.
    auto reply = Levels(50, 60);
    container.OnCompleteLoadNewLevels(&reply, 2);
    EXPECT_EQ(Gids(container.levelDataList), Range(10, 50));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("There is no level data"), std::string::npos);

    // The failed reply above has already raised the stored version to 2. Were it still 1, this
    // call would see a newer server version and empty the list, and the splice below would leave
    // 50 to 60 instead of 10 to 60.
    ASSERT_TRUE(container.PrepareRenewal(2, 10, 1000));
    container.OnCompleteLoadNewLevels(&reply, 2);
    EXPECT_EQ(Gids(container.levelDataList), Range(10, 60)); // 50 replaced, not doubled
    EXPECT_EQ(container.currentLevelDataVersion, 2);

    container.OnCompleteLoadNewLevels(nullptr, 3);
    EXPECT_EQ(Gids(container.levelDataList), Range(10, 60));
    EXPECT_EQ(container.currentLevelDataVersion, 3);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("There is no new level data"), std::string::npos);

    // At the last level the reply is appended behind the level kept at the front.
    GameLevelDataContainer last;
    last.levelDataList = Levels(700, 1000);
    last.currentLevelDataVersion = 1;
    ASSERT_TRUE(last.PrepareRenewal(1, 1000, 1000));
    auto window = Levels(700, 1000);
    last.OnCompleteLoadNewLevels(&window, 1);
    // Trimming left just level 1000, and the reply starts at 700, which is not in the list. So
    // 1000 stands both first and last, 302 entries in all.
    std::vector<int> expected{1000};
    for (int gid : Range(700, 1000))
        expected.push_back(gid);
    EXPECT_EQ(Gids(last.levelDataList), expected);
    // The front of this list is 1000, so the lowest level cannot be read off the first entry.
    EXPECT_EQ(last.minLevelStored(), 700);
    EXPECT_EQ(last.maxLevelStored(), 1000);
    EXPECT_EQ(GameLevelDataContainer().minLevelStored(), -1);

    // A copy has an updater of its own, so a reply never lands in the other's list.
    GameLevelDataContainer copy = container;
    copy.OnCompleteLoadNewLevels(&reply, 3);
    EXPECT_EQ(Gids(container.levelDataList), Range(10, 60));
    // The listener holds a reference to the local errors, so it must go before the test returns.
    SharedLog::RemoveListener(listener);
    eng::World::ResetAll();
}

} // namespace
