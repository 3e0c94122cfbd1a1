// The destruction pass, the removal of one block and the end of a wave.
#include "game/destroy/destroy_manager.h"

#include "engine/scene/pool.h"
#include "engine/time/timer.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/obstacles/bubble_fish_block.h"
#include "game/board/obstacles/cushion_block.h"
#include "game/board/obstacles/jandi_block.h"
#include "game/board/obstacles/lego_block.h"
#include "game/board/obstacles/pierot_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/board/tile/tile_object.h"
#include "game/match/match_manager.h"
#include "game/turn/timeline_manager.h"

#include <algorithm>

namespace game {

namespace {

void SetPhase(EventType phase) { TimelineManager::Set(phase); }

// A PocketBall whose Pocket_Block piece is absent counts as waiting too, just like one whose piece
// is inactive.
bool IsWaitingPocketBall(const HexaObject& b) {
    if (b.hexaObjectAttribute.obstacleType != ObstacleType::PocketBall) return false;
    const auto* ball = b.Get<Pocket_Block>();
    return !ball || !ball->isActive;
}

// The cover matters: a waiting ball under rope, slime or a bubble does not match, so it stays in
// the queue and DestroyBlock can take the layer off it.
bool IsUncoveredWaitingBall(const HexaObject& b) {
    return IsUncovered(b.hexaObjectAttribute.obstacleLayerType) && IsWaitingPocketBall(b);
}

// Keeps the local x and y, depth 0.
void BackToDepthZero(HexaObject& b) {
    if (!b.IsAlive()) return;
    glm::vec3 p = b.GetObject().LocalPosition();
    b.GetObject().SetLocalPosition({p.x, p.y, 0.0f});
}

// Run before the filters of a pass, because their predicates dereference each entry without a
// check.
void DropNulls(BlockList& list) {
    std::erase_if(list, [](const eng::Ref<HexaObject>& r) { return !r; });
}

} // namespace

// A null block is never held. Without that test it would compare equal to an empty reference in
// the list.
bool Holds(const BlockList& list, const HexaObject* block) {
    return block && std::any_of(list.begin(), list.end(),
                                [block](const eng::Ref<HexaObject>& r) { return r.Get() == block; });
}

// At most one entry goes, so a block listed twice keeps its later entry.
void RemoveFirst(BlockList& list, const HexaObject* block) {
    auto it = std::find_if(list.begin(), list.end(),
                           [block](const eng::Ref<HexaObject>& r) { return r.Get() == block; });
    if (it != list.end()) list.erase(it);
}

// Callers must test the result, since a block without one of these seven colours has no counter to
// raise.
int* DestroyQuests::ForColor(ColorType color) {
    switch (color) {
    case ColorType::Red:
        return &quest_red_block_remove;
    case ColorType::Orange:
        return &quest_orange_block_remove;
    case ColorType::Yellow:
        return &quest_yellow_block_remove;
    case ColorType::Green:
        return &quest_green_block_remove;
    case ColorType::Blue:
        return &quest_blue_block_remove;
    case ColorType::Purple:
        return &quest_purple_block_remove;
    case ColorType::Pink:
        return &quest_pink_block_remove;
    default:
        return nullptr;
    }
}

// --- lifetime -----------------------------------------------------------------------------------

void DestroyManager::OnDestroyed() {
    // The board's blocks go with the scene; nothing held back is handed out again.
    held_.clear();
    Singleton<DestroyManager>::OnDestroyed();
}

void DestroyManager::After(double seconds, std::function<void()> action) {
    eng::Timers::After(seconds, std::move(action), {.owner = this});
}

// Effects still in flight. While this is above zero the queue is not destroyed and the wave cannot
// end.
int DestroyManager::EffectCount() {
    return static_cast<int>(MatchManager::Instance()->effectSpecialList.size());
}

bool DestroyManager::InDeleteList(const HexaObject& block) const { return Holds(_deleteList, &block); }

// The held_ test is needed because a held block has not been given to Pools::Despawn yet, so the
// pool still counts it as spawned.
bool DestroyManager::IsOut(const HexaObject& block) const {
    return block.IsAlive() && eng::Pools::IsSpawned(&block.GetObject()) && !Holds(held_, &block);
}

void DestroyManager::ShowBlocker(bool show) {
    if (BlockBlocker) BlockBlocker->SetActive(show);
}

// A repeated call does nothing: after the first one the block is either back in the pool or in
// held_, and IsOut is false for both.
void DestroyManager::DespawnBlock(HexaObject& block) {
    if (!IsOut(block)) return;
    if (InDeleteList(block)) {
        // Still queued: hidden now, handed back once the queue lets it go.
        block.GetObject().SetActive(false);
        held_.emplace_back(block);
        return;
    }
    eng::Pools::Despawn(&block.GetObject());
}

void DestroyManager::ReleaseHeldBlocks() {
    // The list is moved out first, so that blocks still queued can be pushed back into held_
    // without disturbing the loop.
    BlockList held = std::move(held_);
    held_.clear();
    for (auto& b : held)
        if (b && !InDeleteList(*b)) {
            b->GetObject().SetActive(true); // the pool hides it again; a spawn shows it
            eng::Pools::Despawn(&b->GetObject());
        } else if (b) {
            // Still queued, so it waits for the next release. DestroyingStep empties the queue
            // before it calls this.
            held_.push_back(b);
        }
}

// --- the pass -------------------------------------------------------------------------------------

void DestroyManager::DestoryBlocks_re(BlockList& matchList, std::vector<Data_SpecialMatch>* specialMatchList,
                                      bool isAround, HexaObject* pogoOBject) {
    SetPhase(EventType::Destroy_Start);
    DropNulls(matchList);
    // The pogo start block enters the queue ahead of the matched blocks. If matchList names it as
    // well, the loop below finds it already queued and drops it from the list. Without a pogo
    // block, start blocks are filtered out and never queued here.
    if (pogoOBject) {
        if (!matchList.empty()) matchList.back()->hexaObjectAttribute.isChangePogo = true;
        _deleteList.emplace_back(*pogoOBject);
    } else {
        std::erase_if(matchList, [](const eng::Ref<HexaObject>& b) {
            return b->hexaObjectAttribute.obstacleType == ObstacleType::PogoStick_Start;
        });
    }
    // Pogo end blocks and uncovered waiting balls leave the list before queueing, so a match over
    // them does not remove them.
    std::erase_if(matchList, [](const eng::Ref<HexaObject>& b) {
        return b->hexaObjectAttribute.obstacleType == ObstacleType::PogoStick_End ||
               IsUncoveredWaitingBall(*b);
    });

    // Entries already queued are collected and erased after the loop, as erasing inside it would
    // invalidate the iteration. With an empty queue and the list A, B, A, the loop queues A and B
    // and notes the second A; RemoveFirst then drops the first A, leaving B, A.
    BlockList noted;
    for (auto& b : matchList) {
        if (InDeleteList(*b))
            noted.push_back(b);
        else
            _deleteList.push_back(b);
        // Also set on blocks queued by an earlier pass, so a later match can still make them hit
        // their neighbours.
        if (isAround) b->hexaObjectAttribute.isAround = true;
    }
    for (auto& b : noted)
        RemoveFirst(matchList, b.Get());

    bool launched = false;
    const BlockList entries = matchList; // launches never touch the list, but read it as it was
    for (const auto& b : entries) {
        if (!b) continue;
        const HexaObjectAttribute& a = b->hexaObjectAttribute;
        // A special under a cover is not launched; it stays queued like any other block.
        if (!a.isSpecialBlock || !IsUncovered(a.obstacleLayerType) || !a.isRemoveAble) continue;
        specialblock = b;
        if (GetBlockBySpecialBlock(b.Get())) launched = true;
    }

    if (specialMatchList && !specialMatchList->empty()) {
        const std::size_t n = specialMatchList->size();
        for (std::size_t i = 0; i < n; ++i) {
            std::function<void()> done;
            // Only the last order carries the callback, so completion is reported once per pass:
            // with three orders, the one at index 2.
            if (i + 1 == n) {
                eng::Ref<DestroyManager> self(this);
                done = [self] {
                    if (self) self->OnCompleteMakeSpecialBlock();
                };
            }
            MakeSpecialBlock((*specialMatchList)[i], std::move(done));
        }
    }

    // After a launch the pass stops here. The queue is kept for a later pass, and neither the
    // combo nor the end-of-wave timer is touched.
    if (launched) {
        ShowBlocker(true);
        std::erase_if(_deleteList,
                      [](const eng::Ref<HexaObject>& b) { return !b || IsUncoveredWaitingBall(*b); });
        // Looping over a copy keeps the iteration valid even if a call changes the queue.
        const BlockList queued = _deleteList;
        for (const auto& b : queued)
            if (b) b->SetDeleteBlock();
        return;
    }
    // Nothing was launched now, but an effect from an earlier pass may still be in flight. Then
    // the queue is left as it is and no combo is counted.
    if (EffectCount() == 0) {
        DestroyingStep(true);
        if (services.addCombo) services.addCombo();
    }
    eng::Ref<DestroyManager> self(this);
    // Scheduled even when effects are still running, because EndOfWaveCheck tests for that itself
    // when the timer fires.
    After(deleteSpeed, [self] {
        if (self) self->EndOfWaveCheck();
    });
}

// Destroys the whole queue and resets the state of the pass. _deleteList must stay filled while
// the blocks are destroyed, since DespawnBlock looks there to decide whether to hold a block back,
// and it must be empty before ReleaseHeldBlocks, or the held blocks would be kept again.
void DestroyManager::DestroyingStep(bool withFences) {
    ShowBlocker(false);
    specialblock.Reset(); // the score call it fed does nothing
    FlyExceptList.clear();
    const BlockList queued = _deleteList;
    for (const auto& b : queued) {
        if (!b || IsUncoveredWaitingBall(*b)) continue;
        DestroyBlock(b.Get());
    }
    if (withFences) {
        // Moved out before the loop, so a tile added while it runs stays in the member list for
        // the next step.
        auto tiles = std::move(_fenceDeleteList);
        _fenceDeleteList.clear();
        for (auto& t : tiles)
            if (t) t->SetFenceTile();
    }
    _deleteList.clear();
    // These marks last only as long as the queue. Kept longer, they would make DestroyBlock skip a
    // pooled object that has come back as a new block.
    removedAtOnce_.clear();
    ReleaseHeldBlocks();
}

// Ends the wave unless something is still running. If a pass launches nothing while one effect is
// in flight, its check finds a count of 1 and returns without a retry, so ending the wave is left
// to a check scheduled by a later pass.
void DestroyManager::EndOfWaveCheck() {
    EventType now = TimelineManager::Phase();
    if (now == EventType::SpecialBlockEffect_Start || now == EventType::MakingSpecialBlock_Start ||
        EffectCount() > 0)
        return;
    if (services.endOfWave) services.endOfWave();
    SetPhase(EventType::Destroy_End);
}

// A special block effect that has begun meanwhile keeps its phase; the end of making is not
// written over it.
void DestroyManager::OnCompleteMakeSpecialBlock() {
    if (TimelineManager::Phase() != EventType::SpecialBlockEffect_Start && EffectCount() == 0)
        SetPhase(EventType::MakingSpecialBlock_End);
}

eng::Routine DestroyManager::DestoryBlocks_reByRainBow(std::shared_ptr<BlockList> matchList,
                                                       std::vector<Data_SpecialMatch> specialMatchList,
                                                       bool isAround) {
    // Taken before the first wait, because the manager can be destroyed while the routine is
    // suspended.
    eng::Ref<DestroyManager> self(this);
    SetPhase(EventType::Destroy_Start);
    ShowBlocker(true);
    bool launched = false;
    BlockList& list = *matchList;
    DropNulls(list);
    BlockList noted;
    for (auto& b : list) {
        const ObstacleType o = b->hexaObjectAttribute.obstacleType;
        if (IsUncoveredWaitingBall(*b) || o == ObstacleType::PogoStick_Start ||
            o == ObstacleType::PogoStick_End) {
            b->InitBlock();
            noted.push_back(b);
        }
        if (InDeleteList(*b))
            noted.push_back(b);
        else
            _deleteList.push_back(b);
        if (isAround) b->hexaObjectAttribute.isAround = true;
    }
    for (auto& b : noted)
        RemoveFirst(list, b.Get());

    // Indexed, with the size read anew each round: the list is shared and may change during a
    // wait, which would invalidate an iterator.
    for (std::size_t i = 0; i < matchList->size(); ++i) {
        HexaObject* b = (*matchList)[i].Get();
        if (!b || !self) continue;
        const HexaObjectAttribute& a = b->hexaObjectAttribute;
        if (!a.isSpecialBlock || !IsUncovered(a.obstacleLayerType) || !a.isRemoveAble) continue;
        specialblock = eng::Ref<HexaObject>(*b);
        if (GetBlockBySpecialBlock(b)) launched = true;
        // The wait follows each candidate, whether or not it launched, and the last one too. Three
        // specials start at 0, 0.5 and 1.0 s, and the code after the loop runs at 1.5 s.
        co_await eng::Seconds(0.5f);
        if (!self) co_return;
    }

    const std::size_t n = specialMatchList.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::function<void()> done;
        if (i + 1 == n)
            done = [self] {
                if (self) self->OnCompleteMakeSpecialBlock();
            };
        MakeSpecialBlock(specialMatchList[i], std::move(done));
    }
    // Unlike DestoryBlocks_re, a launch does not end the run here: the combo and the timer below
    // follow in either case.
    if (launched) {
        std::erase_if(_deleteList,
                      [](const eng::Ref<HexaObject>& b) { return !b || IsUncoveredWaitingBall(*b); });
        const BlockList queued = _deleteList;
        for (const auto& b : queued)
            if (b) b->SetDeleteBlock();
    } else if (EffectCount() == 0) {
        // The broken fences' pictures wait for the next destroying step of the pass.
        DestroyingStep(false);
    }
    // Every run counts one combo, also when it only launched.
    if (services.addCombo) services.addCombo();
    After(deleteSpeed, [self] {
        if (self) self->EndOfWaveCheck();
    });
}

// --- one block ------------------------------------------------------------------------------------

void DestroyManager::DestroyBlock(HexaObject* block) {
    // A block flagged or already being deleted is skipped, so a second queue entry for it does no
    // further work.
    if (!block || block->isFlag || block->isDeleting) return;
    // Already removed at once while queued: its credit, tile and hit are taken.
    if (Holds(removedAtOnce_, block)) return;
    block->InitBlock();
    HexaObjectAttribute& a = block->hexaObjectAttribute;
    // Copied by value, so the grass test further down uses the layer as it was before any hit.
    const ObstacleLayerType layer = a.obstacleLayerType;
    // The cover absorbs the hit. The block under it survives, with no goal credit, tile change or
    // hit on its neighbours.
    if (IsRopeLayer(layer) || IsSlimeLayer(layer) || layer == ObstacleLayerType::Bubble) {
        block->SetLayerDelete();
        return;
    }
    if (a.isRemoveAble) {
        block->GotoDelete();
        // A pocket ball runs its own effect in place of the goal check used for other blocks.
        if (a.obstacleType == ObstacleType::PocketBall) {
            if (auto* ball = block->Get<Pocket_Block>()) ball->DeleteEffectPocketBall();
        } else {
            GoalManagerLink::CollectCheck(a.blockType, a.colorType, a.obstacleType, block);
        }
        BackToDepthZero(*block);
        CheckTileObject(*block);
        ShowDestroyEffectAndDespawnBlock(*block, true);
        // The block is still read after its despawn, here and for the random box. That works for a
        // queued block because DespawnBlock only holds it back, so no new block can take over the
        // object yet.
        DeleteBlock_LogicEffect(*block);
        if (a.obstacleType == ObstacleType::RandomBox) {
            ++DestroyQuests::quest_random_remove;
            OpenRandomBox(a.x, a.y, a.colorType);
        }
        return;
    }
    // Obstacles that cannot be removed take the hit as a change of state and stay on the board.
    switch (a.obstacleType) {
    case ObstacleType::Lego:
        if (auto* lego = block->Get<Lego_Block>()) lego->SetState(false);
        break;
    case ObstacleType::TopSpin:
        if (auto* top = block->Get<TopSpinBlock>()) top->SetState();
        break;
    case ObstacleType::Cushion:
        if (auto* cushion = block->Get<Cushion_Block>()) cushion->SetState();
        break;
    case ObstacleType::Pierrot:
        if (auto* jack = block->Get<PierotBlock>()) jack->SetState();
        break;
    case ObstacleType::BubbleFish_L:
    case ObstacleType::BubbleFish_R:
        if (auto* fish = block->Get<BubbleFish_Block>()) fish->SetState();
        break;
    // The pogo start block leaves without effect, goal credit or tile change, and its board data
    // goes with it. It returns early because there is no block left to put back to depth 0.
    case ObstacleType::PogoStick_Start:
        DespawnBlock(*block);
        CreateManagerLink::DeleteBlockData(*block);
        return;
    default:
        // A block that is neither a listed obstacle nor under grass is left wholly untouched, its
        // depth included.
        if (!IsGrassLayer(layer)) return;
        if (auto* grass = block->Get<Jandi_Block>()) grass->SetState();
        break;
    }
    BackToDepthZero(*block);
}

// Passes the removal of a block on to the tile beneath it.
void DestroyManager::CheckTileObject(HexaObject& block) {
    const ObstacleType o = block.hexaObjectAttribute.obstacleType;
    // isRemoveTile set to false spares the tile once: that call only sets it back to true, and the
    // next call reaches the tile. TopSpin, Cushion and Pack spare it every time.
    if (o == ObstacleType::TopSpin || o == ObstacleType::Cushion || o == ObstacleType::Pack ||
        !block.isRemoveTile) {
        block.isRemoveTile = true;
        return;
    }
    TileObject* tile =
        CreateManagerLink::SelectTileData(block.hexaObjectAttribute.x, block.hexaObjectAttribute.y);
    if (!tile || tile->tileObjectAttribute.tileType == TileType::Tile_Normal) return;
    // Set ahead of SetSandTile, so the flag is already in place when the tile is changed.
    if (block.hexaObjectAttribute.blockType == BlockType::Rainbow) tile->isDeleteColor = true;
    tile->SetSandTile(block.deletColorType, block.isDeleteColorTile);
}

// Hits the neighbours of a removed block, but only if a pass marked it isAround. Neighbours change
// state directly and are not queued, so the hit spreads one cell and no further. Nothing is
// remembered between calls: a Lego beside two such blocks gets SetState twice.
void DestroyManager::DeleteBlock_LogicEffect(HexaObject& block) {
    const HexaObjectAttribute& a = block.hexaObjectAttribute;
    if (a.obstacleType == ObstacleType::Lego || !a.isAround) return;
    GlobalDataManager* board = GlobalDataManager::Instance();
    for (DataPos p : board->Utils().GetAroundPositionList(a.x, a.y)) {
        HexaObject* n = board->SelectBlock(p.x, p.y);
        if (!n) continue;
        const HexaObjectAttribute& na = n->hexaObjectAttribute;
        // Tested first, so slime shields what it covers: a Lego under slime loses the slime on
        // this hit and keeps its own state until another one.
        if (IsSlimeLayer(na.obstacleLayerType)) {
            n->SetLayerDelete();
        } else if (na.obstacleType == ObstacleType::Lego) {
            if (auto* lego = n->Get<Lego_Block>()) lego->SetState(false);
        } else if (na.obstacleType == ObstacleType::TopSpin) {
            if (auto* top = n->Get<TopSpinBlock>()) top->SetState();
        } else if (na.obstacleType == ObstacleType::Pierrot) {
            if (auto* jack = n->Get<PierotBlock>()) jack->SetState();
        } else if (na.obstacleType == ObstacleType::Cushion) {
            if (auto* cushion = n->Get<Cushion_Block>()) cushion->SetState();
        } else if (IsGrassLayer(na.obstacleLayerType)) {
            if (auto* grass = n->Get<Jandi_Block>()) grass->SetState();
        } else if (na.obstacleType == ObstacleType::BubbleFish_L ||
                   na.obstacleType == ObstacleType::BubbleFish_R) {
            if (auto* fish = n->Get<BubbleFish_Block>()) fish->SetState();
        }
    }
}

// Removes a block outside the destroying step, with goal credit and tile change, but without
// hitting neighbours or opening a random box.
void DestroyManager::DeleteImmediately(HexaObject& block) {
    // Only a queued block needs the mark: DestroyBlock will meet it again later and must not
    // credit it or hit its tile twice.
    if (InDeleteList(block) && !Holds(removedAtOnce_, &block)) removedAtOnce_.emplace_back(block);
    const HexaObjectAttribute a = block.hexaObjectAttribute;
    if (a.obstacleType == ObstacleType::PocketBall) {
        if (auto* ball = block.Get<Pocket_Block>()) ball->DeleteEffectPocketBall();
    } else {
        GoalManagerLink::CollectCheck(a.blockType, a.colorType, a.obstacleType, &block);
    }
    CheckTileObject(block);
    block.InitBlock();
    ShowDestroyEffectAndDespawnBlock(block, true);
}

// Removal with no goal credit and no tile change.
void DestroyManager::DeleteImmediately1(HexaObject& block) {
    HexaObjectAttribute& a = block.hexaObjectAttribute;
    // The box becomes a plain block before the effect step reads it. It is not opened, and
    // quest_random_remove does not rise.
    if (a.obstacleType == ObstacleType::RandomBox) {
        a.obstacleType = ObstacleType::None;
        a.blockType = BlockType::Normal;
    }
    block.InitBlock();
    ShowDestroyEffectAndDespawnBlock(block, true);
}

} // namespace game
