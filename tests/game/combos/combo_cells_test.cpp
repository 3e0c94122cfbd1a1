// Every pair of special blocks over a full board of 5 x 17 cells: the cells the combination takes
// (by the worked examples of the design, on even and odd rows and at the edges), the time its hit
// lands at 60 frames a second and the level's time scale of 1.3, what is left on the board, the
// pair's quest counter and the one move spent.
#include "combo_fixture.h"

namespace game::test {
namespace {

using BT = BlockType;
using Q = ComboQuests;

// One row of the pair table. `first` stands in `cell0`, the swap cell, and `second` in `cell1`, as
// the board looks after the swap. `delay` is in scaled seconds, counted from CheckSpecial. `quest`
// points at a static counter, so its value carries over from one case to the next.
struct PairCase {
    const char* name;
    BT first, second;
    DataPos cell0, cell1;
    CellSet cells;           // taken at once, the swapped blocks' cells left out
    bool complement = false; // `cells` lists the cells NOT taken
    int flights = 0;         // boomerang targets beyond the pattern
    float delay = 0.0f;
    int* quest = nullptr;
};

// Six rays from {2, 8}, cut at the board's edge. Going from an even row to an odd one, a step left
// lowers x and a step right keeps it; from an odd row to an even one, left keeps x and right
// raises it. So down and left runs {1, 7}, {1, 6}, {0, 5}, {0, 4} and then leaves the board. The
// vertical rays move two rows at a time.
const CellSet kTurtleRays = {{1, 7},  {1, 6},  {0, 5},  {0, 4}, {2, 7},  {3, 6},  {3, 5},  {4, 4},  {4, 3},
                             {2, 6},  {2, 4},  {2, 2},  {2, 0}, {2, 10}, {2, 12}, {2, 14}, {2, 16}, {1, 9},
                             {1, 10}, {0, 11}, {0, 12}, {2, 9}, {3, 10}, {3, 11}, {4, 12}, {4, 13}};
// The cells two steps from {2, 8} that lie between the rays. Joined with kTurtleRays they fill all
// 18 cells within two steps of the swap cell.
const CellSet kGaps = {{1, 5}, {1, 8}, {1, 11}, {2, 11}, {3, 8}, {2, 5}};
// The six neighbours of {2, 8}, then six of the twelve cells two steps away.
const CellSet kTntRing = {{2, 6}, {1, 7},  {1, 9},  {2, 10}, {2, 9}, {2, 7},
                          {1, 6}, {1, 10}, {3, 10}, {3, 6},  {1, 8}, {3, 8}};
// Two opposite corners and two inner cells, on even and odd rows, none of them a swap cell.
const CellSet kRedCells = {{0, 0}, {4, 16}, {1, 3}, {3, 12}};

// A cell present in both sets counts once, which the count of blocks left at the end of the test
// relies on.
CellSet Join(CellSet a, const CellSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}
CellSet Without(CellSet a, std::pair<int, int> cell) {
    a.erase(cell);
    return a;
}
// Step 2 keeps to rows of one parity, which is a straight vertical line: Column(2, 0, 2) is nine
// cells. Step 1 also takes the odd rows, whose cells sit half a cell to the side, so Column(2, 0,
// 1) is a zigzag of 17.
CellSet Column(int x, int from, int step) {
    CellSet c;
    for (int y = from; y <= 16; y += step)
        c.insert({x, y});
    return c;
}

// The rows copy the sets above while the file's globals are initialised in order, so those sets
// must stay above this table. A row may list the swapped cells, since the test drops them from the
// expectation; in rows with flights, though, listing one says that the pattern itself takes that
// block. The 1.55 s of the UFO rows is 1.4 + 0.03 * 5, for four red blocks and the partner.
const PairCase kPairs[] = {
    {"ufo_ufo",
     BT::Rainbow,
     BT::Rainbow,
     {2, 8},
     {2, 10},
     {{4, 16}},
     true,
     0,
     3.0f,
     &Q::quest_ufo_ufo_create},
    {"ufo_boomerang",
     BT::Rainbow,
     BT::Fly,
     {2, 8},
     {2, 10},
     kRedCells,
     false,
     0,
     1.55f,
     &Q::quest_boomerang_ufo_create},
    {"turtle_ufo",
     BT::Star,
     BT::Rainbow,
     {2, 8},
     {2, 10},
     kRedCells,
     false,
     0,
     1.55f,
     &Q::quest_turtle_ufo_create},
    {"ufo_tnt",
     BT::Rainbow,
     BT::Triangle,
     {2, 8},
     {2, 10},
     kRedCells,
     false,
     0,
     1.55f,
     &Q::quest_tnt_ufo_create},
    {"rocket_ufo",
     BT::Stripe2,
     BT::Rainbow,
     {2, 8},
     {2, 10},
     kRedCells,
     false,
     0,
     1.55f,
     &Q::quest_rocket_ufo_create},
    {"boomerang_boomerang",
     BT::Fly,
     BT::Fly,
     {2, 8},
     {2, 10},
     {},
     false,
     3,
     0.95f,
     &Q::quest_boomerang_boomerang_create},
    {"rocket_boomerang",
     BT::Stripe1,
     BT::Fly,
     {2, 8},
     {2, 10},
     Without(Column(2, 0, 2), {2, 8}),
     false,
     3,
     1.0f,
     &Q::quest_rocket_boomerang_create},
    {"boomerang_tnt",
     BT::Fly,
     BT::Triangle,
     {2, 8},
     {2, 10},
     kTntRing,
     false,
     3,
     1.0f,
     &Q::quest_boomerang_tnt_create},
    {"turtle_boomerang",
     BT::Star,
     BT::Fly,
     {2, 8},
     {2, 10},
     kTurtleRays,
     false,
     3,
     1.0f,
     &Q::quest_boomerang_turtle_create},
    {"rocket_rocket_same",
     BT::Stripe1,
     BT::Stripe1,
     {2, 8},
     {2, 10},
     Column(2, 0, 2),
     false,
     0,
     1.6f,
     &Q::quest_rocket_rocket_create},
    {"rocket_rocket_diagonal",
     BT::Stripe2,
     BT::Stripe2,
     {2, 8},
     {2, 10},
     {{1, 9}, {1, 10}, {0, 11}, {0, 12}, {2, 7}, {3, 6}, {3, 5}, {4, 4}, {4, 3}},
     false,
     0,
     1.6f,
     &Q::quest_rocket_rocket_create},
    {"rocket_rocket_cross",
     BT::Stripe1,
     BT::Stripe3,
     {2, 8},
     {2, 10},
     Join(Column(2, 0, 2), {{1, 7}, {1, 6}, {0, 5}, {0, 4}, {2, 9}, {3, 10}, {3, 11}, {4, 12}, {4, 13}}),
     false,
     0,
     1.25f,
     &Q::quest_rocket_rocket_create},
    {"tnt_rocket",
     BT::Triangle,
     BT::Stripe1,
     {2, 8},
     {2, 10},
     Join(Column(2, 0, 1), Column(1, 1, 2)),
     false,
     0,
     1.25f,
     &Q::quest_rocket_tnt_create},
    {"rocket_tnt_corner",
     BT::Stripe2,
     BT::Triangle,
     {0, 0},
     {0, 1},
     {{0, 0}, {0, 2}, {0, 1}, {1, 0}},
     false,
     0,
     1.25f,
     &Q::quest_rocket_tnt_create},
    {"rocket_turtle",
     BT::Stripe3,
     BT::Star,
     {2, 8},
     {2, 10},
     Join(kTurtleRays, kGaps),
     false,
     0,
     2.667f,
     &Q::quest_rocket_turtle_create},
    {"tnt_tnt",
     BT::Triangle,
     BT::Triangle,
     {2, 8},
     {2, 10},
     Join(kTntRing, {{3, 4}, {2, 5}, {2, 4}, {1, 5}, {1, 4}, {1, 12}, {1, 11}, {2, 12}, {2, 11}, {3, 12}}),
     false,
     0,
     1.616f,
     &Q::quest_tnt_tnt_create},
    {"tnt_tnt_odd_row",
     BT::Triangle,
     BT::Triangle,
     {2, 9},
     {2, 11},
     {{2, 7}, {2, 8}, {2, 10}, {2, 11}, {3, 10}, {3, 8}, {1, 7},  {1, 11}, {3, 11}, {3, 7},  {1, 9},
      {3, 9}, {3, 5}, {3, 6},  {2, 5},  {2, 6},  {1, 5}, {1, 13}, {2, 12}, {2, 13}, {3, 12}, {3, 13}},
     false,
     0,
     1.616f,
     &Q::quest_tnt_tnt_create},
    {"tnt_tnt_corner",
     BT::Triangle,
     BT::Triangle,
     {0, 0},
     {0, 2},
     {{0, 2}, {0, 1}, {1, 2}, {1, 0}, {0, 4}, {0, 3}, {1, 4}},
     false,
     0,
     1.616f,
     &Q::quest_tnt_tnt_create},
    {"tnt_turtle",
     BT::Star,
     BT::Triangle,
     {2, 8},
     {2, 10},
     Join(kTurtleRays, kGaps),
     false,
     0,
     2.667f,
     &Q::quest_tnt_turtle_create},
    {"turtle_turtle",
     BT::Star,
     BT::Star,
     {2, 8},
     {2, 10},
     {{0, 0}, {1, 0}, {3, 0},  {4, 0},  {0, 1},  {3, 1},  {1, 2},  {3, 2},  {4, 7},  {0, 8},
      {4, 8}, {4, 9}, {1, 14}, {3, 14}, {0, 15}, {3, 15}, {0, 16}, {1, 16}, {3, 16}, {4, 16}},
     true,
     0,
     2.1f,
     &Q::quest_turtle_turtle_create},
};

class Pairs : public ComboTest, public ::testing::WithParamInterface<PairCase> {};

// Checks run in three stages: what CheckSpecial does before it returns, the frame on which the hit
// lands, and the board once everything has settled.
TEST_P(Pairs, TakeTheirCellsAndLandAtTheirTime) {
    const PairCase& c = GetParam();
    Full(17, 'B');
    // True when exactly one of the two is a UFO. Such a pair sweeps a colour, so it needs red
    // blocks on the board and a different probe, and its chain rules out the final count.
    const bool ufoWithSpecial = (c.first == BT::Rainbow) != (c.second == BT::Rainbow);
    if (ufoWithSpecial)
        for (auto [x, y] : kRedCells)
            At(x, y)->hexaObjectAttribute.colorType = ColorType::Red;
    // A third UFO in the one cell that the ufo_ufo row lists as not taken: it must survive.
    if (c.first == BT::Rainbow && c.second == BT::Rainbow) Special(4, 16, BT::Rainbow);
    HexaObject* first = Special(c.cell0.x, c.cell0.y, c.first, ColorType::Red);
    HexaObject* second = Special(c.cell1.x, c.cell1.y, c.second, ColorType::Red);
    // Taken before the swap is resolved, because the partner's own x and y change during the
    // combination. Later lookups go by block address and give the cell where the block stood here.
    const auto at = Snapshot();
    const CellSet swapped = {{c.cell0.x, c.cell0.y}, {c.cell1.x, c.cell1.y}};
    CellSet expected;
    // For ufo_ufo this walks all 85 cells and drops {4, 16} and the two swapped ones, leaving 82.
    for (auto cell : c.complement ? AllCells(17) : c.cells)
        if (!swapped.contains(cell) && (!c.complement || !c.cells.contains(cell))) expected.insert(cell);
    const int quest = *c.quest;

    // Time::Now runs on scaled time, so the delays in the table are compared as they stand, while
    // one frame is worth 1.3 / 60 s.
    eng::Time::SetScale(1.3f);
    Swap(c.cell0, c.cell1);
    const double start = eng::Time::Now();
    combos->CheckSpecial();
    EXPECT_EQ(*c.quest, quest + 1);
    EXPECT_TRUE(MatchManager::Instance()->allMatched);
    EXPECT_FALSE(Shown(first->IdleObj)) << "both swapped blocks hide";
    EXPECT_FALSE(Shown(second->IdleObj));
    EXPECT_EQ(second->hexaObjectAttribute.x, c.cell0.x) << "the partner borrows the swap cell";
    EXPECT_EQ(second->hexaObjectAttribute.y, c.cell0.y);
    const CellSet listed = Listed(at, swapped);
    std::size_t extra = 0; // the flights' targets
    for (auto cell : listed)
        extra += expected.contains(cell) ? 0 : 1;
    if (c.flights == 0) {
        EXPECT_EQ(listed, expected);
    } else {
        for (auto cell : expected)
            EXPECT_TRUE(listed.contains(cell)) << cell.first << "," << cell.second;
        // A flight may go to a swapped block that the pattern did not take: it hits nothing new.
        std::size_t toSwapped = 0;
        // Counts flights that went to a swapped block. Listed leaves those cells out, so without
        // this a legal target would look like a missing flight.
        for (const HexaObject* s : {first, second})
            toSwapped += Holds(*combos->matchList, s) && !c.cells.contains(at.at(s)) ? 1 : 0;
        // For turtle_boomerang, 25 cells are expected ({2, 10} is a swapped cell), so 28 listed
        // cells make three flights. `listed` is a set of cells, so a target picked twice would
        // bring the sum below three.
        EXPECT_EQ(listed.size() - expected.size() + toSwapped, static_cast<std::size_t>(c.flights))
            << "three flights to three targets, none picked twice";
    }

    // The probe: a taken block, or the UFO that the finish removes at once.
    const HexaObject* probe =
        ufoWithSpecial ? (first->hexaObjectAttribute.blockType == BT::Rainbow ? first : second) : nullptr;
    // Any other taken block will do, except beside a lone UFO: there the red blocks are replaced
    // by new ones before the finish, and their cells would change too early.
    if (!probe)
        for (const auto& b : *combos->matchList)
            if (b && b.Get() != first && b.Get() != second) {
                probe = b.Get();
                break;
            }
    ASSERT_NE(probe, nullptr);
    const float frame = 1.3f / 60.0f;
    float landed = -1.0f;
    // At most 360 frames, or 7.8 scaled seconds, against a longest delay of 3 s. If nothing lands,
    // `landed` stays at -1 and the lower bound below fails.
    for (int f = 0; f < 60 * 6 && landed < 0.0f; ++f) {
        eng::World::Frame(1.0f / 60.0f);
        eng::World::EndFrame();
        // The probe is only compared by address here, never read, as it may already have been
        // removed.
        if (At(at.at(probe).first, at.at(probe).second) != probe)
            landed = static_cast<float>(eng::Time::Now() - start);
    }
    EXPECT_GE(landed, c.delay - 1e-4f);
    // A hit shows on the first frame at or after its time: 1.55 s falls between frames 71 and 72
    // and is seen at 1.56 s.
    EXPECT_LE(landed, c.delay + frame + 1e-4f);
    EXPECT_EQ(second->hexaObjectAttribute.x, c.cell1.x) << "the finish gives the partner its cell back";
    EXPECT_EQ(second->hexaObjectAttribute.y, c.cell1.y);
    EXPECT_EQ(moves, 1);
    Step(4.0f);
    for (auto [x, y] : expected)
        EXPECT_EQ(At(x, y), nullptr) << "hit " << x << "," << y;
    EXPECT_FALSE(OnBoard(first));
    EXPECT_FALSE(OnBoard(second));
    // Left out for a UFO with another special, whose converted blocks are launched and take
    // further cells. For tnt_rocket the pattern and the swapped cells make 25, so 60 blocks must
    // remain.
    if (!ufoWithSpecial) {
        EXPECT_EQ(Snapshot().size(), 85u - Join(expected, swapped).size() - extra) << "nothing else is hit";
    }
    EXPECT_EQ(Effects(), 0);
    EXPECT_EQ(reverts, 0);
    // The scale belongs to the engine's clock and not to this fixture, so it is put back by hand.
    eng::Time::SetScale(1.0f);
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

// Twenty rows for fifteen pairs: some pairs come again with another direction, row parity or
// corner. The names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(FifteenPairs, Pairs, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::test
