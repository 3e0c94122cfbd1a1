/*
 * Runs a level's turn cycle through the hooks in TurnServices. OnUpdate polls the timeline once a
 * frame and answers new events: settle the board, open input or show a result. initGames is the
 * settle decision: it starts the opening drop, the success path or a pogo run, opens input, or
 * shuffles. Success slides to the next sub-level or sets GameSuccessEnd; MoveTest sets the failure
 * events. Routines that use the manager after a wait hold a reference to it and test it first.
 */
#include "game/turn/game_manager.h"

#include "game/framework/fx/bezier_move_tween.h"
#include "game/services/options/version_pl.h"

#include "engine/io/text_format.h"
#include "engine/render/label.h"
#include "engine/scene/pool.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"
#include "game/board/geometry/cell_key.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/board/level/level_board.h"
#include "game/board/level/playable_goals.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/fx/bezier_move_tween.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"
#include "game/framework/util/math_util.h"
#include "game/match/match_manager.h"
#include "game/turn/game_play.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_rules.h"
#include "game/turn/turn_services.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {

namespace {

using GGD = GameGlobalData;

// Null when the hook is not set, and the hook itself may give null, so callers test the result.
const BoardView* LiveBoard() {
    TurnServices& s = Turn();
    return HasHook(bool(s.board), "board") ? s.board() : nullptr;
}

eng::Object* BlockObject(DataPos c) {
    TurnServices& s = Turn();
    return HasHook(bool(s.blockObject), "blockObject") ? s.blockObject(c.x, c.y) : nullptr;
}

eng::Pool* EffectPool(const char* name) { return eng::Pools::Require(name); }

// Returns null when the pool or the spawn fails. The scale is reset because a pooled object can
// come back with the scale its last user left on it.
eng::Object* SpawnEffect(const char* pool, std::string_view templateName, eng::Object* parent, glm::vec3 at) {
    eng::Pool* p = EffectPool(pool);
    eng::Object* fx = p ? p->Spawn(templateName, parent, at) : nullptr;
    if (fx) fx->SetLocalScale(1.0f);
    return fx;
}

// Gives an effect back after `seconds`, if its pool still has it out.
void ReturnLater(const char* pool, eng::Object* fx, float seconds) {
    if (!fx) return;
    // The timer keeps a reference and the pool's name, not pointers: effect and pool may both be
    // gone after the wait, and an effect given back earlier must not be despawned a second time.
    eng::Ref<eng::Object> ref(fx);
    std::string name = pool;
    eng::Timers::After(seconds, [ref, name] {
        eng::Pool* p = eng::Pools::Find(name);
        if (ref && p && p->IsSpawned(ref.Get())) p->Despawn(ref.Get());
    });
}

bool Hook(bool present, const char* name) { return HasHook(present, name); }

int Moves() {
    // With no move manager in the scene the answer is 0, which MoveTest takes as out of moves.
    MoveManager* m = InScene<MoveManager>();
    return m ? m->moveCount : 0;
}

} // namespace

void GameManager::OnCreated() {
    item1Cnt = item2Cnt = item3Cnt = item4Cnt = item5Cnt = addMoveCnt = resultReasonId = 0;
    GameManagerLink::makeBubbleCount = 0;
    GameManagerLink::needToBubbleFishSleep = false;
    InitBooster();
    bunnyOneMoveProba = ParseBunnyMoveAblity(GGD::bunny_move_probability, bunnyOneMoveProba);
    ComboCount = 0;
}

bool GameManager::IsPogoMode() const { return GGD::GAME_MODE == GGD::GAME_POGOSTIC; }

// One poll a frame; the value is remembered before the reaction, so a phase the reaction sets
// itself is seen on the next poll.
void GameManager::OnUpdate() {
    // Poll gives a value only when the event is news. The same event set again while it is still
    // the last one seen brings no reaction; ShuffleFailedDuringContinue exists for that case.
    std::optional<EventType> seen = poll_.Poll();
    if (!seen) return;
    switch (*seen) {
    case EventType::GameSuccessEnd:
        eng::StartRoutine(*this, ShowClearPopup());
        break;
    case EventType::GameFailEnd:
        eng::StartRoutine(*this, ShowContinuePopup());
        break;
    // A shuffled board goes through the same settle as a new one, since it too may be won, need
    // another shuffle or be ready for input.
    case EventType::ReadyToStart:
    case EventType::Shuffle_End:
        initGames();
        break;
    case EventType::ReadyInput:
        ReadyInputWork();
        break;
    case EventType::Shuffle_Fail:
        StartNoMoreMatch();
        break;
    default:
        break;
    }
}

// --- board set-up -------------------------------------------------------------------------------

void GameManager::GameStart(const std::vector<BlockDataObject>& blocks,
                            const std::vector<TileDataObject>& tiles, const std::string& dropRate,
                            const std::optional<std::string>& randomData,
                            const std::optional<std::string>& fenceData) {
    TurnServices& s = Turn();
    // Cleared before the build, so that jacks and colours of the previous board do not carry over
    // to this one.
    if (s.clearJackList) s.clearJackList();
    GGD::dropAbleColor.clear();
    GGD::randomColorList.clear();
    if (Hook(bool(s.buildBoard), "buildBoard")) s.buildBoard(blocks, tiles);
    // The builder registers bunnies, fish and pocket balls of every board it has built; play
    // starts on the main board, so only its own count.
    if (Hook(bool(s.rebuildLiveLists), "rebuildLiveLists")) s.rebuildLiveLists();
    if (IsPogoMode()) SettingPogoTile();
    // SettingMode ends in SetPoketIndex, which adds one before it compares, so starting from 0
    // makes group 1 the first to be activated.
    poketIndex = 0;
    SettingMode();
    if (Hook(bool(s.settingGenerators), "settingGenerators"))
        s.settingGenerators(dropRate, randomData, fenceData);
    if (s.firstCheckTutorial) s.firstCheckTutorial(GGD::NowPlayLevel);
}

bool GameManager::isDropBlock() const {
    const BoardView* board = LiveBoard();
    return board && HasEmptyCell(*board);
}

void GameManager::SettingMode() {
    PocketList.clear();
    if (const BoardView* board = LiveBoard())
        for (int x = 0; x < kColumnCount; ++x)
            for (int y = 0; y <= board->MaxPositionY(); ++y)
                if (const HexaObjectAttribute* b = board->SelectBlockData(x, y);
                    b && b->obstacleType == ObstacleType::PocketBall)
                    PocketList.push_back({x, y});
    SetPoketIndex();
}

void GameManager::SetPoketIndex() {
    // Moves on to the next group of pocket balls. With balls of modeIndex 1, 1 and 2, the first
    // call activates two and the second call one. The list holds cells, so a ball that has gone
    // since is caught by the type check and skipped.
    ++poketIndex;
    const BoardView* board = LiveBoard();
    TurnServices& s = Turn();
    if (!board) return;
    for (DataPos c : PocketList) {
        const HexaObjectAttribute* b = board->SelectBlockData(c.x, c.y);
        if (b && b->obstacleType == ObstacleType::PocketBall && b->modeIndex == poketIndex &&
            s.setPocketActive)
            s.setPocketActive(c.x, c.y);
    }
}

void GameManager::InitTile() {
    const BoardView* board = LiveBoard();
    TurnServices& s = Turn();
    if (!board || !s.initTile) return;
    // MaxPositionY is the index of the last row, not a count, hence "<=" here and in the other row
    // loops.
    for (int y = 0; y <= board->MaxPositionY(); ++y)
        for (int x = 0; x < kColumnCount; ++x)
            if (board->SelectTileData(x, y)) s.initTile(x, y);
}

// --- the settle decision -----------------------------------------------------------------------

void GameManager::initGames() {
    // A board already won (its success poll under way) or sliding to the next board is not
    // settled again: a second settle would run the success twice and skip a board.
    if (successPolling_ || movingLevel_) return;
    TurnServices& s = Turn();
    // The opening drop is tried once per board. The flag is cleared first so that the next settle
    // goes past this block, and isFirstCheck is set so that it takes the branch that opens input.
    if (isStartDropBlock) {
        isStartDropBlock = false;
        if (isDropBlock()) {
            if (Hook(bool(s.dropStart), "dropStart")) s.dropStart();
            isFirstCheck = true;
            GGD::INGAME_STATE = GGD::GAME_PLAY;
            return;
        }
    }
    // The win is tested before input, shuffling and the move count, so a last move that meets the
    // goals wins even with no moves left.
    if (Hook(bool(s.isMissionSuccess), "isMissionSuccess") && s.isMissionSuccess()) {
        SleepBubbleFishBlock();
        // Leaving GAME_PLAY also makes IdleAllowed false, which keeps the idle effects away during
        // the finale.
        GGD::INGAME_STATE = GGD::FINALE;
        if (s.stopHint) s.stopHint();
        if (s.settingFinaleDropMode) s.settingFinaleDropMode();
        StartSuccessPoll();
        return;
    }
    // While the flag is false the else branch runs: it sets the flag and has AllMatchCheck look
    // for matches on the board. A later settle then comes in here to open input or shuffle.
    if (isFirstCheck) {
        if (IsPogoMode()) {
            // Set by CheckPogoStick for the stick's last run. A settle in that time must neither
            // start another run nor reach MoveTest, which could fail a level that is being won.
            if (isPogoClear) return;
            CheckPogoStick();
            return;
        }
        if (Hook(bool(s.checkRemoveAble), "checkRemoveAble") && s.checkRemoveAble()) {
            // Input is opened before the boosters are launched, so the player may change the board
            // while an icon is still flying. ArriveBooster checks the cell again for that reason.
            TimelineManager::Set(EventType::ReadyInput);
            CheckingBoostItems();
            // A set flag holds the bunnies back for this one settle; the next line clears it.
            if (!GGD::isCheckItemTurn) CheckBunnyMove();
            GGD::isCheckItemTurn = false;
            CheckBubbleFish();
        } else if (Hook(bool(s.initShuffle), "initShuffle")) {
            s.initShuffle();
        }
    } else {
        GGD::INGAME_STATE = GGD::GAME_PLAY;
        isFirstCheck = true;
        if (MatchManager* match = InScene<MatchManager>()) match->AllMatchCheck();
        if (IsPogoMode() && pogoObject && s.startPogo)
            if (eng::Object* stick = BlockObject(*pogoObject)) s.startPogo(*stick);
        if (s.hasJackCollect && s.hasJackCollect() && s.jackCells && s.showJackIdle)
            for (DataPos c : s.jackCells())
                s.showJackIdle(c.x, c.y);
    }
    // Comes last because CheckingBoostItems may just have added moves. If none are left, a failure
    // event follows the ReadyInput set above before the next poll.
    MoveTest();
}

void GameManager::MoveTest() {
    if (Moves() > 0) return;
    TurnServices& s = Turn();
    // There are two ways to run out: a board that cannot be shuffled sets Shuffle_Fail and leads
    // to the banner, another one sets GameFailEnd and leads to ShowContinuePopup. The state test
    // keeps GameFailEnd from being set again on a level already failed.
    bool shuffleable = Hook(bool(s.isShuffle), "isShuffle") && s.isShuffle();
    if (!shuffleable)
        TimelineManager::Set(EventType::Shuffle_Fail);
    else if (GGD::INGAME_STATE != GGD::GAME_FAIL)
        TimelineManager::Set(EventType::GameFailEnd);
    // Written after the test above, which needs the old state to tell a first failure from a
    // repeat.
    GGD::INGAME_STATE = GGD::GAME_FAIL;
}

void GameManager::ReadyInputWork() {
    ComboCount = 0;
    TurnServices& s = Turn();
    GamePlay* play = InScene<GamePlay>();
    int subLevels = play ? play->subLevelCount : 0;
    // With map tool data loaded the whole tutorial step is skipped, and isTutorialFinished keeps
    // the value it had.
    if (GGD::mapToolData.empty()) {
        if (subLevels < 1) {
            bool tutorial = s.checkInGameTutorial && s.checkInGameTutorial(GGD::NowPlayLevel);
            if (!tutorial) {
                GGD::isTutorial = false;
                GGD::isTutorialFinished = true;
                // CheckingBoostItems already ran during the settle, but it does not start DoSpawn
                // while isTutorialFinished is false. Now that the flag is set, boosters held back
                // then can be placed.
                if (IsBoosterQueued()) CheckingBoostItems();
                CheckAdd3MoveByAD();
            }
        } else {
            // Before the first slide the main board's tutorial is looked up by level alone,
            // afterwards by level and number of slides. Each lookup gives false when its hook is
            // not set.
            bool tutorial = showedSubLevelCount == 0
                                ? s.checkInGameTutorial && s.checkInGameTutorial(GGD::NowPlayLevel)
                                : s.checkInGameTutorialSubLevel &&
                                      s.checkInGameTutorialSubLevel(GGD::NowPlayLevel, showedSubLevelCount);
            if (!tutorial) {
                GGD::isTutorial = false;
                // Cleared together, or the start boosters spent in the popup are never placed.
                GGD::isTutorialFinished = true;
            }
        }
    }
    if (IsPogoMode() && isPogoMove) {
        // A landing in PogoHop sets the flag. It is cleared here so the road lights up once after
        // a run of hops and not at each opening of input.
        isPogoMove = false;
        eng::StartRoutine(*this, ShowLoadEffect());
    }
    if (s.isFirstSpecialXSpecial && s.isFirstSpecialXSpecial() && s.checkSpecialXSpecial)
        s.checkSpecialXSpecial();
}

// --- success --------------------------------------------------------------------------------------

void GameManager::StartSuccessPoll() {
    // Set before the routine starts, so that initGames refuses further settles from this moment
    // on.
    successPolling_ = true;
    eng::StartRoutine(*this, SuccessProcessRoutine());
}

eng::Routine GameManager::SuccessProcessRoutine() {
    eng::Ref<GameManager> self(this);
    float waited = 0.0f;
    while (!CheckIsText()) {
        // The goal texts are looked at every 0.1 s. The limit means that a display which never
        // empties delays the win but cannot block it; waited adds up the requested waits, not
        // measured time.
        if (waited >= kSuccessPollLimit) {
            log_.LogError("the goal display never showed the goals done; the board counts as won");
            break;
        }
        co_await eng::Seconds(0.1f);
        if (!self) co_return;
        waited += 0.1f;
    }
    // The guard in initGames changes hands here: when a sub-level follows, movingLevel_ takes over
    // from successPolling_.
    successPolling_ = false;
    SuccessProcess();
}

// True when the texts of the goal group in use are all empty. Labels are found by name, so the
// names here must agree with those in the scene.
bool GameManager::CheckIsText() const {
    TurnServices& s = Turn();
    // A missing hook or label counts as not done rather than as empty, so a failed lookup runs
    // into the poll's time limit and does not win early.
    auto empty = [&](std::initializer_list<const char*> names) {
        if (!s.goalText) return false;
        for (const char* n : names) {
            auto text = s.goalText(n);
            if (!text || !text->empty()) return false;
        }
        return true;
    };
    auto shown = [&](const char* group) { return s.isGoalGroupShown && s.isGoalGroupShown(group); };
    std::size_t goals = GGD::collectList.size();
    // Tile mode can show one or two labels more than there are collect goals. With one goal either
    // Collect_2 or Collect_3 is on screen, and the visible group decides whether two or three
    // texts must be empty. Three goals leave only the group of four.
    if (GGD::GAME_MODE == GGD::GAME_TILE) {
        switch (goals) {
        case 0:
            if (shown("Collect_1")) return empty({"colT1"});
            if (shown("Collect_2")) return empty({"colT2_1", "colT2_2"});
            return false;
        case 1:
            if (shown("Collect_3")) return empty({"colT3_1", "colT3_2", "colT3_3"});
            if (shown("Collect_2")) return empty({"colT2_1", "colT2_2"});
            return false;
        case 2:
            if (shown("Collect_3")) return empty({"colT3_1", "colT3_2", "colT3_3"});
            if (shown("Collect_4")) return empty({"colT4_1", "colT4_2", "colT4_3", "colT4_4"});
            return false;
        case 3:
            return empty({"colT4_1", "colT4_2", "colT4_3", "colT4_4"});
        default:
            return false;
        }
    }
    // Here the number of goals alone picks the labels. No goals, or more than four, give false
    // each time, and the success poll then runs to its limit.
    if (GGD::GAME_MODE == GGD::GAME_COLLECT) {
        switch (goals) {
        case 1:
            return empty({"colT1"});
        case 2:
            return empty({"colT2_1", "colT2_2"});
        case 3:
            return empty({"colT3_1", "colT3_2", "colT3_3"});
        case 4:
            return empty({"colT4_1", "colT4_2", "colT4_3", "colT4_4"});
        default:
            return false;
        }
    }
    if (GGD::GAME_MODE == GGD::GAME_POGOSTIC) return empty({"colT1"});
    if (GGD::GAME_MODE == GGD::GAME_SCORE) return GGD::star_point_1 <= 0; // there is no score
    return false;
}

void GameManager::SuccessProcess() {
    GamePlay* play = InScene<GamePlay>();
    int subLevels = play ? play->subLevelCount : 0;
    // showedSubLevelCount is the number of slides started so far and also the index of the next
    // record. With two sub-levels the first win slides to record 0, the second to record 1, and
    // the third falls through to GameSuccessEnd. MoveLevel must therefore get the value from
    // before the increment.
    if (subLevels > 0 && showedSubLevelCount < subLevels) {
        GGD::INGAME_STATE = GGD::GAME_PLAY;
        eng::StartRoutine(*this, MoveLevel(showedSubLevelCount));
        ++showedSubLevelCount;
        // The board's factory reads it to put new blocks under the shown board's container.
        GameManagerLink::showedSubLevelCount = showedSubLevelCount;
        return;
    }
    GGD::recommed_retry_count = 0;
    TimelineManager::Set(EventType::GameSuccessEnd);
}

// --- result routines ----------------------------------------------------------------------------

void GameManager::SetBackHideFX() {
    TurnServices& s = Turn();
    // The shrinking takes 0.5 s, the same time ShowClearPopup waits before it starts the finale.
    auto shrink = [](std::vector<eng::Object*> objects) {
        for (eng::Object* o : objects)
            if (o) eng::Tween::Scale(*o, glm::vec3(0.01f), 0.5f);
    };
    if (s.allBlockObjects) shrink(s.allBlockObjects());
    if (s.allTileObjects) shrink(s.allTileObjects());
}

eng::Routine GameManager::ShowClearPopup() {
    SetBackHideFX();
    co_await eng::Seconds(0.5f);
    // Puts the speed back to normal before the finale, in case play was running at another one.
    eng::Time::SetScale(1.0f);
    TurnServices& s = Turn();
    if (Hook(bool(s.levelFinale), "levelFinale")) s.levelFinale();
}

eng::Routine GameManager::ShowContinuePopup() {
    // StopAll comes first; called after the wait it would cut off the out-of-moves sound as well.
    AudioManager::StopAll();
    co_await eng::Seconds(0.7f);
    AudioManager::PlayEffect(SoundCommon::INGAME_OUTFOMOVE);
    TurnServices& s = Turn();
    if (Hook(bool(s.levelFail), "levelFail")) s.levelFail();
}

void GameManager::StartNoMoreMatch() {
    // The state changes at once and not when the banner has passed, so the idle effects stop while
    // it is on screen.
    GGD::INGAME_STATE = GGD::GAME_FAIL;
    eng::StartRoutine(*this, ShowNoMoreMatch());
}

void GameManager::ShuffleFailedDuringContinue() {
    // The poll reacts by itself when the failure is news to it; only a repeat needs a start.
    if (poll_.LastSeen() == EventType::Shuffle_Fail) StartNoMoreMatch();
}

eng::Routine GameManager::ShowNoMoreMatch() {
    TurnServices& s = Turn();
    // Held as a reference and tested again after each wait, as the banner may be gone by then.
    // Without one the waits, the sounds and levelFail still take place.
    eng::Ref<eng::Object> banner(s.shuffleText ? s.shuffleText() : nullptr);
    if (banner) {
        banner->SetActive(true);
        glm::vec3 p = banner->LocalPosition();
        // The banner comes in from x -1000, reaches 0 after 0.3 s and later leaves to 1000. The
        // 1.0 s wait starts with the entry, so it stands still for about 0.7 s.
        banner->SetLocalPosition({-1000.0f, p.y, p.z});
        eng::Tween::LocalMoveX(*banner, 0.0f, 0.3f).SetEase(eng::Ease::InCirc);
    } else {
        log_.LogError("no shuffle banner in the scene");
    }
    co_await eng::Seconds(1.0f);
    if (banner) eng::Tween::LocalMoveX(*banner, 1000.0f, 0.3f).SetEase(eng::Ease::OutCirc);
    co_await eng::Seconds(0.3f);
    if (banner) banner->SetActive(false);
    AudioManager::StopAll();
    AudioManager::PlayBGM(SoundCommon::INGAME_FAIL_POPUP);
    if (Hook(bool(s.levelFail), "levelFail")) s.levelFail();
}

void GameManager::BtnPause() {
    // A press during a running turn, while an item is in use or before input is open is ignored,
    // so the popup does not open over a board in motion.
    if (GGD::isCheckingTurn || GGD::isUseInGameItem || !TimelineManager::Is(EventType::ReadyInput)) return;
    PopupLibrary* library = PopupLibrary::Instance();
    if (library) PopupManager::Instance().ShowPopup(library->IngameOptionPopUp, false);
}

void GameManager::GameOptionQuit() { SceneController::SwitchScene(EnumSceneNames::_2_Lobby); }

// --- start boosters -------------------------------------------------------------------------------

void GameManager::InitBooster() {
    // Must come before InitStartItems, which only counts up and would add to old numbers.
    waitingBoosters.fill(0);
    InitStartItems();
    if (!Version_PL::Build().isDevVersion) return;
    // The names are read with the same index as waitingBoosters, so they must follow the order of
    // BoosterType and be at least as many as its slots.
    static constexpr const char* kNames[] = {"BOOMERANG", "ROCKET", "TNT", "TURTLE", "UF0", "MOVE3", "MOVE1"};
    log_.Log(">> BOOSTER <<");
    for (std::size_t i = 0; i < waitingBoosters.size(); ++i)
        log_.Log(eng::Format("{0} : {1}", kNames[i], waitingBoosters[i]));
}

void GameManager::InitStartItems() {
    QuillmereGlobalDataStorage& store = LobbyToLevel();
    // Each picked kind counts once per map, so a ROCKET among both the normal and the party-time
    // boosters gives two. WILD is queued as UF0, and kinds without a case are left out.
    auto add = [this](const std::map<BOOSTER_IID, START_BOOSTER_DATA>& picks) {
        for (const auto& [iid, data] : picks) {
            switch (iid) {
            case BOOSTER_IID::ROCKET:
                ++waitingBoosters[static_cast<int>(BoosterType::ROCKET)];
                break;
            case BOOSTER_IID::TNT:
                ++waitingBoosters[static_cast<int>(BoosterType::TNT)];
                break;
            case BOOSTER_IID::WILD:
                ++waitingBoosters[static_cast<int>(BoosterType::UF0)];
                break;
            default:
                break;
            }
        }
    };
    if (store.HasNormalBooster() || store.HasPartyTimeBooster()) {
        add(store.NormalBoosters());
        add(store.PartyTimeBoosters());
    }
    // From here the picks live only in waitingBoosters. Without the clearing, the next level would
    // receive the same boosters again.
    store.AllClearBooster();
}

// Sums every slot, MOVE3 and MOVE1 included, while GetTopBoosteType looks only at the five kinds
// placed on the board. DoSpawn's loop tests both for that reason.
bool GameManager::IsBoosterQueued() const {
    int sum = 0;
    for (int n : waitingBoosters)
        sum += n;
    return sum > 0;
}

GameManager::BoosterType GameManager::GetTopBoosteType() const {
    // The list is the order of placing: with one ROCKET and one UF0 waiting, UF0 goes first. MAX
    // means that none of the five is queued.
    for (BoosterType t : {BoosterType::UF0, BoosterType::TURTLE, BoosterType::TNT, BoosterType::ROCKET,
                          BoosterType::BOOMERANG})
        if (waitingBoosters[static_cast<int>(t)] > 0) return t;
    return BoosterType::MAX;
}

void GameManager::CheckingBoostItems() {
    if (!IsBoosterQueued()) return;
    MoveManager* moves = InScene<MoveManager>();
    int& move3 = waitingBoosters[static_cast<int>(BoosterType::MOVE3)];
    int& move1 = waitingBoosters[static_cast<int>(BoosterType::MOVE1)];
    if (move3 > 0) {
        // Two MOVE3 boosters add 6 moves in one go. The slot is then set to 0, because this method
        // runs at many settles and would otherwise add them again.
        if (moves) moves->AddMoveCount(3 * move3);
        move3 = 0;
    }
    if (move1 > 0) {
        if (moves) moves->AddMoveCount(move1);
        move1 = 0;
    }
    // The settle and ReadyInputWork can both get here while a spawn is running. nowSpawning keeps
    // a second DoSpawn from sharing fx and the queue with the first.
    if (GGD::isTutorialFinished && !nowSpawning) eng::StartRoutine(*this, DoSpawn());
}

eng::Routine GameManager::DoSpawn() {
    eng::Ref<GameManager> self(this);
    TurnCheckRelease release;
    nowSpawning = true;
    const BoardView* board = LiveBoard();
    // The cells are read once and taken out as they are picked, so one run does not aim two
    // boosters at the same cell.
    std::vector<DataPos> candidates = board ? GetSortedNormal(*board) : std::vector<DataPos>{};
    while (IsBoosterQueued() && GetTopBoosteType() != BoosterType::MAX) {
        GGD::isCheckingTurn = true;
        // fx is the icon waiting at the pivot for the next launch. When the loop breaks for lack
        // of cells or because of the tutorial, the icon stays there and the next DoSpawn uses it
        // again.
        if (!fx) {
            eng::Object* icon =
                SpawnEffect(kGameEffectPool, "FX_OneTryIngame", fxPivot.Get(), glm::vec3(0.0f));
            if (icon) {
                if (fxPivot) icon->SetParent(fxPivot.Get());
                icon->SetLocalPosition(glm::vec3(0.0f));
                icon->SetLocalScale(1.0f);
                TurnServices& s = Turn();
                if (s.setBoosterIcon) s.setBoosterIcon(*icon, static_cast<int>(GetTopBoosteType()));
                fx = icon;
            }
        }
        if (!GGD::isTutorialFinished || candidates.empty()) break;
        // The upper bound is exclusive: three candidates give an index from 0 to 2.
        int pick = eng::Random::Range(0, static_cast<int>(candidates.size()));
        DataPos cell = candidates[static_cast<std::size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        BoosterType kind = GetTopBoosteType();
        // Taken off the queue before the flight, so the next round picks the next booster;
        // ArriveBooster adds it back if the cell can no longer take it.
        --waitingBoosters[static_cast<int>(kind)];
        LaunchBooster(cell, kind);
        // LaunchBooster has taken its own reference to the icon. Clearing fx makes the next round
        // spawn a new one and leave the flying one alone.
        fx = nullptr;
        co_await eng::Seconds(0.1f);
        if (!self) co_return;
    }
    co_await eng::Seconds(0.1f);
    if (!self) co_return;
    nowSpawning = false;
}

void GameManager::LaunchBooster(DataPos cell, BoosterType kind) {
    eng::Ref<eng::Object> block(BlockObject(cell));
    eng::Ref<eng::Object> icon = fx;
    eng::Ref<GameManager> self(this);
    // Does the placing and gives the icon back. It is either called directly below or handed to
    // the flight hook, not both, so a booster is not placed twice.
    auto arrive = [self, cell, block, kind, icon] {
        if (self) self->ArriveBooster(cell, block, kind);
        if (icon) {
            eng::Pool* p = eng::Pools::Find(kGameEffectPool);
            if (p && p->IsSpawned(icon.Get())) p->Despawn(icon.Get());
        }
    };
    TurnServices& s = Turn();
    // With nothing to fly, the arrival still runs at once. The booster is then placed without a
    // flight or, if the block is missing, put back in the queue.
    if (!icon || !block || !HasHook(bool(s.flyBoosterIcon), "flyBoosterIcon")) {
        arrive();
        return;
    }
    glm::vec3 target = block->Position();
    // Only x and y come from the block; the icon keeps its own z, so its depth does not change on
    // the way.
    s.flyBoosterIcon(*icon, {target.x, target.y, icon->Position().z}, kBoosterIconSpeed, arrive);
}

void GameManager::ArriveBooster(DataPos cell, eng::Ref<eng::Object> block, BoosterType kind) {
    // Input opened before the icon landed: the block may have been matched, pooled or moved.
    const BoardView* board = LiveBoard();
    const HexaObjectAttribute* a = board ? board->SelectBlockData(cell.x, cell.y) : nullptr;
    // The cell must still hold the very object the icon was sent to, and that block must still be
    // normal, removable and uncovered. If a match let another block fall into the cell, the object
    // differs and nothing is converted.
    bool stillPlain = block && BlockObject(cell) == block.Get() && a && a->blockType == BlockType::Normal &&
                      a->isRemoveAble && IsUncovered(a->obstacleLayerType);
    if (!stillPlain) {
        // Back in the queue, for the running DoSpawn or a later CheckingBoostItems to place on
        // another cell.
        ++waitingBoosters[static_cast<int>(kind)];
        return;
    }
    Convert(cell, kind);
}

void GameManager::Convert(DataPos cell, BoosterType kind) {
    switch (kind) {
    case BoosterType::UF0:
        ChangeWildBlock(cell);
        break;
    case BoosterType::TURTLE:
        ChangeTrutleBlock(cell);
        break;
    case BoosterType::TNT:
        ChangeTNTBlock(cell);
        break;
    case BoosterType::ROCKET:
        ChangeRocketBlock(cell);
        break;
    case BoosterType::BOOMERANG:
        ChangeBoomerangBlock(cell);
        break;
    default:
        break;
    }
}

namespace {

eng::Object* Change(DataPos c, BlockType type) {
    TurnServices& s = Turn();
    return Hook(bool(s.changeBlock), "changeBlock") ? s.changeBlock(c.x, c.y, type, false, false) : nullptr;
}

ColorType ColourAt(DataPos c) {
    const BoardView* board = LiveBoard();
    const HexaObjectAttribute* a = board ? board->SelectBlockData(c.x, c.y) : nullptr;
    return a ? a->colorType : ColorType::None;
}

void ShowSpriteOnChild(eng::Object* fx, std::string_view path, DataPos c) {
    TurnServices& s = Turn();
    if (!fx) return;
    if (eng::Object* child = fx->Require(path); child && s.copyBlockSprite)
        s.copyBlockSprite(*child, c.x, c.y);
}

} // namespace

void GameManager::ChangeWildBlock(DataPos cell) {
    AudioManager::PlayEffect(SoundCommon::START_BOOSTER);
    eng::Object* effect = SpawnEffect(kGameEffectPool, "FX_BlockWildCreation", ShownBlocksContainer(),
                                      ObjectUtils::GetPosFX(cell.x, cell.y, 0.0f));
    Change(cell, BlockType::Rainbow);
    ReturnLater(kGameEffectPool, effect, 0.5f);
}

void GameManager::ChangeTrutleBlock(DataPos cell) {
    AudioManager::PlayEffect(SoundCommon::START_BOOSTER);
    // Read before Change turns the block into a special one. The effect's name ends in the
    // colour's letter, so a block without a real colour is converted with no effect.
    ColorType colour = ColourAt(cell);
    eng::Object* effect = nullptr;
    if (IsRealColor(colour))
        effect = SpawnEffect(kGameEffectPool, "FX_BlockTurtleCreation" + std::string(ColorLetter(colour)),
                             ShownBlocksContainer(), ObjectUtils::GetPosFX(cell.x, cell.y, 0.0f));
    Change(cell, BlockType::Star);
    ReturnLater(kGameEffectPool, effect, 0.5f);
}

void GameManager::ChangeTNTBlock(DataPos cell) {
    AudioManager::PlayEffect(SoundCommon::START_BOOSTER);
    Change(cell, BlockType::Triangle);
    eng::Object* effect = SpawnEffect(kGameEffectPool, "FX_BlockTNTCreation", ShownBlocksContainer(),
                                      ObjectUtils::GetPosFX(cell.x, cell.y, 0.0f));
    // Change has already run, so the picture copied onto the effect is that of the new special
    // block.
    ShowSpriteOnChild(effect, "BlockTNT/tnt_b", cell);
    AudioManager::PlayEffect(SoundCommon::ROCKET_CREATIVE);
    ReturnLater(kGameEffectPool, effect, 0.5f);
}

void GameManager::ChangeRocketBlock(DataPos cell) {
    AudioManager::PlayEffect(SoundCommon::START_BOOSTER);
    int r = eng::Random::Range(0, 3);
    ColorType colour = ColourAt(cell);
    static constexpr const char* effects[] = {"FX_BlockRocketCreation", "FX_BlockRocketCreationR",
                                              "FX_BlockRocketCreationL"};
    // The three stripe types must have consecutive codes from Stripe1 on, and effects[] must list
    // them in the same order: r = 2 gives Stripe1 + 2 and the effect ending in "L".
    Change(cell, static_cast<BlockType>(Code(BlockType::Stripe1) + r));
    eng::Object* effect = SpawnEffect(kGameEffectPool, effects[r], ShownBlocksContainer(),
                                      ObjectUtils::GetPosFX(cell.x, cell.y, 0.0f));
    // The sprite index is laid out in rows of eight, type code times 8 plus colour code; type code
    // 3 with colour code 2 would give 26. The row of Stripe1 is used whatever r is.
    TurnServices& s = Turn();
    if (effect)
        if (eng::Object* child = effect->Require("BlockRocet/Rocet"); child && s.setSpecialSprite)
            s.setSpecialSprite(*child, Code(BlockType::Stripe1) * 8 + Code(colour));
    // The block is hidden while the effect plays and shown again after 0.5 s, but only if the same
    // object is still in the cell. Otherwise the timer would switch on whatever has taken its
    // place.
    if (s.setBlockActive) s.setBlockActive(cell.x, cell.y, false);
    eng::Ref<eng::Object> block(BlockObject(cell));
    eng::Timers::After(0.5, [block, cell] {
        TurnServices& t = Turn();
        if (block && BlockObject(cell) == block.Get() && t.setBlockActive)
            t.setBlockActive(cell.x, cell.y, true);
    });
    ReturnLater(kGameEffectPool, effect, 1.0f);
}

void GameManager::ChangeBoomerangBlock(DataPos cell) {
    AudioManager::PlayEffect(SoundCommon::START_BOOSTER);
    Change(cell, BlockType::Fly);
    eng::Object* mover = SpawnEffect(kGameEffectPool, "EffectMover", ShownBlocksContainer(),
                                     ObjectUtils::GetPosFX(cell.x, cell.y, 0.0f));
    eng::Object* creation = SpawnEffect(kGameEffectPool, "FX_Block2x2Creation", mover, {0.0f, 0.0f, -4.0f});
    if (creation) creation->SetAsLastSibling();
    ShowSpriteOnChild(creation, "Boomerang", cell);
    // The creation effect hangs on the mover, so it is registered for return ahead of it, with the
    // same delay.
    ReturnLater(kGameEffectPool, creation, 0.5f);
    ReturnLater(kGameEffectPool, mover, 0.5f);
}

void GameManager::CheckAdd3MoveByAD() {
    QuillmereGlobalDataStorage& store = LobbyToLevel();
    // The flag is cleared before anything else, because ReadyInputWork can come here at each
    // opening of input and the moves must be granted only once.
    if (!store.ShownAdd3moveRewardAD) return;
    store.ShownAdd3moveRewardAD = false;
    AudioManager::PlayEffect(DefineValues::SFX_UI_ADD_MOVE_EFFECT);
    // Runs when the flying effect arrives, or directly when the effect, its mover or the move
    // counter's label is missing, so a failed display does not cost the player the moves.
    auto grant = [] {
        if (IngameDataStorage* storage = IngameDataStorage::Instance())
            storage->SaveBigqueryData(BIGQUERY_ACTION::WATCH_AD_BEFORE_LEVEL);
        if (MoveManager* moves = InScene<MoveManager>()) moves->Add3MoveCount();
    };
    // The flight is a goods effect: the factory hands it out and takes it back on arrival.
    EffectFactory* factory = EffectFactory::Instance();
    eng::Object* effect = factory ? factory->GetEffectByName("FX_IngameItem3Move") : nullptr;
    BezierMoveTween* mover = effect ? effect->Get<BezierMoveTween>() : nullptr;
    MoveManager* moves = InScene<MoveManager>();
    if (!mover || !moves || !moves->MoveCountText) {
        // An effect can only have come from the factory, so factory is not null here.
        if (effect) factory->ReturnEffect(effect);
        grant();
        return;
    }
    SceneObjectUtil::SetParentWithZeroPos(effect, ShownBlocksContainer());
    effect->SetPosition(glm::vec3(0.0f));
    eng::Ref<eng::Object> ref(effect);
    // Through the bend point, not merely towards it.
    mover->PlayBezier(
        glm::vec3(0.0f), moves->MoveCountText->GetObject().Position(), 3.0f, 0.8f,
        [ref, grant] {
            if (EffectFactory* f = EffectFactory::Instance(); f && ref) f->ReturnEffect(ref.Get());
            grant();
        },
        0.5f, true);
}

// --- bunnies and bubble fish ------------------------------------------------------------------------

void GameManager::CheckBunnyMove() {
    TurnServices& s = Turn();
    if (!s.bunnyCells || !s.grass) return;
    const BoardView* board = LiveBoard();
    if (!board) return;
    for (DataPos c : s.bunnyCells()) {
        // A bunny on grass that does not let it move is skipped. One that is not ready is only
        // told to get ready now and can move at a later settle; a ready one looks for a route and
        // jumps at once.
        auto g = s.grass(c.x, c.y);
        if (!g || !g->isAbleMoveBunny) continue;
        if (!g->isAbleToReady) {
            if (s.setBunnyReady) s.setBunnyReady(c.x, c.y);
            continue;
        }
        auto target = FindBunnyRoute(*board, c, s.grass, bunnyOneMoveProba);
        if (!target) {
            log_.Log("no route!");
            continue;
        }
        // The arriving animation opens input again when it ends.
        if (!s.showBunnyIn) continue;
        // Input is closed only after the hook for the arrival is known to exist, since that
        // animation is what opens it again.
        GGD::isCheckingTurn = true;
        if (s.showBunnyOut) s.showBunnyOut(c.x, c.y);
        s.showBunnyIn(target->x, target->y);
    }
}

void GameManager::CheckBubbleFish() {
    TurnServices& s = Turn();
    // The count is zeroed after the hook, so the hook can still read what the turn has made.
    if (s.checkBubbleFish) s.checkBubbleFish();
    GameManagerLink::makeBubbleCount = 0;
}

void GameManager::SleepBubbleFishBlock() {
    TurnServices& s = Turn();
    if (s.sleepBubbleFish) s.sleepBubbleFish();
}

// --- pogo ---------------------------------------------------------------------------------------------

void GameManager::SettingPogoTile() {
    const BoardView* board = LiveBoard();
    if (!board) return;
    TurnServices& s = Turn();
    PogoTileList = PogoTiles(*board);
    for (int y = 0; y <= board->MaxPositionY(); ++y)
        for (int x = 0; x < kColumnCount; ++x)
            if (const HexaObjectAttribute* b = board->SelectBlockData(x, y)) {
                if (b->obstacleType == ObstacleType::PogoStick_Start) pogoObject = DataPos{x, y};
                if (b->obstacleType == ObstacleType::PogoStick_End) pogoGoalObject = DataPos{x, y};
            }
    int n = static_cast<int>(PogoTileList.size());
    for (DataPos tile : PogoTileList) {
        PogoLink link = LinkPogoTile(*board, tile, n);
        // Each start tile beside tile 1 points its picture at it.
        for (int side : link.startSides)
            if (auto start = Neighbour(*board, tile, side); start && s.setPogoStartTile)
                s.setPogoStartTile(start->x, start->y, side);
        // Each end tile beside tile n keeps its way back, for the light-up; no picture changes.
        for (int side : link.endSides)
            if (auto end = Neighbour(*board, tile, side)) {
                // FacingSide turns the side seen from the tile into the one seen from the end
                // cell. Direction codes are kept as side + 1, so side 2 is stored as 3, and the
                // sprite value -1 leaves the picture as it is.
                PogoEndTile = end;
                if (s.setPogoTileImage) s.setPogoTileImage(end->x, end->y, FacingSide(side) + 1, -1);
            }
        SetPogoTileImage(tile, link.before, link.after);
    }
}

void GameManager::SetPogoTileImage(DataPos tile, int beforIdx, int AfterIdx) {
    TurnServices& s = Turn();
    // A pair of directions without a sprite passes -1, which keeps the picture, while beforIdx is
    // still handed over for the tile to keep.
    auto sprite = PogoPathSprite(beforIdx, AfterIdx);
    if (Hook(bool(s.setPogoTileImage), "setPogoTileImage"))
        s.setPogoTileImage(tile.x, tile.y, beforIdx, sprite ? *sprite : -1);
}

void GameManager::CheckPogoStick() {
    const BoardView* board = LiveBoard();
    if (!board) return;
    // Collects all the hops the stick can make now. From the last cell found, NextPogoStep looks
    // for path tile pogoCurrentIdx + 1, and the first miss ends the search. With n = 5, index 2
    // and tiles 3 and 4 in reach, two cells are added and the index becomes 4.
    int n = static_cast<int>(PogoTileList.size());
    for (;;) {
        // The whole path is covered. If hops are waiting, this is the winning run: isPogoClear
        // makes MoveAnimationPogo end it with the jump to the goal, and the index goes to n + 1 so
        // that this branch is not entered again.
        if (pogoCurrentIdx == n) {
            if (!pogoMoveAbleList.empty()) {
                isPogoClear = true;
                MoveAnimationPogo(true);
                ++pogoCurrentIdx;
            }
            return;
        }
        // The search goes on from the last hop, else from the stick's own cell. With neither, the
        // reference is a cell outside the board.
        DataPos reference = !pogoMoveAbleList.empty() ? pogoMoveAbleList.back()
                            : pogoObject              ? *pogoObject
                                                      : DataPos{-1, -1};
        auto step = NextPogoStep(*board, PogoTileList, pogoCurrentIdx + 1, reference);
        if (!step) break;
        pogoMoveAbleList.push_back(*step);
        ++pogoCurrentIdx;
    }
    if (!pogoMoveAbleList.empty()) {
        // Input stays closed on this path; the end of the run removes the blocks that were landed
        // on.
        MoveAnimationPogo(true);
        return;
    }
    // The stick cannot move, so the player gets a turn in the same order as in initGames but
    // without the bunnies. MoveTest is called here because initGames returns right after this
    // method.
    TurnServices& s = Turn();
    if (Hook(bool(s.checkRemoveAble), "checkRemoveAble") && s.checkRemoveAble()) {
        TimelineManager::Set(EventType::ReadyInput);
        CheckingBoostItems();
        GGD::isCheckItemTurn = false;
        CheckBubbleFish();
    } else if (Hook(bool(s.initShuffle), "initShuffle")) {
        s.initShuffle();
    }
    MoveTest();
}

void GameManager::MoveAnimationPogo(bool isFirst) {
    TurnServices& s = Turn();
    // PogoHop calls back after its landings, and an empty list marks the end of the run. Then
    // either the jump to the goal starts or the cells gathered in matchList are destroyed
    // together.
    if (pogoMoveAbleList.empty()) {
        if (isPogoClear) {
            isPogoClear = false;
            MoveLastPosition();
            return;
        }
        if (Hook(bool(s.destroyBlocks), "destroyBlocks")) s.destroyBlocks(matchList, {}, false, pogoObject);
        matchList.clear();
        return;
    }
    eng::StartRoutine(*this, PogoHop(isFirst));
}

eng::Routine GameManager::PogoHop(bool isFirst) {
    eng::Ref<GameManager> self(this);
    TurnServices& s = Turn();
    eng::Ref<eng::Object> stick(pogoObject ? BlockObject(*pogoObject) : nullptr);
    auto pose = [&](int p) {
        if (stick && s.movePogo) s.movePogo(*stick, p);
    };
    if (stick) {
        glm::vec3 p = stick->LocalPosition();
        stick->SetLocalPosition({p.x, p.y, 0.0f});
    }
    // Pose 1 and its short wait belong to the first hop of a run; the following hops go straight
    // to pose 2.
    if (isFirst) {
        pose(1);
        co_await eng::Seconds(0.083f);
        if (!self) co_return;
    }
    AudioManager::PlayEffect(SoundCommon::POGO_BOUNCE);
    pose(2);
    DataPos target = pogoMoveAbleList.front();
    // The flight lasts as long as the wait below, so the landing code runs when the stick has
    // arrived. If the target block is gone the stick stays where it is, but the cell still counts
    // as landed on.
    if (eng::Object* block = BlockObject(target); block && stick) {
        glm::vec3 to = block->Position();
        eng::Tween::Move(*stick, {to.x, to.y, stick->Position().z}, 0.4f);
    }
    co_await eng::Seconds(0.4f);
    if (!self) co_return;
    // The landing.
    isPogoMove = true;
    // Landed cells are only gathered here; their blocks stay on the board until the run is over.
    matchList.push_back(target);
    if (s.startWildAni) s.startWildAni(target.x, target.y, true);
    pogoMoveAbleList.erase(pogoMoveAbleList.begin());
    if (!pogoMoveAbleList.empty()) {
        pose(0);
        MoveAnimationPogo(false);
        co_return;
    }
    pose(3);
    co_await eng::Seconds(0.2f);
    if (!self) co_return;
    // Tested again because hops may have been added during the 0.2 s. In that case CheckPogoStick
    // has already started a run of its own, and going on here would play it twice.
    if (pogoMoveAbleList.empty()) {
        pose(0);
        MoveAnimationPogo(false);
    }
}

void GameManager::MoveLastPosition() { eng::StartRoutine(*this, PogoFinish()); }

eng::Routine GameManager::PogoFinish() {
    eng::Ref<GameManager> self(this);
    TurnServices& s = Turn();
    eng::Ref<eng::Object> stick(pogoObject ? BlockObject(*pogoObject) : nullptr);
    eng::Ref<eng::Object> goal(pogoGoalObject ? BlockObject(*pogoGoalObject) : nullptr);
    auto pose = [&](int p) {
        if (stick && s.movePogo) s.movePogo(*stick, p);
    };
    if (stick) {
        glm::vec3 p = stick->LocalPosition();
        stick->SetLocalPosition({p.x, p.y, 0.0f});
    }
    pose(1);
    AudioManager::PlayEffect(SoundCommon::POGO_BOUNCE);
    co_await eng::Seconds(0.083f);
    if (!self) co_return;
    AudioManager::PlayEffect(SoundCommon::POGO_BOUNCE);
    pose(2);
    if (stick && goal) {
        glm::vec3 to = goal->Position();
        eng::Ref<eng::Object> st = stick;
        eng::Tween::Move(*stick, {to.x, to.y, stick->Position().z}, 0.4f).OnComplete([st] {
            AudioManager::PlayEffect(SoundCommon::POGO_FINISH);
            TurnServices& t = Turn();
            if (st && t.movePogo) t.movePogo(*st, 3);
        });
    }
    // The jump takes 0.4 s and the two waits 0.6 s together. The goal reacts a little after the
    // middle of the jump, and pose 0 follows about 0.2 s after the landing, where the tween's
    // callback sets pose 3.
    co_await eng::Seconds(0.217f);
    if (!self) co_return;
    if (goal && s.pogoGoalSuccess) s.pogoGoalSuccess(*goal);
    co_await eng::Seconds(0.383f);
    if (!self) co_return;
    pose(0);
    std::optional<DataPos> stickCell = pogoObject;
    // Runs once, when the stick reaches the destination icon, or at once if the stick or the icon
    // is missing. checkPogoMode comes last, so that it finds the stick, the landed blocks and the
    // stick's cell data already removed.
    auto finish = [self, stick, stickCell] {
        if (!self) return;
        TurnServices& t = Turn();
        if (stick) {
            eng::Pool* p = eng::Pools::Find(kGameBlockPool);
            if (p && p->IsSpawned(stick.Get())) p->Despawn(stick.Get());
        }
        if (t.destroyBlocks) t.destroyBlocks(self->matchList, {}, false, std::nullopt);
        if (stickCell && t.deleteBlockData) t.deleteBlockData(stickCell->x, stickCell->y);
        self->matchList.clear();
        if (t.checkPogoMode) t.checkPogoMode();
    };
    eng::Object* icon = GGD::PogoDestinationPosition.Get();
    if (stick && s.setTutorialBlock) s.setTutorialBlock(*stick);
    if (stick && icon) {
        eng::Tween::Move(*stick, icon->Position(), 0.7f).OnComplete(finish);
    } else {
        finish();
    }
}

void GameManager::ShowPogoLoad() { eng::StartRoutine(*this, ShowLoadEffect()); }

eng::Routine GameManager::ShowLoadEffect() {
    eng::Ref<GameManager> self(this);
    std::vector<eng::Ref<eng::Object>> pieces;
    eng::Object* parent = TilesObject.Get();
    auto place = [&](DataPos c, int code) {
        glm::vec3 at = ObjectUtils::GetPosFX_Tile(c.x, c.y, 0.0f);
        if (eng::Object* piece = SpawnEffect(kGameBlockPool, "FX_BallPoolRoad", parent, at)) {
            piece->SetLocalEuler({0.0f, 0.0f, PogoRoadAngle(code)});
            pieces.emplace_back(piece);
        }
    };
    // The direction codes are kept on the tiles.
    auto code = [](DataPos c) {
        const BoardView* board = LiveBoard();
        const TileCell* t = board ? board->SelectTileData(c.x, c.y) : nullptr;
        return t ? t->pogoBeforIDX : 0;
    };
    int n = static_cast<int>(PogoTileList.size());
    // Lights the path by tile number, not in list order: for each number from 1 to n the list is
    // searched for the tile that carries it. With five tiles the fifth piece appears after about
    // 0.2 s and the end tile after 0.25 s.
    for (int i = 0; i < n; ++i) {
        for (DataPos tile : PogoTileList) {
            // Fetched anew on each pass and not held across the waits, during which the board may
            // change.
            const BoardView* board = LiveBoard();
            const TileCell* t = board ? board->SelectTileData(tile.x, tile.y) : nullptr;
            if (t && t->attribute.tileIndex == i + 1) {
                place(tile, t->pogoBeforIDX);
                break;
            }
        }
        co_await eng::Seconds(0.05f);
        if (!self) co_return;
    }
    if (PogoEndTile) place(*PogoEndTile, code(*PogoEndTile));
    co_await eng::Seconds(1.0f);
    if (!self) co_return;
    // Starts the idle clock over when the road goes out, so the next show needs another 5 s of
    // idle time.
    resetPogoFX();
    eng::Pool* p = eng::Pools::Find(kGameBlockPool);
    for (auto& piece : pieces)
        if (piece && p && p->IsSpawned(piece.Get())) p->Despawn(piece.Get());
}

namespace {
// The common gate for the pogo road and the jack animation. Without the popup hook it is taken
// that no popup is open.
bool IdleAllowed() {
    TurnServices& s = Turn();
    return GGD::INGAME_STATE == GGD::GAME_PLAY && TimelineManager::Is(EventType::ReadyInput) &&
           !GGD::isUseInGameItem && !GGD::isTutorial && !(s.isPopupShown && s.isPopupShown());
}
} // namespace

void GameManager::ShowBallRoadFX(float deltaSeconds) {
    if (!IsPogoMode() || !isShowPogo || !IdleAllowed()) return;
    // Only idle time counts: while IdleAllowed is false the clock stands still but keeps its
    // value. isShowPogo stays false from the start of a show until resetPogoFX, so the idle clock
    // does not start two shows at once.
    HINT_TIME_POGO += deltaSeconds;
    if (HINT_TIME_POGO > 5.0f) {
        isShowPogo = false;
        ShowPogoLoad();
    }
}

void GameManager::resetPogoFX() {
    isShowPogo = true;
    HINT_TIME_POGO = 0.0f;
}

// --- jack idle ------------------------------------------------------------------------------------------

void GameManager::ShowJackIdle(float deltaSeconds) {
    TurnServices& s = Turn();
    if (!(s.hasJackCollect && s.hasJackCollect()) || !isShow || !IdleAllowed()) return;
    // Works like the pogo clock, with 4.2 s. The show does not arm itself again: after it, or
    // after finding no jacks, nothing more happens until resetJackIdle is called.
    HINT_TIME += deltaSeconds;
    if (HINT_TIME <= 4.2f) return;
    isShow = false;
    std::vector<DataPos> jacks = s.jackCells ? s.jackCells() : std::vector<DataPos>{};
    if (jacks.empty()) return;
    DataPos jack = jacks[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(jacks.size())))];
    if (s.showJackIdle) s.showJackIdle(jack.x, jack.y);
}

void GameManager::resetJackIdle() {
    isShow = true;
    HINT_TIME = 0.0f;
}

// --- sub-levels -------------------------------------------------------------------------------------------

eng::Object* GameManager::ShownBlocksContainer() const {
    // Count 0 is the main board and count 1 is SubBlocks[0]. A count beyond the list falls back to
    // the main container.
    if (showedSubLevelCount == 0) return BlocksObject.Get();
    std::size_t i = static_cast<std::size_t>(showedSubLevelCount - 1);
    return i < SubBlocks.size() ? SubBlocks[i].Get() : BlocksObject.Get();
}

void GameManager::ShowBoard(int board, bool shown) {
    auto show = [shown](const eng::Ref<eng::Object>& o) {
        if (o) o->SetActive(shown);
    };
    if (board == 0) {
        show(BlocksObject);
        show(TilesObject);
        return;
    }
    // The main board is number 0, so board 2 is SubBlocks[1]. A negative number wraps to a huge
    // index here, but the next line returns before it is used.
    std::size_t k = static_cast<std::size_t>(board - 1);
    if (board < 0 || k >= SubBlocks.size()) return;
    show(SubBlocks[k]);
    // The two lists may differ in length, so the tiles get a bounds test of their own.
    if (k < SubTiles.size()) show(SubTiles[k]);
}

eng::Routine GameManager::MoveLevel(int idx) {
    eng::Ref<GameManager> self(this);
    movingLevel_ = true;
    // Takes the timeline away from ReadyInput, so BtnPause and the idle effects are refused during
    // the slide. OnUpdate has no reaction to this event.
    TimelineManager::Set(EventType::GameStart);
    co_await eng::Seconds(0.3f);
    if (!self) co_return;
    auto slide = [this](eng::Object& o, float to) {
        eng::Tween t = eng::Tween::LocalMoveX(o, to, 1.5f);
        if (!anim.Empty()) t.SetEase(anim);
    };
    // The main board slides to an absolute place: one width to the left for idx 0, two for idx 1.
    // The sub-boards move one width from where they stand, so an earlier slide must have ended
    // first, or they would stop short.
    float mainX = -kSubBoardWidth * static_cast<float>(idx + 1);
    // The board leaving (board idx) is shown already; the one arriving comes into view now.
    ShowBoard(idx + 1, true);
    if (BlocksObject) slide(*BlocksObject, mainX);
    if (TilesObject) slide(*TilesObject, mainX);
    for (auto* list : {&SubBlocks, &SubTiles})
        for (auto& o : *list)
            if (o) slide(*o, o->LocalPosition().x - kSubBoardWidth);

    TurnServices& s = Turn();
    GamePlay* play = InScene<GamePlay>();
    const LevelData* record = play ? play->SubLevelRecord(idx) : nullptr;
    if (!record) {
        // The message numbers the boards from 1 with the main board first, so idx 0 is reported as
        // order 2.
        log_.LogError("no sub-level record of order " + std::to_string(idx + 2));
    } else {
        auto tiles = DataParsingManager::ConvertTextToTileDataObjectList(record->tile_data);
        if (!tiles) log_.LogError("sub-level tile_data: " + tiles.error);
        if (Hook(bool(s.showSubBoard), "showSubBoard"))
            s.showSubBoard(idx, tiles ? *tiles : std::vector<TileDataObject>{});
        // With no text the drop queues stay as they were. Text that does not parse replaces them
        // with empty queues, one for each drop column.
        if (!record->block_data_add.empty()) {
            auto groups = DataParsingManager::ConvertTextToExtraBlockDataObjectList(record->block_data_add);
            std::vector<std::vector<DropObjectType>> queues(kDropColumnCount);
            if (groups)
                queues = DropQueues(*groups);
            else
                log_.LogError("sub-level block_data_add: " + groups.error);
            if (s.setDropQueues) s.setDropQueues(std::move(queues));
        }
        // Mode and drop flag must be set before ReadyToStart goes out at the end, since the settle
        // it triggers reads both.
        GGD::GAME_MODE = record->game_mode;
        isStartDropBlock = record->is_drop;
        if (s.clearJackList) s.clearJackList();
        GGD::dropAbleColor.clear();
        GGD::randomColorList.clear();
        // Bunnies, fish and pocket balls of this board only, before its goals count them.
        if (s.rebuildLiveLists) s.rebuildLiveLists();
        auto goals = DataParsingManager::ConvertCollectObjectString(record->collect_data);
        // Cleared even when the new goals cannot be read, so the goals of the board just won do
        // not count for this one.
        GGD::collectList.clear();
        // The first test is for a parse without error, the second for a list being there at all.
        if (goals && *goals)
            for (const CollectObject& g : PlayableGoals(std::move(**goals)))
                GGD::collectList.push_back(std::make_shared<CollectObject>(g));
        if (s.initGoals) s.initGoals(GGD::collectList);
        poketIndex = 0;
        SettingMode();
        if (s.settingDropRate) s.settingDropRate(record->drop_rate);
        if (s.hideFirstFastHint) s.hideFirstFastHint();
    }
    co_await eng::Seconds(1.5f);
    if (!self) co_return;
    ShowBoard(idx, false); // slid out of view
    co_await eng::Seconds(0.2f);
    if (!self) co_return;
    // Must be cleared before the event below is polled: initGames returns at once while the flag
    // is set, and the new board would never be settled.
    movingLevel_ = false;
    TimelineManager::Set(EventType::ReadyToStart);
}

} // namespace game
