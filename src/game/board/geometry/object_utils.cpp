/*
 * Turns a cell and a named direction into other cells, walks along such directions, and converts
 * cells to world positions. Step does the arithmetic from one offset table; GetPositionType adds a
 * tile test on the board, while the plain offset queries skip it, which lets the walks cross holes
 * and run past the edge. Walks append to the caller's list and never clear it. The screen
 * positions need no board and share CellPosition.
 */
#include "game/board/geometry/object_utils.h"

#include <algorithm>

namespace game {

namespace {

// The cell a type names: (x + dx + (parity ? y & 1 : 0), y + dy).
struct Offset {
    int dx;
    bool parity;
    int dy;
};
// Indexed by the value of PositionType, so the entries must stay in the enum's order; a swapped
// pair would still compile.
constexpr Offset kOffsets[kPositionTypeCount] = {
    {-1, true, -1},  // LeftTop
    {-1, false, -2}, // LeftTopx2
    {0, true, -1},   // RightTop
    {1, false, -2},  // RightTopx2
    {0, false, -2},  // Top
    {0, false, -4},  // Topx2
    {0, false, 2},   // Down
    {0, false, 4},   // Downx2
    {-1, true, 1},   // LeftDown
    {-1, false, 2},  // LeftDownx2
    {0, true, 1},    // RightDown
    {1, false, 2},   // RightDownx2
    {-1, false, 0},  // LeftX2
    {1, false, 0},   // RightX2
    {-1, true, -3},  // LeftTopTop
    {-1, false, -4}, // LeftTopTopLeftTop
    {0, true, -3},   // RightTopTop
    {1, false, -4},  // RightTopTopRightTop
    {-1, true, 3},   // LeftDownDown
    {-1, false, 4},  // LeftDownDownLeftDown
    {0, true, 3},    // RightDownDown
    {1, false, 4},   // RightDownDownRightDown
};

constexpr int kOffsetTypesWithoutBoard = 12; // the plain offset queries know only these

constexpr std::optional<DataPos> Step(int x, int y, PositionType type, int knownTypes) {
    int index = static_cast<int>(type);
    if (index < 0 || index >= knownTypes) return std::nullopt;
    const Offset& o = kOffsets[index];
    // Odd rows add one column to the parity types: RightTop of (2, 3) is (3, 2), but of (2, 4) it
    // is (2, 3). The result may lie off the board; an empty optional means an unknown type, not a
    // missing cell.
    return DataPos{x + o.dx + (o.parity ? (y & 1) : 0), y + o.dy};
}

// Walks run one column past the board (x 5) and one row below it.
bool OutsideWalkBox(DataPos p, int maxPositionY) {
    // With the bottom row at 16, (5, 17) is still inside, while (6, 17) and (5, 18) are outside.
    return p.x < 0 || p.x > 5 || p.y < 0 || p.y > maxPositionY + 1;
}

// Searches from index `from` on, so a walk can ignore what earlier walks left in the list; 0
// searches the whole list.
bool Contains(const std::vector<DataPos>& list, std::size_t from, DataPos p) {
    return std::find(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), p) != list.end();
}

void AppendNew(std::vector<DataPos>& list, std::size_t from, DataPos p) {
    if (!Contains(list, from, p)) list.push_back(p);
}

// The twelve plain types change the row at each step and soon leave the box. Another type gives
// (0, 0) again and again, which is inside the box, and only this limit ends such a walk.
constexpr int kMaxWalkSteps = 1000;

glm::vec2 CellPosition(int x, int y, float width, float height) {
    // Cell (0, 0) is at (-3.08, 3.43). Cell (1, 1) is at x = 1.532 - 3.08 + 0.766 = -0.782 and y =
    // 3.43 - 0.469 = 2.961.
    float fx = width * static_cast<float>(x) - BoardGeometry::TilePosAnchor_X;
    if (y & 1) fx += width * 0.5f;
    return {fx, BoardGeometry::TilePosAnchor_Y - height * static_cast<float>(y)};
}

glm::vec3 EffectPosition(int x, int y, float width, float height, float offsetY, float depth) {
    glm::vec2 p = CellPosition(x, y, width, height);
    return {p.x, p.y + offsetY, depth};
}

} // namespace

// --- positions ------------------------------------------------------------------------------

std::optional<DataPos> ObjectUtils::GetPositionType(int srcX, int srcY, PositionType posType) const {
    auto target = Step(srcX, srcY, posType, kPositionTypeCount);
    if (!target) return DataPos{0, 0};
    // The board returns no tile for a hole or a cell outside it, so this one test covers both.
    if (!board_.SelectTileData(target->x, target->y)) return std::nullopt;
    return target;
}

std::vector<DataPos> ObjectUtils::GetAroundPositionList(int posX, int posY) const {
    // Thick rays append neighbours in this order, which differs from the side order of
    // kSideNeighbour.
    constexpr PositionType kOrder[] = {PositionType::Top,      PositionType::LeftTop,
                                       PositionType::RightTop, PositionType::RightDown,
                                       PositionType::LeftDown, PositionType::Down};
    std::vector<DataPos> around;
    for (PositionType type : kOrder)
        if (auto p = GetPositionType(posX, posY, type)) around.push_back(*p);
    return around;
}

bool ObjectUtils::IsAroundPosition(int srcX, int srcY, int dstX, int dstY) {
    return std::any_of(std::begin(kSideNeighbour), std::end(kSideNeighbour), [&](PositionType type) {
        return Step(srcX, srcY, type, kPositionTypeCount) == DataPos{dstX, dstY};
    });
}

// The result is still in cell coordinates, not world units; GetPos converts those.
glm::vec2 ObjectUtils::GetPositionWithPositionType(int srcX, int srcY, PositionType posType) {
    DataPos p = GetPositionWithPositionType_SS(srcX, srcY, posType);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

DataPos ObjectUtils::GetPositionWithPositionType_SS(int srcX, int srcY, PositionType posType) {
    return Step(srcX, srcY, posType, kOffsetTypesWithoutBoard).value_or(DataPos{0, 0});
}

// --- walks ----------------------------------------------------------------------------------

void ObjectUtils::GetPositionsOfDirection_StarStripe(DataPos nowPos, PositionType positionType,
                                                     std::vector<DataPos>& positionList) const {
    // Taken before nowPos is added, so the start counts as part of this walk and is not listed
    // twice by it.
    const std::size_t walkStart = positionList.size();
    positionList.push_back(nowPos);
    DataPos at = nowPos;
    for (int step = 0; step < kMaxWalkSteps; ++step) {
        at = GetPositionWithPositionType_SS(at.x, at.y, positionType);
        // Tested before adding, so the cell that leaves the box is not listed. Down from (2, 13)
        // with bottom row 16 lists rows 13, 15 and 17, then stops at 19.
        if (OutsideWalkBox(at, board_.MaxPositionY())) break;
        AppendNew(positionList, walkStart, at);
    }
}

void ObjectUtils::GetPositionsOfDirection(const HexaObjectAttribute* block, PositionType positionType,
                                          std::vector<DataPos>& positionList,
                                          BlockType additionalType) const {
    if (!block) return;
    const bool thick = additionalType != BlockType::Normal;
    const std::size_t walkStart = positionList.size();
    const int maxY = board_.MaxPositionY();
    // Neighbours are checked against the whole list, ray cells only against this walk. A ray cell
    // listed by an earlier walk is therefore added again, a neighbour is not.
    auto addNeighbours = [&](DataPos p) {
        for (DataPos n : GetAroundPositionList(p.x, p.y))
            AppendNew(positionList, 0, n);
    };

    DataPos walker{block->x, block->y};
    for (int step = 0; step < kMaxWalkSteps; ++step) {
        DataPos next = GetPositionWithPositionType_SS(walker.x, walker.y, positionType);
        if (board_.SelectTileData(next.x, next.y)) {
            AppendNew(positionList, walkStart, next);
        } else if (OutsideWalkBox(next, maxY)) {
            break; // a hole inside the box does not stop the walk
        }
        // Runs for holes too, so a thick ray takes the tiles around a gap it crosses.
        if (thick) addNeighbours(next);
        walker = next;
    }
    // The last cell inside the box; with no step taken, the block's own cell.
    if (board_.SelectBlockData(walker.x, walker.y)) AppendNew(positionList, 0, walker);
    // The step that left the box broke out before its neighbours were added, so they are added
    // here. For a block at (0, 4) going LeftDown, that step is (-1, 5), whose possible tiled
    // neighbours are (0, 4) and (0, 6).
    if (thick) addNeighbours(GetPositionWithPositionType_SS(walker.x, walker.y, positionType));
}

// --- screen positions -----------------------------------------------------------------------

using G = BoardGeometry;

glm::vec2 ObjectUtils::GetPos(int x, int y) { return CellPosition(x, y, G::BlockWidth, G::BlockHeight); }
glm::vec2 ObjectUtils::GetPosTile(int x, int y) { return CellPosition(x, y, G::TileWidth, G::TileHeight); }

// The two tile-effect positions shift odd rows by the block width, which is the same value.
glm::vec3 ObjectUtils::GetPosFX_Tile(int x, int y, float offsetY) {
    return EffectPosition(x, y, G::TileWidth, G::TileHeight, offsetY, -80.0f);
}
glm::vec3 ObjectUtils::GetPosFX_TilePaper(int x, int y, float offsetY) {
    return EffectPosition(x, y, G::TileWidth, G::TileHeight, offsetY, -30.0f);
}
glm::vec3 ObjectUtils::GetPosFX(int x, int y, float offsetY) {
    return EffectPosition(x, y, G::BlockWidth, G::BlockHeight, offsetY, -75.0f);
}
glm::vec3 ObjectUtils::GetPosFXForGoal(int x, int y, float offsetY) {
    return EffectPosition(x, y, G::BlockWidth, G::BlockHeight, offsetY, -80.0f);
}
glm::vec3 ObjectUtils::GetPosFXTuto(int x, int y, float offsetX, float offsetY) {
    glm::vec3 p = EffectPosition(x, y, G::BlockWidth, G::BlockHeight, offsetY, -90.0f);
    // EffectPosition shifts vertically only, so the sideways offset is added afterwards.
    p.x += offsetX;
    return p;
}
glm::vec3 ObjectUtils::GetPosFXTutoFinger(int x, int y, float offsetY) {
    // Shifts the finger right by 0.3 units, about a fifth of a column.
    return GetPosFXTuto(x, y, 0.3f, offsetY);
}
glm::vec3 ObjectUtils::GetPosCollectFX(int x, int y, float offsetY) {
    return EffectPosition(x, y, G::BlockWidth, G::BlockHeight, offsetY, -70.0f);
}

} // namespace game
