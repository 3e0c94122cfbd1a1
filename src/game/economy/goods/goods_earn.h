#pragma once
// What the player just earned, flying to where it is counted: coins from below the middle of the
// screen to the top bar's coin counter, jewels to its jewel counter (in the lobby and the puzzle
// scene), and the process-wide emitter of goods icons and acquire effects.
#include "engine/time/routine.h"
#include "engine/time/tween.h"
#include "game/framework/singleton.h"

#include <algorithm>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace eng {
class Animator;
class Sprite;
} // namespace eng

namespace game {

inline constexpr const char* kCoinCollectSound = "kd_sfx_ui_coin_collect";
inline constexpr const char* kCoinCollectEffectTarget = "CoinCollectEffectTarget";

// One pooled flying coin or jewel: it flies to its target, plays its arrival there and goes back
// to its pool three seconds after it set off.
class UICollectEffect : public eng::Component {
public:
    eng::Ref<eng::Animator> animator; // the arrival, off while the icon flies
    void Init();
    void MoveEffect(glm::vec3 target);
    void RecycleEffect();
    bool IsFlying() const { return move_.IsActive(); }

protected:
    virtual eng::Ref<eng::Object>& Icon() = 0;

private:
    eng::Tween move_, life_;
};

class UICoinCollectEffect : public UICollectEffect {
public:
    eng::Ref<eng::Object> iconCoin;

protected:
    eng::Ref<eng::Object>& Icon() override { return iconCoin; }
};

class UIJewelCollectEffect : public UICollectEffect {
public:
    eng::Ref<eng::Object> iconJewel;

protected:
    eng::Ref<eng::Object>& Icon() override { return iconJewel; }
};

// The coin fly of the lobby: coins earned / 500 icons (rounded down), then the count-up from the
// balance before the gain. `countUp` (from, to) is the top bar's 0.5 s count.
struct CoinFly {
    static int IconCount(int lastEarnCoin) { return lastEarnCoin / 500; }
    static eng::RoutineHandle Start(eng::Component& owner, int lastEarnCoin,
                                    std::function<void(int from, int to)> countUp);
};

// The jewel fly of the top bar: at most 10 icons to `cashIcon`, then the count-up from the
// earlier balance; `refresh` updates the bar's counters once the 0.5 s count is over. Nothing for
// 0 or less.
struct JewelFly {
    static int IconCount(int obtainAmount) { return obtainAmount < 1 ? 0 : std::min(obtainAmount, 10); }
    static eng::RoutineHandle Start(eng::Component& topBar, eng::Ref<eng::Object> cashIcon, int obtainAmount,
                                    std::function<void(int from, int to)> countUp,
                                    std::function<void()> refresh);
};

// A flying goods icon of an emission.
class Goods : public eng::Component {
public:
    eng::Ref<eng::Sprite> renderer;
    float aroundRadius = 30.0f;
    void ShowEarnEffect(const std::string& sprite, glm::vec3 from, glm::vec3 to, float moveAroundSpeed,
                        float moveToSpeed, std::function<void()> onArrive);
    void Despawn();
    // Finishes the flight at once: the icon arrives, goes back and runs its arrival.
    void Cancel();

private:
    eng::Sequence flight_;
};

class GoodsEarnManager : public Singleton<GoodsEarnManager> {
public:
    enum class Type {
        NONE = -1,
        HEART,
        COIN,
        MEDAL,
        MOVE_3,
        UFO,
        TURTLE,
        PUNCH_GUN,
        SAND_SHOVEL,
        CROSS_DART,
        NET_GUN,
        SCISSORS
    };
    static constexpr const char* GOODS_PREFAB_COIN = "FX_CoinAcquireA";
    static constexpr const char* GOODS_PREFAB_MEDAL = "FX_MedalAcquireA";

    std::vector<eng::Ref<eng::Object>> listSpawnedGoods;
    eng::RoutineHandle curoutineEffect;

    void ShowEarnEffect(eng::Object* itemParent, Type type, int count, float scale, glm::vec3 from,
                        glm::vec3 to, float totalEmissionTime, float moveAroundSpeed, float moveToSpeed);
    void CancelEarnEffect();
    static float GetTotalEmmisionTime(int count);
    static void PlayAquireSound(const std::string& soundId);
    // Objects spawned per wait of a template emission with this interval.
    static int SpawnsPerWait(float interval);

private:
    eng::Routine TemplateEmission(eng::Ref<eng::Object> parent, std::string templateName, int count,
                                  float scale, float interval);
    eng::Routine IconEmission(eng::Ref<eng::Object> parent, std::string sprite, int count, float scale,
                              glm::vec3 from, glm::vec3 to, float interval, float around, float moveTo,
                              std::function<void()> onArrive);
};

// The goods pool, made under the manager when no scene has set one up.
eng::Object* SpawnGoods(std::string_view templateName, eng::Object* parent);

// Puts the scene's interface effect pools (the particle pool manager, whose coin flights warm
// eight) on `holder`; its header cannot share a file with the popups' (both name a UIEffectPlayer).
void AddParticlePools(eng::Object& holder);
// The pool of the interface effects.
inline constexpr const char* kParticlePoolName = "ParticlePoolManager";

void RegisterGoodsTemplates();

} // namespace game
