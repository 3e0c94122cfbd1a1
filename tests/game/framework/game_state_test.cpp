/*
 * Exercises the process-wide holders of game options, defined values and global data through their
 * static fields. The fixture resets the world before and after each case, so a value written by
 * one test cannot reach the next. The cases cover how an option list is applied, what the reset
 * restores, which server path an episode type gets, and the device id, which is read from the
 * platform once and then kept until a reset.
 */
#include "engine/scene/world.h"
#include "game/framework/game_state.h"
#include "platform/device.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override { eng::World::ResetAll(); }
    void TearDown() override { eng::World::ResetAll(); }
};

TEST_F(GameStateTest, OptionsApplyInOrderIgnoreUnknownAndKeepValuesOnBadText) {
    EXPECT_EQ(GameOptionInfo::MaxLevel, 0);
    EXPECT_FALSE(GameOptionInfo::Ad_interstitial_on);
    // Pairs are applied front to back, so code 6 is first "0" and ends as "2", which counts as on.
    // The "6x" comes after "60" and is refused whole, not read as 6.
    GameOptionInfo::InitGameOption({{6, "0"}, {6, "2"}, {1, "60"}, {13, "5"}, {99, "7"}, {1, "6x"}, {5, ""}});
    EXPECT_TRUE(GameOptionInfo::Ad_interstitial_on);
    EXPECT_EQ(GameOptionInfo::MaxLevel, 60); // "6x" is no decimal integer: the field keeps its value
    EXPECT_EQ(GameOptionInfo::GameLevelVersion, 0);
    GameOptionInfo::InitGameOption({{4, "10031"}});
    EXPECT_EQ(GameOptionInfo::MaxLevel, 60); // missing from the list: unchanged
    EXPECT_EQ(GameOptionInfo::FinalEpisodeCode, 10031);
}

// The holders live for the whole process; between tests the reset puts each field back, however
// it was written (not only through the option list).
TEST_F(GameStateTest, TheResetPutsEveryHolderBackToItsStart) {
    GameOptionInfo::MaxLevel = 1000;
    GameOptionInfo::Piggy_on = true;
    DefineValues::CanvasScaleFactor = 2.5f;
    GameGlobalData::GAME_MODE = GameGlobalData::GAME_TILE;
    GameGlobalData::bunny_move_probability = "1:100";
    GameGlobalData::randomColorList.push_back(ColorType::Red);
    GameGlobalData::tamselFeelingDescCount[2] = 3;
    platform::Device::SetUniqueId("before");
    // This read matters: it makes the holder keep "before", so the check after the reset proves
    // that the kept id was dropped.
    ASSERT_EQ(DefineValues::DeviceUniqueID(), "before");

    eng::World::ResetAll();
    EXPECT_EQ(GameOptionInfo::MaxLevel, 0);
    EXPECT_FALSE(GameOptionInfo::Piggy_on);
    EXPECT_EQ(DefineValues::CanvasScaleFactor, 1.0f);
    EXPECT_EQ(GameGlobalData::GAME_MODE, -1);
    EXPECT_EQ(GameGlobalData::bunny_move_probability.Value(), "1:50_2:50");
    EXPECT_TRUE(GameGlobalData::randomColorList.empty());
    EXPECT_EQ(GameGlobalData::tamselFeelingDescCount[2], 0);
    platform::Device::SetUniqueId("after");
    EXPECT_EQ(DefineValues::DeviceUniqueID(), "after") << "the device id is read again";
}

TEST_F(GameStateTest, EpisodePathsByType) {
    EXPECT_STREQ(DefineValues::GetEpisodeSaveURI(EPISODE_TYPE::CAREER), "/episode/save");
    EXPECT_STREQ(DefineValues::GetEpisodeSaveURI(EPISODE_TYPE::SPECIAL), "/episode_special/save");
    // The number 7 cast into the enum still gets a usable path, the special one.
    EXPECT_STREQ(DefineValues::GetEpisodeSaveURI(static_cast<EPISODE_TYPE>(7)), "/episode_special/save");
    EXPECT_STREQ(DefineValues::GetEpisodePrologueURI(EPISODE_TYPE::CAREER), "/logs/set_prologue");
}

TEST_F(GameStateTest, DeviceIdIsReadOnceAndKept) {
    platform::Device::SetUniqueId("first");
    // Held as a string of its own, so the later comparison is with the first answer.
    const std::string id = DefineValues::DeviceUniqueID();
    platform::Device::SetUniqueId("second");
    EXPECT_EQ(DefineValues::DeviceUniqueID(), id);
    platform::Device::Reset();
}

} // namespace
