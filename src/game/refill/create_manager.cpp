/*
 * Turns level records, generator draws and opened random boxes into pooled tiles and blocks, and
 * registers them by cell in the dictionaries of GlobalDataManager. Block requests all meet in
 * SpawnBlocks, which takes an object from the pool, rewrites its attributes and stores it through
 * InsertBlockData. A block's position is held twice, in its attributes and as its map key, so both
 * have to change together. Sub-boards are filled into map pairs of their own and become playable
 * when ShowSubBoard assigns a pair to the live board. Order matters: AddSubBoard before filling a
 * sub-board, tiles before blocks on the main board, and a generator reset before the list is
 * rebuilt.
 */
#include "game/refill/create_manager.h"

#include "engine/scene/pool.h"
#include "engine/time/random.h"
#include "engine/time/tween.h"
#include "game/board/block/block_selectors.h"
#include "game/board/block/hexa_object.h"
#include "game/board/cells/block_template.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/match_manager_link.h"
#include "game/board/obstacles/bubble_fish_block.h"
#include "game/board/obstacles/cushion_block.h"
#include "game/board/obstacles/jandi_block.h"
#include "game/board/obstacles/lego_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/obstacles/random_box_block.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/refill/drop_manager.h"
#include "game/refill/hexa_object_move_controller.h"
#include "game/refill/refill_links.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Fetched again on each call and possibly null. The two Select queries test for that; the building
// and swapping code dereferences it directly, so it may run only while the instance exists.
GlobalDataManager* Live() { return GlobalDataManager::Instance(); }

// Sets a cell's entry, adding the key when it is absent.
template <class Map, class R> void SetEntry(Map& map, int x, int y, R value) {
    // Overwrites whatever the cell held, a live object included, which is what a swap needs and
    // what sets it apart from AddOrFill.
    if (auto* entry = map.Find(x, y))
        *entry = std::move(value);
    else
        map.Insert(x, y, std::move(value));
}

// Add or fill: stored unless the cell already holds a live object.
template <class Map, class R> bool AddOrFill(Map& map, int x, int y, R value) {
    // Three cases: an absent key is inserted, a key with an empty reference is filled, and a key
    // with a live object is left alone and gives false. The middle case matters because tiles
    // reserve block keys with empty references.
    if (auto* entry = map.Find(x, y)) {
        if (*entry) return false;
        *entry = std::move(value);
        return true;
    }
    return map.Insert(x, y, std::move(value));
}

// Compares enum codes, both ends included, so it depends on the declaration order of TileType: a
// type placed between these two counts as paper as well.
bool IsPaperRange(TileType t) {
    return Code(t) >= Code(TileType::Sand_Tile_Lv1) && Code(t) <= Code(TileType::Pogo_Tile_Sand_PINK_Lv1);
}

} // namespace

// --- keys and the live board -------------------------------------------------------------------

std::string_view CreateManager::XYString(int x, int y) { return game::XYString(x, y); }

HexaObject* CreateManager::SelectBlockData(int x, int y) const {
    GlobalDataManager* live = Live();
    return live ? live->SelectBlock(x, y) : nullptr;
}

TileObject* CreateManager::SelectTileData(int x, int y) const {
    GlobalDataManager* live = Live();
    return live ? live->SelectTile(x, y) : nullptr;
}

// isSub 0 is the live map, 2 is subBlockDataList[0], 3 is subBlockDataList[1]. A value of 1 gives
// index -1, which is logged and answered with null. Use the pointer at once, since AddSubBoard can
// grow the vector and move its maps.
BlockMap* CreateManager::BlockMapFor(int isSub) {
    if (isSub == 0) return &Live()->BlockDataList;
    int i = isSub - 2;
    if (i < 0 || i >= static_cast<int>(subBlockDataList.size())) {
        log_.LogError("no sub-board " + std::to_string(i) + " for a block");
        return nullptr;
    }
    return &subBlockDataList[static_cast<std::size_t>(i)];
}

// Same numbering as BlockMapFor, so one isSub value addresses the block map and the tile map of
// the same board.
TileMap* CreateManager::TileMapFor(int isSub) {
    if (isSub == 0) return &Live()->TileDataList;
    int i = isSub - 2;
    if (i < 0 || i >= static_cast<int>(subTileDataList.size())) {
        log_.LogError("no sub-board " + std::to_string(i) + " for a tile");
        return nullptr;
    }
    return &subTileDataList[static_cast<std::size_t>(i)];
}

void CreateManager::InsertBlockData(HexaObject& block, int isSub) {
    BlockMap* map = BlockMapFor(isSub);
    if (!map) return;
    // The cell comes from the block's own attributes, so x and y must be filled in before the
    // call.
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    AddOrFill(*map, a.x, a.y, eng::Ref<HexaObject>(block));
    if (isSub == 0 && a.obstacleType == ObstacleType::Pierrot)
        GameManagerLink::JackBlockList.emplace_back(block);
}

void CreateManager::InsertTileData(TileObject& tile, int isSub) {
    TileMap* map = TileMapFor(isSub);
    if (!map) return;
    const TileObjectAttribute& a = tile.tileObjectAttribute;
    AddOrFill(*map, a.x, a.y, eng::Ref<TileObject>(tile));
    // A live tile reserves a block key with an empty reference, so a cell that has a tile but no
    // block is still known to the block map. An existing key, empty or not, is left as it is.
    if (isSub == 0 && !Live()->BlockDataList.HasKey(a.x, a.y))
        Live()->BlockDataList.Insert(a.x, a.y, eng::Ref<HexaObject>());
}

void CreateManager::DeleteBlockData(HexaObject& block, bool /*isDestroy*/) {
    BlockMap& map = Live()->BlockDataList;
    bool found = false;
    // The scan looks for this very object, by address, so a block that was never stored cannot
    // empty a cell occupied by another one. The cell emptied is then the one in the block's
    // attributes, which relies on attributes and map having been kept in step.
    map.ForEach([&](const eng::Ref<HexaObject>& r) { found = found || r == &block; });
    if (found) map.Empty(block.hexaObjectAttribute.x, block.hexaObjectAttribute.y);
}

void CreateManager::ConvertBlockData(int srcPosX, int srcPosY, int dstPosX, int dstPosY) {
    LastConvertSrcPos = {srcPosX, srcPosY};
    LastConvertDstPos = {dstPosX, dstPosY};
    GlobalDataManager* live = Live();
    // Both blocks are read before either entry is written, otherwise the first write would lose
    // one of them. With A at (1,2) and nothing at (1,3), A takes the coordinates (1,3), the entry
    // (1,2) becomes an empty reference and (1,3) holds A.
    HexaObject* a = live->SelectBlock(srcPosX, srcPosY);
    HexaObject* b = live->SelectBlock(dstPosX, dstPosY);
    if (a) {
        a->hexaObjectAttribute.x = dstPosX;
        a->hexaObjectAttribute.y = dstPosY;
    }
    if (b) {
        b->hexaObjectAttribute.x = srcPosX;
        b->hexaObjectAttribute.y = srcPosY;
    }
    SetEntry(live->BlockDataList, srcPosX, srcPosY, eng::Ref<HexaObject>(b));
    SetEntry(live->BlockDataList, dstPosX, dstPosY, eng::Ref<HexaObject>(a));
}

void CreateManager::RevertBlockData() {
    // A swap is its own inverse, so the last one is run again with its ends exchanged: after (1,2)
    // to (1,3) this calls ConvertBlockData(1, 3, 1, 2). That call records itself as the last swap,
    // so a second revert brings the swap back instead of reaching an older one.
    DataPos src = LastConvertSrcPos, dst = LastConvertDstPos;
    ConvertBlockData(dst.x, dst.y, src.x, src.y);
}

// Puts the tiles under the generator cells back to the first drop speed. Generator cells without a
// tile are skipped, and a cell listed twice just gets the same value again.
void CreateManager::InitCreateTileVelocity() {
    for (const DataPos& p : makeGameBlockPositionList)
        if (TileObject* t = SelectTileData(p.x, p.y))
            t->tileObjectAttribute.createBlockVelocity = GameGlobalData::dropFirstVelocity;
}

// --- board building ----------------------------------------------------------------------------

void CreateManager::BuildMainBoard(const std::vector<BlockDataObject>& blocks,
                                   const std::vector<TileDataObject>& tiles) {
    GlobalDataManager* live = Live();
    // An empty tile list keeps the present tiles, bottom row and generators, and only the blocks
    // are rebuilt. Otherwise the old tiles must go first, because AddOrFill would keep them in
    // their cells.
    if (!tiles.empty()) {
        live->TileDataList.Clear();
        SetBackgroundTiles(tiles);
        SetBlockDropStatPositions(tiles);
    }
    // Also drops the empty entries the tiles added: the map then holds the placed blocks only.
    live->BlockDataList.Clear();
    SetBlocks(blocks);
}

void CreateManager::SetBackgroundTiles(const std::vector<TileDataObject>& list) {
    // The warp entries are emptied once per level before any board is built (the start
    // sequence does it), so the sub-boards' entries built earlier stay.
    isHaveTile = false;
    for (const TileDataObject& r : list) {
        SpawnBackgroundTile(r.positionX, r.positionY, r, backgroundTiles.Get(), 0);
        if (r.isDropStartPoint) SetMakingBlockPositions(r.positionX, r.positionY);
    }
}

TileObject* CreateManager::SpawnBackgroundTile(int x, int y, const TileDataObject& record,
                                               eng::Object* container, int isSub) {
    eng::Pool* pool = BoardPools::Get(BoardPools::kGameUI);
    if (!pool) return nullptr;
    glm::vec2 at = ObjectUtils::GetPosTile(x, y);
    eng::Object* object = pool->Spawn("BackgroundTile", container, {at.x, at.y, 0.0f});
    auto* tile = object ? object->Get<TileObject>() : nullptr;
    if (!tile) return nullptr;
    if (IsPaperRange(record.tileType)) isHaveTile = true;
    TileObjectAttribute& a = tile->tileObjectAttribute;
    a.tileType = record.tileType;
    a.topLayerType = record.topLayerType;
    a.tileIndex = record.tileIndex;
    a.x = x;
    a.y = y;
    // The tile template's stored generator speed, until a refill ends.
    a.createBlockVelocity = GameGlobalData::dropFirstVelocity;
    // The attributes are complete by now: SetTile runs on the finished tile, and InsertTileData
    // takes the cell from x and y.
    tile->SetTile();
    InsertTileData(*tile, isSub);
    // Entries are keyed by tileIndex alone, whichever board the tile belongs to, so main board and
    // sub-boards share one set of warp indexes.
    if (a.topLayerType == TopLayerType::Warp_Start) {
        auto& warps = Live()->StartWarp;
        if (warps.contains(a.tileIndex))
            log_.LogError("warp entry " + std::to_string(a.tileIndex) + " is listed twice; the first stays");
        else
            warps[a.tileIndex] = {x, y};
    }
    return tile;
}

// Finds the last row of each drop column and raises maxPositionY to the largest. A later record of
// a column replaces the earlier one, so the rows of a column are expected in ascending order.
void CreateManager::SetBlockDropStatPositions(const std::vector<TileDataObject>& list) {
    if (list.empty()) return;
    int last[kDropColumnCount];
    std::fill(std::begin(last), std::end(last), -1);
    for (const TileDataObject& r : list) {
        if (r.positionX == 4 && (r.positionY & 1)) continue;
        int column = DropColumn(r.positionX, r.positionY);
        if (column < 0 || column >= kDropColumnCount) continue;
        last[column] = r.positionY;
    }
    // Columns without a record stay at -1 and cannot affect the maximum. If the value is 9 from an
    // earlier board and this one ends at row 7, it stays 9.
    for (int y : last)
        maxPositionY = std::max(maxPositionY, y);
    SyncBottomRow();
}

eng::Object* CreateManager::MainBlocks() const {
    return Blocks ? Blocks.Get() : CreateManagerLink::Blocks.Get();
}

void CreateManager::SyncBottomRow() { Live()->maxPositionY = maxPositionY; }

void CreateManager::SetMakingBlockPositions(int X, int Y) {
    // One coordinate of -1 is enough to select the default set: three cells in row 0 and three in
    // row 1. Cells are appended without a duplicate check.
    if (X != -1 && Y != -1) {
        AddMakingBlockPos(X, Y);
        return;
    }
    for (DataPos p :
         {DataPos{1, 0}, DataPos{2, 0}, DataPos{3, 0}, DataPos{0, 1}, DataPos{1, 1}, DataPos{2, 1}})
        AddMakingBlockPos(p.x, p.y);
}

namespace {
SpawnRequest FromRecord(const BlockDataObject& r, int isSub) {
    return SpawnRequest{.x = r.positionX,
                        .y = r.positionY,
                        .colorType = r.colorType,
                        .blockType = r.blockType,
                        .obstacleType = r.obstacleType,
                        .modeIndex = r.modeIndex,
                        .isObstacle = r.isObstacle,
                        .obstacleLayerType = r.obstacleLayerType,
                        .isSub = isSub};
}
} // namespace

void CreateManager::SetBlocks(const std::vector<BlockDataObject>& list) {
    for (const BlockDataObject& r : list)
        SpawnBlocks(FromRecord(r, 0), MainBlocks());
}

// The two lists grow together, so an index that is valid for one is valid for the other.
// ShowSubBoard relies on this, as it tests only the block list's size.
void CreateManager::AddSubBoard() {
    subBlockDataList.emplace_back();
    subTileDataList.emplace_back();
}

// idx uses the isSub numbering, so the first sub-board is 2, not 0. Its maps must have been added
// beforehand; otherwise InsertBlockData logs an error and the spawned block is in no map.
void CreateManager::SetSubBlocks(const std::vector<BlockDataObject>& list, int idx, eng::Object* container) {
    for (const BlockDataObject& r : list)
        SpawnBlocks(FromRecord(r, idx), container);
}

void CreateManager::SetBackgroundTilesSub(const std::vector<TileDataObject>& list, int idx,
                                          eng::Object* container) {
    for (const TileDataObject& r : list)
        SpawnBackgroundTile(r.positionX, r.positionY, r, container, idx);
}

void CreateManager::ShowSubBoard(int index, const std::vector<TileDataObject>& tiles) {
    // index counts from 0 here, unlike isSub: the board filled with isSub 2 is shown with index 0.
    if (index < 0 || index >= static_cast<int>(subBlockDataList.size())) {
        log_.LogError("no sub-board " + std::to_string(index) + " to show");
        return;
    }
    // ReMakeDropPosition only appends, so without this reset the previous board's generator cells
    // would go on counting.
    ResetMakeBlockPosition();
    GlobalDataManager* live = Live();
    live->BlockDataList.Clear();
    live->TileDataList.Clear();
    // The sub-board's entry is assigned, not moved out, so both lists keep their size and the
    // numbering of the other sub-boards holds.
    live->BlockDataList = subBlockDataList[static_cast<std::size_t>(index)];
    live->TileDataList = subTileDataList[static_cast<std::size_t>(index)];
    ReMakeDropPosition(tiles);
    // SetBlockDropStatPositions returns before its own sync when the tile list is empty; this call
    // covers that case.
    SyncBottomRow();
}

void CreateManager::ReMakeDropPosition(const std::vector<TileDataObject>& list) {
    SetBlockDropStatPositions(list);
    for (const TileDataObject& r : list)
        if (r.isDropStartPoint) SetMakingBlockPositions(r.positionX, r.positionY);
}

// --- generator cells ---------------------------------------------------------------------------

void CreateManager::AddMakingBlockPos(int posX, int posY) {
    makeGameBlockPositionList.push_back({posX, posY});
}

void CreateManager::ResetMakeBlockPosition() { makeGameBlockPositionList.clear(); }

bool CreateManager::CheckAddMakinBlockPosition(int x, int y) const {
    return std::any_of(makeGameBlockPositionList.begin(), makeGameBlockPositionList.end(),
                       [&](const DataPos& p) { return p.x == x && p.y == y; });
}

// Makes one block for a generator cell. The column's queue is served first, in order, and each
// entry is used once; when it is empty or absent, a random entry of the column's bag is taken and
// the bag stays as it was.
void CreateManager::MakeNormalBlock_Re(int posX, int posY) {
    int column = DropColumn(posX, posY);
    DropManager* drops = InScene<DropManager>();
    if (!drops || column < 0 || column >= kDropColumnCount) {
        log_.LogError("no generator settings for column " + std::to_string(column));
        return;
    }
    DropObjectType entry;
    // The queue list may be unset or shorter than the number of columns, so both are tested before
    // it is indexed.
    auto& queues = drops->dropAddList;
    if (queues && column < static_cast<int>(queues->size()) &&
        !(*queues)[static_cast<std::size_t>(column)].empty()) {
        auto& queue = (*queues)[static_cast<std::size_t>(column)];
        // Copied out before the erase, which destroys the element in the queue.
        entry = queue.front();
        queue.erase(queue.begin());
    } else {
        const auto& bags = drops->GetRandomBlockList;
        if (column >= static_cast<int>(bags.size()) || bags[static_cast<std::size_t>(column)].empty()) {
            log_.LogError("the generator bag of column " + std::to_string(column) + " is empty");
            return;
        }
        const auto& bag = bags[static_cast<std::size_t>(column)];
        // The upper bound is exclusive: a bag of 5 gives index 0 to 4. An entry listed twice is
        // twice as likely to be drawn.
        entry = *bag[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(bag.size())))];
    }
    SpawnRequest r{.x = posX, .y = posY, .modeIndex = entry.modeIndex};
    // A Bubble entry is not spawned as an obstacle. It becomes a normal block with a bubble layer,
    // and SpawnBlocks picks the colour because the request says Random.
    if (entry.obstacleType == ObstacleType::Bubble) {
        r.colorType = ColorType::Random;
        r.blockType = BlockType::Normal;
        r.obstacleType = ObstacleType::None;
        r.obstacleLayerType = ObstacleLayerType::Bubble;
    } else {
        r.colorType = entry.colorType;
        r.blockType = entry.blockType;
        r.obstacleType = entry.obstacleType;
        r.obstacleLayerType = ObstacleLayerType::None;
    }
    // isSub stays 0 even while a sub-board is shown, because that board's maps are the live ones
    // by then; only the parent container differs.
    HexaObject* block = SpawnBlocks(r, ShownBlocksContainer());
    if (!block) return;
    eng::Object& object = block->GetObject();
    eng::Tween::KillTarget(object);
    // Only the drawn position moves up. For cell (3,2) the block is already registered at (3,2)
    // but starts at the position of (3,0), and the mover's target slot leads it down. The target
    // has to be set after SpawnBlocks, which resets the mover.
    glm::vec2 above = ObjectUtils::GetPos(posX, posY - 2);
    object.SetLocalPosition({above.x, above.y, 0.0f});
    if (auto* mover = block->hexaObjectMoveController.Get()) mover->SetTargetSlot({posX, posY});
}

eng::Object* CreateManager::ShownBlocksContainer() const {
    int shown = RefillLinks::ShowedSubLevelCount();
    // The shown count starts at 1, so sub-level 1 uses subs[0]. A count past the list or an empty
    // container is logged and falls back to the main board's container.
    if (shown > 0) {
        const auto& subs = SubBlocks.empty() ? CreateManagerLink::SubBlocks : SubBlocks;
        if (shown <= static_cast<int>(subs.size()) && subs[static_cast<std::size_t>(shown - 1)])
            return subs[static_cast<std::size_t>(shown - 1)].Get();
        log_.LogError("no block container for sub-level " + std::to_string(shown));
    }
    return MainBlocks();
}

// --- the factory -------------------------------------------------------------------------------

HexaObject* CreateManager::SpawnBlocks(const SpawnRequest& r, eng::Object* blocksTransform) {
    // Makes a block in a fixed order: colour, pooled object, template set-up, attributes, flags by
    // type, overrides by layer, then registration. Null means the pool or the template gave no
    // block; callers that use the result must test it.
    ColorType colour = r.colorType;
    const auto& colours = GameGlobalData::randomColorList;
    // Random is settled only for the live board. A sub-board block, or any block while the colour
    // list is empty, keeps ColorType::Random in its attributes.
    if (colour == ColorType::Random && r.isSub == 0 && !colours.empty())
        colour = colours[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(colours.size())))];

    eng::Pool* pool = BoardPools::Get(BoardPools::kGameBlock);
    if (!pool) return nullptr;
    const BlockTemplate kind = TemplateFor(r.blockType, r.obstacleType, r.obstacleLayerType);
    eng::Object* object = pool->Spawn(TemplateName(kind), blocksTransform);
    if (!object) return nullptr;
    auto* block = object->Get<HexaObject>();
    if (!block) {
        log_.LogError("block template without a block: " + std::string(TemplateName(kind)));
        return nullptr;
    }
    // The template's own set-up, right after spawning.
    if (kind == BlockTemplate::JandiBlock) {
        if (auto* grass = object->Get<Jandi_Block>()) {
            grass->isBunny = r.obstacleType == ObstacleType::Bunny;
            // Turns the layer's enum code into an image index starting at 0: Jandi_1 gives 0 and
            // the next code gives 1.
            grass->SetImage(Code(r.obstacleLayerType) - Code(ObstacleLayerType::Jandi_1));
        }
    } else if (kind == BlockTemplate::Normal_Block) {
        if (auto* s = object->Get<NormalBlockSelector>()) s->SetColor(colour);
    } else if (kind == BlockTemplate::Poketball_Block) {
        ++GameGlobalData::pocketBallCount;
    } else if (kind == BlockTemplate::RandomBox_Block) {
        if (auto* box = object->Get<RandomBox_Block>()) box->SetColor(colour);
    } else if (kind == BlockTemplate::Special_Block) {
        if (auto* s = object->Get<SpecialBlockSelector>()) s->SetTypeAndColor(r.blockType, colour);
    }

    object->SetLocalScale(1.0f);
    glm::vec2 p = ObjectUtils::GetPos(r.x, r.y);
    object->SetLocalPosition({p.x, p.y + 0.03f, 0.0f});
    // A pooled block keeps its last life's fields: it starts at rest and unmarked.
    if (auto* mover = block->hexaObjectMoveController.Get()) mover->ResetMotion();
    block->isFlag = false;
    block->isDeleting = false;

    HexaObjectAttribute& a = block->hexaObjectAttribute;
    // Clears what the pooled block had from its last use, so a field not set below has its default
    // value. It must come before the assignments.
    a = {};
    a.x = r.x;
    a.y = r.y;
    a.colorType = colour;
    a.blockType = r.blockType;
    a.obstacleType = r.obstacleType;
    a.obstacleLayerType = r.obstacleLayerType;
    a.modeIndex = r.modeIndex;
    a.isObstacle = r.isObstacle;

    // Sets five of the six switches; isObstacle is not among them and keeps the request's value
    // unless a branch below changes it.
    auto flags = [&a](bool remove, bool swap, bool drop, bool shuffle, bool special) {
        a.isRemoveAble = remove;
        a.isSwapAble = swap;
        a.isDropAble = drop;
        a.isShuffleAble = shuffle;
        a.isSpecialBlock = special;
    };
    // A grass layer outranks the recorded type. A Normal record under grass is tested as Blank
    // with no obstacle, so it takes the last branch here, and the layer step below then clears
    // those flags. Bunny is the one obstacle that survives.
    const bool grass = IsGrassLayer(r.obstacleLayerType);
    const BlockType type = grass ? BlockType::Blank : a.blockType;
    const ObstacleType obstacle =
        grass ? (a.obstacleType == ObstacleType::Bunny ? ObstacleType::Bunny : ObstacleType::None)
              : a.obstacleType;
    // The first match wins and block types come before obstacles, so a Normal block takes these
    // flags even if its record also names an obstacle.
    if (type == BlockType::Normal) {
        flags(true, true, true, true, false);
    } else if (type == BlockType::Rainbow) {
        flags(true, true, true, false, true);
        a.colorType = ColorType::None;
    } else if (obstacle == ObstacleType::PocketBall) {
        flags(false, false, false, false, false);
        if (auto* ball = object->Get<Pocket_Block>()) {
            // A re-used ball would otherwise come back open or already taken.
            ball->isActive = false;
            ball->isDelete = false;
            ball->SetActive();
        }
    } else if (obstacle == ObstacleType::Lego) {
        flags(false, false, false, false, false);
        a.isObstacle = true;
        a.colorType = ColorType::None;
        if (auto* lego = object->Get<Lego_Block>()) lego->SetImage();
    } else if (obstacle == ObstacleType::TopSpin) {
        flags(false, true, true, false, false);
        a.isObstacle = true;
        a.colorType = ColorType::None;
        if (auto* top = object->Get<TopSpinBlock>()) top->SetTopSpin();
    } else if (obstacle == ObstacleType::Pierrot || obstacle == ObstacleType::PogoStick_Start ||
               obstacle == ObstacleType::PogoStick_End || obstacle == ObstacleType::Pack) {
        flags(false, false, false, false, false);
        a.colorType = ColorType::None;
        // The stick stands in front of the blocks it hops over.
        if (obstacle == ObstacleType::PogoStick_Start) object->SetLocalPosition({p.x, p.y + 0.03f, -1.0f});
    } else if (obstacle == ObstacleType::RandomBox) {
        // Same flags as a normal block, and the colour is kept, unlike most obstacles here,
        // because the box shows it.
        flags(true, true, true, true, false);
    } else if (obstacle == ObstacleType::Cushion) {
        flags(false, true, true, false, false);
        a.isObstacle = true;
        a.colorType = ColorType::None;
        if (auto* cushion = object->Get<Cushion_Block>()) cushion->SetCushion();
    } else if (obstacle == ObstacleType::BubbleFish_L || obstacle == ObstacleType::BubbleFish_R) {
        flags(false, false, false, false, false);
        a.isObstacle = true;
        a.colorType = ColorType::None;
        if (auto* fish = object->Get<BubbleFish_Block>())
            fish->SetImage(obstacle == ObstacleType::BubbleFish_R ? 1 : 0);
        // Added for sub-boards too, since isSub is not tested here; the list is separate from the
        // block maps.
        GameManagerLink::BubbleFishObject.emplace_back(*block);
    } else {
        // Takes what is left, such as the striped blocks: they can be removed, swapped and dropped
        // but not shuffled, and they keep their colour.
        flags(true, true, true, false, true);
    }

    const ObstacleLayerType layer = a.obstacleLayerType;
    // Layers come after the types because they take abilities away again. Slime clears all four
    // movement and removal flags but leaves the colour and the special mark.
    if (IsSlimeLayer(layer)) {
        a.isRemoveAble = a.isSwapAble = a.isDropAble = a.isShuffleAble = false;
        block->StopDeleteLayer();
    } else if (grass) {
        flags(false, false, false, false, false);
        a.isObstacle = true;
        // The stored attributes are brought in line with the type and obstacle the branches above
        // were chosen by, so later readers do not see the recorded ones.
        a.blockType = BlockType::Blank;
        a.obstacleType = obstacle;
        a.colorType = ColorType::None;
        if (a.obstacleType == ObstacleType::Bunny) GameManagerLink::AddBunny(*block);
    } else if (IsRopeLayer(layer)) {
        // A roped block is held in place, yet isRemoveAble keeps the value its type gave it.
        a.isSwapAble = a.isDropAble = a.isShuffleAble = false;
    }
    // Runs once the attributes are final and before the block can be found in a map. If the cell
    // is already occupied the map keeps the older block, and the new one is still returned.
    block->InitBlock();
    InsertBlockData(*block, r.isSub);
    return block;
}

void CreateManager::CreateRandomBlock(int posX, int posY, ColorType colorType) {
    DropManager* drops = InScene<DropManager>();
    const bool subShown = RefillLinks::ShowedSubLevelCount() > 0;
    // Without a bag the box leaves a plain block of its own colour, and the method ends before the
    // sound and the effect.
    if (!drops || drops->randomBlockList.empty()) {
        if (!subShown)
            SpawnBlocks({.x = posX, .y = posY, .colorType = colorType, .blockType = BlockType::Normal},
                        MainBlocks());
        return;
    }
    auto& bag = drops->randomBlockList;
    // The last entry is never drawn; a one-entry bag draws [0, 0) and gets its only entry.
    RandomObject& entry =
        *bag[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(bag.size()) - 1))];
    if (entry.blockType == BlockType::Stripe1)
        entry.blockType = static_cast<BlockType>(Code(BlockType::Stripe1) + eng::Random::Range(0, 3));
    // An entry without an obstacle gets its layer from randomLayerList, or none if that list is
    // empty; an entry with an obstacle brings its own layer.
    if (entry.obstacleType == ObstacleType::None) {
        const auto& layers = drops->randomLayerList;
        ObstacleLayerType layer = ObstacleLayerType::None;
        if (!layers.empty())
            layer =
                layers[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(layers.size()) - 1))];
        if (!subShown)
            SpawnBlocks({.x = posX,
                         .y = posY,
                         .colorType = colorType,
                         .blockType = entry.blockType,
                         .modeIndex = entry.modeIndex,
                         .obstacleLayerType = layer},
                        MainBlocks());
        // Reports the cell as changed only for an uncovered, roped or bubbled block; other layers
        // and the obstacle entries are not reported.
        if (IsUncovered(layer) || IsRopeLayer(layer) || layer == ObstacleLayerType::Bubble)
            MatchManagerLink::AddChangedPosition(posX, posY);
    } else if (!subShown) {
        SpawnBlocks({.x = posX,
                     .y = posY,
                     .colorType = colorType,
                     .blockType = entry.blockType,
                     .obstacleType = entry.obstacleType,
                     .modeIndex = entry.modeIndex,
                     .obstacleLayerType = entry.obstacleLayrtType},
                    MainBlocks());
    }
    static constexpr std::string_view kBoxEffect[] = {"FX_RandomBox_R", "FX_RandomBox_O", "FX_RandomBox_Y",
                                                      "FX_RandomBox_G", "FX_RandomBox_B", "FX_RandomBox_PP",
                                                      "FX_RandomBox_P"};
    // Colour codes start at 1, so code 1 picks the first name and code 7 the last. A real colour
    // must stay within 1 to 7, the size of the table; any other value uses the _B effect.
    std::string_view name = IsRealColor(colorType) ? kBoxEffect[Code(colorType) - 1] : "FX_RandomBox_B";
    AudioManager::PlayEffect(SoundCommon::RANDOM_BOX, false);
    BoardPools::SpawnEffect(BoardPools::kCollectEffect, name, ObjectUtils::GetPosFX(posX, posY, 0.0f), 0.75f);
}

// --- the phase ---------------------------------------------------------------------------------

void CreateManager::OnCreated() {}

void CreateManager::OnUpdate() {
    auto seen = poll_.Poll();
    // Nothing sets this phase; the reaction is kept for the day something does.
    if (seen && *seen == EventType::MakingBlock_End) {
        // The swap reset comes before the phase is set to Making_End, and the phase still advances
        // when the scene has no MoveManager.
        if (MoveManager* moves = InScene<MoveManager>()) moves->RevertSwapBlock_Reset();
        TimelineManager::Set(EventType::Making_End);
    }
}

} // namespace game
