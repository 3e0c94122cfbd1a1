// A strip of frames of each combination over a real board, drawn offscreen with the packaged art.
// The PNGs land in $GABLEMOOR_SHOTS (or the test's temporary folder) for a look.
#include "combo_fixture.h"
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/shot_path.h"

#include <cstdlib>

namespace game::test {
namespace {

using BT = BlockType;

using test_support::ShotPath;

// `delay` only spaces the pictures; no time is checked against it. `name` goes into both the test
// name and the PNG names.
struct LookCase {
    const char* name;
    BT first, second; // Normal as second: a UFO swapped with a plain block
    float delay;
};

class ComboLook : public ComboTest, public ::testing::WithParamInterface<LookCase> {};

// Passes when each frame can be captured and no error was recorded. How the frames look is not
// compared with anything.
TEST_P(ComboLook, StripOfFrames) {
    const LookCase& c = GetParam();
    // Nine rows of five and four letters by turns, the short ones indented to sit between their
    // neighbours, as on the hexagonal board.
    const char* rows[] = {"R  O  Y  G  B", "  V  P  R  O",  "Y  G  B  V  P", "  R  O  Y  G", "B  V  P  R  O",
                          "  Y  G  B  V",  "P  R  O  Y  G", "  B  V  P  R",  "O  Y  G  B  V"};
    std::string picture;
    for (const char* r : rows)
        picture += std::string(r) + "\n";
    Board(picture);
    // The last row index of the nine-row picture.
    GlobalDataManager::Instance()->maxPositionY = 8;
    // Both specials are blue, so a UFO sweeps the blue blocks. For ufo_block nothing is put at {2,
    // 6}, and the picture's own block there gives the colour.
    Special(2, 4, c.first, ColorType::Blue);
    if (c.second != BT::Normal) Special(2, 6, c.second, ColorType::Blue);
    eng::Screen::SetSize(1024, 768);
    eng::Object* cam = eng::Object::Create("Camera");
    cam->SetPosition({0.0f, 1.55f, 0.0f});
    // 9 by 6.75 has the same 4:3 shape as the 1024 by 768 screen.
    cam->Add<eng::Camera>()->designSize = {9.0f, 6.75f};
    eng::Headless headless(1024, 768);
    headless.Step(2);
    Swap({2, 4}, {2, 6});
    // A UFO with a plain block has its own entry point, as no second special is involved.
    if (c.second == BT::Normal)
        combos->CheckRainBowMatch();
    else
        combos->CheckSpecial();
    // Six frames across the combination's delay and one just after its hit.
    const int last = static_cast<int>(c.delay * 60.0f) + 4;
    // The frame reached so far; Step takes a number of frames to advance, not a frame to go to.
    int at = 0;
    for (int k = 1; k <= 6; ++k) {
        // For a delay of 3 s `last` is 184, and the pictures fall on frames 30, 61, 92, 122, 153
        // and 184.
        const int f = k < 6 ? last * k / 6 : last;
        headless.Step(f - at);
        at = f;
        ASSERT_TRUE(headless.Capture(ShotPath(std::string("combo_") + c.name + "_" + std::to_string(k))));
    }
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

// Names must differ, or one strip would overwrite another's PNGs. ufo_block is the one row with
// Normal as its second block and so the one that takes the CheckRainBowMatch path.
INSTANTIATE_TEST_SUITE_P(Pairs, ComboLook,
                         ::testing::Values(LookCase{"ufo_ufo", BT::Rainbow, BT::Rainbow, 3.0f},
                                           LookCase{"ufo_boomerang", BT::Rainbow, BT::Fly, 1.8f},
                                           LookCase{"ufo_turtle", BT::Rainbow, BT::Star, 1.8f},
                                           LookCase{"ufo_tnt", BT::Rainbow, BT::Triangle, 1.8f},
                                           LookCase{"ufo_rocket", BT::Rainbow, BT::Stripe1, 1.8f},
                                           LookCase{"ufo_block", BT::Rainbow, BT::Normal, 1.5f},
                                           LookCase{"boomerang_boomerang", BT::Fly, BT::Fly, 0.95f},
                                           LookCase{"rocket_boomerang", BT::Stripe1, BT::Fly, 1.0f},
                                           LookCase{"boomerang_tnt", BT::Fly, BT::Triangle, 1.0f},
                                           LookCase{"turtle_boomerang", BT::Star, BT::Fly, 1.0f},
                                           LookCase{"rocket_rocket_same", BT::Stripe1, BT::Stripe1, 1.6f},
                                           LookCase{"rocket_rocket_cross", BT::Stripe2, BT::Stripe3, 1.25f},
                                           LookCase{"tnt_rocket", BT::Triangle, BT::Stripe2, 1.25f},
                                           LookCase{"turtle_rocket", BT::Star, BT::Stripe1, 2.667f},
                                           LookCase{"tnt_tnt", BT::Triangle, BT::Triangle, 1.616f},
                                           LookCase{"turtle_tnt", BT::Star, BT::Triangle, 2.667f},
                                           LookCase{"turtle_turtle", BT::Star, BT::Star, 2.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::test
