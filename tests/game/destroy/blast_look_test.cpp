// A strip of frames of each special block's blast over a real board, drawn offscreen with the
// packaged art. The PNGs land in $GABLEMOOR_SHOTS (or the test's temporary folder) for a look.
#include "destroy_fixture.h"
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/shot_path.h"

#include <cstdlib>

namespace game::test {
namespace {

using test_support::ShotPath;

// One blast to film. The name becomes part of both the test name and the PNG names, so it has to
// stay unique and use only letters, digits and underscores.
struct LookCase {
    const char* name;
    BlockType type;
    // Counts run from the launch, not from the previous capture, and must ascend because the test
    // steps by the difference between neighbours.
    std::vector<int> frames; // capture after this many frames at 60 a second
};

class BlastLook : public DestroyTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(BlastLook, StripOfFrames) {
    const LookCase& c = GetParam();
    const char* rows[] = {"R  O  Y  G  B", "  V  P  R  O",  "Y  G  B  V  P", "  R  O  Y  G", "B  V  P  R  O",
                          "  Y  G  B  V",  "P  R  O  Y  G", "  B  V  P  R",  "O  Y  G  B  V"};
    std::string picture;
    for (const char* r : rows)
        picture += std::string(r) + "\n";
    Board(picture);
    GlobalDataManager::Instance()->maxPositionY = 8;
    // Special ignores the Blue passed here for the Rainbow case and places it with
    // ColorType::None.
    HexaObject* s = Special(2, 4, c.type, ColorType::Blue);
    dm->services.tutorialBoomerangCell = [] { return std::optional<DataPos>(DataPos{4, 0}); };
    eng::Screen::SetSize(1024, 768);
    eng::Object* cam = eng::Object::Create("Camera");
    cam->SetPosition({0.0f, 1.55f, 0.0f});
    // 9 by 6.75 has the same 4:3 shape as the 1024 by 768 screen, so the two sizes should change
    // together.
    cam->Add<eng::Camera>()->designSize = {9.0f, 6.75f};
    eng::Headless headless(1024, 768);
    // These two frames pass before the launch and are not part of the counts in the file names.
    headless.Step(2);
    BlockList list{eng::Ref<HexaObject>(*s)};
    dm->DestoryBlocks_re(list);
    int at = 0;
    for (int f : c.frames) {
        // For counts 6 and 18 this steps 6 frames, then 12.
        headless.Step(f - at);
        at = f;
        ASSERT_TRUE(headless.Capture(ShotPath(std::string("blast_") + c.name + "_" + std::to_string(f))));
    }
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

// The rocket and the TNT land 1.0 s after launch, which is frame 60, so 54 shows the flight and 62
// the board just after the hit.
const std::vector<int> kOneSecond = {6, 18, 30, 42, 54, 62};

// The boomerang hits at 0.95 s, frame 57, between its captures at 54 and 60. A UFO sweep over six
// blocks ends at 1.2 + 0.03 x 6 = 1.38 s, about frame 83, between 78 and 92.
INSTANTIATE_TEST_SUITE_P(Specials, BlastLook,
                         ::testing::Values(LookCase{"rocket_td", BlockType::Stripe1, kOneSecond},
                                           LookCase{"rocket_ldrt", BlockType::Stripe2, kOneSecond},
                                           LookCase{"rocket_ltrd", BlockType::Stripe3, kOneSecond},
                                           LookCase{"tnt", BlockType::Triangle, kOneSecond},
                                           LookCase{"turtle", BlockType::Star, kOneSecond},
                                           LookCase{"boomerang", BlockType::Fly, {6, 18, 30, 42, 54, 60}},
                                           LookCase{"ufo", BlockType::Rainbow, {6, 24, 42, 60, 78, 92}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::test
