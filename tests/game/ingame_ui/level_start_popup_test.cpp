// The lobby's level start popup against the real player data, ad limits and message senders:
// the paper census of the tile layout, the +3-moves ad (watched, or waited for and cancelled),
// the ad panel offline or at its limit, free starts in unlimited-life time, the try count each
// start raises, and the older goal text.
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/economy/partytime/party_time.h"
#include "game/framework/log.h"
#include "game/goals/goal_icons.h"
#include "game/ingame_ui/popups/goal_layout.h"
#include "game/ingame_ui/popups/level_start_popups.h"
#include "game/net/data/user_info.h"
#include "game/net/messages/net_requests.h"
#include "game/net/network_client.h"
#include "game/net/network_core.h"
#include "game/services/ads/popup_reward_ad_wait.h"
#include "game/services/ads/user_ad_limit_info.h"
#include "ingame_ui_fixture.h"

using namespace game;

namespace {

// Fixture for the start popups, with a known ad rule and a puzzle scene that is only counted.
// Started levels are read from the send queue.
class LevelStart : public ingame_ui_fixture::IngameUiTest {
protected:
    void SetUp() override {
        IngameUiTest::SetUp();
        // The rule for the +3-moves ad: switched on, shown to paying players as well, and used up
        // after two views. Tests reach the limit by adding exactly two views.
        ADSpec rule;
        rule.aid = static_cast<int>(SPEC_AD_ID::START_3_MOVE);
        rule.ad_activation = 1;
        rule.is_reward_ad = 1;
        rule.view_limit = 2;
        rule.shown_to_payer = 1;
        UserADLimitInfo::userAdLimitInfo().Init({rule});
        // Stands in for building the puzzle scene: a change to it only raises the counter, so a
        // test can tell that the level was entered without loading it.
        eng::World::RegisterScene("Ingame_LandScape", [this] { ++puzzleBuilds; });
    }
    // Leaves a second for the opening. The pointer may be null, and most callers assert on it
    // before going on.
    LevelStartPopup* Open() {
        auto* popup = Popups().ShowPopup<LevelStartPopup>("LevelStartPopup", false);
        Run(1.0f);
        return popup;
    }
    // Gives an empty list when there is no network core, so it can be called at any point. The
    // pointers belong to the queue.
    static std::vector<Net_LevelStart*> QueuedStarts() {
        std::vector<Net_LevelStart*> out;
        NetworkCore* core = NetworkClient::Instance()->Core();
        if (!core) return out;
        for (auto& [id, msg] : core->mustSendMsgQ)
            if (auto* s = dynamic_cast<Net_LevelStart*>(msg.get())) out.push_back(s);
        return out;
    }
    // Returns the word "hidden" for a slot switched off itself, so one comparison covers both
    // whether a goal shows and what number it has.
    static std::string SlotCount(LevelStartPopup& p, int slot) {
        eng::Object* o = p.goalObjects[static_cast<std::size_t>(slot)].Get();
        return o->ActiveSelf() ? o->Require("Count")->Get<eng::Label>()->Text() : "hidden";
    }
    // Writes one tile for each type, side by side at x = 0, 1, 2 and so on. The text comes from
    // the game's own converter, so the popup reads it in the form that converter writes.
    static std::string Tiles(const std::vector<int>& types) {
        std::vector<TileDataObject> tiles;
        std::int16_t x = 0;
        for (int t : types) {
            TileDataObject d;
            d.tileType = static_cast<TileType>(t);
            // No top layer, so the tile type alone decides whether a tile counts as paper.
            d.topLayerType = TopLayerType::None;
            d.positionX = x++;
            tiles.push_back(d);
        }
        return DataParsingManager::ConvertTileDataObjectListToText(tiles);
    }
    static int StartAdViews() {
        return UserADLimitInfo::userAdLimitInfo().GetViewCount(SPEC_AD_ID::START_3_MOVE);
    }
    // Number of times the puzzle scene was entered; a test that loops over cases sets it back to 0
    // itself.
    int puzzleBuilds = 0;
};

// The level holds four papers (105, 106, 109, 108) and its own sub-board two (110, 107), which
// makes 6; tiles of type 101 are not paper. Counting sub-board 8 as well would give 9.
TEST_F(LevelStart, TileLayoutCountsWhitePaperOfTheLevelAndOfItsOwnSubLevelsOnly) {
    data->gameLevelData->levelDataList.clear();
    // Two goals in tile mode: the paper count takes slot 0 and pushes them to slots 1 and 2, hence
    // 20 and 3 there.
    Level(7, GameGlobalData::GAME_TILE, "-1^1^-1:20_-2^-1^3:3", Tiles({105, 106, 101, 109, 108}));
    LevelData sub7, sub8;
    sub7.gid = 7;
    sub7.tile_data = Tiles({110, 107, 101});
    sub8.gid = 8; // another level's sub-board: not counted
    sub8.tile_data = Tiles({105, 105, 105});
    LobbyToLevel().loadSubLevelData = {sub7, sub8};
    LevelStartPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GameGlobalData::GAME_MODE, GameGlobalData::GAME_TILE);
    // The paper count is not a goal record: collectData holds the two goals from the text while
    // three slots are in use.
    EXPECT_EQ(popup->collectData.size(), 2u);
    EXPECT_EQ(SlotCount(*popup, 0), "6");
    EXPECT_EQ(SlotCount(*popup, 1), "20");
    EXPECT_EQ(SlotCount(*popup, 2), "3");
    EXPECT_EQ(SlotCount(*popup, 3), "hidden"); // left as the template has it
    EXPECT_EQ(ErrorsWith("goal count 2"), 1);
}

// A level from a newer server may name goal kinds that this build does not know: the popup shows
// the goals it can, in their order, and no goal without a picture.
TEST_F(LevelStart, AGoalOfAKindThisBuildDoesNotKnowIsLeftOut) {
    data->gameLevelData->levelDataList.clear();
    // Five entries, each with three ids and a count. Only the second (7) and the last (4) are
    // known kinds, and they move up to slots 0 and 1 instead of leaving gaps.
    Level(7, GameGlobalData::GAME_COLLECT, "74^1^-1:5_-1^2^-1:7_-1^9^-1:3_-2^-1^19:2_-2^-1^0:4",
          Tiles({101}));
    LevelStartPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->collectData.size(), 2u);
    EXPECT_EQ(SlotCount(*popup, 0), "7");
    EXPECT_EQ(SlotCount(*popup, 1), "4");
    EXPECT_EQ(SlotCount(*popup, 2), "hidden");
    // Leaving out an unknown goal is normal here, so neither the parsing nor the picture lookup
    // may log an error.
    EXPECT_EQ(ErrorsWith("collect_data"), 0);
    EXPECT_EQ(ErrorsWith("picture"), 0);
}

// Needs no fixture, because the slots are worked out from the mode, the goals and the paper counts
// passed in.
TEST(StartPopupSlots, FifthGoalAndOnlyColourPaper) {
    std::vector<CollectObject> five(5);
    // Counts run from 10 to 14 and colours from 1 to 5. With four slots, the last one must show
    // the fourth goal's 13, and the goal with 14 is dropped.
    for (int i = 0; i < 5; ++i) {
        five[static_cast<std::size_t>(i)].collectObjectType = {
            BlockType::Normal, static_cast<ColorType>(i + 1), ObstacleType::None};
        five[static_cast<std::size_t>(i)].collectCount = static_cast<std::int16_t>(10 + i);
    }
    auto collect = StartPopupGoalSlots(GameGlobalData::GAME_COLLECT, five, {});
    ASSERT_EQ(collect.size(), 4u);
    EXPECT_EQ(collect.back().slot, 3);
    EXPECT_EQ(collect.back().count, "13");
    // Colour paper and no goal: the white-paper slot still shows, with 0.
    auto paperOnly = StartPopupGoalSlots(GameGlobalData::GAME_TILE, {}, {0, 5});
    // The pair {0, 5} is white paper, then colour paper. Colour paper keeps slot 1 even when the
    // white count in slot 0 is zero.
    ASSERT_EQ(paperOnly.size(), 2u);
    EXPECT_EQ(paperOnly[0].count, "0");
    EXPECT_EQ(paperOnly[1].slot, 1);
    EXPECT_EQ(paperOnly[1].sprite, GoalIcons::Entry(GoalIcons::kColorPaper));
}

// Follows the reward from the ad's answer to the queued start: the view is counted at once, the
// start comes a moment later and carries special_ball_move3 = 1.
TEST_F(LevelStart, AWatchedAdCountsTheViewAndStartsTheLevelWithThreeMoves) {
    LevelStartPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ADButtonPanel->ActiveSelf());
    popup->RewardADResult(true); // the ad service's answer at the end of the ad
    EXPECT_EQ(StartAdViews(), 1);
    EXPECT_TRUE(LobbyToLevel().ShownAdd3moveRewardAD);
    EXPECT_FALSE(popup->IsClosing()) << "the start waits 0.01 s";
    Run(0.1f);
    ASSERT_EQ(QueuedStarts().size(), 1u);
    EXPECT_EQ(QueuedStarts()[0]->special_ball_move3, 1);
    // The ad pays in moves, not in lives: the count ends at 2 here and also in the cancelled case
    // below.
    EXPECT_EQ(container().lifeData->life_count, 2);
    EXPECT_EQ(ErrorsWith("광고 보상 획득 실패."), 0);
}

// Cancelling the wait still starts the level, but as an ordinary start: no view counted, no moves
// given, and one logged line for the missed reward.
TEST_F(LevelStart, WithNoAdReadyTheWaitPopupOpensAndCancellingStartsWithoutMoves) {
    LevelStartPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    int pressLines = 0;
    // The listener writes to a local variable by reference, so it has to be removed before this
    // scope ends. It is taken off right after the press, so later lines are not counted.
    const int listener = SharedLog::AddListener([&](LogLevel, const std::string& line, const std::string&) {
        if (line.find("OnADRewardButton button") != std::string::npos) ++pressLines;
    });
    popup->ShowRewardAD();
    SharedLog::RemoveListener(listener);
    EXPECT_EQ(pressLines, 0) << "the lobby's start popup writes no line for the press";
    Run(1.0f);
    auto* wait = dynamic_cast<PopupRewardADWait*>(Popups().GetActivePopup());
    ASSERT_NE(wait, nullptr) << "current: " << Current();
    // The start has to wait for the ad's outcome; one queued already would go out without the
    // moves.
    EXPECT_TRUE(QueuedStarts().empty());
    wait->OnCancelWait();
    Run(1.5f);
    EXPECT_EQ(StartAdViews(), 0);
    EXPECT_FALSE(LobbyToLevel().ShownAdd3moveRewardAD);
    EXPECT_EQ(ErrorsWith("광고 보상 획득 실패."), 1);
    ASSERT_EQ(QueuedStarts().size(), 1u);
    EXPECT_EQ(QueuedStarts()[0]->special_ball_move3, 0);
    EXPECT_EQ(container().lifeData->life_count, 2);
}

// The random and restart popups write a line for the ad button once the limit lets the ad go; the
// lobby's start popup writes none, and at the limit neither of the two does.
TEST_F(LevelStart, TheRandomAndRestartPopupsLogTheAdPressPastTheLimit) {
    LobbyToLevel().loadLevelData = data->gameLevelData->levelDataList.front();
    // Opens the named popup, counts the log lines of one press and clears the stack for the next
    // call. It returns -1 if the popup did not open, so that failure cannot pass as "no line
    // written".
    auto pressLines = [&](const char* name) {
        auto* popup = Popups().ShowPopup<LevelStartPopupBase>(name, false);
        Run(1.0f);
        int lines = 0;
        const int listener =
            SharedLog::AddListener([&](LogLevel, const std::string& line, const std::string&) {
                lines += line.find("OnADRewardButton button") != std::string::npos;
            });
        if (popup) popup->ShowRewardAD();
        SharedLog::RemoveListener(listener);
        Popups().ClearAll();
        Step();
        return popup ? lines : -1;
    };
    EXPECT_EQ(pressLines("LevelStartPopup"), 0);
    EXPECT_EQ(pressLines("PopUpRandomLevelStart"), 1);
    EXPECT_EQ(pressLines("PopUpLevelRestart"), 1);
    // Two views use up the limit of 2 set in SetUp, so the presses after this are refused before
    // any line is written.
    UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::START_3_MOVE);
    UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::START_3_MOVE);
    EXPECT_EQ(pressLines("PopUpRandomLevelStart"), 0);
    EXPECT_EQ(pressLines("PopUpLevelRestart"), 0);
}

// The button panel is off in both states. What tells them apart is the button pair: offline the
// disabled button replaces the active one, while at the limit the active one stays switched on
// inside the hidden panel.
TEST_F(LevelStart, OfflineTheAdIsGreyedAndAtItsLimitItIsHidden) {
    online = false;
    LevelStartPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ADButtonPanel->ActiveSelf());
    EXPECT_FALSE(popup->btnAdActive->GetObject().ActiveSelf());
    EXPECT_TRUE(popup->btnAdDisable->GetObject().ActiveSelf());
    EXPECT_FALSE(popup->btnAdDisable->IsInteractable());
    // Called directly, since the greyed button takes no press. The handler must still check the
    // connection itself, show the notice and leave the start popup open.
    popup->ShowRewardAD();
    Run(1.0f);
    EXPECT_EQ(Current(), "PopUpConnectionLost");
    EXPECT_FALSE(popup->IsClosing());
    // Removes the notice and the popup under it, so the Open below builds its state afresh with
    // the connection back.
    Popups().ClearStackWithoutAnimation();

    online = true;
    UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::START_3_MOVE);
    UserADLimitInfo::userAdLimitInfo().InCreaseViewCount(SPEC_AD_ID::START_3_MOVE);
    LevelStartPopup* limited = Open();
    ASSERT_NE(limited, nullptr);
    EXPECT_FALSE(limited->ADButtonPanel->ActiveSelf());
    EXPECT_TRUE(limited->btnAdActive->GetObject().ActiveSelf());
}

// The player has no lives but 600 s of unlimited time: the start must go through, take no life and
// raise the try count from 1 to 2.
TEST_F(LevelStart, UnlimitedLifeTimeStartsWithNoLifeAndEveryStartCountsATry) {
    UserStatisticInfo* stats = DataManager::StatisticInfo();
    ASSERT_NE(stats, nullptr);
    stats->current_level_try_count = 1;
    container().lifeData->life_count = 0;
    LifeSystem::Instance()->AddUnlimitedLife(600);
    LevelStartPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Read after opening, so the comparison covers only what the start itself does to the lives.
    const int lives = container().lifeData->life_count;
    popup->OnStartLevel();
    Run(0.5f);
    EXPECT_EQ(QueuedStarts().size(), 1u);
    EXPECT_EQ(container().lifeData->life_count, lives);
    EXPECT_EQ(ErrorsWith("라이프 부족"), 0);
    EXPECT_EQ(stats->current_level_try_count, 2);
    // The request is queued within half a second, but the scene change comes later and needs this
    // further time.
    Run(3.0f);
    EXPECT_EQ(puzzleBuilds, 1);
}

// The restart popup's Start at no lives: in unlimited-life time it restarts the level; once that
// time is over it opens a life popup, also in the second before the life system's own count of
// the time left has caught up.
TEST_F(LevelStart, TheRestartPopupsStartAtNoLivesRestartsOrOpensALifePopup) {
    LobbyToLevel().loadLevelData = data->gameLevelData->levelDataList.front();
    struct Case {
        const char* name;
        std::int64_t secondsPastTheEnd; // of the unlimited time; negative: still running
        bool restarts;
    } cases[] = {{"just over", 0, false}, {"unlimited time left", -600, true}}; // a restart leaves the scene
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        puzzleBuilds = 0;
        container().lifeData->life_count = 0;
        // Drops the end date left by the case before, so both cases add their 600 s to the same
        // state.
        container().lifeData->unlimitedLifeEndDate = 0;
        LifeSystem::Instance()->AddUnlimitedLife(600); // the life system counts 600 s left
        // Set again after the call above, so the popup meets an empty life count whatever adding
        // the time did to it.
        container().lifeData->life_count = 0;
        // Moves the end date without telling the life system. For 0 the shift is -600, so the time
        // ends now; for -600 it is -600 + 600 = 0, so all 600 s remain.
        container().lifeData->unlimitedLifeEndDate += -600 - c.secondsPastTheEnd;
        auto* restart = Popups().ShowPopup<PopUpLevelRestart>("PopUpLevelRestart", false);
        ASSERT_NE(restart, nullptr);
        Run(1.0f);
        restart->OnStartLevel();
        Run(3.0f);
        EXPECT_EQ(puzzleBuilds, c.restarts ? 1 : 0);
        if (!c.restarts) EXPECT_EQ(Current(), "BonusLifePopup");
        // Neither path may touch the lives: a restart in unlimited time is free, and the refused
        // one has nothing to take.
        EXPECT_EQ(container().lifeData->life_count, 0);
        Popups().ClearAll();
        Step();
        errors.clear();
    }
}

TEST_F(LevelStart, OnA4By3ScreenThePartyFigureStandsClearOfThePanelAndInSight) {
    // The layout check holds only for this screen shape: at 1024 by 768, for instance, both sides
    // come to 3072. Any other shape stops the test here.
    ASSERT_EQ(eng::Screen::Width() * 3, eng::Screen::Height() * 4);
    user().current_game_level = 31;
    Level(31, GameGlobalData::GAME_COLLECT, "-1^1^-1:20", "");
    // Step 3 of the streak, matching the three boosters measured below.
    StartPartyStreak(3);
    LevelStartPopup* popup = Open();
    ASSERT_TRUE(popup && popup->partyCharacter);
    Run(1.0f);
    const auto* c = canvas->Get<eng::Canvas>();
    // Gives an object's left and right edges on the screen. The corners are sorted because a
    // mirrored object would swap them.
    auto screenX = [&](eng::Object& o) {
        glm::vec2 lo = c->WorldToScreen(o.TransformPoint(o.RectMin()));
        glm::vec2 hi = c->WorldToScreen(o.TransformPoint(o.RectMax()));
        return std::pair{std::min(lo.x, hi.x), std::max(lo.x, hi.x)};
    };
    const float panelRight = screenX(*popup->GetObject().Require("MainBG")).second;
    eng::Object& figure = *popup->partyCharacter->GetObject().Require("PartyFigure");
    ASSERT_TRUE(figure.ActiveInHierarchy());
    // Measures the bear and each booster by itself, so one part that sticks out is named in the
    // failure.
    std::vector<eng::Object*> parts{figure.Require("Bear")};
    for (int i = 1; i <= 3; ++i)
        parts.push_back(figure.Require("Boosters/Booster" + std::to_string(i)));
    for (eng::Object* part : parts) {
        auto [left, right] = screenX(*part);
        EXPECT_GT(left, panelRight) << part->Name();
        EXPECT_LT(right, static_cast<float>(eng::Screen::Width())) << part->Name();
    }
}

TEST_F(LevelStart, OlderGoalTextIsReadUpToItsFirstEmptyEntry) {
    LevelStartPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->goalCodeTable.codes = {{"red", "br"}};
    // Each entry meets one rule: "red" becomes "br" through the code table, "tsf12" is stored as
    // "tsf1g", "ab_cd_4" is split at its last underscore, "x" has no count and is skipped, and
    // "br_9" loses to the 12 already there.
    popup->ParseGoalData("red_12/tsf12_3/ab_cd_4/x/br_9//bb_1");
    const std::map<std::string, std::string> want{{"br", "12"}, {"tsf1g", "3"}, {"ab_cd", "4"}};
    EXPECT_EQ(popup->dicGoalData, want) << "a repeat keeps its first count; nothing after the empty entry";
    EXPECT_TRUE(LevelStartPopup::CheckSofa("tsf1"));
    EXPECT_FALSE(LevelStartPopup::CheckSofa("tsf"));
    // No time runs between the close and the check, so the table has to be emptied within the call
    // itself.
    popup->Close(); // its out-animation empties the table
    EXPECT_TRUE(popup->dicGoalData.empty());
}

} // namespace
