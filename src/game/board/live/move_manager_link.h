#pragma once
// TODO(4): the moves left as the move counter holds them (MoveManager.moveCount).
namespace game {

struct MoveManagerLink {
    static inline int moveCount = 0;
};

} // namespace game
