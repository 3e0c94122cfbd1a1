// The puzzle scene's match manager, wired to the timeline, the swap, the level flow and the
// services of its other neighbours.
#include "game/framework/sound/audio_manager.h"
#include "game/match/match_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"

namespace game {

// Needs a MatchManager in the scene when it runs; without one it returns and nothing is wired. The
// hooks themselves look up their neighbours at each call, so a manager that appears, goes or is
// replaced later needs no rewiring, and an absent one turns the call into a no-op or a default
// value.
void WireMatchServices() {
    MatchManager* match = InScene<MatchManager>();
    if (!match) return;
    MatchServices& m = match->services;
    m.board = []() -> const BoardView* {
        TurnServices& s = Turn();
        return s.board ? s.board() : nullptr;
    };
    // The phase crosses this border as a plain int, in both directions. The enum's numbers are
    // therefore part of the contract with the match manager, and renumbering them changes what it
    // reads and sets.
    m.currentPhase = [] { return static_cast<int>(TimelineManager::Phase()); };
    m.setPhase = [](int phase) { TimelineManager::Set(static_cast<EventType>(phase)); };
    m.swipeDirection = [] {
        MoveManager* moves = InScene<MoveManager>();
        return moves ? moves->swipeDirection : PositionType::Top;
    };
    m.moveCount = [] {
        if (MoveManager* moves = InScene<MoveManager>()) moves->MoveCount();
    };
    m.revertSwapBlock = [] {
        if (MoveManager* moves = InScene<MoveManager>()) moves->RevertSwapBlock();
    };
    m.initGames = [] {
        if (GameManager* flow = InScene<GameManager>()) flow->initGames();
    };
    m.resetHintList = [] {
        // The hint hook is tested directly, without HasHook. The idle and effect resets below run
        // whether or not it is set.
        TurnServices& s = Turn();
        if (s.resetHintList) s.resetHintList();
        if (GameManager* flow = InScene<GameManager>()) {
            flow->resetJackIdle();
            flow->resetPogoFX();
        }
    };
    m.destroyBlocks = [](std::vector<MatchBlock>& blocks, std::vector<Data_SpecialMatch> results,
                         bool isAround) {
        TurnServices& s = Turn();
        std::vector<DataPos> cells;
        // Null entries are dropped and each block is reduced to its cell. The list may end up
        // empty, and the hook is still called with the results unchanged.
        for (MatchBlock b : blocks)
            if (b) cells.push_back({b->x, b->y});
        if (HasHook(bool(s.destroyBlocks), "destroyBlocks"))
            s.destroyBlocks(std::move(cells), std::move(results), isAround, std::nullopt);
    };
    m.checkSpecial = [] {
        TurnServices& s = Turn();
        if (HasHook(bool(s.checkSpecial), "checkSpecial")) s.checkSpecial();
    };
    m.checkRainBowMatch = [] {
        TurnServices& s = Turn();
        if (HasHook(bool(s.checkRainBowMatch), "checkRainBowMatch")) s.checkRainBowMatch();
    };
    m.playEffect = [](std::string_view id) { AudioManager::PlayEffect(id); };
}

} // namespace game
