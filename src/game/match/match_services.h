#pragma once
// What the matcher asks of its neighbours: the live board, the turn's phase, the swap, the
// settle decision, the hints, destruction, the combination effects and the sound. The puzzle
// scene fills these when it places the match manager; tests fill them with fakes. A hook
// left empty is reported as an error when the matcher needs it.
#include "engine/scene/hook.h"
#include "game/board/geometry/board_view.h"
#include "game/board/geometry/object_utils.h"
#include "game/match/data_special_match.h"

#include <functional>
#include <string_view>
#include <vector>

namespace game {

// The phases the matcher reads and sets, in the timeline's numbering.
enum class MatchPhase : int {
    None = 0,
    ReadyInput = 6,
    Swap_End = 8,
    RainBow_SwapEnd = 10,
    Special_SwapEnd = 11,
    CheckMatch_Start = 12,
    CheckMatch_End = 13,
    Sap_End = 15,
    MatchMiss_Start = 16,
    MatchMiss_End = 17,
    Destroy_End = 19,
    MakingSpecialBlock_End = 21,
    Drop_End = 23,
};

struct MatchServices {
    // The live board; none while no board is built (every check then finds nothing).
    eng::Hook<const BoardView*()> board{"MatchServices::board"};

    // The timeline: the phase held now, and the one way to change it.
    eng::Hook<int()> currentPhase{"MatchServices::currentPhase"};
    eng::Hook<void(int)> setPhase{"MatchServices::setPhase"};

    // The swap: the direction of the last player swap (dragged block's start cell to its
    // target), spending one move, and swapping the two blocks back (ends in MatchMiss_End).
    eng::Hook<PositionType()> swipeDirection{"MatchServices::swipeDirection"};
    eng::Hook<void()> moveCount{"MatchServices::moveCount"};
    eng::Hook<void()> revertSwapBlock{"MatchServices::revertSwapBlock"};

    // The settle decision after a drop check that found nothing.
    eng::Hook<void()> initGames{"MatchServices::initGames"};
    // Forget the idle hint: the board is about to change.
    eng::Hook<void()> resetHintList{"MatchServices::resetHintList"};

    // Destruction of a match (no pogo block from here). It works on `blocks` itself, which is
    // the manager's match list, and takes `results`, the specials to make, one per record.
    eng::Hook<void(std::vector<MatchBlock>& blocks, std::vector<Data_SpecialMatch> results, bool isAround)>
        destroyBlocks{"MatchServices::destroyBlocks"};

    // The combination effects: two specials swapped, and a UFO swapped with a block.
    eng::Hook<void()> checkSpecial{"MatchServices::checkSpecial"};
    eng::Hook<void()> checkRainBowMatch{"MatchServices::checkRainBowMatch"};

    // A one-shot sound effect by id.
    eng::Hook<void(std::string_view soundId)> playEffect{"MatchServices::playEffect"};
};

} // namespace game
