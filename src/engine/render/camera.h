#pragma once
// The orthographic camera of the world. The design size (in world units) is fitted to the window
// by the chosen policy; world units become pixels through it.
#include "engine/render/graphic.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// A full-screen pass over the camera's finished picture: the picture is drawn again as a fine grid
// whose points may read it from elsewhere (a ripple, a lens). Named float properties drive it, as
// a shader's would.
class ScreenMaterial {
public:
    virtual ~ScreenMaterial() = default;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const; // 0 when never set
    // Where the output point `uv` (0..1 across the screen, from the top left) reads the picture.
    virtual glm::vec2 Sample(glm::vec2 uv) const { return uv; }
    // False while the pass would move nothing: the frame is then left as drawn.
    virtual bool Active() const { return true; }

private:
    std::vector<std::pair<std::string, float>> floats_;
};

enum class FitPolicy { MatchWidth, MatchHeight, Contain, Cover };

class Camera : public Component {
public:
    glm::vec2 designSize{15.0f, 11.25f}; // world units visible at the design aspect
    FitPolicy policy = FitPolicy::Contain;
    Color clearColor = Color::Hex(0x2a1f3d);
    // The near plane, relative to the camera object's world z: sprites down to about -1900 stay in
    // view, and camera canvases sit at this plane plus their plane distance.
    float nearZ = -2000.0f;
    // The view's width over its height; 0 follows the screen. Any other value stretches the view
    // across the screen, so a unit is no longer as wide as it is tall.
    float aspect = 0.0f;
    // Drawn through after every frame of this camera, when set and active.
    std::shared_ptr<ScreenMaterial> postMaterial;

    static Camera* Main(); // the first active camera
    // Half the visible height in world units after fitting.
    float OrthoSize() const;
    float PixelsPerUnit() const;                    // vertical
    float PixelsPerUnitX() const;                   // horizontal: the same unless `aspect` stretches the view
    float Aspect() const;                           // the view's width over its height
    glm::vec2 WorldToScreen(glm::vec2 world) const; // pixels, origin top-left, y down
    glm::vec2 ScreenToWorld(glm::vec2 screen) const;
};

} // namespace eng
