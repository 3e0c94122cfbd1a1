#pragma once
// One play of one level: the real puzzle scene in a fresh engine, played by the greedy bot
// through injected drags, watched for hangs and for a board that is wrong at rest.
#include <cstdint>
#include <functional>
#include <string>

namespace playtest {

struct PlayOptions {
    int level = 1;
    std::uint64_t seed = 1;
    float frameMs = 16.0f;
    bool items = false; // start boosters and in-game items as well as swaps
    // Runs once at the first rest, before its checks: a test plants a fault here.
    std::function<void()> atFirstRest;
};

enum class Outcome { Won, Lost, Hung, Broken };
const char* OutcomeName(Outcome outcome);

struct PlayResult {
    Outcome outcome = Outcome::Lost;
    int movesLeft = 0;
    int swaps = 0;           // drags the bot made
    int itemUses = 0;        // in-game items the bot spent
    double seconds = 0.0;    // game time played, as the player's clock runs
    std::uint64_t trace = 0; // a digest of every decision and rest the play went through
    std::string reason;      // why it hung or broke
};

PlayResult PlayLevel(const PlayOptions& options);

// The puzzle scene of a packaged level, loading, as the lobby opens it for a player who has
// reached it, from the packaged data in a fresh engine; `beforeLoad` runs just before the load.
// Empty, or why it could not be opened.
std::string OpenLevelScene(int level, const std::function<void()>& beforeLoad = {});

// The command line that plays this one again.
std::string ReplayCommand(const PlayOptions& options);

} // namespace playtest
