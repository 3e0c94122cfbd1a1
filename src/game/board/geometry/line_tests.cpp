// Line and shape tests: is a cell part of a match, or of the shape of a possible one.
#include "game/board/geometry/object_utils.h"

#include <algorithm>

namespace game {

using P = PositionType;

// Which blocks around the tested cell count.
struct ObjectUtils::Condition {
    enum Kind { SameColour, SwappableColoured } kind;
    ColorType colour = ColorType::None; // the tested block's, for SameColour

    bool Holds(const HexaObjectAttribute* block) const {
        if (!block) return false;
        if (kind == SameColour) return block->isRemoveAble && block->colorType == colour;
        return block->colorType != ColorType::None && block->isSwapAble;
    }
};

namespace {

// A rhombus is four cells: two middle neighbours and two tips touching both. Each member
// walks three steps, each from the cell reached before, and needs all three cells.
using Steps = PositionType[3];

constexpr Steps kSameColourRhombi[12] = {
    {P::Top, P::RightTop, P::Down},          // 1: tip; Top, RightTopTop, RightTop
    {P::RightTop, P::Down, P::RightTop},     // 2: tip; RightTop, RightDown, RightX2
    {P::RightDown, P::Down, P::LeftTop},     // 3: tip; RightDown, RightDownDown, Down
    {P::Down, P::LeftDown, P::Top},          // 4: tip; Down, LeftDownDown, LeftDown
    {P::LeftDown, P::LeftTop, P::RightTop},  // 5: tip; LeftDown, LeftX2, LeftTop
    {P::LeftTop, P::Top, P::RightDown},      // 6: tip; LeftTop, LeftTopTop, Top
    {P::Top, P::RightDown, P::Down},         // 7: middle beside RightTop
    {P::RightTop, P::Down, P::LeftDown},     // 8: middle beside RightDown
    {P::RightDown, P::LeftDown, P::LeftTop}, // 9: middle beside Down
    {P::Down, P::LeftTop, P::Top},           // 10: middle beside LeftDown
    {P::LeftDown, P::Top, P::RightTop},      // 11: middle beside LeftTop
    {P::LeftTop, P::RightTop, P::RightDown}, // 12: middle beside Top
};

// The shape test leaves out the two rhombi where the cell is a middle beside its RightTop or
// its Top neighbour; each of those is still found from its tips.
constexpr Steps kSwappableRhombi[10] = {
    {P::Top, P::RightTop, P::Down},          // 1: tip; Top, RightTopTop, RightTop
    {P::RightTop, P::Down, P::RightTop},     // 2: tip; RightTop, RightDown, RightX2
    {P::RightTop, P::Down, P::LeftDown},     // 3: middle beside RightDown
    {P::RightDown, P::Down, P::LeftTop},     // 4: tip; RightDown, RightDownDown, Down
    {P::RightDown, P::LeftDown, P::LeftTop}, // 5: middle beside Down
    {P::LeftDown, P::Down, P::RightTop},     // 6: tip; LeftDown, LeftDownDown, Down
    {P::LeftTop, P::Down, P::RightDown},     // 7: middle beside LeftDown
    {P::LeftTop, P::Down, P::LeftTop},       // 8: tip; LeftTop, LeftDown, LeftX2
    {P::Top, P::LeftDown, P::Down},          // 9: middle beside LeftTop
    {P::Top, P::LeftTop, P::Down},           // 10: tip; Top, LeftTopTop, LeftTop
};

} // namespace

int ObjectUtils::Run(int x, int y, PositionType first, PositionType second,
                     const Condition& condition) const {
    int count = 1;
    for (PositionType direction : {first, second}) {
        auto at = GetPositionType(x, y, direction);
        while (at && condition.Holds(board_.SelectBlockData(at->x, at->y))) {
            ++count;
            at = GetPositionType(at->x, at->y, direction);
        }
    }
    return count;
}

bool ObjectUtils::Rhombus(int x, int y, const PositionType (&steps)[3], const Condition& condition) const {
    DataPos at{x, y};
    for (PositionType step : steps) {
        auto next = GetPositionType(at.x, at.y, step);
        if (!next || !condition.Holds(board_.SelectBlockData(next->x, next->y))) return false;
        at = *next;
    }
    return true;
}

// --- with colours ---------------------------------------------------------------------------

namespace {
ColorType ColourAt(const BoardView& board, int x, int y) {
    const HexaObjectAttribute* block = board.SelectBlockData(x, y);
    return block ? block->colorType : ColorType::None;
}
} // namespace

int ObjectUtils::rowStreak_1_1(int x, int y) const {
    return Run(x, y, P::RightTop, P::LeftDown, {Condition::SameColour, ColourAt(board_, x, y)});
}
int ObjectUtils::rowStreak_2_1(int x, int y) const {
    return Run(x, y, P::LeftTop, P::RightDown, {Condition::SameColour, ColourAt(board_, x, y)});
}
int ObjectUtils::colStreak_1(int x, int y) const {
    return Run(x, y, P::Top, P::Down, {Condition::SameColour, ColourAt(board_, x, y)});
}

bool ObjectUtils::NemoCheck_N_1(int n, int x, int y) const {
    if (n < 1 || n > 12) return false;
    return Rhombus(x, y, kSameColourRhombi[n - 1], {Condition::SameColour, ColourAt(board_, x, y)});
}

bool ObjectUtils::isStreak_1(int x, int y) const {
    const HexaObjectAttribute* block = board_.SelectBlockData(x, y);
    if (!block || !block->isRemoveAble || block->colorType == ColorType::None) return false;
    if (rowStreak_1_1(x, y) > 2 || rowStreak_2_1(x, y) > 2 || colStreak_1(x, y) > 2) return true;
    constexpr int kOrder[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 11, 12};
    return std::any_of(std::begin(kOrder), std::end(kOrder), [&](int n) { return NemoCheck_N_1(n, x, y); });
}

// --- shapes only ----------------------------------------------------------------------------

int ObjectUtils::rowStreak_1(int x, int y) const {
    return Run(x, y, P::RightTop, P::LeftDown, {Condition::SwappableColoured});
}
int ObjectUtils::rowStreak_2(int x, int y) const {
    return Run(x, y, P::LeftTop, P::RightDown, {Condition::SwappableColoured});
}
int ObjectUtils::colStreak(int x, int y) const {
    return Run(x, y, P::Top, P::Down, {Condition::SwappableColoured});
}

bool ObjectUtils::NemoCheck_N(int n, int x, int y) const {
    if (n < 1 || n > 10) return false;
    return Rhombus(x, y, kSwappableRhombi[n - 1], {Condition::SwappableColoured});
}

// Asks nothing of the cell's own block but that it is there; four in a line, not three.
bool ObjectUtils::isStreak(int x, int y) const {
    if (!board_.SelectBlockData(x, y)) return false;
    if (rowStreak_1(x, y) > 3 || rowStreak_2(x, y) > 3 || colStreak(x, y) > 3) return true;
    constexpr int kOrder[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
    return std::any_of(std::begin(kOrder), std::end(kOrder), [&](int n) { return NemoCheck_N(n, x, y); });
}

bool ObjectUtils::isStreakForSpecial(int x, int y) const {
    if (!board_.SelectBlockData(x, y)) return false;
    const TileCell* own = board_.SelectTileData(x, y);
    for (int side = 0; side < kSideCount; ++side) {
        auto at = GetPositionType(x, y, kSideNeighbour[side]);
        if (!at) continue;
        const HexaObjectAttribute* neighbour = board_.SelectBlockData(at->x, at->y);
        if (!neighbour || !neighbour->isSwapAble) continue;
        const TileCell* theirs = board_.SelectTileData(at->x, at->y);
        bool fenced = (own && own->isFence[side]) || (theirs && theirs->isFence[FacingSide(side)]);
        if (!fenced) return true;
    }
    return false;
}

} // namespace game
