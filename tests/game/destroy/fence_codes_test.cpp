// Fence codes over the patterns they serve: every fence between two cells of a pattern opens,
// from both tiles, and (where the pattern says so) none on its outline; fixed fences stay.
#include "destroy_fixture.h"
#include "game/destroy/fence_codes.h"
#include "game/destroy/match_destroy_ops.h"

#include <set>

namespace game::test {
namespace {

using P = PositionType;

// One pattern cell and the fence code sent for it. When centre is true, where is ignored and the
// code goes to the pattern's middle cell.
struct Coded {
    P where; // from the centre; Top with `centre` for the centre itself
    int code;
    bool centre = false;
};

// A pattern is the union of its coded and silent cells, and the test judges fences by whether the
// cells on their two sides belong to that union.
struct PatternCase {
    const char* name;
    std::vector<Coded> codes;
    // No call is made for these cells, yet they count as inside, so the codes of their neighbours
    // must open the fences between them.
    std::vector<P> silent; // pattern cells that get no code
    // When true, a fence with just one side in the pattern must keep its flags on both tiles. When
    // false, such fences are not checked at all.
    bool outlineClosed;
    // Chooses the function under test: MatchDestroyOps for patterns of combined specials, the
    // manager's own method for a single special.
    bool combination;
};

class FencePatterns : public DestroyTest,
                      public ::testing::WithParamInterface<std::tuple<PatternCase, int>> {};

// Raises a breakable fence on every side of every tile, sends all the pattern's codes, and only
// then looks at the edges. An edge therefore passes whichever of its two cells had the code that
// opened it.
TEST_P(FencePatterns, OpenEveryFenceInsideThePattern) {
    const auto& [c, centreY] = GetParam();
    // One step up spans two rows, as from (2, 4) to (2, 2), so the two-step patterns need a tall
    // board around row 7 or 8. The positions below are dereferenced without a check and must all
    // exist.
    Full(17);
    GlobalDataManager* board = GlobalDataManager::Instance();
    const ObjectUtils utils = board->Utils();
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < kColumnCount; ++x)
            for (int k = 0; k < kSideCount; ++k) {
                // An edge between two cells is stored twice, once on each tile, so filling all the
                // sides sets both copies.
                TileAt(x, y)->fenceType[k] = FenceKind::Breakable;
                TileAt(x, y)->isFence[k] = true;
            }
    const int cx = 2;
    std::set<std::pair<int, int>> pattern;
    auto cell = [&](const Coded& k) {
        return k.centre ? DataPos{cx, centreY} : *utils.GetPositionType(cx, centreY, k.where);
    };
    for (const Coded& k : c.codes) {
        DataPos p = cell(k);
        pattern.insert({p.x, p.y});
        if (c.combination)
            MatchDestroyOps::CheckDeleteFenceType(p, k.code);
        else
            dm->CheckDeleteFenceType(p, k.code);
    }
    for (P s : c.silent) {
        DataPos p = *utils.GetPositionType(cx, centreY, s);
        pattern.insert({p.x, p.y});
    }
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < kColumnCount; ++x)
            for (int k = 0; k < kSideCount; ++k) {
                // A side on the rim of the board has no neighbour and so no second copy to
                // compare; it is skipped.
                auto n = utils.GetPositionType(x, y, kSideNeighbour[k]);
                if (!n) continue;
                const bool a = pattern.count({x, y}) > 0, b = pattern.count({n->x, n->y}) > 0;
                // Open needs both copies cleared, while touched is true as soon as one is. A
                // half-opened fence thus fails inside the pattern and also on a closed outline.
                const bool open = !TileAt(x, y)->isFence[k] && !TileAt(n->x, n->y)->isFence[FacingSide(k)];
                const bool touched = !TileAt(x, y)->isFence[k] || !TileAt(n->x, n->y)->isFence[FacingSide(k)];
                // Every edge is met twice, once from each of its cells. Edges with neither cell in
                // the pattern are not checked.
                if (a && b) EXPECT_TRUE(open) << c.name << " inside " << x << "," << y << " side " << k;
                if (a != b && c.outlineClosed)
                    EXPECT_FALSE(touched) << c.name << " outline " << x << "," << y << " side " << k;
            }
}

// Thirteen cells: the centre, its six neighbours and six silent tips, whose inner fences are left
// to the neighbours' codes.
const PatternCase kTnt{"tnt",
                       {{P::Top, 16, true},
                        {P::Top, 4},
                        {P::RightTop, 5},
                        {P::RightDown, 6},
                        {P::Down, 7},
                        {P::LeftDown, 8},
                        {P::LeftTop, 9}},
                       {P::LeftTopx2, P::RightTopx2, P::LeftDownx2, P::RightDownx2, P::LeftX2, P::RightX2},
                       true,
                       false};
// Keeps the single TNT's codes and adds 17 to 26 for the wider area, 23 cells with the silent
// ones. The manager's method ignores codes such as 17 and 26, so this pattern has to run as a
// combination.
const PatternCase kTntTnt{"tnt_tnt",
                          {{P::Top, 16, true},
                           {P::Top, 4},
                           {P::RightTop, 5},
                           {P::RightDown, 6},
                           {P::Down, 7},
                           {P::LeftDown, 8},
                           {P::LeftTop, 9},
                           {P::RightTopTopRightTop, 17},
                           {P::RightTopTop, 18},
                           {P::Topx2, 19},
                           {P::LeftTopTop, 20},
                           {P::LeftTopTopLeftTop, 21},
                           {P::LeftDownDownLeftDown, 22},
                           {P::LeftDownDown, 23},
                           {P::Downx2, 24},
                           {P::RightDownDown, 25},
                           {P::RightDownDownRightDown, 26}},
                          {P::LeftTopx2, P::RightTopx2, P::LeftDownx2, P::RightDownx2, P::LeftX2, P::RightX2},
                          true,
                          true};
// The two-step ring: the six short rays with their axis codes and the gap cells 10 to 15. The
// rays' codes open their far edges too, so only the inside is checked.
const PatternCase kRing{"ring",
                        {{P::Top, 1},
                         {P::Topx2, 1},
                         {P::Down, 1},
                         {P::Downx2, 1},
                         {P::RightTop, 2},
                         {P::RightTopx2, 2},
                         {P::LeftDown, 2},
                         {P::LeftDownx2, 2},
                         {P::LeftTop, 3},
                         {P::LeftTopx2, 3},
                         {P::RightDown, 3},
                         {P::RightDownx2, 3},
                         {P::RightTopTop, 10},
                         {P::RightX2, 11},
                         {P::RightDownDown, 12},
                         {P::LeftDownDown, 13},
                         {P::LeftX2, 14},
                         {P::LeftTopTop, 15}},
                        {},
                        false,
                        true};

// Three patterns by two centre rows give six cases. Both parities are needed because diagonal
// neighbours shift with the row: right-up of (2, 4) is (2, 3), but right-up of (1, 3) is (2, 2).
INSTANTIATE_TEST_SUITE_P(Codes, FencePatterns,
                         ::testing::Combine(::testing::Values(kTnt, kTntTnt, kRing), ::testing::Values(8, 7)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_row" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST_F(DestroyTest, FenceCodesOpenBreakableFencesOnlyAndQueueEachTileOnce) {
    Full(9);
    TileObject* own = TileAt(2, 4);
    TileObject* up = TileAt(2, 2);
    // Side 0 of (2, 4) and side 3 of (2, 2) are the two copies of one edge, the pairing that
    // FacingSide expresses.
    own->fenceType[0] = FenceKind::Breakable; // towards (2, 2), stored on this tile
    own->isFence[0] = true;
    own->fenceType[3] = FenceKind::Fixed;
    own->isFence[3] = true;
    up->fenceType[3] = FenceKind::Breakable; // the same edge seen from above
    up->isFence[3] = true;
    // Codes single specials do not know, and unknown codes, change nothing.
    for (int code : {0, 10, 15, 17, 26, 27})
        dm->CheckDeleteFenceType({2, 4}, code);
    EXPECT_TRUE(own->isFence[0]);
    // An ignored code must not queue its tile either, or the destroying step would visit tiles on
    // which nothing was opened.
    EXPECT_TRUE(dm->_fenceDeleteList.empty());
    // Code 1 serves the vertical axis. Sending it from both ends of the shared edge would show up
    // as extra queue entries if a tile could be queued twice.
    dm->CheckDeleteFenceType({2, 4}, 1);
    dm->CheckDeleteFenceType({2, 2}, 1);
    // Opening works in two stages: isFence drops at once, while fenceType keeps its value until
    // the destroying step.
    EXPECT_FALSE(own->isFence[0]);
    EXPECT_FALSE(up->isFence[3]);
    // Side 3 lies on the same vertical axis as the opened side 0, so only its Fixed kind keeps it
    // standing.
    EXPECT_TRUE(own->isFence[3]) << "fixed";
    EXPECT_EQ(dm->_fenceDeleteList.size(), 2u);
    // The pictures stay until the destroying step, which takes the breakable ones away.
    EXPECT_EQ(own->fenceType[0], FenceKind::Breakable);
    BlockList none;
    // An empty block list still runs the destroying step, and that step is what works through the
    // fence queue and empties it.
    dm->DestoryBlocks_re(none);
    EXPECT_EQ(own->fenceType[0], FenceKind::None);
    EXPECT_EQ(own->fenceType[3], FenceKind::Fixed);
    EXPECT_TRUE(dm->_fenceDeleteList.empty());
}

} // namespace
} // namespace game::test
