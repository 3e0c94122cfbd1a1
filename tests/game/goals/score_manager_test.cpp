// The score stays 0; its older count-up shows tenths in single precision.
#include "engine/scene/world.h"
#include "game/goals/score_manager.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

TEST(ScoreManager, CountsUpInTenthsInSinglePrecision) {
    EXPECT_EQ(ScoreManager::ScoreStepText(1000, 250, 1), "1,025");
    EXPECT_EQ(ScoreManager::ScoreStepText(1000, 250, 10), "1,250");
    EXPECT_EQ(ScoreManager::ScoreStepText(0, 19, 3), "3"); // the whole part of 1.9
    // Past 2^24 a float has no odd numbers left.
    EXPECT_EQ(ScoreManager::ScoreStepText(16777217, 0, 1), "16,777,216");
    eng::World::ResetAll();
    ScoreManager* score = eng::Object::Create("ScoreManager")->Add<ScoreManager>();
    score->AddScore(500, nullptr, true, nullptr, false, 0);
    EXPECT_EQ(score->currentScore, 0);
    EXPECT_EQ(ClearManager::Instance()->CheckClear(), ClearManager::ClearType::None);
    eng::World::ResetAll();
}

} // namespace
