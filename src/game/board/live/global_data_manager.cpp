/*
 * Keeps the live board's blocks and tiles in two dictionaries keyed by cell and answers lookups on
 * them. Blocks and tiles go in under the position in their own attribute, so that must be set
 * before the insert. The BoardView queries go through the same lookups, so a destroyed object
 * reads as an empty cell there too.
 */
#include "game/board/live/global_data_manager.h"

#include "game/board/block/hexa_object.h"
#include "game/board/tile/tile_object.h"

namespace game {

HexaObject* GlobalDataManager::SelectBlock(int x, int y) const {
    const eng::Ref<HexaObject>* entry = BlockDataList.Find(x, y);
    return entry ? entry->Get() : nullptr;
}

TileObject* GlobalDataManager::SelectTile(int x, int y) const {
    const eng::Ref<TileObject>* entry = TileDataList.Find(x, y);
    return entry ? entry->Get() : nullptr;
}

bool GlobalDataManager::InsertBlock(HexaObject& block) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    // DeleteBlock leaves the key behind, so an emptied entry is refilled here before a new key is
    // tried.
    if (eng::Ref<HexaObject>* entry = BlockDataList.Find(a.x, a.y); entry && !*entry) {
        *entry = eng::Ref<HexaObject>(block); // a destroyed block's stale entry counts as empty
        return true;
    }
    return BlockDataList.Insert(a.x, a.y, eng::Ref<HexaObject>(block));
}

void GlobalDataManager::DeleteBlock(const HexaObject& block) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    // The identity test protects a block that has since taken this cell: deleting the former
    // occupant then changes nothing.
    if (const eng::Ref<HexaObject>* entry = BlockDataList.Find(a.x, a.y); entry && *entry == &block)
        BlockDataList.Empty(a.x, a.y);
}

bool GlobalDataManager::InsertTile(TileObject& tile) {
    const TileObjectAttribute& a = tile.tileObjectAttribute;
    // A refused tile must not move the bottom row. Accepted tiles in rows 0, 4 and 2 leave
    // maxPositionY at 4.
    if (!TileDataList.Insert(a.x, a.y, eng::Ref<TileObject>(tile))) return false;
    if (a.y > maxPositionY) maxPositionY = a.y;
    return true;
}

void GlobalDataManager::ClearBoard() {
    BlockDataList.Clear();
    TileDataList.Clear();
    maxPositionY = 0;
}

const TileCell* GlobalDataManager::SelectTileData(int x, int y) const {
    TileObject* tile = SelectTile(x, y);
    return tile ? &tile->cell : nullptr;
}

const HexaObjectAttribute* GlobalDataManager::SelectBlockData(int x, int y) const {
    HexaObject* block = SelectBlock(x, y);
    return block ? &block->hexaObjectAttribute : nullptr;
}

} // namespace game
