#pragma once
// A live board with the refill's real managers: the packaged art and sounds, the board's
// templates and pools, tiles and blocks from a text picture, generator cells, frames stepped
// at a chosen length and the level's time scale.
#include "engine/audio/audio.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/board_setup.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/game_templates.h"
#include "game/refill/create_manager.h"
#include "game/refill/drop_manager.h"
#include "game/refill/hexa_object_move_controller.h"
#include "game/refill/refill_scene.h"
#include "game/refill/shuffle_manager.h"
#include "game/refill/swap_able_manager.h"
#include "support/board_picture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>

namespace game::test {

inline std::string RefillContentDir() {
    auto exe = std::filesystem::canonical("/proc/self/exe");
    return (exe.parent_path().parent_path() / "content").string();
}

// Four colours in every one of the nine generator columns, one share each.
inline std::string FourColourDropRate() {
    std::string point = "74^1^-1:1_74^2^-1:1_74^3^-1:1_74^4^-1:1";
    std::string all;
    for (int k = 0; k < 9; ++k)
        all += (k ? "&" : "") + point;
    return all;
}

class RefillTest : public ::testing::Test {
protected:
    void SetUp() override { Begin(); }
    void TearDown() override { End(); }

    // `fresh` false: the process state and the content are already set up (a harness did it).
    void Begin(std::uint64_t seed = 11, bool fresh = true) {
        if (fresh) eng::World::ResetAll();
        eng::Random::Seed(seed);
        // The level start empties the colour list before its drop rates are read.
        GameGlobalData::randomColorList.clear();
        if (fresh) {
            eng::World::SetErrorSink([this](std::string_view s) { errors.emplace_back(s); });
            ASSERT_GE(eng::SpriteAtlas::Load(RefillContentDir() + "/art"), 0);
            auto audio = std::make_unique<eng::RecordingAudio>();
            eng::Audio::UseBackend(std::move(audio));
            std::ifstream catalogue(RefillContentDir() + "/sound/sounds.json");
            std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
            ASSERT_TRUE(eng::Audio::LoadCatalog(text, RefillContentDir() + "/sound"));
        }
        RegisterGameTemplates();
        ASSERT_TRUE(SetUpBoard(RefillContentDir() + "/art"));
        eng::Object* managers = eng::Object::Create("Managers");
        eng::Object::Create("GlobalDataManager", managers)->Add<GlobalDataManager>();
        blocks = eng::Object::Create("Blocks");
        tiles = eng::Object::Create("Tiles");
        CreateManagerLink::Blocks = blocks;
        PlaceRefillManagers(*managers, nullptr);
        create = CreateManager::Instance();
        create->backgroundTiles = tiles;
        drops = DropManager::Instance();
        eng::Time::SetScale(1.3f);
    }
    void End() {
        eng::World::SetErrorSink(nullptr);
        eng::Audio::UseBackend(nullptr);
        eng::World::ResetAll();
        eng::SpriteAtlas::Clear();
    }

    // Tiles for the picture's floor cells (with the given top layers and pair numbers), then its
    // blocks; `generators` are the cells new blocks come from.
    void Board(std::string_view picture, const std::vector<DataPos>& generators = {},
               const std::map<std::pair<int, int>, std::pair<TopLayerType, int>>& layers = {}) {
        BoardStore store = BoardFromPicture(picture);
        std::vector<TileDataObject> tileRecords;
        std::vector<BlockDataObject> blockRecords;
        for (int y = 0; y < kRowCount; ++y)
            for (int x = 0; x < kColumnCount; ++x) {
                if (!store.SelectTileData(x, y)) continue;
                TileDataObject t;
                t.tileType = TileType::Tile_Normal;
                t.topLayerType = TopLayerType::None;
                t.positionX = static_cast<std::int16_t>(x);
                t.positionY = static_cast<std::int16_t>(y);
                if (auto it = layers.find({x, y}); it != layers.end()) {
                    t.topLayerType = it->second.first;
                    t.tileIndex = static_cast<std::int16_t>(it->second.second);
                }
                for (DataPos g : generators)
                    t.isDropStartPoint = t.isDropStartPoint || (g.x == x && g.y == y);
                tileRecords.push_back(t);
                if (const HexaObjectAttribute* b = store.SelectBlockData(x, y)) {
                    BlockDataObject r;
                    r.blockType = b->blockType;
                    r.colorType = b->colorType;
                    r.obstacleType = b->obstacleType;
                    r.obstacleLayerType = ObstacleLayerType::None;
                    r.positionX = t.positionX;
                    r.positionY = t.positionY;
                    r.isObstacle = b->isObstacle;
                    blockRecords.push_back(r);
                }
            }
        create->BuildMainBoard(blockRecords, tileRecords);
        // The picture's fixed blocks stay fixed.
        store.BlockDataList.ForEach([this](const HexaObjectAttribute& b) {
            if (HexaObject* live = At(b.x, b.y); live && b.blockType == BlockType::Normal && !b.isSwapAble) {
                live->hexaObjectAttribute.isSwapAble = live->hexaObjectAttribute.isRemoveAble = false;
                live->hexaObjectAttribute.isDropAble = live->hexaObjectAttribute.isShuffleAble = false;
            }
        });
    }
    // Every top cell of the nine visual columns.
    static std::vector<DataPos> TopRow() {
        return {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
    }

    HexaObject* At(int x, int y) { return GlobalDataManager::Instance()->SelectBlock(x, y); }
    TileObject* TileAt(int x, int y) { return GlobalDataManager::Instance()->SelectTile(x, y); }

    void Frame(float realSeconds) {
        eng::World::Frame(realSeconds);
        eng::World::EndFrame();
    }
    // Frames until the refill has ended (and announced it); false after `limit` game seconds.
    bool RunRefill(float realStep, float limit = 20.0f) {
        double end = eng::Time::Now() + limit;
        while (eng::Time::Now() < end) {
            Frame(realStep);
            if (!GameGlobalData::isDropStart) return TimelineManager::Is(EventType::Drop_End);
        }
        return false;
    }
    // The block stands exactly on its cell and is at rest.
    static bool Landed(const HexaObject& b) {
        glm::vec3 p = b.GetObject().LocalPosition();
        glm::vec2 cell = ObjectUtils::GetPos(b.hexaObjectAttribute.x, b.hexaObjectAttribute.y);
        const auto* m = b.hexaObjectMoveController.Get();
        return p.x == cell.x && p.y == cell.y && m &&
               m->currentStateType == HexaObjectMoveController::State::None && !m->move;
    }

    eng::Object* blocks = nullptr;
    eng::Object* tiles = nullptr;
    CreateManager* create = nullptr;
    DropManager* drops = nullptr;
    std::vector<std::string> errors;
};

} // namespace game::test
