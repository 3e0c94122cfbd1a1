// Pictures of the framework's popups over a dimmed scene at the narrowest and widest shapes the
// game supports, drawn with the packaged art. The PNGs land in the test's temporary folder (or in
// $GABLEMOOR_SHOTS) for a look.
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/default_popup_view.h"
#include "game/framework/ui/ui_loading_blocker.h"
#include "game/framework/ui/ui_loading_blocker_view.h"
#include "popup_fixture.h"
#include "support/shot_path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace game;

namespace {

// The content folder is expected beside the folder that holds the program: for /build/bin/test it
// is /build/content. The /proc path ties this to Linux.
std::string ContentDir() {
    auto exe = std::filesystem::canonical("/proc/self/exe");
    return (exe.parent_path().parent_path() / "content").string();
}

using test_support::ShotPath;

// The name ends up in both the picture's file name and the test's name, so it must suit both.
struct Shape {
    const char* name;
    int w, h;
};

// Runs every test once per Shape with real drawing, and does not build on PopupTest, whose header
// is used here for its includes.
class PopupLookTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        eng::World::SetErrorSink([this](std::string_view s) { errors.emplace_back(s); });
        // A failed ASSERT here skips the test body, but TearDown still runs, so it has to cope
        // with a headless that was never made.
        ASSERT_GE(eng::SpriteAtlas::Load(ContentDir() + "/art"), 0) << ContentDir();
        eng::Audio::UseBackend(std::make_unique<eng::RecordingAudio>());
        std::ifstream catalogue(ContentDir() + "/sound/sounds.json");
        std::string text((std::istreambuf_iterator<char>(catalogue)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(eng::Audio::LoadCatalog(text, ContentDir() + "/sound"));
        headless = std::make_unique<eng::Headless>(GetParam().w, GetParam().h);
        RegisterDefaultPopupTemplates();
        eng::Object::Create("Camera")->Add<eng::Camera>();
        canvas = eng::ui::Canvas();
        eng::ui::Image(canvas, "ui_title_picture_heart", {.name = "Scene", .size = {1920.0f, 1440.0f}});
        BuildPopupLibrary(canvas);
    }
    void TearDown() override {
        eng::World::SetErrorSink(nullptr);
        eng::Audio::UseBackend(nullptr);
        headless.reset();
        eng::World::ResetAll();
        eng::SpriteAtlas::Clear();
    }
    // The colour at a point given as a fraction of the picture (x right, y down).
    std::uint32_t At(float fx, float fy) {
        eng::Image img = headless->Pixels();
        // Fractions must stay below 1: on a picture 1280 wide, 0.5 gives column 640, but 1.0 would
        // give 1280, one past the last.
        return img.Pixel(static_cast<int>(fx * img.width), static_cast<int>(fy * img.height));
    }
    // Red sits in the top byte, then green, then blue, and the lowest byte is ignored. The weights
    // 3, 6 and 1 add up to 10, so white gives (765 + 1530 + 255) / 10 = 255 and pure green 153.
    static int Luma(std::uint32_t rgba) {
        return static_cast<int>((rgba >> 24) * 3 + ((rgba >> 16) & 255) * 6 + ((rgba >> 8) & 255)) / 10;
    }
    std::unique_ptr<eng::Headless> headless;
    eng::Object* canvas = nullptr;
    std::vector<std::string> errors;
};

TEST_P(PopupLookTest, AMessagePopupOverTheDimmedScene) {
    // The bare scene has to be drawn and measured before the popup is shown, since the dimming is
    // judged against it.
    headless->Step();
    int sceneCorner = Luma(At(0.03f, 0.5f));
    ShowDefaultPopup({.title = "No connection",
                      .text = "We could not reach the house. Check your connection and try again.",
                      .okText = "Retry",
                      .cancelText = "Later"});
    headless->Step(50);
    ASSERT_TRUE(headless->Capture(ShotPath(std::string("popup_default_") + GetParam().name)));
    // A comparison with the same spot, not a fixed limit: a corner of 150 has to fall below 50.
    // The division is in whole numbers, so a scene darker than 3 there could never pass.
    EXPECT_LT(Luma(At(0.03f, 0.5f)), sceneCorner / 3) << "the scene beside the popup is dimmed";
    EXPECT_GT(Luma(At(0.5f, 0.5f)), 180) << "the popup's face is bright";
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// No colours are checked here: the test passes when both pictures are written and no error was
// reported. Their look is left to whoever opens them.
TEST_P(PopupLookTest, TheErrorPopupAndTheLoadingIntro) {
    ShowErrorPopup("The server sent something we did not understand. (code 500)");
    headless->Step(50);
    ASSERT_TRUE(headless->Capture(ShotPath(std::string("popup_error_") + GetParam().name)));

    UILoadingBlocker* blocker = BuildLoadingBlocker()->Get<UILoadingBlocker>();
    // Nothing here closes the error popup first, so the intro starts in the same scene.
    blocker->ShowGameEnterEffect();
    headless->Step(40);
    ASSERT_TRUE(headless->Capture(ShotPath(std::string("blocker_intro_") + GetParam().name)));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The S and the shape's name form the end of the test name, as in S4x3. Test names may hold only
// letters, digits and underscores, so a new shape cannot be called "4:3".
INSTANTIATE_TEST_SUITE_P(Shapes, PopupLookTest,
                         ::testing::Values(Shape{"4x3", 1024, 768}, Shape{"20x9", 1280, 576}),
                         [](const auto& info) { return std::string("S") + info.param.name; });

} // namespace
