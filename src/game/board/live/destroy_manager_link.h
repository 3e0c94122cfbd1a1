#pragma once
// TODO(6): the destruction service as the cells call it (DestroyManager). The defaults do the
// board's side of each call; the destruction neighbour replaces the slots with its own.
#include "engine/scene/lifetime.h"

#include <functional>
#include <vector>

namespace game {

class HexaObject;

struct DestroyManagerLink {
    static inline std::vector<eng::Ref<HexaObject>> deleteList; // gathered for removal

    // Removes a block at once: goal credit, the paper under it, its look reset, back to its pool
    // with its crush effect, off the board.
    static inline std::function<void(HexaObject&)> deleteImmediately;
    // Back to the game-block pool and off the board; the colour crush effect when asked.
    static inline std::function<void(HexaObject&, bool isEffect)> showDestroyEffectAndDespawnBlock;
    // One destruction hit on a cell's block, dispatched to its layer or obstacle.
    static inline std::function<void(HexaObject*)> destroyBlock;

    static void DeleteImmediately(HexaObject& block);
    static void ShowDestroyEffectAndDespawnBlock(HexaObject& block, bool isEffect);
    static void DestroyBlock(HexaObject* block);
    static bool InDeleteList(const HexaObject& block);

    // The board's own versions, which the slots hold until replaced.
    static void DefaultDeleteImmediately(HexaObject& block);
    static void DefaultShowDestroyEffectAndDespawnBlock(HexaObject& block, bool isEffect);
    static void DefaultDestroyBlock(HexaObject* block);
    // The paper under a destroyed block takes its hit (once skipped when isRemoveTile is off).
    static void CheckTileObject(HexaObject& block);
};

} // namespace game
