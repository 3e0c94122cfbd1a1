// A new player's first house, from the first start to its reward: every design bought as the
// coins come, levels played when they run short, the closing story, and the reward collected.
#include "journey_fixture.h"

namespace journeys {
namespace {

class FirstEpisode : public Journey {
protected:
    // The first design the lobby offers, bought: dragged onto its spot, chosen in its window and
    // confirmed. False when none is offered or the coins are short (the shop that opens instead is closed
    // again).
    bool BuyADesign() {
        if (!Live("SlotButton")) return false;
        const int coins = Coins();
        App().Tap(Live("SlotButton")->GetObject());
        Wait(1.0f);
        // The design is dragged onto its spot, as the lobby shows.
        if (eng::World::FindObject("DragIcon") && eng::World::FindObject("DropArea") && !DragOntoItsSpot())
            return false;
        Wait(1.0f);
        if (ActivePopup() == "CoinShopPopup" || !Until([] { return Live("Confirm") != nullptr; }, 3.0f)) {
            if (Live("Close")) App().Tap(Live("Close")->GetObject());
            Wait(1.0f);
            return false;
        }
        if (!Press("Confirm")) return false;
        Wait(1.0f);
        TapThroughStory();
        return Coins() < coins;
    }
    // The next level, played to its end, whatever the end, and back in the lobby.
    ::testing::AssertionResult PlayALevel() {
        if (auto r = Press("StartButton"); !r) return r;
        // Out of lives, the lobby offers free ones first.
        if (Until([] { return Live("Start") || Live("Claim"); }, 10.0f) && Live("Claim")) {
            if (auto r = Press("Claim"); !r) return r;
            Wait(2.0f);
            if (auto r = Press("StartButton"); !r) return r;
        }
        if (auto r = Press("Start"); !r) return r;
        if (auto r = InScene("Ingame_LandScape"); !r) return r;
        if (auto r = PlayToTheEnd(); !r) return r;
        if (auto r = TapOnTo("_2_Lobby", {"TabToSkip", "OK", "Close", "Leave"}); !r) return r;
        TapThroughStory();
        return ::testing::AssertionSuccess();
    }
    static bool RewardShown() { return ActivePopup().rfind("EpisodeRewardPopup", 0) == 0; }
};

TEST_F(FirstEpisode, EveryDesignBoughtThroughLevelsFinishesTheHouseAndPaysItsReward) {
    StartServer();
    FirstStartToLevelTwo();
    ASSERT_FALSE(HasFatalFailure());
    int bought = 1, levels = 1; // the tutorial's table and level 1
    constexpr int kDesigns = 9; // the first house's slots
    for (int round = 0; round < 40 && bought < kDesigns; ++round) {
        if (BuyADesign()) {
            ++bought;
            continue;
        }
        ASSERT_TRUE(PlayALevel()) << "after " << bought << " designs and " << levels << " levels";
        ++levels;
    }
    ASSERT_EQ(bought, kDesigns) << levels << " levels played";
    // The house finished: its effect, the closing story, and then its reward.
    for (int i = 0; i < 10 && !RewardShown(); ++i) {
        TapThroughStory();
        Until(RewardShown, 3.0f);
    }
    ASSERT_TRUE(RewardShown()) << "popup '" << ActivePopup() << "', live: " << LiveButtons();
    Wait(1.0f);
    Look("house_finished");
    const int coins = Coins();
    ASSERT_TRUE(Press("Claim"));
    Wait(3.0f);
    EXPECT_GT(Coins(), coins) << "the house's reward was not paid";
    EXPECT_TRUE(App().Errors().empty()) << App().Errors().front();
}

} // namespace
} // namespace journeys
