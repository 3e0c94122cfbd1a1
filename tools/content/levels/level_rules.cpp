// The rules a shipped level keeps. Each one guards against a level that would hang, never end,
// show the wrong goals or break the board builder; the checks read the records back through the
// game's own decoders, so what is checked is what ships.
#include "level_source.h"

#include "game/board/geometry/object_utils.h"
#include "game/board/level/level_board.h"
#include "game/turn/ingame_scene.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <set>

namespace levels {

using game::BlockDataObject;
using game::BlockType;
using game::ColorType;
using game::DataParsingManager;
using game::ObstacleLayerType;
using game::ObstacleType;
using game::TileType;
using game::TopLayerType;

namespace {

// The neighbour of a cell across a side, or nullopt when the board has no cell there. Sides run
// from 0 (top) to 5, and side + 3 is the opposite one, which FirstMatch and Warps rely on.
std::optional<std::pair<int, int>> Step(const Board& b, int x, int y, int side) {
    game::DataPos p = game::ObjectUtils::GetPositionWithPositionType_SS(x, y, game::kSideNeighbour[side]);
    if (!b.At(p.x, p.y)) return std::nullopt;
    return std::pair{p.x, p.y};
}

// The colour a block matches with, when the record fixes it; None when it takes no part in a
// match at the start (no colour yet, covered by slime or grass, an obstacle, a UFO).
ColorType FixedColour(const Cell* c) {
    if (!c || !c->block) return ColorType::None;
    const BlockDataObject& b = *c->block;
    bool coloured = b.blockType == BlockType::Normal ||
                    (game::IsSpecial(b.blockType) && b.blockType != BlockType::Rainbow);
    // Rope and bubble leave the colour open to a match. Other layers hide it, so the block counts
    // as colourless here.
    bool open = b.obstacleLayerType == ObstacleLayerType::None || game::IsRopeLayer(b.obstacleLayerType) ||
                b.obstacleLayerType == ObstacleLayerType::Bubble;
    // IsRealColor sorts out values that name no definite colour, so a block whose colour is still
    // to be chosen gives None.
    return coloured && open && game::IsRealColor(b.colorType) ? b.colorType : ColorType::None;
}

using ColourAt = std::function<ColorType(int, int)>;

// A line of three on one of the three axes, or a rhombus of four, in one colour.
std::optional<std::pair<int, int>> FirstMatch(const Board& b, const ColourAt& colour) {
    // Reads colours through the callback alone, so the same scan serves the board as drawn and the
    // board after a tutorial swap. The result is the first cell, row by row, that belongs to a
    // match.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            ColorType k = colour(x, y);
            // Cells without a fixed colour must drop out here; otherwise three neighbours that all
            // give None would pass for a line.
            if (!b.At(x, y) || k == ColorType::None) continue;
            auto same = [&](std::optional<std::pair<int, int>> p) {
                return p && colour(p->first, p->second) == k;
            };
            // Counts from the cell both ways along the axis. A cell in the middle of a line of
            // three finds one neighbour on either side: 1 + 1 + 1 = 3.
            for (int axis = 0; axis < 3; ++axis) {
                int run = 1;
                for (int side : {axis, axis + 3}) {
                    auto p = Step(b, x, y, side);
                    while (same(p)) {
                        ++run;
                        p = Step(b, p->first, p->second, side);
                    }
                }
                if (run >= 3) return std::pair{x, y};
            }
            // The four cells are this one, its neighbours a and c on two adjoining sides, and the
            // cell that closes the shape. For side 0 these are the neighbours across sides 0 and
            // 1, and the cell across side 1 of a.
            for (int side = 0; side < 6; ++side) {
                auto a = Step(b, x, y, side), c = Step(b, x, y, (side + 1) % 6);
                if (!same(a) || !same(c)) continue;
                // The cell reached from a across the second side is the same as the one from c
                // across the first, so one look is enough.
                if (same(Step(b, a->first, a->second, (side + 1) % 6))) return std::pair{x, y};
            }
        }
    return std::nullopt;
}

// Whether a block can take part in a swap. The layer is tested first, since a covered block is
// refused whatever its kind; a bubble does not count as a cover.
bool Swappable(const BlockDataObject& b) {
    if (!game::IsUncovered(b.obstacleLayerType) && b.obstacleLayerType != ObstacleLayerType::Bubble)
        return false;
    if (b.blockType == BlockType::Normal || game::IsSpecial(b.blockType)) return true;
    return b.obstacleType == ObstacleType::TopSpin || b.obstacleType == ObstacleType::Cushion ||
           b.obstacleType == ObstacleType::RandomBox;
}

// Kinds that a generator queue may release: they fall.
bool Falls(const BlockDataObject& b) {
    // Stricter about layers than Swappable: a queued block has no layer or a bubble, nothing else.
    if (b.obstacleLayerType != ObstacleLayerType::None && b.obstacleLayerType != ObstacleLayerType::Bubble)
        return false;
    return Swappable(b);
}

// Runs the rules over one level and adds a Problem for each breach, going on where it can so that
// one run shows many. It holds references only, so the source, records, tables and problem list
// must outlive it.
class Checker {
public:
    Checker(const LevelSource& s, const LevelRecords& r, const Tables& t, std::vector<Problem>& p)
        : s_(s)
        , r_(r)
        , t_(t)
        , p_(p) {}

    // Rules for single boards work on the decoded records; the four checks after the loop read the
    // source, so they still run when a record does not decode.
    void Run() {
        Level();
        // Record k belongs to boards[k], because BuildRecords keeps the source order: the level
        // record first, then the sub-levels.
        std::vector<const game::LevelData*> records{&r_.level};
        for (const auto& sub : r_.subLevels)
            records.push_back(&sub);
        // The second bound matters for a source without boards, which still has its default level
        // record but no board to go with it.
        for (std::size_t k = 0; k < records.size() && k < s_.boards.size(); ++k) {
            const Board& b = s_.boards[k];
            auto decoded = game::DecodeLevel(*records[k]);
            if (!decoded) {
                // An empty block_data is told apart by the start of the decoder's message, to give
                // a plainer reason. If that wording changes, the general message appears instead.
                Fail(b.line,
                     decoded.error.starts_with("block_data entry 0: not") && records[k]->block_data.empty()
                         ? "a board needs at least one block"
                         : "the record does not decode: " + decoded.error);
                // The remaining board rules need the decoded board, so they are left out for this
                // one.
                continue;
            }
            Record(*records[k], k, b);
            Kinds(*decoded, b);
            BoardRules(b, *decoded, k);
        }
        Balls();
        Warps();
        Fences();
        Tutorial();
    }

private:
    // Only records the problem and does not stop the check. A rule that cannot go on must return
    // or continue by itself.
    void Fail(int line, std::string why) { p_.push_back({s_.file, line, std::move(why)}); }

    void Level() {
        if (s_.moves < 1) Fail(s_.movesLine ? s_.movesLine : 1, "a level needs moves: 1 or more");
        // The classes are indices into the coin table: with three entries, difficulties 0, 1 and 2
        // pass and 3 is refused.
        if (s_.difficulty < 0 || s_.difficulty >= t_.coinClasses)
            Fail(s_.difficultyLine ? s_.difficultyLine : 1,
                 fmt::format("difficulty {} has no clear coins: the coin table has classes 0 to {}",
                             s_.difficulty, t_.coinClasses - 1));
        // Strictly rising, so 1000, 1000, 3000 is refused for its equal pair.
        if (!(s_.stars[0] > 0 && s_.stars[0] < s_.stars[1] && s_.stars[1] < s_.stars[2]))
            Fail(s_.starsLine ? s_.starsLine : 1, "stars: three rising scores above 0");
    }

    void Record(const game::LevelData& r, std::size_t k, const Board& b) {
        if (r.game_mode < 1 || r.game_mode > 3)
            Fail(b.modeLine ? b.modeLine : b.line, "every board needs its mode: collect, tile or pogo");
        if (r.move != r.moves) Fail(s_.movesLine, "move and moves differ");
        if (r.gid != s_.gid) Fail(b.line, "a sub-level record carries its level's number");
        // The opening board has index 0 and is left out here. Index 1 must carry order 2, as
        // BuildRecords sets it.
        if (k > 0 && r.order != static_cast<int>(k) + 1) Fail(b.line, "sub-levels are ordered 2, 3, ...");
        // The puzzle scene holds a fixed number of waiting boards; a further one is never shown.
        if (k > static_cast<std::size_t>(game::kSubBoardSlots))
            Fail(b.line, fmt::format("a level has at most {} sub-levels", game::kSubBoardSlots));
    }

    // The game keeps kinds it does not know (the server may be newer); our own levels use only
    // kinds this build makes and shows.
    void Kinds(const game::LevelBoard& d, const Board& b) {
        // Entries of weight 0 are checked as well, so the placeholders written by DropRate must
        // also name a known kind.
        for (const auto& point : d.dropRate)
            for (const auto& e : point)
                if (auto why = DataParsingManager::CheckDrop(e.dropObjectType); !why.empty())
                    Fail(b.coloursLine ? b.coloursLine : b.line,
                         "a generator drops what no block is: " + why);
        for (const auto& g : d.collectList)
            if (auto why = DataParsingManager::CheckGoal(g.collectObjectType); !why.empty())
                Fail(b.goalsLine ? b.goalsLine : b.line, "a goal of no kind: " + why);
    }

    // The order of the steps matters: the generators yield the set of dropped colours, and the
    // blocks yield the counts of obstacles, ropes and bubbles. The tile and goal rules further
    // down use both.
    void BoardRules(const Board& b, const game::LevelBoard& d, std::size_t k) {
        const bool sub = k > 0;
        auto cellLine = [&](int x, int y, bool block) {
            // The source line to blame for a cell's block or tile. Cells are indexed by column
            // first, and the position must lie on the grid because it goes straight into the
            // array.
            const Cell& c = b.cells[x][y];
            int line = block ? c.blockLine : c.tileLine;
            return line ? line : b.line;
        };

        // Tiles: top to bottom, so that each column's last record is its lowest cell.
        std::array<int, kColumns> lowest{};
        // Starting at -1 lets the first tile of a column pass even in row 0. After that, a tile in
        // row 1 following one in row 2 of the same column is refused.
        lowest.fill(-1);
        for (const auto& t : d.tiles) {
            if (t.positionY < lowest[t.positionX])
                Fail(cellLine(t.positionX, t.positionY, false), "tiles are listed top to bottom");
            lowest[t.positionX] = t.positionY;
            // Applies to every tile in that place, generator or not.
            if ((t.positionY & 1) && t.positionX == kColumns - 1)
                Fail(cellLine(t.positionX, t.positionY, false), "cell (4, odd row) has no generator column");
        }

        // Generators and what they drop.
        std::set<int> generatorColumns;
        for (const auto& t : d.tiles)
            if (t.isDropStartPoint) generatorColumns.insert(game::DropColumn(t.positionX, t.positionY));
        if (generatorColumns.empty())
            Fail(b.tilesLine ? b.tilesLine : b.line, "a board needs generator tiles (+)");
        // Gathers the distinct colours that some generator drops with a positive weight. The paper
        // and the colour goals below are tested against this set.
        std::set<ColorType> colours;
        bool dropsBubbles = false, dropsTops = false, dropsCushions = false;
        for (int column : generatorColumns) {
            int weight = 0;
            for (const auto& e : d.dropRate[column]) {
                // A negative weight counts as 0, so it cannot cancel a positive one in the sum.
                weight += std::max<int>(0, e.dropRate);
                // An entry of weight 0 is never dropped, so its colour must not count as
                // available. This also keeps out the placeholder entries.
                if (e.dropRate <= 0) continue;
                const auto& kind = e.dropObjectType;
                if (kind.blockType == BlockType::Normal && game::IsRealColor(kind.colorType))
                    colours.insert(kind.colorType);
                // One generator dropping such a kind is enough. The flags lift the upper bound of
                // the matching goals, since more can arrive during play.
                dropsBubbles |= kind.obstacleType == ObstacleType::Bubble;
                dropsTops |= kind.obstacleType == ObstacleType::TopSpin_1;
                dropsCushions |= kind.obstacleType == ObstacleType::Cushion;
                if (e.dropRate < 0) Fail(b.extrasLine, "drop weights are 0 or more");
            }
            // Catches a generator column whose entries are all 0, and one that has no entries.
            if (weight <= 0)
                Fail(b.coloursLine ? b.coloursLine : b.line,
                     fmt::format("generator column {} drops nothing: give it a positive weight", column));
        }
        // Columns without a generator are tested too, up to the last one with a generator: they
        // need at least their weight-0 entry to hold the place.
        int last = generatorColumns.empty() ? -1 : *generatorColumns.rbegin();
        for (int column = 0; column <= last; ++column)
            if (d.dropRate[column].empty())
                Fail(b.coloursLine ? b.coloursLine : b.line,
                     fmt::format("drop point {} is empty and would shift the later columns", column));
        if (colours.size() < 4)
            Fail(b.coloursLine ? b.coloursLine : b.line,
                 fmt::format("generators name {} colours; four or more keep the refill from looping",
                             colours.size()));

        // Queued blocks: only at generators, only kinds that fall.
        for (const auto& [cell, queue] : b.queues) {
            // at() throws when the cell has no entry, so the source must keep a line for each
            // queue cell.
            int line = b.queueLines.at(cell);
            const Cell* c = b.At(cell.first, cell.second);
            if (!c || !c->tile.isDropStartPoint)
                Fail(line, fmt::format("cell ({}, {}) is no generator, so nothing is queued there",
                                       cell.first, cell.second));
            for (const auto& q : queue)
                if (!Falls(q)) Fail(line, "a generator queue releases only blocks that fall");
        }

        // Blocks.
        std::map<ObstacleType, int> obstacles;
        // Ropes and bubbles are layers and are counted apart from the obstacle kinds. A roped
        // normal block adds 1 to ropes and 1 to the count for None.
        int ropes = 0, bubbles = 0, fish = 0;
        for (const BlockDataObject& blk : d.blocks) {
            int line = cellLine(blk.positionX, blk.positionY, true);
            auto at = fmt::format("cell ({}, {}): ", blk.positionX, blk.positionY);
            ObstacleType o = blk.obstacleType;
            if (o == ObstacleType::Bomb || o == ObstacleType::Paper_Creater || o == ObstacleType::Tick ||
                o == ObstacleType::Bubble || o == ObstacleType::TopSpin_1 ||
                o == ObstacleType::BubbleFish_Sleep)
                Fail(line, at + fmt::format("obstacle {} is not placed on a board", game::Code(o)));
            // For an obstacle the kind lies in obstacleType, so the block type has to stay Blank.
            if (o != ObstacleType::None && blk.blockType != BlockType::Blank)
                Fail(line, at + "an obstacle needs block type Blank (-2)");
            if (blk.obstacleLayerType == ObstacleLayerType::Blank)
                Fail(line, at + "layer 0 hides the block from the boomerang: write -1 for no layer");
            if (o == ObstacleType::Pack && !game::IsSlimeLayer(blk.obstacleLayerType))
                Fail(line, at + "a bear is always under slime (M%1 to M%5)");
            if (o == ObstacleType::Bunny && !game::IsGrassLayer(blk.obstacleLayerType))
                Fail(line, at + "a bunny always hides in grass (N#1 to N#5)");
            if (game::IsRopeLayer(blk.obstacleLayerType) &&
                (o == ObstacleType::Lego || o == ObstacleType::Pierrot || o == ObstacleType::BubbleFish_L ||
                 o == ObstacleType::BubbleFish_R))
                Fail(line, at + "no rope on a wooden block, Pierrot or fish: hits beside it pass through");
            // These kinds are allowed on the opening board only; sub is true from the second board
            // on.
            if (sub && (o == ObstacleType::RandomBox || o == ObstacleType::Bunny ||
                        o == ObstacleType::BubbleFish_L || o == ObstacleType::BubbleFish_R ||
                        o == ObstacleType::PogoStick_Start || o == ObstacleType::PogoStick_End))
                Fail(line, at + "random boxes, bunnies, fish and pogo sticks stay off sub-boards");
            if (game::IsGrassLayer(blk.obstacleLayerType) && o != ObstacleType::None &&
                o != ObstacleType::Bunny)
                Fail(line, at + "grass holds nothing but a bunny");
            ++obstacles[o];
            ropes += game::IsRopeLayer(blk.obstacleLayerType) ? 1 : 0;
            bubbles += blk.obstacleLayerType == ObstacleLayerType::Bubble ? 1 : 0;
            fish += (o == ObstacleType::BubbleFish_L || o == ObstacleType::BubbleFish_R) ? 1 : 0;
        }
        // Judges only colours that the source fixes. Blocks that get their colour later give None
        // and cannot be tested here.
        if (auto m = FirstMatch(b, [&](int x, int y) { return FixedColour(b.At(x, y)); }))
            Fail(cellLine(m->first, m->second, true),
                 fmt::format("cell ({}, {}): the board starts with a match of fixed colours", m->first,
                             m->second));

        // Tiles: pogo, paper, warps.
        int white = 0, colourPaper = 0;
        for (const auto& t : d.tiles) {
            int line = cellLine(t.positionX, t.positionY, false);
            bool pogo = game::IsPogoTile(t.tileType) || t.tileType == TileType::Pogo_Tile_Start ||
                        t.tileType == TileType::Pogo_Tile_End;
            // Covers the path tiles and also the start and end tiles, which IsPogoTile is not
            // relied on to include.
            if (pogo && (sub || b.mode != 3))
                Fail(line,
                     fmt::format("cell ({}, {}): pogo tiles belong on the opening board of a pogo level",
                                 t.positionX, t.positionY));
            // Paper on the pogo path is left out of both paper counts, so the tile mode rules
            // below count paper off the path only.
            white += game::IsWhitePaperTile(t.tileType) && !game::IsPogoTile(t.tileType) ? 1 : 0;
            // Coloured paper tears under a match of its own colour: one never dropped stays.
            if (game::IsColorTile(t.tileType) && !colours.count(game::PaperColor(t.tileType)))
                Fail(line, fmt::format("cell ({}, {}): the paper's colour {} is never dropped", t.positionX,
                                       t.positionY, game::Code(game::PaperColor(t.tileType))));
            colourPaper += game::IsColorTile(t.tileType) && !game::IsPogoTile(t.tileType) ? 1 : 0;
        }
        // The path is checked on the opening board only, as pogo tiles on other boards have
        // already been refused above.
        if (b.mode == 3 && !sub) Pogo(b, d);

        // Goals, by mode.
        int goals = static_cast<int>(d.collectList.size());
        int goalsLine = b.goalsLine ? b.goalsLine : b.line;
        if (b.mode == 1 && (goals < 1 || goals > 4)) Fail(goalsLine, "a collect board has 1 to 4 goals");
        if (b.mode == 2) {
            if (white + colourPaper == 0) Fail(goalsLine, "a tile board needs at least one paper tile");
            // Each kind of paper present takes a goal entry of its own, and the total stays at 4:
            // white and coloured paper leave room for 2 more, one kind alone leaves 3.
            int most = white && colourPaper ? 2 : 3;
            if (goals > most)
                Fail(goalsLine, fmt::format("a tile board with these papers shows at most {} goals", most));
        }
        if (b.mode == 3 && goals > 0) Fail(goalsLine, "a pogo board has the pogo goal only: goals: none");
        for (const auto& g : d.collectList) {
            const auto& kind = g.collectObjectType;
            if (g.collectCount < 1) Fail(goalsLine, "goal counts are 1 or more");
            // For goals whose supply is fixed when the board starts. Asking for 6 when 5 are
            // placed could not be met, while asking for fewer than are placed is fine.
            auto bounded = [&](std::string_view name, int available) {
                if (g.collectCount > available)
                    Fail(goalsLine, fmt::format("the goal asks for {} {} but the board holds {}",
                                                g.collectCount, name, available));
            };
            switch (kind.obstacleType) {
            case ObstacleType::Lego:
                bounded("wooden blocks", obstacles[ObstacleType::Lego]);
                break;
            // A rope goal is named by the Tick kind, but ropes lie on the board as layers and Tick
            // may not be placed as an obstacle, so the count comes from ropes.
            case ObstacleType::Tick:
                bounded("ropes", ropes);
                break;
            case ObstacleType::Pack:
                bounded("bears", obstacles[ObstacleType::Pack]);
                break;
            case ObstacleType::Bunny:
                bounded("bunnies", obstacles[ObstacleType::Bunny]);
                break;
            case ObstacleType::PocketBall:
                bounded("pocket balls", obstacles[ObstacleType::PocketBall]);
                break;
            // Needs a box on the board but sets no upper bound on the count, unlike the wooden
            // blocks or bears.
            case ObstacleType::Pierrot:
                if (!obstacles[ObstacleType::Pierrot]) Fail(goalsLine, "a Pierrot goal needs a Pierrot box");
                break;
            case ObstacleType::Cushion:
                if (!dropsCushions) bounded("cushions", obstacles[ObstacleType::Cushion]);
                break;
            case ObstacleType::TopSpin:
                if (!dropsTops) bounded("tops", obstacles[ObstacleType::TopSpin]);
                break;
            case ObstacleType::Bubble:
                // A fish on the board lifts the bound just as a generator that drops bubbles does.
                if (!dropsBubbles && !fish) bounded("bubbles", bubbles);
                break;
            default:
                break;
            }
            // Concerns goals for plain coloured blocks. Such a colour has to come from a
            // generator; blocks of it already lying on the board do not satisfy the rule.
            if (kind.blockType == BlockType::Normal && !colours.count(kind.colorType))
                Fail(goalsLine,
                     fmt::format("the goal's colour {} is never dropped", game::Code(kind.colorType)));
        }

        // Random boxes need their contents; the text's groups are counted over non-empty ones.
        if (!sub && obstacles[ObstacleType::RandomBox]) RandomRules();
    }

    void RandomRules() {
        int line = s_.randomLine ? s_.randomLine : 1;
        if (!s_.randomLine) return Fail(line, "random boxes need their contents: random blocks: ...");
        // Set at the first empty group and tested at a later filled one, so empty groups at the
        // end pass. Filled, empty, filled is refused at the third group.
        bool seenEmpty = false;
        for (int g = 0; g < 3; ++g) {
            if (s_.random[g].empty()) {
                seenEmpty = true;
                continue;
            }
            if (seenEmpty)
                Fail(line, "an empty random group before this one shifts it: fill the earlier groups");
            for (const auto& item : s_.random[g])
                if (item.count < 1) Fail(line, "random counts are 1 or more");
        }
        // The bag is the blocks then the obstacles, and its last entry is never drawn.
        const auto& lastGroup = s_.random[1].empty() ? s_.random[0] : s_.random[1];
        if (!lastGroup.empty() && lastGroup.back().count < 2)
            Fail(line, "the random bag's last entry is never drawn: give the last kind a count of 2 or more");
    }

    void Pogo(const Board& b, const game::LevelBoard& d) {
        // Maps each path number to its cell. The ordered map gives the lowest and highest number
        // directly, which the test for gaps uses.
        std::map<int, std::pair<int, int>> path;
        std::vector<std::pair<int, int>> starts, ends;
        for (const auto& t : d.tiles) {
            std::pair cell{static_cast<int>(t.positionX), static_cast<int>(t.positionY)};
            if (t.tileType == TileType::Pogo_Tile_Start) starts.push_back(cell);
            if (t.tileType == TileType::Pogo_Tile_End) ends.push_back(cell);
            // The emplace runs for path tiles only and fails when the number is already there; the
            // first cell then keeps it.
            if (game::IsPogoTile(t.tileType) && !path.emplace(t.tileIndex, cell).second)
                Fail(b.cells[cell.first][cell.second].tileLine,
                     fmt::format("pogo tile {} is drawn twice", t.tileIndex));
        }
        int line = b.tilesLine ? b.tilesLine : b.line;
        if (starts.size() != 1 || ends.size() != 1)
            return Fail(line, "a pogo board has one start (S) and one end (E)");
        if (path.empty()) return Fail(line, "a pogo board needs path tiles p1 to pn");
        int n = static_cast<int>(path.size());
        // The numbers in the map are distinct, so starting at 1 and ending at the size proves
        // there is no gap. Tiles 1, 2 and 4 have size 3 but end at 4, and are refused.
        if (path.begin()->first != 1 || path.rbegin()->first != n)
            return Fail(line, "pogo tiles are numbered 1 to n without gaps");
        auto beside = [&](std::pair<int, int> a, std::pair<int, int> c) {
            return game::ObjectUtils::IsAroundPosition(a.first, a.second, c.first, c.second);
        };
        // The checks above have made sure that path[1] and path[n] exist. Without them, operator[]
        // would quietly add a cell (0, 0) under the missing number.
        if (!beside(starts[0], path[1])) Fail(line, "the pogo start lies beside tile 1");
        if (!beside(ends[0], path[n])) Fail(line, "the pogo end lies beside the last path tile");
        for (int i = 1; i < n; ++i)
            if (!beside(path[i], path[i + 1]))
                Fail(b.cells[path[i + 1].first][path[i + 1].second].tileLine,
                     fmt::format("pogo tile {} does not lie beside tile {}", i + 1, i));
        // Start and end need two things on the same cell: the tile tested above and the matching
        // pogo stick obstacle as its block.
        auto holds = [&](std::pair<int, int> cell, ObstacleType o) {
            const Cell* c = b.At(cell.first, cell.second);
            return c && c->block && c->block->obstacleType == o;
        };
        if (!holds(starts[0], ObstacleType::PogoStick_Start))
            Fail(line, "the pogo stick (P) stands on the start tile");
        if (!holds(ends[0], ObstacleType::PogoStick_End))
            Fail(line, "the pogo goal (E) stands on the end tile");
    }

    // Pocket balls on one board only, numbered 1..n so that each number's turn comes.
    void Balls() {
        // Boards holding at least one ball. From the second such board on, each is reported.
        std::vector<int> boardsWithBalls;
        for (std::size_t k = 0; k < s_.boards.size(); ++k) {
            const Board& b = s_.boards[k];
            std::vector<int> numbers;
            int line = b.line;
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kColumns; ++x)
                    if (const Cell* c = b.At(x, y);
                        c && c->block && c->block->obstacleType == ObstacleType::PocketBall) {
                        numbers.push_back(c->block->modeIndex);
                        // Ends up as the line of the last ball found, which is where a numbering
                        // problem of this board is reported.
                        line = c->blockLine;
                    }
            if (numbers.empty()) continue;
            boardsWithBalls.push_back(static_cast<int>(k));
            // After sorting, place i must hold i + 1, which finds gaps and repeats alike: 1, 3
            // fails at the second place, and so does 1, 1, 2. The break keeps it to one report for
            // a board.
            std::sort(numbers.begin(), numbers.end());
            for (std::size_t i = 0; i < numbers.size(); ++i)
                if (numbers[i] != static_cast<int>(i) + 1) {
                    Fail(line, "pocket balls are numbered 1, 2, 3, ... each once");
                    break;
                }
            if (boardsWithBalls.size() > 1) Fail(b.line, "pocket balls stay on one board of a level");
        }
    }

    // Warp pairs: one entrance and one exit per number over the whole level, on one board, and
    // no exit whose blocks fall back into its own entrance, directly or through other warps.
    void Warps() {
        struct End {
            std::size_t board;
            std::pair<int, int> cell;
            int line;
        };
        // Keyed by warp number over all boards. Entrances and exits are kept apart, so a proper
        // pair uses its number once in either map.
        std::map<int, End> in, out;
        for (std::size_t k = 0; k < s_.boards.size(); ++k) {
            const Board& b = s_.boards[k];
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kColumns; ++x) {
                    const Cell* c = b.At(x, y);
                    if (!c || c->tile.topLayerType == TopLayerType::None) continue;
                    // Any top layer other than Warp_Start is taken for an exit.
                    auto& ends = c->tile.topLayerType == TopLayerType::Warp_Start ? in : out;
                    if (c->tile.tileIndex < 0) Fail(c->tileLine, "warp numbers are 0 or more");
                    // The first use of a number keeps its place in the map; a second one in the
                    // same role is reported and not stored.
                    if (!ends.emplace(c->tile.tileIndex, End{k, {x, y}, c->tileLine}).second)
                        Fail(c->tileLine,
                             fmt::format("warp {} is used twice in this level", c->tile.tileIndex));
                }
        }
        for (const auto& [n, e] : out) {
            auto it = in.find(n);
            if (it == in.end())
                Fail(e.line, fmt::format("warp exit {} has no entrance", n));
            else if (it->second.board != e.board)
                Fail(e.line, fmt::format("warp {} joins two boards", n));
        }
        for (const auto& [n, e] : in)
            if (!out.count(n)) Fail(e.line, fmt::format("warp entrance {} has no exit", n));
        // exit n feeds entrance m when the entrance lies straight below the exit in its column.
        std::map<int, std::vector<int>> feeds;
        for (const auto& [n, e] : out) {
            const Board& b = s_.boards[e.board];
            // Side 3 is straight down. The walk stops at the first place without a board cell, and
            // it notes all the entrances on the way, not just the nearest.
            for (auto p = Step(b, e.cell.first, e.cell.second, 3); p; p = Step(b, p->first, p->second, 3))
                for (const auto& [m, entrance] : in)
                    if (entrance.board == e.board && entrance.cell == *p) feeds[n].push_back(m);
        }
        // Searches from each exit through the warps it feeds. If exit 1 lies above entrance 2 and
        // exit 2 above entrance 1, then feeds holds 1 -> 2 and 2 -> 1; the search from 1 reaches 1
        // again and is reported, as is the one from 2.
        for (const auto& [start, e] : out) {
            std::set<int> seen;
            std::vector<int> todo{start};
            while (!todo.empty()) {
                int n = todo.back();
                todo.pop_back();
                for (int m : feeds[n]) {
                    if (m == start) {
                        Fail(e.line,
                             fmt::format("warp {} feeds itself: its blocks would circle for ever", start));
                        // Clearing the list ends the outer loop as well, so a start is reported
                        // once.
                        todo.clear();
                        break;
                    }
                    // A warp is queued only when first seen. Without this, a circle that does not
                    // pass through start would keep the search running for ever.
                    if (seen.insert(m).second) todo.push_back(m);
                }
            }
        }
    }

    // Fences stand between two cells of the opening board, one to an edge.
    void Fences() {
        if (s_.boards.empty()) return;
        const Board& b = s_.boards.front();
        std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> edges;
        for (const Fence& f : s_.fences) {
            if (!b.At(f.x, f.y)) {
                Fail(f.line, fmt::format("cell ({}, {}) is not on the opening board", f.x, f.y));
                continue;
            }
            // A fence needs a cell on both sides, so one at the rim of the board or beside a hole
            // is refused.
            auto other = Step(b, f.x, f.y, f.side);
            if (!other) {
                Fail(f.line, fmt::format("the fence of cell ({}, {}) faces no cell", f.x, f.y));
                continue;
            }
            std::pair<int, int> here{f.x, f.y};
            // The smaller cell comes first, so an edge has one form from either side. A fence of
            // cell (2, 3) towards (2, 4) and one of (2, 4) towards (2, 3) give the same pair, and
            // the second is reported.
            auto edge = here < *other ? std::pair{here, *other} : std::pair{*other, here};
            if (!edges.insert(edge).second) Fail(f.line, "that edge already has its fence");
        }
    }

    void Tutorial() {
        // Steps are checked against the opening board alone, so without one there is nothing to
        // compare.
        if (s_.tutorial.empty() || s_.boards.empty()) return;
        const Board& b = s_.boards.front();
        for (const TutorialStep& step : s_.tutorial) {
            for (const auto& cell : step.light)
                if (!b.At(cell.first, cell.second))
                    Fail(step.line,
                         fmt::format("cell ({}, {}) is not on the opening board", cell.first, cell.second));
            if (step.arrow < 0 || step.arrow > 13) Fail(step.line, "arrows are 1 to 13 (0 for none)");
            // The swap cells are read only for action steps, and such a step must hold two of
            // them.
            if (!step.action) continue;
            auto [ax, ay] = step.swap[0];
            auto [bx, by] = step.swap[1];
            const Cell* a = b.At(ax, ay);
            const Cell* c = b.At(bx, by);
            if (!a || !c || !a->block || !c->block) {
                Fail(step.line, "both cells of a tutorial swap hold blocks");
                // The tests that follow look into both blocks, so this step cannot be checked
                // further.
                continue;
            }
            if (!game::ObjectUtils::IsAroundPosition(ax, ay, bx, by))
                Fail(step.line, "a tutorial swap joins two neighbours");
            if (!Swappable(*a->block) || !Swappable(*c->block))
                Fail(step.line, "a tutorial swap moves swappable blocks");
            // Two specials, or any swap with a UFO, are let through without a match of colours.
            bool specials = game::IsSpecial(a->block->blockType) && game::IsSpecial(c->block->blockType);
            bool ufo = a->block->blockType == BlockType::Rainbow || c->block->blockType == BlockType::Rainbow;
            // Shows the two colours exchanged without touching the board: a's cell answers with
            // the colour of c and the other way round. BoardRules refuses boards that start with a
            // fixed match, so on an accepted board a match found here comes from the swap.
            auto swapped = [&](int x, int y) {
                if (x == ax && y == ay) return FixedColour(c);
                if (x == bx && y == by) return FixedColour(a);
                return FixedColour(b.At(x, y));
            };
            if (!specials && !ufo && !FirstMatch(b, swapped))
                Fail(step.line, "the tutorial swap makes no match with the board's fixed colours");
        }
    }

    // The source supplies the line numbers for messages, and the problem list is the caller's own.
    const LevelSource& s_;
    const LevelRecords& r_;
    const Tables& t_;
    std::vector<Problem>& p_;
};

} // namespace

// Returns nothing: the outcome is what was added to problems. Earlier entries are kept, so one
// list can serve many levels. The records must come from BuildRecords on the same source, as the
// two are compared board by board.
void CheckLevel(const LevelSource& source, const LevelRecords& records, const Tables& tables,
                std::vector<Problem>& problems) {
    Checker(source, records, tables, problems).Run();
}

} // namespace levels
