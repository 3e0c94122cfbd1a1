#pragma once
// The board builder as the cells call it: the block factory, the board's block containers and
// the cell lookups of the live board. Each call goes to the scene's CreateManager.
#include "engine/scene/hook.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/static.h"
#include "game/board/cells/cell_attributes.h"

#include <functional>
#include <vector>

namespace eng {
class Object;
}

namespace game {

class HexaObject;
class TileObject;

struct SpawnRequest {
    int x = 0, y = 0;
    ColorType colorType = ColorType::None;
    BlockType blockType = BlockType::Normal;
    ObstacleType obstacleType = ObstacleType::None;
    int modeIndex = 0;
    bool isSwapAble = false, isDropAble = false, isSuffleAble = false, isObstacle = false;
    ObstacleLayerType obstacleLayerType = ObstacleLayerType::None;
    int isSub = 0; // 0 the main board; 2 and up sub-board isSub - 2 (builder only)
};

struct CreateManagerLink {
    // The container of the main board's blocks.
    static inline eng::Static<eng::Ref<eng::Object>> Blocks;
    // The containers of the sub-boards' blocks, in order.
    static inline eng::Static<std::vector<eng::Ref<eng::Object>>> SubBlocks;

    // The block factory: spawns the template for the record into its cell, sets it up, enters it
    // into its board and returns it. A test may put its own in the slot.
    static inline eng::Hook<HexaObject*(const SpawnRequest&, eng::Object* blocksTransform)> spawnBlocks{
        "CreateManagerLink::spawnBlocks"};
    static HexaObject* SpawnBlocks(const SpawnRequest& request, eng::Object* blocksTransform);
    static HexaObject* DefaultSpawnBlocks(const SpawnRequest& request, eng::Object* blocksTransform);

    // The block container of the board in play: the main board's until a sub-level is shown,
    // then that sub-board's.
    static eng::Object* ShownBlocksContainer();

    // A floor tile from the game-interface pool under `tilesTransform`, set up and entered into
    // the live board; a warp entry is listed in StartWarp by its pair number.
    static TileObject* SpawnTile(const TileObjectAttribute& attribute, eng::Object* tilesTransform);

    static HexaObject* SelectBlockData(int x, int y);
    static TileObject* SelectTileData(int x, int y);
    static void InsertBlockData(HexaObject& block);
    static void DeleteBlockData(HexaObject& block);
};

} // namespace game
