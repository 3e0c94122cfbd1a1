// Losing and continuing: a level that runs out of moves offers five more for jewels; bought, the
// same board plays on; given up at last, its life is spent and the player is back in the lobby.
// The same walk on a slow disk: no frame waits for it.
#include "journey_fixture.h"

#include "engine/io/files.h"
#include "game/net/network_client.h"
#include "game/net/network_core.h"
#include "game/turn/move_manager.h"

#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace journeys {
namespace {

// The built level records with level 2 cut to a few moves, so that it is lost.
fs::path LevelsWithFewMoves(const fs::path& root) {
    fs::path levels = root / "levels";
    fs::create_directories(levels);
    for (const auto& file : fs::directory_iterator(BinFolder().parent_path() / "content" / "levels"))
        fs::copy_file(file.path(), levels / file.path().filename(), fs::copy_options::overwrite_existing);
    auto doc = nlohmann::json::parse(eng::ReadFile(levels / "levels.json").value_or("{}"));
    for (auto& level : doc["levelDataList"])
        if (level["gid"] == 2) level["moves"] = level["move"] = 2;
    std::ofstream(levels / "levels.json") << doc.dump();
    return levels;
}

// Two frames at 60 a second. The sanitizers' checks make the same frames several times slower;
// their budget still catches a single wait for the slowed disk.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GABLEMOOR_SANITIZED 1
#endif
#endif
#ifdef GABLEMOOR_SANITIZED
constexpr double kFrameBudgetMs = 150.0;
#else
constexpr double kFrameBudgetMs = 33.0;
#endif

int MovesLeft() {
    auto* moves = game::MoveManager::Instance();
    return moves ? moves->moveCount : -1;
}

TEST_F(Journey, ALostLevelContinuedWithBoughtMovesPlaysOnAndGivenUpSpendsItsLife) {
    StartServer({}, LevelsWithFewMoves(root_));
    FirstStartToLevelTwo();
    ASSERT_FALSE(HasFatalFailure());
    const int jewels = Jewels(), lives = Lives();
    ASSERT_GE(jewels, 50);

    ASSERT_NO_FATAL_FAILURE(StartTheNextLevel());
    ASSERT_NO_FATAL_FAILURE(LoseToTheFailSlide());
    Look("so_close");

    // Five more moves for 50 jewels, and the same board takes swaps again.
    ASSERT_TRUE(Press("BuyMove"));
    ASSERT_TRUE(Until(BoardTakesASwap, 20.0f)) << "popup " << ActivePopup() << "; live: " << LiveButtons();
    // The moves arrive one by one.
    EXPECT_TRUE(Until([] { return MovesLeft() == 5; }, 5.0f)) << MovesLeft();
    EXPECT_EQ(Jewels(), jewels - 50);
    EXPECT_EQ(Lives(), lives - 1) << "the level's one life, taken at its start, and no more";

    // Out of moves again and given up: the life is gone, and the lobby offers level 2 again.
    ASSERT_TRUE(PlayToTheEnd());
    if (game::LevelResultChecker::currentResult != game::CURRENT_LEVEL_RESULT::SUCCESS) {
        ASSERT_TRUE(TapOnTo("_2_Lobby", {"Close", "Leave", "OK"})) << "popup " << ActivePopup();
        TapThroughStory();
        EXPECT_EQ(Lives(), lives - 1);
        EXPECT_EQ(CurrentLevel(), 2);
    }
    EXPECT_TRUE(App().Errors().empty()) << App().Errors().front();
}

// With every durable write 200 ms slower, as on a phone's storage or a busy disk, no frame waits
// for the disk: through the first start, a design placed, level 1 won and five moves bought with
// jewels, no frame after a scene's load (the load's own left out) takes over 33 ms, and every
// must-send message still reaches the server.
TEST_F(Journey, OnASlowDiskNoFrameWaitsForTheDisk) {
    using namespace std::chrono_literals;
    struct Slow {
        double ms;
        std::string scene;
        int after; // frames since the scene's load
    };
    std::vector<Slow> slow;
    int sinceLoad = -1, slowedFrames = 0;
    player_->SlowDisk(200);
    player_->WatchFrameTimes([&](double ms, bool loaded) {
        slowedFrames += eng::DurableWriteDelay() == 200ms;
        sinceLoad = loaded ? 0 : sinceLoad + 1;
        if (sinceLoad > 0 && ms > kFrameBudgetMs)
            slow.push_back({ms, eng::World::ActiveSceneName(), sinceLoad});
    });
    StartServer({}, LevelsWithFewMoves(root_));
    FirstStartToLevelTwo();
    ASSERT_FALSE(HasFatalFailure());
    const int jewels = Jewels();
    ASSERT_GE(jewels, 50);
    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(Press("Start"));
    ASSERT_TRUE(InScene("Ingame_LandScape"));
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_TRUE(Until([] { return ActivePopup().find("LevelFailSlidePopup") != std::string::npos; }, 10.0f))
        << "popup " << ActivePopup();
    Wait(1.0f);
    ASSERT_TRUE(Press("BuyMove"));
    ASSERT_TRUE(Until(BoardTakesASwap, 20.0f)) << "popup " << ActivePopup() << "; live: " << LiveButtons();
    EXPECT_EQ(Jewels(), jewels - 50);
    // Every must-send message of the walk delivered, its place in the unsent files given back.
    auto* core = game::NetworkClient::Instance()->Core();
    EXPECT_TRUE(Until([&] { return core->GetFailedMsgQSize() == 0 && core->sendMsgQ.empty(); }, 30.0f));

    EXPECT_GT(slowedFrames, 1000) << "the walk ran on the slow disk";
    std::string list;
    for (const Slow& s : slow)
        list += fmt::format("\n  {:.0f} ms in {}, {} frames after its load", s.ms, s.scene, s.after);
    EXPECT_TRUE(slow.empty()) << slow.size() << " frames over " << kFrameBudgetMs << " ms:" << list;
    EXPECT_TRUE(App().Errors().empty()) << App().Errors().front();
}

} // namespace
} // namespace journeys
