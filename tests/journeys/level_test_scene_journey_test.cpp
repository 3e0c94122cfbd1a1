// The level test scene as a developer starts it: the game with --first-scene on a device that
// logged in once, a level record from the development level server, the level played to its end
// and back in the scene for the next one.
#include "journey_fixture.h"

#include "engine/io/json_record.h"
#include "engine/render/label.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/services/ads/rewarded_ad_screen.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "support/fault_proxy.h"

namespace journeys {
namespace {

constexpr int kServedMoves = 27; // the packaged level 1 has 20: the played record is the served one

// The development level server's answer for level 1: the packaged record with more moves.
std::string LevelOneAnswer() {
    auto cache = eng::ParseJson(
        eng::ReadFile(BinFolder().parent_path() / "content" / "KestranyLife" / "cacheLevelData.dat")
            .value_or(""));
    if (!cache) return "";
    for (eng::Json level : (*cache)["levelDataList"]) {
        if (level["gid"] != 1) continue;
        level["moves"] = level["move"] = kServedMoves;
        eng::Json entry;
        entry["result"] = level;
        eng::Json reply = eng::Json::array();
        reply.push_back(entry);
        return eng::JsonText(reply);
    }
    return "";
}

// A button of the popup in front, by name: the scene behind has a Start button of its own.
eng::Button* InPopup(const std::string& name) {
    game::PopupBase* popup = game::PopupManager::Instance().GetActivePopup();
    if (!popup) return nullptr;
    std::vector<eng::Button*> buttons;
    popup->GetObject().GetAllInChildren<eng::Button>(buttons);
    for (eng::Button* b : buttons)
        if (b->IsInteractable() && b->GetObject().Name() == name) return b;
    return nullptr;
}

// The scene started directly, on a device that got its account from the title's login once.
class LevelTestScene : public Journey {
protected:
    // The device gets its account as every device does, from the title's login, and quits.
    void LogInOnce() {
        StartServer();
        Launch();
        ASSERT_TRUE(InScene("_1_Login"));
        ASSERT_TRUE(Press("StartButton", 60.0f));
        ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
        eng::World::SendQuit();
        player_->Close();
    }
    // With no level server.
    void OpenedOnADeviceThatLoggedInOnce() {
        ASSERT_NO_FATAL_FAILURE(LogInOnce());
        Launch({"--first-scene=_2_Lobby_AutoTest"});
        ASSERT_TRUE(InScene("_2_Lobby_AutoTest"));
    }
};

TEST_F(LevelTestScene, StartedDirectlyPlaysItsServersLevelAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(LogInOnce());

    const std::string answer = LevelOneAnswer();
    ASSERT_FALSE(answer.empty()) << "no packaged level 1";
    test_support::FaultProxy levels(0);
    levels.Set("/api", test_support::FaultProxy::Rule::Answered(200, answer));
    Launch({"--first-scene=_2_Lobby_AutoTest", "--dev-level-server=" + levels.Base() + "/api"});
    ASSERT_TRUE(InScene("_2_Lobby_AutoTest"));
    ASSERT_TRUE(Until([&] { return levels.Arrived("/api") == 1; }, 10.0f)) << "no level asked for";
    Wait(1.0f);
    Look("level_test_scene");
    ASSERT_TRUE(Press("Start"));
    ASSERT_TRUE(Until([] { return ActivePopup().rfind("LevelStartPopup", 0) == 0; }, 10.0f))
        << "'" << ActivePopup() << "' in front; lives " << Lives();
    ASSERT_TRUE(Until([] { return InPopup("Start") != nullptr; }, 10.0f)) << LiveButtons();
    EXPECT_NE(game::UserADLimitInfo::userAdLimitInfo().GetADSpec(game::SPEC_AD_ID::START_3_MOVE), nullptr)
        << "the ad rules were never read: the extra-moves offer stays shut at every level";
    App().Tap(InPopup("Start")->GetObject());
    ASSERT_TRUE(InScene("Ingame_LandScape"));
    const auto& played = game::LobbyToLevel().loadLevelData;
    ASSERT_TRUE(played);
    EXPECT_EQ(played->gid, 1);
    EXPECT_EQ(played->moves, kServedMoves) << "the level played is not the level server's";

    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_EQ(game::LevelResultChecker::currentResult, game::CURRENT_LEVEL_RESULT::SUCCESS);
    Look("level_test_won");
    ASSERT_TRUE(TapOnTo("_2_Lobby_AutoTest", {"TabToSkip", "OK"}));
    EXPECT_EQ(CurrentLevel(), 2) << "the server counted the win";
    EXPECT_EQ(Lives(), 4) << "the spent life came back with the win";
    EXPECT_TRUE(Until([&] { return levels.Arrived("/api") == 2; }, 10.0f))
        << "back in the scene, the next level is asked for";
    Wait(1.0f);
    Look("level_test_back");
    ASSERT_TRUE(Press("Start"));
    EXPECT_TRUE(Until([] { return ActivePopup().rfind("LevelStartPopup", 0) == 0; }, 10.0f))
        << "'" << ActivePopup() << "' in front";
}

// A restart (a server's error, the social logout) is the game's start again: from the level test
// scene too its login leads to the lobby, which takes the login's hand-over; the test scene takes none.
TEST_F(LevelTestScene, ARestartLogsInToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(OpenedOnADeviceThatLoggedInOnce());
    const std::string account = game::DataManager::GetTVUID();
    ASSERT_FALSE(account.empty()) << "the first start gave the device no account";
    game::SceneController::ResetAndRestartGame();
    ASSERT_TRUE(InScene("_1_Login"));
    ASSERT_TRUE(Press("StartButton", 60.0f));
    ASSERT_TRUE(InScene("_2_Lobby", 60.0f))
        << "the restart's login went to " << eng::World::ActiveSceneName();
    EXPECT_EQ(game::DataManager::GetTVUID(), account);
    ASSERT_TRUE(Press("StartButton")) << "the login's loading cover stayed";
    EXPECT_TRUE(Until([] { return ActivePopup().rfind("LevelStartPopup", 0) == 0; }, 10.0f))
        << "'" << ActivePopup() << "' in front; lives " << Lives();
    Wait(1.0f);
    Look("level_test_restarted");
}

// Started directly, the scene also starts the ad service as the login would: the level start's
// offer of three more moves plays its ad and the level starts with them.
TEST_F(LevelTestScene, ItsAdOfferPlaysAnAd) {
    ASSERT_NO_FATAL_FAILURE(OpenedOnADeviceThatLoggedInOnce());
    // The offer opens from level 5; the account stands at level 1, and the level played is no matter.
    game::DataManager::MyInfo()->current_game_level = 10;
    ASSERT_TRUE(Press("Start"));
    ASSERT_TRUE(Until([] { return InPopup("AdActive") != nullptr; }, 10.0f)) << LiveButtons();
    App().Tap(InPopup("AdActive")->GetObject());
    auto adShown = [] {
        eng::Object* screen = eng::World::FindObject("RewardedAdScreen");
        auto* ad = screen ? screen->Get<game::RewardedAdScreen>() : nullptr;
        return ad && ad->IsShown();
    };
    ASSERT_TRUE(Until(adShown, 20.0f)) << "no ad came; '" << ActivePopup() << "' in front";
    Look("level_test_ad");
    auto rewarded = [] {
        eng::Button* close = Live("Close");
        auto* text = close ? close->GetObject().GetInChildren<eng::Label>() : nullptr;
        return text && text->Text() == "Finish";
    };
    ASSERT_TRUE(Until(rewarded, 40.0f));
    ASSERT_TRUE(Press("Close"));
    ASSERT_TRUE(InScene("Ingame_LandScape"));
    EXPECT_TRUE(game::LobbyToLevel().ShownAdd3moveRewardAD) << "the level began without its three moves";
}

} // namespace
} // namespace journeys
