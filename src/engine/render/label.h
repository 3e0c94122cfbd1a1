#pragma once
// Outlined UTF-8 text. With a UI rectangle it wraps and aligns inside it; best fit shrinks the
// size until the text fits. Outside a canvas, `fontSize` is in world units. Without a rectangle
// the text does not wrap and is aligned around the object's origin. Text is never clipped to
// its rectangle: a long text without best fit runs over it.
#include "engine/render/graphic.h"

#include <memory>
#include <string>

namespace eng {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }
    explicit Label(std::string text)
        : Label() {
        SetText(std::move(text));
    }

    void SetText(std::string text);
    const std::string& Text() const { return text_; }

    int font = 0; // index into the font chain; characters it lacks come from the later faces
    float fontSize = 40.0f;
    bool bold = false; // synthetic bold on top of the face (the default faces are bold already)
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 10.0f;
    float lineSpacing = 1.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f; // in the same units as fontSize
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, -3.0f};

    // The size the text takes at the size that best fit chose (local units).
    glm::vec2 PreferredSize() const;
    float AppliedFontSize() const;

protected:
    void Emit(DrawList& list) const override;
    void LocalBounds(glm::vec2& min, glm::vec2& max) const override;

private:
    struct Fitted;
    const Fitted& Fit() const;
    std::string text_;
    mutable std::shared_ptr<Fitted> fitted_; // the last layout, redone when an input changes
};

} // namespace eng
