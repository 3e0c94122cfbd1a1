#pragma once
// The two screen effects: a page corner turned back along a fold (`CurlEf`), and a ring wave over
// the camera's picture (`WaveExplosionPostProcessing`).
//
// A page corner turned back along a fold. Its own object is the pin: the corner of the sheet that
// stays put. `_Front` is the turned corner, whose place is the pin's mirror image across the fold,
// so the fold is the line halfway between the two, square to the line that joins them. Each
// frame, after every other update, the corner turns to twice the fold's angle (a mirror across
// the fold), and the mask and the shading are laid along the fold. While the corner lies on an
// axis or outside the first quadrant of its parent, the pieces keep their last placement.
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"

#include <glm/vec3.hpp>
#include <memory>

namespace game {

class CurlEf : public eng::Component {
public:
    eng::Ref<eng::Object> _Front, _Mask, _GradOutter;
    glm::vec3 _Pos{-2.4f, -4.7f, 0.0f}; // the pin's fixed world position

    // One pose of the pieces about `pin`, which is put at `at` with no turn before and after;
    // false when the corner's angle leaves the pieces as they were.
    static bool Pose(eng::Object& pin, glm::vec3 at, eng::Object& front, eng::Object* mask,
                     eng::Object* shade);

protected:
    // After the other late steps, so the tweens and layout of the frame are already in place.
    int UpdateOrder() const override { return 1000; }
    void OnLateUpdate() override;
};

// The wave's picture: a ring of radius "_Radius" (screen heights, round on any screen) about
// ("_CenterX", "_CenterY") that bends what lies under it outwards and back, like a shock front.
class WaveMaterial : public eng::ScreenMaterial {
public:
    static constexpr float kBand = 0.07f; // half the ring's width
    glm::vec2 Sample(glm::vec2 uv) const override;
    bool Active() const override; // only while some of the ring is on the screen
};

// On a camera: while the main pointer is held the ring starts again inside the centre (radius
// -0.2), and every start grows it by 0.1 a second, on top of the others, until it passes 0.6.
// The camera draws each frame through `mat`.
class WaveExplosionPostProcessing : public eng::Component {
public:
    std::shared_ptr<WaveMaterial> mat = std::make_shared<WaveMaterial>();
    float radius() const { return _radius; }
    void radius(float value); // also the material's "_Radius"

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    static eng::Routine Wave(eng::Ref<WaveExplosionPostProcessing> self);
    float _radius = 0.0f;
    TLog log_{"WaveExplosionPostProcessing"};
};

} // namespace game
