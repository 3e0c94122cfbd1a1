// A board holding every block, obstacle, layer and tile kind, drawn with the packaged art at the
// narrowest and widest screens the game supports, and a few obstacle effects over their tiles. The
// PNGs land in $GABLEMOOR_SHOTS (or the test's temporary folder) for a look.
#include "engine/app/harness.h"
#include "engine/app/headless.h"
#include "engine/io/folders.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/pool.h"
#include "game/board/effects/board_effects.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/board_setup.h"
#include "game/board/live/game_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/board/obstacles/bubble_fish_block.h"
#include "game/board/obstacles/pocket_block.h"
#include "game/board/obstacles/top_spin_block.h"
#include "game/game_templates.h"
#include "live_board_fixture.h"
#include "support/shot_path.h"

#include <cstdlib>

using namespace game;
using namespace game::test;

namespace {

using test_support::ShotPath;

// The name goes into the picture files and also selects the test's name; w and h are the screen
// size in pixels.
struct Shape {
    const char* name;
    int w, h;
};

// The part of a spawn request that differs between pieces; the loop adds the place. The defaults
// describe nothing at all, so each helper below fills in only what its kind needs.
struct BlockSpec {
    ObstacleType obstacle = ObstacleType::None;
    ObstacleLayerType layer = ObstacleLayerType::None;
    int modeIndex = 0;
    BlockType blockType = BlockType::Blank;
    ColorType color = ColorType::None;
};

BlockSpec Plain(ColorType c, ObstacleLayerType layer = ObstacleLayerType::None) {
    return {ObstacleType::None, layer, 0, BlockType::Normal, c};
}
BlockSpec Special(BlockType t, ColorType c) { return {ObstacleType::None, ObstacleLayerType::None, 0, t, c}; }
// The block type stays Blank on purpose: a Normal one would be made as a plain block, whatever
// obstacle is given. With obstacle None and a Jandi layer, this also describes bare grass.
BlockSpec Obstacle(ObstacleType o, int mode = 0, ObstacleLayerType layer = ObstacleLayerType::None,
                   ColorType c = ColorType::None) {
    return {o, layer, mode, BlockType::Blank, c};
}

class BoardLookTest : public LiveBoardTest, public ::testing::WithParamInterface<Shape> {};

// Fills the board cell by cell, wakes the pocket balls, lets the new blocks settle, puts two fish
// into special states and then takes one wide and two close pictures. The checks catch failed
// spawns and reported errors; how the art looks is left to whoever opens the pictures.
TEST_P(BoardLookTest, EveryBlockObstacleLayerAndTileKind) {
    using enum ColorType;
    using L = ObstacleLayerType;
    using O = ObstacleType;
    // The order matters: pieces go into the free cells row by row, and the fish are later picked
    // by their position among all fish. A fish added before the last two shifts those positions
    // and breaks the count of four.
    const std::vector<BlockSpec> pieces = {
        Plain(Red),
        Plain(Orange),
        Plain(Yellow),
        Plain(Green),
        Plain(Blue),
        Plain(Purple),
        Plain(Pink),
        Special(BlockType::Fly, Red),
        Special(BlockType::Star, Orange),
        Special(BlockType::Stripe1, Yellow),
        Special(BlockType::Stripe2, Green),
        Special(BlockType::Stripe3, Blue),
        Special(BlockType::Triangle, Purple),
        Special(BlockType::Rainbow, None),
        Obstacle(O::Lego, 0),
        Obstacle(O::Lego, 1),
        Obstacle(O::Lego, 2),
        Obstacle(O::Lego, 3),
        Obstacle(O::Lego, 4),
        Obstacle(O::PocketBall, 1, L::None, Blue),
        Obstacle(O::PocketBall, 2, L::None, Pink),
        Obstacle(O::Pierrot),
        Obstacle(O::TopSpin, 0),
        Obstacle(O::TopSpin, 1),
        Obstacle(O::Pack, 0, L::Pack_5),
        Obstacle(O::Cushion),
        Obstacle(O::RandomBox, 0, L::None, Green),
        Obstacle(O::RandomBox, 0, L::None, Purple),
        Obstacle(O::BubbleFish_L),
        Obstacle(O::BubbleFish_R),
        Obstacle(O::None, 0, L::Jandi_1),
        Obstacle(O::None, 0, L::Jandi_2),
        Obstacle(O::Bunny, 0, L::Jandi_3),
        Obstacle(O::None, 0, L::Jandi_4),
        Obstacle(O::None, 0, L::Jandi_5),
        Obstacle(O::Bunny, 0, L::Jandi_1),
        Plain(Red, L::Tick_1),
        Plain(Yellow, L::Tick_2),
        Plain(Green, L::Pack_1),
        Plain(Blue, L::Pack_2),
        Plain(Orange, L::Pack_3),
        Plain(Pink, L::Pack_4),
        Plain(Purple, L::Bubble),
        Obstacle(O::Lego, 1, L::Tick_2),
        Special(BlockType::Triangle, Red),
        Obstacle(O::BubbleFish_L), // charged below
        Obstacle(O::BubbleFish_R), // put to sleep below
        Obstacle(O::Pack, 0, L::Pack_2),
    };
    std::vector<TileType> papers;
    // Walks the enum by number, so it relies on an unbroken run of paper kinds between these two;
    // a gap would give a value that names no tile.
    for (int t = Code(TileType::Sand_Tile_Lv1); t <= Code(TileType::Pogo_Tile_Sand_PINK_Lv1); ++t)
        papers.push_back(static_cast<TileType>(t));

    // Cells in row order; every third one is left empty to show its floor.
    std::size_t nextPiece = 0, nextPaper = 0;
    int index = 0;
    // Odd rows are one cell shorter than even ones. The index advances in the loop header, so
    // cells skipped by continue are counted too.
    for (int y = 0; y < kRowCount; ++y)
        for (int x = 0; x < kColumnCount - (y & 1); ++x, ++index) {
            if ((x == 4 && y == 16) || (x == 0 && y == 16)) continue; // holes
            TileObjectAttribute tile{.tileType = TileType::Tile_Normal, .x = x, .y = y};
            // Cells 2, 5, 8 and so on take the next paper. Once all papers are shown the condition
            // turns false and these cells get blocks as well.
            const bool empty = index % 3 == 2 && nextPaper < papers.size();
            if (empty) tile.tileType = papers[nextPaper++];
            // The pogo lines replace the whole record, whatever floor was chosen above; the warp
            // lines for (0, 1) and (3, 13) only add a top layer and keep the floor.
            if (x == 2 && y == 14) tile = {.tileType = TileType::Pogo_Tile_Start, .x = x, .y = y};
            if (x == 2 && y == 16) tile = {.tileType = TileType::Pogo_Tile_End, .x = x, .y = y};
            if (x == 1 && y == 15) tile = {.tileType = TileType::Pogo_Tile, .x = x, .y = y};
            if (x == 0 && y == 1) tile.topLayerType = TopLayerType::Warp_Start;
            if (x == 3 && y == 13) tile.topLayerType = TopLayerType::Warp_End;
            // A second warp pair: this start and the end at (1, 13) both carry tileIndex 3, while
            // the first pair keeps the default.
            if (x == 3 && y == 1)
                tile = {.tileType = TileType::Tile_Normal,
                        .topLayerType = TopLayerType::Warp_Start,
                        .tileIndex = 3,
                        .x = x,
                        .y = y};
            if (x == 1 && y == 13)
                tile = {.tileType = TileType::Tile_Normal,
                        .topLayerType = TopLayerType::Warp_End,
                        .tileIndex = 3,
                        .x = x,
                        .y = y};
            TileObject* t = CreateManagerLink::SpawnTile(tile, tiles);
            ASSERT_TRUE(t);
            if (t->isPogoTile) t->SetPogoPathImage(ImageManager::Name("PogoTile", 1));
            // The start tile lies on the RightTop side of path tile (1, 15).
            if (tile.tileType == TileType::Pogo_Tile_Start) t->SetPogoStartTile(1);
            // Fences every other side: x = 0 and x = 2 take sides 0, 2 and 4, x = 1 takes 1, 3 and
            // 5. Sides below 3 are breakable and the rest fixed, so both kinds show on each of the
            // three tiles.
            if (y == 6 && x < 3) {
                for (int side = 0; side < kSideCount; ++side)
                    if ((side + x) % 2 == 0)
                        t->SetFence(side, side < 3 ? FenceKind::Breakable : FenceKind::Fixed);
            }
            // Paper and warp cells stay without a block, so that nothing covers what they are here
            // to show.
            if (empty || tile.topLayerType != TopLayerType::None) continue;
            // The two ends of the pogo stick belong to fixed cells and do not use up an entry of
            // pieces. When that list runs out, the other cells get plain blocks in colours 1 to 7
            // by turns: index 13 gives 1 + 6 = 7, Pink.
            BlockSpec spec;
            if (x == 2 && y == 14)
                spec = Obstacle(O::PogoStick_Start);
            else if (x == 2 && y == 16)
                spec = Obstacle(O::PogoStick_End);
            else
                spec = nextPiece < pieces.size() ? pieces[nextPiece++]
                                                 : Plain(static_cast<ColorType>(1 + index % 7));
            // isObstacle follows the obstacle kind alone, so bare grass is not marked as one
            // although the Obstacle helper described it.
            SpawnRequest r{.x = x,
                           .y = y,
                           .colorType = spec.color,
                           .blockType = spec.blockType,
                           .obstacleType = spec.obstacle,
                           .modeIndex = spec.modeIndex,
                           .isObstacle = spec.obstacle != O::None,
                           .obstacleLayerType = spec.layer};
            ASSERT_TRUE(CreateManagerLink::SpawnBlocks(r, blocks)) << x << "," << y;
        }
    // Without this, pieces added beyond the number of free cells would be missing from the
    // pictures while the test still passed.
    ASSERT_GE(nextPiece, pieces.size()) << "the board ran out of cells";
    // Goes column by column, unlike the filling above, so PocketList can be in a different order
    // from pieces. It has to be complete before SetPoketIndex runs.
    for (int x = 0; x < kColumnCount; ++x) // as the level start gathers them
        for (int y = 0; y < kRowCount; ++y)
            if (HexaObject* b = At(x, y); b && b->hexaObjectAttribute.obstacleType == O::PocketBall)
                GameManagerLink::PocketList.emplace_back(b);
    GameManagerLink::SetPoketIndex(); // ball 1 goes live, ball 2 waits grey

    const Shape& shape = GetParam();
    // The screen and the headless run take the same size, so the camera's view is worked out for
    // the picture that is captured.
    eng::Screen::SetSize(shape.w, shape.h);
    eng::Object* cam = eng::Object::Create("Camera");
    cam->SetPosition({-0.016f, -0.322f, 0.0f});
    auto* camera = cam->Add<eng::Camera>();
    // The wide view. The close pictures below keep this camera, shrink its design size to 5 by
    // 3.75 and move it over the part to show.
    camera->designSize = {12.0f, 9.4f};
    eng::Headless headless(shape.w, shape.h);
    headless.Step(40); // past the new obstacles' guard
    std::vector<BubbleFish_Block*> fish;
    // Goes through the rows in the order they were filled, so fish[0] and fish[1] are the plain
    // pair and fish[2] and fish[3] the ones marked in pieces.
    for (int y = 0; y < kRowCount; ++y)
        for (int x = 0; x < kColumnCount; ++x)
            if (HexaObject* b = At(x, y))
                if (auto* f = b->Get<BubbleFish_Block>()) fish.push_back(f);
    ASSERT_EQ(fish.size(), 4u);
    fish[2]->SetState();
    // On failure the message prints the guard flag, which tells a fish that was still guarded from
    // one that failed to charge.
    EXPECT_TRUE(fish[2]->isReadyToShot) << "guard " << fish[2]->isFlag;
    fish[3]->SetSleep();
    // The charged picture is checked only after these steps, which give the fish time to change
    // state before the sprite name is read.
    headless.Step(20);
    EXPECT_EQ(fish[2]->spriteRenderer->SpriteName(), ImageManager::Name("BubbleFishImage", 1));
    ASSERT_TRUE(headless.Capture(ShotPath(std::string("board_every_kind_") + shape.name)));
    // Closer: the fenced row with its obstacles, and the bottom with layers and the pogo pieces.
    camera->designSize = {5.0f, 3.75f};
    cam->SetPosition({-0.8f, 0.6f, 0.0f});
    // Moving the camera draws nothing by itself; a step has to pass before the next capture shows
    // the new view.
    headless.Step(1);
    ASSERT_TRUE(headless.Capture(ShotPath(std::string("board_detail_fences_") + shape.name)));
    cam->SetPosition({-0.4f, -3.0f, 0.0f});
    headless.Step(1);
    ASSERT_TRUE(headless.Capture(ShotPath(std::string("board_detail_bottom_") + shape.name)));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The sizes match their names: 1024 by 768 is 4 to 3, and 1600 by 720 is 20 to 9.
INSTANTIATE_TEST_SUITE_P(Shapes, BoardLookTest,
                         ::testing::Values(Shape{"4x3", 1024, 768}, Shape{"20x9", 1600, 720}),
                         [](const auto& info) {
                             // Everything except 4x3 is called TwentyByNine, so a third shape
                             // needs its own branch here: GoogleTest does not accept two
                             // parameters with the same name.
                             return std::string(info.param.name) == "4x3" ? "FourByThree" : "TwentyByNine";
                         });

// A few of the obstacles' effects, each over a floor tile, at a few moments of their life.
std::string_view PoolOf(std::string_view effect) {
    // The first entry with this name decides the pool. A name not in the list gives an empty view,
    // which the caller has to check before asking for a pool.
    for (const EffectEntry& e : BoardEffectList())
        if (e.name == effect)
            return e.pool == EffectPool::Game ? BoardPools::kGameEffect : BoardPools::kCollectEffect;
    return {};
}

// Places four effects side by side, each over its own tile, and captures the same run at four
// moments, so the pictures show one life going on and not four fresh starts.
TEST(BoardEffectsLook, SlimeWoodGrassAndPocketBallOverATile) {
    eng::Harness harness({.width = 1024, .height = 384});
    RegisterGameTemplates();
    ASSERT_TRUE(SetUpBoard((eng::Folders::Content() / "art").string()));
    eng::Object* cam = eng::Object::Create("Camera");
    auto* camera = cam->Add<eng::Camera>();
    // 8 by 3 has the proportions of the 1024 by 384 picture, so a unit is 128 pixels both ways.
    camera->designSize = {8.0f, 3.0f};

    const char* effects[] = {"FX_Slime02", "FX_WoodBlock03", "FX_BHCrush_Lv3", "FX_PocketballB01"};
    for (int i = 0; i < 4; ++i) {
        // The effects stand at x = -3, -1, 1 and 3, two units apart and centred in the view.
        const glm::vec3 at{-3.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f};
        eng::Object* tile = eng::Object::Create("Tile");
        // The tile is set 10 further along z than its effect, which keeps the two at different
        // depths.
        tile->SetPosition(at + glm::vec3(0, 0, 10.0f));
        tile->Add<eng::Sprite>()->SetSprite("tile_floor");
        std::string_view pool = PoolOf(effects[i]);
        ASSERT_FALSE(pool.empty()) << effects[i];
        BoardPools::Get(pool)->Preload(effects[i], 1); // as a level warms its pools
        eng::Object* fx = BoardPools::SpawnEffect(pool, effects[i], at, 0.0f);
        ASSERT_NE(fx, nullptr) << effects[i];
        // Only an effect with a piece of this name gets a ball picture; for the others Find gives
        // null and the step is skipped.
        if (eng::Object* ball = fx->Find("Pocketball"))
            ball->Get<eng::Sprite>()->SetSprite("pocket_ball_blue");
    }
    // The time is kept outside the loop, so each moment steps on from the last one.
    float t = 0.0f;
    for (float when : {0.05f, 0.15f, 0.3f, 0.45f}) {
        // The small allowance absorbs rounding: 0.05 s is three steps of 1/60, and if their sum
        // came out a hair below 0.05 a fourth step would run without it.
        for (; t + 1e-4f < when; t += 1.0f / 60.0f)
            harness.Step();
        // The time in hundredths of a second names the file: 0.05 gives 5 and 0.45 gives 45.
        ASSERT_TRUE(
            harness.Capture(ShotPath("board_effects_" + std::to_string(static_cast<int>(when * 100)))));
    }
    EXPECT_TRUE(harness.Errors().empty()) << harness.Errors().front();
}

// A hopping piece moves by its rise over most of the effect's life, fading when it leaves upwards,
// and starts again from the effect's centre each time the effect is shown.
TEST(BoardEffectsLook, AHoppingPieceRisesFromItsStartEachTimeItIsShown) {
    eng::Harness harness;
    RegisterGameTemplates();
    ASSERT_TRUE(SetUpBoard((eng::Folders::Content() / "art").string()));
    // rise is the height at which the piece ends, measured from its start, and alphaAtEnd its
    // opacity there.
    struct Case {
        const char* effect;
        float rise, alphaAtEnd;
    };
    // The outgoing piece ends 0.9 up and fully faded; the incoming one ends 0.6 below its start
    // and stays opaque.
    for (Case c : {Case{"FX_BHOut_Lv1", 0.9f, 0.0f}, Case{"FX_BHIn_Lv1", -0.6f, 1.0f}}) {
        // The second round shows the effect again after it went back to its pool, so an end
        // position or a faded colour left from the first round would be caught.
        for (int shown = 0; shown < 2; ++shown) {
            eng::Object* fx = BoardPools::SpawnEffect(BoardPools::kGameEffect, c.effect, {1, 2, 0}, 0.0f);
            ASSERT_NE(fx, nullptr) << c.effect;
            eng::Object* piece = fx->Require("Piece");
            ASSERT_NE(piece, nullptr);
            harness.Step();
            // One step has already moved the piece a little, hence the wide tolerance of 0.1; a
            // piece still at its old end, 0.9 or -0.6, is well outside it.
            EXPECT_NEAR(piece->LocalPosition().y, 0.0f, 0.1f) << c.effect;
            // The hop is over at 0.8 of the life, so by now the piece rests at its end and can be
            // compared closely.
            harness.Run(1.7f); // past 0.8 of the longer life
            EXPECT_NEAR(piece->LocalPosition().y, c.rise, 1e-3f) << c.effect;
            EXPECT_NEAR(piece->Get<eng::Sprite>()->color.a, c.alphaAtEnd, 1e-3f) << c.effect;
            // The effect has to go back before the next round, or the pool could not hand out the
            // used object again and the restart would go untested.
            BoardPools::ReturnEffect(fx);
        }
    }
    EXPECT_TRUE(harness.Errors().empty()) << harness.Errors().front();
}

} // namespace
