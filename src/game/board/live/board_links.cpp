// The board's side of its neighbours' services, until the neighbours take them over.
#include "engine/scene/pool.h"
#include "engine/time/random.h"
#include "game/board/block/block_selectors.h"
#include "game/board/block/hexa_object.h"
#include "game/board/cells/block_template.h"
#include "game/board/level/level_records.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/live/match_manager_link.h"
#include "game/board/live/move_manager_link.h"
#include "game/board/obstacles/bubble_fish_block.h"
#include "game/board/obstacles/cushion_block.h"
#include "game/board/obstacles/jandi_block.h"
#include "game/board/obstacles/lego_block.h"
#include "game/board/obstacles/pierot_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/obstacles/random_box_block.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/match/match_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_rules.h"
#include "game/turn/turn_services.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Removes every entry for the block, and empty references along with them, so the list is tidied
// at each removal.
void EraseRef(std::vector<eng::Ref<HexaObject>>& list, const HexaObject& block) {
    std::erase_if(list, [&](const eng::Ref<HexaObject>& r) { return r == &block || !r; });
}
} // namespace

// A MatchManager in the scene gets the position; the link's own list collects it only when there
// is none.
void MatchManagerLink::AddChangedPosition(int x, int y) {
    if (MatchManager* match = InScene<MatchManager>()) {
        match->AddChangedPosition(x, y);
        return;
    }
    changedPositionList.push_back({x, y});
}

int MoveManagerLink::MoveCount() {
    MoveManager* moves = InScene<MoveManager>();
    // Without a MoveManager in the scene the count reads as 0.
    return moves ? moves->moveCount : 0;
}

// --- turn flow ----------------------------------------------------------------------------------

void GameManagerLink::AddBunny(HexaObject& cell) { BunnyObjects.emplace_back(cell); }
void GameManagerLink::RemoveBunny(const HexaObject& cell) { EraseRef(BunnyObjects, cell); }

// The scene's GameManager does this itself when there is one. The rest is the stand-alone path,
// which works on the link's own index and pocket list.
void GameManagerLink::SetPoketIndex() {
    if (GameManager* flow = InScene<GameManager>()) {
        flow->SetPoketIndex();
        return;
    }
    // The index moves on first, and then the pockets with that modeIndex are switched on. Going
    // from 1 to 2 activates those with modeIndex 2 and leaves the others as they are.
    ++poketIndex;
    for (std::size_t i = 0; i < PocketList.size(); ++i) {
        HexaObject* ball = PocketList[i].Get();
        if (!ball || ball->hexaObjectAttribute.modeIndex != poketIndex) continue;
        if (auto* pocket = ball->Get<Pocket_Block>()) {
            pocket->isActive = true;
            pocket->SetActive();
        }
    }
}

// The game:: prefix reaches the free function. Without it the name would find this member, which
// takes no argument, and the call would not compile.
int GameManagerLink::GetBubbleCount() { return game::GetBubbleCount(*GlobalDataManager::Instance()); }

void GameManagerLink::CheckBubbleFish() {
    // By index, reading the size each step: a shot may put every fish to sleep and empty the list.
    for (std::size_t i = 0; i < BubbleFishObject.size(); ++i) {
        // An entry may be an empty reference, which is skipped and stays in the list.
        HexaObject* fish = BubbleFishObject[i].Get();
        if (!fish) continue;
        if (auto* f = fish->Get<BubbleFish_Block>(); f && f->isReadyToShot) f->ShootBubble();
    }
    // Reset only after the whole pass, so the count keeps its value while the shots are made.
    makeBubbleCount = 0;
}

// Turns up to idx randomly drawn cells into bubbles on behalf of the fish in startBlock. It ends
// early when the candidates run out: with idx 5 and three candidates, at most three cells change.
void GameManagerLink::ChangeBubble(int idx, HexaObject& startBlock) {
    if (idx < 1) return;
    GlobalDataManager* board = GlobalDataManager::Instance();
    // Row by row, so that a draw lands on the same cell as the turn flow's own list.
    std::vector<eng::Ref<HexaObject>> candidates;
    for (DataPos c : GetChanageBubbleAbleBlocks(*board))
        candidates.emplace_back(board->SelectBlock(c.x, c.y));
    // Held as a reference and tested before each use, since changing a cell may affect the fish
    // itself.
    eng::Ref<HexaObject> fish(startBlock);
    for (int i = 0; i < idx && !candidates.empty(); ++i) {
        // With a bubble goal set, the count is taken afresh on each round, so bubbles made earlier
        // in this loop are included. Once the goal is reached, the remaining rounds draw no cell
        // and only put the fish to sleep.
        if (GoalManagerLink::hasBubbleCollect && GetBubbleCount() >= GoalManagerLink::bubbleCollectCount) {
            SleepBubbleFishBlock();
            continue;
        }
        int pick = eng::Random::Range(0, static_cast<int>(candidates.size()));
        eng::Ref<HexaObject> target = candidates[static_cast<std::size_t>(pick)];
        // The drawn entry leaves the list before the change, so a later round cannot draw it
        // again. An empty target still uses up its round.
        candidates.erase(candidates.begin() + pick);
        if (target && fish) target->ChangeBubble(*fish);
        if (fish)
            if (auto* f = fish->Get<BubbleFish_Block>()) f->ShootAnimation();
    }
}

void GameManagerLink::SleepBubbleFishBlock() {
    // The list is moved out before any SetSleep call, so the loop below is unaffected if a fish
    // going to sleep changes BubbleFishObject. The clear is needed because a moved-from vector is
    // not guaranteed to be empty.
    std::vector<eng::Ref<HexaObject>> fish = std::move(BubbleFishObject);
    BubbleFishObject.clear();
    for (auto& f : fish)
        if (f)
            if (auto* b = f->Get<BubbleFish_Block>()) b->SetSleep();
}

void GameManagerLink::CheckBubbleFishSleep() {
    // Reaching the goal's count exactly is enough.
    if (GetBubbleCount() >= GoalManagerLink::bubbleCollectCount) SleepBubbleFishBlock();
}

void GameManagerLink::ResetJackIdle() {
    // Does nothing while no function is set; showPogoLoad below works the same way.
    if (resetJackIdle) resetJackIdle();
}
void GameManagerLink::ShowPogoLoad() {
    if (showPogoLoad) showPogoLoad();
}

} // namespace game
