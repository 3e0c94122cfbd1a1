/*
 * Follows a level's moves from the lobby record through LevelStart into an observable counter, and
 * from there into a statistics row. The world is reset around the test because the storage is
 * reached through a static instance.
 */
#include "game/board/live/ingame_data_storage.h"

#include "engine/scene/world.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class IngameDataStorageTest : public ::testing::Test {
protected:
    void SetUp() override { eng::World::ResetAll(); }
    void TearDown() override { eng::World::ResetAll(); }
};

TEST_F(IngameDataStorageTest, MovesNotifyOnChangeOnlyAndANewObserverHearsTheCurrentValue) {
    auto* storage = eng::Object::Create("Level")->Add<IngameDataStorage>();
    ASSERT_EQ(IngameDataStorage::Instance(), storage);
    LevelData level;
    level.gid = 12;
    level.move = 25;
    level.game_mode = 1;
    LobbyToLevel().loadLevelData = level;
    std::vector<int> heard;
    // Subscribing calls back at once with the current value, here 0 because the level has not
    // started. That is the first entry expected below.
    storage->moveCount.Subscribe(*storage, [&heard](int n) { heard.push_back(n); });
    storage->LevelStart(); // no streak: exactly the record's moves
    // The counter already holds 25, so this assignment reaches no observer.
    storage->moveCount = 25;
    storage->moveCount = 24;
    EXPECT_EQ(heard, (std::vector<int>{0, 25, 24}));
    std::vector<int> late;
    storage->moveCount.Subscribe(*storage, [&late](int n) { late.push_back(n); });
    EXPECT_EQ(late, (std::vector<int>{24}));
    EXPECT_EQ(storage->currentGameModeID, 1);
    EXPECT_EQ(storage->GetCurrentGoalRemainCount(), 0);
    // Pinned before the save so that the row's date is predictable.
    eng::Time::SetWallClock([] { return 1'700'000'000.0; });
    storage->SaveBigqueryData(BIGQUERY_ACTION::LEVEL_START);
    ASSERT_EQ(storage->BigQueriesDatas().size(), 1u);
    const IngamePlayDataBigQuery& row = storage->BigQueriesDatas()[0];
    EXPECT_EQ(row.gid, 12);
    EXPECT_EQ(row.move, 24);
    EXPECT_EQ(row.action, -1);
    EXPECT_FALSE(row.t_1.has_value());
    EXPECT_EQ(row.date, "11/14/23 22:13:20"); // UTC, in the user's date form (the tests' "C" locale)
}

} // namespace
