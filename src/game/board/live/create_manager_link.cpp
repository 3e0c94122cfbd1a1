// The cells' calls of the board builder, answered by the scene's CreateManager.
#include "game/board/live/create_manager_link.h"

#include "game/board/live/board_pools.h"
#include "game/board/tile/tile_object.h"
#include "game/refill/create_manager.h"

namespace game {

namespace {
// The pointer is not tested, so each call below relies on Instance() giving a builder.
CreateManager& Builder() { return *CreateManager::Instance(); }
} // namespace

HexaObject* CreateManagerLink::SelectBlockData(int x, int y) { return Builder().SelectBlockData(x, y); }
TileObject* CreateManagerLink::SelectTileData(int x, int y) { return Builder().SelectTileData(x, y); }
void CreateManagerLink::InsertBlockData(HexaObject& block) { Builder().InsertBlockData(block, 0); }
void CreateManagerLink::DeleteBlockData(HexaObject& block) { Builder().DeleteBlockData(block); }

// Packs the attribute into a tile record, the form the builder takes. The narrowing casts mean
// that positions and index must fit in 16 bits. isDropStartPoint keeps its default, false.
TileObject* CreateManagerLink::SpawnTile(const TileObjectAttribute& attribute, eng::Object* tilesTransform) {
    TileDataObject record;
    record.tileType = attribute.tileType;
    record.topLayerType = attribute.topLayerType;
    record.positionX = static_cast<std::int16_t>(attribute.x);
    record.positionY = static_cast<std::int16_t>(attribute.y);
    record.tileIndex = static_cast<std::int16_t>(attribute.tileIndex);
    CreateManager& builder = Builder();
    TileObject* tile = builder.SpawnBackgroundTile(attribute.x, attribute.y, record, tilesTransform, 0);
    // A tile placed on its own counts for the board's bottom row.
    if (tile && attribute.y > builder.maxPositionY) {
        // Rows count downwards, so the bottom row has the largest y. With the bottom at 8, a tile
        // at y 9 moves it to 9, while one at y 5 changes nothing. The new value is stored before
        // the sync call.
        builder.maxPositionY = attribute.y;
        builder.SyncBottomRow();
    }
    return tile;
}

eng::Object* CreateManagerLink::ShownBlocksContainer() { return Builder().ShownBlocksContainer(); }

HexaObject* CreateManagerLink::SpawnBlocks(const SpawnRequest& request, eng::Object* blocksTransform) {
    // A function in the slot replaces the factory entirely; an empty slot means the default.
    return spawnBlocks ? spawnBlocks(request, blocksTransform) : DefaultSpawnBlocks(request, blocksTransform);
}

// Goes straight to the builder without looking at the slot, so a function placed there can call
// this one without calling itself again.
HexaObject* CreateManagerLink::DefaultSpawnBlocks(const SpawnRequest& request, eng::Object* blocksTransform) {
    return Builder().SpawnBlocks(request, blocksTransform);
}

} // namespace game
