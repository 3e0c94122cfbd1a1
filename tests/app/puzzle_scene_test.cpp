// Level 1 as packaged, in the real puzzle scene: it reveals, opens for input, and swaps played by
// dragging on the screen (its tutorial's first) take it to its result, whose buttons come a
// second after the praise.
#include "app/app_setup.h"
#include "engine/app/harness.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/board/level/level_data.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/log.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/popups/level_success.h"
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

// Both halves are needed: the timeline can read ReadyInput while a popup still stands over the
// board.
bool ReadyForInput() {
    return TimelineManager::Is(EventType::ReadyInput) && !PopupManager::Instance().GetActivePopup();
}

// With no popup in front this gives an empty string, so callers can search the name without a null
// check.
std::string ActivePopup() {
    PopupBase* p = PopupManager::Instance().GetActivePopup();
    return p ? p->GetObject().Name() : std::string();
}

// A failed level may show only as a popup with Fail in its name while currentResult is still
// DEFAULT, so either sign ends play.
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
    // The count is static and may already hold plays from earlier tests in the same process, so
    // the check below compares against this start value.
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
    // Looks the block up afresh for each swap, because swaps and matches change which block stands
    // on a cell. An empty cell gives null, which the assertion before the drag catches.
    auto blockAt = [](DataPos c) -> eng::Object* {
        HexaObject* b = GlobalDataManager::Instance()->SelectBlock(c.x, c.y);
        return b ? &b->GetObject() : nullptr;
    };
    int swaps = 0, steps = 0;
    // Bounds a level that never ends: with 20 moves at the start, the loop gives up after 25
    // swaps. Tutorial pages do not count as swaps and have their own limit, where the tenth page
    // fails the test.
    while (!Ended() && swaps < movesAtStart + 5) {
        const bool shown = tutorial && tutorial->IsOverlayShown();
        if (shown && !tutorial->isSwapAction) {
            ASSERT_LT(++steps, 10) << "the tutorial never let go";
            // The page's button comes after a delay, so the tap waits slightly longer than that.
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
            // The list is static, so it is emptied first; otherwise a hint left from an earlier
            // turn could pass for the result of this search.
            HintManagerLink::nowHintList = game::HintList{};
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
        // Waits for the move to be spent before waiting for the board to settle. Right after the
        // drag the board may still read as ready, and the second wait alone would then return at
        // once, before the swap had played.
        ASSERT_TRUE(h.RunUntil([&] { return moves->moveCount < before || Ended(); }, 5.0f))
            << "swap " << swaps << " spent no move";
        ASSERT_TRUE(h.RunUntil([] { return ReadyForInput() || Ended(); }, 60.0f))
            << "swap " << swaps << " never settled";
    }
    ASSERT_TRUE(Ended()) << "still playing after " << swaps << " swaps";
    // Read before the success screen runs, as the coin check below depends on the moves left when
    // the level ended.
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
        // After the count the praise, and a second later the buttons: OK and the doubling offers.
        auto* success = LevelResultChecker::Find()->popUpLevelSuccess->Get<PopUpLevelSuccess>();
        ASSERT_TRUE(success && success->txtGreat && success->buttonPanel);
        // The wait ends on the frame the praise appears, and the one-second timing below is
        // measured from there.
        ASSERT_TRUE(h.RunUntil([&] { return success->txtGreat->ActiveInHierarchy(); }, 8.0f))
            << "the count never ended in the praise";
        // The two runs bracket the second: at 0.9 the buttons must still be hidden, and at 1.1
        // they must show.
        h.Run(0.9f);
        EXPECT_FALSE(success->buttonPanel->ActiveSelf()) << "the buttons came before their second";
        h.Run(0.2f);
        ASSERT_TRUE(success->buttonPanel->ActiveInHierarchy()) << "no buttons a second after the praise";
        for (const char* name : {"OK", "JewelDouble"}) {
            eng::Object* b = success->buttonPanel->FindDeep(name);
            ASSERT_TRUE(b) << name;
            EXPECT_TRUE(b->ActiveInHierarchy()) << name;
            const glm::vec2 at = eng::Harness::ScreenPointOf(*b);
            // Being active is not enough, since a panel can be active yet placed outside the
            // screen; the button's point has to lie strictly inside it.
            EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < eng::Screen::Width() && at.y < eng::Screen::Height())
                << name << " off screen";
        }
    } else {
        EXPECT_NE(ActivePopup().find("Fail"), std::string::npos) << ActivePopup();
    }
    h.Run(1.0f);
    ASSERT_TRUE(h.Capture((h.Folder() / "end.png").string()));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

// A wooden block with hit points its pictures do not reach: the level is not built at all and the
// player is taken back to the lobby, with the record's fault logged.
TEST(PuzzleScene, ARecordThatIndexesNoPictureLeavesForTheLobby) {
    eng::Harness h;
    app::RegisterScenes();
    DataManager::Instance()->InitAllData();
    GameOptionInfo::InitGameOption(DataManager::GameInfo()->optionList);
    std::shared_ptr<LevelData> record = DataManager::LevelData()->GetLevelData(1);
    ASSERT_TRUE(record);
    BlockDataObject lego;
    lego.blockType = BlockType::Blank;
    lego.obstacleType = ObstacleType::Lego;
    lego.obstacleLayerType = ObstacleLayerType::None;
    // The log listener below searches for this same number, so the two have to change together.
    lego.modeIndex = 9;
    lego.positionX = 2;
    lego.positionY = 4;
    // Appended behind the separator, so the level's own blocks stay and the added one is parsed as
    // one more entry.
    record->block_data += DataParsingManager::SEPARATOR_WITH_DROPBLOCKS + lego.Serialize();
    DataManager::LevelData()->lastDownloadedLevelData = record; // as a level fetched from the server
    eng::Object* holder = eng::Object::Create("SceneControllerHolder");
    // The controller has to outlive the load of the puzzle scene, because the return to the lobby
    // is another scene switch.
    holder->DontDestroyOnLoad();
    holder->Add<SceneController>();
    bool logged = false;
    int listener =
        SharedLog::AddListener([&logged](LogLevel level, const std::string& text, const std::string&) {
            // Keeps an earlier match, so later log lines cannot reset it; the line must be an
            // error and name the bad index.
            logged = logged || (level == LogLevel::Error && text.find("modeIndex 9") != std::string::npos);
        });
    BuildLoadingBlocker();
    UILoadingBlocker::Instance()->ShowGameEnterEffect();
    eng::World::LoadScene("Ingame_LandScape");

    // The lobby can already be the active scene while the switch is still finishing, so both
    // conditions are awaited.
    ASSERT_TRUE(h.RunUntil(
        [] { return eng::World::ActiveSceneName() == "_2_Lobby" && !SceneController::IsSwitching(); }, 30.0f))
        << "still in " << eng::World::ActiveSceneName();
    // The listener holds a reference to the local flag, so it must be gone before the test
    // returns.
    SharedLog::RemoveListener(listener);
    EXPECT_TRUE(logged) << "the record's fault was not logged";
}

} // namespace
