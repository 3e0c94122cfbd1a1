/*
 * Builds a real board for each test and records what it does, so that tests can hit single blocks
 * and check the outcome. SetUp prepares the world, the data folder, art and sound before templates
 * and the board, and only then creates the parents that spawned cells hang under. Board and Place
 * spawn through CreateManagerLink, while At and TileAt look the cells up again through
 * GlobalDataManager. Step moves time on, and credits, errors and sounds gather the results.
 */
#pragma once
// A live board for cell tests: the packaged art and sounds, the board's templates and pools,
// tiles and blocks spawned from a text picture, goal credits recorded, frames stepped.
#include "engine/audio/audio.h"
#include "engine/io/folders.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/board_setup.h"
#include "game/board/live/create_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/tile/tile_object.h"
#include "game/game_templates.h"
#include "support/board_picture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace game::test {

// Found from the running binary, not the working directory: a test at root/bin/test reads
// root/content. The /proc link exists on Linux.
inline std::string ContentDir() {
    auto exe = std::filesystem::canonical("/proc/self/exe");
    return (exe.parent_path().parent_path() / "content").string();
}

struct Credit {
    BlockType blockType;
    ColorType color;
    ObstacleType obstacle;
};

class LiveBoardTest : public ::testing::Test {
protected:
    // A failed ASSERT here returns from SetUp at once; gtest then skips the test body but still
    // runs TearDown, which therefore has to cope with a half-built fixture.
    void SetUp() override {
        eng::World::ResetAll();
        // Whatever the game saves (the unsent messages go to disk as they are made) stays in a
        // folder of this test's own.
        dataFolder_ = std::filesystem::temp_directory_path() /
                      ("gablemoor-board-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left.
        std::filesystem::remove_all(dataFolder_);
        std::filesystem::create_directories(dataFolder_);
        eng::Folders::SetData(dataFolder_);
        eng::World::SetErrorSink([this](std::string_view s) { errors.emplace_back(s); });
        ASSERT_GE(eng::SpriteAtlas::Load(ContentDir() + "/art"), 0);
        // The raw pointer is taken before the move, because audio is null afterwards. The tests
        // read the recording through it until TearDown replaces the backend.
        auto audio = std::make_unique<eng::RecordingAudio>();
        sounds = audio.get();
        eng::Audio::UseBackend(std::move(audio));
        std::ifstream catalogue(ContentDir() + "/sound/sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ContentDir() + "/sound"));
        RegisterGameTemplates();
        ASSERT_TRUE(SetUpBoard(ContentDir() + "/art"));
        tiles = eng::Object::Create("Tiles");
        blocks = eng::Object::Create("Blocks");
        CreateManagerLink::Blocks = blocks;
        // Stands in for the goal check: each credit is written down with its block type, colour
        // and obstacle, and the block pointer is ignored.
        GoalManagerLink::collectCheck = [this](BlockType b, ColorType c, ObstacleType o, HexaObject*) {
            credits.push_back({b, c, o});
        };
    }
    // The error sink goes first, as its lambda writes into this fixture's errors. The data folder
    // is deleted last, once the world is reset and the folders no longer point at it.
    void TearDown() override {
        eng::World::SetErrorSink(nullptr);
        eng::Audio::UseBackend(nullptr);
        eng::World::ResetAll();
        eng::SpriteAtlas::Clear();
        eng::Folders::Reset();
        std::filesystem::remove_all(dataFolder_);
    }
    std::filesystem::path dataFolder_;

    // Tiles for every cell of the picture that is not a hole, and its blocks.
    void Board(std::string_view picture) {
        BoardStore store = BoardFromPicture(picture);
        for (int y = 0; y < kRowCount; ++y)
            for (int x = 0; x < kColumnCount; ++x) {
                // Null means a hole, so no tile is spawned there. Within a cell the tile comes
                // before its block.
                if (const TileCell* t = store.SelectTileData(x, y))
                    CreateManagerLink::SpawnTile(t->attribute, tiles);
                if (const HexaObjectAttribute* b = store.SelectBlockData(x, y)) {
                    // Mode index and layer are not copied from the picture and keep the request's
                    // defaults; a test that needs them uses Place.
                    SpawnRequest r{.x = x,
                                   .y = y,
                                   .colorType = b->colorType,
                                   .blockType = b->blockType,
                                   .obstacleType = b->obstacleType,
                                   .isObstacle = b->isObstacle};
                    CreateManagerLink::SpawnBlocks(r, blocks);
                }
            }
    }
    // A block of any kind in an empty cell.
    HexaObject* Place(int x, int y, ObstacleType obstacle, ObstacleLayerType layer = ObstacleLayerType::None,
                      int modeIndex = 0, BlockType blockType = BlockType::Blank,
                      ColorType color = ColorType::None) {
        // If the picture already put a block here, its object goes back to the pool and its record
        // is deleted before the new one is spawned, so the cell does not hold two.
        if (HexaObject* old = At(x, y)) {
            eng::Pools::Despawn(&old->GetObject());
            CreateManagerLink::DeleteBlockData(*old);
        }
        // Any obstacle other than None also sets isObstacle, so callers need not pass it.
        SpawnRequest r{.x = x,
                       .y = y,
                       .colorType = color,
                       .blockType = blockType,
                       .obstacleType = obstacle,
                       .modeIndex = modeIndex,
                       .isObstacle = obstacle != ObstacleType::None,
                       .obstacleLayerType = layer};
        return CreateManagerLink::SpawnBlocks(r, blocks);
    }
    HexaObject* At(int x, int y) { return GlobalDataManager::Instance()->SelectBlock(x, y); }
    TileObject* TileAt(int x, int y) { return GlobalDataManager::Instance()->SelectTile(x, y); }
    static void Step(float seconds, float dt = 0.05f) {
        // The small tolerance keeps rounding in the summed t from adding a frame. Time is rounded
        // up to whole frames: Step(0.1f) runs two frames of 0.05 s, and Step(1.483f) runs thirty,
        // which is 1.5 s.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            eng::World::Frame(dt);
            eng::World::EndFrame();
        }
    }
    // Sound ids played so far.
    int Played(std::string_view id) const {
        int n = 0;
        for (const auto& v : sounds->Voices())
            n += v.id == id ? 1 : 0;
        return n;
    }
    int CreditsOf(ObstacleType o) const {
        int n = 0;
        for (const Credit& c : credits)
            n += c.obstacle == o ? 1 : 0;
        return n;
    }
    // A null reference counts as not shown, so a test can ask about an object that was not
    // created.
    static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }
    static std::string Picture(const eng::Ref<eng::Sprite>& s) { return s ? s->SpriteName() : "(none)"; }

    eng::Object* tiles = nullptr;
    eng::Object* blocks = nullptr;
    eng::RecordingAudio* sounds = nullptr;
    std::vector<Credit> credits;
    std::vector<std::string> errors;
};

// A picture of one row of plain floor cells: "R . . . ." etc.
inline constexpr const char* kRow = "R  .  .  .  .\n  .  .  .  .\nR  .  .  .  .\n  .  .  .  .\n.  .  .  .  .";

} // namespace game::test
