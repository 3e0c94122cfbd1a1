#include "game/match/shape_tables.h"

#include <algorithm>

namespace game {

namespace {

using P = PositionType;

// A cell one position type from C, or from the n-th required cell.
constexpr ShapeStep At(P type) { return {0, type}; }
constexpr ShapeStep Of(int from, P type) { return {from, type}; }
// A second arm: the cell next to its corner and the one beyond, both from C or from a cell.
constexpr std::array<ShapeStep, 2> Arm(P near, P far) { return {At(near), At(far)}; }
constexpr std::array<ShapeStep, 2> ArmOf(int from, P near, P far) { return {Of(from, near), Of(from, far)}; }

Placement Cells(std::vector<ShapeStep> required) { return {std::move(required), PairRule::None, {}, {}}; }
Placement Window(std::vector<ShapeStep> required, BlockType axisRocket) {
    return {std::move(required), PairRule::None, {}, axisRocket};
}
Placement FirstPair(std::vector<ShapeStep> required, std::vector<std::array<ShapeStep, 2>> pairs) {
    return {std::move(required), PairRule::FirstThatHolds, std::move(pairs), {}};
}
Placement EachFork(std::vector<ShapeStep> required, std::vector<std::array<ShapeStep, 2>> forks) {
    return {std::move(required), PairRule::EachThatHolds, std::move(forks), {}};
}

} // namespace

namespace shapes {

// Y: a junction, two arms either side of the fork direction and a stem of two. C is the
// junction, the stem cell next to it (a fork at either end of the axis, or both: seven
// blocks), or the far end of the stem. Never an arm.
const ShapeFamily& YType() {
    static const ShapeFamily family{
        BlockType::Star,
        ColourRule::RejectNoneAndRandom,
        true,
        {
            Cells({At(P::LeftTop), At(P::RightTop), At(P::Down), At(P::Downx2)}),       // CheckMatchYType_1_1
            Cells({At(P::Top), At(P::RightDown), At(P::LeftDown), At(P::LeftDownx2)}),  // CheckMatchYType_1_2
            Cells({At(P::RightTop), At(P::Down), At(P::LeftTop), At(P::LeftTopx2)}),    // CheckMatchYType_1_3
            Cells({At(P::RightDown), At(P::LeftDown), At(P::Top), At(P::Topx2)}),       // CheckMatchYType_1_4
            Cells({At(P::Down), At(P::LeftTop), At(P::RightTop), At(P::RightTopx2)}),   // CheckMatchYType_1_5
            Cells({At(P::LeftDown), At(P::Top), At(P::RightDown), At(P::RightDownx2)}), // CheckMatchYType_1_6
            EachFork({At(P::Top), At(P::Down)},                                         // CheckMatchYType_2_1
                     {{Of(1, P::RightTop), Of(1, P::LeftTop)}, {Of(2, P::LeftDown), Of(2, P::RightDown)}}),
            EachFork({At(P::LeftTop), At(P::RightDown)}, // CheckMatchYType_2_2
                     {{Of(1, P::Top), Of(1, P::LeftDown)}, {Of(2, P::RightTop), Of(2, P::Down)}}),
            EachFork({At(P::LeftDown), At(P::RightTop)}, // CheckMatchYType_2_3
                     {{Of(1, P::LeftTop), Of(1, P::Down)}, {Of(2, P::Top), Of(2, P::RightDown)}}),
            Cells({At(P::Top), At(P::Topx2), Of(2, P::RightTop), Of(2, P::LeftTop)}),          // _3_1
            Cells({At(P::RightTop), At(P::RightTopx2), Of(2, P::Top), Of(2, P::RightDown)}),   // _3_2
            Cells({At(P::RightDown), At(P::RightDownx2), Of(2, P::RightTop), Of(2, P::Down)}), // _3_3
            Cells({At(P::Down), At(P::Downx2), Of(2, P::LeftDown), Of(2, P::RightDown)}),      // _3_4
            Cells({At(P::LeftDown), At(P::LeftDownx2), Of(2, P::LeftTop), Of(2, P::Down)}),    // _3_5
            Cells({At(P::LeftTop), At(P::LeftTopx2), Of(2, P::Top), Of(2, P::LeftDown)}),      // _3_6
        }};
    return family;
}

// X: a centre and four arms on two of the three axes. C is the centre of each orientation, or
// one particular arm; in the last four rows the first cell is the centre and the rest step from it.
const ShapeFamily& XType() {
    static const ShapeFamily family{
        BlockType::Triangle,
        ColourRule::RejectNoneAndRandom,
        true,
        {
            Cells({At(P::LeftTop), At(P::LeftDown), At(P::RightTop), At(P::RightDown)}), // CheckMatchXType_1
            Cells({At(P::LeftTop), At(P::Top), At(P::Down), At(P::RightDown)}),          // CheckMatchXType_2
            Cells({At(P::Top), At(P::RightTop), At(P::LeftDown), At(P::Down)}),          // CheckMatchXType_3
            Cells({At(P::LeftDown), At(P::LeftX2), At(P::LeftDownx2), At(P::Down)}),     // CheckMatchXType_4
            Cells({At(P::RightDown), At(P::RightX2), At(P::RightDownx2), At(P::Down)}),  // CheckMatchXType_5
            Cells({At(P::RightDown), Of(1, P::Top), Of(1, P::Down),
                   Of(1, P::RightDown)}), // CheckMatchXType_1_1
            Cells(
                {At(P::LeftDown), Of(1, P::Top), Of(1, P::Down), Of(1, P::LeftDown)}), // CheckMatchXType_1_2
            Cells({At(P::LeftTop), Of(1, P::Top), Of(1, P::Down), Of(1, P::LeftTop)}), // CheckMatchXType_1_3
            Cells(
                {At(P::RightTop), Of(1, P::Top), Of(1, P::Down), Of(1, P::RightTop)}), // CheckMatchXType_1_4
        }};
    return family;
}

// V: a corner and two straight arms of two that are neither the same nor opposite. C is the
// corner (first arm, then the first second arm that holds), the far end of an arm, or its middle.
const ShapeFamily& VType() {
    static const ShapeFamily family{
        BlockType::Triangle,
        ColourRule::RejectNoneAndRandom,
        true,
        {
            FirstPair({At(P::Top), At(P::Topx2)}, // CheckMatchVType_1
                      {Arm(P::RightTop, P::RightTopx2), Arm(P::RightDown, P::RightDownx2),
                       Arm(P::LeftTop, P::LeftTopx2), Arm(P::LeftDown, P::LeftDownx2)}),
            FirstPair({At(P::RightTop), At(P::RightTopx2)}, // CheckMatchVType_2
                      {Arm(P::Down, P::Downx2), Arm(P::RightDown, P::RightDownx2),
                       Arm(P::LeftTop, P::LeftTopx2), Arm(P::Top, P::Topx2)}),
            FirstPair({At(P::RightDown), At(P::RightDownx2)}, // CheckMatchVType_3
                      {Arm(P::RightTop, P::RightTopx2), Arm(P::Top, P::Topx2), Arm(P::Down, P::Downx2),
                       Arm(P::LeftDown, P::LeftDownx2)}),
            FirstPair({At(P::Down), At(P::Downx2)}, // CheckMatchVType_4
                      {Arm(P::RightTop, P::RightTopx2), Arm(P::RightDown, P::RightDownx2),
                       Arm(P::LeftTop, P::LeftTopx2), Arm(P::LeftDown, P::LeftDownx2)}),
            FirstPair({At(P::LeftDown), At(P::LeftDownx2)}, // CheckMatchVType_5
                      {Arm(P::Top, P::Topx2), Arm(P::RightDown, P::RightDownx2), Arm(P::Down, P::Downx2),
                       Arm(P::LeftTop, P::LeftTopx2)}),
            FirstPair({At(P::LeftTop), At(P::LeftTopx2)}, // CheckMatchVType_6
                      {Arm(P::RightTop, P::RightTopx2), Arm(P::Top, P::Topx2), Arm(P::Down, P::Downx2),
                       Arm(P::LeftDown, P::LeftDownx2)}),
            FirstPair({At(P::RightDown), At(P::RightDownx2)}, // CheckMatchVType_1_1: corner at RightDownx2
                      {ArmOf(2, P::RightTop, P::RightTopx2), ArmOf(2, P::Top, P::Topx2),
                       ArmOf(2, P::Down, P::Downx2), ArmOf(2, P::LeftDown, P::LeftDownx2)}),
            FirstPair({At(P::LeftDown), At(P::LeftDownx2)}, // CheckMatchVType_1_2: corner at LeftDownx2
                      {ArmOf(2, P::LeftTop, P::LeftTopx2), ArmOf(2, P::Top, P::Topx2),
                       ArmOf(2, P::Down, P::Downx2), ArmOf(2, P::RightDown, P::RightDownx2)}),
            FirstPair({At(P::LeftTop), At(P::RightDown)}, // CheckMatchVType_1_3: corner at RightDown
                      {ArmOf(2, P::Top, P::Topx2), ArmOf(2, P::RightTop, P::RightTopx2),
                       ArmOf(2, P::Down, P::Downx2), ArmOf(2, P::LeftDown, P::LeftDownx2)}),
            FirstPair({At(P::Top), At(P::Down)}, // CheckMatchVType_1_4: corner at Down
                      {ArmOf(2, P::RightDown, P::RightDownx2), ArmOf(2, P::RightTop, P::RightTopx2),
                       ArmOf(2, P::LeftDown, P::LeftDownx2), ArmOf(2, P::LeftTop, P::LeftTopx2)}),
            FirstPair({At(P::LeftDown), At(P::RightTop)}, // CheckMatchVType_1_5: corner at RightTop
                      {ArmOf(2, P::RightDown, P::RightDownx2), ArmOf(2, P::Down, P::Downx2),
                       ArmOf(2, P::LeftTop, P::LeftTopx2), ArmOf(2, P::Top, P::Topx2)}),
        }};
    return family;
}

// T: a bar of three and a stem of two from its middle. C is the bar's middle (then the first
// stem that holds), the stem cell next to the bar, or an end of the bar. Never the stem's end.
const ShapeFamily& TType() {
    static const ShapeFamily family{
        BlockType::Triangle,
        ColourRule::RejectNoneAndRandom,
        true,
        {
            FirstPair({At(P::LeftDown), At(P::RightTop)}, // CheckMatchTType_1
                      {Arm(P::LeftTop, P::LeftTopx2), Arm(P::Top, P::Topx2), Arm(P::Down, P::Downx2),
                       Arm(P::RightDown, P::RightDownx2)}),
            FirstPair({At(P::Top), At(P::Down)}, // CheckMatchTType_2
                      {Arm(P::LeftTop, P::LeftTopx2), Arm(P::LeftDown, P::LeftDownx2),
                       Arm(P::RightTop, P::RightTopx2), Arm(P::RightDown, P::RightDownx2)}),
            FirstPair({At(P::LeftTop), At(P::RightDown)}, // CheckMatchTType_3
                      {Arm(P::RightTop, P::RightTopx2), Arm(P::Top, P::Topx2), Arm(P::Down, P::Downx2),
                       Arm(P::LeftDown, P::LeftDownx2)}),
            Cells({At(P::LeftDown), At(P::RightTop), Of(2, P::Top), Of(2, P::Down)}), // CheckMatchTType_1_1
            Cells({At(P::RightDown), At(P::LeftTop), Of(2, P::Top), Of(2, P::Down)}), // CheckMatchTType_1_2
            FirstPair({At(P::Downx2), At(P::Down)}, // CheckMatchTType_1_3: bar middle at Down
                      {ArmOf(2, P::RightTop, P::RightTopx2), ArmOf(2, P::RightDown, P::RightDownx2),
                       ArmOf(2, P::LeftTop, P::LeftTopx2), ArmOf(2, P::LeftDown, P::LeftDownx2)}),
            FirstPair({At(P::RightDownx2), At(P::RightDown)}, // CheckMatchTType_1_4: bar middle at RightDown
                      {ArmOf(2, P::Top, P::Topx2), ArmOf(2, P::Down, P::Downx2),
                       ArmOf(2, P::RightTop, P::RightTopx2), ArmOf(2, P::LeftDown, P::LeftDownx2)}),
            // The pairs of the last two rows are the bar's two outer cells.
            FirstPair({At(P::Top), At(P::Down)}, // CheckMatchTType_1_5
                      {{Of(2, P::RightTop), Of(2, P::LeftDown)}, {Of(2, P::RightDown), Of(2, P::LeftTop)}}),
            FirstPair({At(P::LeftTop), At(P::RightDown)}, // CheckMatchTType_1_6
                      {{Of(2, P::RightTop), Of(2, P::LeftDown)}, {Of(2, P::Top), Of(2, P::Down)}}),
        }};
    return family;
}

// The rhombus: two triangles sharing an edge. C is a tip (a neighbour, then two cells from it)
// or an obtuse corner (three consecutive neighbours).
const ShapeFamily& TwoByTwo() {
    static const ShapeFamily family{
        BlockType::Fly,
        ColourRule::RejectNone,
        true,
        {
            Cells({At(P::LeftTop), Of(1, P::LeftDown), Of(1, P::Down)}),   // CheckMatchTwoByTwo_1_1
            Cells({At(P::Top), Of(1, P::LeftDown), Of(1, P::RightDown)}),  // CheckMatchTwoByTwo_1_2
            Cells({At(P::RightTop), Of(1, P::RightDown), Of(1, P::Down)}), // CheckMatchTwoByTwo_1_3
            Cells({At(P::Down), Of(1, P::LeftTop), Of(1, P::RightTop)}),   // CheckMatchTwoByTwo_1_4
            Cells({At(P::RightDown), Of(1, P::Down), Of(1, P::LeftDown)}), // CheckMatchTwoByTwo_2_1
            Cells({At(P::LeftDown), Of(1, P::Down), Of(1, P::RightDown)}), // CheckMatchTwoByTwo_2_2
            Cells({At(P::RightTop), Of(1, P::Top), Of(1, P::LeftTop)}),    // CheckMatchTwoByTwo_2_3
            Cells({At(P::LeftTop), Of(1, P::RightTop), Of(1, P::Top)}),    // CheckMatchTwoByTwo_2_4
            Cells({At(P::Top), At(P::LeftTop), At(P::LeftDown)}),          // CheckMatchTwoByTwo_3_1
            Cells({At(P::Top), At(P::RightTop), At(P::RightDown)}),        // CheckMatchTwoByTwo_3_2
            Cells({At(P::Down), At(P::LeftDown), At(P::LeftTop)}),         // CheckMatchTwoByTwo_3_3
            Cells({At(P::Down), At(P::RightDown), At(P::RightTop)}),       // CheckMatchTwoByTwo_3_4
        }};
    return family;
}

// Four in a line after a swap: six fixed windows with C one of the two inner cells. They do
// not test the slot, so the last window that fits gives the record. Its rocket follows the
// swipe; each window's own axis stands in only for a swipe that is no neighbour direction.
const ShapeFamily& FourLineWindows() {
    static const ShapeFamily family{
        BlockType::Stripe1,
        ColourRule::AcceptAll,
        false,
        {
            Window({At(P::Top), At(P::Topx2), At(P::Down)}, BlockType::Stripe1), // CheckMatch_4LineMatch_1_1
            Window({At(P::RightTop), At(P::RightTopx2), At(P::LeftDown)},
                   BlockType::Stripe2), // CheckMatch_4LineMatch_1_2
            Window({At(P::RightDown), At(P::RightDownx2), At(P::LeftTop)},
                   BlockType::Stripe3),                                           // CheckMatch_4LineMatch_1_3
            Window({At(P::Down), At(P::Downx2), At(P::Top)}, BlockType::Stripe1), // CheckMatch_4LineMatch_1_4
            Window({At(P::LeftDown), At(P::LeftDownx2), At(P::RightTop)},
                   BlockType::Stripe2), // CheckMatch_4LineMatch_1_5
            Window({At(P::LeftTop), At(P::LeftTopx2), At(P::RightDown)},
                   BlockType::Stripe3), // CheckMatch_4LineMatch_1_6
        }};
    return family;
}

std::span<const LineAxis> LongLines() {
    static constexpr LineAxis axes[] = {
        {P::Top, P::Down, BlockType::Stripe1, false},          // colStreak_1, colStreak
        {P::RightTop, P::LeftDown, BlockType::Stripe2, false}, // rowStreak_1_1, rowStreak_1
        {P::LeftTop, P::RightDown, BlockType::Stripe3, false}, // rowStreak_2_1, rowStreak_2
    };
    return axes;
}

std::span<const LineAxis> ThreeLines() {
    static constexpr LineAxis axes[] = {
        {P::LeftTop, P::RightDown, BlockType::Stripe3, true}, // CheckMatchLine_LeftTopRightDown
        {P::LeftDown, P::RightTop, BlockType::Stripe2, true}, // CheckMatchLine_LeftDownRightTop
        {P::Top, P::Down, BlockType::Stripe1, false},         // CheckMatchLine_Vertical
    };
    return axes;
}

std::optional<BlockType> RocketForSwipe(PositionType swipe) {
    switch (swipe) {
    case P::Top:
    case P::Down:
        return BlockType::Stripe1;
    case P::RightTop:
    case P::LeftDown:
        return BlockType::Stripe2;
    case P::LeftTop:
    case P::RightDown:
        return BlockType::Stripe3;
    default:
        return std::nullopt;
    }
}

} // namespace shapes

// --- the matcher -----------------------------------------------------------------------------

MatchBlock ShapeMatcher::Qualifying(std::optional<DataPos> at, ColorType colour) const {
    if (!at) return nullptr;
    MatchBlock block = board_.SelectBlockData(at->x, at->y);
    return block && block->isRemoveAble && block->colorType == colour ? block : nullptr;
}

// A chained cell is looked up from the recorded cell of the block it steps from.
MatchBlock ShapeMatcher::Step(const std::vector<MatchBlock>& shape, ShapeStep step, ColorType colour) const {
    MatchBlock base = shape[static_cast<std::size_t>(step.from)];
    return Qualifying(utils_.GetPositionType(base->x, base->y, step.type), colour);
}

bool ShapeMatcher::Fits(const Placement& placement, ColorType colour, std::vector<MatchBlock>& shape) const {
    for (ShapeStep step : placement.required) {
        MatchBlock block = Step(shape, step, colour);
        if (!block) return false;
        shape.push_back(block);
    }
    // Pairs chain only from C and the required cells, whose places in `shape` stay put.
    bool anyPair = false;
    for (const auto& pair : placement.pairs) {
        MatchBlock near = Step(shape, pair[0], colour);
        MatchBlock far = near ? Step(shape, pair[1], colour) : nullptr;
        if (!far) continue;
        shape.push_back(near);
        shape.push_back(far);
        anyPair = true;
        if (placement.pairRule == PairRule::FirstThatHolds) break;
    }
    return placement.pairRule == PairRule::None || anyPair;
}

void ShapeMatcher::Family(const ShapeFamily& family, DataPos c, Slot& slot, std::optional<BlockType> makes) {
    if (slot) return;
    for (const Placement& placement : family.placements) {
        if (family.placementsTestSlot && slot) return;
        MatchBlock centre = board_.SelectBlockData(c.x, c.y);
        if (!centre) return;
        ColorType colour = centre->colorType;
        if (family.colours != ColourRule::AcceptAll && colour == ColorType::None) return;
        if (family.colours == ColourRule::RejectNoneAndRandom && colour == ColorType::Random) return;
        std::vector<MatchBlock> shape{centre};
        if (Fits(placement, colour, shape))
            Commit(std::move(shape), c, makes.value_or(placement.makes.value_or(family.makes)), colour, slot);
    }
}

std::vector<MatchBlock> ShapeMatcher::Run(MatchBlock start, const LineAxis& axis) const {
    std::vector<MatchBlock> run{start};
    for (PositionType direction : {axis.first, axis.second}) {
        MatchBlock at = start;
        while (MatchBlock next =
                   Qualifying(utils_.GetPositionType(at->x, at->y, direction), start->colorType)) {
            if (std::ranges::find(run, next) != run.end()) break;
            run.push_back(next);
            at = next;
        }
    }
    return run;
}

void ShapeMatcher::FiveLine(DataPos c, Slot& slot) {
    bool firstAxis = true;
    for (const LineAxis& axis : shapes::LongLines()) {
        if (!std::exchange(firstAxis, false) && slot) return;
        MatchBlock centre = board_.SelectBlockData(c.x, c.y);
        if (!centre || centre->colorType == ColorType::None || centre->colorType == ColorType::Random) return;
        std::vector<MatchBlock> run = Run(centre, axis);
        if (run.size() >= 5) Commit(std::move(run), c, BlockType::Rainbow, ColorType::None, slot);
    }
}

void ShapeMatcher::FourLineRun(DataPos c, Slot& slot) {
    for (const LineAxis& axis : shapes::LongLines()) {
        if (slot) return;
        MatchBlock centre = board_.SelectBlockData(c.x, c.y);
        if (!centre || centre->colorType == ColorType::None || centre->colorType == ColorType::Random) return;
        std::vector<MatchBlock> run = Run(centre, axis);
        if (run.size() == 4) Commit(std::move(run), c, axis.rocket, centre->colorType, slot);
    }
}

void ShapeMatcher::ThreeLine(DataPos c) {
    for (const LineAxis& axis : shapes::ThreeLines()) {
        MatchBlock centre = board_.SelectBlockData(c.x, c.y);
        if (!centre) return;
        if (axis.needsRemovableStart && !centre->isRemoveAble) continue;
        if (centre->colorType == ColorType::None) continue; // the run stays C alone
        std::vector<MatchBlock> run = Run(centre, axis);
        if (run.size() < 3) continue;
        allMatched_ = true;
        Append(run);
    }
}

void ShapeMatcher::Append(const std::vector<MatchBlock>& blocks) {
    for (MatchBlock block : blocks)
        if (std::ranges::find(matchList_, block) == matchList_.end()) matchList_.push_back(block);
}

void ShapeMatcher::Commit(std::vector<MatchBlock> shape, DataPos c, BlockType type, ColorType colour,
                          Slot& slot) {
    Append(shape);
    allMatched_ = true;
    slot = Data_SpecialMatch{c.x, c.y, type, colour, std::move(shape)};
}

} // namespace game
