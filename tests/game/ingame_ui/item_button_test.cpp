// The item buttons of the bottom bar as they show themselves, and the goal display's
// subscription, which must end with the display.
#include "engine/render/label.h"
#include "engine/ui/kit.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/scene_controller.h"
#include "game/framework/signals.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/hud/ingame_top_goal.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/ingame_ui/ingame_ui_links.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/net/data/user_info.h"
#include "game/services/options/option_popup_view.h"
#include "game/turn/game_manager.h"
#include "game/turn/timeline_manager.h"
#include "ingame_ui_fixture.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

using State = INGAME_HARD_ITEM_UI_STATE;

class ItemButton : public ingame_ui_fixture::IngameUiTest {
protected:
    // The bottom bar's button for `iid`, in a level of `gid`.
    UIHardItem* Button(int iid, int gid) {
        auto* storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
        LevelData level;
        level.gid = gid;
        storage->loadedLevelData = level;
        eng::Object* hud = eng::ui::Canvas({.name = "Hud"});
        UIIngameMain* main = BuildIngameHud(*hud);
        for (const auto& b : main->_uiBottomController->uIHardItems)
            if (b && b->iid() == iid) return b.Get();
        return nullptr;
    }
    static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }
    static bool Shown(const eng::Ref<eng::Label>& l) { return l && l->GetObject().ActiveSelf(); }
};

// The lock follows the level alone; on an open button every count the record pushes redraws it.
TEST_F(ItemButton, TheLevelLocksTheButtonAndTheRecordsCountRedrawsAnOpenOne) {
    struct Case {
        int gid;
        bool locked;
    };
    for (Case c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.gid);
        Own(2, 3);
        UIHardItem* hammer = Button(2, c.gid);
        ASSERT_NE(hammer, nullptr);
        hammer->LevelStart();
        EXPECT_EQ(Shown(hammer->lockCoverObject), c.locked);
        EXPECT_EQ(Shown(hammer->countObject), !c.locked);
        if (c.locked) {
            EXPECT_EQ(hammer->State(), State::LOCK);
            user().UpdateItemCount(2, -3);
            EXPECT_EQ(hammer->State(), State::LOCK) << "locked until the next level start";
            EXPECT_FALSE(Shown(hammer->countObject));
            continue;
        }
        EXPECT_EQ(hammer->State(), State::USE);
        EXPECT_TRUE(Shown(hammer->txtCount));
        EXPECT_EQ(hammer->txtCount->Text(), "3");
        EXPECT_FALSE(Shown(hammer->iconPlus));
        user().UpdateItemCount(2, -3); // the last one used
        EXPECT_EQ(hammer->State(), State::BUY);
        EXPECT_TRUE(Shown(hammer->iconPlus));
        EXPECT_FALSE(Shown(hammer->txtCount));
        user().UpdateItemCount(2, 2); // bought again
        EXPECT_EQ(hammer->State(), State::USE);
        EXPECT_EQ(hammer->txtCount->Text(), "2");
    }
}

// In tutorial mode the free mark stands in for the badge and none owned counts as owned; leaving
// it brings the buy mark back. Leaving twice, or cancelling, changes nothing more.
TEST_F(ItemButton, TutorialModeShowsTheFreeMarkUntilItIsLeft) {
    Own(3, 0);
    UIHardItem* shovel = Button(3, 8);
    ASSERT_NE(shovel, nullptr);
    shovel->LevelStart();
    ASSERT_EQ(shovel->State(), State::BUY);
    shovel->SetTutorialMode(nullptr);
    EXPECT_TRUE(shovel->isTutorialOn);
    EXPECT_TRUE(Shown(shovel->iconFree));
    EXPECT_FALSE(Shown(shovel->countObject));
    EXPECT_EQ(shovel->State(), State::USE);
    EXPECT_FALSE(Shown(shovel->iconPlus));

    shovel->UseCompleteTutorial();
    EXPECT_FALSE(shovel->isTutorialOn);
    EXPECT_FALSE(Shown(shovel->iconFree));
    EXPECT_TRUE(Shown(shovel->countObject));
    EXPECT_EQ(shovel->State(), State::BUY);
    EXPECT_TRUE(Shown(shovel->iconPlus));
    shovel->UseCompleteTutorial();
    EXPECT_EQ(shovel->State(), State::BUY);

    if (shovel->selectedEffect) shovel->selectedEffect->SetActive(true);
    shovel->UseCancel();
    EXPECT_FALSE(Shown(shovel->selectedEffect));
    EXPECT_EQ(shovel->State(), State::BUY);
    EXPECT_FALSE(Shown(shovel->iconFree));
}

// A button may be selected only while the board waits for input with no turn check running and
// no item armed; arming itself is the item bar's, which the scene binds to the same tap.
TEST_F(ItemButton, ItCanBeSelectedOnlyWhileTheBoardWaitsForInput) {
    eng::Object::Create("TimelineManager")->Add<TimelineManager>();
    Own(5, 1);
    UIHardItem* bomb = Button(5, 8);
    ASSERT_NE(bomb, nullptr);
    bomb->LevelStart();
    struct Case {
        EventType phase;
        bool checkingTurn, itemArmed, selectable;
    };
    const Case cases[] = {
        {EventType::ReadyInput, false, false, true},
        {EventType::ReadyInput, true, false, false},
        {EventType::ReadyInput, false, true, false},
        {EventType::CheckMatch_End, false, false, false},
    };
    for (const Case& c : cases) {
        TimelineManager::Set(c.phase);
        GameGlobalData::isCheckingTurn = c.checkingTurn;
        GameGlobalData::isUseInGameItem = c.itemArmed;
        EXPECT_EQ(bomb->CanSelect(), c.selectable);
    }
    GameGlobalData::isCheckingTurn = GameGlobalData::isUseInGameItem = false;
}

// The puzzle scene keeps this display hidden, so it is never woken and its destruction hook
// never runs: its subscription must still not outlive it, or every level adds one for good.
TEST_F(ItemButton, TheGoalDisplaysSubscriptionEndsWithItShownOrHidden) {
    auto* storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
    storage->goalBlocks = {{"br", 10}};
    storage->collectGoals = storage->goalBlocks;
    for (bool shown : {true, false}) {
        eng::Object* hud = eng::ui::Canvas({.name = "Hud"});
        hud->SetActive(shown);
        UIIngameTopGoal* goal = BuildTopGoal(*hud);
        std::weak_ptr<const eng::Liveness> token = goal->Token();
        goal->LevelStart();
        eng::Object::Destroy(hud);
        Run(0.1f);
        // The next level's display signs up in its turn.
        eng::Object* next = eng::ui::Canvas({.name = "NextHud"});
        BuildTopGoal(*next)->LevelStart();
        EXPECT_TRUE(token.expired()) << (shown ? "shown" : "hidden")
                                     << ": a listener of the goal signal still holds the destroyed display";
        eng::Object::Destroy(next);
        Run(0.1f);
    }
}

} // namespace

namespace {

using Pause = ItemButton;

// The pause button opens the in-game options only while the board waits for input; their quit
// switches to the lobby.
TEST_F(Pause, ThePauseButtonOpensTheOptionsOnlyWhileTheBoardWaitsForInput) {
    eng::Object::Create("TimelineManager")->Add<TimelineManager>();
    GameManager* flow = eng::Object::Create("GameManager")->Add<GameManager>();
    struct Case {
        EventType phase;
        bool checkingTurn, itemArmed, opens;
    };
    const Case cases[] = {
        {EventType::ReadyInput, true, false, false},
        {EventType::ReadyInput, false, true, false},
        {EventType::CheckMatch_End, false, false, false},
        {EventType::ReadyInput, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        TimelineManager::Set(c.phase);
        GameGlobalData::isCheckingTurn = c.checkingTurn;
        GameGlobalData::isUseInGameItem = c.itemArmed;
        flow->BtnPause();
        Run(1.0f);
        PopupBase* open = Popups().GetActivePopup();
        EXPECT_EQ(open != nullptr, c.opens);
        if (open) EXPECT_EQ(open->Name(), "IngameOptionPopUp");
    }
    GameGlobalData::isCheckingTurn = GameGlobalData::isUseInGameItem = false;

    ASSERT_FALSE(SceneController::IsSwitching());
    flow->GameOptionQuit();
    EXPECT_TRUE(SceneController::IsSwitching());
    Run(3.0f);
    EXPECT_EQ(SceneController::ThisSceneName(), EnumSceneNames::_2_Lobby);
}

} // namespace
