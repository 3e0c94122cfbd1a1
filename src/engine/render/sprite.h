#pragma once
// Sprites from the packed atlases, by name. Outside a canvas a sprite draws at its authored size
// (pixels / ppu world units) unless `size` is set; with a UI rectangle it fills the rectangle.
#include "engine/render/graphic.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {

struct SpriteFrame; // a region of an atlas page

enum class SpriteDrawMode { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Sprite : public Graphic {
public:
    Sprite() = default;
    explicit Sprite(std::string_view spriteName) { SetSprite(spriteName); }

    // A missing name is an error (reported once per name) and draws nothing.
    void SetSprite(std::string_view name);
    // An empty sprite: draws nothing, raises no error (a cleared image).
    void Clear();
    const std::string& SpriteName() const { return name_; }
    bool HasSprite() const { return frame_ != nullptr || texture_ != nullptr; }
    const SpriteFrame* Frame() const { return frame_; }
    const std::shared_ptr<class Texture>& RuntimeTexture() const { return texture_; }
    // Size in world units at the authored ppu (or the rect size with a rectangle).
    glm::vec2 NativeSize() const;
    // Resizes the rectangle to the sprite's authored pixel size.
    void SetNativeSize();

    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool flipX = false, flipY = false;
    glm::vec2 size{0.0f, 0.0f}; // world units; zero means native
    bool preserveAspect = false;

    // A texture made at run time (a downloaded picture): drawn whole.
    void SetTexture(std::shared_ptr<class Texture> texture);

    std::array<glm::vec2, 4> ScreenQuad() const override;
    bool HitTest(glm::vec2 screenPoint) const override;

protected:
    void Emit(DrawList& list) const override;
    void LocalBounds(glm::vec2& min, glm::vec2& max) const override;

private:
    std::string name_;
    const SpriteFrame* frame_ = nullptr;
    std::shared_ptr<class Texture> pixels_; // the frame's page: held while this sprite shows it
    std::shared_ptr<class Texture> texture_;
};

} // namespace eng
