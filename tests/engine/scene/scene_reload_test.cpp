/*
 * Loads a scene, reloads it under its own name and checks what carries over: the builder runs
 * again and the old board goes, while a kept object stays and its routine keeps counting. Each
 * load is followed by a Step before its result is read.
 */
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/time/timer.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class SceneReloadTest : public ::testing::Test {
protected:
    void SetUp() override { World::ResetAll(); }
    void TearDown() override { World::ResetAll(); }
    static void Step(float dt = 1.0f / 60.0f) {
        World::Frame(dt);
        World::EndFrame();
    }
};

// Counts its own resumptions without end: one inside StartRoutine, then one per frame. The counter
// is held by pointer, so it must outlive the routine.
Routine Tick(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}

TEST_F(SceneReloadTest, DirectReloadBuildsTheSceneAfreshAndKeepsKeptObjects) {
    int builds = 0;
    World::RegisterScene("Puzzle", [&] {
        ++builds;
        Object::Create("board");
    });
    World::LoadScene("Puzzle");
    Step();
    Ref<Object> first(World::FindObject("board"));
    Object* kept = Object::Create("kept");
    kept->DontDestroyOnLoad();
    int ticks = 0, sceneTimer = 0;
    StartRoutine(*kept, Tick(&ticks));
    Timers::After(0.5, [&] { ++sceneTimer; });

    World::LoadScene(World::ActiveSceneName());
    Step();
    EXPECT_EQ(builds, 2);
    // The reference follows the object, not its name: it turns false although a new board exists.
    EXPECT_FALSE(first);
    EXPECT_TRUE(World::FindObject("board"));
    EXPECT_EQ(World::ActiveSceneName(), "Puzzle");
    int before = ticks;
    Step(1.0f);
    EXPECT_GT(ticks, before) << "a routine on a kept object outlives the load";
    EXPECT_EQ(sceneTimer, 0) << "the old scene's free timer ended with it";
}

} // namespace
