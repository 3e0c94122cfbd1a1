/*
 * Builds a UI object whose sprite shows a tiny opaque white picture tinted with the given colour,
 * the picture being shared between panels that exist together.
 */
#include "game/framework/ui/solid_panel.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/static.h"

namespace game {

eng::Object* SolidPanel(eng::Object* parent, std::string name, eng::Color color, bool takesTaps) {
    static eng::Static<std::weak_ptr<eng::Texture>> shared;
    // Only a weak reference is kept here, so the picture is made again once its last owner has
    // gone.
    std::shared_ptr<eng::Texture> white = shared.lock();
    if (!white) {
        eng::Image img{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
        white = eng::Texture::FromImage(img);
        shared = white;
    }
    eng::Object* o = eng::Object::Create(std::move(name), parent);
    o->Rect().sizeDelta = {100.0f, 100.0f};
    auto* sprite = o->Add<eng::Sprite>();
    sprite->SetTexture(white);
    sprite->color = color;
    sprite->raycastTarget = takesTaps;
    return o;
}

} // namespace game
