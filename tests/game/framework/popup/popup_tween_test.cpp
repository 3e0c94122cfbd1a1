/*
 * Checks the staged opening and closing of a popup, the rise of an in-game popup, the id list
 * filled ahead of the coin shop, and the UI state machine. The popup tests move time on with the
 * fixture's Run and Step, so scales and positions are read at chosen moments of an animation. The
 * list test goes through shared static state and resets the world at both ends, while the state
 * machine test records enter and exit calls in a local log.
 */
#include "engine/time/clock.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/pop_up_for_ingame.h"
#include "game/framework/popup/show_before_coinshop.h"
#include "game/framework/ui/ui_fsm.h"
#include "popup_fixture.h"

using namespace game;
using popup_fixture::PopupTest;

TEST_F(PopupTest, StagedOpeningRunsItsCallbackAtAboutPoint38SecondsWithPartsMissing) {
    eng::Object* root = eng::Object::Create("Old");
    auto* tween = root->Add<PopupTween>();
    tween->MainBG = eng::Object::Create("MainBG", root);
    tween->UIBot = eng::Object::Create("UIBot", root);
    tween->UIBot->SetActive(false); // no title, middle or characters
    double at = -1.0;
    tween->ShowPopup([&] { at = eng::Time::Now(); });
    EXPECT_FLOAT_EQ(tween->MainBG->LocalScale().y, 0.025f);
    Run(0.6f);
    // The tolerance is one frame at 60 per second plus a little rounding, since the callback can
    // fire only on a frame boundary.
    EXPECT_NEAR(at, 0.38, 1.0 / 60.0 + 1e-3);
    EXPECT_TRUE(tween->UIBot->ActiveSelf());
    EXPECT_LT(tween->UIBot->LocalScale().x, 1.0f); // still bouncing
    Run(0.6f);
    EXPECT_FLOAT_EQ(tween->UIBot->LocalScale().x, 1.0f);

    int closed = 0;
    tween->ClosePopup([&] { ++closed; });
    // The bottom part goes off inside the call itself and the callback follows one frame later, so
    // the callback does not mean that the closing animation has ended.
    EXPECT_FALSE(tween->UIBot->ActiveSelf());
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_GT(tween->MainBG->LocalScale().y, 0.0f); // the squash has not ended
}

TEST_F(PopupTest, AnInGamePopupRisesFromTwoScreenHeightsBelow) {
    Register<PopUpForIngame>("InGame");
    PopupBase* p = Show("InGame");
    EXPECT_FLOAT_EQ(p->GetObject().LocalPosition().y, -2.0f * kPopupScreenHeight);
    Run(0.55f);
    EXPECT_NEAR(p->GetObject().LocalPosition().y, 0.0f, 1.0f);
}

TEST(ShowBeforeCoinshop, InTheLobbyQueuesTheCoinShopThenTheLobbyAndAllEntries) {
    eng::World::ResetAll();
    GameGlobalData::CURRENT_SCENE = GameGlobalData::LOBBY_SCENE;
    ShowBeforeCoinshop before;
    before.AddPopup(10, USE_POPUP_TYPE::INGAME_ONLY);
    before.AddPopup(11, USE_POPUP_TYPE::LOBBY_ONLY);
    before.AddPopup(12);
    before.AddPopup(12, USE_POPUP_TYPE::LOBBY_ONLY); // already listed
    before.PushBeforePopups();
    // Entry 10 is left out in the lobby and 12 is listed once. Ids are taken from the end of the
    // list, so 12 is served first, then 11, and the coin shop last.
    EXPECT_EQ(POPUP_DEFINE::listPopup, (std::vector<int>{POPUP_DEFINE::POPUP_COINSHOP, 11, 12}));
    EXPECT_TRUE(before.IsBeforePopupsPushed());
    GameGlobalData::CURRENT_SCENE = 0;
    eng::World::ResetAll();
}

namespace {
struct FsmStep : UIState {
    std::vector<std::string>* log;
    FsmStep(int id, std::vector<std::string>* l)
        : UIState(id)
        , log(l) {}
    void OnEnter() override { log->push_back("enter " + std::to_string(id)); }
    void OnExit(Enum_TransitionState) override { log->push_back("exit " + std::to_string(id)); }
};
} // namespace

TEST(UIFSM, TransitionsLinkThePreviousStateAndRefuseUnknownIds) {
    std::vector<std::string> log;
    UIFSM fsm;
    auto one = std::make_shared<FsmStep>(1, &log);
    fsm.AddState(one);
    fsm.AddState(std::make_shared<FsmStep>(2, &log));
    fsm.Transition(1);
    EXPECT_TRUE(one->prevState.expired());
    fsm.Transition(2);
    fsm.Transition(7); // logged, nothing changes
    EXPECT_EQ(fsm.CurrentState()->StateID(), 2);
    EXPECT_EQ(fsm.CurrentState()->prevState.lock(), one);
    // The refused id 7 adds no "exit 2", so the id is checked before the current state is left.
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "exit 1", "enter 2"}));
}
