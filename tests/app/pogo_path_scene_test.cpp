// Level 19 as packaged, in the real puzzle scene: the pogo path is drawn on its tiles from the
// first frame of play (the sandy ones keep their piece under the sand), the start tile points up
// at the path, and a path tile freed of its sand shows its piece.
#include "app/level_scene.h"
#include "engine/app/harness.h"
#include "engine/render/sprite.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/destroy_manager_link.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/live/image_manager.h"
#include "game/board/tile/tile_object.h"
#include "support/shot_path.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

std::string Floor(const TileObject& t) {
    auto* s = t.IdleObj ? t.IdleObj->Get<eng::Sprite>() : nullptr;
    return s ? s->SpriteName() : std::string();
}

std::string Path(int piece) { return ImageManager::Name("PogoTile", piece); }

void Shot(eng::Harness& h, const std::string& name) { EXPECT_TRUE(h.Capture(test_support::ShotPath(name))); }

TEST(PogoPathInScene, LevelNineteenDrawsItsPathAndAClearedSandTileShowsItsPiece) {
    eng::Harness h({.width = 1280, .height = 720});
    app_test::LoadPlayer(19);
    ASSERT_NO_FATAL_FAILURE(app_test::EnterLevel(h, 19));
    app_test::SkipLevelTutorial(h);
    GlobalDataManager* live = GlobalDataManager::Instance();
    auto tile = [&](int x, int y) {
        TileObject* t = live->SelectTile(x, y);
        EXPECT_TRUE(t) << x << "," << y;
        return t;
    };

    // The path of level 19 from tile 1 up to the end tile, with the piece each joins (the path
    // table by the pair of directions towards its neighbours).
    struct Step {
        int x, y, piece;
    };
    const Step path[] = {{2, 14, 0}, {2, 12, 0}, {2, 10, 0}, {2, 8, 8}, {1, 7, 9}, {2, 6, 2}, {2, 5, 10}};
    for (const Step& s : path) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        TileObject* t = tile(s.x, s.y);
        ASSERT_TRUE(t && t->isPogoTile);
        EXPECT_EQ(t->tempPogoImage, Path(s.piece));
        if (t->tileObjectAttribute.tileType == TileType::Pogo_Tile)
            EXPECT_EQ(Floor(*t), Path(s.piece)) << "a plain path tile shows its piece";
        else
            EXPECT_EQ(Floor(*t).rfind("tile_paper_", 0), 0u) << "sand covers the piece: " << Floor(*t);
    }
    EXPECT_EQ(Floor(*tile(2, 16)), "tile_pogo_start_s0") << "the start leads up to tile 1";
    EXPECT_EQ(tile(2, 4)->pogoBeforIDX, 3) << "the end tile keeps its way back (RightDown)";
    Shot(h, "level19_start");

    // Sand of one layer on tile 2, of two on tile 5; the last layer goes with the block on it.
    auto clear = [&](int x, int y) {
        HexaObject* b = live->SelectBlock(x, y);
        ASSERT_TRUE(b) << x << "," << y;
        DestroyManagerLink::DeleteImmediately(*b);
    };
    ASSERT_NO_FATAL_FAILURE(clear(2, 12));
    EXPECT_EQ(tile(2, 12)->tileObjectAttribute.tileType, TileType::Pogo_Tile);
    EXPECT_EQ(Floor(*tile(2, 12)), Path(0)) << "a cleared sand path tile shows its piece";
    tile(1, 7)->SetSandTile(ColorType::None, false); // a blast over the cell takes one layer
    EXPECT_EQ(Floor(*tile(1, 7)), ImageManager::Name("BackGroundTile", 1));
    ASSERT_NO_FATAL_FAILURE(clear(1, 7));
    EXPECT_EQ(tile(1, 7)->tileObjectAttribute.tileType, TileType::Pogo_Tile);
    EXPECT_EQ(Floor(*tile(1, 7)), Path(9));
    h.Run(3.0f);
    Shot(h, "level19_cleared");
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

} // namespace
