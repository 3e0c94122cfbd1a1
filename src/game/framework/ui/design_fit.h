#pragma once
// Keeps a full-screen layer's content inside the screen at every shape: the layer covers its
// canvas, and is scaled down so that a box of the design size always fits (on wide, short
// screens the canvas is shorter than the design height).
#include "engine/scene/object.h"

#include <glm/vec2.hpp>

namespace game {

class DesignFit : public eng::Component {
public:
    glm::vec2 designSize{1920.0f, 1440.0f};
    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnLateUpdate() override { Apply(); }
    int UpdateOrder() const override { return -100; }
};

} // namespace game
