/*
 * Marks colour paper tiles for removal around combined blocks. The block-based entries find the
 * tile at the block's own coordinates and ask MayMarkTile first, while the tile-based ones go by
 * colour alone. A mark is set here and never cleared, so marking the same tile again changes
 * nothing.
 */
#include "game/destroy/match_destroy_ops.h"

#include "game/board/block/hexa_object.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/tile/tile_object.h"
#include "game/destroy/fence_codes.h"

namespace game {

namespace {

TileObject* TileOf(const HexaObject& b) {
    return CreateManagerLink::SelectTileData(b.hexaObjectAttribute.x, b.hexaObjectAttribute.y);
}

// A null tile gives false, so callers can pass a failed lookup straight in and read colorType once
// this has passed.
bool IsColourPaper(const TileObject* t) { return t && IsColorTile(t->tileObjectAttribute.tileType); }

} // namespace

bool MatchDestroyOps::MayMarkTile(const HexaObject& block) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    // The covering layer is tested before the type, so a covered block never marks its tile, not
    // even a type that would otherwise fall to the default.
    if (!IsUncovered(a.obstacleLayerType)) return false;
    switch (a.obstacleType) {
    case ObstacleType::Lego:
    case ObstacleType::Pierrot:
    case ObstacleType::TopSpin:
    case ObstacleType::Pack:
        return false;
    case ObstacleType::PocketBall: {
        // A block of this type without the component is refused as well; it does not fall through
        // to the default true.
        const auto* ball = block.Get<Pocket_Block>();
        return ball && ball->isActive;
    }
    default:
        return true;
    }
}

void MatchDestroyOps::CheckDeleteFenceType(DataPos pos, int type) { FenceCodes::Apply(pos, type, true); }

void MatchDestroyOps::checkDeleteColorTile(HexaObject& block) {
    TileObject* t = TileOf(block);
    if (MayMarkTile(block) && IsColourPaper(t)) t->isDeleteColor = true;
}

void MatchDestroyOps::checkDeleteColorTile(HexaObject& block, ColorType color1, ColorType color2) {
    TileObject* t = TileOf(block);
    if (MayMarkTile(block) && IsColourPaper(t) && (t->colorType == color1 || t->colorType == color2))
        t->isDeleteColor = true;
}

void MatchDestroyOps::checkDeleteColorTile_ByTile(TileObject* tile, ColorType color1, ColorType color2) {
    if (IsColourPaper(tile) && (tile->colorType == color1 || tile->colorType == color2))
        tile->isDeleteColor = true;
}

void MatchDestroyOps::CheckTileByNoBlock(TileObject* tmpTile, HexaObject* block1, HexaObject* block2) {
    if (!tmpTile || !tmpTile->isPaperTile) return;
    checkDeleteColorTile_ByTile(tmpTile, block1 ? block1->hexaObjectAttribute.colorType : ColorType::None,
                                block2 ? block2->hexaObjectAttribute.colorType : ColorType::None);
    // Reached by a paper tile whether or not the colours matched above.
    tmpTile->SetSandTile(ColorType::None, false);
}

} // namespace game
