/*
 * Passes the board's goal calls on in a fixed order: a recorder set in the slot takes the call,
 * otherwise the scene's GoalManager does. With neither, the notifications do nothing, while the
 * two count queries work out an answer from the level's goal list or the live tiles.
 */
#include "game/board/live/goal_manager_link.h"

#include "game/board/level/level_records.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/goals/goal_manager.h"

namespace game {

namespace {

// The scene's goal model, never made on demand.
GoalManager* Goals() {
    // Instance() is reached only once a manager is known to exist, either registered already or
    // found active in the scene. Asking for a goal count therefore can't bring a goal model into a
    // scene that has none.
    return GoalManager::HasInstance() || eng::World::FindActive<GoalManager>() ? GoalManager::Instance()
                                                                               : nullptr;
}

} // namespace

void GoalManagerLink::CollectCheck(BlockType blockType, ColorType color, ObstacleType obstacle,
                                   HexaObject* block) {
    if (collectCheck) return collectCheck(blockType, color, obstacle, block);
    if (GoalManager* goals = Goals()) goals->CollectCheck(blockType, color, obstacle, block);
}

int GoalManagerLink::RemainCount(int goalIndex) {
    if (remainCount) return remainCount(goalIndex);
    if (GoalManager* goals = Goals()) return goals->RemainCount(goalIndex);
    const auto& list = GameGlobalData::collectList;
    // An index outside the list or an empty goal entry counts as nothing left. With three goals,
    // index 3 gives 0.
    if (goalIndex < 0 || goalIndex >= static_cast<int>(list.size()) ||
        !list[static_cast<std::size_t>(goalIndex)])
        return 0;
    return list[static_cast<std::size_t>(goalIndex)]->collectCount;
}

int GoalManagerLink::GetSandTileCount() {
    if (sandTileCount) return sandTileCount();
    // The flag is saved before the count and put back after it, so callers can ask at any time
    // without altering how the model treats paper.
    if (GoalManager* goals = Goals()) {
        // The census also marks colour paper; a query must not change the goal model.
        bool colour = goals->isColorTile;
        int n = goals->GetSandTileCount();
        goals->isColorTile = colour;
        return n;
    }
    // Without a goal model the live tiles are counted directly. Each matching tile adds one
    // whatever its paper level, and the two pogo sand types are left out although they may pass
    // the paper test. Entries whose tile is gone are skipped.
    int count = 0;
    GlobalDataManager::Instance()->TileDataList.ForEach([&count](const eng::Ref<TileObject>& tile) {
        if (tile && IsPaperTile(tile->tileObjectAttribute.tileType) &&
            tile->tileObjectAttribute.tileType != TileType::Pogo_Tile_Sand_level1 &&
            tile->tileObjectAttribute.tileType != TileType::Pogo_Tile_Sand_level2)
            ++count;
    });
    return count;
}

void GoalManagerLink::CheckSandTile(TileObject& tile, int color) {
    if (checkSandTile) return checkSandTile(tile, color);
    if (GoalManager* goals = Goals()) goals->CheckSandTile(tile, color);
}

void GoalManagerLink::ChangeGoalTextForJack() {
    if (changeGoalTextForJack) return changeGoalTextForJack();
    if (GoalManager* goals = Goals()) goals->ChangeGoalTextForJack();
}

void GoalManagerLink::ChangeGoalTextForPockeBall() {
    if (changeGoalTextForPockeBall) return changeGoalTextForPockeBall();
    if (GoalManager* goals = Goals()) goals->ChangeGoalTextForPockeBall();
}

void GoalManagerLink::ChangeGoalTextForTopSpin() {
    if (changeGoalTextForTopSpin) return changeGoalTextForTopSpin();
    if (GoalManager* goals = Goals()) goals->ChangeGoalTextForTopSpin();
}

} // namespace game
