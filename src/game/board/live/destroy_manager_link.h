#pragma once
// The destruction service as the cells call it: each call goes to the puzzle scene's
// DestroyManager (made on first use where a scene has none, as in the cell tests).
namespace game {

class HexaObject;

struct DestroyManagerLink {
    // Removes a block at once: goal credit, the paper under it, its look reset, back to its pool
    // with its crush effect, off the board.
    static void DeleteImmediately(HexaObject& block);
    // Removes a block at once without goal credit (a random box becomes a plain block first).
    static void DeleteImmediately1(HexaObject& block);
    // A copy of the block's picture flies into the special made from its shape.
    static void ShowSpecialEffectMatch(HexaObject& source, HexaObject& special);
    // The new special leaves the removal queue: a pooled object may be one still queued.
    static void LeaveDeleteList(HexaObject& block);
    // Back to the game-block pool and off the board; the colour crush effect when asked.
    static void ShowDestroyEffectAndDespawnBlock(HexaObject& block, bool isEffect);
    // One destruction hit on a cell's block, dispatched to its layer or obstacle.
    static void DestroyBlock(HexaObject* block);
    // The removal queue holds the block (false while there is no destruction manager).
    static bool InDeleteList(const HexaObject& block);
};

} // namespace game
