#include "engine/scene/world.h"
#include "game/framework/scene_controller.h"

#include <gtest/gtest.h>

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
    SceneController::SwitchScene(EnumSceneNames::_1_Login, [&](float) { ++calls; });
    for (int i = 0; i < 12; ++i)
        Step();
    int first = calls;
    EXPECT_GT(first, 0);
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
    for (int i = 0; i < 12; ++i)
        Step();
    EXPECT_GT(calls, first);
}

} // namespace
