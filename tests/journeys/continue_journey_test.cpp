// Losing and continuing: a level that runs out of moves offers five more for jewels; bought, the
// same board plays on; given up at last, its life is spent and the player is back in the lobby.
#include "journey_fixture.h"

#include "engine/io/files.h"
#include "game/turn/move_manager.h"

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

} // namespace
} // namespace journeys
