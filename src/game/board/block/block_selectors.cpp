/*
 * Puts the picture that fits a block's type and colour on its idle, falling and ready drawers, and
 * writes the same values into the block's attribute record. The drawers are looked up once on
 * creation from the HexaObject beside the selector, so its part references have to be filled by
 * then.
 */
#include "game/board/block/block_selectors.h"

#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/board/block/hexa_object.h"
#include "game/board/live/image_manager.h"

#include <fmt/format.h>

namespace game {

void BlockSelectorBase::OnCreated() {
    block_ = Get<HexaObject>();
    if (!block_) return;
    if (block_->IdleObj) spriteRenderer = block_->IdleObj->GetInChildren<eng::Sprite>(true);
    dropRenderer = block_->objImg;
    ReadyRenderer = block_->readyObjImg;
}

void BlockSelectorBase::SetAll(std::string_view table, int index) {
    std::string name = ImageManager::Name(table, index);
    // With no name for the entry, the drawers keep what they show.
    if (name.empty()) return;
    for (auto* drawer : {spriteRenderer.Get(), dropRenderer.Get(), ReadyRenderer.Get()})
        if (drawer) drawer->SetSprite(name);
}

void NormalBlockSelector::SetColor(ColorType colorType) {
    if (colorType == ColorType::Random) {
        // The upper bound is left out, so this gives 1 to 6. The attribute keeps its old colour.
        int c = eng::Random::Range(1, 7);
        if (spriteRenderer) ImageManager::Set(spriteRenderer.Get(), "NormalBlock", c);
        return;
    }
    if (!IsRealColor(colorType)) {
        eng::World::ReportException(
            fmt::format("NormalBlockSelector: colour {} has no picture", Code(colorType)));
        return;
    }
    if (block_) block_->hexaObjectAttribute.colorType = colorType;
    SetAll("NormalBlock", Code(colorType));
}

void SpecialBlockSelector::SetTypeAndColor(BlockType blockType, ColorType colorType) {
    if (!IsSpecial(blockType) || !(colorType == ColorType::Random || IsRealColor(colorType) ||
                                   (blockType == BlockType::Rainbow && colorType == ColorType::None))) {
        eng::World::ReportException(fmt::format("SpecialBlockSelector: type {} colour {} has no picture",
                                                Code(blockType), Code(colorType)));
        return;
    }
    if (block_) {
        block_->hexaObjectAttribute.blockType = blockType;
        block_->hexaObjectAttribute.colorType = colorType;
    }
    // Type and colour are already stored at this point; only the pictures stay as they were.
    if (colorType == ColorType::Random) return;
    // A Rainbow has one picture whatever its colour. For the other types, a type of code 2 with a
    // colour of code 3 gives 2 * 8 + 3 = entry 19.
    if (blockType == BlockType::Rainbow)
        SetAll("SpecialBlock", 48);
    else
        SetAll("SpecialBlock", Code(blockType) * 8 + Code(colorType));
}

} // namespace game
