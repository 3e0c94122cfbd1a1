// The option popup's quit, pressed on the title screen while the title still waits for its start
// button: the rest of that frame runs the title's readiness check, which asks the managers, so
// the quit must go out only between frames.
#include "app/app_setup.h"
#include "engine/app/app.h"
#include "engine/app/harness.h"
#include "engine/net/http_client.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/scenes/login_scene.h"
#include "game/services/options/option_popup.h"

#include <gtest/gtest.h>

using namespace game;

TEST(QuitFromTitle, TheOptionQuitIsSentAfterTheFrameThatPressedIt) {
    eng::Harness h;
    eng::HttpClient::Shared().SetOffline(true);
    app::RegisterScenes();
    eng::World::LoadScene("_0_Init");
    ASSERT_TRUE(h.RunUntil(
        [] {
            auto* login = eng::World::FindActive<LoginScene>();
            return SceneController::ThisSceneName() == EnumSceneNames::_1_Login && login &&
                   !login->IsLoginStarted();
        },
        10.0f));

    // As the back key does on the title after a restart.
    PopupManager::Instance().ShowPopup("OptionPopup", true);
    eng::Button* quit = nullptr;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            auto* popup = eng::World::FindActive<OptionPopup>();
            eng::Object* button = popup ? popup->GetObject().FindDeep("Quit") : nullptr;
            quit = button ? button->GetInChildren<eng::Button>() : nullptr;
            return quit && quit->IsInteractable() && !popup->IsPlayingIn();
        },
        5.0f));

    h.Tap(quit->GetObject());
    h.Step(); // the press, then the title's readiness check, in one frame
    EXPECT_FALSE(eng::World::IsQuitting()) << "the quit was sent inside the frame";
    EXPECT_TRUE(eng::App::TakeQuitFromGame()) << "the quit press asked for no quit";
    eng::World::SendQuit(); // as the loop does between frames
    EXPECT_TRUE(eng::World::IsQuitting());
    eng::HttpClient::Shared().SetOffline(false);
}
