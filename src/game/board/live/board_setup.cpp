/*
 * Prepares what a board needs before it is built: one call registers the templates, the other
 * loads the sprite tables and ensures the pools.
 */
#include "game/board/live/board_setup.h"

#include "game/board/block/block_view.h"
#include "game/board/effects/board_effects.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/board/tile/tile_view.h"

namespace game {

void RegisterBoardTemplates() {
    RegisterBlockTemplates();
    RegisterTileTemplates();
    RegisterBoardEffects();
}

bool SetUpBoard(const std::string& artFolder) {
    // Tables already loaded are kept, and artFolder is then not read.
    bool tables = ImageManager::IsLoaded() || ImageManager::Load(artFolder);
    // Runs even when the tables failed to load; only the result tells of the failure.
    BoardPools::Ensure();
    return tables;
}

} // namespace game
