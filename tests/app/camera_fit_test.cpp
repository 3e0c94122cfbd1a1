// Every scene's camera fits itself to the screen as the scene starts, and shows what the game
// has always shown: the whole design height from 4:3 to 20:9 (the puzzle a little more), and the
// whole width on a screen narrower than the design.
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "game/framework/fx/multi_scale_camera.h"
#include "player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

struct Seen {
    bool fitted = false; // the scene's camera carries the fit
    float half = 0.0f;   // its half-height in world units
    float aspect = 0.0f; // the width over the height of what it shows
};

class CameraFit : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        auto [w, h] = GetParam();
        player_ = std::make_unique<playtest::Player>(
            std::filesystem::temp_directory_path() /
                ("gablemoor-camera-" + std::to_string(::getpid()) + "-" + std::to_string(w)),
            "camera-fit", w, h);
        player_->WatchEachFrame([this] {
            const eng::Camera* cam = eng::Camera::Main();
            const std::string& scene = eng::World::ActiveSceneName();
            if (!cam || scene.empty()) return;
            seen_[scene] = {cam->GetObject().Get<game::MultiScaleCameraQuillmere>() != nullptr,
                            cam->OrthoSize(), cam->Aspect()};
        });
    }
    void TearDown() override { player_.reset(); }
    ::testing::AssertionResult Ok(bool ok) {
        if (ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << player_->Error();
    }

    std::unique_ptr<playtest::Player> player_;
    std::map<std::string, Seen> seen_;
};

TEST_P(CameraFit, EverySceneFitsItsCameraAndShowsTheWholeDesignHeight) {
    auto [w, h] = GetParam();
    ASSERT_TRUE(Ok(player_->StartServer()));
    player_->Launch();
    ASSERT_TRUE(Ok(player_->Press("StartButton", 60.0f)));
    ASSERT_TRUE(Ok(player_->InScene("_2_Lobby", 60.0f)));
    player_->Wait(1.0f);
    ASSERT_TRUE(Ok(player_->LaunchLevel(1)));
    player_->Wait(1.0f);
    const float screen = static_cast<float>(w) / static_cast<float>(h);
    // Half the design height: 1440 and 1587.2 design pixels at 128 a unit.
    const std::map<std::string, float> expected = {
        {"_0_Init", 5.625f}, {"_1_Login", 5.625f}, {"_2_Lobby", 5.625f}, {"Ingame_LandScape", 6.2f}};
    for (const auto& [scene, half] : expected) {
        ASSERT_TRUE(seen_.count(scene)) << scene << " never ran";
        const Seen& s = seen_[scene];
        EXPECT_TRUE(s.fitted) << scene;
        EXPECT_NEAR(s.half, half, 1e-3f) << scene;
        EXPECT_NEAR(s.aspect, screen, 1e-4f) << scene << ": square pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(FourThreeToTwentyNine, CameraFit,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1400, 630}));

} // namespace
