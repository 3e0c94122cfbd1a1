/*
 * Runs a swap from drag to end phase and keeps the move counter. A swap takes its direction,
 * checks the fence, settles its kind from the two records, exchanges the board data and then
 * animates; the delayed callbacks set the phase that lets the turn go on. The two remembered cells
 * carry the swap over to a later revert, which clears them. The counter lives in moveCount, and
 * each change to it is repeated in the storage's observable. Grants run as a routine, so the
 * number keeps growing after the call that started them has returned.
 */
#include "game/turn/move_manager.h"

#include "engine/render/label.h"
#include "engine/scene/pool.h"
#include "engine/time/routine.h"
#include "engine/time/tween.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/fx/tween_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/match/match_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using Kind = MoveManager::BlockMovePositionType;

constexpr float kPopScale = 1.15f;
constexpr float kGrantInterval = 0.35f;
constexpr float kGrantEffectLinger = 0.7f;
// Length of the closing countdown if the label shows the same number as moveCount; it is divided
// by moveCount to get the tick.
constexpr float kCountdownSeconds = 0.75f;

// Null while there is no data storage; the callers test for that, and the counter then works
// without its mirror.
eng::Observable<int>* Mirror() {
    IngameDataStorage* storage = IngameDataStorage::Instance();
    return storage ? &storage->moveCount : nullptr;
}

void MirrorAdd(int delta) {
    if (auto* m = Mirror()) m->Set(m->Value() + delta);
}

// The fence sides crossed by a swap, from the first cell and into the second.
std::pair<int, int> CrossedSides(PositionType direction) {
    // Sides are numbered clockwise from the top: 0 top, 1 right top, 2 right down, 3 down, 4 left
    // down, 5 left top. The second number is the opposite side, (first + 3) % 6, so going right
    // down leaves by side 2 and enters by side 5.
    switch (direction) {
    case PositionType::LeftTop:
        return {5, 2};
    case PositionType::RightTop:
        return {1, 4};
    case PositionType::Top:
        return {0, 3};
    case PositionType::Down:
        return {3, 0};
    case PositionType::LeftDown:
        return {4, 1};
    case PositionType::RightDown:
        return {2, 5};
    default:
        // IsFenced reads the negative side as "no fence to check", which also keeps it from
        // indexing isFence with -1.
        return {-1, -1};
    }
}

bool Uncovered(const HexaObjectAttribute& a) { return IsUncovered(a.obstacleLayerType); }
bool IsUfo(const HexaObjectAttribute& a) { return a.blockType == BlockType::Rainbow && Uncovered(a); }
// Only the type is tested, not the layer above the block, so a covered normal block still counts
// as a partner.
bool UfoPartner(const HexaObjectAttribute& a) {
    return a.blockType == BlockType::Normal || a.obstacleType == ObstacleType::PocketBall ||
           a.obstacleType == ObstacleType::RandomBox;
}
bool BubbledSpecial(const HexaObjectAttribute& a) {
    return a.isSpecialBlock && a.blockType != BlockType::Rainbow &&
           a.obstacleLayerType == ObstacleLayerType::Bubble;
}

// The moves one by one, or all in one step (the status bar then counts them up itself).
eng::Routine AddMoveRoutine(eng::Ref<MoveManager> self, int count, bool oneByOne) {
    std::vector<eng::Ref<eng::Object>> effects;
    eng::Pool* pool = eng::Pools::Require(MoveManager::kIngameUIEffectPool);
    // Five moves one by one make 5 steps of 1; in one go they make 1 step of 5. A count of zero or
    // less makes no step in either mode.
    const int steps = oneByOne ? count : std::min(count, 1);
    const int each = oneByOne ? 1 : count;
    for (int i = 0; i < steps; ++i) {
        // The wait stands before each step but the first, so three moves come at 0, 0.35 and 0.7
        // s.
        if (i > 0) co_await eng::Seconds(kGrantInterval);
        // The manager may be gone after a wait; the reference then tests false and the remaining
        // moves are dropped.
        if (!self) co_return;
        self->moveCount += each;
        MirrorAdd(each);
        if (pool && self->MoveCountText) {
            glm::vec3 at = self->MoveCountText->GetObject().Position();
            if (eng::Object* fx = pool->Spawn(MoveManager::kPlusMoveEffect)) {
                fx->SetPosition({at.x, at.y, -20.0f});
                effects.emplace_back(fx);
            }
        }
        self->ShowMoveCount();
    }
    co_await eng::Seconds(kGrantEffectLinger);
    // An effect may have been destroyed or returned to the pool during the wait, so only those
    // still spawned are handed back.
    for (auto& fx : effects)
        if (fx && pool && pool->IsSpawned(fx.Get())) pool->Despawn(fx.Get());
}

} // namespace

void MoveManager::OnCreated() {
    // Used as a duration in seconds, not as a rate: a larger value makes the swap slower.
    swapSpeed = 0.17f;
    dropSpeed = 12.0f;
}

// Stops a running countdown, so it does not resume by itself when the manager is enabled again.
void MoveManager::OnDisable() { countdown_.Cancel(); }

// Rows are staggered: cells above each other in a column are two rows apart, and y grows
// downwards. The diagonal neighbours depend on the row's parity. From (2,4), an even row, the step
// to (2,3) is RightTop; from (2,5), an odd row, the step to (2,4) is LeftTop.
PositionType MoveManager::GetSwipeDirection(int srcX, int srcY, int dstX, int dstY) {
    int dx = dstX - srcX, dy = dstY - srcY;
    bool odd = (srcY & 1) != 0;
    if (dx == 0 && dy == -2) return PositionType::Top;
    if (dx == 0 && dy == 2) return PositionType::Down;
    if (!odd) {
        if (dx == 0 && dy == -1) return PositionType::RightTop;
        if (dx == 0 && dy == 1) return PositionType::RightDown;
        if (dx == -1 && dy == -1) return PositionType::LeftTop;
        if (dx == -1 && dy == 1) return PositionType::LeftDown;
    } else {
        if (dx == 0 && dy == -1) return PositionType::LeftTop;
        if (dx == 0 && dy == 1) return PositionType::LeftDown;
        if (dx == 1 && dy == -1) return PositionType::RightTop;
        if (dx == 1 && dy == 1) return PositionType::RightDown;
    }
    // Cells that are not neighbours also give Top, so a caller cannot tell them from a real upward
    // swipe.
    return PositionType::Top;
}

// A fence on either side of the shared edge is enough to block. A missing tile adds no fence.
bool MoveManager::IsFenced(const BoardView& board, DataPos from, DataPos to, PositionType direction) {
    auto [own, facing] = CrossedSides(direction);
    if (own < 0) return false;
    const TileCell* a = board.SelectTileData(from.x, from.y);
    const TileCell* b = board.SelectTileData(to.x, to.y);
    return (a && a->isFence[own]) || (b && b->isFence[facing]);
}

// The order of the blocks does not matter. The rainbow cases come first: an uncovered rainbow
// block pairs with a normal block, a pocket ball, a random box or a special block in a bubble. Two
// uncovered special blocks make a SpecialSwap. Two special blocks of which one is in a bubble,
// with no rainbow among them, remain a plain Swap.
MoveManager::BlockMovePositionType MoveManager::SwapKind(const HexaObjectAttribute& a,
                                                         const HexaObjectAttribute& b) {
    if ((IsUfo(a) && UfoPartner(b)) || (IsUfo(b) && UfoPartner(a)) || (IsUfo(a) && BubbledSpecial(b)) ||
        (IsUfo(b) && BubbledSpecial(a)))
        return Kind::RainBowSwap;
    if (a.isSpecialBlock && b.isSpecialBlock && Uncovered(a) && Uncovered(b)) return Kind::SpecialSwap;
    return Kind::Swap;
}

// Takes the dragged cell first, because the direction, the nudge at a fence and the choice of
// which block pops all depend on it.
void MoveManager::SwapBlock(DataPos dragged, DataPos target) {
    TurnServices& s = Turn();
    blockMovePositionType = Kind::Move;
    swipeDirection = GetSwipeDirection(dragged.x, dragged.y, target.x, target.y);
    const BoardView* board = HasHook(bool(s.board), "board") ? s.board() : nullptr;
    if (!board) return;
    if (IsFenced(*board, dragged, target, swipeDirection)) {
        // A refused swap leaves the board data, the remembered cells and the move counter as they
        // were. Input opens again at once, while the nudge still plays.
        TimelineManager::Set(EventType::ReadyInput);
        CheckNoSwap(dragged);
        return;
    }
    const HexaObjectAttribute* a = board->SelectBlockData(dragged.x, dragged.y);
    const HexaObjectAttribute* b = board->SelectBlockData(target.x, target.y);
    // The kind has to be settled before the exchange below, since afterwards the same coordinates
    // name the other block. A missing record makes it a plain Swap.
    Kind kind = a && b ? SwapKind(*a, *b) : Kind::Swap;
    // Remembered for RevertSwapBlock, which the match manager can call after a miss.
    lastConvertSrcPos = dragged;
    lastConvertDstPos = target;
    if (HasHook(bool(s.convertBlockData), "convertBlockData")) s.convertBlockData(dragged, target);
    // After the exchange A stands in the target cell and B in the dragged one.
    if (kind == Kind::SpecialSwap) {
        // In a special swap only the dragged block travels; the other stays where it is drawn and
        // merely waits out the same time. In both branches each half reports the end phase, so a
        // swap of two present blocks sets it twice.
        BlockMovePosition(target.x, target.y, kind, true);
        BlockMovePosition(dragged.x, dragged.y, kind, false);
    } else {
        BlockMovePosition(target.x, target.y, kind, true);
        BlockReturnPosition(dragged.x, dragged.y, kind);
    }
}

// Tells the match manager which cells to look at. A revert only restores the earlier layout, so it
// adds none.
void MoveManager::MarkChanged(int x, int y, BlockMovePositionType kind) {
    if (kind == Kind::Revert) return;
    if (MatchManager* match = InScene<MatchManager>()) match->AddChangedPosition(x, y);
}

// Move, Drop and SapSwap have no end phase here, so an animation of these kinds finishes without
// touching the timeline.
void MoveManager::SetEndPhase(BlockMovePositionType kind) {
    switch (kind) {
    case Kind::Swap:
        TimelineManager::Set(EventType::Swap_End);
        break;
    case Kind::Revert:
        TimelineManager::Set(EventType::MatchMiss_End);
        break;
    case Kind::RainBowSwap:
        TimelineManager::Set(EventType::RainBow_SwapEnd);
        break;
    case Kind::SpecialSwap:
        TimelineManager::Set(EventType::Special_SwapEnd);
        break;
    default:
        break;
    }
}

// The coordinates are those after the data exchange: the block is looked up in its new cell and
// slides there from where it is drawn. Without an object in the cell nothing is marked or
// scheduled, and this call reports no end phase.
void MoveManager::BlockMovePosition(int x, int y, BlockMovePositionType kind, bool showAnimation) {
    TurnServices& s = Turn();
    eng::Object* block = HasHook(bool(s.blockObject), "blockObject") ? s.blockObject(x, y) : nullptr;
    if (!block) return;
    MarkChanged(x, y, kind);
    // The callbacks run about swapSpeed later, when the manager may be gone, so they hold a
    // reference they can test instead of the bare pointer.
    eng::Ref<MoveManager> self(this);
    if (showAnimation) {
        // The pop runs beside the slide and takes the same total time: at 0.17 s it grows to 1.15
        // for 0.085 s and shrinks back for 0.085 s.
        float half = swapSpeed * 0.5f;
        eng::Sequence::Create()
            .Append(eng::Tween::Scale(*block, kPopScale, half).SetEase(eng::Ease::InCirc))
            .Append(eng::Tween::Scale(*block, 1.0f, half).SetEase(eng::Ease::OutCirc));
        glm::vec2 p = ObjectUtils::GetPos(x, y);
        eng::Tween::LocalMove(*block, {p.x, p.y, 0.0f}, swapSpeed)
            .SetEase(eng::Ease::InOutCirc)
            .OnComplete([self, kind] {
                if (self) self->SetEndPhase(kind);
            });
    } else {
        // The block keeps its place and is only shifted by 0.1 in depth. The timer stands in for
        // the tween, so the end phase comes after the same delay.
        glm::vec3 p = block->LocalPosition();
        block->SetLocalPosition({p.x, p.y, p.z + 0.1f});
        eng::Timers::After(swapSpeed, [self, kind] {
            if (self) self->SetEndPhase(kind);
        });
    }
}

// The other half of a swap: the displaced block slides to its new cell without the pop. It ends at
// depth 0.1 while the dragged one goes to 0, which keeps the two apart as they cross.
void MoveManager::BlockReturnPosition(int x, int y, BlockMovePositionType kind) {
    TurnServices& s = Turn();
    eng::Object* block = HasHook(bool(s.blockObject), "blockObject") ? s.blockObject(x, y) : nullptr;
    if (!block) return;
    MarkChanged(x, y, kind);
    eng::Ref<MoveManager> self(this);
    glm::vec2 p = ObjectUtils::GetPos(x, y);
    eng::Tween::LocalMove(*block, {p.x, p.y, 0.1f}, swapSpeed)
        .SetEase(eng::Ease::InOutCirc)
        .OnComplete([self, kind] {
            if (self) self->SetEndPhase(kind);
        });
}

// Relies on swipeDirection, so SwapBlock sets that before it calls this. The nudge is 0.1 towards
// the fence; y grows upwards here, opposite to the row numbers, so Top gives +0.1.
void MoveManager::CheckNoSwap(DataPos cell) {
    TurnServices& s = Turn();
    eng::Object* block =
        HasHook(bool(s.blockObject), "blockObject") ? s.blockObject(cell.x, cell.y) : nullptr;
    if (!block) return;
    glm::vec3 offset{0.0f};
    switch (swipeDirection) {
    case PositionType::LeftTop:
        offset = {-0.1f, 0.1f, 0.0f};
        break;
    case PositionType::RightTop:
        offset = {0.1f, 0.1f, 0.0f};
        break;
    case PositionType::Top:
        offset = {0.0f, 0.1f, 0.0f};
        break;
    case PositionType::Down:
        offset = {0.0f, -0.1f, 0.0f};
        break;
    case PositionType::LeftDown:
        offset = {-0.1f, -0.1f, 0.0f};
        break;
    case PositionType::RightDown:
        offset = {0.1f, -0.1f, 0.0f};
        break;
    default:
        break;
    }
    TweenManager::Instance()->MoveBlockFence(*block, offset.x, offset.y, 0.05f);
}

void MoveManager::RevertSwapBlock() {
    // A negative cell means the swap has already been reverted or cleared. The end phase is set at
    // once, because no animation will come to set it and the turn would wait.
    if (lastConvertDstPos.x < 0) {
        TimelineManager::Set(EventType::MatchMiss_End);
        return;
    }
    TurnServices& s = Turn();
    if (HasHook(bool(s.revertBlockData), "revertBlockData"))
        s.revertBlockData(lastConvertSrcPos, lastConvertDstPos);
    // Copied before the reset overwrites the fields with -1. The reset in turn keeps a second call
    // from exchanging the same blocks again.
    DataPos src = lastConvertSrcPos, dst = lastConvertDstPos;
    RevertSwapBlock_Reset();
    // The data is already back, so each cell now holds its original block, and both slide home
    // with the pop.
    BlockMovePosition(src.x, src.y, Kind::Revert, true);
    BlockMovePosition(dst.x, dst.y, Kind::Revert, true);
}

void MoveManager::RevertSwapBlock_Reset() {
    lastConvertSrcPos = {-1, -1};
    lastConvertDstPos = {-1, -1};
}

void MoveManager::MoveCount() {
    --moveCount;
    MirrorAdd(-1);
    ++GameGlobalData::NUMBER_OF_MOVES_USED;
    // Spending at zero brings the counter to -1, and this puts it and the mirror back to 0. The
    // number of moves used has still gone up by one.
    if (moveCount < 1) {
        moveCount = 0;
        if (auto* m = Mirror()) m->Set(0);
    }
    if (GameGlobalData::INGAME_STATE == GameGlobalData::GAME_PLAY && MoveObj) {
        eng::Object& panel = *MoveObj;
        eng::Sequence::Create()
            .Append(eng::Tween::Scale(panel, 1.15f, 0.2f))
            .Append(eng::Tween::Scale(panel, 1.0f, 0.2f));
    }
    ShowMoveCount();
}

void MoveManager::ShowMoveCount() {
    if (MoveCountText) MoveCountText->SetText(std::to_string(moveCount));
}

// Writes the mirror outright instead of adding to it, so it is in step again whatever it held.
// moveCount must have its starting value by now.
void MoveManager::InitMoveCount() {
    ShowMoveCount();
    if (auto* m = Mirror()) m->Set(moveCount);
    if (MoveObj) MoveObj->SetActive(true);
}

// Returns while the grant may still be under way; code that runs right after it must not expect
// moveCount to hold the full sum.
void MoveManager::AddMoveShow(int count, bool oneByOne) {
    eng::StartRoutine(*this, AddMoveRoutine(this, count, oneByOne));
}

void MoveManager::AddMoveCount(int count) {
    AddMoveShow(count);
    TimelineManager::Set(EventType::ReadyInput);
}

void MoveManager::Add3MoveCount() {
    AddMoveShow(3);
    // The grant lands 0.8 s after input opened: a turn started meanwhile keeps its phase.
    if (TimelineManager::Is(EventType::ReadyInput)) TimelineManager::Set(EventType::ReadyInput);
}

void MoveManager::Add5MoveCount() { AddContinueMoves(5); }

// The level is put back in play before the board is checked, so whatever reacts to the phases
// below finds it running. If a removal is possible input opens; otherwise, or when the check has
// no hook, the board is shuffled.
void MoveManager::AddContinueMoves(int count, bool oneByOne) {
    AudioManager::PlayBGM(
        GameGlobalData::isTreauseLevel ? SoundCommon::INGAME_BGM_TREASURE : SoundCommon::INGAME_BGM, true);
    AddMoveShow(count, oneByOne);
    GameGlobalData::INGAME_STATE = GameGlobalData::GAME_PLAY;
    TurnServices& s = Turn();
    if (HasHook(bool(s.checkRemoveAble), "checkRemoveAble") && s.checkRemoveAble()) {
        TimelineManager::Set(EventType::ReadyInput);
        return;
    }
    if (HasHook(bool(s.initShuffle), "initShuffle")) s.initShuffle();
    // A shuffle that fails at once leaves the phase where the last failure put it, so the
    // level flow's poll sees no change; it must hear of the failure all the same.
    if (TimelineManager::Is(EventType::Shuffle_Fail))
        if (GameManager* flow = InScene<GameManager>()) flow->ShuffleFailedDuringContinue();
}

// Counts down only the label; moveCount and the mirror keep their values. It starts from the
// number shown, which may differ from moveCount. With 15 moves the tick is 0.75 / 15 = 0.05 s, and
// a label showing 15 reaches 0 after 0.75 s.
void MoveManager::DeCreaseMoveCountPerform() {
    countdown_.Cancel();
    countdownCopy_ = 0;
    if (MoveCountText) {
        const std::string& shown = MoveCountText->Text();
        // An empty label, text that does not start with a number and a number too large for an int
        // all give 0, and then no countdown starts.
        try {
            countdownCopy_ = shown.empty() ? 0 : std::stoi(shown);
        } catch (...) {
            countdownCopy_ = 0;
        }
    }
    // Also keeps the division below from running with zero moves.
    if (moveCount < 1 || countdownCopy_ < 1) return;
    eng::Ref<MoveManager> self(this);
    countdown_ =
        eng::Timers::Every(kCountdownSeconds / static_cast<float>(moveCount),
                           [self] {
                               if (!self || !self->IsActiveAndEnabled()) return;
                               --self->countdownCopy_;
                               if (self->MoveCountText)
                                   self->MoveCountText->SetText(std::to_string(self->countdownCopy_));
                               // The timer repeats until cancelled, so the last tick has to stop
                               // it or the label would go below zero.
                               if (self->countdownCopy_ < 1) self->countdown_.Cancel();
                           },
                           {.owner = this});
}

} // namespace game
