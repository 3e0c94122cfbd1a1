// Level source -> level records, through the game's own encoders. Only random_data and
// fence_data are written here: the game has no encoder for them, their reader being the board
// builder's own.
#include "level_source.h"

#include "game/board/level/data_parsing_manager.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace levels {

using game::DataParsingManager;

namespace {

// Every colour a board names gets this same weight, so the weights of the extras are read against
// it. Four colours and one extra of weight 5 make a total of 45, of which the extra holds 5.
constexpr int kColourWeight = 10;

// Walks row by row from y = 0 and skips cells that are not on the board. BoardRules checks this
// order again on the decoded record, so the two loops cannot be swapped.
std::vector<game::TileDataObject> Tiles(const Board& b) {
    std::vector<game::TileDataObject> tiles; // top to bottom: each column ends on its lowest cell
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (const Cell* c = b.At(x, y)) tiles.push_back(c->tile);
    return tiles;
}

// Same walk as Tiles, but a board cell may have no block, and such a cell adds no entry here.
std::vector<game::BlockDataObject> Blocks(const Board& b) {
    std::vector<game::BlockDataObject> blocks;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (const Cell* c = b.At(x, y); c && c->block) blocks.push_back(*c->block);
    return blocks;
}

// One point per column up to the last generator column. A column without a generator gets a
// weight-0 entry rather than nothing, which would move every later column one to the left.
std::string DropRate(const Board& b) {
    std::array<bool, game::kDropColumnCount> generator{};
    // Stays -1 on a board without generators. The loop over columns then does not run and the list
    // is empty; the missing generators are reported by BoardRules.
    int last = -1;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (const Cell* c = b.At(x, y); c && c->tile.isDropStartPoint) {
                int column = game::DropColumn(x, y);
                // Keeps the index into generator in range. A cell past the last generator column
                // is skipped here and reported by BoardRules.
                if (column >= game::kDropColumnCount) continue;
                generator[column] = true;
                last = std::max(last, column);
            }
    // The placeholder entry has to name a kind that CheckDrop accepts, because Kinds looks at
    // entries of weight 0 too. Its colour is not counted as dropped, since BoardRules passes over
    // weights of 0.
    game::ColorType first = b.colours.empty() ? game::ColorType::Random : b.colours.front();
    std::vector<std::vector<game::DropObjectItem>> points;
    // Generators in columns 1 and 3 give four points: placeholders for 0 and 2, full lists for 1
    // and 3. Nothing is written for columns after 3.
    for (int column = 0; column <= last; ++column) {
        auto& point = points.emplace_back();
        if (!generator[column]) {
            point.push_back({{game::BlockType::Normal, first, game::ObstacleType::None}, 0});
            continue;
        }
        for (game::ColorType c : b.colours)
            point.push_back({{game::BlockType::Normal, c, game::ObstacleType::None}, kColourWeight});
        for (const ExtraDrop& e : b.extras)
            point.push_back({e.kind, static_cast<std::int16_t>(e.weight)});
    }
    return DataParsingManager::ConvertDropRateToText(points);
}

// Slot j of group g is the g-th queued block of generator column j.
std::string DropAdd(const Board& b) {
    game::ExtraBlockGroups groups;
    std::size_t depth = 0;
    int lastColumn = -1;
    for (const auto& [cell, queue] : b.queues) {
        depth = std::max(depth, queue.size());
        lastColumn = std::max(lastColumn, game::DropColumn(cell.first, cell.second));
    }
    // Clamped so that a group is at most kDropColumnCount slots wide; the loop below leaves out
    // queues whose column lies beyond that.
    if (lastColumn >= game::kDropColumnCount) lastColumn = game::kDropColumnCount - 1;
    // There are as many groups as the longest queue has blocks. With three blocks queued at column
    // 0 and one at column 2, three groups of three slots result, and the last two groups fill slot
    // 0 alone. Unfilled slots stay as they were constructed.
    for (std::size_t g = 0; g < depth; ++g) {
        auto& group = groups.emplace_back(static_cast<std::size_t>(lastColumn + 1));
        for (const auto& [cell, queue] : b.queues) {
            int column = game::DropColumn(cell.first, cell.second);
            if (column < game::kDropColumnCount && g < queue.size()) group[column] = queue[g];
        }
    }
    return DataParsingManager::ConvertBlockDataObjectListToText(groups);
}

// Counts cells, not layers of paper: a Sand_Tile_Lv4 tile adds 1, just as a Sand_Tile_Lv1 tile
// does.
int CountTiles(const Board& b, bool (*kind)(game::TileType)) {
    int n = 0;
    for (const auto& t : Tiles(b))
        n += kind(t.tileType) ? 1 : 0;
    return n;
}

// A range test on the codes, so it relies on the four sand levels having codes that rise without a
// foreign kind between them.
bool WhiteOffPath(game::TileType t) {
    return game::Code(t) >= game::Code(game::TileType::Sand_Tile_Lv1) &&
           game::Code(t) <= game::Code(game::TileType::Sand_Tile_Lv4);
}
bool ColourAnywhere(game::TileType t) { return game::IsColorTile(t); }

// The older goal text for the random-level popup: goal codes and counts, paper counted per tile.
std::string GoalData(const Board& b) {
    std::vector<game::GoalDataEntry> entries;
    // Paper entries come before the listed goals, and a count of 0 writes no entry. Six sand tiles
    // and no coloured paper give "tw" with 6 and no "tc".
    if (b.mode == 2) {
        if (int n = CountTiles(b, WhiteOffPath)) entries.push_back({"tw", std::to_string(n)});
        if (int n = CountTiles(b, ColourAnywhere)) entries.push_back({"tc", std::to_string(n)});
    }
    if (b.mode == 3) entries.push_back({"tpo", "1"});
    for (const Goal& g : b.goals)
        entries.push_back({g.code, std::to_string(g.goal.collectCount)});
    return DataParsingManager::ConvertGoalDataToText(entries);
}

// Values of the whole level, such as gid, moves and stars, are repeated in the record of each
// board. The rest comes from the board itself.
game::LevelData BoardRecord(const LevelSource& s, const Board& b) {
    game::LevelData r;
    r.gid = s.gid;
    r.game_mode = b.mode;
    r.moves = r.move = s.moves;
    r.difficulty = s.difficulty;
    r.isHardLevel = s.hard;
    r.star_point_1 = s.stars[0];
    r.star_point_2 = s.stars[1];
    r.star_point_3 = s.stars[2];
    r.is_drop = b.startDrop;
    r.block_data = DataParsingManager::ConvertBlockDataObjectListToText(Blocks(b));
    r.tile_data = DataParsingManager::ConvertTileDataObjectListToText(Tiles(b));
    r.block_data_add = DropAdd(b);
    r.drop_rate = DropRate(b);
    std::vector<game::CollectObject> goals;
    for (const Goal& g : b.goals)
        goals.push_back(g.goal);
    r.collect_data = DataParsingManager::ConvertCollectListToText(goals);
    r.goal_data = GoalData(b);
    return r;
}

// Groups "value:count^value:count" joined by "_"; obstacles are written "obstacle-mode".
std::string RandomData(const LevelSource& s) {
    std::vector<std::string> groups;
    // Group 1 alone carries the mode. Value 7, mode 2, count 3 becomes "7-2:3" there and "7:3" in
    // groups 0 and 2.
    for (int g = 0; g < 3; ++g) {
        std::vector<std::string> items;
        for (const RandomItem& item : s.random[g])
            items.push_back(g == 1 ? fmt::format("{}-{}:{}", item.value, item.mode, item.count)
                                   : fmt::format("{}:{}", item.value, item.count));
        groups.push_back(fmt::format("{}", fmt::join(items, "^")));
    }
    // Empty groups at the end are cut, separators included. One in front of a filled group stays
    // as an empty text, which RandomRules refuses.
    while (!groups.empty() && groups.back().empty())
        groups.pop_back();
    return fmt::format("{}", fmt::join(groups, "_"));
}

// Entries "x_y_side_type" joined by ":", sides 1 (Top) to 6 (LeftTop).
std::string FenceData(const LevelSource& s) {
    std::vector<std::string> entries;
    // Sides are held as 0 to 5 and written as 1 to 6: cell (2, 3), side 0, type 1 gives "2_3_1_1".
    for (const Fence& f : s.fences)
        entries.push_back(fmt::format("{}_{}_{}_{}", f.x, f.y, f.side + 1, f.type));
    return fmt::format("{}", fmt::join(entries, ":"));
}

} // namespace

// The first board becomes the level record and the others become sub-levels in source order.
// Random contents and fences go on the level record alone. A source without boards yields a
// default record.
LevelRecords BuildRecords(const LevelSource& source) {
    LevelRecords out;
    if (source.boards.empty()) return out;
    out.level = BoardRecord(source, source.boards.front());
    if (source.randomLine) out.level.random_data = RandomData(source);
    if (!source.fences.empty()) out.level.fence_data = FenceData(source);
    for (std::size_t k = 1; k < source.boards.size(); ++k) {
        game::LevelData sub = BoardRecord(source, source.boards[k]);
        // The opening board counts as 1, so boards[1] gets order 2. Checker::Record tests the same
        // numbering.
        sub.order = static_cast<int>(k) + 1;
        out.subLevels.push_back(std::move(sub));
    }
    return out;
}

} // namespace levels
