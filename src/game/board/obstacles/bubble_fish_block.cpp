/*
 * Runs a bubble fish through rest, charge, shot and sleep. SetState charges it and books its
 * bubbles against the goal, ShootBubble spends the charge through GameManagerLink, and
 * ShootAnimation shows the pose. When enough bubbles are booked or on the board, SetState only
 * raises a shared flag, and the sleep follows when a shooting pose ends.
 */
#include "game/board/obstacles/bubble_fish_block.h"

#include "engine/time/routine.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/image_manager.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Object>& o, bool show) {
    if (o) o->SetActive(show);
}
void Mirror(const eng::Ref<eng::Object>& o, float s) {
    if (o) o->SetLocalScale({s, 1.0f, 1.0f});
}

// The fish is held by Ref and tested again after the wait, since it may be destroyed during the
// 1.5 seconds.
eng::Routine ShootPose(eng::Ref<BubbleFish_Block> fish) {
    if (!fish) co_return;
    if (fish->spriteRenderer) fish->spriteRenderer->GetObject().SetActive(false);
    Show(fish->ShootObject, true);
    co_await eng::Seconds(1.5f);
    if (!fish) co_return;
    // A fish put to sleep meanwhile keeps only its sleeping look.
    if (fish->spriteRenderer && !fish->IsAsleep()) fish->spriteRenderer->GetObject().SetActive(true);
    Show(fish->ShootObject, false);
    // The flag is lowered before the fish are put to sleep, so of several poses ending together
    // only the first acts on it.
    if (GameManagerLink::needToBubbleFishSleep) {
        GameManagerLink::needToBubbleFishSleep = false;
        GameManagerLink::SleepBubbleFishBlock();
    }
}

} // namespace

void BubbleFish_Block::InitBubbleFishBlock() {
    ImageManager::Set(spriteRenderer.Get(), "BubbleFishImage", 0);
}

// Resets all state of an earlier use, sleep included, and ignores charging for the first half
// second.
void BubbleFish_Block::SetImage(int directionIndex) {
    isTwiceBubble = false;
    isFlag = true;
    isReadyToShot = false;
    asleep_ = false;
    HexaObjectAttribute* a = Attribute();
    BubbleFishIndex = a ? a->modeIndex : 0;
    const float s = directionIndex == 1 ? -1.0f : 1.0f;
    if (spriteRenderer) spriteRenderer->GetObject().SetLocalScale({s, 1.0f, 1.0f});
    Mirror(ShootObject, s);
    Mirror(SleepObject, s);
    Show(ShootObject, false);
    Show(SleepObject, false);
    if (spriteRenderer) spriteRenderer->GetObject().SetActive(true);
    InitBubbleFishBlock();
    After(0.5, [](BubbleFish_Block& f) { f.isFlag = false; });
}

void BubbleFish_Block::SetState() {
    // A fish already charged skips this, so it isn't booked twice. If the goal needs 10, with 6 on
    // the board and 4 booked, the fish stays uncharged; with 3 booked, a fish of index 1 adds 2
    // and makes it 5.
    if (GoalManagerLink::hasBubbleCollect && !isReadyToShot) {
        if (GameManagerLink::GetBubbleCount() + GameManagerLink::makeBubbleCount >=
            GoalManagerLink::bubbleCollectCount) {
            GameManagerLink::needToBubbleFishSleep = true;
            return;
        }
        GameManagerLink::makeBubbleCount += ShotSize();
    }
    if (isFlag) return;
    HexaObject* block = Block();
    if (!block) return;
    block->InitBlock();
    isFlag = true;
    isReadyToShot = true;
    ImageManager::Set(spriteRenderer.Get(), "BubbleFishImage", 1);
    After(0.5, [](BubbleFish_Block& f) {
        f.isFlag = false;
        if (HexaObject* b = f.Block()) b->isDeleting = false;
    });
}

void BubbleFish_Block::ShootBubble() {
    ImageManager::Set(spriteRenderer.Get(), "BubbleFishImage", 0);
    isReadyToShot = false;
    // The size is read before the doubling is cleared: index 1 shoots 2 bubbles, or 4 when
    // doubled.
    const int n = ShotSize();
    isTwiceBubble = false;
    if (HexaObject* block = Block()) GameManagerLink::ChangeBubble(n, *block);
}

void BubbleFish_Block::ShootAnimation() {
    eng::StartRoutine(*this, ShootPose(eng::Ref<BubbleFish_Block>(this)));
}

// ShootPose reads asleep_ when its wait ends, so a fish that falls asleep in mid-pose doesn't get
// its waking picture back.
void BubbleFish_Block::SetSleep() {
    asleep_ = true;
    if (spriteRenderer) spriteRenderer->GetObject().SetActive(false);
    Show(SleepObject, true);
    if (HexaObjectAttribute* a = Attribute()) {
        a->obstacleType = ObstacleType::BubbleFish_Sleep;
        a->isObstacle = false;
    }
}

} // namespace game
