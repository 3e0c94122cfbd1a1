// A level's start in the real puzzle scene: the per-level state starts once with the moves that a
// losing streak adds, the sub-boards stay in view, and the start ad's +3 moves fly through their
// bend point to the counter.
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/fx/bezier_move_tween.h"
#include "game/framework/log.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/turn/game_manager.h"
#include "game/turn/game_play.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"
#include "support/shot_path.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace game;

namespace {

using test_support::ShotPath;

TEST(LevelStartScene, ALosingStreaksExtraMovesArePlayedAndTheLevelStartsOnce) {
    eng::Harness h;
    int starts = 0;
    const int listener = SharedLog::AddListener([&](LogLevel, const std::string& line, const std::string&) {
        if (line.find("원래 무브 카운트") != std::string::npos)
            ++starts; // the start's line of the record's count
    });
    app_test::LoadPlayer(1);
    DataManager::StatisticInfo()->current_level_fail_count = 3;
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, 1));
    IngameDataStorage* storage = IngameDataStorage::Instance();
    ASSERT_TRUE(storage && storage->loadedLevelData);
    const int extra = DataManager::GameInfo()->GetDynamicBalancingMoveCount(1, 3, true);
    ASSERT_GT(extra, 0);
    EXPECT_EQ(storage->moveCount.Value(), storage->loadedLevelData->move + extra);
    MoveManager* moves = InScene<MoveManager>();
    ASSERT_TRUE(moves);
    EXPECT_EQ(moves->moveCount, storage->moveCount.Value()) << "the counter plays the balanced count";
    SharedLog::RemoveListener(listener);
    EXPECT_EQ(starts, 1);
}

class SubBoards : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SubBoards, StayShownAfterTheReveal) {
    const int gid = 18; // the shipped level with a second board
    eng::Harness h({.width = GetParam().first, .height = GetParam().second});
    app_test::LoadPlayer(gid);
    LobbyToLevel().loadSubLevelData = DataManager::LevelData()->GetSubLevelData(gid);
    ASSERT_FALSE(LobbyToLevel().loadSubLevelData.empty());
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, gid));
    GameManager* flow = InScene<GameManager>();
    ASSERT_TRUE(flow);
    ASSERT_FALSE(flow->SubBlocks.empty());
    eng::Camera* camera = eng::Camera::Main();
    ASSERT_TRUE(camera);
    for (std::size_t k = 0; k < flow->SubBlocks.size(); ++k) {
        ASSERT_TRUE(flow->SubBlocks[k] && k < flow->SubTiles.size() && flow->SubTiles[k]);
        const bool shown = flow->SubTiles[k]->ActiveSelf();
        EXPECT_EQ(flow->SubBlocks[k]->ActiveSelf(), shown);
        // On a 4:3 screen the waiting board lies beyond the camera and stays shown; wherever it
        // is shown, none of its cells is on the screen.
        if (GetParam().first * 3 == GetParam().second * 4) EXPECT_TRUE(shown) << "sub-board " << k;
        if (!shown) continue;
        const eng::Object& tiles = *flow->SubTiles[k];
        for (std::size_t i = 0; i < tiles.ChildCount(); ++i)
            EXPECT_GT(camera->WorldToScreen(glm::vec2(tiles.Child(i)->Position())).x,
                      static_cast<float>(GetParam().first))
                << "a cell of the waiting board is on the screen";
    }
    EXPECT_TRUE(h.Capture(ShotPath("level18_sub_boards_" + std::to_string(GetParam().first) + "x" +
                                   std::to_string(GetParam().second))));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SubBoards,
                         ::testing::Values(std::pair{1440, 1080}, std::pair{1920, 1080},
                                           std::pair{2400, 1080}));

TEST(LevelStartScene, TheStartAdsMovesFlyThroughTheirBendPoint) {
    eng::Harness h;
    app_test::LoadPlayer(15); // no tutorial holds the grant back
    LobbyToLevel().ShownAdd3moveRewardAD = true;
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, 15));
    BezierMoveTween* flight = nullptr;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            for (auto* m : eng::World::FindAllActive<BezierMoveTween>())
                if (m->GetObject().Name().find("FX_IngameItem3Move") != std::string::npos) flight = m;
            return flight != nullptr;
        },
        2.0f));
    MoveManager* moves = InScene<MoveManager>();
    ASSERT_TRUE(moves && moves->MoveCountText);
    const glm::vec3 to = moves->MoveCountText->GetObject().Position();
    const glm::vec3 bend = BezierControlPoint(glm::vec3(0.0f), to, 3.0f, 0.5f, true);
    eng::Ref<eng::Object> fx(&flight->GetObject());
    float nearest = 1e9f;
    for (int frame = 0; frame < 120 && fx && fx->ActiveInHierarchy(); ++frame) {
        nearest = std::min(nearest, glm::distance(glm::vec2(fx->Position()), glm::vec2(bend)));
        h.Step();
    }
    // A curve that only leans towards the point stays a good way off it (half its offset).
    EXPECT_LT(nearest, 0.3f);
}

// The item description card is part of the puzzle scene's bar, closed; shown, it reads as a card
// of the game (the picture is for a look).
TEST(LevelStartScene, TheItemDescriptionCardIsPlacedInTheBar) {
    eng::Harness h;
    app_test::LoadPlayer(15);
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, 15));
    std::vector<UIIngameItemDescription*> cards;
    for (auto* main : eng::World::FindAllActive<UIIngameMain>())
        if (auto* card = main->GetObject().GetInChildren<UIIngameItemDescription>(true))
            cards.push_back(card);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_FALSE(cards[0]->GetObject().ActiveSelf());
    cards[0]->GetObject().SetActive(true);
    h.Run(0.2f);
    EXPECT_TRUE(h.Capture(ShotPath("item_description_card")));
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

} // namespace
