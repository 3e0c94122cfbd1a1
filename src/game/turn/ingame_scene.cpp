/*
 * Builds the object tree of the puzzle scene and connects the turn code to the live board.
 * BuildIngameScene makes the camera, the managers, the board containers, the canvas and the
 * controller, then fills the hook table of Turn(). Through those hooks the turn code names cells
 * by x and y and gets plain engine objects back, without knowing the block classes.
 * GameManagerLink carries calls the other way, from board code to the level flow. The hooks
 * capture nothing and look the managers up at each call, so a hook finds whichever scene is
 * current and mostly does nothing, or returns null or an empty list, when there is none.
 */
#include "game/turn/ingame_scene.h"

#include "engine/render/canvas.h"
#include "engine/render/sprite.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/image_manager.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/board/obstacles/jandi_block.h"
#include "game/board/obstacles/pierot_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/obstacles/pogo_blocks.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/fx/multi_scale_camera.h"
#include "game/match/match_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/game_play.h"
#include "game/turn/move_manager.h"
#include "game/turn/turn_services.h"

#include <string>

namespace game {

namespace {

// Can be null while no board manager exists, so the hooks test the result before using it.
GlobalDataManager* Live() { return GlobalDataManager::Instance(); }

// Null stands both for an empty cell and for no live board; callers cannot tell the two apart.
HexaObject* BlockAt(int x, int y) {
    GlobalDataManager* live = Live();
    return live ? live->SelectBlock(x, y) : nullptr;
}

// Gives the obstacle part of the block in a cell, or null when the cell is empty or its block is
// of another kind. That is why the hooks below can be called on any cell and simply do nothing
// where the kind does not match.
template <class T> T* ObstacleAt(int x, int y) {
    HexaObject* block = BlockAt(x, y);
    return block ? block->Get<T>() : nullptr;
}

// Copies the coordinates out, so callers may change the board or the list while they walk the
// result. Dead references are skipped, so the result can be shorter than the list.
std::vector<DataPos> Cells(const std::vector<eng::Ref<HexaObject>>& list) {
    std::vector<DataPos> cells;
    for (const auto& b : list)
        if (b) cells.push_back({b->hexaObjectAttribute.x, b->hexaObjectAttribute.y});
    return cells;
}

// The services the live board answers itself.
void WireLiveBoard() {
    TurnServices& s = Turn();
    // The manager is handed out through its BoardView side only, which may be null.
    s.board = []() -> const BoardView* { return Live(); };
    s.blockObject = [](int x, int y) -> eng::Object* {
        HexaObject* b = BlockAt(x, y);
        return b ? &b->GetObject() : nullptr;
    };
    s.tileObject = [](int x, int y) -> eng::Object* {
        GlobalDataManager* live = Live();
        TileObject* t = live ? live->SelectTile(x, y) : nullptr;
        return t ? &t->GetObject() : nullptr;
    };
    // Builds a new list of raw pointers on each call. It owns nothing, so it should be used at
    // once and not kept while blocks can be destroyed.
    s.allBlockObjects = [] {
        std::vector<eng::Object*> all;
        if (GlobalDataManager* live = Live())
            live->BlockDataList.ForEach([&](const eng::Ref<HexaObject>& b) {
                if (b) all.push_back(&b->GetObject());
            });
        return all;
    };
    s.allTileObjects = [] {
        std::vector<eng::Object*> all;
        if (GlobalDataManager* live = Live())
            live->TileDataList.ForEach([&](const eng::Ref<TileObject>& t) {
                if (t) all.push_back(&t->GetObject());
            });
        return all;
    };
    // Returns the object ChangeBlock produced, or null when the cell is empty or no change was
    // made. Callers should go on with this object rather than one they looked up before.
    s.changeBlock = [](int x, int y, BlockType type, bool isUfo, bool isNoRandom) -> eng::Object* {
        HexaObject* b = BlockAt(x, y);
        HexaObject* made = b ? ObjectUtils::ChangeBlock(*b, type, isUfo, isNoRandom) : nullptr;
        return made ? &made->GetObject() : nullptr;
    };
    s.setBlockActive = [](int x, int y, bool active) {
        if (HexaObject* b = BlockAt(x, y)) b->SetActive(active);
    };
    s.startWildAni = [](int x, int y, bool isEffect) {
        if (HexaObject* b = BlockAt(x, y)) b->StartWildAni(isEffect);
    };
    s.copyBlockSprite = [](eng::Object& child, int x, int y) {
        HexaObject* b = BlockAt(x, y);
        auto* picture = child.Get<eng::Sprite>();
        if (!picture) return;
        const std::string name = b && b->objImg ? b->objImg->SpriteName() : std::string();
        // An empty cell or a block without a picture clears the child, so a reused icon does not
        // go on showing the block it copied last.
        if (name.empty())
            picture->Clear();
        else
            picture->SetSprite(name);
    };
    s.initTile = [](int x, int y) {
        if (GlobalDataManager* live = Live())
            if (TileObject* t = live->SelectTile(x, y)) t->InitTile();
    };
    s.setPogoStartTile = [](int x, int y, int side) {
        if (GlobalDataManager* live = Live())
            if (TileObject* t = live->SelectTile(x, y)) t->SetPogoStartTile(side);
    };
    s.setPogoTileImage = [](int x, int y, int before, int pathSprite) {
        GlobalDataManager* live = Live();
        TileObject* t = live ? live->SelectTile(x, y) : nullptr;
        if (!t) return;
        // The direction code is kept in every case; a negative pathSprite stores it and leaves the
        // tile's picture as it was.
        t->pogoBeforIDX = before;
        if (pathSprite >= 0) t->SetPogoPathImage(ImageManager::Name("PogoTile", pathSprite));
    };
    s.setTutorialBlock = [](eng::Object& block) {
        if (HexaObject* b = block.Get<HexaObject>()) b->SetTutorialBlock();
    };
    // An empty optional means there is no grass in the cell, which differs from grass without a
    // bunny. The values are given by position, so they must stay in the order of GrassState's
    // fields.
    s.grass = [](int x, int y) -> std::optional<GrassState> {
        Jandi_Block* g = ObstacleAt<Jandi_Block>(x, y);
        if (!g) return std::nullopt;
        return GrassState{g->jandiIndex, g->isBunny, g->isAbleMoveBunny, g->isAbleToReady};
    };
    s.setBunnyReady = [](int x, int y) {
        if (Jandi_Block* g = ObstacleAt<Jandi_Block>(x, y)) g->isAbleToReady = true;
    };
    s.showBunnyOut = [](int x, int y) {
        if (Jandi_Block* g = ObstacleAt<Jandi_Block>(x, y)) g->ShowBunnyOutAnimation();
    };
    s.showBunnyIn = [](int x, int y) {
        if (Jandi_Block* g = ObstacleAt<Jandi_Block>(x, y)) g->ShowBunnyInAnimation();
    };
    s.setPocketActive = [](int x, int y) {
        if (Pocket_Block* p = ObstacleAt<Pocket_Block>(x, y)) {
            // The flag is raised before the call, so SetActive() already finds the pocket active.
            p->isActive = true;
            p->SetActive();
        }
    };
    s.showJackIdle = [](int x, int y) {
        if (PierotBlock* j = ObstacleAt<PierotBlock>(x, y)) j->ShowIDleAni();
    };
    // Pose 0 puts the stick back to its initial look through InitPogo; any other value goes to
    // MovePogo unchanged, so pose 2 becomes MovePogo(2).
    s.movePogo = [](eng::Object& stick, int pose) {
        if (PogoStart_Block* p = stick.Get<PogoStart_Block>()) {
            if (pose == 0)
                p->InitPogo();
            else
                p->MovePogo(pose);
        }
    };
    s.startPogo = [](eng::Object& stick) {
        if (PogoStart_Block* p = stick.Get<PogoStart_Block>()) p->StartPogo();
    };
    s.pogoGoalSuccess = [](eng::Object& goal) {
        if (PogoEnd_Block* p = goal.Get<PogoEnd_Block>()) p->SuccessEffectShow();
    };
    // Bunnies and jacks are kept in static lists of GameManagerLink. These two hooks return copies
    // of the cells, while clearJackList empties the real list.
    s.bunnyCells = [] { return Cells(GameManagerLink::BunnyObjects); };
    s.jackCells = [] { return Cells(GameManagerLink::JackBlockList); };
    s.clearJackList = [] { GameManagerLink::JackBlockList.clear(); };
    s.checkBubbleFish = [] { GameManagerLink::CheckBubbleFish(); };
    s.sleepBubbleFish = [] { GameManagerLink::SleepBubbleFishBlock(); };
    // A static count outlives the scene's objects, so it is set back here or a new level would
    // begin with the boards shown in the last one.
    GameManagerLink::showedSubLevelCount = 0;
    // The flow is looked up when the board calls, not now, so a call that comes after the scene
    // has gone does nothing.
    GameManagerLink::resetJackIdle = [] {
        if (GameManager* flow = InScene<GameManager>()) flow->resetJackIdle();
    };
    GameManagerLink::showPogoLoad = [] {
        if (GameManager* flow = InScene<GameManager>()) flow->ShowPogoLoad();
    };
}

// Makes an empty parent for one board's blocks or tiles. Moving this object moves the whole board,
// which is how the boards slide.
eng::Object* Container(const std::string& name, eng::Object* parent, float x) {
    eng::Object* o = eng::Object::Create(name, parent);
    o->SetLocalPosition({x, 0.0f, 0.0f});
    return o;
}

} // namespace

// Managers are made first and given their scene parts as those are built, so the flow and the move
// counter are incomplete until the end of this function.
void BuildIngameScene() {
    // A little more than the design height, so that the tallest boards stay clear of the item bar
    // at the bottom of the screen.
    CreateMainCamera(12.4f * 128.0f);

    eng::Object* managers = eng::Object::Create("Managers");
    eng::Object::Create("GlobalDataManager", managers)->Add<GlobalDataManager>();
    eng::Object::Create("IngameDataStorage", managers)->Add<IngameDataStorage>();
    eng::Object::Create("MatchManager", managers)->Add<MatchManager>();
    GameManager* flow = eng::Object::Create("GameManager", managers)->Add<GameManager>();
    MoveManager* moves = eng::Object::Create("MoveManager", managers)->Add<MoveManager>();

    eng::Object* board = eng::Object::Create("Board");
    eng::Object* blocks = Container("Blocks", board, 0.0f);
    eng::Object* tiles = Container("BackgroundTiles", board, 0.0f);
    flow->BlocksObject = blocks;
    flow->TilesObject = tiles;
    CreateManagerLink::Blocks = blocks;
    // This list is static too. Entries left from an earlier scene would push the new containers to
    // higher indices, and slot k would no longer match the flow's SubBlocks[k].
    CreateManagerLink::SubBlocks.clear();
    // Each slot adds one entry to all three lists, so one index k names the same board in each.
    // Slot 0 stands at x 13 and slot 1 at 26, the same places GamePlay sets again at the start.
    for (int k = 0; k < kSubBoardSlots; ++k) {
        float x = GameManager::kSubBoardWidth * static_cast<float>(k + 1);
        eng::Object* sub = Container("SubBlocks_" + std::to_string(k), board, x);
        flow->SubBlocks.emplace_back(sub);
        flow->SubTiles.emplace_back(Container("SubTiles_" + std::to_string(k), board, x));
        CreateManagerLink::SubBlocks.emplace_back(sub);
    }
    // The boards slide with one ease-in-out over their 1.5 s.
    flow->anim = eng::Curve::Smooth({{0.0f, 0.0f}, {1.0f, 1.0f}});
    flow->fxPivot = eng::Object::Create("BoosterPivot");
    flow->fxPivot->SetPosition({0.0f, -6.0f, -80.0f});

    // The refill effects draw on this canvas; the status bar and popups have their own, and the
    // status bar takes the move panel over once it is built.
    eng::Object* hud = eng::Object::Create("IngameCanvas");
    hud->Add<eng::Canvas>();
    eng::Object::Create("MovePanel", hud);
    moves->MoveObj = hud->Find("MovePanel");

    // Created after the containers are registered, because its start code refuses sub-level
    // records whose index has no entry in SubBlocks.
    GamePlay* play = eng::Object::Create("GamePlay", managers)->Add<GamePlay>();
    // The episode's room picture, far behind everything; the lobby fills it as the level starts.
    eng::Object* background = eng::Object::Create("IngameBG");
    background->SetPosition({0.0f, 0.0f, 1500.0f});
    play->ingmaeBG = eng::Ref<eng::Sprite>(background->Add<eng::Sprite>());

    // Assigns over the hooks of an earlier scene. As these hooks hold no pointers to the objects
    // above, building the scene again leaves none of them bound to old ones.
    WireLiveBoard();
    WireMatchServices();
}

} // namespace game
