// How a tile looks: the floor behind the blocks, hint outline and highlight just above it, the
// fence holder in front of the blocks, and the warp holes with their back and front halves.
#include "game/board/tile/tile_view.h"

#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/board/live/image_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/board/tile/warp_hole.h"

#include <string>

namespace game {

namespace {

using eng::Object;
using eng::Sprite;

constexpr float kFloorZ = 1.0f;     // behind the blocks at 0
constexpr float kHighlightZ = 0.6f; // on the floor, behind the blocks
constexpr float kHintZ = 0.5f;

void BackgroundTile(Object& root) {
    auto* tile = root.Add<TileObject>();
    tile->IdleObj =
        &AddPicture(&root, "Floor", ImageManager::Name("BackGroundTile", 0), kFloorZ)->GetObject();
    Object* top = Object::Create("TopLayer", &root);
    tile->TopLayerObj = top;
    Object* hint = Object::Create("Hint", &root);
    hint->SetLocalPosition({0.0f, 0.0f, kHintZ});
    for (int k = 0; k < kSideCount; ++k)
        tile->HintObjs[static_cast<std::size_t>(k)] =
            &AddPicture(hint, "Edge" + std::to_string(k), ImageManager::Name("tileHintEdge", k), 0.0f)
                 ->GetObject();
    hint->SetActive(false);
    tile->HintObject = hint;
    Sprite* highlight = AddPicture(&root, "Highlight", "tile_highlight", kHighlightZ);
    highlight->GetObject().SetActive(false);
    tile->SpecialEffectObj = &highlight->GetObject();
    Object* fences = Object::Create("Fences", &root);
    fences->SetLocalPosition({0.0f, 0.0f, -20.0f});
    for (int k = 0; k < kSideCount; ++k) {
        Sprite* fence = AddPicture(fences, "Fence" + std::to_string(k), {}, 0.0f);
        fence->GetObject().SetActive(false);
        tile->fenceObjs[static_cast<std::size_t>(k)] = &fence->GetObject();
    }
    tile->FenceObject = fences;
}

// The back half lies behind the blocks that sink in or rise out; the front half covers them.
template <class Hole> void WarpHole(Object& root) {
    auto* hole = root.Add<Hole>();
    Object* idle = Object::Create("Idle", &root);
    hole->idleImage1 = AddPicture(idle, "Back", {}, 0.8f);
    hole->idleImage2 = AddPicture(idle, "Front", {}, -1.5f);
    Object* active = Object::Create("Effect", &root);
    hole->warpHoleImage1 = AddPicture(active, "Back", {}, 0.8f);
    hole->warpHoleImage2 = AddPicture(active, "Front", {}, -1.5f);
    Sprite* glow = AddPicture(active, "Glow", "fx_glow", 0.7f);
    glow->color = {0.75f, 0.9f, 1.0f, 0.85f};
    glow->GetObject().SetLocalScale({1.3f, 0.6f, 1.0f});
    auto* swirl = Object::Create("Swirl", active)->Add<eng::ParticleEmitter>();
    swirl->SetSprite("fx_sparkle");
    swirl->rate = 12.0f;
    swirl->speed = 0.5f;
    swirl->lifetime = 0.5f;
    swirl->startSize = 0.16f;
    hole->idleObject = idle;
    hole->EffectObject = active;
}

} // namespace

eng::Sprite* AddPicture(eng::Object* parent, std::string_view name, std::string_view sprite, float z) {
    eng::Object* o = eng::Object::Create(std::string(name), parent);
    o->SetLocalPosition({0.0f, 0.0f, z});
    auto* s = o->Add<eng::Sprite>();
    s->raycastTarget = false;
    if (!sprite.empty()) s->SetSprite(sprite);
    return s;
}

void RegisterTileTemplates() {
    eng::World::RegisterTemplate("BackgroundTile", BackgroundTile);
    eng::World::RegisterTemplate("WarpHole_1", WarpHole<WarpHole_1>);
    eng::World::RegisterTemplate("WarpHole_2", WarpHole<WarpHole_2>);
}

} // namespace game
