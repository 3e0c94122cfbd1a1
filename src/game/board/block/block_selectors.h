#pragma once
// The pictures of plain and special blocks: the idle, falling and ready drawers set from one
// sprite table each ("NormalBlock" by colour, "SpecialBlock" by type x 8 + colour). Numbers
// that have no picture are reported and change nothing.
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "game/board/cells/cell_kinds.h"

namespace game {

class HexaObject;

class BlockSelectorBase : public eng::Component {
protected:
    void OnCreated() override;
    void SetAll(std::string_view table, int index);
    eng::Ref<HexaObject> block_;
    eng::Ref<eng::Sprite> spriteRenderer, dropRenderer, ReadyRenderer;
};

class NormalBlockSelector : public BlockSelectorBase {
public:
    // A real colour sets the attribute and all three pictures; Random shows one of the first six
    // colours on the idle picture only.
    void SetColor(ColorType colorType);
};

class SpecialBlockSelector : public BlockSelectorBase {
public:
    // Sets the attribute's type and colour; Random changes no picture; a UFO shows entry 48.
    void SetTypeAndColor(BlockType blockType, ColorType colorType);
};

} // namespace game
