// The status bar and its item buttons over the real per-level state and player records: the move
// counter's two forms, the add-moves count-up and the count-down on their clocks, the level
// label's terms, and what an item button shows by level, count and tutorial.
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/kit.h"
#include "engine/ui/slider.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/locale/localization_text.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/hud/ingame_top_goal.h"
#include "game/ingame_ui/hud/ui_hard_item.h"
#include "game/ingame_ui/ingame_ui_views.h"
#include "game/turn/timeline_manager.h"
#include "ingame_ui_fixture.h"

using namespace game;

namespace {

// Drives the status bar through the storage and player records and reads back the labels and marks
// it shows. The raw pointers below refer to objects made in SetUp, and nothing in this class
// deletes them.
class Hud : public ingame_ui_fixture::IngameUiTest {
protected:
    void SetUp() override {
        IngameUiTest::SetUp();
        storage = eng::Object::Create("IngameDataStorage")->Add<IngameDataStorage>();
        hud = eng::ui::Canvas({.name = "Hud"});
        main = BuildIngameHud(*hud);
        top = main->_uiTopController.Get();
    }
    // The level as the lobby chose it, started as the scene starts it.
    void Start(const LevelData& level) {
        // The order matters to a reader of the bar: the storage, which holds the move count,
        // starts before the top bar and the main view that show it. Starting again on the same bar
        // is allowed, and several tests do so to check that marks from the previous level go away.
        LobbyToLevel().loadLevelData = level;
        storage->LevelStart();
        top->LevelStart();
        main->LevelStart();
    }
    // Looks the button up by item id, skipping empty slots. It returns null when no button carries
    // the id, so the caller asserts before using it.
    UIHardItem* Button(int iid) {
        for (const auto& b : main->_uiBottomController->uIHardItems)
            if (b && b->iid() == iid) return b.Get();
        return nullptr;
    }
    // An unset reference counts as not shown, so EXPECT_FALSE(Shown(x)) also passes for a part
    // that was not built. The matching EXPECT_TRUE elsewhere proves that the part exists.
    static bool Shown(const eng::Ref<eng::Label>& l) { return l && l->GetObject().ActiveSelf(); }
    static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }

    IngameDataStorage* storage = nullptr;
    eng::Object* hud = nullptr;
    UIIngameMain* main = nullptr;
    UIIngameTopController* top = nullptr;
};

TEST_F(Hud, TheMoveCounterWarnsFromFiveAndCountsGrantedMovesUpAndDown) {
    Start(Level(8, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", ""));
    // The bar follows the assignment at once: the checks come straight after it, with no Run
    // between.
    storage->moveCount = 6;
    EXPECT_TRUE(Shown(top->txtMove));
    EXPECT_EQ(top->txtMove->Text(), "6");
    EXPECT_FALSE(Shown(top->txt5MoveForEffect));
    storage->moveCount = 5;
    EXPECT_FALSE(Shown(top->txtMove));
    ASSERT_TRUE(Shown(top->txt5MoveForEffect));
    EXPECT_EQ(top->txt5MoveForEffect->Text(), "5");

    // Three moves granted at none left: the counter rises 1, 2, 3 a quarter second apart, the
    // stars go at 0.8 s and at 1.0 s the warning form shows the real count. Sampled between ticks.
    storage->moveCount = 3;
    // The storage already holds the new total, so the effect counts up from 3 - 3 = 0 while both
    // ordinary counters are hidden.
    top->PlayAddMoveEffect(3);
    EXPECT_FALSE(Shown(top->txtMove));
    EXPECT_FALSE(Shown(top->txt5MoveForEffect));
    EXPECT_TRUE(Shown(top->FX_MovesUp_Stars));
    // About half a tick of offset. The later samples then fall at 0.38, 0.63, 0.88 and 1.13 s,
    // clear of the changes at 0.25, 0.5, 0.75 and 1.0 s.
    Run(0.13f);
    EXPECT_FALSE(Shown(top->NumMoves_MovesUp));
    for (int tick = 1; tick <= 3; ++tick) {
        Run(0.25f);
        ASSERT_TRUE(Shown(top->NumMoves_MovesUp)) << tick;
        EXPECT_EQ(top->NumMoves_MovesUp->Text(), std::to_string(tick));
    }
    EXPECT_FALSE(Shown(top->FX_MovesUp_Stars)) << "0.88 s";
    EXPECT_FALSE(Shown(top->txt5MoveForEffect));
    Run(0.25f);
    EXPECT_FALSE(Shown(top->NumMoves_MovesUp));
    ASSERT_TRUE(Shown(top->txt5MoveForEffect));
    EXPECT_EQ(top->txt5MoveForEffect->Text(), "3");

    // None granted: one tick ends it with the real count.
    top->PlayAddMoveEffect(0);
    Run(0.13f);
    EXPECT_FALSE(Shown(top->txt5MoveForEffect));
    Run(0.25f);
    EXPECT_TRUE(Shown(top->txt5MoveForEffect));
    EXPECT_FALSE(Shown(top->NumMoves_MovesUp));

    // The count-down from a shown 4 takes 0.75 s in four steps, then stops at 0.
    storage->moveCount = 4;
    // At 4 the plain label is not the form on show, but its text is still kept up to date, and the
    // count-down works on that text.
    ASSERT_EQ(top->txtMove->Text(), "4");
    top->DeCreaseMoveCountPerform();
    // Again about half a step in. One step is 0.75 / 4 = 0.1875 s, so the five samples at about
    // 0.09, 0.28, 0.47, 0.65 and 0.84 s read 4, 3, 2, 1 and 0.
    Run(0.09f);
    for (const char* shown : {"4", "3", "2", "1", "0"}) {
        EXPECT_EQ(top->txtMove->Text(), shown);
        Run(0.1875f);
    }
    Run(1.0f);
    EXPECT_EQ(top->txtMove->Text(), "0") << "no tick after 0";
}

TEST_F(Hud, TheLevelLabelIsItsTermWithTheLevelOrTheBonusTermPastTheLastLevel) {
    eng::Label* label = eng::ui::Label(hud, "Lv", {.name = "levelText"})->Get<eng::Label>();
    // Bound before Start, because starting the level is what fills the label.
    top->BindLevelLabel(*label);
    // This is a copy of the stored level, so the star points below change what Start receives and
    // not the entry in the level list.
    LevelData hard = Level(7, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", "", true);
    hard.star_point_1 = 1000;
    hard.star_point_2 = 2000;
    hard.star_point_3 = 5000;
    Start(hard);
    EXPECT_EQ(label->Text(), "Level 7");
    EXPECT_TRUE(Shown(top->bgHardLevel));
    EXPECT_FLOAT_EQ(top->score->scoreSlider->minValue, 0.0f);
    // The slider runs on past the third star point: 5000 gives a top of 6000.
    EXPECT_FLOAT_EQ(top->score->scoreSlider->maxValue, 6000.0f);

    GameOptionInfo::MaxLevel = 6; // the player stands on level 7: every level is cleared
    // Level 3 is itself below the maximum of 6, yet the bonus term appears, so the choice rests on
    // the player's own level and not on the level being played.
    Start(Level(3, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", ""));
    EXPECT_EQ(label->Text(), LocalizationText::GetText(UIIngameTopController::kExtraLevelKey));
    // The check above would also pass if the lookup handed the key back unchanged; this one rules
    // that out.
    EXPECT_NE(label->Text(), UIIngameTopController::kExtraLevelKey) << "its translation, not the key";
    EXPECT_FALSE(Shown(top->bgHardLevel));
}

TEST_F(Hud, TheBarLetsGoOfItsGoalCountsWhenTheLevelIsWon) {
    Start(Level(8, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", ""));
    storage->goalBlocks = {{"cr", 3}};
    storage->collectGoals = {{"cr", 3}};
    // Only the goal part is started again, after the two maps were replaced by hand, so that its
    // item takes up the count of 3.
    top->goal->LevelStart();
    Run(0.1f);
    UIIngameTopGoalItem* item = top->goal->_activeGoalItem.Get();
    ASSERT_TRUE(item);
    ASSERT_EQ(item->LeftCount("cr"), 3);
    // Both events go through the timeline as in play: the first must leave the count alone, the
    // second must drop it to 0.
    TimelineManager::Set(EventType::ReadyInput);
    EXPECT_EQ(item->LeftCount("cr"), 3) << "a turn is no end";
    TimelineManager::Set(EventType::GameSuccessEnd);
    EXPECT_EQ(item->LeftCount("cr"), 0);
}

TEST_F(Hud, TheItemDescriptionCardHoldsTheHammersLinesAndTheItemPictures) {
    // The card is inactive from the start, so the search is asked to include inactive objects.
    auto* card = hud->GetInChildren<UIIngameItemDescription>(true);
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->GetObject().ActiveSelf()) << "nothing opens it";
    ASSERT_TRUE(card->txtItemIcon && card->txtItemName && card->txtItemDesc);
    EXPECT_EQ(card->txtItemIcon->SpriteName(), "item_hammer");
    EXPECT_EQ(card->icons,
              (std::vector<std::string>{"item_hammer", "item_shovel", "item_dart", "item_bomb"}));
    // The term keys say Punch_Gun although the picture is the hammer's, so a search for "hammer"
    // does not find these texts.
    EXPECT_EQ(card->txtItemName->Text(), LocalizationText::GetText("Ingame_Item_Punch_Gun_Title"));
    EXPECT_EQ(card->txtItemDesc->Text(), LocalizationText::GetText("Ingame_Item_Punch_Gun_Explain"));
}

TEST_F(Hud, AnItemButtonShowsItsLockCountBuyOrFreeMark) {
    using S = INGAME_HARD_ITEM_UI_STATE;
    struct Case {
        int gid, count;
        bool tutorial;
        bool lock, badge, text, plus, free;
        S state;
        const char* what;
    } cases[] = {
        {5, 3, false, true, false, false, false, false, S::LOCK, "levels 1 to 5 lock it"},
        {5, 0, true, true, false, false, false, true, S::LOCK, "locked, in its tutorial"},
        {6, 3, false, false, true, true, false, false, S::USE, "owned"},
        {6, 0, false, false, true, false, true, false, S::BUY, "none owned: the buy mark"},
        {6, 0, true, false, false, true, false, true, S::USE, "its tutorial: free"},
    };
    // The fixture gives item 2 an unlock level of 6, which puts the rows for level 5 on the locked
    // side and those for level 6 on the open side.
    UIHardItem* hammer = Button(2);
    ASSERT_NE(hammer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Own(2, c.count);
        Start(Level(c.gid, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", ""));
        // Tutorial mode is set after Start, on a button already laid out for the level, and must
        // override a count of 0 without lifting the lock.
        if (c.tutorial) hammer->SetTutorialMode(nullptr);
        EXPECT_EQ(Shown(hammer->lockCoverObject), c.lock);
        EXPECT_EQ(Shown(hammer->countObject), c.badge);
        // The text and plus columns are compared only for rows with a badge; for the locked rows
        // they state no expectation.
        if (c.badge) {
            EXPECT_EQ(Shown(hammer->txtCount), c.text);
            EXPECT_EQ(Shown(hammer->iconPlus), c.plus);
        }
        EXPECT_EQ(Shown(hammer->iconFree), c.free);
        EXPECT_EQ(hammer->State(), c.state);
        if (c.text && !c.tutorial) EXPECT_EQ(hammer->txtCount->Text(), std::to_string(c.count));
        // The same button serves every row, so tutorial mode is ended here before the next row
        // starts.
        hammer->UseCompleteTutorial();
    }

    // The last one used: the record's count turns the badge to the buy mark at once.
    Own(2, 1);
    Start(Level(9, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", ""));
    ASSERT_EQ(hammer->State(), S::USE);
    // Own writes the field directly, whereas this goes through the player record, and the button
    // follows from 1 to 0 without a new Start.
    user().UpdateItemCount(2, -1);
    EXPECT_EQ(hammer->State(), S::BUY);
    EXPECT_TRUE(Shown(hammer->iconPlus));
    EXPECT_FALSE(Shown(hammer->txtCount));
}

} // namespace
