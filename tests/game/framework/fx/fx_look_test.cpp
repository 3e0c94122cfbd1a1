// Strips of frames of the board's effects over the board, drawn offscreen with the packaged art at
// 4:3. The PNGs land in the test's temporary folder (or in $GABLEMOOR_SHOTS) for a look.
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/pool.h"
#include "fx_fixture.h"
#include "game/framework/fx/multi_scale_camera.h"
#include "game/framework/fx/pool_manager.h"
#include "support/shot_path.h"

#include <cstdlib>

using namespace game;

namespace {

using test_support::ShotPath;

// Odd rows shift right by half a column, and y grows downwards: Cell(1, 3) is x = 1.532 + 0.766 -
// 3.08 = -0.782 and y = 3.43 - 1.407 = 2.023.
glm::vec3 Cell(int x, int y) {
    float fx = 1.532f * static_cast<float>(x) + (y % 2 ? 0.766f : 0.0f) - 3.08f;
    return {fx, 3.43f - 0.469f * static_cast<float>(y), 0.0f};
}

// The board's part of each frame, side by side.
eng::Image Strip(const std::vector<eng::Image>& frames) {
    // Keeps the middle half of the width and the middle eight tenths of the height. A 1024 x 768
    // frame gives 512 x 614 from (256, 76), so four frames make a strip 2048 wide. The list must
    // not be empty, and the frames must share one size, since the first one sets the crop.
    const int x0 = frames[0].width / 4, y0 = frames[0].height / 10;
    const int w = frames[0].width / 2, h = frames[0].height * 8 / 10;
    eng::Image out;
    out.width = w * static_cast<int>(frames.size());
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    for (std::size_t f = 0; f < frames.size(); ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    out.rgba[(static_cast<std::size_t>(y) * out.width + f * w + x) * 4 + c] =
                        frames[f].rgba[(static_cast<std::size_t>(y + y0) * frames[f].width + x + x0) * 4 + c];
    return out;
}

class FxLookTest : public fxtest::FxTest {
protected:
    void SetUp() override {
        fxtest::FxTest::SetUp();
        headless = std::make_unique<eng::Headless>(1024, 768);
        eng::Object* cam = eng::Object::Create("Main Camera");
        cam->Add<eng::Camera>();
        cam->Add<MultiScaleCameraQuillmere>();
        eng::Object* board = eng::Object::Create("Board");
        // A smaller z is nearer: tiles end up at 60, blocks at 50, and the effects spawned at -5
        // lie over both.
        board->SetLocalPosition({0, 0, 50.0f});
        const char* colours[] = {"block_red",  "block_orange", "block_yellow", "block_green",
                                 "block_blue", "block_purple", "block_pink"};
        for (int y = 0; y <= 16; ++y)
            for (int x = 0; x < (y % 2 ? 4 : 5); ++x) {
                eng::Object* tile = eng::Object::Create("Tile", board);
                tile->SetLocalPosition(Cell(x, y) + glm::vec3(0, 0, 10.0f));
                tile->Add<eng::Sprite>()->SetSprite("tile_floor");
                eng::Object* block = eng::Object::Create("Block", board);
                block->SetLocalPosition(Cell(x, y));
                block->SetLocalScale(0.8f);
                // One step right adds 3 and one row down adds 5, modulo 7, so blocks that touch,
                // diagonally too, differ in colour.
                block->Add<eng::Sprite>()->SetSprite(colours[(x * 3 + y * 5) % 7]);
            }
        pools = eng::Object::Create("Pools");
        CreateGamePools(*pools);
    }
    void TearDown() override {
        // The renderer goes before the base class resets the world and clears the atlas, the
        // reverse of the set-up.
        headless.reset();
        fxtest::FxTest::TearDown();
    }
    // Plays effects at cells and keeps frames at the given seconds after the start.
    void Shoot(const std::string& name, const std::vector<std::pair<const char*, glm::vec3>>& effects,
               std::vector<float> at) {
        headless->Step();
        for (auto& [fx, pos] : effects) {
            eng::Object* o =
                eng::Pools::Find(PoolNames::GAME_EFFECT)->Spawn(fx, pos + glm::vec3(0, 0, -5.0f));
            ASSERT_NE(o, nullptr) << fx;
        }
        std::vector<eng::Image> frames;
        float t = 0.0f;
        for (float when : at) {
            // Times must ascend, as t is not rewound. The small margin keeps rounding in the sum
            // of sixtieths from costing an extra step: 0.08 is taken after 5 steps, 0.2 after 12.
            while (t + 1e-4f < when) {
                headless->Step(1, 1.0f / 60.0f);
                t += 1.0f / 60.0f;
            }
            frames.push_back(headless->Pixels());
        }
        // The second frame is also saved whole, so every caller has to give at least two times.
        eng::SavePng(frames[1], ShotPath("fx_" + name + "_frame1"));
        ASSERT_TRUE(eng::SavePng(Strip(frames), ShotPath("fx_" + name)));
        // The message is built only when the check fails, so front() is not reached on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    std::unique_ptr<eng::Headless> headless;
    eng::Object* pools = nullptr;
};

TEST_F(FxLookTest, BurstsShardsAndRings) {
    Shoot("burst_shards_ring",
          {{"FX_BlockTNTActionAO", Cell(1, 3)},
           {"FX_BlockCrush", Cell(3, 3)},
           {"FX_BlockTNTActionBB", Cell(1, 11)},
           {"FX_BlockTNTActionBoom", Cell(3, 11)},
           {"FX_BlockRocketCreation", Cell(2, 7)}},
          {0.08f, 0.2f, 0.35f, 0.5f});
}

TEST_F(FxLookTest, BeamsStreaksAndSparkles) {
    Shoot("beam_streak_sparkle",
          {{"FX_BlockRocketAction", Cell(1, 8)},
           {"FX_BlockTurtleActionA", Cell(3, 4)},
           {"FX_BlockWildActionA", Cell(3, 13)},
           {"FX_Hint", Cell(0, 14)}},
          {0.08f, 0.2f, 0.35f, 0.55f});
}

} // namespace
