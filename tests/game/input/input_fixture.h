/*
 * Builds a live board for each test and drives it with injected touches. SetUp creates the
 * harness, the managers and the service callbacks; Board then fills the cells from text and ends
 * by setting ReadyInput, so a test calls it before it touches a cell. The turn services look
 * blocks and tiles up in GlobalDataManager at call time, while destruction and item sends only
 * land in lists that the tests read back. The touch helpers turn a cell into a screen point,
 * inject the event and step one frame.
 */
#pragma once
// The puzzle scene's input side over a live board drawn as text: real blocks and tiles from the
// board's pools, the real turn managers (timeline, level flow, swap, match check), the input,
// hint and item bar managers as the scene places them, and touches injected through the
// harness. Destruction and the server are small recorders.
#include "engine/app/harness.h"
#include "engine/render/camera.h"
#include "engine/scene/pool.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/board_setup.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/hint_manager_link.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/game_state.h"
#include "game/framework/popup/popup_define.h"
#include "game/game_templates.h"
#include "game/input/hint_manager.h"
#include "game/input/input_manager.h"
#include "game/input/input_services.h"
#include "game/input/input_wiring.h"
#include "game/input/ui_manager.h"
#include "game/match/match_manager.h"
#include "game/net/data/user_info.h"
#include "game/turn/game_manager.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"
#include "support/board_picture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace game::test {

class InputTest : public ::testing::Test {
protected:
    using GGD = GameGlobalData;

    // Clears the recorders and goalsMet by hand because some tests call TearDown and SetUp again
    // in mid-test, on the same fixture object, to get a fresh scene for their next item.
    void SetUp() override {
        harness = std::make_unique<eng::Harness>();
        destroyed.clear();
        sent.clear();
        goalsMet = false;
        // The art is found from the running binary, not the working directory: a binary at
        // out/bin/tests reads out/content/art.
        std::string art =
            (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content" / "art")
                .string();
        RegisterGameTemplates();
        // A failed assertion here leaves SetUp early; gtest then skips the test body but still
        // runs TearDown, so TearDown must cope with a half-built fixture.
        ASSERT_TRUE(SetUpBoard(art));
        // ScreenOf converts through Camera::Main(), so no touch can be aimed without this camera.
        eng::Object::Create("Main Camera")->Add<eng::Camera>();
        eng::Object* managers = eng::Object::Create("Managers");
        blocks = eng::Object::Create("Blocks");
        tiles = eng::Object::Create("BackgroundTiles");
        CreateManagerLink::Blocks = blocks;
        GlobalDataManager::Instance();
        eng::Object::Create("IngameDataStorage", managers)->Add<IngameDataStorage>();
        match = eng::Object::Create("MatchManager", managers)->Add<MatchManager>();
        flow = eng::Object::Create("GameManager", managers)->Add<GameManager>();
        moves = eng::Object::Create("MoveManager", managers)->Add<MoveManager>();
        flow->BlocksObject = blocks;
        flow->TilesObject = tiles;
        WireMatchServices();
        // Runs after WireMatchServices, so a callback that both assign keeps the value given here.
        WireBoard();
        PlaceInputManagers(managers);
        input = InputManager::Instance();
        hint = HintManager::Instance();
        bar = UIManager::Instance();
        InputHooks().sendItemUse = [this](int iid) { sent.push_back(iid); };
        // A new container each time, so items given before an earlier SetUp are not counted again.
        // GiveItems dereferences it without a check.
        DataManager::Instance()->userInfoContainer = std::make_shared<UserInfoContainer>();
        GGD::INGAME_STATE = GGD::GAME_PLAY;
        GGD::isHint = true;
        eng::Time::SetScale(1.3f);
        moves->moveCount = 20;
    }
    void TearDown() override {
        harness.reset();
        // This state is static and outlives the fixture. A test that stops at a failed assertion
        // while it is 1 would otherwise hold back the hint in the next test.
        POPUP_DEFINE::POPUP_STATE = 0;
    }

    // Tiles for every cell of the picture that is not a hole (paper where `paper` says), and
    // its blocks; then the board opens for input.
    void Board(std::string_view picture, const std::map<std::pair<int, int>, TileType>& paper = {}) {
        BoardStore store = BoardFromPicture(picture);
        // Highest row that holds a tile, not a block: a full picture of seven rows gives 6, and
        // one with no tiles leaves 0.
        int maxY = 0;
        for (int y = 0; y < kRowCount; ++y)
            for (int x = 0; x < kColumnCount; ++x) {
                if (const TileCell* t = store.SelectTileData(x, y)) {
                    TileObjectAttribute a = t->attribute;
                    // Changes only the local copy of the attributes. An entry for a hole is
                    // ignored, since no tile is made there.
                    if (auto it = paper.find({x, y}); it != paper.end()) a.tileType = it->second;
                    CreateManagerLink::SpawnTile(a, tiles);
                    maxY = std::max(maxY, y);
                }
                // Separate from the tile check, because a cell can have a tile and no block, as
                // the dot in the paper tests does.
                if (const HexaObjectAttribute* b = store.SelectBlockData(x, y)) {
                    SpawnRequest r{.x = x,
                                   .y = y,
                                   .colorType = b->colorType,
                                   .blockType = b->blockType,
                                   .obstacleType = b->obstacleType,
                                   .isObstacle = b->isObstacle};
                    HexaObject* made = CreateManagerLink::SpawnBlocks(r, blocks);
                    // The request above carries neither flag, so a false one is copied on after
                    // the spawn; a true one leaves what the spawn set.
                    if (made && !b->isSwapAble) made->hexaObjectAttribute.isSwapAble = false;
                    if (made && !b->isRemoveAble) made->hexaObjectAttribute.isRemoveAble = false;
                }
            }
        GlobalDataManager::Instance()->maxPositionY = maxY;
        // Comes last, so whatever answers ReadyInput finds every cell filled and maxPositionY set.
        TimelineManager::Set(EventType::ReadyInput);
    }

    // Some callbacks capture this fixture, so they must not be called once it is gone.
    void WireBoard() {
        TurnServices& s = Turn();
        s.board = []() -> const BoardView* { return GlobalDataManager::Instance(); };
        s.blockObject = [](int x, int y) -> eng::Object* {
            HexaObject* b = GlobalDataManager::Instance()->SelectBlock(x, y);
            return b ? &b->GetObject() : nullptr;
        };
        s.tileObject = [](int x, int y) -> eng::Object* {
            TileObject* t = GlobalDataManager::Instance()->SelectTile(x, y);
            return t ? &t->GetObject() : nullptr;
        };
        s.allBlockObjects = [] {
            std::vector<eng::Object*> all;
            GlobalDataManager::Instance()->BlockDataList.ForEach([&](const eng::Ref<HexaObject>& b) {
                if (b) all.push_back(&b->GetObject());
            });
            return all;
        };
        s.allTileObjects = [] { return std::vector<eng::Object*>{}; };
        // Both blocks leave the store before either goes back, so neither is inserted into a cell
        // the other still holds. The coordinates change between the two steps because DeleteBlock
        // and InsertBlock are handed only the block. With one cell empty, the other block simply
        // moves.
        auto exchange = [](DataPos p, DataPos q) {
            GlobalDataManager* g = GlobalDataManager::Instance();
            HexaObject* a = g->SelectBlock(p.x, p.y);
            HexaObject* b = g->SelectBlock(q.x, q.y);
            if (a) g->DeleteBlock(*a);
            if (b) g->DeleteBlock(*b);
            if (a) {
                a->hexaObjectAttribute.x = q.x, a->hexaObjectAttribute.y = q.y;
                g->InsertBlock(*a);
            }
            if (b) {
                b->hexaObjectAttribute.x = p.x, b->hexaObjectAttribute.y = p.y;
                g->InsertBlock(*b);
            }
        };
        s.convertBlockData = exchange;
        // The exchange undoes itself: after (0, 0) and (4, 6) have traded blocks, the same call
        // puts both back.
        s.revertBlockData = exchange;
        s.initTile = [](int x, int y) {
            if (TileObject* t = GlobalDataManager::Instance()->SelectTile(x, y)) t->InitTile();
        };
        // Adds one entry per call and drops the other arguments. The blocks stay on the board, so
        // a test checks this list and not for empty cells.
        s.destroyBlocks = [this](std::vector<DataPos> cells, std::vector<Data_SpecialMatch>, bool,
                                 std::optional<DataPos>) { destroyed.push_back(cells); };
        // Read at each call, so a test can meet the goals while an item is still firing.
        s.isMissionSuccess = [this] { return goalsMet; };
        s.checkRemoveAble = [] { return true; };
        s.isShuffle = [] { return true; };
        s.initShuffle = [] {};
        s.dropStart = [] {};
        s.checkInGameTutorial = [](int) { return false; };
        s.checkInGameTutorialSubLevel = [](int, int) { return false; };
    }

    // --- touches ---------------------------------------------------------------------------
    static glm::vec2 ScreenOf(int x, int y) {
        glm::vec2 p = ObjectUtils::GetPos(x, y);
        // The 0.03 is added in world units, before the camera conversion, so it is not a pixel
        // offset.
        return eng::Camera::Main()->WorldToScreen({p.x, p.y + 0.03f});
    }
    void Frame() { harness->Step(1, 1.0f / 60.0f); }
    void Down(int x, int y) {
        eng::Input::InjectDown(ScreenOf(x, y));
        Frame();
    }
    void Move(int x, int y) {
        eng::Input::InjectMove(ScreenOf(x, y));
        Frame();
    }
    void Up(int x, int y) {
        eng::Input::InjectUp(ScreenOf(x, y));
        Frame();
    }
    // Press and release fall in one frame here, while Down followed by Up takes two.
    void TapCell(int x, int y) {
        eng::Input::InjectTap(ScreenOf(x, y));
        Frame();
    }
    // Real seconds; game time runs 1.3 times faster.
    void RunReal(float seconds) { harness->Run(seconds); }

    HexaObject* At(int x, int y) { return GlobalDataManager::Instance()->SelectBlock(x, y); }
    TileObject* TileAt(int x, int y) { return GlobalDataManager::Instance()->SelectTile(x, y); }
    static EventType Phase() { return TimelineManager::Phase(); }
    // Appends a new entry every time; a second call with the same iid does not raise the first
    // entry's count.
    void GiveItems(int iid, int count) {
        game::UserInfo& me = DataManager::Instance()->userInfoContainer->myInfo;
        MyItemInfo item;
        item.iid = iid;
        item.item_cnt = count;
        me.myItemList.push_back(item);
    }

    std::unique_ptr<eng::Harness> harness;
    // These pointers are borrowed: the fixture never deletes them, and each SetUp assigns them
    // again.
    eng::Object* blocks = nullptr;
    eng::Object* tiles = nullptr;
    MatchManager* match = nullptr;
    GameManager* flow = nullptr;
    MoveManager* moves = nullptr;
    InputManager* input = nullptr;
    HintManager* hint = nullptr;
    UIManager* bar = nullptr;
    std::vector<std::vector<DataPos>> destroyed;
    std::vector<int> sent;
    bool goalsMet = false;
};

} // namespace game::test
