#pragma once
// The per-level storage of the puzzle scene: the moves left as the screens observe them, the
// level record played, the clear coins and the level's play log. It goes with the scene.
#include "engine/scene/reactive.h"
#include "game/board/state/level_state.h"
#include "game/framework/singleton.h"

#include <memory>
#include <vector>

namespace game {

class IngameDataStorage final : public Singleton<IngameDataStorage> {
public:
    eng::Observable<int> moveCount{0};
    std::shared_ptr<LevelData> loadedLevelData;
    int totalCoin = 0;
    // The level's play-log rows, in order; the level-end message sends them.
    std::vector<IngamePlayDataBigQuery> playLog;

    // Appends one row: level, player, UTC date and session, moves left and the action.
    // TODO(issue 7): the goal codes and their remaining counts come with the goal model.
    void SaveBigqueryData(BIGQUERY_ACTION action);
};

// What the lobby leaves for the next level; process-wide, reset with the world.
// TODO(issue 10): the lobby owns this store; it lives here until the lobby lands.
QuillmereGlobalDataStorage& QuillmereStore();

} // namespace game
