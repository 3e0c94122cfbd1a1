/*
 * Answers questions about the board without changing it: which cells qualify for an effect, where
 * a bunny may hop and how the pogo path runs. The functions read tiles and blocks through the
 * board view and return cells, sides or numbers for the caller to act on. Most scans share one
 * row-by-row walk, which fixes the order of their results. Sides count from 0, while the pogo link
 * and sprite codes are the side plus 1. Apart from the bunny's random choice, the same input gives
 * the same answer.
 */
#include "game/turn/turn_rules.h"

#include "engine/time/random.h"
#include "game/board/geometry/cell_key.h"
#include "game/board/level/level_board.h"

#include <algorithm>
#include <string>

namespace game {

std::vector<std::vector<DropObjectType>> DropQueues(const ExtraBlockGroups& groups) {
    // The result has kDropColumnCount queues whatever the groups hold: missing columns stay empty
    // and surplus ones are ignored.
    std::vector<std::vector<DropObjectType>> queues(kDropColumnCount);
    auto columns = DropAddQueues(groups);
    for (std::size_t j = 0; j < columns.size() && j < queues.size(); ++j)
        for (const BlockDataObject& b : columns[j])
            queues[j].push_back({b.blockType, b.colorType, b.obstacleType, b.modeIndex});
    return queues;
}

namespace {

// Goes row by row from the top, left to right, with the last row included. Positions without a
// tile or block are visited too, so the visitor has to test for null. It cannot stop the walk
// early.
template <class F> void ForEachCell(const BoardView& board, F&& visit) {
    for (int y = 0; y <= board.MaxPositionY(); ++y)
        for (int x = 0; x < kColumnCount; ++x)
            visit(x, y);
}

bool IsGrass(const HexaObjectAttribute* block) { return block && IsGrassLayer(block->obstacleLayerType); }

// A step needs a tile at both ends and no fence on either side of the edge. Unlike in the pogo
// fence check, a missing tile blocks the way.
bool Open(const BoardView& board, DataPos from, int side, DataPos to) {
    const TileCell* a = board.SelectTileData(from.x, from.y);
    const TileCell* b = board.SelectTileData(to.x, to.y);
    return a && b && !a->isFence[side] && !b->isFence[FacingSide(side)];
}

} // namespace

std::vector<DataPos> GetSortedNormal(const BoardView& board) {
    std::vector<DataPos> cells;
    ForEachCell(board, [&](int x, int y) {
        const HexaObjectAttribute* b = board.SelectBlockData(x, y);
        if (b && b->isRemoveAble && b->blockType == BlockType::Normal && IsUncovered(b->obstacleLayerType))
            cells.push_back({x, y});
    });
    return cells;
}

bool HasEmptyCell(const BoardView& board) {
    bool empty = false;
    ForEachCell(board, [&](int x, int y) {
        // A position without a tile is a hole in the board, not an empty cell.
        if (board.SelectTileData(x, y) && !board.SelectBlockData(x, y)) empty = true;
    });
    return empty;
}

// Covered blocks are left out first, so a block already in a bubble is not offered again. Of the
// rest, normal blocks, random boxes, pocket balls and special blocks qualify.
std::vector<DataPos> GetChanageBubbleAbleBlocks(const BoardView& board) {
    std::vector<DataPos> cells;
    ForEachCell(board, [&](int x, int y) {
        const HexaObjectAttribute* b = board.SelectBlockData(x, y);
        if (!b || !IsUncovered(b->obstacleLayerType)) return;
        if (b->blockType == BlockType::Normal || b->obstacleType == ObstacleType::RandomBox ||
            b->obstacleType == ObstacleType::PocketBall || b->isSpecialBlock)
            cells.push_back({x, y});
    });
    return cells;
}

int GetBubbleCount(const BoardView& board) {
    int n = 0;
    ForEachCell(board, [&](int x, int y) {
        const HexaObjectAttribute* b = board.SelectBlockData(x, y);
        if (b && b->obstacleLayerType == ObstacleLayerType::Bubble) ++n;
    });
    return n;
}

// The side indexes a table unchecked, so it must lie between 0 and kSideCount - 1.
std::optional<DataPos> Neighbour(const BoardView& board, DataPos cell, int side) {
    return ObjectUtils(board).GetPositionType(cell.x, cell.y, kSideNeighbour[side]);
}

// Looks along each side for grass one and two steps away, in a straight line, and then picks the
// thickest grass of the chosen distance. Each edge crossed must be free of fences.
std::optional<DataPos> FindBunnyRoute(const BoardView& board, DataPos from, const GrassLookup& grass,
                                      int bunnyOneMoveProba) {
    std::vector<DataPos> one, two;
    // True for a grass cell even if a bunny sits on it; that is reported apart, because such a
    // cell can be jumped over but not landed on.
    auto freeGrass = [&](DataPos c, bool& bunny) {
        if (!IsGrass(board.SelectBlockData(c.x, c.y))) return false;
        auto g = grass ? grass(c.x, c.y) : std::nullopt;
        bunny = g && g->isBunny;
        return true;
    };
    for (int side = 0; side < kSideCount; ++side) {
        auto n1 = Neighbour(board, from, side);
        bool bunny1 = false;
        if (!n1 || !Open(board, from, side, *n1) || !freeGrass(*n1, bunny1)) continue;
        // An occupied first cell is no target, but the search goes on behind it.
        if (!bunny1) one.push_back(*n1);
        auto n2 = Neighbour(board, *n1, side);
        bool bunny2 = false;
        if (n2 && Open(board, *n1, side, *n2) && freeGrass(*n2, bunny2) && !bunny2) two.push_back(*n2);
    }
    // At least one free cell at one step is required; cells found at two steps alone give no
    // route.
    if (one.empty()) return std::nullopt;
    const std::vector<DataPos>* chosen = &one;
    // The parameter is the percentage for the short hop when both distances are open: with 70,
    // draws of 0 to 69 stay at one step and 70 to 99 take two. With 100 the long hop is not taken.
    if (!two.empty() && eng::Random::Range(0, 100) >= bunnyOneMoveProba) chosen = &two;
    auto level = [&](DataPos c) {
        auto g = grass ? grass(c.x, c.y) : std::nullopt;
        return g ? g->jandiIndex : 0;
    };
    int top = level(chosen->front());
    for (DataPos c : *chosen)
        top = std::max(top, level(c));
    // Equal thickness is settled by chance: of levels 1, 3 and 3, either 3 may be picked. The list
    // holds at least one cell, since the maximum comes from the same cells.
    std::vector<DataPos> thickest;
    for (DataPos c : *chosen)
        if (level(c) == top) thickest.push_back(c);
    return thickest[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(thickest.size())))];
}

// Reads entries of the form key:value joined by underscores and takes the value of key 1:
// "1:70_2:30" gives 70. With several such entries the last readable one wins, and without any the
// current value is returned.
int ParseBunnyMoveAblity(std::string_view text, int current) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('_', start);
        std::string_view entry =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        std::size_t colon = entry.find(':');
        if (colon != std::string_view::npos && entry.substr(0, colon) == "1") {
            // The conversion throws on text that is no number or is too large, before the
            // assignment, so the earlier value survives.
            try {
                current = std::stoi(std::string(entry.substr(colon + 1)));
            } catch (...) {
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return current;
}

std::vector<DataPos> PogoTiles(const BoardView& board) {
    std::vector<DataPos> tiles;
    ForEachCell(board, [&](int x, int y) {
        const TileCell* t = board.SelectTileData(x, y);
        if (t && IsPogoTile(t->attribute.tileType)) tiles.push_back({x, y});
    });
    return tiles;
}

// Finds the sides by which the path enters and leaves this tile, as side + 1. The first tile looks
// for a start tile and the last for an end tile; the others look for the neighbouring index. If
// tile 2 of 4 has tile 1 on side 0 and tile 3 on side 3, before is 1 and after is 4. If several
// sides match, the last one wins, but the start and end lists keep each of them.
PogoLink LinkPogoTile(const BoardView& board, DataPos tile, int pathLength) {
    PogoLink link;
    const TileCell* self = board.SelectTileData(tile.x, tile.y);
    if (!self) return link;
    int index = self->attribute.tileIndex;
    for (int side = 0; side < kSideCount; ++side) {
        auto n = Neighbour(board, tile, side);
        if (!n) continue;
        const TileCell* t = board.SelectTileData(n->x, n->y);
        if (!t) continue;
        bool pogo = IsPogoTile(t->attribute.tileType);
        if (index == 1 ? t->attribute.tileType == TileType::Pogo_Tile_Start
                       : pogo && t->attribute.tileIndex == index - 1) {
            link.before = side + 1;
            if (index == 1) link.startSides.push_back(side);
        }
        if (index == pathLength ? t->attribute.tileType == TileType::Pogo_Tile_End
                                : pogo && t->attribute.tileIndex == index + 1) {
            link.after = side + 1;
            if (index == pathLength) link.endSides.push_back(side);
        }
    }
    return link;
}

// The position in the table is the sprite number, so the rows must not be reordered. It holds each
// pair of different sides once: first the straight ones, then the wide bends, then the sharp ones.
// Direction is ignored, so (4,1) and (1,4) both give 0; equal or unknown codes give nothing.
std::optional<int> PogoPathSprite(int before, int after) {
    static constexpr int pairs[15][2] = {{1, 4}, {3, 6}, {2, 5}, {1, 3}, {2, 4}, {1, 5}, {2, 6}, {3, 5},
                                         {4, 6}, {2, 3}, {5, 6}, {1, 2}, {1, 6}, {4, 5}, {3, 4}};
    int lo = std::min(before, after), hi = std::max(before, after);
    for (int i = 0; i < 15; ++i)
        if (pairs[i][0] == lo && pairs[i][1] == hi) return i;
    return std::nullopt;
}

std::optional<int> SideTowards(const BoardView& board, DataPos from, DataPos to) {
    for (int side = 0; side < kSideCount; ++side) {
        auto n = Neighbour(board, from, side);
        if (n && *n == to) return side;
    }
    return std::nullopt;
}

bool CheckFenceBypogo(const BoardView& board, DataPos from, DataPos to) {
    auto side = SideTowards(board, from, to);
    // Cells that do not touch have no shared edge, so they count as not fenced; this does not test
    // whether they are neighbours.
    if (!side) return false;
    const TileCell* a = board.SelectTileData(from.x, from.y);
    const TileCell* b = board.SelectTileData(to.x, to.y);
    return (a && a->isFence[*side]) || (b && b->isFence[FacingSide(*side)]);
}

// Only plain path tiles with the wanted index are considered, not the start or end tile. The block
// there must be removable, uncovered and no obstacle, with no fence towards the reference cell. If
// several tiles fit, the last in the list is returned.
std::optional<DataPos> NextPogoStep(const BoardView& board, const std::vector<DataPos>& pogoTiles,
                                    int nextIndex, DataPos reference) {
    std::optional<DataPos> step;
    for (DataPos c : pogoTiles) {
        const TileCell* t = board.SelectTileData(c.x, c.y);
        if (!t || t->attribute.tileType != TileType::Pogo_Tile || t->attribute.tileIndex != nextIndex)
            continue;
        const HexaObjectAttribute* b = board.SelectBlockData(c.x, c.y);
        if (b && b->isRemoveAble && IsUncovered(b->obstacleLayerType) &&
            b->obstacleType == ObstacleType::None && !CheckFenceBypogo(board, reference, c))
            step = c;
    }
    return step;
}

// Each code turns a further 60 degrees clockwise, written within -120 to 180: code 5 would be
// -240, which is 120. An unknown code gives the same angle as code 1.
float PogoRoadAngle(int directionCode) {
    switch (directionCode) {
    case 1:
        return 0.0f;
    case 2:
        return -60.0f;
    case 3:
        return -120.0f;
    case 4:
        return 180.0f;
    case 5:
        return 120.0f;
    case 6:
        return 60.0f;
    default:
        return 0.0f;
    }
}

} // namespace game
