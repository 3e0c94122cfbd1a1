#pragma once
// The journeys' fixture: a player's device and the real local server (see the playtest player),
// with each step checked as a test assertion.
#include "engine/io/files.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/framework/data/data_manager.h"
#include "game/goals/level_result_checker.h"
#include "game/net/data/user_info.h"
#include "platform/url_opener.h"
#include "player.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace journeys {

namespace fs = std::filesystem;

inline fs::path BinFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

inline void Stop(pid_t& pid, int signal) {
    if (pid <= 0) return;
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = 0;
}

class Journey : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        player_ = std::make_unique<playtest::Player>(
            fs::temp_directory_path() /
                ("gablemoor-journey-" + std::to_string(::getpid()) + "-" + info->name()),
            std::string("journey-") + info->name());
        root_ = player_->Root();
    }
    void TearDown() override { player_.reset(); }

    ::testing::AssertionResult Checked(bool ok) const {
        if (ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << player_->Error();
    }

    void StartServer(const fs::path& assets = {}, const fs::path& levels = {}) {
        ASSERT_TRUE(Checked(player_->StartServer(assets, levels)));
    }
    void StopServer() { player_->StopServer(); }
    std::string ServerBase() const { return player_->ServerBase(); }
    void Launch(const std::vector<std::string>& flags = {}) { player_->Launch(flags); }
    eng::Harness& App() { return player_->App(); }
    bool Until(const std::function<bool()>& done, float gameSeconds) {
        return player_->Until(done, gameSeconds);
    }
    void Wait(float gameSeconds) { player_->Wait(gameSeconds); }
    static eng::Button* Live(const std::string& name) { return playtest::Player::Live(name); }
    static std::string LiveButtons() { return playtest::Player::LiveButtons(); }
    static std::string ActivePopup() { return playtest::Player::ActivePopup(); }
    static bool BoardTakesASwap() { return playtest::Player::BoardTakesASwap(); }
    static bool LevelEnded() { return playtest::Player::LevelEnded(); }
    ::testing::AssertionResult Press(const std::string& name, float gameSeconds = 20.0f) {
        return Checked(player_->Press(name, gameSeconds));
    }
    void TapThroughStory() { player_->TapThroughStory(); }
    ::testing::AssertionResult DragOntoItsSpot() { return Checked(player_->DragOntoItsSpot()); }
    ::testing::AssertionResult TapOnTo(const std::string& scene, const std::vector<std::string>& buttons,
                                       float gameSeconds = 60.0f) {
        return Checked(player_->TapOnTo(scene, buttons, gameSeconds));
    }
    ::testing::AssertionResult InScene(const std::string& scene, float gameSeconds = 30.0f) {
        return Checked(player_->InScene(scene, gameSeconds));
    }
    ::testing::AssertionResult PlayToTheEnd(int maxSwaps = 80) {
        return Checked(player_->PlayToTheEnd(maxSwaps));
    }
    void Look(const std::string& name) {
        ASSERT_TRUE(App().Capture((root_ / (name + ".png")).string()));
        if (const char* keep = std::getenv("GABLEMOOR_JOURNEY_PICTURES"))
            fs::copy_file(root_ / (name + ".png"), fs::path(keep) / (name + ".png"),
                          fs::copy_options::overwrite_existing);
    }

    // A new player's first start by the tutorials' path, up to the rent: the story, the first
    // design and the rent collected; it ends in the lobby. `atTheTitle` runs on the title screen.
    void FirstStartToTheRent(const std::function<void()>& atTheTitle = {}) {
        Launch();
        ASSERT_TRUE(InScene("_1_Login"));
        if (atTheTitle) atTheTitle();
        ASSERT_TRUE(Press("StartButton", 60.0f));
        ASSERT_TRUE(InScene("_2_Lobby", 60.0f));
        TapThroughStory();
        ASSERT_TRUE(Press("SlotButton"));
        ASSERT_TRUE(DragOntoItsSpot());
        ASSERT_TRUE(Press("Confirm"));
        TapThroughStory();
        Look("confirmed");
        ASSERT_TRUE(Press("RentalFeeButton"));
        ASSERT_TRUE(Press("Claim"));
        Wait(2.0f);
        TapThroughStory();
    }
    // From the lobby, the next level's start popup and its Start, into the puzzle scene.
    void StartTheNextLevel() {
        ASSERT_TRUE(Press("StartButton"));
        ASSERT_TRUE(Press("Start"));
        ASSERT_TRUE(InScene("Ingame_LandScape"));
    }
    // The level played to its end as `expected`, its result looked at when `look` names a
    // picture, and back in the lobby.
    void FinishTheLevel(game::CURRENT_LEVEL_RESULT expected, const std::string& look = {}) {
        ASSERT_TRUE(PlayToTheEnd());
        ASSERT_EQ(game::LevelResultChecker::currentResult, expected);
        if (!look.empty()) Look(look);
        ASSERT_TRUE(TapOnTo("_2_Lobby", {"TabToSkip", "OK"}));
        TapThroughStory();
    }
    // The level played until its moves run out, and the fail slide's offer of more moves up.
    void LoseToTheFailSlide() {
        ASSERT_TRUE(PlayToTheEnd());
        ASSERT_TRUE(
            Until([] { return ActivePopup().find("LevelFailSlidePopup") != std::string::npos; }, 10.0f))
            << "popup " << ActivePopup();
        Wait(1.0f);
    }
    // The first start to the rent, and level 1 won; it ends in the lobby with level 2 next.
    void FirstStartToLevelTwo() {
        ASSERT_NO_FATAL_FAILURE(FirstStartToTheRent());
        ASSERT_NO_FATAL_FAILURE(StartTheNextLevel());
        ASSERT_NO_FATAL_FAILURE(FinishTheLevel(game::CURRENT_LEVEL_RESULT::SUCCESS, "won"));
        Look("back");
        ASSERT_EQ(CurrentLevel(), 2);
    }
    // From the lobby: the next level started and played to its end, back in the lobby.
    void PlayTheNextLevel(game::CURRENT_LEVEL_RESULT expected = game::CURRENT_LEVEL_RESULT::SUCCESS) {
        ASSERT_NO_FATAL_FAILURE(StartTheNextLevel());
        ASSERT_NO_FATAL_FAILURE(FinishTheLevel(expected));
    }

    static int Lives() {
        auto& user = game::DataManager::Instance()->userInfoContainer;
        return user && user->lifeData ? user->lifeData->life_count : -1;
    }
    static int Jewels() {
        auto& user = game::DataManager::Instance()->userInfoContainer;
        return user ? user->myInfo.GetCash() : -1;
    }
    static int Coins() {
        auto& user = game::DataManager::Instance()->userInfoContainer;
        return user ? user->myInfo.GetCoin() : -1;
    }
    static int CurrentLevel() {
        auto& user = game::DataManager::Instance()->userInfoContainer;
        return user ? user->myInfo.GetCurrentGameLevel() : -1;
    }
    std::string DeviceFile(const std::string& name) const {
        return eng::ReadFile(root_ / "device" / "data" / name).value_or("");
    }

    static constexpr float kFrame = playtest::Player::kFrame;
    std::unique_ptr<playtest::Player> player_;
    fs::path root_;
};

} // namespace journeys
