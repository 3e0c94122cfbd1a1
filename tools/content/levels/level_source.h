#pragma once
// A level as its author wrote it (assets/levels/level_NNN.txt, see the README there), with the
// line of every piece so that a broken rule points at its place, and the level records built
// from it with the game's own encoders.
#include "game/board/level/level_data.h"
#include "game/board/level/level_records.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace levels {

inline constexpr int kRows = 17;
inline constexpr int kColumns = 5;

// One problem, already placed: "file:line: reason".
struct Problem {
    std::string file;
    int line = 0;
    std::string reason;
    std::string Text() const;
};

struct Cell {
    bool exists = false;
    game::TileDataObject tile;
    std::optional<game::BlockDataObject> block;
    int tileLine = 0;
    int blockLine = 0;
};

struct Goal {
    game::CollectObject goal;
    std::string code; // the short code of goal_data
};

// Something a generator drops beside the colours, with its weight.
struct ExtraDrop {
    game::ObjectType kind;
    int weight = 0;
};

struct Board {
    int line = 0; // where the board starts (the file's first line for the opening board)
    int mode = 0;
    int modeLine = 0;
    std::vector<Goal> goals;
    int goalsLine = 0;
    std::vector<game::ColorType> colours;
    int coloursLine = 0;
    std::vector<ExtraDrop> extras;
    int extrasLine = 0;
    bool startDrop = false;
    // Queued blocks by the generator cell that releases them.
    std::map<std::pair<int, int>, std::vector<game::BlockDataObject>> queues;
    std::map<std::pair<int, int>, int> queueLines;
    std::array<std::array<Cell, kRows>, kColumns> cells{};
    int tilesLine = 0;
    int blocksLine = 0;
    int rows = 0;

    const Cell* At(int x, int y) const;
};

struct Fence {
    int x = 0, y = 0, side = 0, type = 0; // side 0..5 from Top clockwise; type 1 breakable, 2 fixed
    int line = 0;
};

struct RandomItem {
    int value = 0; // a block type, an obstacle, or a layer, by group
    int mode = 0;  // obstacles only
    int count = 0;
};

struct TutorialStep {
    bool action = false; // a swap the player must make; else a Next button
    std::vector<std::pair<int, int>> swap;
    std::vector<std::pair<int, int>> light;
    int arrow = 0;
    bool liftTiles = false;
    std::string text;
    int line = 0;
};

struct LevelSource {
    std::string file; // as shown in messages
    int gid = 0;
    int moves = 0;
    int movesLine = 0;
    std::array<int, 3> stars{};
    int starsLine = 0;
    int difficulty = 0;
    int difficultyLine = 0;
    bool hard = false;
    std::string title;
    std::array<std::vector<RandomItem>, 3> random; // blocks, obstacles, layers
    int randomLine = 0;
    std::vector<Fence> fences;
    std::vector<TutorialStep> tutorial;
    std::vector<Board> boards; // the opening board first, then the sub-levels in order
};

// Reads one level file; problems are appended and the level is returned as far as it reads.
LevelSource ReadLevelSource(const std::filesystem::path& path, const std::string& shownName,
                            std::vector<Problem>& problems);

// The records of a level: the level itself and its sub-levels (orders 2, 3, ...).
struct LevelRecords {
    game::LevelData level;
    std::vector<game::LevelData> subLevels;
};
LevelRecords BuildRecords(const LevelSource& source);

// What the rules need from the game's tables.
struct Tables {
    int coinClasses = 0;                 // entries of basicClearCoin
    std::map<int, int> itemUnlockLevels; // item id -> unlock_level
    int levelVersion = 0;                // server option 5
};

// Every rule of a shipped level, over the source and its decoded records.
void CheckLevel(const LevelSource& source, const LevelRecords& records, const Tables& tables,
                std::vector<Problem>& problems);

} // namespace levels
