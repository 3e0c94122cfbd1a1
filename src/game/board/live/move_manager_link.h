#pragma once
// The moves left as the cells read them (the boomerang aims by them).
namespace game {

struct MoveManagerLink {
    // The scene's move counter (MoveManager.moveCount); 0 with none.
    static int MoveCount();
};

} // namespace game
