#pragma once
// The match manager's share of destruction, kept with destruction: fence codes of the
// combinations (1 to 26), the colour-tile marks of combined blocks, the paper under an empty
// combination cell, and the UFO swap's gathering and sweep. The combination routines call these.
#include "engine/time/routine.h"
#include "game/board/cells/cell_kinds.h"
#include "game/board/geometry/object_utils.h"
#include "game/destroy/destroy_services.h"

#include <memory>

namespace game {

class HexaObject;
class TileObject;

struct MatchDestroyOps {
    static void CheckDeleteFenceType(DataPos pos, int type);
    // Marks the block's colour paper tile, whatever its colour.
    static void checkDeleteColorTile(HexaObject& block);
    // Marks it when its colour is either colour.
    static void checkDeleteColorTile(HexaObject& block, ColorType color1, ColorType color2);
    static void checkDeleteColorTile_ByTile(TileObject* tile, ColorType color1, ColorType color2);
    // A paper tile under an empty cell: marked by either block's colour, then one hit with none.
    static void CheckTileByNoBlock(TileObject* tmpTile, HexaObject* block1, HexaObject* block2);
    // Every removable block of the colour, in board order, appended unless held; allMatched set.
    static void GetBlockByRainBowSwap(BlockList& mainMatchList, ColorType matchColor);
    // The swap sweep (run it on the match manager); sets rainBowDelay in its first step.
    static eng::Routine ShowRainbowEffect(eng::Ref<HexaObject> rainbowBlock,
                                          std::shared_ptr<BlockList> mainMatchList);
    // Whether a block may mark the colour paper tile under it.
    static bool MayMarkTile(const HexaObject& block);
};

} // namespace game
