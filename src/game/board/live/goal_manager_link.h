#pragma once
// TODO(8): what the board's cells ask of the goal model. The goals neighbour fills these slots
// (GoalManager.CollectCheck, CheckSandTile, the shown-count updates of flying pieces) and sets
// the fields when it builds the level's goals. An empty slot does nothing.
#include "engine/scene/object.h"
#include "engine/time/tween_ease.h"
#include "game/board/cells/cell_kinds.h"

#include <functional>

namespace game {

class HexaObject;
class TileObject;

struct GoalManagerLink {
    // A removed or hit piece offered to the goals.
    static inline std::function<void(BlockType, ColorType, ObstacleType, HexaObject*)> collectCheck;
    // One paper level of the tile went; colour 0 for white paper.
    static inline std::function<void(TileObject&, int color)> checkSandTile;
    static inline std::function<void()> changeGoalTextForJack, changeGoalTextForPockeBall,
        changeGoalTextForTopSpin;

    static inline bool hasJackCollect = false;
    static inline bool hasBubbleCollect = false;
    static inline int bubbleCollectCount = 0; // bubbles the bubble goal still needs
    // The goal flights' vertical ease; the bubble flight uses it too.
    static inline eng::Curve anim1;

    // The remaining count of goal k of the level's goal list as the display holds it (its own
    // slot, also when paper slots come first); none: the goal's count as decoded.
    static inline std::function<int(int goalIndex)> remainCount;
    // Paper tiles left on the live board; none: counted on the board.
    static inline std::function<int()> sandTileCount;

    static int RemainCount(int goalIndex);
    static int GetSandTileCount();
    static void CollectCheck(BlockType blockType, ColorType color, ObstacleType obstacle, HexaObject* block);
    static void CheckSandTile(TileObject& tile, int color);
    static void ChangeGoalTextForJack();
    static void ChangeGoalTextForPockeBall();
    static void ChangeGoalTextForTopSpin();
};

} // namespace game
