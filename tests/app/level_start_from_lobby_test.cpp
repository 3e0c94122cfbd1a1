// The level start popup in the real lobby scene: Start slides the lobby's bars away as the
// level is entered, and a hidden bottom bar leaves nothing of itself on screen.
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/render/graphic.h"
#include "engine/render/screen.h"
#include "game/framework/popup/popup_manager.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/lobby/scene/lobby_main.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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

// The bars slide away while the story or a design choice shows: hidden, no part of the bottom bar
// (the level tag on the start button included) stands above the screen's bottom edge.
TEST(LevelStartFromTheLobby, AHiddenBottomBarIsWhollyOffScreen) {
    for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1400, 630}}) {
        SCOPED_TRACE(w);
        eng::Harness h({.width = w, .height = hgt});
        ASSERT_NO_FATAL_FAILURE(app_test::EnterLobby(h, 1, 3));
        UILobbyMain* main = UILobbyMain::Instance();
        ASSERT_TRUE(main && main->bottomObjects);
        auto drawn = [&] {
            std::vector<eng::Graphic*> out;
            std::vector<eng::GraphicEntry> all;
            eng::CollectGraphics(all);
            for (const auto& e : all)
                for (const eng::Object* o = &e.graphic->GetObject(); o; o = o->Parent())
                    if (o == main->bottomObjects.Get()) {
                        if (e.graphic->IsActiveAndEnabled() && e.graphic->EffectiveAlpha() > 0.0f)
                            out.push_back(e.graphic);
                        break;
                    }
            return out;
        };
        ASSERT_FALSE(drawn().empty());
        auto top = [](const eng::Graphic& g) { // screen y grows downwards
            float y = 1e9f;
            for (glm::vec2 p : g.ScreenQuad())
                y = std::min(y, p.y);
            return y;
        };
        const float bottomEdge = static_cast<float>(eng::Screen::Height());
        float restTop = 1e9f;
        for (eng::Graphic* g : drawn())
            restTop = std::min(restTop, top(*g));
        EXPECT_LT(restTop, bottomEdge) << "the bar is not on screen at rest";
        UILobbyMain::HideBars();
        h.Run(1.0f);
        for (eng::Graphic* g : drawn())
            EXPECT_GE(top(*g), bottomEdge - 0.5f) << g->GetObject().Name() << " peeks above the bottom edge";
    }
}
