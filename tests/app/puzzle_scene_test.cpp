// Level 1 as packaged, in the real puzzle scene: it reveals, opens for input, and swaps played by
// dragging on the screen (its tutorial's first) take it to its result.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/goals/level_result_checker.h"
#include "game/input/hint_manager.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/net/data/game_info.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <gtest/gtest.h>
#include <string>

using namespace game;

namespace {

bool ReadyForInput() {
    return TimelineManager::Is(EventType::ReadyInput) && !PopupManager::Instance().GetActivePopup();
}

std::string ActivePopup() {
    PopupBase* p = PopupManager::Instance().GetActivePopup();
    return p ? p->GetObject().Name() : std::string();
}

bool Ended() {
    return LevelResultChecker::currentResult != CURRENT_LEVEL_RESULT::DEFAULT ||
           ActivePopup().find("Fail") != std::string::npos;
}

TEST(PuzzleScene, LevelOnePlaysThroughTouchesToItsResult) {
    eng::Harness h;
    app::RegisterScenes();
    DataManager::Instance()->InitAllData();
    GameOptionInfo::InitGameOption(DataManager::GameInfo()->optionList);
    BuildLoadingBlocker();
    UILoadingBlocker::Instance()->ShowGameEnterEffect();
    const int sessionPlays = GameGlobalData::sessionPlayCount;
    eng::World::LoadScene("Ingame_LandScape");

    ASSERT_TRUE(h.RunUntil(ReadyForInput, 30.0f)) << "the board never opened for input";
    EXPECT_EQ(GameGlobalData::NowPlayLevel, 1);
    EXPECT_EQ(GameGlobalData::sessionPlayCount, sessionPlays + 1);
    MoveManager* moves = InScene<MoveManager>();
    ASSERT_TRUE(moves);
    const int movesAtStart = moves->moveCount;
    ASSERT_GT(movesAtStart, 0);
    // Drawn too, so that a missing picture is reported.
    ASSERT_TRUE(h.Capture((h.Folder() / "start.png").string()));

    // The player's swaps: the tutorial's own while it asks for one, else a move the hint finds.
    TutorialManager* tutorial = InScene<TutorialManager>();
    auto blockAt = [](DataPos c) -> eng::Object* {
        HexaObject* b = GlobalDataManager::Instance()->SelectBlock(c.x, c.y);
        return b ? &b->GetObject() : nullptr;
    };
    int swaps = 0, steps = 0;
    while (!Ended() && swaps < movesAtStart + 5) {
        const bool shown = tutorial && tutorial->IsOverlayShown();
        if (shown && !tutorial->isSwapAction) {
            ASSERT_LT(++steps, 10) << "the tutorial never let go";
            h.Run(TutorialManager::kNextButtonDelay + 0.1f);
            ASSERT_TRUE(tutorial->NextButtonObj);
            h.Tap(*tutorial->NextButtonObj);
            h.Run(0.5f);
            continue;
        }
        eng::Object *from = nullptr, *to = nullptr;
        if (shown) {
            ASSERT_GE(tutorial->movePos.size(), 2u);
            from = blockAt(tutorial->movePos[0]);
            to = blockAt(tutorial->movePos[1]);
        } else {
            HintManager* hints = InScene<HintManager>();
            ASSERT_TRUE(hints);
            HintManagerLink::nowHintList = {};
            hints->CheckAllHint();
            const HintList& hint = HintManagerLink::nowHintList;
            ASSERT_TRUE(hint.isSet && hint.moveBlock && hint.targetBlock) << "a settled board with no move";
            from = &hint.moveBlock->GetObject();
            to = &hint.targetBlock->GetObject();
        }
        ASSERT_TRUE(from && to);
        const int before = moves->moveCount;
        h.Drag(eng::Harness::ScreenPointOf(*from), eng::Harness::ScreenPointOf(*to));
        ++swaps;
        ASSERT_TRUE(h.RunUntil([&] { return moves->moveCount < before || Ended(); }, 5.0f))
            << "swap " << swaps << " spent no move";
        ASSERT_TRUE(h.RunUntil([] { return ReadyForInput() || Ended(); }, 60.0f))
            << "swap " << swaps << " never settled";
    }
    ASSERT_TRUE(Ended()) << "still playing after " << swaps << " swaps";
    const int movesLeft = moves->moveCount;
    if (LevelResultChecker::currentResult == CURRENT_LEVEL_RESULT::SUCCESS) {
        ASSERT_TRUE(h.RunUntil(
            [] {
                LevelResultChecker* r = LevelResultChecker::Find();
                return r && r->popUpLevelSuccess && r->popUpLevelSuccess->ActiveSelf();
            },
            5.0f))
            << "the success screen never showed";
        // Difficulty 0 pays 60, and three or more moves left reach the cap of half as much again.
        if (movesLeft >= 3) EXPECT_EQ(IngameDataStorage::Instance()->totalCoin, 90);
    } else {
        EXPECT_NE(ActivePopup().find("Fail"), std::string::npos) << ActivePopup();
    }
    h.Run(1.0f);
    ASSERT_TRUE(h.Capture((h.Folder() / "end.png").string()));
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

} // namespace
