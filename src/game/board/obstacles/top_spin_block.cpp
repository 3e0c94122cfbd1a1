/*
 * Runs a top through two accepted hits: the first sets it spinning, the second takes it off the
 * board and flies a copy to the goal. SetTopSpin must set the starting state from modeIndex;
 * SetState then moves nowState from 0 to 1 and collects from there. isFlag separates the hits, so
 * one strike cannot count as both.
 */
#include "game/board/obstacles/top_spin_block.h"

#include "engine/time/tween.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

namespace game {

namespace {
// Seconds after setup or the first hit during which further hits are ignored.
constexpr double kGuard = 0.5;
void Show(const eng::Ref<eng::Object>& o, bool show) {
    if (o) o->SetActive(show);
}
} // namespace

double TopSpinBlock::CalculateDistanceDestination() const {
    const eng::Ref<eng::Object>& goal = GameGlobalData::TopSpinDestinationPosition;
    if (!goal) return 0.0;
    glm::vec3 a = GetObject().Position(), b = goal->Position();
    return HexaObject::CalculateDistanceDestination(a.x, a.y, b.x, b.y);
}

// Entry 0 is the standing look and 1 the spinning one. The block's own image is changed as well,
// and a missing name leaves everything as it was.
void TopSpinBlock::SetPictures(int entry) {
    std::string name = ImageManager::Name("SpinBlock", entry);
    if (name.empty()) return;
    if (idleImage) idleImage->SetSprite(name);
    if (secondImage) secondImage->SetSprite(name);
    if (HexaObject* b = Block(); b && b->objImg) b->objImg->SetSprite(name);
}

void TopSpinBlock::SetTopSpin() {
    HexaObject* block = Block();
    const int mode = block ? block->hexaObjectAttribute.modeIndex : 0;
    // Only mode 1 starts spinning; other modes, or no block, start standing.
    nowState = mode == 1 ? 1 : 0;
    if (block) Show(block->IdleObj, nowState == 0);
    Show(SencondIdle, nowState == 1);
    SetPictures(nowState);
    isFlag = true;
    After(kGuard, [](TopSpinBlock& t) {
        t.isFlag = false;
        if (HexaObject* b = t.Block()) b->isDeleting = false;
    });
}

void TopSpinBlock::SetState() {
    HexaObject* block = Block();
    if (!block) return;
    // A covered top ignores the hit before its state or guard is touched.
    if (!IsUncovered(block->hexaObjectAttribute.obstacleLayerType)) return;
    if (nowState == 0) {
        if (isFlag) return;
        nowState = 1;
        AudioManager::PlayEffect(SoundCommon::TOP_INTRO);
        isFlag = true;
        Show(block->IdleObj, false);
        Show(SencondIdle, true);
        SetPictures(1);
        After(kGuard, [](TopSpinBlock& t) {
            t.isFlag = false;
            if (HexaObject* b = t.Block()) b->isDeleting = false;
        });
        return;
    }
    // With the first hit at 0 seconds, one at 0.3 is dropped here and one at 0.6 collects the top.
    if (nowState != 1 || isFlag) return;
    // This path sets no timer to lower the flag; SetTopSpin's timer does so when the top is set up
    // again.
    isFlag = true;
    // Stops tweens still running on the top and restores its full size, so the object does not
    // leave the board half scaled.
    eng::Tween::KillTarget(GetObject());
    GetObject().SetLocalScale(1.0f);
    // Copied before the deletion, because both effects still need the cell's coordinates.
    const HexaObjectAttribute a = block->hexaObjectAttribute;
    DestroyManagerLink::DeleteImmediately(*block);
    if (!GameGlobalData::TopSpinDestinationPosition) return;
    eng::Ref<eng::Object> first(BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_TopB01",
                                                        ObjectUtils::GetPosFX(a.x, a.y, 0.0f), 0.0f));
    AudioManager::PlayEffect(SoundCommon::TOP_COLLECT);
    After(0.333, [first, x = a.x, y = a.y](TopSpinBlock& t) {
        BoardPools::ReturnEffect(first.Get());
        const eng::Ref<eng::Object>& goal = GameGlobalData::TopSpinDestinationPosition;
        if (!goal) return;
        eng::Object* top = BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_TopB02",
                                                   ObjectUtils::GetPosCollectFX(x, y, 0.0f), 0.0f);
        if (!top) return;
        // Measured from the flying copy, since the block has already been deleted from its cell.
        // An eighth of the distance gives the seconds: 16 takes two.
        glm::vec3 from = top->Position(), to = goal->Position();
        float d =
            static_cast<float>(HexaObject::CalculateDistanceDestination(from.x, from.y, to.x, to.y) * 0.125);
        eng::Tween::Scale(*top, 0.7f, d).SetEase(t.anim2);
        eng::Tween::MoveX(*top, to.x, d).SetEase(eng::Ease::InSine);
        eng::Ref<eng::Object> flying(top);
        // The goal text changes on landing, not at the hit.
        eng::Tween::MoveY(*top, to.y, d).SetEase(t.anim1).OnComplete([flying] {
            BoardPools::ReturnEffect(flying.Get());
            GoalManagerLink::ChangeGoalTextForTopSpin();
        });
    });
}

} // namespace game
