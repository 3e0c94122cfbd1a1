/*
 * Turns a floor tile's attribute into pictures and flags, and wears the tile down as hits arrive.
 * SetTile comes first, since it clears the fences and picks the floor; fences and pogo pictures
 * are then laid over that. In play, SetSandTile moves the tile type one step down per accepted
 * hit, and SetFenceTile removes the breakable sides whose flag has gone off. The attribute's type
 * is rewritten together with the floor picture, so queries on the cell agree with what is drawn.
 * Template parts are tested before use, and a missing one only skips its picture.
 */
#include "game/board/tile/tile_object.h"

#include "engine/scene/pool.h"
#include "game/board/geometry/object_utils.h"
#include "game/board/live/board_pools.h"
#include "game/board/live/goal_manager_link.h"
#include "game/board/live/image_manager.h"
#include "game/board/tile/warp_hole.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

#include <string>

namespace game {

namespace {

constexpr float kFenceDepth = -20.0f;
constexpr float kFenceDepthMarked = -60.0f;
constexpr float kPaperEffectSeconds = 0.9f;

void Show(const eng::Ref<eng::Object>& o, bool show) {
    if (o) o->SetActive(show);
}

// Local positions of the fence break effects, by side.
constexpr glm::vec2 kWallEffectAt[kSideCount] = {{-0.005f, 0.48f}, {0.399f, 0.239f},  {0.4f, -0.226f},
                                                 {0.0f, -0.502f},  {-0.39f, -0.232f}, {-0.4f, 0.23f}};

// A pair owns two neighbouring pictures of the WarpHole table, back first: pair 2 uses entries 4
// and 5. The idle and the active look get the same two, so switching between them keeps the hole's
// colours.
template <class Hole> void SetHolePictures(eng::Object& hole, int pair) {
    auto* look = hole.Get<Hole>();
    if (!look) return;
    std::string back = ImageManager::Name("WarpHole", 2 * pair),
                front = ImageManager::Name("WarpHole", 2 * pair + 1);
    // Both names are fetched before either is set, so a hole is not left with only one half
    // changed.
    if (back.empty() || front.empty()) return;
    for (auto* s : {look->warpHoleImage1.Get(), look->idleImage1.Get()})
        if (s) s->SetSprite(back);
    for (auto* s : {look->warpHoleImage2.Get(), look->idleImage2.Get()})
        if (s) s->SetSprite(front);
}

} // namespace

void TileObject::SetFloor(int backgroundIndex) {
    if (!IdleObj) return;
    if (auto* floor = IdleObj->Get<eng::Sprite>())
        ImageManager::Set(floor, "BackGroundTile", backgroundIndex);
}

void TileObject::SetDepth(float z) {
    if (!IsAlive()) return;
    glm::vec3 p = GetObject().LocalPosition();
    GetObject().SetLocalPosition({p.x, p.y, z});
}

void TileObject::PlaceWarpHole(std::string_view templateName, float localY) {
    if (!TopLayerObj) return;
    TopLayerObj->SetActive(true);
    eng::Pool* pool = BoardPools::Get(BoardPools::kGameUI);
    if (!pool) return;
    // Placing a hole again gives the earlier one back first; the spawn test keeps a piece that has
    // already returned to its pool from being returned twice.
    if (warpHole && eng::Pools::IsSpawned(warpHole.Get())) eng::Pools::Despawn(warpHole.Get());
    eng::Object* hole = pool->Spawn(templateName, TopLayerObj.Get(), {0.0f, localY, 0.0f});
    warpHole = hole;
    if (!hole) return;
    int k = tileObjectAttribute.tileIndex % 6; // keeps the sign: a negative pair sets no pictures
    if (k < 0) return;
    if (templateName == "WarpHole_2")
        SetHolePictures<WarpHole_2>(*hole, k);
    else
        SetHolePictures<WarpHole_1>(*hole, k);
}

void TileObject::SetTile() {
    isDeleteColor = false;
    isFence.fill(false);
    // The kinds must be cleared along with the flags: SetFenceTile reads a breakable kind with its
    // flag off as a fence that has just broken, and would play the break on a freshly set tile.
    fenceType.fill(FenceKind::None);
    for (auto& fence : fenceObjs)
        Show(fence, false);
    const TileType type = tileObjectAttribute.tileType;
    const int code = Code(type);
    if (type == TileType::Tile_Normal || type == TileType::Pogo_Tile_Start ||
        type == TileType::Pogo_Tile_End) {
        SetFloor(0);
    } else if (type == TileType::Pogo_Tile) {
        SetFloor(0);
        isPogoTile = true;
    } else if (code >= Code(TileType::Sand_Tile_Lv1) && code <= Code(TileType::Sand_Tile_Lv4)) {
        // Background 0 is the bare floor, so the first sand level takes background 1 and the
        // following codes count up from there.
        SetFloor(code - Code(TileType::Sand_Tile_Lv1) + 1);
        isPaperTile = true;
    } else if (type == TileType::Pogo_Tile_Sand_level1 || type == TileType::Pogo_Tile_Sand_level2) {
        SetFloor(type == TileType::Pogo_Tile_Sand_level1 ? 1 : 2);
        isPaperTile = isPogoTile = true;
    } else if (IsColorTile(type)) {
        colorType = PaperColor(type);
        SetFloor(Code(colorType) + 6);
        isColorTile = isPaperTile = true;
        isPogoTile = IsPogoTile(type);
    }
    switch (tileObjectAttribute.topLayerType) {
    case TopLayerType::None:
        Show(TopLayerObj, false);
        break;
    case TopLayerType::Warp_Start:
        PlaceWarpHole("WarpHole_2", -0.6f);
        break;
    case TopLayerType::Warp_End:
        PlaceWarpHole("WarpHole_1", 0.6f);
        break;
    default:
        break;
    }
    Show(HintObject, false);
    Show(SpecialEffectObj, false);
}

void TileObject::SetPogoStartTile(int idx) {
    if (IdleObj)
        if (auto* floor = IdleObj->Get<eng::Sprite>()) ImageManager::Set(floor, "PogoTileStart", idx);
}

void TileObject::SetPogoPathImage(const std::string& sprite) {
    // Stored before the early return, because a sandy path tile shows this picture only when
    // SetSandTile removes its last layer.
    tempPogoImage = sprite;
    if (tileObjectAttribute.tileType != TileType::Pogo_Tile || !IdleObj || sprite.empty()) return;
    if (auto* floor = IdleObj->Get<eng::Sprite>()) floor->SetSprite(sprite);
}

void TileObject::SetFence(int side, FenceKind kind) {
    if (side < 0 || side >= kSideCount || kind == FenceKind::None) return;
    fenceType[static_cast<std::size_t>(side)] = kind;
    isFence[static_cast<std::size_t>(side)] = true;
    // The flag and kind are already written here, so the fence counts for the board even when the
    // template has no object for that side.
    const eng::Ref<eng::Object>& fence = fenceObjs[static_cast<std::size_t>(side)];
    if (!fence) return;
    fence->SetActive(true);
    // The art draws each side's fence in place: one table per fence kind, by side.
    if (auto* picture = fence->Get<eng::Sprite>())
        ImageManager::Set(picture, kind == FenceKind::Breakable ? "fenceBreakable" : "fenceFixed", side);
}

void TileObject::SetFenceTile() {
    for (int k = 0; k < kSideCount; ++k) {
        auto side = static_cast<std::size_t>(k);
        // A side breaks in two steps: its flag goes off first, then this pass finds the breakable
        // kind still set. Resetting the kind below makes the effect and sound play once per broken
        // fence.
        if (fenceType[side] != FenceKind::Breakable || isFence[side]) continue;
        Show(fenceObjs[side], false);
        fenceType[side] = FenceKind::None;
        glm::vec3 at{kWallEffectAt[k].x, kWallEffectAt[k].y, -90.0f};
        BoardPools::SpawnEffect(BoardPools::kCollectEffect, "FX_Wall0" + std::to_string(k + 1), at,
                                kPaperEffectSeconds, &GetObject());
        AudioManager::PlayEffect(SoundCommon::FENCE_DESTOY);
    }
}

// Each call takes off one layer, and the branches are exclusive, so a tile that drops to the next
// type is not hit again in the same call. The block colour and the clear flag matter for coloured
// paper only; white paper accepts any hit.
void TileObject::SetSandTile(ColorType blockColor, bool isClearTile) {
    TileType& type = tileObjectAttribute.tileType;
    const int code = Code(type);
    const int x = tileObjectAttribute.x, y = tileObjectAttribute.y;
    auto paperFx = [&](std::string_view name) {
        BoardPools::SpawnEffect(BoardPools::kCollectEffect, name, ObjectUtils::GetPosFX_TilePaper(x, y, 0.0f),
                                kPaperEffectSeconds);
    };
    auto pogoFloor = [&] {
        if (!IdleObj || tempPogoImage.empty()) return;
        if (auto* floor = IdleObj->Get<eng::Sprite>()) floor->SetSprite(tempPogoImage);
    };
    if (code >= Code(TileType::Sand_Tile_Lv2) && code <= Code(TileType::Sand_Tile_Lv4)) {
        AudioManager::PlayEffect(SoundCommon::COLOR_TILE_DELETE);
        type = static_cast<TileType>(code - 1);
        // The code read on entry is one above the new type, which makes the offset right without
        // adding 1: from level 3 the difference is 2, the background SetTile gives level 2.
        SetFloor(code - Code(TileType::Sand_Tile_Lv1));
        if (type == TileType::Sand_Tile_Lv1) paperFx("FX_ColordPaperTileWS");
    } else if (type == TileType::Sand_Tile_Lv1) {
        AudioManager::PlayEffect(SoundCommon::COLOR_TILE_DELETE);
        type = TileType::Tile_Normal;
        SetFloor(0);
        isPaperTile = false;
        // The goal is told when the last layer goes, after the type has changed; 0 stands for
        // white paper, while coloured paper passes its colour code.
        GoalManagerLink::CheckSandTile(*this, 0);
        paperFx("FX_ColordPaperTileW");
    } else if (type == TileType::Pogo_Tile_Sand_level2) {
        AudioManager::PlayEffect(SoundCommon::COLOR_TILE_DELETE);
        type = TileType::Pogo_Tile_Sand_level1;
        SetFloor(1);
        paperFx("FX_ColordPaperTileWS");
    } else if (type == TileType::Pogo_Tile_Sand_level1) {
        AudioManager::PlayEffect(SoundCommon::COLOR_TILE_DELETE);
        type = TileType::Pogo_Tile;
        pogoFloor();
        isPaperTile = false;
        GoalManagerLink::CheckSandTile(*this, 0);
        paperFx("FX_ColordPaperTileW");
    } else if (IsColorTile(type)) {
        // The colour is read before the type is overwritten, since the goal and the effect name
        // below still need it.
        const ColorType c = PaperColor(type);
        // Coloured paper yields to a block of its own colour, to a clear hit, or to isDeleteColor;
        // the last lets the swap of two UFOs clear it with no block colour.
        if (blockColor != c && !isDeleteColor && !isClearTile) return;
        AudioManager::PlayEffect(SoundCommon::COLOR_TILE_DELETE);
        const bool onPath = IsPogoTile(type);
        type = onPath ? TileType::Pogo_Tile : TileType::Tile_Normal;
        if (onPath)
            pogoFloor();
        else
            SetFloor(0);
        colorType = ColorType::None;
        isColorTile = isPaperTile = false;
        GoalManagerLink::CheckSandTile(*this, Code(c));
        BoardPools::SpawnEffect(BoardPools::kCollectEffect,
                                "FX_ColordPaperTile" + std::string(ColorLetter(c)),
                                ObjectUtils::GetPosFX(x, y, 0.0f), kPaperEffectSeconds);
    }
}

void TileObject::HintObjectSetActive(bool isActive,
                                     const std::optional<std::array<bool, kSideCount>>& isLineOpen) {
    Show(HintObject, isActive);
    for (int i = 0; i < kSideCount; ++i) {
        auto side = static_cast<std::size_t>(i);
        // Each piece is switched on before the closed sides are hidden, so sides hidden by an
        // earlier call do not stay hidden.
        Show(HintObjs[side], true);
        if (isLineOpen && !(*isLineOpen)[side]) Show(HintObjs[side], false);
    }
}

void TileObject::InitTile() {
    Show(HintObject, false);
    Show(SpecialEffectObj, false);
}

// Lower z lies nearer the viewer, so a tutorial tile stands before an item tile. Both share one
// depth value, and either init call drops the tile back to 0.
void TileObject::SetTutorialTile() { SetDepth(-60.0f); }
void TileObject::initTutorialTile() { SetDepth(0.0f); }
void TileObject::SetItemTile() { SetDepth(-40.0f); }
void TileObject::initItemTile() { SetDepth(0.0f); }
void TileObject::SetDeleteTile() {
    if (FenceObject) FenceObject->SetLocalPosition({0.0f, 0.0f, kFenceDepthMarked});
}
void TileObject::InittDeleteTile() {
    // Must match the depth the tile template gives the fence holder, or unmarking would leave it
    // somewhere else.
    if (FenceObject) FenceObject->SetLocalPosition({0.0f, 0.0f, kFenceDepth});
}

} // namespace game
