/*
 * Plays the flying rewards: coins and jewels towards the top bar, and goods from one point to
 * another. The coin and jewel routines spawn pooled icons, launch them one after another and
 * finish by reporting a from-to pair for the counter, which assumes the balance already includes
 * the reward. Goods come from a separate pool built on first use, and GoodsEarnManager remembers
 * the running emission and what it spawned so that both can be cut short. Since objects are
 * reused, their state is set again at every start.
 */
#include "game/economy/goods/goods_earn.h"

#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "engine/time/random.h"
#include "game/board/live/image_manager.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/fx/ui_effect_player.h"
#include "game/framework/game_state.h"
#include "game/framework/scene_controller.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

#include <cmath>

namespace game {

// --- the fly icons ------------------------------------------------------------------------------

void UICollectEffect::Init() {
    // Undoes RecycleEffect, which leaves the pooled icon hidden; the animator stays off until the
    // icon arrives.
    if (auto& icon = Icon()) icon->SetActive(true);
    if (animator) animator->SetEnabled(false);
}

// Starts two independent tweens: the flight of 0.7 to 1.2 seconds, whose end starts the animator
// and the sound, and a 3 second one that ends the icon's life. The arrival animation therefore has
// about 1.8 to 2.3 seconds before the icon is recycled.
void UICollectEffect::MoveEffect(glm::vec3 target) {
    eng::Ref<UICollectEffect> self(*this);
    move_ = eng::Tween::Move(GetObject(), target, eng::Random::Range(0.7f, 1.2f))
                .SetSnapping(true)
                .SetEase(eng::Ease::OutQuad)
                .SetTarget(*this)
                .OnComplete([self] {
                    if (!self) return;
                    if (self->animator) self->animator->SetEnabled(true);
                    AudioManager::PlayEffect(kCoinCollectSound);
                });
    // The scale tween doubles as the lifetime timer; shortening it below the longest flight would
    // recycle icons before they arrive.
    life_ = eng::Tween::Scale(GetObject(), 1.0f, 3.0f).SetTarget(*this).OnComplete([self] {
        if (self) self->RecycleEffect();
    });
}

void UICollectEffect::RecycleEffect() {
    if (auto& icon = Icon()) icon->SetActive(false);
    if (animator) animator->SetEnabled(false);
    // An icon that no pool owns is left in place, hidden by the line above.
    if (auto* pool = eng::Pools::Owner(&GetObject())) pool->Despawn(&GetObject());
}

namespace {

eng::Object* SpawnFly(const std::string& templateName, eng::Object* parent, glm::vec3 local) {
    ParticlePoolManager* particles = ParticlePoolManager::Instance();
    if (!particles) {
        eng::World::ReportException("[GoodsEarn] no ParticlePoolManager in the scene for " + templateName);
        return nullptr;
    }
    return particles->Spawn(templateName, parent, local);
}

template <class Effect> Effect* Fly(eng::Object* o) {
    auto* e = o ? o->Get<Effect>() : nullptr;
    // A null object is passed through silently because a missing manager was reported at the
    // spawn; only an object without the expected component is reported here.
    if (o && !e) eng::World::ReportException("[GoodsEarn] " + o->Name() + " has no fly component");
    return e;
}

// Waits, spawns the icons, launches them and then reports the count. With 10 icons that is 1
// second, 0.2 for spawning, 0.5 for launching and 0.8 more before countUp runs.
eng::Routine CoinFlyRoutine(int lastEarnCoin, std::function<void(int, int)> countUp) {
    const int flying = CoinFly::IconCount(lastEarnCoin);
    co_await eng::Seconds(1.0f);
    std::vector<eng::Ref<UICoinCollectEffect>> coins;
    // Looked up by name after the wait, and not at all when no icon is to fly. A missing target is
    // reported, but the counter is still brought up to date at the end.
    eng::Object* target = flying > 0 ? eng::World::FindObject(kCoinCollectEffectTarget) : nullptr;
    if (flying > 0 && !target)
        eng::World::ReportException(std::string("[GoodsEarn] no object named ") + kCoinCollectEffectTarget);
    if (target) {
        eng::Ref<eng::Object> at(*target);
        const std::string name = ParticlePoolManager::Instance()
                                     ? ParticlePoolManager::Instance()->FX_UICoinCollect
                                     : std::string("FX_UICoinCollect");
        // The target is tested on every pass, as it can be destroyed during the waits between
        // spawns.
        for (int i = 0; i < flying && at; ++i) {
            float x = static_cast<float>(eng::Random::Range(-200, 200));
            float y = static_cast<float>(eng::Random::Range(-200, 200));
            // Icons appear in a 400 unit square centred 500 below the target, so roughly 300 to
            // 700 beneath it.
            if (auto* coin = Fly<UICoinCollectEffect>(SpawnFly(name, at.Get(), {x, y - 500.0f, 0.0f}))) {
                coin->Init();
                coins.emplace_back(*coin);
            }
            co_await eng::Seconds(0.02f);
        }
        // Launching starts after the last spawn, so the icons gather first. The target's position
        // is read anew for each launch, so later icons follow a bar that is still moving.
        for (auto& coin : coins) {
            if (coin && at) coin->MoveEffect(at->Position());
            co_await eng::Seconds(0.05f);
        }
    }
    co_await eng::Seconds(0.8f);
    UserInfo* me = DataManager::MyInfo();
    // The balance is read at the end, already including the reward: with 120 coins after earning
    // 20, the counter runs from 100 to 120.
    int total = me ? me->GetCoin() : 0;
    if (countUp) countUp(total - lastEarnCoin, total);
}

eng::Routine JewelFlyRoutine(eng::Ref<eng::Component> bar, eng::Ref<eng::Object> cashIcon, int obtainAmount,
                             std::function<void(int, int)> countUp, std::function<void()> refresh) {
    UserInfo* me = DataManager::MyInfo();
    // Unlike the coin fly, this takes the balance before the first wait, so later changes to it do
    // not alter the count. A balance of 50 after gaining 10 counts from 40 to 50.
    const int before = (me ? me->GetCash() : 0) - obtainAmount;
    const int flying = JewelFly::IconCount(obtainAmount);
    co_await eng::Seconds(1.0f);
    // The icons are parented to the bar; if it went away during the wait the routine ends without
    // calling countUp or refresh.
    if (!bar) co_return;
    // Height of the screen's middle relative to the bar. On a screen 1920 high with the bar at
    // 1800 this is 960 - 1800 = -840, so the icons start between 1040 and 640 below the bar.
    const float pivot = std::floor(eng::Screen::Height() * 0.5f) - bar->GetObject().Position().y;
    const std::string name = ParticlePoolManager::Instance()
                                 ? ParticlePoolManager::Instance()->FX_UIJewelCollect
                                 : std::string("FX_UIJewelCollect");
    std::vector<eng::Ref<UIJewelCollectEffect>> jewels;
    for (int i = 0; i < flying && bar; ++i) {
        float x = static_cast<float>(eng::Random::Range(-200, 200));
        float y = eng::Random::Range(pivot - 200.0f, pivot + 200.0f);
        if (auto* jewel = Fly<UIJewelCollectEffect>(SpawnFly(name, &bar->GetObject(), {x, y, 0.0f}))) {
            jewel->Init();
            jewels.emplace_back(*jewel);
        }
        co_await eng::Seconds(0.02f);
    }
    for (auto& jewel : jewels) {
        if (jewel && cashIcon) jewel->MoveEffect(cashIcon->Position());
        co_await eng::Seconds(0.05f);
    }
    co_await eng::Seconds(0.8f);
    if (countUp) countUp(before, before + obtainAmount);
    // Gives the count half a second's start before refresh runs.
    co_await eng::Seconds(0.5f);
    if (refresh) refresh();
}

} // namespace

eng::RoutineHandle CoinFly::Start(eng::Component& owner, int lastEarnCoin,
                                  std::function<void(int, int)> countUp) {
    return eng::StartRoutine(owner, CoinFlyRoutine(lastEarnCoin, std::move(countUp)));
}

eng::RoutineHandle JewelFly::Start(eng::Component& topBar, eng::Ref<eng::Object> cashIcon, int obtainAmount,
                                   std::function<void(int, int)> countUp, std::function<void()> refresh) {
    // With nothing obtained no routine starts, the handle is empty and neither callback runs.
    if (obtainAmount <= 0) return {};
    return eng::StartRoutine(topBar, JewelFlyRoutine(eng::Ref<eng::Component>(topBar), std::move(cashIcon),
                                                     obtainAmount, std::move(countUp), std::move(refresh)));
}

// Two constants hold the pool's name; the build stops if they ever differ.
static_assert(std::string_view(kParticlePoolName) == ParticlePoolManager::POOL_NAME);
void AddParticlePools(eng::Object& holder) { holder.Add<ParticlePoolManager>(); }

// --- goods emission -----------------------------------------------------------------------------

eng::Object* SpawnGoods(std::string_view templateName, eng::Object* parent) {
    eng::Pool* pool = eng::Pools::Find(GameConstant::POOL_GOODS);
    // The pool is built on the first request, and again if its group object is gone. The new group
    // hangs under the manager, so without a manager there is nothing to attach it to and the
    // answer is null.
    if (!pool || !pool->Group()) {
        GoodsEarnManager* manager = GoodsEarnManager::Instance();
        if (!manager) return nullptr;
        eng::Object* group = eng::Object::Create(GameConstant::POOL_GOODS, &manager->GetObject());
        pool = &eng::Pools::Create(GameConstant::POOL_GOODS, *group);
    }
    return pool->Spawn(templateName, parent);
}

// Places the goods at a random point near the start, drifts it to a second random point, then
// flies it to the target. Both speed parameters are used as tween durations in seconds, so a
// larger value is slower.
void Goods::ShowEarnEffect(const std::string& sprite, glm::vec3 from, glm::vec3 to, float moveAroundSpeed,
                           float moveToSpeed, std::function<void()> onArrive) {
    if (renderer) renderer->SetSprite(sprite);
    // The radius follows the object's scale in the world, so the caller must set the scale before
    // this call: at scale 0.5 the circle is half as wide.
    const float r = GetObject().LossyScale().x * aroundRadius;
    auto inCircle = [r] {
        float angle = eng::Random::Range(0.0f, 6.2831853f);
        // The square root spreads the points evenly over the circle's area; a plain random factor
        // would crowd them at the centre. A random value of 0.25 lands at half the radius.
        float d = r * std::sqrt(eng::Random::Value());
        return glm::vec3(std::cos(angle) * d, std::sin(angle) * d, 0.0f);
    };
    GetObject().SetPosition(from + inCircle());
    // Measured from the already shifted position, so this point can lie up to twice the radius
    // from the start.
    glm::vec3 around = GetObject().Position() + inCircle();
    eng::Ref<Goods> self(*this);
    // A reused object may still hold the sequence of its last flight, which would pull against the
    // new one.
    flight_.Kill();
    flight_ = eng::Sequence::Create();
    flight_.Append(eng::Tween::Move(GetObject(), around, moveAroundSpeed).SetEase(eng::Ease::InOutQuad))
        .Append(eng::Tween::Move(GetObject(), to, moveToSpeed).SetEase(eng::Ease::InSine))
        .AppendCallback([self, onArrive] {
            // The object goes back to its pool before onArrive is run, and onArrive does not
            // depend on the object still being there.
            if (self) self->Despawn();
            if (onArrive) onArrive();
        })
        .SetTarget(*this);
}

void Goods::Despawn() {
    if (auto* pool = eng::Pools::Owner(&GetObject())) pool->Despawn(&GetObject());
}

void Goods::Cancel() {
    // A flight that has already ended is left alone.
    if (flight_.IsActive()) flight_.Complete();
}

float GoodsEarnManager::GetTotalEmmisionTime(int count) {
    // A hundredth of a second per item within limits: 5 items are raised to 0.1, 20 give 0.2, and
    // 100 are held at 0.3.
    return std::clamp(static_cast<float>(count) * 0.01f, 0.1f, 0.3f);
}

void GoodsEarnManager::PlayAquireSound(const std::string& soundId) { AudioManager::PlayEffect(soundId); }

// How many items to spawn before each wait. Intervals of 0.01 seconds or more give one; shorter
// ones are bundled, so 0.003 gives 0.01 / 0.003 = 3.33, rounded down to 3.
int GoodsEarnManager::SpawnsPerWait(float interval) {
    // Written as a negated comparison so that a NaN interval also ends here with one.
    if (!(interval < 0.01f)) return 1;
    if (interval <= 0.0f) return 1 << 20; // everything at once
    // The small margin keeps 0.01 / 0.005 at two despite the float's rounding.
    return std::max(1, static_cast<int>(std::floor(0.01 / static_cast<double>(interval) + 1e-4)));
}

// Replaces the running emission with a new one. Hearts, coins and medals are spawned from their
// own templates, and for them from, to and the two speeds are not used; other types fly as a
// common icon with the sprite for their type.
void GoodsEarnManager::ShowEarnEffect(eng::Object* itemParent, Type type, int count, float scale,
                                      glm::vec3 from, glm::vec3 to, float totalEmissionTime,
                                      float moveAroundSpeed, float moveToSpeed) {
    // Rejected before the running emission is stopped, so a bad request leaves that one going. It
    // also keeps count above zero for the division below.
    if (type == Type::NONE || count <= 0) {
        TLog("GoodsEarnManager", true).LogError("ShowEarnEffect: nothing to emit");
        return;
    }
    const int t = static_cast<int>(type);
    std::function<void()> onArrive;
    // Goes by the numeric value of Type, so reordering that enum changes which goods sound on
    // arrival.
    if (t >= 3 && t <= 9) onArrive = [] { PlayAquireSound(SoundCommon::GET_LIFE_UI); };
    // Ends the spawning only; goods already in flight carry on, but the next emission clears the
    // list that CancelEarnEffect works from.
    curoutineEffect.Stop();
    const float interval = totalEmissionTime / static_cast<float>(count);
    eng::Ref<eng::Object> parent = itemParent ? eng::Ref<eng::Object>(*itemParent) : eng::Ref<eng::Object>();
    if (type == Type::HEART || type == Type::COIN || type == Type::MEDAL) {
        const char* name = type == Type::HEART  ? GameConstant::GOODS_TEMPLATE_HEART
                           : type == Type::COIN ? GOODS_PREFAB_COIN
                                                : GOODS_PREFAB_MEDAL;
        curoutineEffect = eng::StartRoutine(*this, TemplateEmission(parent, name, count, scale, interval));
    } else {
        curoutineEffect = eng::StartRoutine(
            *this, IconEmission(parent, ImageManager::Name("earnItemImage", t), count, scale, from, to,
                                interval, moveAroundSpeed, moveToSpeed, std::move(onArrive)));
    }
}

eng::Routine GoodsEarnManager::TemplateEmission(eng::Ref<eng::Object> parent, std::string templateName,
                                                int count, float scale, float interval) {
    const int perWait = SpawnsPerWait(interval);
    listSpawnedGoods.clear();
    for (int i = 0; i < count; ++i) {
        if (eng::Object* o = SpawnGoods(templateName, parent.Get())) {
            o->SetLocalScale(scale);
            // In the lobby a heart draws on its own order, over the bar it flies to.
            if (auto* canvas = o->Get<eng::Canvas>();
                canvas && templateName == GameConstant::GOODS_TEMPLATE_HEART &&
                eng::World::ActiveSceneName() == SceneName(EnumSceneNames::_2_Lobby))
                canvas->overrideSorting = true;
            // Objects without a Goods component are not listed, as CancelEarnEffect could do
            // nothing with them.
            if (o->Get<Goods>()) listSpawnedGoods.emplace_back(*o);
        }
        // Waits after each full bundle: with perWait 3 that is after items 3, 6 and 9. When
        // perWait exceeds count the loop runs through without a pause.
        if ((i + 1) % perWait == 0) co_await eng::Seconds(interval);
    }
}

eng::Routine GoodsEarnManager::IconEmission(eng::Ref<eng::Object> parent, std::string sprite, int count,
                                            float scale, glm::vec3 from, glm::vec3 to, float interval,
                                            float around, float moveTo, std::function<void()> onArrive) {
    listSpawnedGoods.clear();
    for (int i = 0; i < count; ++i) {
        if (eng::Object* o = SpawnGoods(GameConstant::TEMPLATE_GOODS, parent.Get())) {
            // Must come before ShowEarnEffect, which derives its scatter radius from the scale.
            o->SetLocalScale(scale);
            if (auto* goods = o->Get<Goods>())
                goods->ShowEarnEffect(sprite, from, to, around, moveTo, onArrive);
            listSpawnedGoods.emplace_back(*o);
        }
        // Waits after every icon, without the bundling of TemplateEmission, however short the
        // interval is.
        co_await eng::Seconds(interval);
    }
}

void GoodsEarnManager::CancelEarnEffect() {
    // Stopped first so that no more goods are spawned while the existing ones are being finished.
    curoutineEffect.Stop();
    // Works on a copy so that changes to the list while flights are being completed cannot upset
    // the loop.
    auto spawned = listSpawnedGoods;
    for (auto& o : spawned) {
        // Goods that have arrived may be back in the pool, still referenced but inactive; they are
        // passed over.
        if (!o || !o->ActiveInHierarchy()) continue;
        if (auto* goods = o->Get<Goods>()) goods->Cancel();
    }
}

} // namespace game
