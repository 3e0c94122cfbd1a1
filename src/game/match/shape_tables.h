#pragma once
// The shapes that earn special blocks, as tables, and the one matcher that reads them.
//
// A placement names the cells of a shape around the changed cell C. Each cell is one step of a
// position type taken from C or from a cell the placement has already collected (a chain, such
// as Top of RightDown), so every lookup is the board's own GetPositionType: a hole or the edge
// fails it. The tables list their placements in the order they are tried and their cells in
// the order they are collected; the first placement that fits wins. Coverage is deliberately
// uneven (a shape is not found from every one of its cells), so the rows are written out, never
// made by turning one row.
#include "game/board/geometry/board_view.h"
#include "game/board/geometry/object_utils.h"
#include "game/match/data_special_match.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace game {

// One cell of a placement: `type` taken from C (from 0) or from the n-th required cell (from n).
struct ShapeStep {
    int from;
    PositionType type;
};

enum class PairRule {
    None,           // the required cells are the whole shape
    FirstThatHolds, // then the first pair whose two cells both hold completes it
    EachThatHolds,  // then every pair that holds joins; at least one must
};

struct Placement {
    std::vector<ShapeStep> required;
    PairRule pairRule = PairRule::None;
    std::vector<std::array<ShapeStep, 2>> pairs; // chained only from C or required cells
    std::optional<BlockType> makes;              // this row's own special, over the family's
};

// Which colours of C's block let a family look at all.
enum class ColourRule { RejectNoneAndRandom, RejectNone, AcceptAll };

struct ShapeFamily {
    BlockType makes;
    ColourRule colours;
    // Placements return when the slot holds a record; the swap-time windows of four do not.
    bool placementsTestSlot;
    std::vector<Placement> placements;
};

// An axis of the grid, walked from C first one way and then the other.
struct LineAxis {
    PositionType first;
    PositionType second;
    BlockType rocket;         // the rocket along it
    bool needsRemovableStart; // the line of three on the diagonals also tests C itself
};

namespace shapes {
const ShapeFamily& YType();            // Star
const ShapeFamily& XType();            // Triangle
const ShapeFamily& VType();            // Triangle
const ShapeFamily& TType();            // Triangle
const ShapeFamily& TwoByTwo();         // Fly, the rhombus
const ShapeFamily& FourLineWindows();  // a rocket on the swipe's axis
std::span<const LineAxis> LongLines(); // five or more, and exactly four after a drop
std::span<const LineAxis> ThreeLines();
// The rocket for a swipe in that direction; none for a direction that is not a neighbour.
std::optional<BlockType> RocketForSwipe(PositionType swipe);
} // namespace shapes

// Runs the tables against a board, appending to the caller's match list and result slot.
// A shape that does not fit leaves the list, the slot and `allMatched` as they were.
class ShapeMatcher {
public:
    using Slot = std::optional<Data_SpecialMatch>;

    ShapeMatcher(const BoardView& board, std::vector<MatchBlock>& matchList, bool& allMatched)
        : utils_(board)
        , board_(board)
        , matchList_(matchList)
        , allMatched_(allMatched) {}

    // A family entry: nothing when the slot already holds a record. `makes`, when given, is
    // the special whatever the row (the swipe's rocket).
    void Family(const ShapeFamily& family, DataPos c, Slot& slot, std::optional<BlockType> makes = {});
    // Five or more in a line: a UFO. The first axis looks whatever the slot holds.
    void FiveLine(DataPos c, Slot& slot);
    // Exactly four in a line through C: the rocket of that axis.
    void FourLineRun(DataPos c, Slot& slot);
    // Every run of three or more through C joins the match list; no special.
    void ThreeLine(DataPos c);

private:
    MatchBlock Qualifying(std::optional<DataPos> at, ColorType colour) const;
    MatchBlock Step(const std::vector<MatchBlock>& shape, ShapeStep step, ColorType colour) const;
    bool Fits(const Placement& placement, ColorType colour, std::vector<MatchBlock>& shape) const;
    std::vector<MatchBlock> Run(MatchBlock start, const LineAxis& axis) const;
    void Append(const std::vector<MatchBlock>& blocks);
    void Commit(std::vector<MatchBlock> shape, DataPos c, BlockType type, ColorType colour, Slot& slot);

    ObjectUtils utils_;
    const BoardView& board_;
    std::vector<MatchBlock>& matchList_;
    bool& allMatched_;
};

} // namespace game
