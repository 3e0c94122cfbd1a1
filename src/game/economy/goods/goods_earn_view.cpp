#include "engine/render/canvas.h"
#include "engine/render/sprite.h"
#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "game/economy/goods/goods_earn.h"
#include "game/framework/fx/effect_table.h"
#include "game/framework/game_state.h"
#include <type_traits>

namespace game {

namespace {

using eng::Ease;

eng::Sprite* Picture(eng::Object& parent, const char* name, const char* sprite, float size) {
    eng::Object* o = eng::Object::Create(name, &parent);
    auto* s = o->Add<eng::Sprite>();
    s->SetSprite(sprite);
    s->size = {size, size};
    s->raycastTarget = false;
    return s;
}

// The fly icon: the table's sparkle trail around the goods picture, and an arrival that pops the
// picture and flashes its halo once it has reached the counter.
template <class Effect> void BuildFly(eng::Object& root, const char* rowName, const char* iconPath) {
    if (const EffectRow* row = FindEffectRow(rowName)) BuildEffect(root, *row);
    auto* fly = root.Add<Effect>();
    eng::Object* icon = root.Find(iconPath);
    if (!icon) icon = &Picture(root, iconPath, "goods_coin", 90.0f)->GetObject();
    if (auto* s = icon->Get<eng::Sprite>()) s->size = {90.0f, 90.0f};
    if constexpr (std::is_same_v<Effect, UICoinCollectEffect>)
        fly->iconCoin = icon;
    else
        fly->iconJewel = icon;
    auto* animator = root.Get<eng::Animator>();
    if (!animator) animator = root.Add<eng::Animator>();
    eng::Clip arrive("Arrive", 0.45f);
    arrive.Scale(iconPath, {{0.0f, glm::vec3(1.0f)},
                            {0.12f, glm::vec3(1.45f), Ease::OutQuad},
                            {0.3f, glm::vec3(0.9f), Ease::InQuad},
                            {0.45f, glm::vec3(1.0f), Ease::OutQuad}});
    if (root.Find("Glow")) {
        arrive.Scale("Glow", {{0.0f, glm::vec3(0.8f)}, {0.45f, glm::vec3(2.2f), Ease::OutQuad}});
        arrive.Alpha("Glow", {{0.0f, 1.0f}, {0.45f, 0.0f, Ease::InQuad}});
    }
    animator->AddClip(std::move(arrive));
    animator->SetDefaultClip("Arrive");
    fly->animator = animator;
    animator->SetEnabled(false);
}

void BuildCoinFly(eng::Object& root) { BuildFly<UICoinCollectEffect>(root, "FX_UICoinCollect", "Coin"); }
void BuildJewelFly(eng::Object& root) { BuildFly<UIJewelCollectEffect>(root, "FX_UIJewelCollect", "Jewel"); }

void BuildGoodsIcon(eng::Object& root) {
    auto* goods = root.Add<Goods>();
    auto* s = root.Add<eng::Sprite>();
    s->SetSprite("goods_coin");
    s->size = {96.0f, 96.0f};
    s->raycastTarget = false;
    goods->renderer = s;
}

constexpr int kHeartLayerOrder = 120;

// Goes back to its pool once its pop has played.
class AcquireEffect : public eng::Component {
public:
    float life = 0.8f;

protected:
    void OnEnable() override {
        if (auto* pool = eng::Pools::Owner(&GetObject())) pool->Despawn(&GetObject(), life);
    }
};

// An acquire effect: the goods pop up, rise a little and fade, with a warm flash behind.
void BuildAcquire(eng::Object& root, const char* sprite) {
    eng::Sprite* glow = Picture(root, "Glow", "fx_glow", 200.0f);
    glow->color = eng::Color::Hex(0xffe08a, 0.9f);
    Picture(root, "Icon", sprite, 110.0f);
    eng::Clip pop("Acquire", 0.8f);
    pop.Scale("Icon", {{0.0f, glm::vec3(0.2f)},
                       {0.2f, glm::vec3(1.25f), Ease::OutBack},
                       {0.35f, glm::vec3(1.0f), Ease::InOutQuad}})
        .Position(
            "Icon",
            {{0.0f, glm::vec3(0.0f)}, {0.3f, glm::vec3(0.0f)}, {0.8f, glm::vec3(0, 70, 0), Ease::InQuad}})
        .Alpha("Icon", {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.8f, 0.0f, Ease::InQuad}})
        .Scale("Glow", {{0.0f, glm::vec3(0.3f)}, {0.4f, glm::vec3(1.3f), Ease::OutQuad}})
        .Alpha("Glow", {{0.0f, 0.9f}, {0.6f, 0.0f, Ease::InQuad}});
    auto* animator = root.Add<eng::Animator>();
    animator->AddClip(std::move(pop));
    root.Add<AcquireEffect>()->life = 0.8f;
}

} // namespace

void RegisterGoodsTemplates() {
    // These take the place of the shared table's plain rows: the same look with the flight on it.
    eng::World::ReplaceTemplate("FX_UICoinCollect", &BuildCoinFly);
    eng::World::ReplaceTemplate("FX_UIJewelCollect", &BuildJewelFly);
    eng::World::RegisterTemplate(GameConstant::TEMPLATE_GOODS, &BuildGoodsIcon);
    eng::World::RegisterTemplate(GameConstant::GOODS_TEMPLATE_HEART, [](eng::Object& root) {
        BuildAcquire(root, "goods_heart");
        // Its own layer, which the lobby switches on: over the lobby's top bar even while a
        // popup raises the bar (by 100) over itself.
        root.Add<eng::Canvas>()->sortingOrder = kHeartLayerOrder;
    });
    eng::World::RegisterTemplate(GoodsEarnManager::GOODS_PREFAB_COIN,
                                 [](eng::Object& root) { BuildAcquire(root, "goods_coin"); });
    eng::World::RegisterTemplate(GoodsEarnManager::GOODS_PREFAB_MEDAL,
                                 [](eng::Object& root) { BuildAcquire(root, "goods_medal"); });
}

} // namespace game
