#pragma once
// The component on every floor tile: the tile kind and its picture, paper layers and their
// hits, the six fence sides, warp hole pictures, the pogo start picture, and the hint outline
// and highlight objects.
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "game/board/cells/cell_attributes.h"

#include <array>
#include <optional>
#include <string>

namespace game {

class TileObject : public eng::Component {
public:
    TileObject() = default;

    // What the board queries read: the attribute and the fence sides, in one record.
    TileCell cell;
    TileObjectAttribute& tileObjectAttribute = cell.attribute;
    std::array<bool, kSideCount>& isFence = cell.isFence;
    std::array<FenceKind, kSideCount>& fenceType = cell.fenceType;
    int& pogoBeforIDX = cell.pogoBeforIDX;

    // Parts of the template.
    eng::Ref<eng::Object> IdleObj; // its Sprite shows the floor picture
    eng::Ref<eng::Object> TopLayerObj;
    eng::Ref<eng::Object> HintObject;
    eng::Ref<eng::Object> SpecialEffectObj;
    std::array<eng::Ref<eng::Object>, kSideCount> HintObjs;
    std::array<eng::Ref<eng::Object>, kSideCount> fenceObjs;
    eng::Ref<eng::Object> FenceObject; // local (0, 0, -20); (0, 0, -60) while marked

    std::string tempPogoImage; // the pogo path picture of this cell, stored by the path set-up
    bool isColorTile = false;
    bool isPaperTile = false;
    bool isPogoTile = false;
    bool isDeleteColor = false;
    ColorType colorType = ColorType::None;

    void SetTile();
    void SetPogoStartTile(int idx);
    // The path picture of a pogo tile: shown at once on a plain path tile, kept for when the sand
    // goes on a sandy one.
    void SetPogoPathImage(const std::string& sprite);
    // A fence of the level on side k, applied by the board builder after SetTile.
    void SetFence(int side, FenceKind kind);
    void SetFenceTile();
    void SetSandTile(ColorType blockColor, bool isClearTile);
    // No flags: every outline piece shows.
    void HintObjectSetActive(bool isActive, const std::optional<std::array<bool, kSideCount>>& isLineOpen);
    void InitTile();
    void SetTutorialTile();
    void initTutorialTile();
    void SetItemTile();
    void initItemTile();
    void SetDeleteTile();
    void InittDeleteTile();

    // The warp hole placed on the top layer, if any.
    eng::Ref<eng::Object> warpHole;

private:
    void SetFloor(int backgroundIndex);
    void SetDepth(float z);
    void PlaceWarpHole(std::string_view templateName, float localY);
};

} // namespace game
