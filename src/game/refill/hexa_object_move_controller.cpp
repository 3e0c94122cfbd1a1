/*
 * Moves one block over the board, cell by cell, at a fixed time step. FindRoute picks the next
 * cell, StartStep claims it in the board data at once, and RunDrop brings the picture after it.
 * The data therefore run ahead of what is seen: other blocks find the target taken and the cell
 * left behind free while the picture is still travelling. On arrival RunDrop asks for another
 * route, and when there is none, Land ends the drop on the next tick. The refill goes on for as
 * long as currentStateType is not None.
 */
#include "game/refill/hexa_object_move_controller.h"

#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/match_manager_link.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/board/tile/tile_object.h"
#include "game/board/tile/warp_hole.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/refill/create_manager.h"
#include "game/refill/refill_links.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace game {

namespace {

constexpr float kStartDistance = 0.001f;
constexpr float kShortVector = 0.00001f;
// Only the ratio of these steps counts, as the direction is normalised before use. A diagonal step
// of (0.04, 0.02) becomes about (0.89, 0.45), so it moves two across for each one down.
constexpr float kStepX = 0.04f, kStepStraightY = 0.1f, kStepDiagonalY = 0.02f;
constexpr float kWarpDrop = 0.4f;
constexpr float kWarpGrowSeconds = 0.32f;
constexpr double kLandingSeconds = 0.167;
constexpr double kBubbleLandingSeconds = 1.083;

GlobalDataManager* Live() { return GlobalDataManager::Instance(); }

void Show(const eng::Ref<eng::Object>& o, bool show) {
    if (o) o->SetActive(show);
}

// Both sides of the edge between a cell's tile and its neighbour's are open.
bool Open(const TileObject* own, int side, const TileObject* other) {
    // A missing tile has no fences and counts as open.
    bool ownOpen = !own || !own->isFence[static_cast<std::size_t>(side)];
    bool otherOpen = !other || !other->isFence[static_cast<std::size_t>(FacingSide(side))];
    return ownOpen && otherOpen;
}

} // namespace

void HexaObjectMoveController::OnCreated() { block_ = Get<HexaObject>(); }

void HexaObjectMoveController::OnFixedUpdate() { RunDrop(eng::Time::kFixedDelta); }

HexaObject* HexaObjectMoveController::Block() const { return block_.Get(); }

// Stops the motion without landing: no changed position is reported and no landing animation
// plays.
void HexaObjectMoveController::ResetMotion() {
    currentStateType = State::None;
    move = false;
    velocity = 0.0f;
    TargetPos = {0.0f, 0.0f};
    isDiagonol = isFirst = isWarp = false;
    moveVector = glm::vec3(0.0f);
}

// Straight down comes first, then the two lower diagonals in random order. When all are shut,
// nothing changes: a resting block stays at rest, and a moving one is left for RunDrop to land.
void HexaObjectMoveController::FindRoute() {
    HexaObject* block = Block();
    GlobalDataManager* live = Live();
    if (!block || !live) return;
    const DataPos c{block->hexaObjectAttribute.x, block->hexaObjectAttribute.y};
    const TileObject* t = live->SelectTile(c.x, c.y);
    ObjectUtils utils = live->Utils();

    if (auto d = utils.GetPositionType(c.x, c.y, PositionType::Down)) {
        if (!live->SelectBlock(d->x, d->y) && Open(t, Code(Side::Down), live->SelectTile(d->x, d->y))) {
            StartStep(c, *d, false);
            return;
        }
    }
    // One draw whenever the straight fall fails, even with no diagonal at all.
    const bool rightFirst = eng::Random::Range(0, 2) == 1;
    auto usable = [&](PositionType way, Side side) -> std::optional<DataPos> {
        auto n = utils.GetPositionType(c.x, c.y, way);
        if (!n || live->SelectBlock(n->x, n->y)) return std::nullopt;
        if (!Open(t, Code(side), live->SelectTile(n->x, n->y))) return std::nullopt;
        // A slide gives way to a block already falling in the side cell's column, which would
        // otherwise find its place taken.
        if (CheckLeftMove(*n)) return std::nullopt;
        return n;
    };
    auto right = [&] { return usable(PositionType::RightDown, Side::RightDown); };
    auto left = [&] { return usable(PositionType::LeftDown, Side::LeftDown); };
    std::optional<DataPos> n = rightFirst ? right() : left();
    if (!n) n = rightFirst ? left() : right();
    if (n) StartStep(c, *n, true);
}

void HexaObjectMoveController::StartStep(DataPos from, DataPos to, bool diagonal) {
    CreateManager* create = CreateManager::Instance();
    // A block leaving a generator cell leaves its speed on the tile, and the next block made there
    // starts with it, so a stream of blocks moves evenly. A block that starts from rest leaves 0.
    if (create && create->CheckAddMakinBlockPosition(from.x, from.y))
        if (TileObject* t = Live()->SelectTile(from.x, from.y))
            t->tileObjectAttribute.createBlockVelocity = move ? velocity : 0.0f;
    AudioManager::PlayEffect(SoundCommon::BLOCK_DROP, false);
    // Neither move nor velocity is touched here, so a block that chains steps keeps its speed from
    // one cell to the next.
    currentStateType = State::Moving;
    TargetPos = ObjectUtils::GetPos(to.x, to.y);
    ChangeGlobalData(to);
    isDiagonol = diagonal;
}

// Sets only the picture on its way: the board data are not changed, so they must already hold the
// block at this cell. With isFirst set, the drop may start at the speed stored on a generator
// tile.
void HexaObjectMoveController::SetTargetSlot(DataPos cell) {
    currentStateType = State::Moving;
    TargetPos = ObjectUtils::GetPos(cell.x, cell.y);
    isFirst = true;
}

// Claims the exit cell, places the picture a little less than two rows above it and lets it fall
// from there while it grows to full size.
void HexaObjectMoveController::AddMovePosition(DataPos cell, bool warp) {
    currentStateType = State::Moving;
    isWarp = warp;
    ChangeGlobalData(cell);
    glm::vec2 above = ObjectUtils::GetPos(cell.x, cell.y - 2);
    GetObject().SetLocalPosition({above.x, above.y - kWarpDrop, 0.0f});
    TargetPos = ObjectUtils::GetPos(cell.x, cell.y);
    if (HexaObject* block = Block(); block && block->IdleObj) {
        eng::Object& idle = *block->IdleObj;
        // An older tween on the idle picture would otherwise fight the growth started here.
        eng::Tween::KillTarget(idle);
        idle.SetLocalScale({0.1f, 0.1f, 1.0f});
        eng::Tween::Scale(idle, glm::vec3(1.0f), kWarpGrowSeconds);
    }
}

// A coarser test than FindRoute: it looks for an empty cell below and ignores fences and falling
// neighbours. False means that a route is worth asking for, not that there is one.
bool HexaObjectMoveController::IsFinishMoving() const {
    HexaObject* block = Block();
    GlobalDataManager* live = Live();
    if (!block || !live) return true;
    ObjectUtils utils = live->Utils();
    const HexaObjectAttribute& a = block->hexaObjectAttribute;
    for (PositionType way : {PositionType::Down, PositionType::LeftDown, PositionType::RightDown})
        if (auto n = utils.GetPositionType(a.x, a.y, way); n && !live->SelectBlock(n->x, n->y)) return false;
    return true;
}

// Tells whether a droppable block is in motion in the given cell or above it in the column; it
// serves slides to both sides. Empty cells are passed over: with (2, 4) empty and a block falling
// at (2, 3), the answer for (2, 5) is true.
bool HexaObjectMoveController::CheckLeftMove(DataPos cell) const {
    GlobalDataManager* live = Live();
    if (!live) return false;
    auto falling = [](const HexaObject& b) {
        const auto* m = b.hexaObjectMoveController.Get();
        return m && m->currentStateType != State::None;
    };
    bool result = false;
    if (HexaObject* b = live->SelectBlock(cell.x, cell.y);
        b && b->hexaObjectAttribute.isDropAble && falling(*b))
        result = true;
    ObjectUtils utils = live->Utils();
    DataPos at = cell;
    // Never more steps than the board has rows: a walk cannot come back to a cell it left.
    for (int guard = 0; guard < kRowCount; ++guard) {
        auto up = utils.GetPositionType(at.x, at.y, PositionType::Top);
        if (!up) break;
        if (HexaObject* b = live->SelectBlock(up->x, up->y)) {
            // A block that cannot drop closes the column, so whatever moves above it cannot arrive
            // here.
            if (!b->hexaObjectAttribute.isDropAble) break;
            if (falling(*b)) result = true;
        }
        at = *up;
    }
    return result;
}

void HexaObjectMoveController::ChangeGlobalData(DataPos cell) {
    HexaObject* block = Block();
    CreateManager* create = CreateManager::Instance();
    if (!block || !create) return;
    create->ConvertBlockData(block->hexaObjectAttribute.x, block->hexaObjectAttribute.y, cell.x, cell.y);
}

void HexaObjectMoveController::RunDrop(float dt) {
    moveVector.x = moveVector.y = 0.0f;
    eng::Object& object = GetObject();
    glm::vec3 pos = object.LocalPosition();
    // Exact comparison works because arrival copies the target's coordinates into the position
    // instead of only coming near them.
    const bool atTarget = pos.x == TargetPos.x && pos.y == TargetPos.y;
    if (currentStateType == State::Moving && !atTarget) {
        HexaObject* block = Block();
        // Runs once per drop, on the first tick with distance to cover; move then stays true
        // through all chained steps until Land.
        if (!move && glm::length(glm::vec2(pos) - TargetPos) > kStartDistance) {
            // A bubble falls with its own object shown in place of the idle picture and the layer,
            // and borrows the block's sprite if it has none yet.
            if (block && block->hexaObjectAttribute.obstacleLayerType == ObstacleLayerType::Bubble) {
                Show(block->BubbleDropObj, true);
                Show(block->IdleObj, false);
                Show(block->LayerObject, false);
                if (block->BubbleBlockImg && block->BubbleBlockImg->SpriteName().empty() && block->objImg &&
                    !block->objImg->SpriteName().empty())
                    block->BubbleBlockImg->SetSprite(block->objImg->SpriteName());
            }
            move = true;
            velocity = GameGlobalData::dropFirstVelocity;
            // A newly made block takes over the speed stored on its generator tile. If its cell is
            // no generator or has no tile, it keeps the usual first speed.
            if (isFirst) {
                isFirst = false;
                CreateManager* create = CreateManager::Instance();
                if (block && create) {
                    const HexaObjectAttribute& a = block->hexaObjectAttribute;
                    if (create->CheckAddMakinBlockPosition(a.x, a.y))
                        if (TileObject* t = Live()->SelectTile(a.x, a.y))
                            velocity = t->tileObjectAttribute.createBlockVelocity;
                }
            }
        }
        velocity += GameGlobalData::dropAccelate * dt;
        if (velocity > GameGlobalData::dropMaxVelocity) velocity = GameGlobalData::dropMaxVelocity;

        // The distance one tick can cover. At speed 5 and a dt of 0.02 it is 0.1, so an axis with
        // 0.08 left snaps to the target. An axis with more left cannot overshoot it, as its share
        // of the step is at most this long.
        const float reach = velocity * dt;
        if (std::fabs(pos.x - TargetPos.x) < reach) pos.x = TargetPos.x;
        if (std::fabs(pos.y - TargetPos.y) < reach) pos.y = TargetPos.y;

        if (pos.x == TargetPos.x && pos.y == TargetPos.y) {
            if (isWarp && block)
                if (TileObject* t = block->Tile()) {
                    if (t->warpHole)
                        if (auto* exit = t->warpHole->Get<WarpHole_1>()) exit->SetActive(false);
                    isWarp = false;
                }
            // The picture stands on its cell now; a further step starts from here.
            object.SetLocalPosition(pos);
            // A new route changes TargetPos, and the code below already steps towards it in this
            // tick, so a chain of cells shows no pause. Without one the direction is zero and the
            // block lands next tick.
            if (!IsFinishMoving()) FindRoute();
        }

        // An axis already on target gets no step, so a straight fall has no sideways part.
        float sx = TargetPos.x > pos.x ? kStepX : (TargetPos.x < pos.x ? -kStepX : 0.0f);
        float stepY = isDiagonol ? kStepDiagonalY : kStepStraightY;
        float sy = TargetPos.y > pos.y ? stepY : (TargetPos.y < pos.y ? -stepY : 0.0f);
        glm::vec3 dir{sx, sy, 0.0f};
        float length = glm::length(dir);
        // The zero vector is caught here, as dividing by its length would give NaN.
        dir = length < kShortVector ? glm::vec3(0.0f) : dir / length;
        moveVector = dir * velocity;
        pos.x += moveVector.x * dt;
        pos.y += moveVector.y * dt;
        object.SetLocalPosition(pos);
        return;
    }
    if (move) Land();
}

void HexaObjectMoveController::Land() {
    velocity = 0.0f;
    move = false;
    HexaObject* block = Block();
    if (!block) {
        currentStateType = State::None;
        return;
    }
    const HexaObjectAttribute& a = block->hexaObjectAttribute;
    // The resting cell is handed on for matching, and only here: cells passed on the way are not
    // reported.
    MatchManagerLink::AddChangedPosition(a.x, a.y);
    // The state is cleared before the animations below, so the refill's end does not wait for
    // them.
    currentStateType = State::None;

    eng::Ref<HexaObject> self(block);
    if (a.obstacleLayerType == ObstacleLayerType::Bubble) {
        block->isFlag = false;
        if (block->BubbleDropObj) {
            block->BubbleDropObj->SetActive(true);
            RefillLinks::Trigger(*block->BubbleDropObj, "DROP");
        }
        Show(block->IdleObj, false);
        Show(block->LayerObject, false);
        // The block may be gone when the timer fires, so the callback holds a Ref and tests it
        // first.
        eng::Timers::After(kBubbleLandingSeconds, [self] {
            if (!self) return;
            Show(self->BubbleDropObj, false);
            Show(self->IdleObj, true);
            Show(self->LayerObject, true);
        });
        return;
    }
    // A top in its second state shows its second idle picture.
    eng::Ref<eng::Object> idle = block->IdleObj;
    if (a.obstacleType == ObstacleType::TopSpin)
        if (auto* top = block->Get<TopSpinBlock>(); top && top->nowState == 1) idle = top->SencondIdle;
    Show(block->DropAnimationObj, true);
    Show(idle, false);
    // The picture hidden above is captured as well, so the same one comes back even if the top
    // changes its state in the meantime.
    eng::Timers::After(kLandingSeconds, [self, idle] {
        if (!self) return;
        Show(self->DropAnimationObj, false);
        Show(idle, true);
    });
}

} // namespace game
