/*
 * Starts a level in stages: OnStart resets the global counters, settles which level is played and
 * places the sub-boards, then hands LoadMapDataToShow to the loading blocker as a callback. That
 * step decodes the record, feeds the flow, the move counter and the goals, and ends by showing the
 * start slide, whose closing sets ReadyToStart. Alongside it a reveal routine runs on its own
 * timer. Most shared state sits in GameGlobalData and in the hooks of Turn(), many of which are
 * tested before they are called. NowPlayLevel must be set before the sub-level records are
 * filtered, and subLevelCount before the reveal routine picks its branch.
 */
#include "game/turn/game_play.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/time/clock.h"
#include "engine/time/tween.h"
#include "game/board/geometry/cell_key.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/board/level/level_board.h"
#include "game/board/level/playable_goals.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/board/live/move_manager_link.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_base.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/popup/popup_manager.h"
#include "game/framework/scene_controller.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/turn/game_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_rules.h"
#include "game/turn/turn_services.h"

#include <cstdio>
#include <string>

namespace game {

namespace {

using GGD = GameGlobalData;

// A record whose numbers index nothing would build a board that reads past its tables; such a
// level is not played at all.
void LeaveForTheLobby(const TLog& log, const std::string& what, const std::string& error) {
    // The switch does not end the calling method, so both callers return straight after this.
    log.LogError(what + ": " + error + "; back to the lobby");
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
}

// Whether the camera draws any cell under `container`. The sub-boards wait one board width to the
// right of the board played; on screens wider than 4:3 the camera reaches that far, and there a
// waiting board stays hidden until its slide rather than stand beside the one played.
bool InCameraView(const eng::Object* container) {
    eng::Camera* camera = eng::Camera::Main();
    // With no camera or no container the answer is false, and ShowWaitingSubBoards then shows the
    // board. A container without children ends the same way, as the loop below finds nothing.
    if (!container || !camera) return false;
    constexpr float kHalfCell = 80.0f; // pixels: a cell whose centre is just off screen still shows
    const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        const glm::vec2 p = camera->WorldToScreen(glm::vec2(container->Child(i)->Position()));
        // One visible child is enough. On a screen 1920 pixels wide a cell centre counts from just
        // above -80 to just below 2000.
        if (p.x > -kHalfCell && p.x < w + kHalfCell && p.y > -kHalfCell && p.y < h + kHalfCell) return true;
    }
    return false;
}

// Every waiting sub-board is shown, except where the camera would show it beside the board played.
void ShowWaitingSubBoards(GameManager& flow) {
    for (std::size_t k = 0; k < flow.SubBlocks.size(); ++k) {
        // The tiles are measured rather than the blocks where both exist; the blocks stand in only
        // when the tile list is shorter or its entry is empty.
        const eng::Object* tiles = k < flow.SubTiles.size() ? flow.SubTiles[k].Get() : nullptr;
        // ShowBoard keeps 0 for the main board, so sub-board k is passed as k + 1.
        flow.ShowBoard(static_cast<int>(k) + 1, !InCameraView(tiles ? tiles : flow.SubBlocks[k].Get()));
    }
}

} // namespace

// Marks the scene and resets the quest counts at creation, ahead of the level work in OnStart.
void GamePlay::OnCreated() {
    GGD::CURRENT_SCENE = GGD::INGAME_SCENE;
    GGD::InitQuestCount();
}

// The order matters here: the stale turn flags go first, then the level number is settled, then
// the sub-levels are built from it, and only then are the load and the reveal started.
void GamePlay::OnStart() {
    QuillmereGlobalDataStorage& store = LobbyToLevel();
    store.canShowInterstitialAD = false;
    GGD::NUMBER_OF_MOVES_USED = 0;
    GGD::NUMBER_OF_SHUFFLES = 0;
    // Left set by a scene that was left mid-turn, these would settle the new level before its
    // goals exist, or keep input locked.
    GGD::isDropStart = false;
    GGD::isCheckingTurn = false;
    TurnServices& s = Turn();
    if (s.clearRefillState) s.clearRefillState();
    if (DevCheatObj) DevCheatObj->SetActive(false);
    eng::Time::SetScale(kInGameTimeScale);
    ++GGD::sessionPlayCount;
    // The ad counter compares the player's own level, not NowPlayLevel, which is settled further
    // down. Below the unlock level only sessionPlayCount rises.
    if (UserInfo* me = DataManager::MyInfo();
        me && me->GetCurrentGameLevel() >= GGD::ad_interstitial_play_unlock)
        ++GGD::currentInterstitialPlayCount;
    AudioManager::StopAll();
    if (ingmaeBG && s.showIngameBackground) s.showIngameBackground(ingmaeBG->GetObject());
    GGD::pocketBallCount = 0;
    GGD::INGAME_STATE = GGD::GAME_START;
    TimelineManager::Set(EventType::GameStart);
    // Without user info NowPlayLevel keeps the value it already had.
    if (UserInfoContainer* info = DataManager::UserInfo()) {
        GGD::NowPlayLevel = info->GetCurrentGameLevel();
        // Past the last level the lobby picks a level to replay: play that one.
        if (info->IsMaxLevelCleared() && store.loadLevelData) GGD::NowPlayLevel = store.loadLevelData->gid;
    }
    // Must run before the reveal routine starts, because that routine reads subLevelCount to
    // choose between the slide and the grow-in.
    CheckForSubLevel();
    eng::Ref<GamePlay> self(this);
    // The callback may run after this object is gone, for instance when the scene is left during
    // the effect, so it holds a Ref and tests it instead of capturing this.
    UILoadingBlocker::Instance()->LetsLevelStart([self] {
        if (self) self->LoadMapDataToShow();
    });
    eng::StartRoutine(*this, showBackGroundAnimation());
}

void GamePlay::LoadMapDataToShow() {
    GameLevelDataContainer* levels = DataManager::LevelData();
    std::shared_ptr<LevelData> record = levels ? levels->GetLevelData(GGD::NowPlayLevel) : nullptr;
    if (!record) {
        log_.LogError("no level record for level " + std::to_string(GGD::NowPlayLevel));
        return;
    }
    auto board = DecodeLevel(*record);
    if (!board) {
        LeaveForTheLobby(log_, "level " + std::to_string(record->gid), board.error);
        return;
    }
    // Stored before the slide is shown, since ShowLevelStartSlidePopUp reads the hard-level flag
    // from here, and before LevelStart, after which the balanced move count is read back.
    if (IngameDataStorage* storage = IngameDataStorage::Instance()) storage->loadedLevelData = *record;
    TurnServices& s = Turn();
    if (!record->block_data_add.empty() && s.setDropQueues) s.setDropQueues(DropQueues(board->extraBlocks));
    GameManager* flow = InScene<GameManager>();
    // Both this flag and the raw move count are in place before GameStart, so the flow can rely on
    // them while it builds the board.
    if (flow) flow->isStartDropBlock = record->is_drop;
    MoveManager* moves = InScene<MoveManager>();
    if (moves) moves->moveCount = record->moves;
    GGD::star_point_1 = record->star_point_1;
    GGD::star_point_2 = record->star_point_2;
    GGD::star_point_3 = record->star_point_3;
    GGD::GAME_MODE = record->game_mode;
    if (flow)
        flow->GameStart(board->blocks, board->tiles, record->drop_rate, record->random_data,
                        record->fence_data);
    if (moves) moves->InitMoveCount();
    // The per-level state starts once, after the counter copied the record's moves into it, so
    // that its balanced count is the one played and shown.
    if (IngameDataStorage* storage = IngameDataStorage::Instance()) {
        storage->LevelStart();
        if (moves && storage->loadedLevelData) {
            moves->moveCount = storage->moveCount.Value();
            moves->ShowMoveCount();
        }
    }
    // The list is global and outlives the scene, so without the clear the goals of the level
    // before would stay in front of the new ones. The decoded list is moved from here, so the
    // board's own copy must not be read afterwards.
    GGD::collectList.clear();
    for (const CollectObject& g : PlayableGoals(std::move(board->collectList)))
        GGD::collectList.push_back(std::make_shared<CollectObject>(g));
    // The hook receives the global list itself, so it is called only after the list is full.
    if (HasHook(bool(s.initGoals), "initGoals")) s.initGoals(GGD::collectList);
    ShowLevelStartSlidePopUp();
}

void GamePlay::ShowLevelStartSlidePopUp() {
    IngameDataStorage* storage = IngameDataStorage::Instance();
    // Counts as not hard when the storage or its record is absent.
    bool hard = storage && storage->loadedLevelData && storage->loadedLevelData->isHardLevel;
    TimelineManager::Set(EventType::StartSlide);
    eng::Ref<GamePlay> self(this);
    // One closure serves all three ways out: the hook, the library popup and the direct call when
    // no popup could be shown. Each way must call it once, because it alone leads on to
    // ReadyToStart.
    auto closed = [self] {
        if (self) self->OnCloseLevelStart();
    };
    TurnServices& s = Turn();
    AudioManager::PlayBGM(DefineValues::BGM_PopUp_Level_Start);
    // An installed hook takes over completely; the popup library is then not consulted.
    if (s.showLevelStartSlide) {
        s.showLevelStartSlide(hard, closed);
        return;
    }
    PopupLibrary* library = PopupLibrary::Instance();
    DefaultPopup* popup = nullptr;
    if (library)
        popup = PopupManager::Instance().ShowPopup<DefaultPopup>(hard ? library->LevelStartSlidePopUpHard
                                                                      : library->LevelStartSlidePopUp,
                                                                 false, false, false, {}, true);
    if (popup) {
        popup->SetPopupClosedAction(closed);
    } else {
        // The popup's error is reported; the level still starts rather than waiting for ever.
        closed();
    }
}

// The phase is set last, so the play-log row is already written when ReadyToStart takes effect.
void GamePlay::OnCloseLevelStart() {
    AudioManager::PlayBGM(DefineValues::BGM_Ingame, true);
    if (IngameDataStorage* storage = IngameDataStorage::Instance())
        storage->SaveBigqueryData(BIGQUERY_ACTION::LEVEL_START);
    TimelineManager::Set(EventType::ReadyToStart);
}

// Waits out the reveal time, then shows the main board. A level without sub-levels hides its
// containers first and grows every block and tile in; a level with sub-levels slides its main
// board in instead and gets no grow-in.
eng::Routine GamePlay::showBackGroundAnimation() {
    eng::Ref<GamePlay> self(this);
    GameManager* flow = InScene<GameManager>();
    eng::Ref<GameManager> flowRef(flow);
    bool withSubLevels = subLevelCount >= 1;
    if (flow) {
        if (!withSubLevels) {
            if (flow->BlocksObject) flow->BlocksObject->SetActive(false);
            if (flow->TilesObject) flow->TilesObject->SetActive(false);
        } else {
            // Started as a routine of its own and not awaited, so the slide and the reveal wait
            // below run side by side.
            eng::StartRoutine(*this, MoveToFirstSubLevel());
        }
    }
    co_await eng::Seconds(kRevealSeconds);
    // Either object can be gone after the wait. The flow's Ref is also empty when no GameManager
    // was found at the start, so the routine ends here in that case too.
    if (!self || !flowRef) co_return;
    flowRef->ShowBoard(0, true);
    if (withSubLevels) {
        // Measured again because the boards may have been filled or moved since
        // setSublevelPosition ran.
        ShowWaitingSubBoards(*flowRef);
        co_return;
    }
    TurnServices& s = Turn();
    if (s.blockObject)
        for (int y = 0; y < kRowCount; ++y)
            for (int x = 0; x < kColumnCount; ++x) {
                eng::Object* block = s.blockObject(x, y);
                if (!block) continue;
                std::printf("Key: %s, Value: %s\n", std::string(XYString(x, y)).c_str(),
                            block->Name().c_str());
                // Each block starts at a hundredth of its size and reaches full size in 0.2; empty
                // cells were skipped above.
                block->SetLocalScale(0.01f);
                eng::Tween::Scale(*block, 1.0f, 0.2f);
            }
    if (s.allTileObjects)
        for (eng::Object* tile : s.allTileObjects()) {
            if (!tile) continue;
            tile->SetLocalScale(0.01f);
            eng::Tween::Scale(*tile, 1.0f, 0.2f);
        }
}

// Keeps the records of the level being played, builds a sub-board for each and then places all
// containers. subLevelCount rises only for a record that was decoded and has a container.
void GamePlay::CheckForSubLevel() {
    subLevelRecords.clear();
    GameManager* flow = InScene<GameManager>();
    TurnServices& s = Turn();
    for (const LevelData& record : LobbyToLevel().loadSubLevelData) {
        if (record.gid != GGD::NowPlayLevel) continue;
        // Orders start at 2 for the first sub-board: order 2 gives index 0 and order 3 gives index
        // 1. Order 1 gives -1 and is refused below.
        int index = record.order - 2;
        if (!flow || index < 0 || index >= static_cast<int>(flow->SubBlocks.size())) {
            log_.LogError("no sub-board container for sub-level order " + std::to_string(record.order));
            continue;
        }
        auto board = DecodeLevel(record);
        if (!board) {
            LeaveForTheLobby(log_, "sub-level " + std::to_string(record.order), board.error);
            return;
        }
        // The hook takes the record's order, not the container index worked out above.
        if (HasHook(bool(s.buildSubBoard), "buildSubBoard"))
            s.buildSubBoard(board->blocks, board->tiles, record.order);
        subLevelRecords.push_back(record);
        ++subLevelCount;
    }
    setSublevelPosition();
}

// Reverses the order - 2 mapping, so idx 0 looks for order 2. The pointer leads into
// subLevelRecords and is valid only until that vector is cleared or grows; null means no such
// record.
const LevelData* GamePlay::SubLevelRecord(int idx) const {
    for (const LevelData& record : subLevelRecords)
        if (record.gid == GGD::NowPlayLevel && record.order == idx + 2) return &record;
    return nullptr;
}

void GamePlay::setSublevelPosition() {
    GameManager* flow = InScene<GameManager>();
    if (!flow) return;
    for (std::size_t k = 0; k < flow->SubBlocks.size(); ++k) {
        // Sub-board 0 rests at 13, sub-board 1 at 26, so neighbours stand exactly one board width
        // apart.
        glm::vec3 at{GameManager::kSubBoardWidth * static_cast<float>(k + 1), 0.0f, 0.0f};
        if (flow->SubBlocks[k]) flow->SubBlocks[k]->SetLocalPosition(at);
        if (k < flow->SubTiles.size() && flow->SubTiles[k]) flow->SubTiles[k]->SetLocalPosition(at);
    }
    // Has to follow the placing, as the camera test works on the positions the cells have now.
    ShowWaitingSubBoards(*flow);
}

// Sets the main board n widths to the left and slides it to 0, with n the number of sub-levels.
// For two sub-levels it starts at -26, waits 0.5 and travels for 2, so the average speed is one
// board width per second whatever n is.
eng::Routine GamePlay::MoveToFirstSubLevel() {
    eng::Ref<GamePlay> self(this);
    GameManager* flow = InScene<GameManager>();
    if (!flow) co_return;
    eng::Ref<eng::Object> blocks = flow->BlocksObject, tiles = flow->TilesObject;
    float n = static_cast<float>(subLevelCount);
    for (auto& o : {blocks, tiles})
        if (o) o->SetLocalPosition({-GameManager::kSubBoardWidth * n, 0.0f, 0.0f});
    co_await eng::Seconds(0.5f);
    if (!self) co_return;
    for (auto& o : {blocks, tiles})
        if (o) eng::Tween::LocalMoveX(*o, 0.0f, n);
    // Outlasts the slide by 0.2, so whoever awaits this routine resumes with the board at rest.
    co_await eng::Seconds(n + 0.2f);
}

// Sets the state before the phase, so code that reacts to GameFailEnd already finds GAME_FAIL.
void GamePlay::FailBtn() {
    GGD::INGAME_STATE = GGD::GAME_FAIL;
    TimelineManager::Set(EventType::GameFailEnd);
}

void GamePlay::ShuffleTest() {
    TurnServices& s = Turn();
    if (HasHook(bool(s.initShuffle), "initShuffle")) s.initShuffle();
}

void GamePlay::ReStart() { eng::World::LoadScene(eng::World::ActiveSceneName()); }

} // namespace game
