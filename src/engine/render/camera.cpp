/*
 * Converts between world units and screen pixels for a camera centred on its object's position,
 * and keeps named float values for a screen material. The conversions rest on PixelsPerUnit, which
 * fits designSize to the current screen.
 */
#include "engine/render/camera.h"

#include "engine/render/screen.h"
#include "engine/render/view.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace eng {

void ScreenMaterial::SetFloat(std::string_view name, float value) {
    for (auto& [key, v] : floats_)
        if (key == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float ScreenMaterial::GetFloat(std::string_view name) const {
    for (const auto& [key, v] : floats_)
        if (key == name) return v;
    // A missing name reads the same as a stored 0.
    return 0.0f;
}

Camera* Camera::Main() { return World::FindActive<Camera>(); }

float Camera::PixelsPerUnit() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // The floor avoids dividing by zero. On a 1920x1080 screen a 10x5 design gives 192 and 216:
    // Contain takes 192, Cover 216.
    float byWidth = w / std::max(designSize.x, 1e-6f);
    float byHeight = h / std::max(designSize.y, 1e-6f);
    switch (policy) {
    case FitPolicy::MatchWidth:
        return byWidth;
    case FitPolicy::MatchHeight:
        return byHeight;
    case FitPolicy::Contain:
        return std::min(byWidth, byHeight);
    case FitPolicy::Cover:
        return std::max(byWidth, byHeight);
    }
    return byHeight;
}

// Half the visible height in world units: 1080 pixels at 216 per unit give 2.5.
float Camera::OrthoSize() const { return Screen::Height() * 0.5f / PixelsPerUnit(); }

float Camera::Aspect() const { return aspect > 0.0f ? aspect : Screen::Aspect(); }

// Equals PixelsPerUnit unless aspect is set above 0, which stretches x.
float Camera::PixelsPerUnitX() const { return PixelsPerUnit() * Screen::Aspect() / Aspect(); }

namespace {
glm::vec2 Center(const Camera& cam) {
    glm::vec3 p = cam.GetObject().Position();
    return {p.x, p.y};
}
} // namespace

glm::vec2 Camera::WorldToScreen(glm::vec2 world) const {
    float ppu = PixelsPerUnit(), ppuX = PixelsPerUnitX();
    glm::vec2 c = Center(*this);
    // Screen y grows downwards, hence the minus; ScreenToWorld is the inverse.
    return {Screen::Width() * 0.5f + (world.x - c.x) * ppuX, Screen::Height() * 0.5f - (world.y - c.y) * ppu};
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 screen) const {
    float ppu = PixelsPerUnit(), ppuX = PixelsPerUnitX();
    glm::vec2 c = Center(*this);
    return {c.x + (screen.x - Screen::Width() * 0.5f) / ppuX,
            c.y - (screen.y - Screen::Height() * 0.5f) / ppu};
}

} // namespace eng
