/*
 * Computes the geometry of a page fold and the distortion of a ring wave. CurlEf poses its pieces
 * afresh each late update from where the front corner stands. The wave component hands its
 * material to the camera while enabled, and its routines advance one shared radius that the
 * material reads when sampling.
 */
#include "game/framework/fx/screen_effects.h"

#include "engine/render/screen.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <string>

namespace game {

namespace {
// Takes the parent's rotation off to get the local angle: a world angle of -90 under a parent at
// 30 becomes -120. Turns about x and y are reset to zero.
void TurnTo(eng::Object& o, float worldAngle) {
    float parent = o.Parent() ? o.Parent()->WorldRotation() : 0.0f;
    o.SetLocalEuler({0.0f, 0.0f, worldAngle - parent});
}
void PlaceAt(eng::Object& o, glm::vec3 world, float worldAngle) {
    o.SetPosition(world);
    TurnTo(o, worldAngle);
}
} // namespace

bool CurlEf::Pose(eng::Object& pin, glm::vec3 at, eng::Object& front, eng::Object* mask, eng::Object* shade) {
    PlaceAt(pin, at, 0.0f);
    glm::vec3 corner = front.LocalPosition();
    float theta = std::atan2(corner.y, corner.x) * 180.0f / std::numbers::pi_v<float>;
    if (theta <= 0.0f || theta >= 90.0f) return false;
    // A corner at 60 degrees gives r = -60, so the mask turns by -30 and the shade by 60, square
    // to each other. The pin has already been moved when the test above returns false.
    float r = (90.0f - theta) * -2.0f;
    TurnTo(front, r);
    if (mask) {
        PlaceAt(*mask, (pin.Position() + front.Position()) * 0.5f, r * 0.5f);
        if (shade) PlaceAt(*shade, mask->Position(), r * 0.5f + 90.0f);
    }
    // If the pin hangs under the mask, placing the mask has carried it along, so it is put back.
    PlaceAt(pin, at, 0.0f);
    return true;
}

void CurlEf::OnLateUpdate() {
    if (_Front) Pose(GetObject(), _Pos, *_Front, _Mask.Get(), _GradOutter.Get());
}

glm::vec2 WaveMaterial::Sample(glm::vec2 uv) const {
    const float aspect = static_cast<float>(eng::Screen::Width()) / std::max(1, eng::Screen::Height());
    // Scaling x by the aspect measures distance in screen heights, which keeps the ring round; the
    // return line divides it out again.
    glm::vec2 away = (uv - glm::vec2(GetFloat("_CenterX"), GetFloat("_CenterY"))) * glm::vec2(aspect, 1.0f);
    float d = glm::length(away), k = (d - GetFloat("_Radius")) / kBand;
    // Leaves early at the very centre, where dividing by d would fail, and outside the band. The
    // push is zero at k = -1, 0 and 1, so the ring has no visible edge; at k = 0.5 it is 0.025 * 1
    // * 0.5 = 0.0125.
    if (d < 1e-5f || std::abs(k) >= 1.0f) return uv;
    // Inside the front the picture is drawn from nearer the centre, behind it from farther out.
    float push = 0.025f * std::sin(k * std::numbers::pi_v<float>) * (1.0f - std::abs(k));
    return uv + away / d * push / glm::vec2(aspect, 1.0f);
}

bool WaveMaterial::Active() const {
    const float aspect = static_cast<float>(eng::Screen::Width()) / std::max(1, eng::Screen::Height());
    float r = GetFloat("_Radius"), farthest = glm::length(glm::vec2(aspect, 1.0f));
    return r > -kBand && r - kBand < farthest;
}

void WaveExplosionPostProcessing::radius(float value) {
    _radius = value;
    mat->SetFloat("_Radius", value);
}

void WaveExplosionPostProcessing::OnEnable() {
    if (auto* camera = Get<eng::Camera>()) camera->postMaterial = mat;
}

void WaveExplosionPostProcessing::OnDisable() {
    // Another effect may have put its own material on the camera since, and that one must stay.
    if (auto* camera = Get<eng::Camera>(); camera && camera->postMaterial == mat)
        camera->postMaterial.reset();
}

void WaveExplosionPostProcessing::OnUpdate() {
    if (!eng::Input::PointerHeld()) return;
    radius(-0.2f);
    eng::StartRoutine(*this, Wave(this));
}

eng::Routine WaveExplosionPostProcessing::Wave(eng::Ref<WaveExplosionPostProcessing> self) {
    // The centre of the screen; where the pointer is plays no part.
    self->mat->SetFloat("_CenterX", 0.5f);
    self->mat->SetFloat("_CenterY", 0.5f);
    constexpr float kSpeed = 0.1f;
    // The weak reference is tested again after each wait, because the component can be destroyed
    // while the routine sleeps. Routines running together add to the same radius and stop at the
    // same limit.
    while (self && self->radius() < 0.6f) {
        self->radius(self->radius() + eng::Time::Delta() * kSpeed);
        co_await eng::Seconds(0.01f);
        if (self) self->log_.Log(std::to_string(self->radius()));
    }
}

} // namespace game
