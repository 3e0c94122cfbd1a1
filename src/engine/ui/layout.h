#pragma once
// Auto-layout: a group places its active children in a column, a row or a grid, with padding,
// spacing and alignment; a size fitter grows an object to what its layout (or text) needs.
// Layout runs every late update, and `LayoutNow` applies it at once, so rectangles built or
// changed in code are valid in the same call.
#include "engine/scene/object.h"

namespace eng {

enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    static Padding All(float p) { return {p, p, p, p}; }
};

enum class LayoutKind { Vertical, Horizontal, Grid };

class LayoutGroup : public Component {
public:
    LayoutKind kind = LayoutKind::Vertical;
    Padding padding;
    glm::vec2 spacing{0.0f, 0.0f}; // x between columns, y between rows (a row or column uses its axis)
    Align childAlignment = Align::TopLeft;
    // Rows and columns: stretch children across the other axis.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    // Grids: every cell has this size; columns 0 fits as many as the width allows.
    glm::vec2 cellSize{100.0f, 100.0f};
    int columns = 0;

    // The size the children need, padding included.
    glm::vec2 PreferredSize() const;
    // Places the children now.
    void Arrange();

protected:
    void OnLateUpdate() override;
    void OnEnable() override;
};

// Kept out of its parent's layout, or with a size of its own there.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    glm::vec2 preferredSize{-1.0f, -1.0f}; // negative: use the rectangle
};

enum class FitMode { Unconstrained, Preferred };

class ContentSizeFitter : public Component {
public:
    FitMode horizontal = FitMode::Unconstrained;
    FitMode vertical = FitMode::Unconstrained;
    void Fit();

protected:
    void OnLateUpdate() override;
};

// Fits and arranges the whole subtree: sizes from the leaves up, then places from the root down.
void LayoutNow(Object& root);

} // namespace eng
