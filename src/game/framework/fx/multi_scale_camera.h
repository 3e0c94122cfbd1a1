#pragma once
// Fits the main camera to the screen once, when first active. Every scene's camera carries one:
// its screens are laid out at 1920 x 1440 design pixels, 128 to a world unit (the puzzle a little
// taller, see BuildIngameScene), so the camera shows 11.25 units of height at 4:3 and keeps that
// height on any wider screen; a screen narrower than the design shows its whole width instead.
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
    // The aspect EXACT_FIT and STRETCH give the camera (the design's); 0 for the others, which
    // leave the camera the screen's.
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

// The scene's "Main Camera" with its fit: the whole design height at any shape from 4:3 to 20:9,
// and the whole width on a narrower one. `designHeight` in design pixels, 1920 wide.
eng::Object* CreateMainCamera(float designHeight = 1440.0f);

} // namespace game
