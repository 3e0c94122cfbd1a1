/*
 * Wears a grass cell down one level per accepted hit and moves a bunny into or out of it. SetImage
 * puts a level on the cell, SetState takes one off, and the two bunny animations switch the cell
 * between holding a bunny and not. They share jandiIndex and the bunny flags, and finish in
 * delayed callbacks that read those members as they stand when the timer fires, not as they were
 * at the call.
 */
#include "game/board/obstacles/jandi_block.h"

#include "engine/scene/pool.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

#include <algorithm>
#include <memory>
#include <string>

namespace game {

namespace {
// Seconds isFlag stays up after SetImage or a hit; SetState turns hits away meanwhile.
constexpr double kGuard = 0.5;
constexpr double kCrushSeconds = 1.0;
} // namespace

void Jandi_Block::ShowGrass(bool show) {
    if (HexaObject* b = Block(); b && b->IdleObj) b->IdleObj->SetActive(show);
}

void Jandi_Block::SetImage(int index) {
    jandiIndex = index;
    isFlag = true;
    ImageManager::Set(spriteRenderer.Get(), "JandiImage", jandiIndex);
    if (BunnyIdleObject) BunnyIdleObject->SetActive(false);
    // At level 1 or more the bunny is hidden and cannot hop. Below that, a cell with a bunny shows
    // the idle bunny in place of the grass.
    if (jandiIndex >= 1) {
        isAbleMoveBunny = false;
    } else if (isBunny) {
        isAbleToReady = false;
        isAbleMoveBunny = true;
        if (BunnyIdleObject) BunnyIdleObject->SetActive(true);
        ShowGrass(false);
    }
    After(kGuard, [](Jandi_Block& j) { j.isFlag = false; });
}

void Jandi_Block::SetState() {
    if (isFlag) return;
    HexaObject* block = Block();
    if (!block) return;
    block->InitBlock();
    isFlag = true;
    if (jandiIndex < 0) return;
    // Level 0 still has one hit in it: 0 goes to -1 and the cell is cleared below, while 4 goes to
    // 3 and only changes its picture.
    --jandiIndex;
    AudioManager::PlayEffect(SoundCommon::LEGO_BLOCK);
    ShowGrass(false);
    // A copy, so the cell coordinates for the effects stay valid after the block is reset and
    // despawned.
    const HexaObjectAttribute a = block->hexaObjectAttribute;
    bool collected = false;
    if (jandiIndex < 0) {
        if (isBunny) {
            GoalManagerLink::CollectCheck(BlockType::Blank, ColorType::None, ObstacleType::Bunny, block);
            isAbleMoveBunny = false;
            GameManagerLink::RemoveBunny(*block);
            AudioManager::PlayEffect(SoundCommon::BLOCK_COLLECT);
            glm::vec3 at = ObjectUtils::GetPosCollectFX(a.x, a.y, 0.0f);
            at.z -= 40.0f;
            BoardPools::SpawnEffect(BoardPools::kGameEffect, "FX_BHCollect_Lv1", at, 0.833f);
            // A collected bunny has its own effect, so the crush sound and effect are skipped.
            collected = true;
        }
        block->InitBlock();
        DestroyManagerLink::ShowDestroyEffectAndDespawnBlock(*block, false);
    } else {
        if (jandiIndex >= 1) {
            isAbleMoveBunny = false;
        } else if (isBunny) {
            // A bunny uncovered by a hit may move but is not yet ready, unlike one that arrives at
            // level 0 through ShowBunnyInAnimation, which is ready at once.
            isAbleMoveBunny = true;
            isAbleToReady = false;
            AudioManager::PlayEffect(SoundCommon::JANDI_BUNNY_IN);
            if (BunnyIdleObject) BunnyIdleObject->SetActive(true);
        }
        ImageManager::Set(spriteRenderer.Get(), "JandiImage", jandiIndex);
    }
    eng::Ref<eng::Object> crush;
    if (!collected) {
        AudioManager::PlayEffect(SoundCommon::JANDI_BUNNY_POP);
        // Chosen by the level after the hit: 4 to 3 plays Lv5, 1 to 0 plays Lv2 or, with a bunny,
        // Lv2_1, and 0 to -1 plays Lv1.
        std::string name = jandiIndex >= 3   ? "FX_BHCrush_Lv5"
                           : jandiIndex == 2 ? "FX_BHCrush_Lv4"
                           : jandiIndex == 1 ? "FX_BHCrush_Lv3"
                           : jandiIndex == 0 ? (isBunny ? "FX_BHCrush_Lv2_1" : "FX_BHCrush_Lv2")
                                             : "FX_BHCrush_Lv1";
        crush = BoardPools::SpawnEffect(BoardPools::kGameEffect, name, ObjectUtils::GetPosFX(a.x, a.y, 0.0f),
                                        0.0f);
    }
    After(kGuard, [](Jandi_Block& j) {
        j.isFlag = false;
        if (HexaObject* b = j.Block()) b->isDeleting = false;
    });
    // The grass comes back only when the crush effect is done. It stays hidden on a cleared cell
    // and at level 0 with a bunny, where the idle bunny stands instead.
    After(kCrushSeconds, [crush](Jandi_Block& j) {
        BoardPools::ReturnEffect(crush.Get());
        if (j.jandiIndex >= 1 || (j.jandiIndex == 0 && !j.isBunny)) j.ShowGrass(true);
    });
}

// The cell stops counting as a bunny cell at once, but RemoveBunny waits a second and runs only if
// the effect is still spawned. The grass returns either way.
void Jandi_Block::ShowBunnyOutAnimation() {
    HexaObject* block = Block();
    if (!block) return;
    block->hexaObjectAttribute.obstacleType = ObstacleType::None;
    isBunny = false;
    isAbleMoveBunny = false;
    if (BunnyIdleObject) BunnyIdleObject->SetActive(false);
    ShowGrass(false);
    eng::Ref<eng::Object> fx(BoardPools::SpawnEffect(BoardPools::kGameEffect, "FX_BHOut_Lv1",
                                                     {0.0f, 0.0f, 0.0f}, 0.0f, &GetObject()));
    After(1.0, [fx](Jandi_Block& j) {
        if (fx && eng::Pools::IsSpawned(fx.Get())) {
            BoardPools::ReturnEffect(fx.Get());
            if (HexaObject* b = j.Block()) GameManagerLink::RemoveBunny(*b);
        }
        j.ShowGrass(true);
    });
}

// Both ways out clear isCheckingTurn: at once without a block, otherwise when the arrival ends
// after two seconds.
void Jandi_Block::ShowBunnyInAnimation() {
    HexaObject* block = Block();
    if (!block) {
        GameGlobalData::isCheckingTurn = false; // no arrival to wait for
        return;
    }
    block->hexaObjectAttribute.obstacleType = ObstacleType::Bunny;
    isBunny = true;
    if (jandiIndex == 0) {
        isAbleToReady = true;
        isAbleMoveBunny = true;
    } else {
        isAbleMoveBunny = false;
    }
    // Keeps the effect name within Lv1 to Lv5: level 0 gives Lv1, level 4 or above gives Lv5.
    const int level = std::clamp(jandiIndex, 0, 4);
    std::string name = "FX_BHIn_Lv" + std::to_string(level + 1);
    AudioManager::PlayEffect(SoundCommon::JANDI_BUNNY_IN);
    // The first callback spawns the effect and the second returns it, so both hold one shared
    // slot. A plain Ref captured by value would still be empty in the second.
    auto fx = std::make_shared<eng::Ref<eng::Object>>();
    After(1.0, [name, fx](Jandi_Block& j) {
        *fx =
            BoardPools::SpawnEffect(BoardPools::kGameEffect, name, {0.0f, 0.0f, 0.0f}, 0.0f, &j.GetObject());
        AudioManager::PlayEffect(j.jandiIndex == 0 ? SoundCommon::JANDI_BUNNY_OUT
                                                   : SoundCommon::JANDI_BUNNY_RUSTLE);
        j.ShowGrass(false);
    });
    After(2.0, [fx](Jandi_Block& j) {
        BoardPools::ReturnEffect(fx->Get());
        if (HexaObject* b = j.Block()) GameManagerLink::AddBunny(*b);
        if (j.jandiIndex == 0) {
            if (j.BunnyIdleObject) j.BunnyIdleObject->SetActive(true);
        } else {
            j.ShowGrass(true);
        }
        GameGlobalData::isCheckingTurn = false;
    });
}

} // namespace game
