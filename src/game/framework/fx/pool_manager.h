#pragma once
// The game's named object pools and the two small managers over them. The pools stand on the
// engine's named pools; this file only fixes their names, makes their group objects and warms
// the templates that play most often, so no effect object is created during play.
#include "engine/scene/object.h"
#include "engine/scene/static.h"

#include <array>
#include <string_view>
#include <vector>

namespace game {

struct PoolNames {
    static constexpr const char* GAME_BLOCK = "PoolManager_GameBlock";
    static constexpr const char* GAME_EFFECT = "PoolManager_GameEffect";
    static constexpr const char* COLLECT_EFFECT = "PoolManager_CollectEffect";
    static constexpr const char* GAME_UI = "PoolManager_GameUI";
    static constexpr const char* DOUBLE_SPECIAL_EFFECT = "PoolManager_DoubleSpecailEffet"; // spelled so
    static constexpr const char* GOODS = "PoolManager_Goods";
    static constexpr const char* BLOCK = "Block"; // stays empty
    static const std::array<const char*, 7>& All();
};

// How many idle instances of a template a pool keeps ready from the start.
struct PoolWarmup {
    const char* pool;
    const char* templateName;
    int count;
};
// The effect templates warmed by CreateGamePools (board blocks are warmed by the board).
const std::vector<PoolWarmup>& EffectPoolWarmups();

// Makes those of the seven named pools that are missing, each with a group object of the pool's
// name under `parent`, and warms `warmups` (templates not registered are reported).
void CreateGamePools(eng::Object& parent, const std::vector<PoolWarmup>& warmups = EffectPoolWarmups());

// Spawns from the block pool and the goods pool; the last one created is the instance.
class QmPoolManager : public eng::Component {
public:
    static QmPoolManager* Instance() { return _instance.Get(); }
    eng::Object* GetBlock(std::string_view templateName);
    eng::Object* GetEffect(std::string_view templateName);
    // Back into the goods pool, under its group object.
    void ReturnEffect(eng::Object* effect);

protected:
    void OnCreated() override { _instance = this; }

private:
    static inline eng::Static<eng::Ref<QmPoolManager>> _instance; // weak: a destroyed manager reads as none
};

// Hands out effects by template name and takes them back; knows which are still out.
class EffectFactory : public eng::Component {
public:
    static EffectFactory* Instance() { return _instance.Get(); }
    eng::Object* GetEffectByName(std::string_view templateName);
    void ReturnEffect(eng::Object* effect);
    bool NoRemainEffect() const;
    // Takes back every effect still out (the end of a level).
    void LevelFinish();
    std::size_t ActivatedCount() const { return _activatedEffect.size(); }

protected:
    void OnCreated() override { _instance = this; }

private:
    std::vector<eng::Ref<eng::Object>> _activatedEffect;
    static inline eng::Static<eng::Ref<EffectFactory>> _instance;
};

} // namespace game
