/*
 * Checks routines, timers, fixed steps, the game clock and the random source by running frames of
 * chosen length. Step runs one whole frame, in which due timers fire before waiting routines
 * resume. Routines and timers may be tied to an object, and the tests show that hiding the owner
 * ends a routine but not a timer, while destroying it ends the timer. Clock scale, frame count and
 * scenes are shared by the whole world, so each test starts and ends with a reset.
 */
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/routine.h"
#include "engine/time/timer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { World::ResetAll(); }
    void TearDown() override { World::ResetAll(); }
    static void Step(float dt = 1.0f / 60.0f) {
        World::Frame(dt);
        World::EndFrame();
    }
};

// Notes the game time after each of n waits. The routine keeps only the pointer, so the vector
// must outlive it.
Routine CountWaits(std::vector<double>* stamps, int n, float wait) {
    for (int i = 0; i < n; ++i) {
        co_await Seconds(wait);
        stamps->push_back(Time::Now());
    }
}

TEST_F(TimeTest, RoutineRunsToItsFirstWaitInsideStart) {
    int step = 0;
    // The counter is passed as a parameter, not captured: a coroutine copies its parameters into
    // its own storage, while captures stay in the lambda object and are lost with it.
    auto body = [](int* s) -> Routine {
        *s = 1;
        co_await NextFrame{};
        *s = 2;
    };
    Object* o = Object::Create("o");
    StartRoutine(*o, body(&step));
    EXPECT_EQ(step, 1);
    Step();
    EXPECT_EQ(step, 2);
}

TEST_F(TimeTest, WaitsCarryTheirRemainder) {
    // Ten waits of 0.03 s over 60 fps frames end near 0.3 s, not at ten whole-frame rounds (0.333 s).
    std::vector<double> stamps;
    Object* o = Object::Create("o");
    StartRoutine(*o, CountWaits(&stamps, 10, 0.03f));
    // The bound of 40 frames, about 0.67 s, keeps a routine that never finishes from hanging the
    // test.
    for (int i = 0; i < 40 && stamps.size() < 10; ++i)
        Step();
    ASSERT_EQ(stamps.size(), 10u);
    EXPECT_NEAR(stamps.back(), 0.3, 1.0 / 60.0 + 1e-6);
}

TEST_F(TimeTest, RoutineEndsForGoodWhenItsOwnerIsHidden) {
    int step = 0;
    auto body = [](int* s) -> Routine {
        *s = 1;
        co_await Seconds(0.1f);
        *s = 2;
    };
    Object* o = Object::Create("o");
    auto handle = StartRoutine(*o, body(&step));
    o->SetActive(false);
    o->SetActive(true);
    // Twenty frames are about 0.33 s, well past the 0.1 s wait, so a routine that had merely been
    // paused would have set step to 2.
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(step, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TimeTest, NextFrameWaitsForALaterFrameWhereverTheRoutineStarted) {
    Object* o = Object::Create("o");
    std::uint64_t startFrame = 0;
    std::vector<std::uint64_t> frames;
    auto body = [](std::vector<std::uint64_t>* f) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await NextFrame{};
            f->push_back(Time::FrameCount());
        }
    };
    Step();
    // Started from a timer, which fires before the routine pass of the same frame.
    Timers::After(0.0, [&] {
        startFrame = Time::FrameCount();
        StartRoutine(*o, body(&frames));
    });
    // The timer fires in this frame and starts the routine, whose wait must not end in the routine
    // pass still to come. The next two frames give the two stamps.
    Step();
    Step();
    Step();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], startFrame + 1);
    EXPECT_EQ(frames[1], startFrame + 2);
}

TEST_F(TimeTest, RealSecondsIgnoreTheTimeScaleAndTheFrameCounterCounts) {
    Object* o = Object::Create("o");
    bool done = false;
    auto body = [](bool* d) -> Routine {
        co_await RealSeconds(0.5f);
        *d = true;
    };
    Time::SetScale(5.0f);
    std::uint64_t f0 = Time::FrameCount();
    StartRoutine(*o, body(&done));
    for (int i = 0; i < 20; ++i)
        Step(0.02f); // 0.4 real s, 2 game s
    EXPECT_FALSE(done);
    // Six more frames bring the real time to 0.52 s, just past the wait of 0.5 s.
    for (int i = 0; i < 6; ++i)
        Step(0.02f);
    EXPECT_TRUE(done);
    EXPECT_EQ(Time::FrameCount(), f0 + 26);
}

TEST_F(TimeTest, NestedRoutinesAndScaledTime) {
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>* l) -> Routine {
        l->push_back("inner");
        co_await Seconds(0.5f);
        l->push_back("inner done");
    };
    auto outer = [inner](std::vector<std::string>* l) -> Routine {
        // The inner routine runs to its first wait at once, and the outer one goes on only when
        // the inner has ended.
        co_await inner(l);
        l->push_back("outer done");
    };
    Time::SetScale(2.0f);
    Object* o = Object::Create("o");
    StartRoutine(*o, outer(&log));
    for (int i = 0; i < 14; ++i)
        Step(); // 14 frames of 1/60 s at scale 2 = 0.467 s of game time
    EXPECT_EQ(log.size(), 1u);
    // The 15th frame brings game time to 0.5 s, where rounding may fall on either side of the
    // wait, so one more frame settles it.
    Step();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(TimeTest, DueTimersFireInDueOrderWithinOneLongFrame) {
    std::vector<std::string> log;
    Timers::After(0.2, [&] { log.push_back("b"); });
    Timers::After(0.1, [&] {
        log.push_back("a");
        // Counts from the due time of the timer firing (0.1 s), so it falls before b.
        Timers::After(0.05, [&] { log.push_back("a2"); });
    });
    Timers::After(0.2, [&] { log.push_back("b2"); }); // same due time: creation order
    // One frame covers the due times 0.1, 0.15, 0.2 and 0.2, so a timer made while another fires
    // has to join the same pass, in its sorted place.
    Step(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a2", "b", "b2"}));
}

TEST_F(TimeTest, FreeTimersOutliveTheirObjectButNotTheScene) {
    World::RegisterScene("A", [] {});
    World::RegisterScene("B", [] {});
    World::LoadScene("A");
    Step();
    int fired = 0, tied = 0, lost = 0;
    Object* o = Object::Create("o");
    Timers::After(0.1, [&] { ++fired; });
    Timers::After(0.1, [&] { ++tied; }, {.owner = o});
    o->SetActive(false); // hiding or pooling does not stop either
    Step(0.2f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(tied, 1);
    Object* o2 = Object::Create("o2");
    Timers::After(0.1, [&] { ++tied; }, {.owner = o2});
    o2->Destroy();
    Timers::After(0.1, [&] { ++lost; });
    World::LoadScene("B");
    // This frame is longer than the 0.1 s delay, so lost staying at 0 shows that the load ends the
    // timer before it can fire.
    Step(0.2f);
    EXPECT_EQ(tied, 1);
    EXPECT_EQ(lost, 0);
}

TEST_F(TimeTest, RepeatingTimerTicksAfterOneIntervalAndStopsAtItsLimit) {
    int ticks = 0;
    Timers::Every(0.1, [&] { ++ticks; }, {.repeatLimit = 3});
    Step(0.05f);
    EXPECT_EQ(ticks, 0);
    // Ten more intervals pass, but the limit ends the timer after its third tick.
    for (int i = 0; i < 10; ++i)
        Step(0.1f);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Physics : Component {
        int steps = 0;
        void OnFixedUpdate() override { ++steps; }
    };
    Object* o = Object::Create("o");
    auto* p = o->Add<Physics>();
    Step(0.0f); // start
    Time::SetScale(1.3f);
    for (int i = 0; i < 60; ++i)
        Step(1.0f / 60.0f);
    // 1.3 / 0.02 = 65. The tolerance of one allows for time left over that does not yet fill a
    // step.
    EXPECT_NEAR(p->steps, 65, 1); // 1.3 s of game time in 0.02 s steps
}

TEST_F(TimeTest, RandomIsReproducibleAndScriptable) {
    Random::Seed(42);
    int a = Random::Range(0, 100);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 100), a);
    EXPECT_EQ(Random::Range(0, 0), 0); // an empty range gives its start
    // Scripted numbers stand in for the next draws, in order: 7 goes to the int call and 0.25 to
    // the float call.
    Random::Script({7, 0.25});
    EXPECT_EQ(Random::Range(0, 10), 7);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
}

} // namespace
