/*
 * Makes sure the board's pools exist and lends effects out of them. Ensure belongs before the
 * first spawn, because Get only looks pools up and never makes them. SpawnEffect finds its pool
 * through Get and gives null if the pool or the object is not to be had, so callers must test the
 * result.
 */
#include "game/board/live/board_pools.h"

#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "game/framework/fx/pool_manager.h"

#include <string>

namespace game {

void BoardPools::Ensure() {
    bool complete = true;
    for (std::string_view name : {kGameBlock, kGameEffect, kCollectEffect, kGameUI}) {
        eng::Pool* pool = eng::Pools::Find(name);
        // A pool without its group object counts as missing, and one missing pool is enough to
        // call CreateGamePools.
        complete = complete && pool && pool->Group();
    }
    if (complete) return;
    eng::Object* parent = eng::World::FindObject("Pools");
    // An existing "Pools" object is reused as the parent.
    CreateGamePools(parent ? *parent : *eng::Object::Create("Pools"), {});
}

eng::Pool* BoardPools::Get(std::string_view poolName) { return eng::Pools::Require(poolName); }

eng::Object* BoardPools::SpawnEffect(std::string_view poolName, std::string_view templateName,
                                     glm::vec3 position, float returnAfter, eng::Object* parent) {
    eng::Pool* pool = Get(poolName);
    if (!pool) return nullptr;
    eng::Object* effect = pool->Spawn(templateName, parent, position);
    if (!effect) return nullptr;
    // Without a parent the position is set again, as a world position.
    if (!parent) effect->SetPosition(position);
    effect->SetLocalScale(1.0f);
    if (returnAfter > 0.0f) pool->Despawn(effect, returnAfter);
    return effect;
}

void BoardPools::ReturnEffect(eng::Object* effect) {
    // The test makes a second return of the same effect do nothing.
    if (effect && eng::Pools::IsSpawned(effect)) eng::Pools::Despawn(effect);
}

} // namespace game
