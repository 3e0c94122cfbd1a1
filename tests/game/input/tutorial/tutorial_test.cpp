// The scripted tutorial steps over a live board: the turn flow asks for a step at every
// ReadyInput, the touch input lets only the step's cells act, Next and the player's action move
// the steps on, and item steps hand out one free item on its target.
#include "../input_fixture.h"
#include "engine/render/canvas.h"
#include "engine/scene/pool.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/locale/localization_text.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/input/tutorial/tutorial_play_popup.h"
#include "game/net/data/game_info.h"

namespace game::test {
namespace {

// No swap on this board makes a match, so a swap swaps back and the board stays as drawn.
constexpr std::string_view kBoard = "R  G  B  Y  O\n"
                                    "  B  Y  O  R  G\n"
                                    "G  B  Y  O  R\n"
                                    "  Y  O  R  G  B\n"
                                    "B  Y  O  R  G\n";

TutorialInfo_Json Step(int gid, int order, std::string move = "", int action = 0, int item = 0) {
    TutorialInfo_Json row;
    row.gid = gid;
    row.order = order;
    row.text_key = "Common_Next";
    row.move_position = move;
    row.coordination = move;
    row.is_action = action;
    row.item_index = item;
    return row;
}

class Tutorial : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        CreateGamePools(*eng::Object::Create("Pools"), {});
        DataManager::Instance()->gameInfo = std::make_shared<GameInfoContainer>();
        eng::Object* canvas = eng::ui::Canvas({.name = "TutorialCanvas"});
        PlaceTutorialManager(*eng::World::FindObject("Managers"), canvas);
        tutorial = InScene<TutorialManager>();
        GGD::NowPlayLevel = 9;
        DataManager::Instance()->userInfoContainer->myInfo.current_game_level = 9;
    }
    void Rows(std::vector<TutorialInfo_Json> rows) { DataManager::GameInfo()->tutorialIngameList = rows; }
    // The board opens for input again, as after a turn.
    void NextTurn() {
        TimelineManager::Set(EventType::None);
        Frame();
        TimelineManager::Set(EventType::ReadyInput);
        Frame();
    }
    void Settle() {
        ASSERT_TRUE(harness->RunUntil([] { return Phase() == EventType::ReadyInput; }, 3.0f));
    }
    TutorialManager* tutorial = nullptr;
};

TEST_F(Tutorial, ASwapStepTakesOnlyItsCellsThenTheNextStepWaitsForNext) {
    Rows({Step(9, 1, "1_2^1_3", 1), Step(9, 2), Step(8, 1)});
    Board(kBoard);
    Frame(); // the flow reads the phase in its frame
    ASSERT_TRUE(tutorial->IsOverlayShown());
    EXPECT_TRUE(GGD::isTutorial);
    EXPECT_FALSE(GGD::isTutorialFinished);
    EXPECT_EQ(tutorial->currentOrderId, 2);
    EXPECT_EQ(At(1, 2)->GetObject().Position().z, -70.0f) << "the step's cells stand over the dark";

    // Outside the named cells nothing moves.
    HexaObject* outside = At(2, 0);
    Down(2, 0);
    Move(2, 2);
    Up(2, 2);
    EXPECT_EQ(At(2, 0), outside);
    EXPECT_TRUE(tutorial->IsOverlayShown());

    HexaObject* dragged = At(1, 2);
    Down(1, 2);
    Move(1, 3);
    EXPECT_FALSE(tutorial->IsOverlayShown()) << "the swap closes the step";
    EXPECT_FALSE(GGD::isTutorial);
    EXPECT_EQ(moves->lastConvertDstPos, (DataPos{1, 3}));
    Up(1, 3);
    Settle();
    EXPECT_EQ(At(1, 2), dragged) << "the missed swap went back";
    EXPECT_EQ(dragged->GetObject().Position().z, 0.0f) << "the lifted cells are back in the board";

    // The next ReadyInput shows step 2, which only Next ends.
    ASSERT_TRUE(tutorial->IsOverlayShown());
    EXPECT_EQ(tutorial->currentTutorial->order, 2);
    EXPECT_FALSE(tutorial->NextButtonImage->ActiveSelf()) << "Next shows after a moment";
    RunReal(1.5f);
    EXPECT_TRUE(tutorial->NextButtonImage->ActiveSelf());
    Down(1, 2);
    Move(1, 3);
    Up(1, 3);
    EXPECT_EQ(At(1, 2), dragged) << "a Next step lets nothing be swapped";
    tutorial->CLoseNextStep();
    EXPECT_FALSE(tutorial->IsOverlayShown());

    // Done: later turns find no step, and the flow marks the tutorial finished.
    NextTurn();
    EXPECT_FALSE(tutorial->IsOverlayShown());
    EXPECT_TRUE(GGD::isTutorialFinished);
    EXPECT_FALSE(GGD::isTutorial);
    Down(1, 2);
    Move(1, 3);
    EXPECT_EQ(moves->lastConvertDstPos, (DataPos{1, 3})) << "free play again";
}

TEST_F(Tutorial, StepsRunStrictlyByNumberAndTheFirstOfTwinRowsWins) {
    TutorialInfo_Json twin = Step(9, 2);
    twin.text_key = "Common_OK";
    Rows({Step(9, 1), Step(9, 2), twin, Step(9, 4)});
    Board(kBoard);
    Frame(); // the flow reads the phase in its frame
    EXPECT_EQ(tutorial->currentTutorial->order, 1);
    tutorial->CLoseNextStep();
    ASSERT_TRUE(tutorial->currentTutorial);
    EXPECT_EQ(tutorial->currentTutorial->text_key, "Common_Next");
    tutorial->CLoseNextStep();
    EXPECT_FALSE(tutorial->currentTutorial) << "step 3 is missing, so step 4 never comes";
    EXPECT_FALSE(tutorial->IsOverlayShown());
    EXPECT_FALSE(tutorial->CheckInGameTutotrial(9));
}

TEST_F(Tutorial, AnItemStepGivesOneFreeUseOnItsTarget) {
    TutorialInfo_Json button = Step(9, 1, "", 1, 2);
    button.start_block_point = "1_2";
    button.arrow_index = 1; // its arrow stands beside the pointer and must not stay behind
    Rows({button, Step(9, 2, "2_2", 1)});
    // The hammer's button, where the bar's row put it.
    eng::Object* hammer = eng::Object::Create("Item_item_hammer");
    hammer->SetPosition({1.25f, -4.7f, 0.0f});
    bar->slots[0].ItemButton = hammer->Add<eng::Button>();
    Board(kBoard);
    Frame(); // the flow reads the phase in its frame
    EXPECT_EQ(tutorial->itemTutoIndex, 2);
    EXPECT_TRUE(GGD::isPunchGunTutorial);
    EXPECT_FALSE(GGD::isNetGunTutorial);
    ASSERT_TRUE(tutorial->IconMove);
    EXPECT_FLOAT_EQ(tutorial->IconMove->Position().x, 1.25f) << "the pointer stands over the hammer";
    EXPECT_EQ(eng::Pools::Find(PoolNames::GAME_UI)->IdleCount("Icon_Move1"), 0u) << "the step's arrow shows";

    bar->UseItem(2); // none owned: the step's item is free
    ASSERT_TRUE(tutorial->currentTutorial);
    EXPECT_EQ(tutorial->currentTutorial->order, 2);
    EXPECT_TRUE(GlobalDataManager::Instance()->isPunchGunButton);
    HexaObject* elsewhere = At(3, 0);
    Down(3, 0);
    Up(3, 0);
    EXPECT_EQ(At(3, 0), elsewhere);
    EXPECT_TRUE(tutorial->IsOverlayShown()) << "the hammer waits for its target";
    Down(2, 2);
    Up(2, 2);
    RunReal(3.0f);
    EXPECT_FALSE(tutorial->IsOverlayShown());
    ASSERT_FALSE(destroyed.empty());
    EXPECT_EQ(destroyed.front(), (std::vector<DataPos>{{2, 2}}));
    EXPECT_TRUE(sent.empty()) << "a tutorial use is not charged";
    eng::Pool* icons = eng::Pools::Find(PoolNames::GAME_UI);
    EXPECT_EQ(icons->IdleCount("Icon_Move1"), 1u) << "the arrow went back";
    EXPECT_EQ(icons->IdleCount("Icon_Arrow"), 1u) << "the pointer went back";
}

TEST_F(Tutorial, ABoomerangCellHoldsUntilAStepWithoutOne) {
    TutorialInfo_Json aimed = Step(9, 1);
    aimed.boomerang_coord = "3_4";
    TutorialInfo_Json bad = Step(9, 2);
    bad.boomerang_coord = "3";
    Rows({aimed, bad, Step(9, 3)});
    Board(kBoard);
    Frame();
    EXPECT_TRUE(tutorial->isBoomerang);
    EXPECT_EQ(tutorial->bmData, (DataPos{3, 4}));
    tutorial->CLoseNextStep();
    EXPECT_TRUE(tutorial->isBoomerang);
    EXPECT_EQ(tutorial->bmData, (DataPos{3, 4})) << "a cell that is not two parts keeps the last";
    tutorial->CLoseNextStep();
    EXPECT_FALSE(tutorial->isBoomerang);
}

TEST_F(Tutorial, AnItemStepOnAnotherLevelSkipsTheWholeTutorialOfThePlay) {
    DataManager::Instance()->userInfoContainer->myInfo.current_game_level = 12; // a replay of 9
    Rows({Step(9, 1), Step(9, 2, "", 1, 2), Step(9, 3)});
    Board(kBoard);
    Frame(); // the flow reads the phase in its frame
    EXPECT_TRUE(tutorial->IsOverlayShown());
    tutorial->CLoseNextStep();
    EXPECT_TRUE(tutorial->isSkip);
    EXPECT_FALSE(tutorial->IsOverlayShown());
    EXPECT_FALSE(GGD::isTutorial);
    EXPECT_EQ(tutorial->itemTutoIndex, 0) << "nothing is handed out";
    EXPECT_FALSE(tutorial->CheckInGameTutotrial(9));
}

TEST_F(Tutorial, TheFingerLoopsBetweenTheMoveCellsAndGoesWithTheStep) {
    TutorialInfo_Json row = Step(9, 1, "1_2^1_3", 1);
    row.arrow_index = 5; // no start cell: no arrow, but the finger still loops
    TutorialInfo_Json pointer = Step(9, 2);
    pointer.start_block_point = "3_2";
    pointer.arrow_index = 13;
    Rows({row, pointer});
    Board(kBoard);
    Frame(); // the flow reads the phase in its frame
    EXPECT_FALSE(tutorial->IconMove);
    ASSERT_TRUE(tutorial->IconFinger);
    eng::Ref<eng::Object> finger = tutorial->IconFinger;
    glm::vec3 from = ObjectUtils::GetPosFXTutoFinger(1, 2, -0.3f);
    glm::vec3 to = ObjectUtils::GetPosFXTutoFinger(1, 3, -0.3f);
    EXPECT_EQ(finger->Position(), from);
    RunReal(1.0f / 1.3f + 0.05f);
    EXPECT_NEAR(finger->Position().y, to.y, 1e-3f);
    RunReal(0.3f / 1.3f + 0.05f);
    EXPECT_LT(std::abs(finger->Position().y - from.y), std::abs(to.y - from.y) / 2.0f)
        << "faded out and back near the start";

    tutorial->CloseTutorial();
    EXPECT_FALSE(eng::Pools::IsSpawned(finger.Get()));
    EXPECT_FALSE(tutorial->IconFinger);
    NextTurn();
    ASSERT_TRUE(tutorial->IconMove);
    glm::vec3 at = ObjectUtils::GetPosFXTuto(3, 2, -0.02f, 0.0f);
    EXPECT_EQ(tutorial->IconMove->Position(), at);
    EXPECT_FALSE(tutorial->IconFinger);
}

TEST_F(Tutorial, SubLevelRowsMatchByLevelAndBoardNumber) {
    Rows({Step(45 * 100000 + 12, 1), Step(45, 2)});
    EXPECT_FALSE(tutorial->CheckInGameTutotrialSubLevel(45, 1));
    EXPECT_TRUE(tutorial->CheckInGameTutotrialSubLevel(45, 2));
    tutorial->firstCheckTutorialSubLevel(45, 2);
    EXPECT_EQ(tutorial->currentOrderId, 1);
}

TEST_F(Tutorial, SkipEndsTheTutorialForThePlay) {
    Rows({Step(9, 1), Step(9, 2)});
    Board(kBoard);
    Frame(); // the flow reads the phase in its frame
    tutorial->SkipButton();
    EXPECT_FALSE(tutorial->IsOverlayShown());
    NextTurn();
    EXPECT_FALSE(tutorial->IsOverlayShown());
    EXPECT_TRUE(GGD::isTutorialFinished);
}

TEST_F(Tutorial, ASkippedItemStepDoesNotComeBackWhenItsItemIsPressed) {
    Rows({Step(9, 1, "", 1, 2), Step(9, 2, "2_2", 1)});
    Board(kBoard);
    Frame(); // the flow reads the phase in its frame
    tutorial->SkipButton();
    bar->UseItem(2); // still free for this play, but no step returns to take the board
    EXPECT_FALSE(tutorial->IsOverlayShown());
    EXPECT_FALSE(GGD::isTutorial);
    ASSERT_TRUE(GGD::isUseInGameItem);
    Down(3, 0);
    Up(3, 0);
    RunReal(3.0f);
    ASSERT_FALSE(destroyed.empty()) << "the hammer works anywhere, as outside a tutorial";
    EXPECT_EQ(destroyed.front(), (std::vector<DataPos>{{3, 0}}));
    EXPECT_FALSE(GGD::isUseInGameItem) << "input opens again";
}

TEST(TutorialCells, ListsOfCells) {
    struct Case {
        const char* text;
        std::vector<DataPos> cells;
    };
    const Case cases[] = {
        {"", {}},
        {"1_2^3_14", {{1, 2}, {3, 14}}},
        {"^^1__2^^", {{1, 2}}},
        {"1_2_3^4_5^6", {{4, 5}}},
        {"a_1^2_b^0_0", {{0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TutorialManager::ParseBlockPosition(c.text), c.cells) << c.text;
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

class ExplanationPopup : public Tutorial {
protected:
    void SetUp() override {
        Tutorial::SetUp();
        popup = TutorialPlayPopup::Instance();
        ASSERT_NE(popup, nullptr);
    }
    bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveInHierarchy(); }
    TutorialPlayPopup* popup = nullptr;
};

TEST_F(ExplanationPopup, OpensOverTheBoardShowsNextAfterItsDelayAndClosesOnce) {
    Board(kBoard);
    Frame();
    popup->tutoIDX = 6; // the colour paper with the cushion page beside it
    popup->ShowPopup();
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, POPUP_DEFINE::POPUP_PLAYTUTORIAL);
    EXPECT_TRUE(popup->isTween);
    popup->Close(); // ignored while it opens
    EXPECT_TRUE(Shown(popup->tuto5));
    EXPECT_TRUE(Shown(popup->RightButton));
    EXPECT_FALSE(Shown(popup->tuto4));
    EXPECT_FALSE(Shown(popup->NextButton));
    RunReal(2.0f);
    EXPECT_FALSE(popup->isTween);
    EXPECT_FALSE(Shown(popup->NextButton)) << "three seconds for this page";
    RunReal(1.0f);
    EXPECT_TRUE(Shown(popup->NextButton));

    // The cushion page slides in; an arrow pressed meanwhile does nothing.
    popup->CLickNextTutoButton();
    popup->ClickPrevTutoButton();
    RunReal(0.9f);
    EXPECT_FALSE(popup->isTutoMove);
    EXPECT_TRUE(Shown(popup->tuto4));
    EXPECT_FALSE(Shown(popup->tuto5));
    EXPECT_TRUE(Shown(popup->LeftButton));
    EXPECT_FALSE(Shown(popup->RightButton));
    EXPECT_EQ(popup->titleText->Text(), LocalizationText::GetText("Tuto_Shield_Title"));

    Down(1, 2);
    Move(1, 3);
    Up(1, 3);
    EXPECT_EQ(moves->lastConvertDstPos, (DataPos{})) << "no swap under the popup";
    popup->Close();
    RunReal(0.2f);
    EXPECT_FALSE(Shown(popup->Switch));
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, 0);
}

TEST_F(ExplanationPopup, TheFirstThreeMoveTheTutorialOnWhenTheyClose) {
    Rows({Step(9, 1), Step(9, 2)});
    Board(kBoard);
    Frame();
    struct Case {
        int idx;
        int orderAfter; // the tutorial's next number once the popup has closed
    };
    for (Case c : {Case{5, 2}, Case{2, 3}}) {
        popup->tutoIDX = c.idx;
        popup->isShowButton = true;
        popup->ShowPopup();
        EXPECT_TRUE(Shown(popup->NextButton)) << "shown at once when asked";
        RunReal(1.0f);
        popup->Close();
        RunReal(0.2f);
        EXPECT_EQ(tutorial->currentOrderId, c.orderAfter) << c.idx;
    }
    EXPECT_EQ(tutorial->currentTutorial->order, 2);
    popup->tutoIDX = 0;
    std::string before = popup->titleText->Text();
    popup->ShowPopup();
    RunReal(0.2f);
    for (auto* page : {&popup->tuto1, &popup->tuto2, &popup->tuto3, &popup->tuto4, &popup->tuto5})
        EXPECT_FALSE(Shown(*page));
    EXPECT_EQ(popup->titleText->Text(), before);
    RunReal(0.7f);
    EXPECT_TRUE(Shown(popup->NextButton)) << "one second without a page";
}

} // namespace
} // namespace game::test
