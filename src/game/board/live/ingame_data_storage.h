#pragma once
// The state of the level being played: the record, the observable moves left with the start's
// move balancing, coins earned, the counts the level-end message reports and the play-log rows.
// One lives in each level scene.
#include "engine/scene/object.h"
#include "engine/scene/reactive.h"
#include "engine/scene/static.h"
#include "game/board/level/level_data.h"
#include "game/board/state/game_define.h"
#include "game/board/state/level_state.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What a level ended with; nothing fills it.
struct LevelResultData {
    bool isSuccess = false;
    int level = 0, score = 0, move = 0, addMove = 0;
    int item1 = 0, item2 = 0, item3 = 0, item4 = 0, item5 = 0;
    int resultReason = 0;
    bool isQuestTest = false;
};

class IngameDataStorage : public eng::Component {
public:
    static IngameDataStorage* Instance() { return instance_.Get(); }

    std::optional<LevelData> loadedLevelData;
    int currentGameModeID = GameDefine::TILE_MODE;
    // Observers hear each change at once, and a new one hears the current value.
    eng::Observable<int> moveCount{0};
    int totalCoin = 0;
    int addMove3 = 0, addMove5 = 0;
    int ingameItem1 = 0, ingameItem2 = 0, ingameItem3 = 0, ingameItem4 = 0;
    std::vector<IngamePlayDataBigQuery> bigQueriesDatas;
    std::map<std::string, int> goalBlocks;   // an older goal model; nothing fills it
    std::map<std::string, int> collectGoals; // from goalBlocks at the start
    std::vector<std::string> goalCodes;
    std::array<int, 3> UseStartItems{};
    int moveCountBeforeFinale = 0;
    LevelResultData levelResultData;
    int bringDownMaxCount = 0;
    static inline eng::Static<bool> IS_ALREADY_SUCCESS{false};

    // Takes the record the lobby chose, stamps its start, sets the moves and balances them.
    void LevelStart();
    void SaveBigqueryData(int action);
    void SaveBigqueryData(BIGQUERY_ACTION action) { SaveBigqueryData(static_cast<int>(action)); }
    const std::vector<IngamePlayDataBigQuery>& BigQueriesDatas() const { return bigQueriesDatas; }
    int GetCurrentGoalRemainCount() const;

    bool IsSpashMode() const { return currentGameModeID == GameDefine::SPLASH_MODE; }
    bool IsTileMode() const { return currentGameModeID == GameDefine::TILE_MODE; }
    bool IsBringDownMode() const { return currentGameModeID == GameDefine::BRING_DOWN_MODE; }
    bool IsCollectMode() const { return currentGameModeID == GameDefine::COLLECT_MODE; }

protected:
    void OnCreated() override { instance_ = this; }

private:
    static inline eng::Static<eng::Ref<IngameDataStorage>> instance_;
};

// The lobby's choice for the next level; lives for the whole process.
QuillmereGlobalDataStorage& LobbyToLevel();

} // namespace game
