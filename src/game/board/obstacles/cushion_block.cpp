/*
 * Removes a cushion on a hit, with its effect and sound, provided no layer covers it and its first
 * half second, started by SetCushion, is over.
 */
#include "game/board/obstacles/cushion_block.h"

#include "game/board/live/board_pools.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

namespace game {

void Cushion_Block::SetCushion() {
    isFlag = true;
    After(0.5, [](Cushion_Block& c) { c.isFlag = false; });
}

void Cushion_Block::SetState() {
    HexaObject* block = Block();
    if (!block || isFlag || !IsUncovered(block->hexaObjectAttribute.obstacleLayerType)) return;
    // Copied before the removal, which takes the block off the board and back to its pool; the
    // effect still needs its cell.
    const HexaObjectAttribute a = block->hexaObjectAttribute;
    DestroyManagerLink::DeleteImmediately(*block);
    BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_Shield",
                            ObjectUtils::GetPosCollectFX(a.x, a.y, 0.0f), 0.75f);
    AudioManager::PlayEffect(SoundCommon::CUSHION_BLOCK);
}

} // namespace game
