#include "engine/scene/world.h"
#include "game/framework/scene_controller.h"

#include <gtest/gtest.h>
#include <vector>

using namespace game;

namespace {

class SceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        for (auto s : {EnumSceneNames::_0_Init, EnumSceneNames::_1_Login, EnumSceneNames::_2_Lobby})
            eng::World::RegisterScene(std::string(SceneName(s)), [] {});
        auto* holder = eng::Object::Create("DoNotDestroyObjects_Init_Controller");
        holder->DontDestroyOnLoad();
        holder->Add<SceneController>();
    }
    void TearDown() override { eng::World::ResetAll(); }
    static void Step() {
        eng::World::Frame(1.0f / 60.0f);
        eng::World::EndFrame();
    }
};

TEST_F(SceneControllerTest, SwitchWalksTheStatesAndReportsTheTargetFromReset) {
    SceneController::SwitchScene(EnumSceneNames::_1_Login); // before the first frame: still carried out
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby); // dropped: a switch is under way
    Step();                                                 // Ready -> Run
    EXPECT_EQ(SceneController::ThisSceneName(), EnumSceneNames::_0_Init);
    Step(); // Run sees the request -> Reset
    Step(); // Reset: the target is current from here on
    EXPECT_EQ(SceneController::ThisSceneName(), EnumSceneNames::_1_Login);
    EXPECT_NE(eng::World::ActiveSceneName(), "_1_Login"); // the engine's scene changes when the load ends
    for (int i = 0; i < 8; ++i)
        Step();
    EXPECT_EQ(eng::World::ActiveSceneName(), "_1_Login");
    EXPECT_FALSE(SceneController::IsSwitching());
    EXPECT_EQ(SceneController::Main()->State(), SceneController::SceneState::Run);
}

TEST_F(SceneControllerTest, RequestForTheCurrentSceneOrWithoutControllerIsDropped) {
    SceneController::SwitchScene(EnumSceneNames::_0_Init);
    EXPECT_FALSE(SceneController::IsSwitching());
    SceneController::Main()->GetObject().Destroy();
    SceneController::SwitchScene(EnumSceneNames::_1_Login);
    EXPECT_FALSE(SceneController::IsActivated());
    EXPECT_EQ(SceneController::ThisSceneName(), EnumSceneNames::_0_Init);
}

TEST_F(SceneControllerTest, StoredProgressCallbackServesLaterSwitches) {
    int calls = 0;
    std::vector<float> seen;
    SceneController::SwitchScene(EnumSceneNames::_1_Login, [&](float progress) {
        ++calls;
        seen.push_back(progress);
    });
    for (int i = 0; i < 12; ++i)
        Step();
    int first = calls;
    EXPECT_GT(first, 0);
    // The load's own progress: nothing before the scene is in, all of it once it is.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1.0f);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_EQ(seen[i], 0.0f) << i;
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
    for (int i = 0; i < 12; ++i)
        Step();
    EXPECT_GT(calls, first);
}

} // namespace
