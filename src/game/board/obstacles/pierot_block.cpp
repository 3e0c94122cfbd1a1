/*
 * Answers each accepted hit with a pop on the cell and then a jack that flies to the goal, and
 * plays an idle pop on request. SetState reports the hit to the goals at once, but the goal text
 * changes only when the flying jack lands. The block itself stays on the board throughout.
 */
#include "game/board/obstacles/pierot_block.h"

#include "engine/time/tween.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/goal_manager_link.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

#include <cmath>

namespace game {

namespace {
constexpr double kGuard = 0.2;
// Seconds the pop plays on the cell before the jack takes off.
constexpr double kFlightStart = 0.617;
constexpr double kIdlePop = 2.0;
} // namespace

// Returns 0 when there is no goal object.
double PierotBlock::CalculateDistanceDestination() const {
    const eng::Ref<eng::Object>& goal = GameGlobalData::PierrotDestinationPosition;
    if (!goal) return 0.0;
    glm::vec3 a = GetObject().Position(), b = goal->Position();
    return HexaObject::CalculateDistanceDestination(a.x, a.y, b.x, b.y);
}

void PierotBlock::SetState() {
    if (isFlag) return;
    HexaObject* block = Block();
    if (!block) return;
    isFlag = true;
    AudioManager::PlayEffect(SoundCommon::JACK_INTHE_BOX);
    const HexaObjectAttribute a = block->hexaObjectAttribute;
    eng::Ref<eng::Object> pop(BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_JackInTheBoxA",
                                                      ObjectUtils::GetPosCollectFX(a.x, a.y, 0.0f), 0.0f));
    GoalManagerLink::CollectCheck(a.blockType, a.colorType, a.obstacleType, block);
    // This guard ends at 0.2 seconds, ahead of the take-off at 0.617, so isFlag does not hold back
    // a new hit while the first jack is still popping.
    After(kGuard, [](PierotBlock& p) { p.isFlag = false; });
    After(kFlightStart, [pop, x = a.x, y = a.y](PierotBlock& p) {
        p.isFlag = false;
        if (HexaObject* b = p.Block()) b->isDeleting = false;
        BoardPools::ReturnEffect(pop.Get());
        const eng::Ref<eng::Object>& goal = GameGlobalData::PierrotDestinationPosition;
        if (!goal) return;
        eng::Object* jack = BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_JackInTheBoxB",
                                                    ObjectUtils::GetPosCollectFX(x, y, 0.0f), 0.0f);
        if (!jack) return;
        // Flight time is an eighth of the distance: 8 gives one second. The three tweens share it
        // and so end together.
        float d = static_cast<float>(p.CalculateDistanceDestination() * 0.125);
        glm::vec3 to = goal->Position();
        eng::Tween::Scale(*jack, 0.7f, d).SetEase(p.anim2);
        eng::Tween::MoveX(*jack, to.x, d).SetEase(eng::Ease::InSine);
        eng::Ref<eng::Object> flying(jack);
        // Lands one unit below the goal's position. The callback holds only the effect, not the
        // component.
        eng::Tween::MoveY(*jack, to.y - 1.0f, d).SetEase(p.anim1).OnComplete([flying] {
            BoardPools::ReturnEffect(flying.Get());
            GoalManagerLink::ChangeGoalTextForJack();
        });
    });
}

void PierotBlock::ShowIDleAni() {
    HexaObject* block = Block();
    if (!block) return;
    if (block->IdleObj) block->IdleObj->SetActive(false);
    if (block->ReadyAnimationObj) block->ReadyAnimationObj->SetActive(true);
    AudioManager::PlayEffect(SoundCommon::JACK_IDLE);
    After(kIdlePop, [](PierotBlock& p) {
        // Swaps back only if the ready animation is still on, so a look switched by other code in
        // these two seconds is left alone. ResetJackIdle runs in either case.
        if (HexaObject* b = p.Block(); b && b->ReadyAnimationObj && b->ReadyAnimationObj->ActiveSelf()) {
            if (b->IdleObj) b->IdleObj->SetActive(true);
            b->ReadyAnimationObj->SetActive(false);
        }
        GameManagerLink::ResetJackIdle();
    });
}

} // namespace game
