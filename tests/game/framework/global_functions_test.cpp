/*
 * Checks the helpers that build episode and slot codes, asset file names, time and amount strings,
 * and the address of an episode's text file. The first test needs no set-up, while the second
 * resets the world around itself because the address is put together from shared holder fields.
 */
#include "game/framework/game_state.h"
#include "game/framework/global_functions.h"

#include "engine/scene/world.h"

#include <gtest/gtest.h>

using namespace game;

TEST(GlobalFunctions, CodesAndNames) {
    EXPECT_EQ(GlobalFunctions::GetEpisodeCode(1, 1), 10011);
    // Episode 2000 gives 10000 + 2000 * 10 + 1 = 30001; from 2001 on the 10000 is left out, giving
    // 20011.
    EXPECT_EQ(GlobalFunctions::GetEpisodeCode(2000, 1), 30001);
    EXPECT_EQ(GlobalFunctions::GetEpisodeCode(2001, 1), 20011);
    EXPECT_EQ(GlobalFunctions::GetSlotItemCode(1, 1, 1, 0), 10000000 + 10000 + 1000 + 10 + 0 + 11);
    // The slot id here is 1001105; its last two digits are dropped to get the episode code.
    EXPECT_EQ(GlobalFunctions::GetEpisodeCodeFromSlotID(10011 * 100 + 5), 10011);
    EXPECT_EQ(GlobalFunctions::GetEpisodeAssetFileName(7, 2), "episodedata007-2");
    EXPECT_EQ(GlobalFunctions::GetEpisodeAssetFileName(1234, 1), "episodedata1234-1");
    EXPECT_EQ(GlobalFunctions::GetSpecialEpisodeAssetFileName(2001, 1), "episodedata2001-1");
}

TEST(GlobalFunctions, TimeStringsAndAddresses) {
    eng::World::ResetAll();
    EXPECT_EQ(GlobalFunctions::GetTimeString(0), "00:00");
    EXPECT_EQ(GlobalFunctions::GetTimeString(59), "00:59");
    EXPECT_EQ(GlobalFunctions::GetTimeString(3600), "01:00:00");
    // 90061 seconds: hours run past 24 and are not turned into days.
    EXPECT_EQ(GlobalFunctions::GetTimeString(25 * 3600 + 61), "25:01:01");
    EXPECT_EQ(GlobalFunctions::GetAmountWithComma(1234567), "1,234,567");
    // An exact half goes to the even neighbour, so 10.5 gives 10 and 11.5 gives 12.
    EXPECT_EQ(GlobalFunctions::ToUnixTime(10.5), 10);
    EXPECT_EQ(GlobalFunctions::ToUnixTime(11.5), 12);
    DefineValues::S3URL = "http://127.0.0.1:8931/Gablemoor/";
    GameOptionInfo::Language_ver = 3;
    EXPECT_EQ(GlobalFunctions::GetEpisodeTextURI(10011),
              "http://127.0.0.1:8931/Gablemoor/episode_data/Language/Real/3/10011.csv");
    eng::World::ResetAll();
}
