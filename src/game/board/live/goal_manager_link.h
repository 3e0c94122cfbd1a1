#pragma once
// What the board's cells ask of the goals: a removed or hit piece offered to the goal slots, a
// cleared paper tile, the arrival of a goal object that flew by itself, and the counts the fly
// block aims by. Each call goes to the puzzle scene's GoalManager; with none in the scene it
// does nothing (a cell test may put its own recorder in a slot instead). The flags are the
// goal model's, kept here because the board reads them as it plays.
#include "engine/scene/hook.h"
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "engine/time/tween_ease.h"
#include "game/board/cells/cell_kinds.h"

#include <functional>

namespace game {

class HexaObject;
class TileObject;

struct GoalManagerLink {
    // Recorders a test may set; when set they take the call instead of the GoalManager.
    static inline eng::Hook<void(BlockType, ColorType, ObstacleType, HexaObject*)> collectCheck{
        "GoalManagerLink::collectCheck"};
    static inline eng::Hook<void(TileObject&, int color)> checkSandTile{"GoalManagerLink::checkSandTile"};
    static inline eng::Hook<void()> changeGoalTextForJack{"GoalManagerLink::changeGoalTextForJack"};
    static inline eng::Hook<void()> changeGoalTextForPockeBall{"GoalManagerLink::changeGoalTextForPockeBall"};
    static inline eng::Hook<void()> changeGoalTextForTopSpin{"GoalManagerLink::changeGoalTextForTopSpin"};
    static inline eng::Hook<int(int goalIndex)> remainCount{"GoalManagerLink::remainCount"};
    static inline eng::Hook<int()> sandTileCount{"GoalManagerLink::sandTileCount"};

    // Written by GoalManager.Init and its counting.
    static inline eng::Static<bool> hasJackCollect{false};
    static inline eng::Static<bool> hasBubbleCollect{false};
    static inline eng::Static<int> bubbleCollectCount{0}; // bubbles the bubble goal still needs
    // The goal flights' vertical ease; the bubble flight uses it too.
    static inline eng::Static<eng::Curve> anim1;

    // The remaining count of goal k of the level's goal list as its own slot holds it (paper
    // slots come first in tile mode); with no goal model, the goal's count as decoded.
    static int RemainCount(int goalIndex);
    // Paper tiles on the live board.
    static int GetSandTileCount();
    static void CollectCheck(BlockType blockType, ColorType color, ObstacleType obstacle, HexaObject* block);
    // One paper level of the tile went; colour 0 for white paper.
    static void CheckSandTile(TileObject& tile, int color);
    static void ChangeGoalTextForJack();
    static void ChangeGoalTextForPockeBall();
    static void ChangeGoalTextForTopSpin();
};

} // namespace game
