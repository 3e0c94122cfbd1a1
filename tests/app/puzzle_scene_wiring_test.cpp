// What the real scenes join for a level: the hard intro on entering a hard level from the lobby,
// the board's explanation button, the older item shop's blocker and coin counter, the goal count
// of the level-start report, what the won level's screen is handed, and the item bar's skip button.
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/shop/coin_shop.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/goals/level_result_checker.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/ingame_ui/popups/level_success.h"
#include "game/ingame_ui/popups/older_popups.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/input/tutorial/tutorial_play_popup.h"
#include "game/input/ui_manager.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/services/analytics/app_event_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"
#include "platform/social.h"
#include "support/shot_path.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace game;

namespace {

// Drives the real lobby or puzzle scene in the harness and checks objects found in the running
// scene. OpenLevel loads a player and enters the level; a test then acts, by a tap or by calling
// the handler itself, and runs frames so that popups and movements can finish before it looks. The
// table of explanations needs level data and no scene. Active is false for an empty reference as
// well as for a hidden object, so a false answer alone does not prove that the object exists.
bool Active(const eng::Ref<eng::Object>& o) { return o && o->ActiveInHierarchy(); }

// Pictures land in the test's temporary folder, or in $GABLEMOOR_SHOTS for a look.
using test_support::ShotPath;

using app_test::LoadPlayer;

// The puzzle scene of a packaged level, as the start popup hands it over.
void OpenLevel(eng::Harness& h, int gid) {
    LoadPlayer(gid);
    // A fatal failure returns only from the function it happens in, so this ends the helper; the
    // calling test goes on to its own assertions.
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, gid));
    h.Run(0.5f); // the popups' dark background fades out
}

TEST(PuzzleSceneWiring, AHardLevelStartedFromTheLobbyPlaysTheHardIntro) {
    eng::Harness h;
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLobby(h, 15, 3));
    // The level must carry the hard flag in the packaged data, or the check of the intro below
    // would prove nothing.
    ASSERT_TRUE(DataManager::LevelData()->GetLevelData(15)->isHardLevel);
    auto* popup = PopupManager::Instance().ShowPopup<LevelStartPopup>("PopUpLevelStartHard", false);
    ASSERT_NE(popup, nullptr);
    h.Run(1.0f);
    popup->OnStartLevel();
    h.Step();
    UILoadingBlocker* blocker = UILoadingBlocker::Instance();
    ASSERT_TRUE(blocker && blocker->IsShown());
    EXPECT_TRUE(Active(blocker->goFX_Intro_hard)) << "a hard level entered with the normal intro";
    EXPECT_FALSE(Active(blocker->goFX_Intro));
}

TEST(PuzzleSceneWiring, EachBoardGetsTheExplanationOfWhatItHolds) {
    eng::Harness h;
    // No scene is opened: the player is loaded for the level tables, and the cases pick their own
    // levels whatever the player's level is.
    LoadPlayer(1);
    struct Case {
        int gid, explanation;
    };
    // Pierrot, tops, colour paper only, cushions, the three rocket axes, plain blocks.
    for (Case c : {Case{25, 1}, Case{28, 3}, Case{23, 5}, Case{22, 4}, Case{3, 2}, Case{1, 0}})
        EXPECT_EQ(TutorialPlayPopup::ExplanationFor(*DataManager::LevelData()->GetLevelData(c.gid)),
                  c.explanation)
            << c.gid;
}

TEST(PuzzleSceneWiring, TheExplanationButtonOpensThePopupWhoseCloseEndsTheTutorialStep) {
    eng::Harness h;
    OpenLevel(h, 25);
    auto* tutorial = InScene<TutorialManager>();
    // The overlay has to be up before the button is used, since the last checks are that closing
    // the popup takes it down and moves the order on.
    ASSERT_TRUE(tutorial && tutorial->IsOverlayShown());
    auto* bottom = eng::World::FindActive<UIIngameBottomController>();
    ASSERT_TRUE(bottom && Active(bottom->btnExplanation)) << "the Pierrot board shows no explanation button";
    EXPECT_EQ(bottom->btnExplanation->Parent(), &bottom->GetObject()) << "not one of the item bar's buttons";
    TutorialPlayPopup* popup = TutorialPlayPopup::Instance();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(h.Capture(ShotPath("explanation_button")));

    h.Tap(*bottom->btnExplanation);
    h.Run(1.0f);
    ASSERT_TRUE(Active(popup->Switch)) << "the button opened nothing";
    ASSERT_TRUE(Active(popup->Blocker));
    EXPECT_TRUE(popup->Blocker->Get<eng::Sprite>()->HasSprite()) << "the backdrop draws nothing";
    EXPECT_TRUE(Active(popup->tuto1));
    EXPECT_EQ(POPUP_DEFINE::POPUP_STATE, POPUP_DEFINE::POPUP_PLAYTUTORIAL);
    ASSERT_TRUE(Active(popup->NextButton)) << "shown at once when opened by the button";
    h.Tap(*popup->NextButton);
    h.Run(1.0f);
    EXPECT_FALSE(Active(popup->Switch));
    EXPECT_FALSE(tutorial->IsOverlayShown()) << "closing the jack's explanation left the step up";
    // A hidden overlay alone would not show progress; the order id shows that the tutorial now
    // stands at 2.
    EXPECT_EQ(tutorial->currentOrderId, 2);
}

TEST(PuzzleSceneWiring, TheOlderItemShopShowsTheBoardsBlockerAndCoinCounter) {
    eng::Harness h;
    OpenLevel(h, 1);
    // Set before the shop opens, so the counter has it to show; four digits make the thousands
    // separator appear, 1234 becoming 1,234.
    DataManager::MyInfo()->coin = 1234;
    ItemShopPopup* shop = ItemShopPopup::Instance();
    ASSERT_TRUE(shop) << "the puzzle scene holds no older item shop";
    shop->CurrentItem = 2;
    shop->ShowPopup();
    h.Run(1.0f);
    // Presence is asserted before the state, because CoinUI is dereferenced below to reach its
    // text.
    ASSERT_TRUE(OlderPopupMotion::popUpBlocker && OlderPopupMotion::CoinUI);
    EXPECT_TRUE(Active(OlderPopupMotion::popUpBlocker));
    ASSERT_TRUE(Active(OlderPopupMotion::CoinUI));
    auto* coins = OlderPopupMotion::CoinUI->Get<IngameCoinUI>();
    ASSERT_TRUE(coins && coins->coinText);
    EXPECT_EQ(coins->coinText->Text(), "1,234");
    ASSERT_TRUE(h.Capture(ShotPath("older_item_shop")));
    shop->Close();
    h.Run(1.0f);
    EXPECT_FALSE(Active(OlderPopupMotion::CoinUI));
    EXPECT_FALSE(Active(OlderPopupMotion::popUpBlocker));
    // Messages containing "No text for" are let through; any other logged error fails the test,
    // with a failure line of its own.
    for (const std::string& e : h.Errors())
        if (e.find("No text for") == std::string::npos) ADD_FAILURE() << e;
}

TEST(PuzzleSceneWiring, TheLevelStartReportCountsTheGoalsStillToCollect) {
    eng::Harness h;
    OpenLevel(h, 1);
    IngameDataStorage* level = IngameDataStorage::Instance();
    ASSERT_TRUE(level);
    // Two kinds with 3 and 4 left make 7, which tells a sum apart from a count of the kinds, which
    // would be 2.
    level->collectGoals = {{"cr", 3}, {"cb", 4}};
    // Opening the level may have sent reports of its own; without the clearing, the size of 1
    // below would count them too.
    platform::DesktopSocial::Current().ClearEvents();
    AppEventManager::AppEvent_LEVEL_STARTED(1, 0);
    const auto& events = platform::DesktopSocial::Current().Events();
    ASSERT_EQ(events.size(), 1u);
    const platform::AppEventValue* count = nullptr;
    for (const auto& [key, value] : events.front().params)
        if (key == "GOAL_COUNT") count = &value;
    ASSERT_TRUE(count);
    // The value is a variant, so equality needs the same alternative too: a 64-bit integer 7
    // matches, the text 7 does not.
    EXPECT_EQ(*count, platform::AppEventValue(std::int64_t{7}));
}

// The won level's end hands its screen the status bar and the record of the level played.
TEST(PuzzleSceneWiring, TheSuccessScreenIsHandedTheStatusBarAndTheLevelsRecord) {
    eng::Harness h;
    OpenLevel(h, 2);
    app_test::SkipLevelTutorial(h);
    LevelResultChecker* result = LevelResultChecker::Find();
    ASSERT_TRUE(result && result->popUpLevelSuccess);
    result->Finale(); // the turn flow's own call once every goal is met
    ASSERT_TRUE(h.RunUntil([&] { return result->popUpLevelSuccess->ActiveSelf(); }, 2.0f));
    auto* popup = result->popUpLevelSuccess->Get<PopUpLevelSuccess>();
    ASSERT_TRUE(popup);
    UIIngameTopController* bar = eng::World::FindActive<UIIngameTopController>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(popup->uiIngameLeftPanel.Get(), bar);
    ASSERT_TRUE(popup->levelData) << "no level record";
    EXPECT_EQ(popup->levelData->gid, 2);
    // Compared with the loaded record and not with a fixed number, so a change of level 2's move
    // count does not break the test.
    EXPECT_EQ(popup->levelData->move, IngameDataStorage::Instance()->loadedLevelData->move);
}

// The skip button stands in the item bar's scene, hidden. Shown, it rises into the bar's place as the
// bar goes down; its press speeds the game up five times, once.
TEST(PuzzleSceneWiring, TheSkipButtonTakesTheItemBarsPlaceAndItsPressSpeedsTheGameUpOnce) {
    eng::Harness h({.width = 1600, .height = 900});
    OpenLevel(h, 2);
    app_test::SkipLevelTutorial(h);
    UIManager* bar = InScene<UIManager>();
    auto* bottom = eng::World::FindActive<UIIngameBottomController>();
    ASSERT_TRUE(bar && bottom);
    ASSERT_TRUE(bar->SkipObject) << "the scene holds no skip button";
    EXPECT_EQ(bar->BotUIRect.Get(), &bottom->GetObject());
    EXPECT_FALSE(bar->SkipObject->ActiveSelf());
    // Kept from before the swap, to show later that the bar's resting place of -1500 is really
    // below where it began.
    const float barY = bottom->GetObject().Rect().anchoredPosition.y;

    bar->ShowSkipButton();
    // A quarter of a second lands in the middle of the rise, so a button that jumped straight to
    // -595 would fail here.
    h.Run(0.25f);
    EXPECT_TRUE(Active(bar->SkipObject));
    EXPECT_LT(bar->SkipObject->Rect().anchoredPosition.y, -595.0f) << "still on its way up";
    h.Run(1.0f);
    EXPECT_FLOAT_EQ(bar->SkipObject->Rect().anchoredPosition.y, -595.0f);
    EXPECT_FLOAT_EQ(bottom->GetObject().Rect().anchoredPosition.y, -1500.0f);
    EXPECT_LT(-1500.0f, barY);
    ASSERT_TRUE(h.Capture(ShotPath("skip_button")));

    const float scale = eng::Time::Scale();
    // The clock must not already run at the skip speed, or the press would change nothing that
    // could be seen.
    EXPECT_NE(scale, UIManager::kSkipTimeScale);
    h.Tap(*bar->SkipObject);
    h.Run(0.1f);
    EXPECT_EQ(eng::Time::Scale(), UIManager::kSkipTimeScale);
    EXPECT_TRUE(bar->isSkip);
    EXPECT_FALSE(Active(bar->SkipObject));
    bar->ShowSkipButton();
    h.Run(0.1f);
    EXPECT_FALSE(Active(bar->SkipObject)) << "shown again after its press";
    // Puts back the scale read before the press. A second press that still acted would move it
    // away again, so the equality below can detect it; the clock is also left as it was found.
    eng::Time::SetScale(scale);
    bar->ClickSkipButton();
    EXPECT_EQ(eng::Time::Scale(), scale) << "a second press changed the speed";
}

} // namespace
