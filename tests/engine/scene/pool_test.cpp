/*
 * Tests object pools: spawning, despawning, preloading, delayed returns and what an instance keeps
 * between uses. The fixture registers a "Block" template, makes a group object and a pool on it,
 * and gathers reported errors, so a test can also show that nothing was reported. Idle instances
 * wait hidden under the group and are handed out again last in, first out. The final test covers
 * ObjectPool, which does the same for plain C++ objects without a world.
 */
#include "engine/scene/pool.h"
#include "engine/scene/world.h"
#include "engine/time/tween.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Counts its hooks, so a test can tell a reused instance from a new one; hits stands for game
// state that pooling leaves alone.
struct Block : Component {
    int created = 0, enabled = 0, started = 0;
    int hits = 3;
    void OnCreated() override { ++created; }
    void OnEnable() override { ++enabled; }
    void OnStart() override { ++started; }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
        World::RegisterTemplate("Block", [](Object& root) {
            root.Add<Block>();
            // A rotation other than zero, so that restoring the authored one can be told from
            // merely clearing it.
            root.SetLocalEuler({0.0f, 0.0f, 30.0f});
        });
        group = Object::Create("BlockPool");
        // Off the origin, so an instance shown under the group by mistake would report a position
        // shifted by 10.
        group->SetLocalPosition({10.0f, 0.0f, 0.0f});
        pool = &Pools::Create("Block", *group);
    }
    void TearDown() override {
        // The sink captures this fixture, so it must go before the fixture does.
        World::SetErrorSink(nullptr);
        World::ResetAll();
    }
    static void Step(float dt = 0.1f, int n = 1) {
        for (int i = 0; i < n; ++i) {
            World::Frame(dt);
            World::EndFrame();
        }
    }
    Object* group = nullptr;
    Pool* pool = nullptr;
    std::vector<std::string> errors;
};

TEST_F(PoolTest, SpawnDespawnAndIsSpawned) {
    pool->Preload("Block", 2);
    EXPECT_EQ(pool->IdleCount("Block"), 2u);
    Object* b = pool->Spawn("Block", {1.0f, 2.0f, 0.0f});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(b->Parent(), group);
    // The position given to Spawn is local to the parent, here the group at x = 10.
    EXPECT_EQ(b->LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(pool->IsSpawned(b));
    EXPECT_EQ(Pools::Owner(b), pool);

    // Changes a field, the scale, the rotation and the parent, to find out below which of them
    // survive a return to the pool.
    b->Get<Block>()->hits = 1;
    b->SetLocalScale(1.5f);
    b->SetLocalEuler({0.0f, 0.0f, 270.0f});
    Object* other = Object::Create("tile");
    b->SetParent(other);
    EXPECT_TRUE(Pools::Despawn(b));
    EXPECT_FALSE(pool->IsSpawned(b));
    EXPECT_FALSE(Pools::Despawn(b)); // twice: nothing
    // Still a valid object with its fields; back under the group, hidden.
    EXPECT_TRUE(Ref<Object>(b));
    EXPECT_EQ(b->Get<Block>()->hits, 1);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->Parent(), group);

    // Last in, first out: the same object comes straight back, rotation as authored, nothing else reset.
    Object* again = pool->Spawn("Block", other, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->Parent(), other);
    EXPECT_EQ(again->LocalEuler().z, 30.0f);
    EXPECT_EQ(again->LocalScale(), glm::vec3(1.5f));
    EXPECT_EQ(again->Get<Block>()->hits, 1);
    EXPECT_EQ(again->Get<Block>()->created, 1); // creation ran once, at instantiation
    EXPECT_TRUE(errors.empty());
}

// A burst that plays when shown must play where the spawn puts it, not at the group.
struct Burst : Component {
    static inline std::vector<glm::vec3> shownAt;
    void OnEnable() override { shownAt.push_back(GetObject().Position()); }
};

TEST_F(PoolTest, InstancesShowFirstWhereTheyAreSpawned) {
    World::RegisterTemplate("Burst", [](Object& root) { root.Add<Burst>(); });
    Burst::shownAt.clear();
    Object* board = Object::Create("Board");
    Object* fresh = pool->Spawn("Burst", board, {1.0f, 2.0f, 0.0f});
    pool->Preload("Burst", 2);
    // One entry only: the spawned instance was enabled after it had its parent and position, and
    // the two preloaded ones were not enabled.
    EXPECT_EQ(Burst::shownAt, (std::vector<glm::vec3>{{1.0f, 2.0f, 0.0f}})) << "preloading shows nothing";
    EXPECT_EQ(fresh->Get<Burst>()->IsActiveAndEnabled(), true);
    Object* preloaded = pool->Spawn("Burst", board, {3.0f, 0.0f, 0.0f});
    // The first instance is still out, so this one has to come from the preloaded pair.
    EXPECT_NE(preloaded, fresh);
    EXPECT_EQ(Burst::shownAt.back(), glm::vec3(3.0f, 0.0f, 0.0f));
    // Preloaded instances are ready to use: created, not yet shown.
    pool->Preload("Block", 1);
    // The argument true lets the search reach inactive children, and idle instances are inactive.
    Block* waiting = group->GetInChildren<Block>(true);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->created, 1);
    EXPECT_EQ(waiting->enabled, 0);
    // One spawned onto a board not shown yet is set up at once, shown with its board.
    Object* hidden = Object::Create("HiddenBoard");
    hidden->SetActive(false);
    Object* onHidden = pool->Spawn("Block", hidden);
    // The idle instance is used instead of a new one. Its parent is hidden, so OnEnable waits
    // until that board is activated.
    EXPECT_EQ(onHidden->Get<Block>(), waiting);
    EXPECT_EQ(waiting->enabled, 0);
    hidden->SetActive(true);
    EXPECT_EQ(waiting->enabled, 1);
    EXPECT_EQ(waiting->created, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolTest, GrowsPastItsPreloadAndDropsDestroyedInstances) {
    pool->Preload("Block", 1);
    std::vector<Object*> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(pool->Spawn("Block"));
    // One preloaded instance and four built on demand; running out of idle ones is no error.
    EXPECT_EQ(pool->InstanceCount(), 5u);
    EXPECT_EQ(pool->SpawnedCount(), 5u);
    out[2]->Destroy();
    // Destroying a spawned instance lowers the count at once, without a frame in between.
    EXPECT_EQ(pool->SpawnedCount(), 4u);
    EXPECT_FALSE(pool->Despawn(out[2]));
    // An unknown template gives null and one error that names it. The refused despawn just above
    // reported nothing, or the count would be two.
    EXPECT_EQ(pool->Spawn("Nope"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nope"), std::string::npos);
}

TEST_F(PoolTest, DelayedDespawnOnlyForTheSpawnThatAskedIt) {
    Object* b = pool->Spawn("Block");
    // True means the delayed return was accepted; the object stays spawned until the timer ends.
    // Three steps of 0.1 s make 0.3 s, which is past 0.25.
    EXPECT_TRUE(pool->Despawn(b, 0.25f));
    EXPECT_TRUE(pool->IsSpawned(b));
    Step(0.1f, 3);
    EXPECT_FALSE(pool->IsSpawned(b));

    // Despawned and spawned again before the timer: the new spawn is left alone.
    Object* c = pool->Spawn("Block");
    pool->Despawn(c, 0.25f);
    pool->Despawn(c);
    EXPECT_EQ(pool->Spawn("Block"), c);
    // 0.4 s is well past the first spawn's delay of 0.25 s, so its timer would have struck by now
    // if it still applied.
    Step(0.1f, 4);
    EXPECT_TRUE(pool->IsSpawned(c));
}

TEST_F(PoolTest, DespawnOptionsKillTweensAndKeepParent) {
    Object* parent = Object::Create("tile");
    Object* b = pool->Spawn("Block", parent);
    Object* c = pool->Spawn("Block", parent);
    Tween::Turn(*b, 360.0f, 3.0f);
    Tween spin = Tween::Turn(*c, 360.0f, 3.0f);
    // Both options are turned from their defaults here, while the other instance is returned with
    // the defaults for comparison.
    pool->Despawn(b, 0.0f, {.killTweens = true, .reparentToGroup = false});
    pool->Despawn(c);
    EXPECT_FALSE(Tween::IsTweening(*b));
    EXPECT_EQ(b->Parent(), parent);
    EXPECT_TRUE(spin.IsActive()); // pools kill nothing unless asked
}

TEST(ObjectPool, ReusesTheLastReleasedFirst) {
    int made = 0, gets = 0;
    // The three functions make an item, run on each Get and run on each Release.
    ObjectPool<std::vector<int>> pool(
        [&] {
            ++made;
            return std::make_unique<std::vector<int>>();
        },
        [&](std::vector<int>&) { ++gets; }, [](std::vector<int>& v) { v.clear(); });
    pool.Preload(2);
    auto* a = pool.Get();
    pool.Get();
    auto* c = pool.Get();
    // Two Gets used up the preloaded items and the third had to make one.
    EXPECT_EQ(made, 3);
    a->push_back(1);
    EXPECT_TRUE(pool.Release(a));
    EXPECT_TRUE(pool.Release(c));
    EXPECT_FALSE(pool.Release(c)); // already back
    // The item released last comes out first, then the one released before it.
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    // The value pushed earlier was cleared by the release function, not by Get.
    EXPECT_TRUE(a->empty());
    EXPECT_EQ(pool.CountOut(), 3u);
    // Three Gets before the releases and two after; preloading does not count as a Get.
    EXPECT_EQ(gets, 5);
}

} // namespace
