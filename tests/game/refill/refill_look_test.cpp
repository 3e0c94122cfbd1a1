// A strip of frames of a refill with a warp hole, drawn offscreen, to look at.
#include "engine/app/harness.h"
#include "engine/render/camera.h"
#include "refill_fixture.h"

namespace game::test {

class RefillLook : public RefillTest {
protected:
    // The harness has to exist before Begin, because passing false makes Begin skip its own world
    // reset and the loading of art and sounds. TearDown likewise drops the harness and does not
    // call End.
    void SetUp() override {
        harness = std::make_unique<eng::Harness>(eng::HarnessOptions{.width = 960, .height = 720});
        Begin(11, false);
        eng::Object::Create("Main Camera")->Add<eng::Camera>();
    }
    void TearDown() override { harness.reset(); }
    std::unique_ptr<eng::Harness> harness;
};

TEST_F(RefillLook, StripOfARefill) {
    Board("L  .  .  .  R\n"
          "  .  .  .  .\n"
          ".  .  L  .  .\n"
          "  .  .  .  .\n"
          ".  .  .  .  .\n"
          "  .  .  .  .\n"
          ".  .  .  .  .\n"
          "  .  .  .  .\n"
          ".  .  .  .  .",
          {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}},
          {{{4, 0}, {TopLayerType::Warp_Start, 1}}, {{0, 8}, {TopLayerType::Warp_End, 1}}});
    drops->SettingDropRate(FourColourDropRate());
    drops->DropStart();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "refill_strip";
    std::filesystem::create_directories(dir);
    // Each picture is taken before stepping, so frame_0 shows the board right after DropStart and
    // frame_7 the board 42 steps later.
    for (int k = 0; k < 8; ++k) {
        ASSERT_TRUE(harness->Capture((dir / ("frame_" + std::to_string(k) + ".png")).string()));
        harness->Step(6);
    }
    EXPECT_TRUE(RunRefill(1.0f / 60.0f));
    ASSERT_TRUE(harness->Capture((dir / "frame_end.png").string()));
    // gtest evaluates the streamed text on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(harness->Errors().empty()) << harness->Errors().front();
}

} // namespace game::test
