// Pools, effect players, flights, counters, draw order and the camera fit, driven frame by frame.
#include "engine/app/headless.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/view.h"
#include "engine/scene/pool.h"
#include "engine/time/clip.h"
#include "engine/ui/input.h"
#include "fx_fixture.h"
#include "game/framework/fx/bezier_move_tween.h"
#include "game/framework/fx/dynamic_scroll_rect.h"
#include "game/framework/fx/effector.h"
#include "game/framework/fx/multi_scale_camera.h"
#include "game/framework/fx/number_auto_count_effect.h"
#include "game/framework/fx/pool_manager.h"
#include "game/framework/fx/screen_effects.h"
#include "game/framework/fx/sorting.h"
#include "game/framework/fx/tween_manager.h"
#include "game/framework/fx/ui_effect_player.h"
#include "game/framework/util/game_utils.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>

using namespace game;
using fxtest::FxTest;

namespace {

// --- pools and templates ---------------------------------------------------------------------

TEST_F(FxTest, TheSevenPoolsByTheirExactNamesAndTheirWarmTemplates) {
    // The pools hang their group objects under this root, which is why each name is looked up
    // twice below: as a pool, and as a child of the root.
    eng::Object* root = eng::Object::Create("Pools");
    CreateGamePools(*root);
    const char* expected[] = {"PoolManager_GameBlock",
                              "PoolManager_GameEffect",
                              "PoolManager_CollectEffect",
                              "PoolManager_GameUI",
                              "PoolManager_DoubleSpecailEffet",
                              "PoolManager_Goods",
                              "Block"};
    ASSERT_EQ(PoolNames::All().size(), 7u);
    for (const char* name : expected) {
        ASSERT_NE(eng::Pools::Find(name), nullptr) << name;
        EXPECT_NE(root->Find(name), nullptr) << "group object " << name;
    }
    // This pool starts with nothing made in advance, unlike the two checked next, which hold idle
    // instances before anything is spawned.
    EXPECT_EQ(eng::Pools::Find("Block")->InstanceCount(), 0u);
    EXPECT_EQ(eng::Pools::Find(PoolNames::GAME_EFFECT)->IdleCount("FX_BlockCrush"), 16u);
    EXPECT_EQ(eng::Pools::Find(PoolNames::GOODS)->IdleCount("FX_IngameItem3Move"), 1u);
    // Asked again (the board asks for its four), the pools it has keep their instances.
    eng::Pool* effects = eng::Pools::Find(PoolNames::GAME_EFFECT);
    // One instance is taken out before the second call, so a pool that was rebuilt would show up
    // as a lost spawn as well as a changed address.
    eng::Object* out = effects->Spawn("FX_BlockCrush");
    CreateGamePools(*root, {});
    EXPECT_EQ(eng::Pools::Find(PoolNames::GAME_EFFECT), effects);
    EXPECT_TRUE(effects->IsSpawned(out));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FxTest, EveryEffectNameTheGameSpawnsIsARowAndBuildsWithoutAnError) {
    for (const char* name : GameUtils::EffectTemplateNames())
        EXPECT_TRUE(eng::World::HasTemplate(name)) << name;
    for (const char* name : {"FX_IngameItem3Move", "FX_IngameItem5Move"}) {
        ASSERT_TRUE(eng::World::HasTemplate(name));
        eng::Object* flight = eng::Object::Instantiate(name);
        EXPECT_NE(flight->Get<BezierMoveTween>(), nullptr) << name;
    }
    for (const EffectRow& row : EffectRows())
        eng::Object::Instantiate(row.name);
    // A few frames let the parts of all these effects update together, so errors raised after
    // creation are caught as well as those raised while building.
    Frames(3);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The parts the board fills by name are where it looks for them.
    eng::Object* tnt = eng::Object::Instantiate("FX_BlockTNTCreation");
    // Stops the test here if the path is missing, because the next line dereferences the result.
    ASSERT_NE(tnt->Find("BlockTNT/tnt_b"), nullptr);
    EXPECT_NE(tnt->Find("BlockTNT/tnt_b")->Get<eng::Sprite>(), nullptr);
    eng::Object* rocket = eng::Object::Instantiate("FX_BlockRocketAction");
    for (const char* child : {"BlockRocet", "BlockRocetUp", "BlockRocetDown"})
        EXPECT_NE(rocket->Find(child), nullptr) << child;
}

TEST_F(FxTest, EveryOneShotEffectStillShowsLateInItsLife) {
    for (const EffectRow& row : EffectRows()) {
        // Loops have no end to fade towards, and carriers and block copies are left out too, so
        // the check covers the remaining one-shot kinds.
        if (row.loop || row.kind == EffectKind::Carrier || row.kind == EffectKind::BlockCopy) continue;
        eng::Object* fx = eng::Object::Instantiate(row.name);
        // Four fifths of the life in frames at 60 a second: a life of 1 s is looked at after 48
        // frames.
        int frames = static_cast<int>(row.life * 0.8f * 60.0f);
        Frames(frames);
        float alpha = 0.0f;
        std::vector<eng::Sprite*> sprites;
        fx->GetAllInChildren(sprites);
        for (auto* s : sprites) {
            bool slot = false; // the callers' pictures stay; only the effect's own layers count
            // A sprite is a slot if its object is the one found at any of the row's slot paths.
            // Without this, a picture still at full alpha would hide that the effect itself has
            // faded.
            for (const SpriteSlot& sl : row.slots)
                slot = slot || fx->Find(sl.path) == s->ObjectPtr();
            if (!slot) alpha += s->color.a;
        }
        std::vector<eng::ParticleEmitter*> emitters;
        fx->GetAllInChildren(emitters);
        std::size_t particles = 0;
        for (auto* e : emitters)
            particles += e->ParticleCount();
        // Alpha is summed over the layers, so several faint ones can pass together, and live
        // particles are enough for an effect without visible sprites.
        EXPECT_TRUE(alpha > 0.05f || particles > 0) << row.name << " has gone dark before its time";
        // Removed before the next row, so that effects do not pile up in the world while the loop
        // runs.
        fx->Destroy();
    }
}

TEST_F(FxTest, TheEffectFactoryKnowsWhatIsStillOut) {
    eng::Object* root = eng::Object::Create("Pools");
    CreateGamePools(*root, {});
    root->Add<QmPoolManager>();
    auto* factory = root->Add<EffectFactory>();
    EXPECT_TRUE(factory->NoRemainEffect());
    eng::Object* a = factory->GetEffectByName("FX_IngameItem3Move");
    eng::Object* b = factory->GetEffectByName("FX_IngameItem5Move");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(factory->NoRemainEffect());
    // Two effects are out, and giving one back must not make the factory report that none remain:
    // the other still counts until LevelFinish collects it.
    factory->ReturnEffect(a);
    EXPECT_FALSE(eng::Pools::IsSpawned(a));
    EXPECT_EQ(a->Parent(), root->Find(PoolNames::GOODS)) << "back under the pool's group";
    EXPECT_FALSE(factory->NoRemainEffect());
    factory->LevelFinish();
    EXPECT_TRUE(factory->NoRemainEffect());
    EXPECT_FALSE(eng::Pools::IsSpawned(b));
    // The idle instance is reused.
    EXPECT_EQ(factory->GetEffectByName("FX_IngameItem5Move"), b);
}

TEST_F(FxTest, TheEffectDatabaseListsEveryShippedTemplate) {
    EffectDB db = MakeEffectDB();
    // Equal sizes catch a row left out of the database; the loop then catches a listed name that
    // has no template.
    ASSERT_EQ(db.effects.size(), EffectRows().size());
    for (const std::string& name : db.effects)
        EXPECT_TRUE(eng::World::HasTemplate(name)) << name;
}

// A pooled interface particle player goes back to its pool once its particles are gone, and one
// taken out but never played is not playing either, so it goes back at the next frame.
TEST_F(FxTest, AParticlePlayerGoesBackWhenItIsNotPlayingEvenIfNeverPlayed) {
    eng::World::RegisterTemplate("UIParticle", [](eng::Object& root) {
        auto* emitter = eng::Object::Create("Main", &root)->Add<eng::ParticleEmitter>();
        emitter->loop = false;
        emitter->duration = 0.2f;
        // The emitter must not start by itself on spawn, or the instance that is never played
        // would count as playing and stay out.
        emitter->playOnEnable = false;
        auto* player = root.Add<UIParticlePlayer>();
        player->MainParticle = emitter;
        player->CreatedFromPool = true;
    });
    eng::Object* group = eng::Object::Create("Group");
    eng::Pool& pool = eng::Pools::Create("UIParticles", *group);
    eng::Object* idle = pool.Spawn("UIParticle");
    eng::Object* played = pool.Spawn("UIParticle");
    ASSERT_TRUE(idle && played);
    played->Get<UIParticlePlayer>()->Play();
    Frames(1);
    EXPECT_FALSE(pool.IsSpawned(idle)) << "a player never played stays out for good";
    EXPECT_TRUE(pool.IsSpawned(played));
    EXPECT_TRUE(played->Get<UIParticlePlayer>()->Acting);
    // Two seconds cover the 0.2 s of emission and leave time for the last particles to die, which
    // is what the return waits for.
    Frames(120);
    EXPECT_FALSE(pool.IsSpawned(played));
    EXPECT_FALSE(played->Get<UIParticlePlayer>()->Acting);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// --- screen effects ----------------------------------------------------------------------------

// The curl pins its own object, turns the corner to twice the fold's angle and lays the mask and
// the shading along the fold, halfway between pin and corner; on an axis it leaves them be.
TEST_F(FxTest, ThePageCurlMirrorsTheCornerAcrossTheFoldHalfwayToThePin) {
    eng::Object* parent = eng::Object::Create("Page");
    eng::Object* pin = eng::Object::Create("Pin", parent);
    eng::Object* front = eng::Object::Create("Front", parent);
    eng::Object* mask = eng::Object::Create("Mask", parent);
    eng::Object* shade = eng::Object::Create("Shade", parent);
    auto* curl = pin->Add<CurlEf>();
    curl->_Front = front;
    curl->_Mask = mask;
    curl->_GradOutter = shade;
    // The default pin position is checked first because every expected value below is worked out
    // from it.
    EXPECT_EQ(curl->_Pos, glm::vec3(-2.4f, -4.7f, 0.0f));
    front->SetLocalPosition({3.0f, 4.0f, 0.0f}); // 53.13 degrees: r = -73.74
    // Moved and turned away on purpose, so that the checks after the frame prove the curl puts its
    // own object back at _Pos with no rotation.
    pin->SetLocalPosition({9.0f, 9.0f, 0.0f});
    pin->SetLocalEuler({0.0f, 0.0f, 30.0f});
    Frames(1);
    // The angle is that of the corner's own position seen from the origin, not from the pin:
    // atan2(4, 3) is 53.13 degrees, so r is (90 - 53.13) * -2 = -73.74.
    const float theta = std::atan2(4.0f, 3.0f) * 180.0f / std::numbers::pi_v<float>,
                r = (90.0f - theta) * -2.0f;
    EXPECT_EQ(pin->Position(), curl->_Pos);
    EXPECT_FLOAT_EQ(pin->WorldRotation(), 0.0f);
    EXPECT_NEAR(front->WorldRotation(), r, 1e-3f);
    // Halfway between (-2.4, -4.7) and (3, 4) is (0.3, -0.35). The mask turns by half of r,
    // -36.87, and the shading by a right angle more, 53.13.
    glm::vec3 mid = (curl->_Pos + glm::vec3(3.0f, 4.0f, 0.0f)) * 0.5f;
    EXPECT_NEAR(glm::distance(mask->Position(), mid), 0.0f, 1e-4f);
    EXPECT_NEAR(mask->WorldRotation(), r * 0.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(shade->Position(), mid), 0.0f, 1e-4f);
    EXPECT_NEAR(shade->WorldRotation(), r * 0.5f + 90.0f, 1e-3f);
    // Exactly on an axis (0 or 90 degrees), or outside the first quadrant: nothing moves.
    for (glm::vec3 corner :
         {glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(-1.0f, 2.0f, 0.0f)}) {
        // The expected values stay those of the first corner, so any update made for one of these
        // positions would show as a difference.
        front->SetLocalPosition(corner);
        Frames(1);
        EXPECT_NEAR(glm::distance(mask->Position(), mid), 0.0f, 1e-4f);
        EXPECT_NEAR(shade->WorldRotation(), r * 0.5f + 90.0f, 1e-3f);
        EXPECT_NEAR(front->WorldRotation(), r, 1e-3f);
    }
}

// Held, the wave starts again inside the centre each frame; let go, it grows by a tenth a second
// until it passes 0.6, and the camera draws the frame through the ring while it is on screen.
TEST_F(FxTest, TheWaveRestartsWhileHeldGrowsAfterwardsAndBendsTheFrame) {
    eng::Headless headless(320, 180);
    eng::Object* cam = eng::Object::Create("Camera");
    auto* camera = cam->Add<eng::Camera>();
    // Matches the 16:9 picture, so the view is 10 units wide and the stripes, set at -4.75 to 4.75
    // in steps of 0.5, span it from side to side.
    camera->designSize = {10.0f, 5.625f};
    // Thin stripes across the whole view, so a bend shows.
    for (int i = 0; i < 20; ++i) {
        eng::Object* stripe = eng::Object::Create("Stripe", nullptr);
        stripe->SetLocalPosition({-4.75f + 0.5f * i, 0.0f, 0.0f});
        stripe->SetLocalScale(glm::vec3(0.25f, 6.0f, 1.0f));
        stripe->Add<eng::Sprite>("block_red");
    }
    auto* wave = cam->Add<WaveExplosionPostProcessing>();
    EXPECT_EQ(camera->postMaterial, wave->mat);
    // The tap lands on the middle of the 320 x 180 picture, which is why the centre is expected at
    // 0.5 on both axes.
    eng::Input::InjectTap({160.0f, 90.0f}); // held for one frame: one start
    headless.Step(1);
    EXPECT_NEAR(wave->radius(), -0.2f, 0.01f);
    EXPECT_FLOAT_EQ(wave->mat->GetFloat("_Radius"), wave->radius());
    EXPECT_FLOAT_EQ(wave->mat->GetFloat("_CenterX"), 0.5f);
    EXPECT_FLOAT_EQ(wave->mat->GetFloat("_CenterY"), 0.5f);
    EXPECT_FALSE(wave->mat->Active()) << "the ring has not reached the screen yet";
    // Growth is measured from the radius actually reached, so the exact value after the starting
    // frame does not matter: 60 frames should add 0.1.
    const float started = wave->radius();
    headless.Step(60);
    EXPECT_NEAR(wave->radius() - started, 0.1f, 0.005f);

    // The radius is set by hand instead of waiting for it to grow. No Step runs between the two
    // pictures, so the scene is the same and only the post material differs.
    wave->radius(0.25f); // a ring on the screen: the frame differs from the plain one
    headless.Draw();
    eng::Image bent = headless.Pixels();
    wave->SetEnabled(false);
    EXPECT_EQ(camera->postMaterial, nullptr);
    headless.Draw();
    eng::Image plain = headless.Pixels();
    int moved = 0, centreMoved = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            if (bent.Pixel(x, y) != plain.Pixel(x, y)) {
                ++moved;
                // Counts changes less than 20 pixels from the middle on both axes, a patch well
                // inside a ring of radius 0.25.
                if (std::abs(x - 160) < 20 && std::abs(y - 90) < 20) ++centreMoved;
            }
    EXPECT_GT(moved, 200) << "the ring bent nothing";
    EXPECT_EQ(centreMoved, 0) << "inside the ring the picture stays";
    wave->SetEnabled(true);
    // From 0.25 the wave needs 0.35 more, which takes 3.5 s or 210 frames, so 300 frames run past
    // the end.
    headless.Step(300); // at 0.1 a second it passes 0.6 within 3.5 s, and the routine ends
    EXPECT_GE(wave->radius(), 0.6f);
    // Ten more frames must leave the value exactly as it is, which shows that the growth has
    // stopped and not merely slowed.
    const float final = wave->radius();
    headless.Step(10);
    EXPECT_FLOAT_EQ(wave->radius(), final);
}

// --- effect players --------------------------------------------------------------------------

eng::Object* MakeEffector(const TriggerTimes& table, Effector** out) {
    // Holds back the creation hook until the function returns, so the effector reads its clips and
    // its table only after both are in place.
    eng::World::ConstructionScope scope;
    eng::Object* o = eng::Object::Create("LevelSuccessA");
    auto* animator = o->Add<eng::Animator>();
    animator->playOnEnable = false;
    // A clip's name is the trigger's with FX_ in front: the trigger LevelSuccessA_Down looks for
    // FX_LevelSuccessA_Down.
    animator->AddClip(eng::Clip("FX_LevelSuccessA_Down", 0.5f));
    animator->AddClip(eng::Clip("FX_LevelSuccessC_Down", 0.3f));
    *out = o->Add<Effector>();
    (*out)->triggerAndEndTimeDic = table;
    return o;
}

TEST_F(FxTest, EffectorTriggersNeedTheirFxClipAndEachPlayCompletesOnce) {
    const float inf = std::numeric_limits<float>::infinity();
    Effector* fx = nullptr;
    MakeEffector({{"LevelSuccessA_Down", inf}, {"LevelSuccessC_Down", 0.2f}}, &fx);
    EXPECT_FLOAT_EQ(fx->DicClipsPlayTime.at("LevelSuccessA_Down"), 0.5f) << "infinity is the whole clip";
    // A finite time shorter than the clip is kept: 0.2 s from the table, although the clip lasts
    // 0.3 s.
    EXPECT_FLOAT_EQ(fx->DicClipsPlayTime.at("LevelSuccessC_Down"), 0.2f);
    int done = 0;
    fx->AddOnCompleteListener([&] { ++done; });
    fx->Play("LevelSuccessA_Down");
    Frames(10);
    fx->Play("LevelSuccessA_Down"); // does not cancel the first
    // The first play is now 30 frames old, its full 0.5 s, while the second has run for only 20.
    // The 15 frames that follow bring the second to 35, so each play reports once.
    Frames(20);
    EXPECT_EQ(done, 1);
    Frames(15);
    EXPECT_EQ(done, 2);

    // A trigger without its clip stops the set-up: triggers after it get no time.
    Effector* broken = nullptr;
    MakeEffector({{"LevelSuccessB_Down", 1.0f}, {"LevelSuccessC_Down", 0.2f}}, &broken);
    EXPECT_TRUE(Logged("It's not match trigger of Animation name in Effector Class"));
    // The C trigger does have a clip, yet it gets no entry either, because the failed B trigger
    // ended the set-up first.
    EXPECT_TRUE(broken->DicClipsPlayTime.empty());
}

TEST_F(FxTest, EffectorByTimerHandsTheEarlierListenerItsCompletionAtOnce) {
    EffectorByTimer* fx = nullptr;
    {
        eng::World::ConstructionScope scope; // the table is set before the creation hook reads it
        eng::Object* o = eng::Object::Create("Timer");
        o->Add<eng::Animator>()->AddClip(eng::Clip("FX_Open", 0.4f));
        fx = o->Add<EffectorByTimer>();
        fx->triggerAndEndTimeDic = {{"Open", 1.0f}};
    }
    // The table asks for 1 s but the clip lasts 0.4 s, and it is the clip's length that ends up as
    // the play time.
    ASSERT_FLOAT_EQ(fx->dicAnimationTime.at("Open"), 0.4f);
    int first = 0, second = 0;
    fx->Play("Open", [&] { ++first; });
    Frames(6);
    // The first play is only 0.1 s into its 0.4 s. Starting another calls its listener straight
    // away, before any further frame, so an earlier caller is not left waiting.
    fx->Play("Open", [&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Half a second is enough for the second play to end. The first count must stay at 1, as its
    // listener was already used up.
    Frames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(fx->HasRunningTimer());
}

TEST_F(FxTest, DespawnerTimesOnlyTheFirstActivationAndStopsAtTheSafetyLimit) {
    eng::Object* root = eng::Object::Create("Pools");
    CreateGamePools(*root, {});
    eng::World::RegisterTemplate("FX_Timed", [](eng::Object& o) {
        auto* d = o.Add<Despawner>();
        d->poolName = PoolNames::COLLECT_EFFECT;
        d->lifeTime = 0.5f;
    });
    eng::World::RegisterTemplate("FX_Long", [](eng::Object& o) {
        auto* d = o.Add<Despawner>();
        d->poolName = PoolNames::COLLECT_EFFECT;
        d->lifeTime = 12.0f;
    });
    eng::Pool& pool = *eng::Pools::Find(PoolNames::COLLECT_EFFECT);
    eng::Object* fx = pool.Spawn("FX_Timed");
    Frames(27); // 0.45 s
    EXPECT_TRUE(pool.IsSpawned(fx));
    // These bring the total to 32 frames, about 0.53 s, just past the life of 0.5 s.
    Frames(5);
    EXPECT_FALSE(pool.IsSpawned(fx)) << "back after its life";
    // The same object has to come back from the pool, otherwise the next check would look at
    // another instance's first activation and prove nothing.
    ASSERT_EQ(pool.Spawn("FX_Timed"), fx);
    Frames(120);
    EXPECT_TRUE(pool.IsSpawned(fx)) << "a second activation starts no timer";

    eng::Object* longFx = pool.Spawn("FX_Long");
    // 595 frames are about 9.9 s and the next 10 reach about 10.1 s, so the effect is taken back
    // near 10 s although its own life is 12 s.
    Frames(595);
    EXPECT_TRUE(pool.IsSpawned(longFx));
    Frames(10);
    EXPECT_FALSE(pool.IsSpawned(longFx));
    EXPECT_TRUE(Logged("[Despawner] SAFE QUIT FX_Long"));
}

// --- flights and counters --------------------------------------------------------------------

TEST_F(FxTest, TheFlightsMidPointIsTheSumOfTheEndsScaledByTheRate) {
    // The control point is M = (F + T) * m, moved by the height h along the unit vector from M to
    // T after a quarter turn to the left or right.
    glm::vec3 F{2, 0, 0}, T{4, 2, 0};
    // m = 0.5 is the midpoint (3, 1); m = 1 is F + T itself (6, 2), not the end.
    glm::vec3 c = BezierControlPoint(F, T, 0.0f, 1.0f, true);
    EXPECT_NEAR(c.x, 6.0f, 1e-5f);
    EXPECT_NEAR(c.y, 2.0f, 1e-5f);
    // Bend: V = T - M = (1, 1) / sqrt2 x h, turned left: (-1, 1) / sqrt2 x h.
    glm::vec3 left = BezierControlPoint(F, T, std::sqrt(2.0f), 0.5f, true);
    EXPECT_NEAR(left.x, 2.0f, 1e-5f);
    EXPECT_NEAR(left.y, 2.0f, 1e-5f);
    // The same vector (1, 1) turned right is (1, -1), so from M = (3, 1) the point lands at (4,
    // 0), the mirror image of the left one across the line.
    glm::vec3 right = BezierControlPoint(F, T, std::sqrt(2.0f), 0.5f, false);
    EXPECT_NEAR(right.x, 4.0f, 1e-5f);
    EXPECT_NEAR(right.y, 0.0f, 1e-5f);
    // T equal to M: no bend at all.
    glm::vec3 flat = BezierControlPoint({0, 0, 0}, {2, 2, 0}, 3.0f, 1.0f, true);
    EXPECT_NEAR(flat.x, 2.0f, 1e-5f);
    EXPECT_NEAR(flat.y, 2.0f, 1e-5f);
}

TEST_F(FxTest, TheExtraMovesFlightLandsOnTheCounterAndEqualEndsOnlyWait) {
    eng::Object* flight = eng::Object::Instantiate("FX_IngameItem3Move");
    auto* bezier = flight->Get<BezierMoveTween>();
    glm::vec3 counter{4.0f, 3.0f, 0.0f};
    int landed = 0;
    bool bent = false;
    bezier->PlayBezier({0, 0, 0}, counter, 3.0f, 0.8f, [&] { ++landed; }, 0.5f, true);
    // 50 frames are about 0.83 s, slightly more than the 0.8 s flight, so the landing falls inside
    // the loop.
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        glm::vec3 p = flight->Position();
        // Left of the straight way (cross product of T and p is positive).
        if (counter.x * p.y - counter.y * p.x > 1.0f) bent = true;
    }
    EXPECT_TRUE(bent);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(flight->Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(flight->Position().y, 3.0f, 1e-3f);

    int waited = 0;
    bezier->PlayBezier(counter, counter, 3.0f, 0.5f, [&] { ++waited; }, 0.5f, true);
    flight->Destroy(); // the wait is not tied to the object
    // 25 frames are about 0.42 s, still short of the 0.5 s wait, and the next 10 pass it. The
    // callback must run even though the flight's object is gone.
    Frames(25);
    EXPECT_EQ(waited, 0);
    Frames(10);
    EXPECT_EQ(waited, 1);
}

TEST_F(FxTest, TheNumberCounterCountsToItsEndAndSkipShowsTheFieldNotThePlaysEnd) {
    eng::Object* o = eng::Object::Create("Coins");
    auto* text = o->Add<eng::Label>();
    auto* counter = o->Add<NumberAutoCountEffect>();
    counter->targetText = text;
    int done = 0;
    counter->Play(0, 100, 1.0f, [&] { ++done; });
    // Starts below 0 so that the first number shown, which may be 0, does not count as a step
    // back.
    int last = -1;
    bool monotone = true;
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        int now = std::stoi(text->Text());
        monotone = monotone && now >= last;
        last = now;
    }
    EXPECT_TRUE(monotone);
    EXPECT_EQ(text->Text(), "100");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(counter->endNum, 0) << "Play leaves endNum alone";

    // Deliberately different from the 300 given to Play, so the text after Skip tells which of the
    // two numbers it uses.
    counter->SetEndNum(250);
    counter->Play(100, 300, 1.0f, [&] { ++done; });
    Frames(30);
    // Called halfway through the count. Skip runs the completion itself, so the total is 2 at once
    // and must still be 2 after the original second has passed.
    counter->Skip();
    EXPECT_EQ(text->Text(), "250");
    EXPECT_EQ(done, 2);
    Frames(60);
    EXPECT_EQ(text->Text(), "250") << "the count stopped without completing";
    EXPECT_EQ(done, 2);
}

TEST_F(FxTest, TheRefusedSwapWobbleReturnsToWhereItStood) {
    eng::Object* block = eng::Object::Create("Block");
    block->SetLocalPosition({1.0f, 2.0f, 0.0f});
    TweenManager::Instance()->MoveBlockFence(*block, 0.2f, 0.0f, 0.05f);
    Frames(2);
    TweenManager::Instance()->MoveBlockFence(*block, 0.2f, 0.0f, 0.05f); // again, from the moved place
    Frames(30);
    // The second wobble begins while the first has moved the block, and comes back to that place
    // and not to x = 1, so the block ends strictly between 1.0 and 1.2.
    EXPECT_GT(block->LocalPosition().x, 1.0f);
    EXPECT_LT(block->LocalPosition().x, 1.2f);
}

TEST_F(FxTest, AJumpRisesAndFallsOverAnEasedDriftAndLandsExactly) {
    const glm::vec3 from{0.0f, 0.0f, 0.0f}, to{4.0f, 2.0f, 1.0f};
    glm::vec3 top = IconJumpTween::JumpPosition(from, to, 3.0f, 0.5f);
    EXPECT_FLOAT_EQ(top.x, 2.0f);
    // The drift in y is eased out: at half time it has done 1 - 0.5 * 0.5 = 0.75 of its 2 units,
    // while x and z are exactly halfway. The height of 3 is added on top.
    EXPECT_FLOAT_EQ(top.y, 3.0f + 2.0f * 0.75f); // the full rise over three quarters of the drift
    EXPECT_FLOAT_EQ(top.z, 0.5f);
    // Both ends are compared exactly, so neither the rise nor rounding may leave a remainder at 0
    // or 1.
    EXPECT_EQ(IconJumpTween::JumpPosition(from, to, 3.0f, 0.0f), from);
    EXPECT_EQ(IconJumpTween::JumpPosition(from, to, 3.0f, 1.0f), to);
}

TEST_F(FxTest, TheJumpChainStepsThroughEachDestinationThenCompletesOnce) {
    eng::Object* icon = eng::Object::Create("Icon");
    auto* jump = icon->Add<IconJumpTween>();
    int steps = 0, completes = 0;
    jump->Do([&](IconJumpTween&) { ++steps; }, [&](IconJumpTween&) { ++completes; });
    EXPECT_EQ(completes, 1) << "no destinations: complete at once";

    eng::Object* a = eng::Object::Create("A");
    a->SetPosition({2.0f, 0.0f, 0.0f});
    eng::Object* b = eng::Object::Create("B");
    b->SetPosition({2.0f, 3.0f, 0.0f});
    // The four lists run in parallel: entry i holds the target, delay, height and duration of jump
    // i, so they are given equal lengths.
    jump->DestTransforms = {a, b};
    jump->Delays = {0.0f, 0.1f};
    jump->jumpPowers = {1.0f, 1.0f};
    jump->Durations = {0.2f, 0.2f};
    // The call without destinations already raised the completion count, so both are cleared
    // before the real chain.
    steps = completes = 0;
    jump->Do([&](IconJumpTween&) { ++steps; }, [&](IconJumpTween&) { ++completes; });
    // 9 frames are 0.15 s of the first 0.2 s jump. After 15 frames it has landed and the second is
    // still in its 0.1 s delay, so the icon stands exactly on A.
    Frames(9);
    EXPECT_EQ(steps, 0);
    Frames(6);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(icon->Position(), a->Position());
    // The whole chain takes 0.2 + 0.1 + 0.2 = 0.5 s, or 30 frames, and 45 have run by now.
    Frames(30);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(icon->Position(), b->Position());
    EXPECT_TRUE(jump->IsIdle());
}

// --- draw order and camera -------------------------------------------------------------------

TEST_F(FxTest, SortingLayersAndOrdersBecomeDepthsAndCanvasOrdersComeBack) {
    using L = SortingLayers;
    // A smaller depth is nearer to the viewer, so greater-than here reads as lying behind.
    EXPECT_GT(L::Depth(L::BACKGROUND, 0), L::Depth(L::BLOCK, 999))
        << "a later layer is nearer than any order";
    EXPECT_GT(L::Depth(L::EFFECT, 1), L::Depth(L::EFFECT, 2)) << "a higher order is nearer";
    EXPECT_GT(L::Depth(L::EFFECT, 999), L::Depth(L::UI, -999));

    EXPECT_LT(CanvasOrders::ITEM_TUTORIAL, CanvasOrders::ITEM_BUTTON_TUTORIAL);
    EXPECT_EQ(CanvasOrders::ITEM_BUTTON_TUTORIAL, 6);
    EXPECT_EQ(CanvasOrders::Tutorial(CanvasOrders::ITEM_BUTTON_TUTORIAL), 56);

    eng::Object* button = eng::Object::Create("ItemButton");
    auto* canvas = button->Add<eng::Canvas>();
    canvas->sortingOrder = 3; // the bar's order
    auto* raise = button->Add<CanvasChangeOrder>();
    raise->ChangeOrder(CanvasOrders::ITEM_BUTTON_TUTORIAL);
    EXPECT_EQ(canvas->sortingOrder, 6);
    raise->ChangeOrder(9);
    raise->ReturnToDefault();
    // Two changes were made, to 6 and then to 9, and the order that comes back is the 3 from
    // before both, not the 6 in between.
    EXPECT_EQ(canvas->sortingOrder, 3);

    // A group sets its descendants that draw, never itself.
    eng::Object* group = eng::Object::Create("Group");
    // The group has a sprite of its own, so its depth staying at 0 shows that it is passed over
    // for being the group and not for having nothing to draw.
    group->Add<eng::Sprite>()->SetSprite("fx_glow");
    eng::Object* child = eng::Object::Create("Child", group);
    child->Add<eng::Sprite>()->SetSprite("fx_glow");
    // The holder in between draws nothing, which makes sure the search goes deeper than the direct
    // children.
    eng::Object* grandchild = eng::Object::Create("GrandChild", eng::Object::Create("Holder", group));
    grandchild->Add<eng::Sprite>()->SetSprite("fx_ring");
    auto* sorting = group->Add<VKSortingGroup>();
    sorting->SetSortingLayer(L::FRONT_EFFECT);
    sorting->orderInLayer = 3;
    // The layer and the order are both set before this call, which turns them into the depth of
    // the sprites below the group.
    sorting->Apply();
    EXPECT_FLOAT_EQ(group->Position().z, 0.0f);
    EXPECT_FLOAT_EQ(child->WorldZ(), L::Depth(L::FRONT_EFFECT, 3));
    EXPECT_FLOAT_EQ(grandchild->WorldZ(), L::Depth(L::FRONT_EFFECT, 3));
    // An unknown name gives -1 instead of failing.
    EXPECT_EQ(OrderInLayerManager::Instance()->GetOrderInLayer("missing"), -1);
}

TEST_F(FxTest, CameraFitPolicies) {
    // Fixed width keeps the half width of 3.6, so 1080 x 2340 needs 3.6 * 2340 / 1080 = 7.8 and
    // 1536 x 2048 needs 4.8. NO_BORDER takes the smaller of that and 6.4, and SHOW_ALL answers -1.
    struct Case {
        ScalePolicy policy;
        float w, h, expected;
    };
    // Design 720 x 1280 at 100 pixels a unit: H = 6.4.
    const Case cases[] = {
        {ScalePolicy::EXACT_FIT, 1080, 1920, 6.4f},    {ScalePolicy::FIXED_WIDTH, 1080, 1920, 6.4f},
        {ScalePolicy::NO_BORDER, 1080, 1920, 6.4f},    {ScalePolicy::FIXED_WIDTH, 1080, 2340, 7.8f},
        {ScalePolicy::FIXED_HEIGHT, 1080, 2340, 6.4f}, {ScalePolicy::NO_BORDER, 1080, 2340, 6.4f},
        {ScalePolicy::FIXED_WIDTH, 1536, 2048, 4.8f},  {ScalePolicy::NO_BORDER, 1536, 2048, 4.8f},
        {ScalePolicy::SHOW_ALL, 1536, 2048, -1.0f},
    };
    for (const Case& c : cases) {
        MultiScaleCamera cam;
        cam.desiredWidth = 720;
        cam.desiredHeight = 1280;
        cam.pixelsToUnits = 100;
        cam.scalePolicy = c.policy;
        EXPECT_NEAR(cam.HalfHeightFor(c.w, c.h), c.expected, 1e-4f)
            << static_cast<int>(c.policy) << " " << c.w;
    }
    MultiScaleCameraQuillmere narrow;
    narrow.desiredWidth = 720;
    narrow.desiredHeight = 1280;
    narrow.pixelsToUnits = 100;
    EXPECT_NEAR(narrow.HalfHeightFor(1536, 2048), 6.4f, 1e-4f);
    // HalfHeightFor also stores the policy it chose, so this is read after the call. A screen
    // wider than the design keeps the height, and a narrower one keeps the width, which makes the
    // half height grow to 7.8.
    EXPECT_EQ(narrow.scalePolicy, ScalePolicy::FIXED_HEIGHT);
    EXPECT_NEAR(narrow.HalfHeightFor(1080, 2340), 7.8f, 1e-4f);
    EXPECT_EQ(narrow.scalePolicy, ScalePolicy::FIXED_WIDTH);
}

// EXACT_FIT and STRETCH give the camera the design's aspect: the view they ask for covers the
// screen edge to edge, for the world, for the renderer and for a camera canvas alike.
TEST_F(FxTest, ExactFitAndStretchStretchTheViewToTheDesignAspect) {
    struct Case {
        ScalePolicy policy;
        float half; // the half-height each asks for on 1280 x 720 with a 4:3 design
    };
    // The design's 4:3 divided by the screen's 16:9 is 0.75, so EXACT_FIT asks for 5.625 * 0.75 =
    // 4.21875 where STRETCH keeps 5.625.
    for (Case c : {Case{ScalePolicy::STRETCH, 5.625f}, Case{ScalePolicy::EXACT_FIT, 5.625f * 0.75f}}) {
        eng::World::ResetAll();
        eng::Screen::SetSize(1280, 720);
        eng::Object* o = eng::Object::Create("Main Camera");
        auto* cam = o->Add<eng::Camera>();
        auto* fit = o->Add<MultiScaleCamera>();
        fit->scalePolicy = c.policy;
        fit->Fit();
        const float a = 4.0f / 3.0f;
        EXPECT_FLOAT_EQ(cam->Aspect(), a);
        EXPECT_NEAR(cam->OrthoSize(), c.half, 1e-4f);
        // For STRETCH this is (7.5, 5.625). Screen y runs downwards, so the upper right has to
        // land on (1280, 0).
        const glm::vec2 corner{c.half * a, c.half}; // the view's upper right
        // The camera and the matrix are two separate ways to the screen, and both must use the
        // stretched aspect or they would disagree about where a point is.
        for (glm::vec2 s : {cam->WorldToScreen(corner), eng::Apply(eng::WorldToScreenMatrix(), corner)}) {
            EXPECT_NEAR(s.x, 1280.0f, 0.01f) << static_cast<int>(c.policy);
            EXPECT_NEAR(s.y, 0.0f, 0.01f);
        }
        // The opposite corner, lower left on the screen, taken through the inverse to check that
        // picking a point undoes the same stretch.
        glm::vec2 back = cam->ScreenToWorld({0.0f, 720.0f});
        EXPECT_NEAR(back.x, -corner.x, 1e-3f);
        EXPECT_NEAR(back.y, -corner.y, 1e-3f);
        auto* ui = eng::Object::Create("Canvas")->Add<eng::Canvas>();
        ui->mode = eng::CanvasMode::Camera;
        ui->Refresh();
        // Half the canvas size, measured from its centre, is its upper right corner, so it must
        // reach the same screen corner as the view.
        glm::vec2 top = ui->WorldToScreen(ui->GetObject().TransformPoint(ui->CanvasSize() * 0.5f));
        EXPECT_NEAR(top.x, 1280.0f, 0.05f) << "the canvas still covers the screen";
        EXPECT_NEAR(top.y, 0.0f, 0.05f);
    }
    eng::Screen::SetSize(1280, 720);
}

TEST_F(FxTest, TheLevelCameraKeepsTheWholeBoardInViewFrom4x3To20x9) {
    // The board's outer cell centres and a tile's half size around them.
    const glm::vec2 corners[] = {{-3.08f - 0.55f, 3.43f + 0.5f},
                                 {3.05f + 0.55f, 3.43f + 0.5f},
                                 {-3.08f - 0.55f, -4.07f - 0.5f},
                                 {3.05f + 0.55f, -4.07f - 0.5f}};
    for (auto [w, h] :
         {std::pair{1024, 768}, std::pair{1280, 576}, std::pair{1920, 1440}, std::pair{2400, 1080}}) {
        eng::World::ResetAll();
        eng::Screen::SetSize(w, h);
        eng::Object* o = eng::Object::Create("Main Camera");
        auto* cam = o->Add<eng::Camera>();
        o->Add<MultiScaleCameraQuillmere>();
        // All four screens are 4:3 or wider, so the height decides and the half height stays the
        // same. The tightest is 4:3, with a half width of 7.5 against the board's 3.63.
        EXPECT_NEAR(cam->OrthoSize(), 5.625f, 1e-4f) << w << "x" << h;
        for (glm::vec2 c : corners) {
            glm::vec2 s = cam->WorldToScreen(c);
            EXPECT_GE(s.x, 0.0f) << w << "x" << h;
            EXPECT_LE(s.x, static_cast<float>(w));
            EXPECT_GE(s.y, 0.0f);
            EXPECT_LE(s.y, static_cast<float>(h));
        }
    }
    eng::Screen::SetSize(1280, 720); // the size the other tests expect
}

} // namespace

// --- recycling list --------------------------------------------------------------------------

namespace {

// Stands in for the list's owner: it notes each request and hands back the object that is leaving,
// so the test can follow one object from slot to slot.
struct ListOwner : eng::Component, IEventDynamicScrollRect {
    std::vector<std::pair<eng::Object*, int>> asked;
    eng::Object* GetReplaceObject(eng::Object* leaving, int index) override {
        asked.emplace_back(leaving, index);
        return leaving;
    }
};

// Makes the scroll check callable from the test, which can then run it once at a chosen position
// instead of waiting for frames.
struct TestList : DynamicScrollRectHorizontal {
    using DynamicScrollRect::ScrollCheck;
};

TEST_F(FxTest, AHorizontalListRecyclesTheFirstObjectForwardAndBack) {
    eng::Object* view = eng::Object::Create("List");
    view->Rect().sizeDelta = {800.0f, 200.0f};
    eng::Object* content = eng::Object::Create("Content", view);
    content->Rect();
    auto* list = view->Add<TestList>();
    list->horizontal = true;
    list->vertical = false;
    list->content = content;
    auto* owner = view->Add<ListOwner>();
    std::vector<eng::Object*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(eng::Object::Create("Item" + std::to_string(i), content));
        items.back()->Rect();
    }
    list->Init(*owner, 0, items, 0, 100, 200.0f, 0.0f, 1, 200.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(list->GetFirstListItem(), items[0]);
    // Items are laid out 200 apart from 0, so item 5 stands at 1000 and the slot filled after
    // scrolling, number 6, at 1200.
    EXPECT_FLOAT_EQ(items[5]->Rect().anchoredPosition.x, 1000.0f);
    Frames(1); // first active frame
    // Requests made during set-up and the first frame do not count, so the size checked below
    // belongs to the scroll alone.
    owner->asked.clear();

    // Moving the content left by 500 puts the stretch from 500 to 1300 into the 800 wide view.
    // Item 0, from 0 to 200, is well outside and is the one object reused.
    content->Rect().anchoredPosition.x = -500.0f;
    list->ScrollCheck();
    ASSERT_EQ(owner->asked.size(), 1u);
    EXPECT_EQ(owner->asked[0].second, 6);
    EXPECT_EQ(list->Slot(6), items[0]);
    EXPECT_EQ(list->Slot(0), nullptr);
    EXPECT_FLOAT_EQ(items[0]->Rect().anchoredPosition.x, 1200.0f);
    EXPECT_EQ(list->ListStartIndex(), 1);
    EXPECT_FLOAT_EQ(list->ViewStartPosition(), 200.0f);

    // Back at the start, the same object must return from slot 6 to slot 0, and the start index
    // and position must undo their step of 1 and 200.
    content->Rect().anchoredPosition.x = 0.0f;
    list->ScrollCheck();
    EXPECT_EQ(list->Slot(0), items[0]);
    EXPECT_FLOAT_EQ(items[0]->Rect().anchoredPosition.x, 0.0f);
    EXPECT_EQ(list->ListStartIndex(), 0);
    EXPECT_FLOAT_EQ(list->ViewStartPosition(), 0.0f);
    for (auto& [obj, index] : owner->asked) {
        // The list was set up for 100 entries, so a request for an index outside 0 to 99, in
        // either direction, would ask the owner for data it does not have.
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 100);
    }
}

} // namespace
