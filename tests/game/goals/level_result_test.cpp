// The level end: the clear's report and rewards, the success popup, the continue chain after the
// moves ran out, and the report's completion after the puzzle scene has gone.
#include "engine/io/text_format.h"
#include "engine/render/screen.h"
#include "engine/ui/kit.h"
#include "game/economy/lives/life_system.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_library_view.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/net/data/game_info.h"
#include "game/net/data/user_info.h"
#include "game/net/network_client.h"
#include "game/net/network_core.h"
#include "game/turn/finale_controller.h"
#include "game/turn/game_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"
#include "goals_fixture.h"
#include "net/net_test_fixture.h"
#include "platform/device.h"

#include <map>

using namespace game;
using namespace game::test;

namespace {

using Result = CURRENT_LEVEL_RESULT;

const char* const kOffers[] = {
    "LevelFailSlidePopup",       "LevelFailSlidePopupHard", "PopUpPartyTimeBuyMove",
    "PopUpPartyTimeBuyMoveHard", "PopUpIngameMoveRewardAD", "PopUpIngameMoveRewardADHard",
    "PopUpBoosterRecommend",     "PopUpLevelRestart",       "PopUpLevelRestartHard"};

// The level in play: gid 7 of collect mode, played by a player at level 7 with 100 coins.
void SetUpLevel(IngameDataStorage& storage) {
    auto user = std::make_shared<UserInfoContainer>();
    user->myInfo.current_game_level = 7;
    user->myInfo.coin = 100;
    DataManager::Instance()->SetUserDataFromServer(user);
    GameOptionInfo::MaxLevel = 300;
    LevelData level;
    level.gid = 7;
    level.game_mode = 1;
    level.move = 20;
    LobbyToLevel().loadLevelData = level;
    storage.LevelStart();
    storage.totalCoin = 0;
    storage.moveCount = 3;
    storage.addMove5 = 1;
    storage.ingameItem2 = 2;
    // 40 for the level's difficulty, no bonus for moves left.
    auto info = std::make_shared<GameInfoContainer>();
    info->gameResultCalcTable.basicClearCoin = {40};
    info->gameResultCalcTable.remainMoveValueList = {0};
    DataManager::Instance()->SetGameDataFromServer(info);
}

std::shared_ptr<Net_LevelEnd> QueuedLevelEnd(int nth = 0) {
    NetworkCore* core = NetworkClient::Instance()->Core();
    if (!core) return nullptr;
    for (auto& [index, request] : core->mustSendMsgQ)
        if (auto end = std::dynamic_pointer_cast<Net_LevelEnd>(request); end && nth-- == 0) return end;
    return nullptr;
}

class ResultTest : public GoalsTest {
protected:
    void SetUp() override {
        GoalsTest::SetUp();
        platform::Device::SetReachable([] { return false; });
        // Plain stand-ins take the place of the game's offer popups: the flow's order is checked.
        for (const char* name : kOffers)
            eng::World::ReplaceTemplate(name, [](eng::Object& root) {
                root.Rect().sizeDelta = {800.0f, 600.0f};
                root.Add<DefaultPopup>();
            });
        BuildPopupLibrary(eng::ui::Canvas({.name = "PopupCanvas", .sortingOrder = 10}));
        eng::Object* holder = eng::Object::Create("SceneControllerHolder");
        holder->DontDestroyOnLoad();
        holder->Add<SceneController>();
        eng::World::RegisterScene("_2_Lobby", [] { eng::Object::Create("Lobby"); });
        storage = IngameDataStorage::Instance();
        SetUpLevel(*storage);
        NetworkClient::StartNetworkThread();
        result = scene.result;
        LevelResultLinks::takeOfferOutcome = [this](eng::Object& popup) {
            shown.push_back(popup.Name());
            bool yes = accept[popup.Name()];
            accept[popup.Name()] = false;
            return yes;
        };
    }
    void TearDown() override {
        platform::Device::Reset();
        GoalsTest::TearDown();
    }
    static std::string Current() {
        PopupBase* p = PopupManager::Instance().GetActivePopup();
        return p ? p->GetObject().Name() : "-";
    }
    void CloseCurrent() {
        PopupBase* p = PopupManager::Instance().GetActivePopup();
        ASSERT_TRUE(p);
        p->Close();
        Step(1.0f);
    }

    IngameDataStorage* storage = nullptr;
    LevelResultChecker* result = nullptr;
    std::map<std::string, bool> accept;
    std::vector<std::string> shown;
};

TEST_F(ResultTest, AnOfflineClearReportsQueuesAndPaysAtOnce) {
    auto life = std::make_shared<LifeInfo>();
    life->life_count = 2;
    LifeSystem::Instance()->Init(life);
    LifeSystem::Instance()->lifeData->life_count = 2;
    result->Finale();
    Step(0.1f);
    // Offline, the report fails at once and waits: the completion pays the clear's own coins.
    EXPECT_EQ(DataManager::MyInfo()->coin, 140);
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 3);
    EXPECT_EQ(DataManager::MyInfo()->current_game_level, 8);
    EXPECT_EQ(LevelResultChecker::currentResult, Result::SUCCESS);
    EXPECT_TRUE(LevelResultChecker::level_finish);
    auto end = QueuedLevelEnd();
    ASSERT_TRUE(end) << "the report waits in the must-send queue";
    EXPECT_EQ(end->gid, 7);
    EXPECT_TRUE(end->game_result);
    EXPECT_EQ(end->earn_coins, 40);
    EXPECT_EQ(end->remain_moves, 3);
    EXPECT_EQ(end->remain_items, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(end->addMove5, 1);
    EXPECT_EQ(end->ingameItem2, 2);
    EXPECT_FALSE(end->view_ad);
    EXPECT_FALSE(end->use_cash);

    EXPECT_FALSE(scene.result->popUpLevelSuccess->ActiveSelf());
    Step(0.35f);
    EXPECT_FALSE(scene.result->popUpLevelSuccess->ActiveSelf());
    Step(0.1f);
    EXPECT_TRUE(scene.result->popUpLevelSuccess->ActiveSelf());
    EXPECT_EQ(LevelResultChecker::currentResult, Result::END);
    EXPECT_EQ(Played("kd_in_popup_clear_jingle"), 1);
}

TEST_F(ResultTest, AClearWithFourLivesAddsNone) {
    auto life = std::make_shared<LifeInfo>();
    life->life_count = 4;
    LifeSystem::Instance()->Init(life);
    LifeSystem::Instance()->lifeData->life_count = 4;
    result->Finale();
    Step(0.1f);
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 4);
}

TEST_F(ResultTest, HeldLockDefersTheSuccessUntilTheLastEffectIsRemoved) {
    eng::Object* effect = eng::Object::Create("Effect");
    result->AddCollectingEffect(*effect);
    result->Finale();
    EXPECT_EQ(LevelResultChecker::currentResult, Result::SUCCESS);
    EXPECT_EQ(DataManager::MyInfo()->coin, 100);
    Step(0.1f);
    EXPECT_FALSE(QueuedLevelEnd());
    result->RemoveCollectingEffect(*effect);
    Step(0.1f);
    EXPECT_EQ(DataManager::MyInfo()->coin, 140);
    EXPECT_TRUE(QueuedLevelEnd());
    EXPECT_FALSE(QueuedLevelEnd(1));
}

// The moves ran out: the level flow's reaction hands over to the chain's first offer 0.7 s later.
TEST_F(ResultTest, RunningOutOfMovesRunsTheContinueChain) {
    eng::Object::Create("TimelineManager", managers)->Add<TimelineManager>();
    eng::Object::Create("GameManager", managers)->Add<GameManager>();
    MoveManager* moves = eng::Object::Create("MoveManager", managers)->Add<MoveManager>();
    Turn().checkRemoveAble = [] { return true; };
    Step(0.05f);
    TimelineManager::Set(TimelineManager::EventType::GameFailEnd);
    Step(0.6f);
    EXPECT_EQ(Current(), "-");
    Step(0.2f);
    EXPECT_EQ(LevelResultChecker::currentResult, Result::END);
    EXPECT_EQ(Current(), "LevelFailSlidePopup");
    EXPECT_EQ(Played("kd_in_popup_fail_jingle"), 1);
    EXPECT_EQ(DataManager::StatisticInfo()->current_level_fail_count, 1);

    // +5 bought: the moves fly in and play resumes.
    accept["LevelFailSlidePopup"] = true;
    const int before = moves->moveCount;
    CloseCurrent();
    EXPECT_EQ(storage->addMove5, 2);
    EXPECT_EQ(LevelResultChecker::currentResult, Result::DEFAULT);
    Step(2.5f);
    EXPECT_EQ(moves->moveCount, before + 5);
    EXPECT_EQ(TimelineManager::Phase(), TimelineManager::EventType::ReadyInput);

    // Out of moves again; every offer declined (no party time, the ad limited offline): the
    // report of the loss, then the restart popup, then the lobby.
    result->LevelFail();
    EXPECT_EQ(DataManager::StatisticInfo()->current_level_fail_count, 2);
    CloseCurrent();
    EXPECT_EQ(Current(), "PopUpLevelRestart");
    auto end = QueuedLevelEnd();
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->game_result);
    EXPECT_EQ(end->earn_coins, 0);
    EXPECT_EQ(end->remain_moves, 0);
    EXPECT_EQ(end->addMove5, 2);
    EXPECT_EQ(end->gid, 7);
    EXPECT_EQ(DataManager::StatisticInfo()->level_fail_continue_count, 1);
    CloseCurrent();
    EXPECT_TRUE(SceneController::IsSwitching() || eng::World::ActiveSceneName() == "_2_Lobby");
}

// The flow step: nothing while a goal has a count left and moves remain, the failure once they
// are spent, the finale once no goal has a count left.
TEST_F(ResultTest, TheFlowStepFailsWhenTheMovesAreSpentAndFinishesWhenNoGoalIsLeft) {
    EXPECT_EQ(result->logicSequence(), LOGIC_SEQUENCE::LEVEL_RESULT_CHECK);
    storage->goalBlocks = {{"ot", 4}, {"cr", 6}};
    storage->collectGoals = {{"ot", 0}, {"cr", 2}};
    result->execute();
    EXPECT_EQ(LevelResultChecker::currentResult, Result::DEFAULT);
    storage->moveCount = 0;
    result->execute();
    EXPECT_EQ(LevelResultChecker::currentResult, Result::END);
    EXPECT_EQ(Current(), "LevelFailSlidePopup");
    PopupManager::Instance().ClearAll();
    storage->moveCount = 2;
    storage->collectGoals["cr"] = 0;
    result->execute();
    EXPECT_EQ(LevelResultChecker::currentResult, Result::SUCCESS);
    EXPECT_EQ(DataManager::MyInfo()->current_game_level, 8);
}

TEST_F(ResultTest, TheAdOfferComesEverySecondTime) {
    result->PopUp3MoveRewardAD();
    EXPECT_EQ(Current(), "PopUpIngameMoveRewardAD");
    CloseCurrent(); // not watched: the end of the level
    EXPECT_EQ(shown, (std::vector<std::string>{"PopUpIngameMoveRewardAD"}));
    EXPECT_EQ(Current(), "PopUpLevelRestart");
    EXPECT_TRUE(QueuedLevelEnd(0));
    result->PopUp3MoveRewardAD(); // the next time: no offer, straight to the end of the level
    EXPECT_EQ(Current(), "PopUpLevelRestart");
    Step(0.1f);
    EXPECT_TRUE(QueuedLevelEnd(1));
    result->PopUp3MoveRewardAD(); // and the time after, the offer again (behind the restart popup)
    EXPECT_EQ(Current(), "PopUpIngameMoveRewardAD");
}

TEST(PlaySeconds, RoundHalfToEvenThenUpToTens) {
    EXPECT_EQ(LevelResultChecker::RoundUpToTen(30), 30);
    EXPECT_EQ(LevelResultChecker::RoundUpToTen(31), 40);
    EXPECT_EQ(LevelResultChecker::RoundUpToTen(0), 0);
    EXPECT_EQ(eng::RoundHalfEvenToInt(30.5), 30); // 30.5 s still reports 30
    EXPECT_EQ(eng::RoundHalfEvenToInt(31.5), 32);
}

// The real server answers the report frames later, after the puzzle scene has gone; the
// completion still pays the clear.
class ResultOnServerTest : public NetTest {};

TEST_F(ResultOnServerTest, TheClearIsPaidWhenTheReplyComesAfterTheSceneHasGone) {
    StartServer();
    StartClient();
    ASSERT_TRUE(Login());
    GameOptionInfo::MaxLevel = 300;
    const int coinsBefore = DataManager::MyInfo()->coin;
    const int levelBefore = DataManager::MyInfo()->current_game_level;
    ASSERT_GE(levelBefore, 1);
    eng::World::RegisterScene("Ingame_LandScape", [] {
        eng::Object* managers = eng::Object::Create("Managers");
        eng::Object::Create("IngameDataStorage", managers)->Add<IngameDataStorage>();
        managers->Add<LevelResultChecker>();
        managers->Add<FinaleController>();
    });
    eng::World::LoadScene("Ingame_LandScape");
    ASSERT_TRUE(RunUntil([] { return LevelResultChecker::Find() != nullptr; }));
    LevelData level;
    level.gid = levelBefore;
    LobbyToLevel().loadLevelData = level;
    IngameDataStorage::Instance()->moveCount = 5;
    LevelResultChecker::Find()->Finale();
    EXPECT_EQ(DataManager::MyInfo()->coin, coinsBefore); // not paid inside the send when online
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
    ASSERT_TRUE(RunUntil([] { return eng::World::ActiveSceneName() == "_2_Lobby"; }));
    EXPECT_FALSE(LevelResultChecker::Find());
    ASSERT_TRUE(RunUntil([&] { return DataManager::MyInfo()->coin > coinsBefore; }))
        << "the server's coins were never paid";
    EXPECT_GE(DataManager::MyInfo()->current_game_level, levelBefore + 1);
}

} // namespace
