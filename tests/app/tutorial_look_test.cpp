// Pictures of every tutorial step of the packaged levels, in the real puzzle scene with the
// packaged tables and texts, at the narrowest and the widest screen. Next steps are moved on with
// Next; a step that waits for a swap or an item ends the level's pictures once it has been taken.
// The PNGs land in the test's temporary folder (or in $GABLEMOOR_SHOTS) for a look.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/input/tutorial/tutorial_play_popup.h"
#include "game/input/ui_manager.h"
#include "game/net/data/user_info.h"
#include "game/turn/timeline_manager.h"
#include "support/shot_path.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace game;

using test_support::ShotPath;

struct Shape {
    const char* name;
    int w, h;
};

// The puzzle scene of a packaged level, as the lobby opens it, for a player who has reached it.
void OpenLevel(int gid) {
    app::RegisterScenes();
    LocalizationText::Init();
    DataManager::Instance()->InitAllData();
    GameOptionInfo::InitGameOption(DataManager::GameInfo()->optionList);
    DataManager::MyInfo()->current_game_level = gid;
    auto& list = DataManager::Instance()->gameLevelData->levelDataList;
    auto level = std::find_if(list.begin(), list.end(), [gid](const LevelData& l) { return l.gid == gid; });
    ASSERT_NE(level, list.end());
    LobbyToLevel().loadLevelData = *level;
    GameGlobalData::NowPlayLevel = gid;
    BuildLoadingBlocker();
    if (auto* blocker = eng::World::FindActive<UILoadingBlocker>()) blocker->ShowGameEnterEffect();
    eng::World::LoadScene("Ingame_LandScape");
}

class TutorialLook : public ::testing::TestWithParam<Shape> {};

TEST_P(TutorialLook, EveryStepOfThePackagedLevels) {
    std::set<int> levels;
    {
        eng::Harness probe;
        DataManager::Instance()->InitAllData();
        for (const auto& row : DataManager::GameInfo()->tutorialIngameList)
            if (row.location == 0) levels.insert(row.gid);
    }
    ASSERT_FALSE(levels.empty());
    int shots = 0;
    for (int gid : levels) {
        SCOPED_TRACE(gid);
        eng::Harness harness({.width = GetParam().w, .height = GetParam().h});
        OpenLevel(gid);
        auto shown = [] {
            auto* m = eng::World::FindActive<TutorialManager>();
            return m && m->IsOverlayShown();
        };
        ASSERT_TRUE(harness.RunUntil(shown, 8.0f)) << "level " << gid << " shows no step";
        for (int step = 0; step < 8 && shown(); ++step) {
            auto* m = eng::World::FindActive<TutorialManager>();
            harness.Run(1.6f); // Next appears, the finger has looped once
            ASSERT_TRUE(m->desText);
            EXPECT_FALSE(m->desText->Text().empty())
                << "step " << m->currentTutorial->order << " has no text";
            std::string name = "tutorial_" + std::to_string(gid) + "_" +
                               std::to_string(m->currentTutorial->order) + "_" + GetParam().name;
            ASSERT_TRUE(harness.Capture(ShotPath(name)));
            eng::Object* dark = eng::World::FindObject("BlockBlocker");
            EXPECT_TRUE(dark && dark->ActiveSelf()) << name << ": the board is not darkened";
            ++shots;
            if (int item = m->currentTutorial->item_index; item > 0) {
                // The item button, as the player presses it: its target step follows.
                if (auto* bar = eng::World::FindActive<UIManager>()) bar->UseItem(item == 15 ? 6 : item);
                harness.Step(2);
                continue;
            }
            if (m->currentTutorial->is_action != 0) {
                // The swap, dragged as the player does; the next step comes with the next turn.
                auto screen = [](DataPos c) {
                    glm::vec2 p = ObjectUtils::GetPos(c.x, c.y);
                    return eng::Camera::Main()->WorldToScreen({p.x, p.y + 0.03f});
                };
                if (m->movePos.size() == 1) {
                    // An item's target: held there for a few frames.
                    int order = m->currentTutorial->order;
                    harness.Drag(screen(m->movePos[0]), screen(m->movePos[0]), 4);
                    auto moved = [&] {
                        return !shown() || (m->currentTutorial && m->currentTutorial->order != order);
                    };
                    ASSERT_TRUE(harness.RunUntil(moved, 3.0f)) << name << ": the target was refused";
                    if (shown()) continue;
                    break;
                }
                if (m->movePos.size() < 2) break;
                harness.Drag(screen(m->movePos[0]), screen(m->movePos[1]));
                ASSERT_TRUE(harness.RunUntil([&] { return !shown(); }, 1.0f))
                    << name << ": the swap was refused";
                if (!harness.RunUntil(shown, 8.0f)) break;
                continue;
            }
            m->CLoseNextStep();
            harness.Step(2);
        }
        for (const std::string& e : harness.Errors())
            // The pogo path's effect is not built yet; it has nothing to do with the tutorial.
            if (e.find("FX_BallPoolRoad") == std::string::npos) ADD_FAILURE() << "level " << gid << ": " << e;
    }
    EXPECT_GE(shots, static_cast<int>(levels.size()));
}

TEST_P(TutorialLook, TheExplanationPages) {
    eng::Harness harness({.width = GetParam().w, .height = GetParam().h});
    OpenLevel(9);
    auto stepShown = [] {
        auto* m = eng::World::FindActive<TutorialManager>();
        return m && m->IsOverlayShown();
    };
    ASSERT_TRUE(harness.RunUntil(stepShown, 8.0f));
    eng::World::FindActive<TutorialManager>()->SkipButton();
    harness.Run(0.5f);
    TutorialPlayPopup* popup = TutorialPlayPopup::Instance();
    ASSERT_NE(popup, nullptr);
    for (int idx = 1; idx <= 6; ++idx) {
        popup->tutoIDX = idx;
        if (auto* bar = eng::World::FindActive<UIManager>()) bar->ClickObstacleTutorialButton();
        harness.Run(1.0f);
        ASSERT_TRUE(popup->Switch->ActiveSelf()) << idx;
        std::string name = "explanation_" + std::to_string(idx) + "_" + GetParam().name;
        ASSERT_TRUE(harness.Capture(ShotPath(name)));
        if (idx == 6) {
            popup->CLickNextTutoButton();
            harness.Run(0.5f);
            ASSERT_TRUE(harness.Capture(ShotPath(name + "_sliding")));
            harness.Run(0.8f);
            ASSERT_TRUE(harness.Capture(ShotPath(name + "_cushion")));
        }
        popup->Close();
        harness.Run(0.3f);
        EXPECT_FALSE(popup->Switch->ActiveSelf());
    }
    for (const std::string& e : harness.Errors())
        ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialLook,
                         ::testing::Values(Shape{"4x3", 1024, 768}, Shape{"20x9", 1600, 720}),
                         [](const auto& info) {
                             return std::string(info.param.name) == "4x3" ? "Narrow" : "Wide";
                         });

} // namespace
