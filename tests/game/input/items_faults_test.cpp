// Items and the level flow where they meet the scene's edges: a cut on empty paper that meets
// the last goal, an item still firing when the scene goes, a click on an item button within a
// single frame, and the tutorial flag on a level of several boards.
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/turn/game_play.h"
#include "input_fixture.h"

namespace game::test {
namespace {

class ItemEdges : public InputTest {
protected:
    GlobalDataManager* Flags() { return GlobalDataManager::Instance(); }
    void RunGame(float seconds) { RunReal(seconds / 1.3f); }
};

TEST_F(ItemEdges, ScissorsOnEmptyPaperThatMeetTheLastGoalWinAtOnce) {
    Board(". G B Y O\n  B Y O R G\nG B Y O R\n", {{{0, 0}, TileType::Sand_Tile_Lv1}});
    GiveItems(6, 1);
    bar->UseItem(6);
    ASSERT_EQ(input->fakeBlocks.size(), 1u) << "the empty paper cell gets a touch target";
    TapCell(0, 0);
    ASSERT_TRUE(input->isItemActive);
    goalsMet = true;
    RunGame(2.0f);
    EXPECT_TRUE(destroyed.empty()) << "nothing but the paper is cut";
    EXPECT_NE(GGD::INGAME_STATE, GGD::FINALE) << "decided only when the cut ends";
    RunGame(0.5f);
    EXPECT_FALSE(GGD::isUseInGameItem);
    EXPECT_EQ(GGD::INGAME_STATE, GGD::FINALE) << "no turn is played after an item, so the item decides";
}

TEST_F(ItemEdges, AnItemFiringWhenTheSceneGoesDoesNothingMore) {
    Board("R  G  B  Y  O\n  B  Y  O  R  G\nG  B  Y  O  R\n");
    GiveItems(2, 1);
    bar->UseItem(2);
    TapCell(2, 2);
    ASSERT_TRUE(input->isItemActive);
    input->GetObject().Destroy();
    Frame();
    RunGame(3.0f);
    EXPECT_TRUE(destroyed.empty()) << "the hammer's hit outlived its scene";
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(UIManager::ItemCount(2), 1);
}

TEST_F(ItemEdges, AQuickClickThatDownsAndLiftsInOneFrameArmsTheHammer) {
    Board("R  G  B  Y  O\n  B  Y  O  R  G\nG  B  Y  O  R\n");
    GiveItems(2, 1);
    eng::Object* canvas = eng::ui::Canvas({.name = "Bar"});
    eng::Object* hammer = eng::ui::Button(
        canvas, "", {.sprite = "ui_button_round_blue_normal", .size = {160, 160}, .pos = {0, -250}});
    hammer->Get<eng::Button>()->onClick.Add(bar->ItemButtonAction(2));
    Frame();
    eng::Input::InjectTap(eng::Harness::ScreenPointOf(*hammer));
    Frame();
    EXPECT_TRUE(Flags()->isPunchGunButton) << "the click's own release cancelled the item";
    EXPECT_TRUE(GGD::isUseInGameItem);
    EXPECT_FALSE(input->ItemFingerAniObject) << "the click is the button's, not the start of a drag";
    // The next touch aims it.
    Down(2, 2);
    Up(2, 2);
    EXPECT_TRUE(input->isItemActive);
}

TEST_F(ItemEdges, ALevelOfSeveralBoardsMarksItsTutorialFinishedWhenNoStepIsLeft) {
    Board("R  G  B  Y  O\n  B  Y  O  R  G\nG  B  Y  O  R\n");
    GamePlay* play = GamePlay::Instance();
    Frame(); // the scene's start runs; no level record is loaded here
    play->subLevelCount = 1;
    GGD::INGAME_STATE = GGD::GAME_PLAY;
    // Each board, the first and a later one, asks its own rows.
    for (int shown : {0, 1}) {
        SCOPED_TRACE("board " + std::to_string(shown));
        flow->showedSubLevelCount = shown;
        GGD::isTutorialFinished = false; // a tutorial ran, here or on a level left before
        TimelineManager::Set(EventType::None);
        Frame();
        TimelineManager::Set(EventType::ReadyInput);
        Frame();
        EXPECT_TRUE(GGD::isTutorialFinished) << "the start boosters wait on this flag";
    }
}

} // namespace
} // namespace game::test
