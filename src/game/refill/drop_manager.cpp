/*
 * Turns a Destroy_End event into a refill and keeps it running until the board is at rest. The
 * poll raises GameGlobalData::isDropStart; while it is up, each frame's pass feeds the empty cells
 * and then looks for blocks still in motion. Empty cells do the asking: a cell gets a new block,
 * takes one from a warp entry or wakes its upper neighbours, whose move controllers choose the
 * route and do the moving. The pass therefore keeps no list of moves, and the end test relies on
 * the controllers' currentStateType.
 */
#include "game/refill/drop_manager.h"

#include "engine/scene/pool.h"
#include "engine/time/tween.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/image_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/board/tile/warp_hole.h"
#include "game/framework/game_state.h"
#include "game/refill/create_manager.h"
#include "game/refill/hexa_object_move_controller.h"
#include "game/turn/turn_services.h"

#include <string>

namespace game {

namespace {

constexpr float kSinkSeconds = 0.22f;
constexpr float kSinkDepth = 0.5f;

GlobalDataManager* Live() { return GlobalDataManager::Instance(); }

// An edge has one fence flag on each of its two tiles, and either flag shuts it.
bool Open(const TileObject& own, int side, const TileObject& other) {
    return !own.isFence[static_cast<std::size_t>(side)] &&
           !other.isFence[static_cast<std::size_t>(FacingSide(side))];
}

template <class Look> void SetHole(const TileObject* tile, bool active) {
    if (!tile || !tile->warpHole) return;
    if (auto* look = tile->warpHole->Get<Look>()) look->SetActive(active);
}

} // namespace

void DropManager::OnCreated() {}

void DropManager::OnUpdate() {
    auto seen = poll_.Poll();
    if (seen && *seen == EventType::Destroy_End) DropStart();
}

void DropPass::OnUpdate() {
    if (DropManager* drops = InScene<DropManager>()) drops->RefillFrame();
}

void DropManager::RefillFrame() {
    if (!GameGlobalData::isDropStart) return;
    // Feeding has to come before the end test: at the start no block is in motion yet, so testing
    // first would end the refill before anything fell.
    CheckTileList();
    CheckBlockState();
}

void DropManager::DropStart() {
    TimelineManager::Set(EventType::Drop_Start);
    GameGlobalData::isDropStart = true;
}

void DropManager::CheckTileList() {
    GlobalDataManager* live = Live();
    CreateManager* create = InScene<CreateManager>();
    if (!live || !create) return;
    for (int y = 0; y <= create->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            TileObject* tile = live->SelectTile(x, y);
            if (!tile || live->SelectBlock(x, y)) continue;
            // This pass feeds a warp exit through its entry alone, even when nothing is waiting
            // there, so the blocks above the exit are not woken for it.
            if (tile->tileObjectAttribute.topLayerType == TopLayerType::Warp_End) {
                if (ChecjWarpStart(tile->tileObjectAttribute.tileIndex, x, y))
                    SetHole<WarpHole_1>(tile, true);
                continue;
            }
            ChangeBlockState(x, y, *tile);
        }
}

void DropManager::ChangeBlockState(int x, int y, TileObject& tile) {
    GlobalDataManager* live = Live();
    CreateManager* create = InScene<CreateManager>();
    if (!create) return;
    // A generator cell makes its own block and wakes no neighbour. A fence on its top edge shuts
    // the generator off, and the cell then depends on its diagonal neighbours.
    if (create->CheckAddMakinBlockPosition(x, y) && !tile.isFence[Code(Side::Top)]) {
        create->MakeNormalBlock_Re(x, y);
        return;
    }
    ObjectUtils utils = live->Utils();
    // Top first, so a straight fall into the cell wins over a slide from the side.
    struct Way {
        PositionType type;
        Side side;
    };
    for (Way w : {Way{PositionType::Top, Side::Top}, Way{PositionType::LeftTop, Side::LeftTop},
                  Way{PositionType::RightTop, Side::RightTop}}) {
        auto n = utils.GetPositionType(x, y, w.type);
        if (!n) continue;
        TileObject* other = live->SelectTile(n->x, n->y);
        if (!other || !Open(tile, Code(w.side), *other)) continue;
        // A woken block picks its own route and may go elsewhere, so the loop carries on to the
        // other neighbours instead of stopping at the first.
        Kick(n->x, n->y);
    }
}

void DropManager::Kick(int x, int y) {
    HexaObject* block = Live()->SelectBlock(x, y);
    if (!block || !block->hexaObjectAttribute.isDropAble) return;
    HexaObjectMoveController* mover = block->hexaObjectMoveController.Get();
    // A block in mid-step keeps its target; its controller looks for the next cell by itself on
    // arrival.
    if (mover && mover->currentStateType != HexaObjectMoveController::State::Moving) mover->FindRoute();
}

// Returns true only when a block has been sent through, which is when the caller lights the exit's
// hole. An entry that is empty or holds a block that cannot drop is no error: the exit asks again
// next frame.
bool DropManager::ChecjWarpStart(int warpIndex, int x, int y) {
    GlobalDataManager* live = Live();
    auto it = live->StartWarp.find(warpIndex);
    if (it == live->StartWarp.end()) {
        // Tried again every frame of the refill: report it once per refill at most.
        if (!warpReported_) log_.LogError("warp exit " + std::to_string(warpIndex) + " has no entry");
        warpReported_ = true;
        return false;
    }
    const int ex = it->second.x, ey = it->second.y;
    if (!live->SelectTile(ex, ey)) return false;
    HexaObject* block = live->SelectBlock(ex, ey);
    if (!block || !block->hexaObjectAttribute.isDropAble) return false;
    HexaObjectMoveController* mover = block->hexaObjectMoveController.Get();
    if (!mover) return false;
    // The block itself jumps to the exit cell at once. What is seen sinking at the entry is a
    // copy, so it is placed by the entry's coordinates and not by the block's.
    mover->AddMovePosition({x, y}, true);
    CreateImitationBlock(ex, ey, block);
    SetHole<WarpHole_2>(live->SelectTile(ex, ey), true);
    return true;
}

void DropManager::CreateImitationBlock(int x, int y, HexaObject* block) {
    if (!block) return;
    CreateManager* create = InScene<CreateManager>();
    eng::Pool* pool = BoardPools::Get(BoardPools::kGameEffect);
    if (!pool || !create) return;
    eng::Object* copy = pool->Spawn("DummyBlock");
    if (!copy) return;
    if (auto* picture = copy->Get<eng::Sprite>()) {
        if (block->hexaObjectAttribute.obstacleType == ObstacleType::TopSpin) {
            ImageManager::Set(picture, "SpinBlock", 1);
        } else {
            // The idle picture may sit on a child named Image or on the idle object itself. With
            // neither, the sprite is cleared so that a reused copy does not show an earlier block.
            eng::Object* image = block->IdleObj ? block->IdleObj->Find("Image") : nullptr;
            auto* idle = image ? image->Get<eng::Sprite>() : nullptr;
            if (!idle && block->IdleObj) idle = block->IdleObj->Get<eng::Sprite>();
            if (idle && !idle->SpriteName().empty())
                picture->SetSprite(idle->SpriteName());
            else
                picture->Clear();
        }
    }
    // A pooled object could still carry a tween from an earlier use, which would fight the
    // placement below.
    eng::Tween::KillTarget(*copy);
    glm::vec2 at = ObjectUtils::GetPos(x, y);
    // On a sub-board the main board's container is off screen: the copy sinks on the board shown.
    copy->SetParent(create->ShownBlocksContainer(), false);
    copy->SetLocalPosition({at.x, at.y + 0.03f, 0.0f});
    copy->SetLocalScale(1.0f);
    eng::Ref<eng::Object> self(copy);
    eng::Tween::Scale(*copy, glm::vec3(0.1f, 0.1f, 1.0f), kSinkSeconds);
    // The copy sinks from at.y + 0.03 to at.y - 0.47. It may be gone before the tween ends, and so
    // may the board, so the callback tests its Ref and asks for the manager again.
    eng::Tween::LocalMoveY(*copy, at.y + 0.03f - kSinkDepth, kSinkSeconds).OnComplete([self, x, y] {
        if (self) BoardPools::ReturnEffect(self.Get());
        if (GlobalDataManager* live = GlobalDataManager::Instance())
            SetHole<WarpHole_2>(live->SelectTile(x, y), false);
    });
}

void DropManager::CheckBlockState() {
    GlobalDataManager* live = Live();
    CreateManager* create = InScene<CreateManager>();
    if (!live || !create) return;
    for (int y = 0; y <= create->maxPositionY; ++y)
        for (int x = 0; x < kColumnCount; ++x) {
            HexaObject* b = live->SelectBlock(x, y);
            // Blocks that cannot drop are left out of the test, and so are blocks without a
            // controller; one droppable block in motion is enough to keep the refill on.
            if (!b || !b->hexaObjectAttribute.isDropAble) continue;
            HexaObjectMoveController* m = b->hexaObjectMoveController.Get();
            if (m && m->currentStateType != HexaObjectMoveController::State::None) return;
        }
    // The flag goes down before Drop_End is set, so whoever reacts to the event finds the refill
    // already closed.
    GameGlobalData::isDropStart = false;
    warpReported_ = false;
    create->InitCreateTileVelocity();
    TimelineManager::Set(EventType::Drop_End);
}

} // namespace game
