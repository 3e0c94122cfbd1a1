#pragma once
// Where things land on the screen: the camera's view of the world and the overlay's pixels.
// Pure math over Screen and the active camera, so it works without a window.
#include <array>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace eng {

class Object;
class Canvas;

struct View {
    glm::vec2 center{0.0f, 0.0f}; // world point at the middle of the screen
    float pixelsPerUnit = 1.0f;   // vertical
    float pixelsPerUnitX = 1.0f;  // horizontal: differs only where the camera stretches its view
    float eyeZ = -2000.0f;        // world z of the near plane; anything nearer is not drawn
};

// The active camera's view, or the default camera's when none is active.
View CurrentView();
// World units -> screen pixels (origin top-left, y down).
glm::mat3 WorldToScreenMatrix();
// Overlay canvas world units (pixels, origin lower-left, y up) -> screen pixels.
glm::mat3 OverlayToScreenMatrix();
// An object's local space -> screen pixels, given the canvas it draws in (null for the world).
glm::mat3 LocalToScreenMatrix(const Object& object, const Canvas* canvas);

// The masks that clip a graphic on `object`, from it upwards: the RectMasks above it and the masks
// its MaskLinks name, each as its screen quad (bottom-left, bottom-right, top-right, top-left).
struct MaskArea {
    std::array<glm::vec2, 4> quad;
    bool outside = false;
};
void MasksAbove(const Object& object, const Canvas* canvas, std::vector<MaskArea>& out);

inline glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return {m[0].x * p.x + m[1].x * p.y + m[2].x, m[0].y * p.x + m[1].y * p.y + m[2].y};
}

} // namespace eng
