// What the real scenes join for a level: the hard intro on entering a hard level from the lobby,
// the board's explanation button, the older item shop's blocker and coin counter, and the goal
// count of the level-start report.
#include "app/app_setup.h"
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/shop/coin_shop.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/data/level_data_container.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_define.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "game/ingame_ui/hud/ingame_hud.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/ingame_ui/popups/older_popups.h"
#include "game/input/tutorial/tutorial_manager.h"
#include "game/input/tutorial/tutorial_play_popup.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/net/network_client.h"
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

bool Active(const eng::Ref<eng::Object>& o) { return o && o->ActiveInHierarchy(); }

// Pictures land in the test's temporary folder, or in $GABLEMOOR_SHOTS for a look.
using test_support::ShotPath;

using app_test::LoadPlayer;

// The puzzle scene of a packaged level, as the start popup hands it over.
void OpenLevel(eng::Harness& h, int gid) {
    LoadPlayer(gid);
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, gid));
    h.Run(0.5f); // the popups' dark background fades out
}

TEST(PuzzleSceneWiring, AHardLevelStartedFromTheLobbyPlaysTheHardIntro) {
    eng::Harness h;
    LoadPlayer(15);
    ASSERT_TRUE(DataManager::LevelData()->GetLevelData(15)->isHardLevel);
    auto& user = DataManager::Instance()->userInfoContainer;
    LifeSystem::Instance()->Init(user->lifeData);
    user->lifeData->life_count = 3;
    BuildLoadingBlocker();
    NetworkClient::StartNetworkThread(); // no server: the start message fails, and the start goes on
    eng::Object::Create("SceneController")->Add<SceneController>();
    h.Run(0.1f);
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
    ASSERT_TRUE(h.RunUntil([] { return UILobbyMain::Instance() != nullptr; }, 30.0f));
    h.Run(2.0f);
    PopupManager::Instance().ClearStackWithoutAnimation();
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
    EXPECT_EQ(tutorial->currentOrderId, 2);
}

TEST(PuzzleSceneWiring, TheOlderItemShopShowsTheBoardsBlockerAndCoinCounter) {
    eng::Harness h;
    OpenLevel(h, 1);
    DataManager::MyInfo()->coin = 1234;
    ItemShopPopup* shop = ItemShopPopup::Instance();
    ASSERT_TRUE(shop) << "the puzzle scene holds no older item shop";
    shop->CurrentItem = 2;
    shop->ShowPopup();
    h.Run(1.0f);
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
    for (const std::string& e : h.Errors())
        if (e.find("No text for") == std::string::npos) ADD_FAILURE() << e;
}

TEST(PuzzleSceneWiring, TheLevelStartReportCountsTheGoalsStillToCollect) {
    eng::Harness h;
    OpenLevel(h, 1);
    IngameDataStorage* level = IngameDataStorage::Instance();
    ASSERT_TRUE(level);
    level->collectGoals = {{"cr", 3}, {"cb", 4}};
    platform::DesktopSocial::Current().ClearEvents();
    AppEventManager::AppEvent_LEVEL_STARTED(1, 0);
    const auto& events = platform::DesktopSocial::Current().Events();
    ASSERT_EQ(events.size(), 1u);
    const platform::AppEventValue* count = nullptr;
    for (const auto& [key, value] : events.front().params)
        if (key == "GOAL_COUNT") count = &value;
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, platform::AppEventValue(std::int64_t{7}));
}

} // namespace
