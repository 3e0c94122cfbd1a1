#pragma once
// The greedy player: every swap the board allows is tried in the board data, scored by what it
// would make at once (special pairs and specials first, then goal progress, then size), and
// the best one is played. Ties go to the first in board order, so a seed replays.
#include "game/board/geometry/object_utils.h"

#include <optional>

namespace playtest {

struct SwapChoice {
    game::DataPos from{0, 0};
    game::DataPos to{0, 0};
    int score = 0;
};

// The best swap on the live board, or none when no swap makes anything.
std::optional<SwapChoice> ChooseSwap();

// The first swap the board would take at all (swappable neighbours, no fence between them),
// for a board where the greedy search finds nothing but the game still waits for input.
std::optional<SwapChoice> AnySwap();

} // namespace playtest
