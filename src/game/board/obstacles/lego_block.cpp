/*
 * Wears a wooden block down by one per accepted hit, with splinters that match the damage.
 * SetImage loads the count from modeIndex; SetState lowers it, then either changes the picture or
 * reports the block to the goals and despawns it. Both raise isFlag, and a timer lowers it half a
 * second later.
 */
#include "game/board/obstacles/lego_block.h"

#include "game/board/live/board_pools.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

namespace game {

namespace {
constexpr double kGuard = 0.5;
constexpr const char* kSplinters[] = {"FX_WoodBlock05", "FX_WoodBlock04", "FX_WoodBlock03", "FX_WoodBlock02",
                                      "FX_WoodBlock01"};
} // namespace

void Lego_Block::SetImage() {
    isFlag = true;
    HexaObjectAttribute* a = Attribute();
    // Without a block the count is 0, which means one hit.
    legoIndex = a ? a->modeIndex : 0;
    ImageManager::Set(spriteRenderer.Get(), "LegoBlock", legoIndex);
    After(kGuard, [](Lego_Block& l) { l.isFlag = false; });
}

void Lego_Block::SetState(bool isDuple) {
    if (isFlag) return;
    HexaObject* block = Block();
    if (!block) return;
    if (!isDuple) block->InitBlock();
    isFlag = true;
    if (legoIndex < 0) return;
    --legoIndex;
    AudioManager::PlayEffect(SoundCommon::LEGO_BLOCK);
    // Copied before the reset and despawn, so the goal check and the effect position use the block
    // as it was when hit.
    const HexaObjectAttribute a = block->hexaObjectAttribute;
    if (legoIndex < 0) {
        block->InitBlock();
        GoalManagerLink::CollectCheck(a.blockType, a.colorType, a.obstacleType, block);
        DestroyManagerLink::ShowDestroyEffectAndDespawnBlock(*block, false);
    } else {
        ImageManager::Set(spriteRenderer.Get(), "LegoBlock", legoIndex);
    }
    // Splinters follow the count after the hit: 3 to 2 gives left 3 and FX_WoodBlock02, the last
    // hit gives left 0 and FX_WoodBlock05.
    int left = legoIndex < 0 ? 0 : (legoIndex >= 3 ? 4 : legoIndex + 1);
    eng::Object* fx = BoardPools::SpawnEffect(BoardPools::kCollectEffect, kSplinters[left],
                                              ObjectUtils::GetPosFX(a.x, a.y, 0.0f), 0.0f);
    if (fx) fx->SetLocalEuler({270.0f, 0.0f, 0.0f});
    eng::Ref<eng::Object> effect(fx);
    After(kGuard, [effect](Lego_Block& l) {
        BoardPools::ReturnEffect(effect.Get());
        l.isFlag = false;
        if (HexaObject* b = l.Block()) b->isDeleting = false;
    });
}

} // namespace game
