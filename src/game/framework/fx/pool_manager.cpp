/*
 * Sets up the named object pools and lends effects out of them. CreateGamePools has to run before
 * anything spawns, since the managers look pools up by name on each call. EffectFactory goes
 * through the QmPoolManager instance for the objects themselves and keeps its own list of what it
 * has handed out, which ReturnEffect and LevelFinish shorten.
 */
#include "game/framework/fx/pool_manager.h"

#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "game/framework/util/game_utils.h"

#include <algorithm>
#include <string>

namespace game {

const std::array<const char*, 7>& PoolNames::All() {
    static const std::array<const char*, 7> names = {
        GAME_BLOCK, GAME_EFFECT, COLLECT_EFFECT, GAME_UI, DOUBLE_SPECIAL_EFFECT, GOODS, BLOCK};
    return names;
}

const std::vector<PoolWarmup>& EffectPoolWarmups() {
    // A cascade crushes a dozen blocks at once; the rest play one or two at a time.
    static const std::vector<PoolWarmup> warmups = {
        {PoolNames::GAME_EFFECT, GameUtils::TEMPLATE_BASIC_BLOCK_MATCH, 16},
        {PoolNames::GAME_EFFECT, GameUtils::TEMPLATE_BASIC_BLOCK_HINT, 4},
        {PoolNames::GAME_EFFECT, GameUtils::TEMPLATE_EFFECT_MOVER, 2},
        {PoolNames::GAME_EFFECT, GameUtils::TEMPLATE_DUMMY_BLOCK, 2},
        {PoolNames::GAME_EFFECT, GameUtils::TEMPLATE_BLOCK_SPECIAL_GLOW, 4},
        {PoolNames::GAME_EFFECT, GameUtils::TEMPLATE_ROCKET_ACTION, 2},
        {PoolNames::GAME_EFFECT, GameUtils::TEMPLATE_ROCKET_TRAIL, 2},
        {PoolNames::GAME_EFFECT, GameUtils::TEMPLATE_TNT_ACTION_BOOM, 2},
        {PoolNames::GOODS, "FX_IngameItem3Move", 1},
        {PoolNames::GOODS, "FX_IngameItem5Move", 1},
    };
    return warmups;
}

// Pools come first and warm-ups second, because a warm-up looks its pool up by name. Calling this
// again keeps pools that still have a group, but preloads the warm-up list again.
void CreateGamePools(eng::Object& parent, const std::vector<PoolWarmup>& warmups) {
    for (const char* name : PoolNames::All()) {
        // A pool the scene already has keeps its instances.
        if (eng::Pool* pool = eng::Pools::Find(name); pool && pool->Group()) continue;
        eng::Object* group = eng::Object::Create(name, &parent);
        eng::Pools::Create(name, *group);
    }
    for (const PoolWarmup& w : warmups) {
        // A missing template is reported and passed over, so one bad entry does not stop the rest
        // from being warmed.
        if (!eng::World::HasTemplate(w.templateName)) {
            eng::World::ReportException(std::string("[Pool] no template \"") + w.templateName +
                                        "\" to warm in " + w.pool);
            continue;
        }
        if (eng::Pool* pool = eng::Pools::Require(w.pool)) pool->Preload(w.templateName, w.count);
    }
}

eng::Object* QmPoolManager::GetBlock(std::string_view templateName) {
    eng::Pool* pool = eng::Pools::Require(PoolNames::BLOCK);
    return pool ? pool->Spawn(templateName) : nullptr;
}

eng::Object* QmPoolManager::GetEffect(std::string_view templateName) {
    eng::Pool* pool = eng::Pools::Require(PoolNames::GOODS);
    return pool ? pool->Spawn(templateName) : nullptr;
}

void QmPoolManager::ReturnEffect(eng::Object* effect) {
    if (!effect) return;
    if (eng::Pool* pool = eng::Pools::Require(PoolNames::GOODS))
        pool->Despawn(effect, 0.0f, {.reparentToGroup = true});
}

// Returns null when there is no manager, no goods pool or no instance to spawn; nothing is
// recorded then, so callers must check the result.
eng::Object* EffectFactory::GetEffectByName(std::string_view templateName) {
    QmPoolManager* pools = QmPoolManager::Instance();
    if (!pools) {
        eng::World::ReportException("[EffectFactory] no pool manager in the scene");
        return nullptr;
    }
    eng::Object* effect = pools->GetEffect(templateName);
    if (!effect) return nullptr;
    // A reused instance may still carry the scale its last user gave it.
    effect->SetLocalScale(1.0f);
    _activatedEffect.emplace_back(effect);
    return effect;
}

// The object goes back to the pool even if this factory did not hand it out; in that case there is
// just no entry to erase. Without a manager it is only struck off the list.
void EffectFactory::ReturnEffect(eng::Object* effect) {
    if (!effect) return;
    if (QmPoolManager* pools = QmPoolManager::Instance()) pools->ReturnEffect(effect);
    auto it = std::find_if(_activatedEffect.begin(), _activatedEffect.end(),
                           [effect](const eng::Ref<eng::Object>& r) { return r == effect; });
    if (it != _activatedEffect.end()) _activatedEffect.erase(it);
}

// Counts list entries, not living objects: an effect destroyed elsewhere stays listed until
// LevelFinish, so hand effects back through ReturnEffect.
bool EffectFactory::NoRemainEffect() const { return _activatedEffect.empty(); }

void EffectFactory::LevelFinish() {
    QmPoolManager* pools = QmPoolManager::Instance();
    // Calls the manager directly, since this class's own ReturnEffect would erase from the list
    // while it is being walked. Entries whose object is gone are skipped and then dropped by the
    // clear.
    for (auto& effect : _activatedEffect)
        if (pools && effect) pools->ReturnEffect(effect.Get());
    _activatedEffect.clear();
}

} // namespace game
