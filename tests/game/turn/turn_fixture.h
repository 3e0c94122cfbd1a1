/*
 * Gives each test a fresh world and answers the managers' calls through Turn() from the fixture's
 * own members. Board calls work on one BoardStore and a map of scene objects, both keyed by cell,
 * which have to change together. Requests to drop, destroy, finish or fail are only counted or
 * recorded, and yes-or-no questions are answered from flags that a test sets beforehand. A test
 * draws a board, sets a phase or calls a manager, steps frames with Run or RunUntil, then compares
 * the phase and the records. As the drop and destroy fakes change neither board nor phase, they do
 * not carry the turn further.
 */
#pragma once
// The turn flow's real managers (timeline, level flow, swap and counter, match check) over a
// board drawn as text. Each block is a plain object at its cell; the services of the
// neighbours that are not part of the turn are small fakes that record what they were asked.
#include "engine/io/file_writer.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "game/board/live/ingame_data_storage.h"
#include "game/framework/game_state.h"
#include "game/match/match_manager.h"
#include "game/turn/game_manager.h"
#include "game/turn/game_play.h"
#include "game/turn/move_manager.h"
#include "game/turn/timeline_manager.h"
#include "game/turn/turn_services.h"
#include "support/board_picture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace game::test {

// One call of destroyBlocks. Of the special match results only the number is kept.
struct Destruction {
    std::vector<DataPos> cells;
    std::size_t specials = 0;
    std::optional<DataPos> pogo;
};

class TurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        // A fixed seed makes random choices repeat from run to run.
        eng::Random::Seed(7);
        // These are static values that outlive a test, so each one sets them again.
        GameGlobalData::INGAME_STATE = GameGlobalData::GAME_PLAY;
        GameGlobalData::GAME_MODE = GameGlobalData::GAME_COLLECT;
        root = eng::Object::Create("Ingame");
        blocks = eng::Object::Create("Blocks", root);
        tiles = eng::Object::Create("Tiles", root);
        eng::Object::Create("IngameDataStorage", root)->Add<IngameDataStorage>();
        timeline = TimelineManager::Instance();
        match = eng::Object::Create("MatchManager", root)->Add<MatchManager>();
        flow = eng::Object::Create("GameManager", root)->Add<GameManager>();
        moves = eng::Object::Create("MoveManager", root)->Add<MoveManager>();
        flow->BlocksObject = blocks;
        flow->TilesObject = tiles;
        WireMatchServices();
        WireBoard();
    }
    void TearDown() override { eng::World::ResetAll(); }

    // Real seconds per frame, as the app passes them; game time runs at the scale set.
    void Frame(float realSeconds) {
        // The disk keeps up with these frames: what the last one queued is written before the next.
        eng::FileWriter::Drain();
        eng::World::Frame(realSeconds);
        eng::World::EndFrame();
    }
    void Run(float gameSeconds, float realStep = 1.0f / 60.0f) {
        double end = eng::Time::Now() + gameSeconds;
        // The small margin absorbs rounding in the summed time, so a sum that lands just short of
        // the end does not cost an extra frame. Game time has to be moving: at a time scale of 0
        // the end is never reached.
        while (eng::Time::Now() < end - 1e-6)
            Frame(realStep);
    }
    bool RunUntil(const std::function<bool()>& done, float gameSeconds, float realStep = 1.0f / 60.0f) {
        double end = eng::Time::Now() + gameSeconds;
        while (eng::Time::Now() < end) {
            // Looked at before each frame, so a condition that already holds costs no time. The
            // check after the loop covers the last frame.
            if (done()) return true;
            Frame(realStep);
        }
        return done();
    }
    EventType Phase() const { return TimelineManager::Phase(); }

    // Puts the picture's blocks on the board as objects at their cells.
    void Draw(std::string_view picture) {
        board = BoardFromPicture(picture);
        for (auto& [key, object] : objects)
            if (object) object->Destroy();
        objects.clear();
        board.BlockDataList.ForEach([&](const HexaObjectAttribute& b) { MakeObject(b.x, b.y); });
    }
    eng::Object* MakeObject(int x, int y) {
        // The name keeps the cell the object was made for; a later exchange does not rename it. As
        // a child of Blocks it is hidden and shown with the whole board.
        eng::Object* o = eng::Object::Create("Block_" + std::to_string(x) + "_" + std::to_string(y), blocks);
        glm::vec2 p = ObjectUtils::GetPos(x, y);
        o->SetLocalPosition({p.x, p.y, 0.0f});
        objects[{x, y}] = o;
        return o;
    }
    eng::Object* ObjectAt(int x, int y) {
        // A cell without an entry and an entry whose object is gone both give null.
        auto it = objects.find({x, y});
        return it == objects.end() ? nullptr : it->second.Get();
    }
    HexaObjectAttribute* At(int x, int y) { return board.BlockDataList.Find(x, y); }

    void Exchange(DataPos a, DataPos b) {
        // Copies are taken first because the records are deleted next, and both cells are emptied
        // before either insert so that no record lands on an occupied cell. An empty side stays
        // unset, and the other block simply moves over.
        std::optional<HexaObjectAttribute> ra, rb;
        if (auto* p = At(a.x, a.y)) ra = *p;
        if (auto* p = At(b.x, b.y)) rb = *p;
        board.DeleteBlockData(a.x, a.y);
        board.DeleteBlockData(b.x, b.y);
        if (ra) {
            // A record carries its own position, so it must be rewritten: the red dragged from (1,
            // 5) to (1, 4) gets y 4.
            ra->x = b.x, ra->y = b.y;
            board.InsertBlockData(*ra);
        }
        if (rb) {
            rb->x = a.x, rb->y = a.y;
            board.InsertBlockData(*rb);
        }
        // Only the map entries trade places. The objects keep their scene positions, so moving
        // them is left to the code under test.
        std::swap(objects[{a.x, a.y}], objects[{b.x, b.y}]);
    }

    void WireBoard() {
        TurnServices& s = Turn();
        s.board = [this] { return &board; };
        s.blockObject = [this](int x, int y) { return ObjectAt(x, y); };
        s.tileObject = [](int, int) -> eng::Object* { return nullptr; };
        s.allBlockObjects = [this] {
            std::vector<eng::Object*> all;
            for (auto& [key, o] : objects)
                if (o) all.push_back(o.Get());
            return all;
        };
        s.allTileObjects = [] { return std::vector<eng::Object*>{}; };
        s.convertBlockData = [this](DataPos a, DataPos b) { Exchange(a, b); };
        // An exchange is its own inverse, so undoing a swap is the same call again.
        s.revertBlockData = [this](DataPos a, DataPos b) { Exchange(a, b); };
        s.deleteBlockData = [this](int x, int y) { board.DeleteBlockData(x, y); };
        // Changes the record in place and keeps the cell's object. A Rainbow loses its colour, and
        // an empty cell gives null and is not recorded.
        s.changeBlock = [this](int x, int y, BlockType type, bool, bool) -> eng::Object* {
            HexaObjectAttribute* b = At(x, y);
            if (!b) return nullptr;
            b->blockType = type;
            b->isSpecialBlock = true;
            if (type == BlockType::Rainbow) b->colorType = ColorType::None;
            changed.push_back({x, y});
            return ObjectAt(x, y);
        };
        s.buildBoard = [this](const std::vector<BlockDataObject>& records,
                              const std::vector<TileDataObject>& tileRecords) {
            board.Clear();
            for (const TileDataObject& t : tileRecords) {
                TileCell cell;
                cell.attribute.tileType = t.tileType;
                cell.attribute.x = t.positionX;
                cell.attribute.y = t.positionY;
                board.InsertTile(cell);
            }
            for (const BlockDataObject& r : records) {
                HexaObjectAttribute b;
                b.blockType = r.blockType;
                b.colorType = r.colorType;
                b.x = r.positionX;
                b.y = r.positionY;
                // Only Normal blocks may be removed, swapped, dropped or shuffled on a board built
                // from records.
                b.isRemoveAble = b.isSwapAble = b.isDropAble = b.isShuffleAble =
                    r.blockType == BlockType::Normal;
                board.InsertBlockData(b);
                MakeObject(b.x, b.y);
            }
            ++boardsBuilt;
        };
        s.settingGenerators = [](const std::string&, const std::optional<std::string>&,
                                 const std::optional<std::string>&) {};
        s.rebuildLiveLists = [] {};
        s.dropStart = [this] { ++drops; };
        s.checkRemoveAble = [this] { return moveAvailable; };
        s.isShuffle = [this] { return shuffleable; };
        // A failure sets its phase inside the call. A successful shuffle is only counted: no phase
        // follows and the board stays as it was.
        s.initShuffle = [this] {
            ++shuffles;
            if (!shuffleable) TimelineManager::Set(EventType::Shuffle_Fail);
        };
        s.destroyBlocks = [this](std::vector<DataPos> cells, std::vector<Data_SpecialMatch> results, bool,
                                 std::optional<DataPos> pogo) {
            destructions.push_back({cells, results.size(), pogo});
        };
        s.isMissionSuccess = [this] { return goalsMet; };
        s.initGoals = [](const auto&) {};
        s.levelFinale = [this] { ++finales; };
        s.levelFail = [this] { ++fails; };
        s.checkInGameTutorial = [](int) { return false; };
        s.checkInGameTutorialSubLevel = [](int, int) { return false; };
    }

    BoardStore board;
    std::map<std::pair<int, int>, eng::Ref<eng::Object>> objects;
    eng::Object* root = nullptr;
    eng::Object* blocks = nullptr;
    eng::Object* tiles = nullptr;
    TimelineManager* timeline = nullptr;
    MatchManager* match = nullptr;
    GameManager* flow = nullptr;
    MoveManager* moves = nullptr;

    // The defaults describe an ordinary turn: a move exists, a shuffle would work and the goals
    // are still open.
    bool moveAvailable = true, shuffleable = true, goalsMet = false;
    int drops = 0, shuffles = 0, finales = 0, fails = 0, boardsBuilt = 0;
    std::vector<Destruction> destructions;
    std::vector<DataPos> changed;
};

} // namespace game::test
