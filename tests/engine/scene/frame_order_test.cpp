/*
 * Records what one engine frame runs and compares the record with an exact sequence. In the first
 * test, phase hooks, component methods, routines, a timer and a scene builder append words to one
 * shared vector. The second lets two components share a static value to show how update order
 * delays a change by a frame. Both drive the world by calling World::Frame and then
 * World::EndFrame, and reset it before and after.
 */
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/time/timer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string> order;

struct Everything : Component {
    void OnStart() override { order.push_back("start"); }
    void OnFixedUpdate() override {
        // Repeated fixed steps fold into one entry, so the expected list holds however many steps
        // a frame of 0.05 s takes.
        if (order.empty() || order.back() != "fixed") order.push_back("fixed");
    }
    void OnUpdate() override { order.push_back("update"); }
    void OnLateUpdate() override { order.push_back("late"); }
};

// Logs before it waits; an entry made as early as StartRoutine is dropped by the clear just before
// the measured frame.
Routine EveryFrame() {
    for (;;) {
        order.push_back("routine");
        co_await NextFrame{};
    }
}

Routine AtEndOfFrame() {
    for (;;) {
        co_await EndOfFrame{};
        order.push_back("end of frame");
    }
}

// One frame runs: input, a finished scene load, starts, fixed steps, timers, tweens, routines,
// network completions, updates, late updates, drawing, end-of-frame waits.
TEST(FrameOrder, OneFrameRunsItsPhasesInTheFixedOrder) {
    World::ResetAll();
    order.clear();
    World::RegisterScene("S", [] { order.push_back("scene built"); });
    World::AddPhaseHook(FramePhase::Input, [] { order.push_back("input"); });
    World::AddPhaseHook(FramePhase::Tweens, [] { order.push_back("tweens"); });
    World::AddPhaseHook(FramePhase::Network, [] { order.push_back("network"); });
    World::AddPhaseHook(FramePhase::Draw, [] { order.push_back("draw"); });
    Object* o = Object::Create("o");
    // The scene load finishes inside the measured frame and would otherwise take this object, its
    // component and its routines with it before they could log.
    o->DontDestroyOnLoad();
    o->Add<Everything>();
    StartRoutine(*o, EveryFrame());
    StartRoutine(*o, AtEndOfFrame());
    Timers::After(0.0, [] { order.push_back("timer"); }, {.keep = true});
    World::LoadScene("S");
    order.clear();
    World::Frame(0.05f);
    World::EndFrame();
    EXPECT_EQ(order,
              (std::vector<std::string>{"input", "scene built", "start", "fixed", "timer", "tweens",
                                        "routine", "network", "update", "late", "draw", "end of frame"}));
    World::ResetAll();
}

// A manager that reacts to a value another one sets during its own update sees it next frame:
// polls read what was there when they ran.
TEST(FrameOrder, ChangesMadeInAFrameReachEarlierPollsNextFrame) {
    World::ResetAll();
    // Static because methods of a local class cannot use the function's automatic variables; being
    // static, both keep their values between runs and are set again below.
    static int phase = 0;
    static std::vector<int> seen;
    phase = 0;
    seen.clear();
    struct Reader : Component {
        int UpdateOrder() const override { return 0; }
        void OnUpdate() override { seen.push_back(phase); }
    };
    struct Writer : Component {
        int UpdateOrder() const override { return 1; }
        void OnUpdate() override { phase = 7; }
    };
    Object* o = Object::Create("o");
    // Writer is added first on purpose: by creation order alone Reader would see 7 at once and the
    // result would be {7, 7}. UpdateOrder puts Reader first, so it reads 0, then 7.
    o->Add<Writer>();
    o->Add<Reader>();
    for (int i = 0; i < 2; ++i) {
        World::Frame(0.016f);
        World::EndFrame();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 7}));
    World::ResetAll();
}

} // namespace
