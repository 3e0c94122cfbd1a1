// The level start popup in the real lobby scene: Start slides the lobby's bars away as the
// level is entered.
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "game/framework/popup/popup_manager.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/lobby/scene/lobby_main.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace game;

TEST(LevelStartFromTheLobby, StartSlidesTheLobbysBarsAway) {
    eng::Harness h;
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLobby(h, 1, 3));
    const float atRest = UILobbyMain::Instance()->bottomObjects->Rect().anchoredPosition.y;

    auto* popup = PopupManager::Instance().ShowPopup<LevelStartPopup>("LevelStartPopup", false);
    ASSERT_NE(popup, nullptr);
    h.Run(1.0f);
    popup->OnStartLevel();
    float lowest = atRest;
    for (int frame = 0; frame < 120 && UILobbyMain::Instance(); ++frame) {
        h.Run(1.0f / 60.0f);
        if (UILobbyMain* main = UILobbyMain::Instance(); main && main->bottomObjects)
            lowest = std::min(lowest, main->bottomObjects->Rect().anchoredPosition.y);
    }
    EXPECT_LT(lowest, atRest - 20.0f) << "the bars stayed while the level started";
}
