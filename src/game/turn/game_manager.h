#pragma once
// The level flow: it sets a level's board up, makes the settle decision each time the board
// has come to rest (input, a shuffle, the success path, the continue offer or the failure),
// and runs the short routines that lead from a level's end into the result flow. The same
// class spends the start boosters, drives the pogo stick, moves the bunnies, lets the bubble
// fish shoot, plays the jack's idle bounce and moves the boards of a level's sub-levels.
#include "engine/scene/ref_slot.h"
#include "engine/time/routine.h"
#include "engine/time/tween_ease.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/level/level_records.h"
#include "game/framework/log.h"
#include "game/framework/singleton.h"
#include "game/turn/timeline_manager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct LevelData;

class GameManager final : public Singleton<GameManager> {
public:
    enum class BoosterType {
        BOOMERANG = 0,
        ROCKET = 1,
        TNT = 2,
        TURTLE = 3,
        UF0 = 4,
        MOVE3 = 5,
        MOVE1 = 6,
        MAX = 7
    };

    static constexpr const char* kGameEffectPool = "PoolManager_GameEffect";
    // World units a second of a start booster's flying icon.
    static constexpr float kBoosterIconSpeed = 10.0f;
    static constexpr const char* kGameBlockPool = "PoolManager_GameBlock";
    static constexpr float kSubBoardWidth = 13.0f;
    // How long a won board waits for its goal texts to empty before it is moved on regardless.
    static constexpr float kSuccessPollLimit = 5.0f;

    // --- level state ---------------------------------------------------------------------------
    bool isFirstCheck = false;
    int ComboCount = 0;
    std::vector<DataPos> PocketList;
    int poketIndex = 0;
    int showedSubLevelCount = 0;
    bool isLevelClear = false;
    // The level's is_drop flag: the board starts with empty cells that the refill fills.
    bool isStartDropBlock = false;
    int bunnyOneMoveProba = 50, bunnyTwoMoveProba = 50;
    bool isShow = true, isShowPogo = true;
    int finaleCount1 = 5, finaleCount2 = 10, finaleCount3 = 15, finaleCount4 = 20;
    int item1Cnt = 0, item2Cnt = 0, item3Cnt = 0, item4Cnt = 0, item5Cnt = 0, addMoveCnt = 0,
        resultReasonId = 0;

    // --- scene parts --------------------------------------------------------------------------
    eng::RefSlot<eng::Object> BlocksObject{"GameManager::BlocksObject"};
    eng::RefSlot<eng::Object> TilesObject{"GameManager::TilesObject"};
    std::vector<eng::Ref<eng::Object>> SubBlocks, SubTiles;
    eng::Curve anim; // the sub-level slide
    eng::RefSlot<eng::Object> fxPivot{"GameManager::fxPivot"};

    // --- start boosters -------------------------------------------------------------------------
    std::array<int, 7> waitingBoosters{};
    bool nowSpawning = false;
    eng::Ref<eng::Object> fx;
    bool isFirstSpawnTime = true;

    // --- pogo -----------------------------------------------------------------------------------
    std::vector<DataPos> PogoTileList;
    std::optional<DataPos> PogoEndTile;
    std::optional<DataPos> pogoObject, pogoGoalObject; // the stick's and the goal's cells
    int pogoCurrentIdx = 0;
    std::vector<DataPos> pogoMoveAbleList;
    std::vector<DataPos> matchList;
    bool isPogoClear = false, isPogoMove = false;
    float HINT_TIME_POGO = 0.0f;

    // --- jack idle ------------------------------------------------------------------------------
    float HINT_TIME = 0.0f;

    // --- board set-up and the settle decision ---------------------------------------------------
    void GameStart(const std::vector<BlockDataObject>& blocks, const std::vector<TileDataObject>& tiles,
                   const std::string& dropRate, const std::optional<std::string>& randomData,
                   const std::optional<std::string>& fenceData);
    void initGames();
    bool isDropBlock() const;
    void SettingMode();
    void SetPoketIndex();
    void InitTile();
    bool CheckIsText() const;
    void SuccessProcess();
    void SetBackHideFX();
    void BtnPause();
    void GameOptionQuit();
    // A continue's shuffle failed at once: the poll saw no change, so the failure is started here.
    void ShuffleFailedDuringContinue();
    bool IsSuccessPolling() const { return successPolling_; }
    bool IsMovingLevel() const { return movingLevel_; }

    // --- start boosters -------------------------------------------------------------------------
    void InitBooster();
    void InitStartItems();
    bool IsBoosterQueued() const;
    BoosterType GetTopBoosteType() const;
    void CheckingBoostItems();
    void CheckAdd3MoveByAD();
    void ChangeWildBlock(DataPos cell);
    void ChangeTrutleBlock(DataPos cell);
    void ChangeTNTBlock(DataPos cell);
    void ChangeRocketBlock(DataPos cell);
    void ChangeBoomerangBlock(DataPos cell);

    // --- bunnies and bubble fish ----------------------------------------------------------------
    void CheckBunnyMove();
    void CheckBubbleFish();
    void SleepBubbleFishBlock();

    // --- pogo -----------------------------------------------------------------------------------
    void SettingPogoTile();
    // Keeps the direction code on the tile and gives it the path picture of its pair of codes.
    void SetPogoTileImage(DataPos tile, int beforIdx, int AfterIdx);
    void CheckPogoStick();
    void MoveAnimationPogo(bool isFirst);
    void MoveLastPosition();
    void ShowPogoLoad();
    void ShowBallRoadFX(float deltaSeconds);
    void resetPogoFX();
    // The path length and the steps the stick has taken along it.
    int pogoTileCount() const { return static_cast<int>(PogoTileList.size()); }
    int pogoMoveCount() const { return std::min(pogoCurrentIdx, pogoTileCount()); }
    // Destruction re-creates the stick in the cell of the last landed block.
    void SetPogoObject(DataPos cell) { pogoObject = cell; }

    // --- idle -----------------------------------------------------------------------------------
    void ShowJackIdle(float deltaSeconds);
    void resetJackIdle();

    // --- sub-levels -----------------------------------------------------------------------------
    // The move to sub-board idx; `records` are the level's sub-level records.
    eng::Routine MoveLevel(int idx);
    // The board container blocks made now belong to.
    eng::Object* ShownBlocksContainer() const;
    // Shows or hides board `board`'s two containers (0 the main board, k the sub-board k - 1).
    // Boards at rest one slot away would peek in at the edges of a wide screen, so only the live
    // board and the boards sliding are shown; tweens on a hidden board keep running.
    void ShowBoard(int board, bool shown);

    // Runs after MatchManager's poll and before the refill's.
    int UpdateOrder() const override { return -30; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void ReadyInputWork();
    void MoveTest();
    void StartSuccessPoll();
    void StartNoMoreMatch();
    eng::Routine SuccessProcessRoutine();
    eng::Routine ShowClearPopup();
    eng::Routine ShowContinuePopup();
    eng::Routine ShowNoMoreMatch();
    eng::Routine DoSpawn();
    eng::Routine ShowLoadEffect();
    eng::Routine PogoHop(bool isFirst);
    eng::Routine PogoFinish();
    void LaunchBooster(DataPos cell, BoosterType kind);
    void ArriveBooster(DataPos cell, eng::Ref<eng::Object> block, BoosterType kind);
    void Convert(DataPos cell, BoosterType kind);
    bool IsPogoMode() const;

    PhasePoll poll_;
    bool successPolling_ = false;
    bool movingLevel_ = false;
    TLog log_{"GameManager"};
};

} // namespace game
