/*
 * Checks easing shapes, curves, tweens and sequences by stepping whole frames and comparing the
 * values written to objects. A tween is made by a static call, set up by chained calls, and first
 * moves in a later tween phase, where it also reads its start value. Within a frame that phase
 * comes before component updates, and tweens advance in the order they were made, so a later one
 * overrides an earlier one on the same property. A sequence takes tweens over as parts and runs
 * them on its own timeline. Errors go to a sink held by the fixture.
 */
#include "engine/render/canvas.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/tween.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace eng;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::ResetAll();
        World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture is destroyed.
        World::SetErrorSink(nullptr);
        World::ResetAll();
    }
    // Frames of at most 0.25 s: longer ones are capped (a stall plays as a third of a second).
    static void Step(float dt = 0.25f, int n = 1) {
        // Quarter-second steps are exact in binary, so their sums meet tween lengths without drift
        // and many checks can ask for equality.
        for (int i = 0; i < n; ++i) {
            World::Frame(dt);
            World::EndFrame();
        }
    }
    std::vector<std::string> errors;
};

// A stand-in for a drawn thing: tweens only need its colour.
struct Tint : Component {
    Color color;
};

// Makes a tween from inside a frame's update pass.
struct MakesTweenInUpdate : Component {
    std::function<void()> make;
    void OnUpdate() override {
        // The function is taken out of the member before it is called, so it runs once although
        // OnUpdate comes round each frame.
        if (make) std::exchange(make, nullptr)();
    }
};

TEST(Ease, EndpointsAndShapes) {
    // The walk relies on the enum counting up from 0 with InOutBounce last; a shape added after
    // that one would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f);
        Ease back;
        // Has to stop here on failure, since back holds no value until the lookup succeeds.
        ASSERT_TRUE(EaseFromName(EaseName(e), back));
        EXPECT_EQ(back, e);
    }
    struct Row {
        Ease ease;
        float t, value;
    } rows[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InCirc, 0.6f, 0.2f},       {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},      {Ease::OutExpo, 0.1f, 0.5f},      {Ease::InExpo, 0.9f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    // The expected values follow from the formulas: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and
    // OutExpo at 0.1 is 1 - 2^(-10 * 0.1) = 0.5.
    for (auto& r : rows) {
        SCOPED_TRACE(std::string(EaseName(r.ease)));
        EXPECT_NEAR(Evaluate(r.ease, r.t), r.value, 1e-4f);
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);     // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);    // overshoots
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.2f), 1.0f); // springs past the end
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    Ease none;
    // The whole name must match; beginning with a known one, here OutQuad, is not enough.
    EXPECT_FALSE(EaseFromName("OutQuadratic", none));
}

TEST(Ease, CurvesInterpolateTheirKeys) {
    Curve lin = Curve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    EXPECT_NEAR(lin.Evaluate(0.25f), 0.5f, 1e-5f);
    EXPECT_NEAR(lin.Evaluate(0.75f), 1.0f, 1e-5f);
    // Outside its keys a curve holds the value of the nearest one.
    EXPECT_EQ(lin.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(lin.Evaluate(2.0f), 1.0f);
    Curve smooth = Curve::Smooth({{0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f); // flat ends
}

TEST_F(TweenTest, DefaultEaseAndCustomCurve) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    Tween::LocalMoveX(*a, 1.0f, 1.0f);
    Tween::LocalMoveX(*b, 1.0f, 1.0f).SetEase(Curve::Linear({{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}));
    Step(0.25f, 2);
    // Halfway through, the default OutQuad gives 1 - 0.5 * 0.5 = 0.75, while the custom curve is
    // still on its flat first half.
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 0.75f);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 0.0f);
    Step(0.25f);
    // At 0.75 s the curve is midway between its keys at 0.5 and 1, hence 0.5.
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 0.5f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsNextFrameSoEqualLengthsEndTogether) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    std::vector<std::string> done;
    Tween::LocalMoveX(*a, 1.0f, 0.5f).OnComplete([&] {
        done.push_back("a@" + std::to_string(Time::FrameCount()));
    });
    auto* maker = b->Add<MakesTweenInUpdate>();
    maker->make = [&] {
        Tween::LocalMoveX(*b, 1.0f, 0.5f).OnComplete([&] {
            done.push_back("b@" + std::to_string(Time::FrameCount()));
        });
    };
    Step(); // frame 1: a advances; b is made after the tween phase
    EXPECT_GT(a->LocalPosition().x, 0.0f);
    Object* c = Object::Create("c");
    auto* late = c->Add<MakesTweenInUpdate>();
    // One frame is this tween's full length, so if it advanced in the frame that made it, c would
    // already stand at 5.
    late->make = [&] { Tween::LocalMoveX(*c, 5.0f, 0.25f); };
    Step(); // frame 2: b advances for the first time; c is made and must not move yet
    EXPECT_GT(b->LocalPosition().x, 0.0f);
    EXPECT_EQ(c->LocalPosition().x, 0.0f);
    Step();
    // Each tween needs two frames of 0.25 s: a runs in frames 1 and 2, b in frames 2 and 3. The
    // numbers count from the reset in SetUp.
    EXPECT_EQ(done, (std::vector<std::string>{"a@2", "b@3"}));
}

TEST_F(TweenTest, TwoTweensOnOnePropertyBothRunLaterWinsBothComplete) {
    Object* o = Object::Create("o");
    int completions = 0;
    Tween::LocalMoveX(*o, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween::LocalMoveX(*o, -10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Start values are read at the first advance, in creation order: the second starts where the
    // first has just put the object (10 x OutQuad(0.25) = 4.375) and overrides it from then on.
    Step(0.25f, 2);
    // The second tween is halfway from 4.375 to -10 here, which gives -2.8125. The first still
    // writes its own value each frame, but is overwritten in the same phase.
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 4.375f + (-10.0f - 4.375f) * 0.5f);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, -10.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, SeparateAxesAndScaleRunTogether) {
    Object* o = Object::Create("o");
    Tween::LocalMoveX(*o, 2.0f, 0.5f).SetEase(Ease::Linear);
    Tween::LocalMoveY(*o, 4.0f, 1.0f).SetEase(Ease::InCirc);
    Tween::Scale(*o, 3.0f, 0.5f);
    Step(0.25f, 4);
    // The x move ends at 0.5 s while y runs on to 1 s, so a single-axis tween must leave the other
    // axes as they are.
    EXPECT_EQ(o->LocalPosition(), glm::vec3(2.0f, 4.0f, 0.0f));
    EXPECT_EQ(o->LocalScale(), glm::vec3(3.0f));
}

TEST_F(TweenTest, ZeroLengthTweenAndEmptySequenceCompleteInTheirFirstUpdate) {
    Object* o = Object::Create("o");
    std::vector<std::string> log;
    Tween::LocalMoveY(*o, 7.0f, 0.0f).OnComplete([&] { log.push_back("zero"); });
    Sequence s = Sequence::Create();
    // Callbacks add up instead of replacing each other, and run in the order they were added.
    s.OnComplete([&] { log.push_back("popup"); }).OnComplete([&] { log.push_back("manager"); });
    EXPECT_TRUE(log.empty()); // later, never inside the call
    Step();
    EXPECT_EQ(o->LocalPosition().y, 7.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "popup", "manager"}));
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenTest, KillByTargetEndsWithoutCompletionAndSparesOthers) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    int completions = 0, kills = 0;
    Tween::LocalMoveX(*a, 1.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Tween::Scale(*a, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween other = Tween::LocalMoveX(*b, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Step();
    float x = a->LocalPosition().x;
    // The count covers both tweens on a, the move and the scale. Each property stays where it was
    // when killed.
    EXPECT_EQ(Tween::KillTarget(*a), 2);
    EXPECT_FALSE(Tween::IsTweening(*a));
    Step(0.25f, 4);
    EXPECT_EQ(a->LocalPosition().x, x);
    EXPECT_EQ(completions, 1); // b's only
    // Only the move carries an OnKill callback, so one call is right although two tweens were
    // ended.
    EXPECT_EQ(kills, 1);
    // A tween that has completed by itself is no longer active either.
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    Object* o = Object::Create("o");
    int calls = 0;
    Tween t = Tween::LocalMoveX(*o, 1.0f, 0.5f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    // Destroyed before the first frame, so neither the update nor the completion callback may run,
    // and the missing target is no error.
    o->Destroy();
    Step(0.25f, 4);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenTest, TweensRunOnHiddenObjects) {
    Object* o = Object::Create("o");
    o->SetActive(false);
    bool done = false;
    Tween::LocalMoveX(*o, 1.0f, 0.5f).OnComplete([&] { done = true; });
    Step(0.25f, 2);
    // Two steps make up the full 0.5 s, so the tween kept time while its object was hidden.
    EXPECT_TRUE(done);
    EXPECT_EQ(o->LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, Loops) {
    Object* y = Object::Create("yoyo");
    Object* inc = Object::Create("inc");
    Object* endless = Object::Create("endless");
    int steps = 0;
    Tween::LocalMoveX(*y, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] {
        ++steps;
    });
    Tween::LocalMoveX(*inc, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Tween e = Tween::Turn(*endless, 90.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    // Each tween is now halfway through its second loop: yoyo is at 1 - 0.5, incremental at 1 +
    // 0.5, and the restarting turn at 45 of 90 degrees again.
    Step(0.25f, 6);                              // 1.5 s
    EXPECT_FLOAT_EQ(y->LocalPosition().x, 0.5f); // on the way back
    EXPECT_FLOAT_EQ(inc->LocalPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(endless->LocalEuler().z, 45.0f); // restart loops go back to the start value
    Step(0.25f, 6);                                  // 3 s
    // Two yoyo loops are one trip out and one back, so the tween ends at its start value, with one
    // step callback per loop. Three incremental loops add up to 3.
    EXPECT_FLOAT_EQ(y->LocalPosition().x, 0.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(inc->LocalPosition().x, 3.0f);
    // Ten more seconds: a loop count of -1 never completes.
    Step(0.25f, 40);
    EXPECT_TRUE(e.IsPlaying()) << (errors.empty() ? "" : errors[0]);
}

TEST_F(TweenTest, TurnByIsRelativeRotateIsAbsolute) {
    Object* o = Object::Create("o");
    o->SetLocalEuler({0.0f, 0.0f, 30.0f});
    Tween::Turn(*o, 90.0f, 0.5f);
    Step(0.25f, 2);
    // Turn adds to the angle found at the start: 30 + 90 = 120. Rotate below takes 10 as the final
    // angle, whatever the start.
    EXPECT_FLOAT_EQ(o->LocalEuler().z, 120.0f);
    Tween::Rotate(*o, 10.0f, 0.5f);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(o->LocalEuler().z, 10.0f);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturns) {
    // A fixed seed makes the shake the same on each run, so the check on how far it went cannot
    // pass or fail by chance.
    Random::Seed(7);
    Object* o = Object::Create("o");
    o->SetLocalPosition({5.0f, 5.0f, -2.0f});
    Tween::ShakePosition(*o, 0.5f, {10.0f, 4.0f}, 20, 90.0f, false);
    float far = 0.0f;
    // Sixty steps of 1/120 s make up the shake's 0.5 s, so the last one ends it and must put the
    // object back exactly.
    for (int i = 0; i < 60; ++i) {
        Step(1.0f / 120.0f);
        glm::vec3 d = o->LocalPosition() - glm::vec3(5.0f, 5.0f, -2.0f);
        // The offset must stay inside an ellipse with half-axes 10 and 4, which is stricter than a
        // limit per axis: (8, 2.4) lies right on the edge, since 0.64 + 0.36 = 1, while (10, 4)
        // would be outside.
        EXPECT_LE((d.x / 10.0f) * (d.x / 10.0f) + (d.y / 4.0f) * (d.y / 4.0f), 1.0f + 1e-4f);
        EXPECT_EQ(d.z, 0.0f);
        far = std::max(far, std::abs(d.x));
    }
    EXPECT_GT(far, 3.0f); // it really shook
    EXPECT_EQ(o->LocalPosition(), glm::vec3(5.0f, 5.0f, -2.0f));
}

TEST_F(TweenTest, PunchComesBackAndJumpLandsExactly) {
    Object* p = Object::Create("p");
    Object* j = Object::Create("j");
    Tween::PunchScale(*p, {0.1f, 0.1f, 0.1f}, 0.25f, 10, 1.0f);
    Tween::Jump(*j, {4.0f, 1.0f, 0.0f}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    float peak = 0.0f, maxScale = 1.0f;
    // Sixteen steps of 1/16 s cover the whole 1 s jump and, in the first four, the 0.25 s punch.
    for (int i = 0; i < 16; ++i) {
        Step(1.0f / 16.0f);
        peak = std::max(peak, j->LocalPosition().y);
        maxScale = std::max(maxScale, p->LocalScale().x);
    }
    EXPECT_GT(maxScale, 1.03f);
    EXPECT_EQ(p->LocalScale(), glm::vec3(1.0f));
    // The peak passes the jump height of 2 because the arc is added to the climb towards the
    // landing point at y = 1.
    EXPECT_GT(peak, 2.0f);
    EXPECT_EQ(j->LocalPosition(), glm::vec3(4.0f, 1.0f, 0.0f));
}

TEST_F(TweenTest, PathRunsAtConstantSpeedAndReportsWaypoints) {
    Object* o = Object::Create("o");
    std::vector<int> reached;
    // The path starts at the object's own position, which is not in the list. Its legs are 1 and 3
    // long, so it covers 4 units in 1 s.
    Tween::Path(*o, {{1.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.0f}}, 1.0f)
        .SetEase(Ease::Linear)
        .OnWaypoint([&](int i) { reached.push_back(i); });
    Step(0.25f);
    EXPECT_NEAR(glm::length(o->LocalPosition() - glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    // Waypoints are numbered from the first listed point, so the corner after 1 unit is 0 and the
    // start is not reported.
    EXPECT_EQ(reached, std::vector<int>{0});
    Step(0.25f);
    EXPECT_NEAR(glm::length(o->LocalPosition() - glm::vec3(1.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);
    Step(0.25f, 2);
    EXPECT_EQ(o->LocalPosition(), glm::vec3(1.0f, 3.0f, 0.0f));
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));

    // Curves: equal distance per equal time, and they end on their last point.
    for (PathType type : {PathType::CatmullRom, PathType::CubicBezier, PathType::QuadraticBezier}) {
        Object* c = Object::Create("curve");
        // With the start taken from the object, a cubic piece lists two control points and its
        // end, a quadratic one control point and its end. The Catmull-Rom points are waypoints.
        // Each list ends at (4, 0, 0).
        std::vector<glm::vec3> pts =
            type == PathType::CubicBezier       ? std::vector<glm::vec3>{{0, 4, 0}, {4, 4, 0}, {4, 0, 0}}
            : type == PathType::QuadraticBezier ? std::vector<glm::vec3>{{2, 6, 0}, {4, 0, 0}}
                                                : std::vector<glm::vec3>{{2, 2, 0}, {4, 0, 0}};
        Tween::Path(*c, pts, 1.0f, type, false, PathOrient::None, 40).SetEase(Ease::Linear);
        std::vector<float> steps;
        glm::vec3 last = c->LocalPosition();
        for (int i = 0; i < 8; ++i) {
            Step(0.125f);
            steps.push_back(glm::length(c->LocalPosition() - last));
            last = c->LocalPosition();
        }
        // The steps measured are straight chords, a little shorter than the curve where it bends,
        // hence the 8 percent. Feeding time straight into the cubic formula would miss by far
        // more: its speed is 12 at the ends and 6 in the middle.
        for (float s : steps)
            EXPECT_NEAR(s, steps[0], steps[0] * 0.08f);
        EXPECT_EQ(c->LocalPosition(), glm::vec3(4.0f, 0.0f, 0.0f));
    }
}

TEST_F(TweenTest, SequencePlacesItsPartsOnOneTimeline) {
    Object* o = Object::Create("o");
    std::vector<std::string> log;
    Sequence s = Sequence::Create();
    // The timeline becomes: first move and scale from 0 to 0.5 s, callback at 0.5, second move
    // from 0.5 to 1, empty interval to 1.5. Insert places the y move at 0.25 to 0.5 s without
    // moving the end, so the duration stays 1.5.
    s.Append(Tween::LocalMoveX(*o, 8.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tween::Scale(*o, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("cb@" + std::to_string(Time::Now())); })
        .Append(Tween::LocalMoveX(*o, -8.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("move2");
        }))
        .AppendInterval(0.5f)
        .Insert(0.25f, Tween::LocalMoveY(*o, 1.0f, 0.25f).SetEase(Ease::Linear));
    s.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    EXPECT_EQ(Tween::ActiveCount(), 1u); // the parts run inside it
    Step(0.25f);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1.5f);
    Step(0.25f);
    EXPECT_EQ(o->LocalPosition(), glm::vec3(8.0f, 1.0f, 0.0f));
    EXPECT_EQ(log, std::vector<std::string>{"cb@0.500000"});
    Step(0.25f);
    // Halfway from 8 to -8 is 0. Had the start been read when the sequence was built, with x at 0,
    // this would be -4.
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 0.0f); // the second move starts from where the first ended
    Step(0.25f);
    EXPECT_EQ(log.back(), "move2");
    // The trailing interval holds back the sequence's completion until 1.5 s, half a second after
    // the last move ended.
    Step(0.25f, 2);
    EXPECT_EQ(log.back(), "done");
}

TEST_F(TweenTest, CompletePauseRestart) {
    Object* o = Object::Create("o");
    int done = 0;
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveX(*o, 8.0f, 1.0f)).Append(Tween::LocalMoveX(*o, 0.0f, 1.0f));
    s.OnComplete([&] { ++done; });
    Step();
    s.Pause();
    float x = o->LocalPosition().x;
    Step(0.25f, 3);
    EXPECT_EQ(o->LocalPosition().x, x);
    s.Play();
    // Completing runs the timeline to its end within the call: x takes the end value of the second
    // part, and the callback has run before any further frame.
    s.Complete();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o->LocalPosition().x, 0.0f);
    // A finished sequence replays from its handle, the same way.
    s.Restart();
    // The replay passes 8 after 1 s and finishes after 2 s. Callbacks outlast the first
    // completion, so done reaches 2.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 8.0f);
    Step(0.25f, 4);
    EXPECT_EQ(done, 2);
    // Complete before it ever ran still lands on the end value and calls back.
    Object* p = Object::Create("p");
    bool pd = false;
    Tween t = Tween::Scale(*p, 4.0f, 2.0f).OnComplete([&] { pd = true; });
    t.Complete();
    EXPECT_TRUE(pd);
    EXPECT_EQ(p->LocalScale(), glm::vec3(4.0f));
    t.Kill();
    t.Restart(); // killed is for good
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledSnappedDelayedAndIntegers) {
    Time::SetScale(0.0f);
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    Tween::LocalMoveX(*a, 1.0f, 0.5f).SetUnscaled();
    Tween::LocalMoveX(*b, 1.0f, 0.5f);
    // At scale 0 these frames bring no game time, so only the unscaled tween moves.
    Step(0.25f, 2);
    EXPECT_EQ(a->LocalPosition().x, 1.0f);
    EXPECT_EQ(b->LocalPosition().x, 0.0f);
    Time::SetScale(1.0f);

    Object* c = Object::Create("c");
    Tween::LocalMoveX(*c, 100.0f, 1.0f).SetSnapping().SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f, 2);
    EXPECT_EQ(c->LocalPosition().x, 0.0f);
    Step(0.25f);
    Step(0.05f);
    // The 0.5 s delay used up the first two steps. The next 0.25 + 0.05 s are 0.3 of the way to
    // 100, and snapping rounds the result to a whole 30.
    EXPECT_EQ(c->LocalPosition().x, 30.0f);

    std::vector<int> shown;
    Tween::IntValue(0, 5, 1.0f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    Step(0.125f, 8); // 0.625, 1.25, 1.875, 2.5 (halves to even: 2), ...
    // The callback gets a value each frame even when the rounded number has not changed, so 1, 2
    // and 4 appear twice.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 2, 3, 4, 4, 5}));
}

TEST_F(TweenTest, FadesAndColours) {
    Object* o = Object::Create("o");
    auto* tint = o->Add<Tint>();
    auto* group = o->Add<CanvasGroup>();
    Tween::Fade(*tint, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Fade(*group, 0.5f, 0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    // Starts while the fade to alpha 0 still has 0.25 s to go. Being made later, it writes alpha
    // after the fade, so the colour ends with alpha 1.
    Tween::ColorTo(*tint, Color{0.0f, 0.5f, 1.0f, 1.0f}, 0.5f);
    Step(0.25f, 2);
    EXPECT_EQ(tint->color, (Color{0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(Tween::KillTarget(*o), 0); // a fade's target is the graphic, not its object
}

TEST_F(TweenTest, ThrowingCallbackIsReportedAndOthersGoOn) {
    Object* o = Object::Create("o");
    bool second = false;
    // Both callbacks sit on the same tween: an exception from one must stop neither the next one
    // nor the other tweens in that frame.
    Tween::Delay(0.25f).OnComplete([] { throw std::runtime_error("boom"); }).OnComplete([&] {
        second = true;
    });
    Tween::LocalMoveX(*o, 1.0f, 0.25f);
    Step();
    EXPECT_TRUE(second);
    EXPECT_EQ(o->LocalPosition().x, 1.0f);
    // Stops here unless there is exactly one error, because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(TweenTest, TweenPhaseSurvivesReset) {
    Object* o = Object::Create("o");
    Tween::LocalMoveX(*o, 1.0f, 0.25f);
    World::ResetAll();
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    Object* p = Object::Create("p");
    Tween::LocalMoveX(*p, 1.0f, 0.25f);
    // The reset drops the tweens but must leave the tween phase in the frame loop, or this new one
    // would never advance.
    Step();
    EXPECT_EQ(p->LocalPosition().x, 1.0f);
}

} // namespace

namespace {

TEST_F(TweenTest, SequencesLoop) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    Sequence there = Sequence::Create();
    there.Append(Tween::LocalMoveX(*a, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveX(*a, 0.0f, 0.5f).SetEase(Ease::Linear));
    there.SetLoops(-1);
    Sequence yoyo = Sequence::Create();
    yoyo.Append(Tween::LocalMoveX(*b, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveY(*b, 2.0f, 0.5f).SetEase(Ease::Linear));
    // The second loop plays the whole timeline backwards, so the y move is undone first and the x
    // move after it.
    yoyo.SetLoops(2, LoopType::Yoyo);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Step();
        xs.push_back(a->LocalPosition().x);
    }
    // One loop lasts 1 s, or four steps: up to 2 and back to 0. The fifth and sixth values repeat
    // the first two, so each loop begins from the same start values.
    EXPECT_EQ(xs, (std::vector<float>{1.0f, 2.0f, 1.0f, 0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(b->LocalPosition(), glm::vec3(2.0f, 0.0f, 0.0f)); // 1.5 s: back at 0.5 s of the timeline
    Step();
    // At 1.75 s the playhead is back at 0.25 s of the timeline, halfway through the x move, with y
    // already at 0.
    EXPECT_EQ(b->LocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(b->LocalPosition(), glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(yoyo.IsComplete());
    EXPECT_TRUE(there.IsPlaying());
}

} // namespace
