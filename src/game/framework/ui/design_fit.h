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

// Keeps a side panel at its edge of the screen, but on wide screens no further from the centre
// than `maxFromCentre` (to its inner edge), so that it stays beside what the centre shows.
// Its vertical anchor and position are its own.
class BesideCentre : public eng::Component {
public:
    bool left = true;
    float margin = 36.0f;
    float maxFromCentre = 800.0f;
    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnLateUpdate() override { Apply(); }
    int UpdateOrder() const override { return -100; }
};

// Moves and sizes a rectangle between two layouts by the canvas's height: the tall one on a
// canvas at least `tallHeight` high (16:9 and anything squarer), the short one at `shortHeight`
// (20:9), in step with the height between them. For what must give way on short wide screens,
// where the width-matched canvas crops the top and bottom.
class ShortScreenLayout : public eng::Component {
public:
    glm::vec2 tallPos{0.0f, 0.0f}, tallSize{0.0f, 0.0f};
    glm::vec2 shortPos{0.0f, 0.0f}, shortSize{0.0f, 0.0f};
    float tallHeight = 1080.0f, shortHeight = 864.0f;
    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnLateUpdate() override { Apply(); }
    int UpdateOrder() const override { return -100; }
};

} // namespace game
