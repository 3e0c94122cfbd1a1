#pragma once
// Geometry, walks and line tests on the doubled-row hex board. Nothing here keeps state or
// changes the board: each query reads its arguments and the board it was given.
//
// Cell (x, y): column x 0..4, row y 0..16 downwards. Odd rows sit half a cell to the right,
// so with p = y & 1 (also right for negative rows) the diagonal neighbours of (x, y) are in
// columns x + p - 1 and x + p, and the vertical ones two rows up and down.
#include "game/board/cells/cell_attributes.h"
#include "game/board/geometry/board_view.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class HexaObject;

struct DataPos {
    int x = 0;
    int y = 0;
    bool operator==(const DataPos&) const = default;
};

// The cells around a cell as blast shapes name them; values in declaration order from 0.
enum class PositionType : int {
    LeftTop,
    LeftTopx2,
    RightTop,
    RightTopx2,
    Top,
    Topx2,
    Down,
    Downx2,
    LeftDown,
    LeftDownx2,
    RightDown,
    RightDownx2,
    LeftX2,
    RightX2,
    LeftTopTop,
    LeftTopTopLeftTop,
    RightTopTop,
    RightTopTopRightTop,
    LeftDownDown,
    LeftDownDownLeftDown,
    RightDownDown,
    RightDownDownRightDown,
};
inline constexpr int kPositionTypeCount = 22;

// The neighbour across each side, in side order (Top, RightTop, RightDown, Down, LeftDown, LeftTop).
inline constexpr PositionType kSideNeighbour[kSideCount] = {PositionType::Top,       PositionType::RightTop,
                                                            PositionType::RightDown, PositionType::Down,
                                                            PositionType::LeftDown,  PositionType::LeftTop};

// Screen geometry in world units, y up; the live board's manager holds the same values.
struct BoardGeometry {
    static constexpr float BlockWidth = 1.532f; // between columns; odd rows shift by half
    static constexpr float TileWidth = 1.532f;
    static constexpr float BlockHeight = 0.469f; // between rows
    static constexpr float TileHeight = 0.469f;
    static constexpr float TilePosAnchor_X = 3.08f;
    static constexpr float TilePosAnchor_Y = 3.43f;
};

class ObjectUtils {
public:
    explicit ObjectUtils(const BoardView& board)
        : board_(board) {}

    // --- positions --------------------------------------------------------------------------
    // The cell of that type when a tile stands there; an unknown type gives (0, 0) untested.
    std::optional<DataPos> GetPositionType(int srcX, int srcY, PositionType posType) const;
    // The existing neighbours in the order Top, LeftTop, RightTop, RightDown, LeftDown, Down;
    // empty when none exists.
    std::vector<DataPos> GetAroundPositionList(int posX, int posY) const;
    // By coordinates alone.
    static bool IsAroundPosition(int srcX, int srcY, int dstX, int dstY);
    // Offsets of the first twelve types, no board test; any other type gives (0, 0).
    static glm::vec2 GetPositionWithPositionType(int srcX, int srcY, PositionType posType);
    static DataPos GetPositionWithPositionType_SS(int srcX, int srcY, PositionType posType);

    // --- walks ------------------------------------------------------------------------------
    // One walk lists no cell twice; walks joined into one list by a caller keep their entries.
    //
    // A straight line from nowPos (included), holes and edge positions included, up to column 5
    // and one row below the board.
    void GetPositionsOfDirection_StarStripe(DataPos nowPos, PositionType positionType,
                                            std::vector<DataPos>& positionList) const;
    // The tiled cells of a ray from the block's cell (not included); any additionalType but
    // Normal makes it thick (each ray cell with its neighbours).
    void GetPositionsOfDirection(const HexaObjectAttribute* block, PositionType positionType,
                                 std::vector<DataPos>& positionList, BlockType additionalType) const;

    // --- screen positions (world units) -------------------------------------------------------
    static glm::vec2 GetPos(int x, int y);
    static glm::vec2 GetPosTile(int x, int y);
    static glm::vec3 GetPosFX_Tile(int x, int y, float offsetY);               // depth -80
    static glm::vec3 GetPosFX_TilePaper(int x, int y, float offsetY);          // depth -30
    static glm::vec3 GetPosFX(int x, int y, float offsetY);                    // depth -75
    static glm::vec3 GetPosFXForGoal(int x, int y, float offsetY);             // depth -80
    static glm::vec3 GetPosFXTuto(int x, int y, float offsetX, float offsetY); // depth -90
    static glm::vec3 GetPosFXTutoFinger(int x, int y, float offsetY);          // depth -90
    static glm::vec3 GetPosCollectFX(int x, int y, float offsetY);             // depth -70

    // --- line and shape tests (line_tests.cpp) ------------------------------------------------
    // A match as the board stands: three of the cell's colour in a line, or a rhombus of four.
    bool isStreak_1(int x, int y) const;
    int rowStreak_1_1(int x, int y) const;         // RightTop - LeftDown axis
    int rowStreak_2_1(int x, int y) const;         // LeftTop - RightDown axis
    int colStreak_1(int x, int y) const;           // Top - Down axis
    bool NemoCheck_N_1(int n, int x, int y) const; // NemoCheck_1_1 .. NemoCheck_12_1

    // The shape of a possible match of swappable coloured blocks, colours ignored: four in a
    // line or one of ten rhombi.
    bool isStreak(int x, int y) const;
    int rowStreak_1(int x, int y) const;
    int rowStreak_2(int x, int y) const;
    int colStreak(int x, int y) const;
    bool NemoCheck_N(int n, int x, int y) const; // NemoCheck_1 .. NemoCheck_10

    // The block has a swappable neighbour with no fence on either side of the shared edge.
    bool isStreakForSpecial(int x, int y) const;

    const BoardView& Board() const { return board_; }

    // --- the live board's blocks (fly_target.cpp) ---------------------------------------------
    // The block a boomerang flies to: bunnies of the live board first, then obstacles and
    // covered blocks, the goal pools when those are empty or moves ran out, then plain blocks;
    // never none (at worst the boomerang itself).
    static HexaObject* GetRandomBlockByFly(HexaObject& flyBlock, const std::vector<HexaObject*>& exceptBlock);
    // Replaces the block by a special of that kind in the same cell, on the board in play.
    static HexaObject* ChangeBlock(HexaObject& block, BlockType blockType, bool isUfo, bool isNoRandom);

private:
    struct Condition;
    int Run(int x, int y, PositionType first, PositionType second, const Condition& condition) const;
    bool Rhombus(int x, int y, const PositionType (&steps)[3], const Condition& condition) const;

    const BoardView& board_;
};

} // namespace game
