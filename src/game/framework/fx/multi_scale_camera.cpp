/*
 * Fits the main camera to the window by choosing an orthographic half-height. The first enable
 * runs Fit, which asks the virtual HalfHeightFor for the value and then writes aspect, policy and
 * design size to the camera. The subclass overrides only that question, and may change its own
 * policy while answering it.
 */
#include "game/framework/fx/multi_scale_camera.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

namespace game {

namespace {
struct Fit {
    float a, s, H, W;
};
// H is half the design height in world units, and W is the half-height at which the whole design
// width just fits. For 1920 x 1440 at 128 pixels a unit, a 9:16 screen gives H = 5.625 and W =
// 5.625 * 1.3333 / 0.5625 = 13.33. Both screen sizes, the design height and pixelsToUnits end up
// as divisors, so none may be zero.
Fit Measure(const MultiScaleCamera& c, float sw, float sh) {
    float a = c.desiredWidth / c.desiredHeight;
    float s = sw / sh;
    float H = c.desiredHeight * 0.5f / c.pixelsToUnits;
    return {a, s, H, H * a / s};
}
} // namespace

float MultiScaleCamera::HalfHeightFor(float sw, float sh) {
    if (scalePolicy == ScalePolicy::SHOW_ALL) return -1.0f;
    auto [a, s, H, W] = Measure(*this, sw, sh);
    requestedAspect = 0.0f;
    switch (scalePolicy) {
    case ScalePolicy::EXACT_FIT:
        requestedAspect = a;
        return s >= a ? W : H;
    case ScalePolicy::FIXED_WIDTH:
        return W;
    case ScalePolicy::FIXED_HEIGHT:
        return H;
    case ScalePolicy::NO_BORDER:
        // From s = a upwards W is no larger than H, so this takes the smaller of the two and the
        // design covers the screen, cropped on one axis.
        return s >= a ? W : H;
    case ScalePolicy::STRETCH:
        requestedAspect = a;
        return H;
    case ScalePolicy::SHOW_ALL:
        break;
    }
    return -1.0f;
}

float MultiScaleCameraQuillmere::HalfHeightFor(float sw, float sh) {
    if (scalePolicy == ScalePolicy::SHOW_ALL) return -1.0f;
    auto [a, s, H, W] = Measure(*this, sw, sh);
    if (s < a) {
        scalePolicy = ScalePolicy::FIXED_WIDTH;
        return W;
    }
    return MultiScaleCamera::HalfHeightFor(sw, sh);
}

void MultiScaleCamera::Fit() {
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return;
    float sw = static_cast<float>(eng::Screen::Width()), sh = static_cast<float>(eng::Screen::Height());
    float half = HalfHeightFor(sw, sh);
    if (half <= 0.0f) return;
    // The engine camera fits a design size by a policy; matching the height of 2 x half gives
    // exactly this half-height, whatever the window does later.
    cam->aspect = requestedAspect;
    cam->policy = eng::FitPolicy::MatchHeight;
    // Aspect() is read after `aspect` was set above, so keep that order.
    cam->designSize = {2.0f * half * cam->Aspect(), 2.0f * half};
}

void MultiScaleCamera::OnEnable() {
    if (fitted_) return; // once per scene: later size changes are not followed
    fitted_ = true;
    Fit();
}

eng::Object* CreateMainCamera(float designHeight) {
    eng::World::ConstructionScope scope; // the fit runs with the values below
    eng::Object* o = eng::Object::Create("Main Camera");
    o->Add<eng::Camera>();
    auto* fit = o->Add<MultiScaleCameraQuillmere>();
    fit->desiredWidth = 1920.0f;
    fit->desiredHeight = designHeight;
    fit->pixelsToUnits = 128.0f;
    fit->scalePolicy = ScalePolicy::FIXED_HEIGHT;
    return o;
}

} // namespace game
