/*
 * Pins down small helpers around a level: mode names, the session id text, the move balancing
 * lookup and the lobby's booster sets. The tests share no state. Table builds a grid whose values
 * tell which row and column were read.
 */
#include "game/board/state/game_define.h"
#include "game/board/state/level_state.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(GameDefine, ModeNamesForAnalytics) {
    EXPECT_EQ(GameDefine::GetGameModeString(0), "COLLECT_MODE");
    EXPECT_EQ(GameDefine::GetGameModeString(2), "COLLECTTILE_MODE_MODE");
    EXPECT_EQ(GameDefine::GetGameModeString(3), "SPLASH_MODE");
    EXPECT_EQ(GameDefine::GetGameModeString(4), "");
    EXPECT_EQ(GameDefine::GetGameModeString(-1), "");
}

// Peers read the session id as written: minute where the month belongs, 12-hour clock.
TEST(PlayLog, SessionIdKeepsItsOddFormat) {
    // Traced: year 25, minute 05, day 07, hour 14 as 02, minute 05, second 09. In the second id
    // hour 0 becomes 12.
    EXPECT_EQ(SessionId("U", {2025, 3, 7, 14, 5, 9}), "U250507020509");
    EXPECT_EQ(SessionId("abc", {2031, 12, 31, 0, 59, 0}), "abc315931125900");
}

std::vector<DynamicBalancingData> Table(int rows) {
    std::vector<DynamicBalancingData> table;
    for (int r = 0; r < rows; ++r) {
        DynamicBalancingData row;
        for (int c = 0; c < 10; ++c)
            row.count_list.push_back(r * 100 + c);
        table.push_back(row);
    }
    return table;
}

TEST(Balancing, RowsByLevelAndColumnsByStreak) {
    auto table = Table(15);
    // Fifteen levels share a row and streaks count columns from 1: level 20 with streak 3 reads
    // row 1, column 2, which is 102, and the false argument negates it. Level 400 with streak 12
    // is held at row 14, column 9; a two-row table has no row 14, hence the 0 below.
    EXPECT_EQ(GetDynamicBalancingMoveCount(table, 20, 3, false), -102);
    EXPECT_EQ(GetDynamicBalancingMoveCount(table, 400, 12, true), 1409);
    EXPECT_EQ(GetDynamicBalancingMoveCount(table, 15, 1, true), 0);
    EXPECT_EQ(GetDynamicBalancingMoveCount(table, 16, 1, true), 100);
    EXPECT_EQ(GetDynamicBalancingMoveCount(table, 20, 0, true), 0);
    EXPECT_EQ(GetDynamicBalancingMoveCount({}, 20, 3, true), 0);
    EXPECT_EQ(GetDynamicBalancingMoveCount(Table(2), 400, 3, true), 0) << "a short table gives no change";
}

TEST(LobbyState, BoostersByIid) {
    QuillmereGlobalDataStorage storage;
    storage.AddBooster({BOOSTER_IID::TNT, false, false});
    // A second add under the same id replaces the first.
    storage.AddBooster({BOOSTER_IID::TNT, false, true});
    EXPECT_EQ(storage.NormalBoosters().size(), 1u);
    EXPECT_TRUE(storage.NormalBoosters().at(BOOSTER_IID::TNT).IsTutorial);
    storage.AddPartyTimeBooster({BOOSTER_IID::WILD, true, false});
    // Removal works on the normal set, so the party-time WILD stays.
    storage.RemoveBooster(BOOSTER_IID::WILD);
    EXPECT_TRUE(storage.HasPartyTimeBooster());
    storage.AllClearBooster();
    EXPECT_FALSE(storage.HasNormalBooster() || storage.HasPartyTimeBooster());
}

} // namespace
} // namespace game
