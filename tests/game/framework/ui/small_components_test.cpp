/*
 * Checks two touch helpers: one lets touches pass through the faint parts of an image, the other
 * widens the drag threshold with screen density. The image tests need a canvas, a texture and a
 * headless frame, while the threshold is plain arithmetic.
 */
#include "game/framework/ui/small_components.h"

#include "engine/app/headless.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

constexpr int W = 200, H = 100;

// A picture whose left half has alpha 0.4 and whose right half has alpha 0.6, filling the screen.
eng::Sprite* TwoAlphaImage() {
    // Two RGBA pixels: 102/255 is 0.4 and 153/255 is 0.6.
    eng::Image pixels{2, 1, {255, 255, 255, 102, 255, 255, 255, 153}};
    eng::Object* canvas = eng::Object::Create("canvas");
    canvas->Add<eng::Canvas>()->referenceSize = {W, H};
    eng::Object* o = eng::Object::Create("image", canvas);
    o->Rect().anchorMin = {0.0f, 0.0f};
    o->Rect().anchorMax = {1.0f, 1.0f};
    auto* sprite = o->Add<eng::Sprite>();
    sprite->SetTexture(eng::Texture::FromImage(pixels));
    // Lays the image out at once, because the first hit test comes before any frame has run.
    canvas->Get<eng::Canvas>()->Refresh();
    return sprite;
}

TEST(SmallComponentsTest, ImageRayIgnoreAlphaLetsTouchesThroughBelowItsThreshold) {
    eng::World::ResetAll();
    eng::Headless headless(W, H);
    eng::Sprite* image = TwoAlphaImage();
    // The screen is 200 wide, so x 50 falls in the faint left half and x 150 in the firm right
    // half.
    const glm::vec2 faint{50.0f, 50.0f}, firm{150.0f, 50.0f};
    EXPECT_TRUE(image->HitTest(faint)); // no component: the whole rectangle takes touches

    auto* ignore = image->GetObject().Add<ImageRayIgnoreAlpha>();
    EXPECT_FLOAT_EQ(ignore->threshold, 0.5f);
    headless.Step();
    EXPECT_FALSE(image->HitTest(faint));
    EXPECT_TRUE(image->HitTest(firm));

    // A threshold above both halves lets every touch through.
    eng::Sprite* second = TwoAlphaImage();
    second->GetObject().Add<ImageRayIgnoreAlpha>()->threshold = 0.7f;
    headless.Step();
    EXPECT_FALSE(second->HitTest(firm));
    eng::World::ResetAll();
}

TEST(DragThresholder, WidensOnDenseScreensAndNeverNarrows) {
    struct Case {
        float threshold, dpi;
        // The expected values fit threshold * dpi / 160, cut to a whole number and not below the
        // threshold: 7 * 250 / 160 = 10.9 gives 10, and 10 * 120 / 160 = 7.5 stays 10.
        int expected;
    } cases[] = {{10.0f, 480.0f, 30}, {10.0f, 120.0f, 10}, {10.0f, 160.0f, 10}, {7.0f, 250.0f, 10}};
    for (auto& c : cases)
        EXPECT_EQ(DragThresholder::Widened(c.threshold, c.dpi), c.expected) << c.threshold << " at " << c.dpi;
}

} // namespace
