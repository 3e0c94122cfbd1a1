/*
 * Takes the block's three drawers at creation and later paints them all in one real colour.
 */
#include "game/board/obstacles/random_box_block.h"

#include "game/board/live/image_manager.h"

namespace game {

void RandomBox_Block::OnCreated() {
    if (HexaObject* b = Block()) {
        if (b->IdleObj) spriteRenderer = b->IdleObj->GetInChildren<eng::Sprite>(true);
        dropRenderer = b->objImg;
        ReadyRenderer = b->readyObjImg;
    }
}

void RandomBox_Block::SetColor(ColorType colorType) {
    if (!IsRealColor(colorType)) return;
    if (HexaObjectAttribute* a = Attribute()) a->colorType = colorType;
    // Pictures count from 0 and colour codes from 1, so code 3 takes entry 2. The block keeps the
    // new colour even if no picture is found.
    std::string name = ImageManager::Name("randomBoxImage", Code(colorType) - 1);
    if (name.empty()) return;
    for (auto* drawer : {spriteRenderer.Get(), dropRenderer.Get(), ReadyRenderer.Get()})
        if (drawer) drawer->SetSprite(name);
}

} // namespace game
