/*
 * Builds the layer that popups are shown on: a stretched panel with DesignFit applied, a
 * background panel inside it holding a switched-off sprite, and the PopupLibrary component, which
 * is handed that sprite as its background.
 */
#include "game/framework/popup/popup_library_view.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/kit.h"
#include "game/framework/popup/popup_library.h"
#include "game/framework/ui/design_fit.h"

namespace game {

namespace {
// All 64 bytes (4 by 4 pixels, four bytes each) are 255, so the picture is opaque white and the
// sprite's own color decides what is seen.
std::shared_ptr<eng::Texture> WhitePixel() {
    eng::Image img{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
    return eng::Texture::FromImage(img);
}
} // namespace

eng::Object* BuildPopupLibrary(eng::Object* canvas) {
    eng::World::ConstructionScope scope;
    eng::Object* layer =
        eng::ui::Panel(canvas, {.name = "PopupLibrary", .stretch = true, .takesTaps = false});
    layer->Add<DesignFit>()->Apply();
    eng::Object* back =
        eng::ui::Panel(layer, {.name = "PopupBackground", .stretch = true, .takesTaps = false});
    // Black, alpha 0 and switched off until a popup shows; it takes taps even while clear.
    auto* image = back->Add<eng::Sprite>();
    image->SetTexture(WhitePixel());
    image->color = eng::Color{0.0f, 0.0f, 0.0f, 0.0f};
    image->raycastTarget = true;
    image->SetEnabled(false);
    auto* library = layer->Add<PopupLibrary>();
    library->PopupBackground = image;
    return layer;
}

} // namespace game
