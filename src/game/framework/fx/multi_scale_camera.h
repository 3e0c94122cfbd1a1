#pragma once
// Fits the main camera to the screen once, when first active. The level screen is laid out at
// 1920 x 1440 design pixels, 128 to a board unit, so the camera shows 15 x 11.25 units at 4:3 and
// never less than that height on a wider screen: the board (about 7.2 x 8.4 units) stays whole
// from 4:3 to 20:9.
#include "engine/scene/object.h"

namespace game {

enum class ScalePolicy {
    SHOW_ALL = 0,
    EXACT_FIT = 1,
    FIXED_WIDTH = 2,
    FIXED_HEIGHT = 3,
    NO_BORDER = 4,
    STRETCH = 5
};

class MultiScaleCamera : public eng::Component {
public:
    float desiredWidth = 1920.0f;
    float desiredHeight = 1440.0f;
    float pixelsToUnits = 128.0f;
    ScalePolicy scalePolicy = ScalePolicy::FIXED_HEIGHT;

    // The orthographic half-height the policy asks for on a screen of that size in pixels; a
    // negative result means "leave the camera as it is" (SHOW_ALL).
    virtual float HalfHeightFor(float screenWidth, float screenHeight);
    // Fits the main camera now (the first activation does this).
    void Fit();
    // EXACT_FIT and STRETCH ask for the design aspect; the renderer keeps square pixels, so it is
    // recorded here and the half-height alone is applied.
    float requestedAspect = 0.0f;

protected:
    void OnEnable() override;

private:
    bool fitted_ = false;
};

// The same, but a screen narrower than the design switches the policy to FIXED_WIDTH for good.
class MultiScaleCameraQuillmere : public MultiScaleCamera {
public:
    float HalfHeightFor(float screenWidth, float screenHeight) override;
};

} // namespace game
