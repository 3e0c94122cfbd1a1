#pragma once
// The player's swap and the move counter. The swap tells its direction, is refused across a
// fence, exchanges the two blocks in the board data, animates them and ends in the phase that
// tells the match check what kind of swap it was; after a miss it swaps them back. The counter
// spends one move per effective turn, grants moves one by one and shows the count; its
// observable mirror always holds the same number.
#include "engine/time/timer.h"
#include "game/board/geometry/object_utils.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"

#include <vector>

namespace eng {
class Label;
}

namespace game {

class MoveManager final : public Singleton<MoveManager> {
public:
    enum class BlockMovePositionType {
        Swap = 0,
        Revert = 1,
        Move = 2,
        Drop = 3,
        RainBowSwap = 4,
        SpecialSwap = 5,
        SapSwap = 6
    };

    static constexpr const char* kPlusMoveEffect = "FX_ItemPlusMove";
    // The pool of the in-game interface's effects.
    static constexpr const char* kIngameUIEffectPool = "PoolManager_IngameUIEffect";

    PositionType swipeDirection = PositionType::Top;
    BlockMovePositionType blockMovePositionType = BlockMovePositionType::Move;
    eng::Ref<eng::Object> MoveObj;
    eng::Ref<eng::Label> MoveCountText;
    int moveCount = 0;
    DataPos lastConvertSrcPos{0, 0};
    DataPos lastConvertDstPos{0, 0};
    float swapSpeed = 0.17f;
    float dropSpeed = 12.0f;

    // The swap of the dragged block's cell with the target cell.
    void SwapBlock(DataPos dragged, DataPos target);
    void RevertSwapBlock();
    void RevertSwapBlock_Reset();
    void BlockMovePosition(int x, int y, BlockMovePositionType kind, bool showAnimation);
    void BlockReturnPosition(int x, int y, BlockMovePositionType kind);
    static PositionType GetSwipeDirection(int srcX, int srcY, int dstX, int dstY);
    // The kind of a swap of block `a` dragged onto `b` (both by their records).
    static BlockMovePositionType SwapKind(const HexaObjectAttribute& a, const HexaObjectAttribute& b);
    // True when a fence on either tile stands between the two cells in that direction.
    static bool IsFenced(const BoardView& board, DataPos from, DataPos to, PositionType direction);
    void CheckNoSwap(DataPos cell);

    void MoveCount();
    void InitMoveCount();
    // Start boosters: the moves arrive one by one, and input opens at once.
    void AddMoveCount(int count);
    // The start advertisement's three moves. A turn under way keeps its phase.
    void Add3MoveCount();
    // A continue: the music again, the moves, the level back in play, then input or a shuffle.
    void Add5MoveCount();
    // `oneByOne` false: the moves land in one step, for a grant whose counter counts them up.
    void AddContinueMoves(int count, bool oneByOne = true);
    void DeCreaseMoveCountPerform();
    void ShowMoveCount();

protected:
    void OnCreated() override;
    void OnDisable() override;

private:
    void AddMoveShow(int count, bool oneByOne = true);
    void SetEndPhase(BlockMovePositionType kind);
    void MarkChanged(int x, int y, BlockMovePositionType kind);

    eng::TimerHandle countdown_;
    int countdownCopy_ = 0;
    TLog log_{"MoveManager"};
};

} // namespace game
