// Every hook that a lower folder exposes, and every handle that a scene builder sets, is filled
// by the game's own wiring. A player's first start is played as the game runs it, against the
// local server: the title, the login, the lobby, a level and back. A slot seen empty all along
// is a feature the player never reaches.
#include "engine/scene/hook.h"
#include "player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

// Slots that the game never fills, each for its reason.
const std::map<std::string, std::string> kOptional = {
    // The board's calls of the goals go to the scene's goal manager; these are a cell test's
    // recorders in its place.
    {"GoalManagerLink::collectCheck", "a cell test's recorder"},
    {"GoalManagerLink::checkSandTile", "a cell test's recorder"},
    {"GoalManagerLink::changeGoalTextForJack", "a cell test's recorder"},
    {"GoalManagerLink::changeGoalTextForPockeBall", "a cell test's recorder"},
    {"GoalManagerLink::changeGoalTextForTopSpin", "a cell test's recorder"},
    {"GoalManagerLink::remainCount", "a cell test's recorder"},
    {"GoalManagerLink::sandTileCount", "a cell test's recorder"},
    // The board builds its blocks with the scene's create manager.
    {"CreateManagerLink::spawnBlocks", "a cell test's block factory"},
    // Tests record these in place of the game's own: the "/item/use" message and the
    // wait-for-ad popup.
    {"InputServices::sendItemUse", "a test's recorder of the item-use message"},
    {"RewardAdWaitLinks::Open", "a test's recorder of the wait-for-ad popup"},
};

class HooksJoined : public ::testing::Test {
protected:
    void SetUp() override {
        player_ = std::make_unique<playtest::Player>(std::filesystem::temp_directory_path() /
                                                         ("gablemoor-hooks-" + std::to_string(::getpid())),
                                                     "hooks-joined");
        Watch();
        player_->WatchEachFrame([this] { Watch(); });
    }
    void TearDown() override { player_.reset(); }

    // Each slot alive now, and whether it has been seen filled so far.
    void Watch() {
        for (const eng::HookSlot* slot : eng::HookSlot::All())
            filled_[std::string(slot->Name())] |= slot->IsSet();
    }
    ::testing::AssertionResult Ok(bool ok) {
        if (ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << player_->Error();
    }

    std::unique_ptr<playtest::Player> player_;
    std::map<std::string, bool> filled_;
};

TEST_F(HooksJoined, EveryHookAndBuilderHandleIsFilledByTheGame) {
    ASSERT_TRUE(Ok(player_->StartServer()));
    player_->Launch();
    ASSERT_TRUE(Ok(player_->InScene("_1_Login")));
    ASSERT_TRUE(Ok(player_->Press("StartButton", 60.0f)));
    ASSERT_TRUE(Ok(player_->InScene("_2_Lobby", 60.0f)));
    player_->TapThroughStory();
    ASSERT_TRUE(Ok(player_->Press("SlotButton")));
    ASSERT_TRUE(Ok(player_->DragOntoItsSpot()));
    ASSERT_TRUE(Ok(player_->Press("Confirm")));
    player_->TapThroughStory();
    ASSERT_TRUE(Ok(player_->Press("RentalFeeButton")));
    ASSERT_TRUE(Ok(player_->Press("Claim")));
    player_->Wait(2.0f);
    player_->TapThroughStory();
    ASSERT_TRUE(Ok(player_->Press("StartButton")));
    ASSERT_TRUE(Ok(player_->Press("Start")));
    ASSERT_TRUE(Ok(player_->InScene("Ingame_LandScape")));
    ASSERT_TRUE(Ok(player_->PlayToTheEnd()));
    ASSERT_TRUE(Ok(player_->TapOnTo("_2_Lobby", {"TabToSkip", "OK"})));
    player_->TapThroughStory();
    // The house list is made when it is first opened.
    ASSERT_TRUE(Ok(player_->Press("EpisodeButton")));
    player_->Wait(1.0f);

    std::string empty, stale;
    for (const auto& [name, filled] : filled_) {
        if (!filled && !kOptional.contains(name)) empty += "\n  " + name;
    }
    for (const auto& [name, why] : kOptional)
        if (!filled_.contains(name)) stale += "\n  " + name + " (no such slot)";
    EXPECT_TRUE(empty.empty()) << "left empty by the game's wiring:" << empty;
    EXPECT_TRUE(stale.empty()) << "take these off the lists beside this test:" << stale;
}

} // namespace
