#pragma once
// The turn flow's decisions that read only the board: which blocks the start boosters may
// turn, where a bunny jumps, how the pogo path runs and how far the stick may hop. They read
// a BoardView, so they run on the live board and on a board drawn as text alike.
#include "game/board/geometry/board_view.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/turn/turn_services.h"

#include <functional>
#include <optional>
#include <vector>

namespace game {

// The generators' queues of a decoded block_data_add: slot j of every group joins queue j.
std::vector<std::vector<DropObjectType>> DropQueues(const ExtraBlockGroups& groups);

// Plain, removable, uncovered blocks in board order (rows, then columns).
std::vector<DataPos> GetSortedNormal(const BoardView& board);

// Some cell has a tile and no block.
bool HasEmptyCell(const BoardView& board);

// Blocks in board order that a bubble may cover: uncovered plain blocks, random boxes, pocket
// balls and specials.
std::vector<DataPos> GetChanageBubbleAbleBlocks(const BoardView& board);
int GetBubbleCount(const BoardView& board);

// The grass cell a bunny at `from` jumps to, or none. `grass` answers for a cell's grass
// (none when the cell holds no grass block); the draws come from eng::Random.
using GrassLookup = std::function<std::optional<GrassState>(int x, int y)>;
std::optional<DataPos> FindBunnyRoute(const BoardView& board, DataPos from, const GrassLookup& grass,
                                      int bunnyOneMoveProba);
// "1:50_2:50": the percent chance of a one-cell jump; other keys change nothing.
int ParseBunnyMoveAblity(std::string_view text, int current);

// --- pogo -------------------------------------------------------------------------------------
// The neighbour across side k (0 Top .. 5 LeftTop), or none.
std::optional<DataPos> Neighbour(const BoardView& board, DataPos cell, int side);
// Pogo tiles in board order.
std::vector<DataPos> PogoTiles(const BoardView& board);
struct PogoLink {
    int before = 0;              // direction code 1..6 towards the previous cell, 0 none
    int after = 0;               // towards the next cell
    std::vector<int> startSides; // tile 1: every side where a start tile lies, in side order
    std::vector<int> endSides;   // tile n: every side where an end tile lies, in side order
};
PogoLink LinkPogoTile(const BoardView& board, DataPos tile, int pathLength);
// The path sprite for a pair of direction codes, or none.
std::optional<int> PogoPathSprite(int before, int after);
// The side towards the neighbouring cell, or none when it is not a neighbour.
std::optional<int> SideTowards(const BoardView& board, DataPos from, DataPos to);
bool CheckFenceBypogo(const BoardView& board, DataPos from, DataPos to);
// The next path cell the stick may land on after `reference` (index `nextIndex`), or none.
std::optional<DataPos> NextPogoStep(const BoardView& board, const std::vector<DataPos>& pogoTiles,
                                    int nextIndex, DataPos reference);
// The rotation of a path light-up piece for a direction code.
float PogoRoadAngle(int directionCode);

} // namespace game
