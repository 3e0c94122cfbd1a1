/*
 * Decides which cells a combination hits and gathers their blocks for destruction. Ray lists the
 * cells, Strike walks them in order and has Take judge each, and HandOver merges the hits into the
 * main match list. Membership in the hit list is what keeps a block from being taken twice when
 * rays cross. The remaining helpers toggle the input blocker, flag the match, and borrow, turn and
 * return effect pieces.
 */
#include "game/combos/combo_cells.h"

#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/destroy/destroy_manager.h"
#include "game/destroy/match_destroy_ops.h"
#include "game/match/match_manager.h"

#include <string>

namespace game::combo {

HexaObject* BlockAt(DataPos p) { return CreateManagerLink::SelectBlockData(p.x, p.y); }
TileObject* TileAt(DataPos p) { return CreateManagerLink::SelectTileData(p.x, p.y); }

bool IsBareCushion(const HexaObject& b) {
    return b.hexaObjectAttribute.obstacleType == ObstacleType::Cushion &&
           IsUncovered(b.hexaObjectAttribute.obstacleLayerType);
}

static ColorType ColourOf(const HexaObject* b) {
    return b ? b->hexaObjectAttribute.colorType : ColorType::None;
}

bool Take(DataPos p, HexaObject* b1, HexaObject* b2, BlockList& hits, bool ray, bool markAll) {
    HexaObject* b = BlockAt(p);
    if (!b) {
        MatchDestroyOps::CheckTileByNoBlock(TileAt(p), b1, b2);
        // An empty cell lets the ray go on.
        return true;
    }
    const HexaObjectAttribute& a = b->hexaObjectAttribute;
    if (a.blockType == BlockType::Rainbow) {
        // An uncovered UFO is left alone and does not stop the ray.
        if (!IsUncovered(a.obstacleLayerType) && !Holds(hits, b)) {
            hits.emplace_back(*b);
            b->SetDeleteBlock();
        }
        return true;
    }
    // Leaving here also keeps the colour-tile test to one run per block, and lets a ray pass a
    // cushion that is already in the list.
    if (Holds(hits, b)) return true;
    MatchDestroyOps::checkDeleteColorTile(*b, ColourOf(b1), ColourOf(b2));
    hits.emplace_back(*b);
    if (markAll) b->SetDeleteBlock();
    return !(ray && IsBareCushion(*b));
}

void Strike(const std::vector<DataPos>& cells, int code, HexaObject* b1, HexaObject* b2, BlockList& hits,
            bool ray, bool markAll) {
    for (DataPos p : cells) {
        // The fence test precedes the cell rule so that the cell where a ray ends still has its
        // fence tested.
        if (code) MatchDestroyOps::CheckDeleteFenceType(p, code);
        if (!Take(p, b1, b2, hits, ray, markAll)) return;
    }
}

std::vector<DataPos> Ray(const HexaObject& from, P dir, bool thick) {
    std::vector<DataPos> cells;
    // The block type passed here only selects the width of the walk: Star for thick, Normal for
    // thin.
    GlobalDataManager::Instance()->Utils().GetPositionsOfDirection(
        &from.hexaObjectAttribute, dir, cells, thick ? BlockType::Star : BlockType::Normal);
    return cells;
}

void HandOver(const BlockList& hits, BlockList& mainMatchList, bool mark) {
    for (const auto& b : hits) {
        // Blocks already in the main list are skipped before marking, so this call marks newcomers
        // only.
        if (!b || Holds(mainMatchList, b.Get())) continue;
        if (mark) b->SetDeleteBlock();
        mainMatchList.push_back(b);
    }
}

void ShowBlocker(bool show) {
    if (!DestroyManager::HasInstance()) return;
    if (auto& blocker = DestroyManager::Instance()->BlockBlocker) blocker->SetActive(show);
}

void SetAllMatched() { MatchManager::Instance()->allMatched = true; }

eng::Object* TakeFx(std::string_view templateName, glm::vec3 position) {
    eng::Pool* pool = eng::Pools::Require(kDoublePool);
    eng::Object* piece = pool ? pool->Spawn(templateName, nullptr, position) : nullptr;
    if (piece) piece->SetLocalScale(1.0f);
    return piece;
}

void GiveFx(const eng::Ref<eng::Object>& piece) {
    // A piece that has already gone back is ignored, so cleanup may run more than once.
    if (piece && eng::Pools::IsSpawned(piece.Get()))
        eng::Pools::Despawn(piece.Get(), 0.0f, {.killTweens = true, .reparentToGroup = true});
}

void TurnBy(eng::Object* piece, float degrees) {
    if (!piece) return;
    glm::vec3 e = piece->LocalEuler();
    e.z += degrees;
    piece->SetLocalEuler(e);
}

float AxisTurn(BlockType rocket) {
    switch (rocket) {
    case BlockType::Stripe2:
        return -60.0f;
    case BlockType::Stripe3:
        return 60.0f;
    default:
        return 0.0f;
    }
}

bool IsRocket(BlockType t) {
    return t == BlockType::Stripe1 || t == BlockType::Stripe2 || t == BlockType::Stripe3;
}

} // namespace game::combo
