/*
 * Moves values over time. A Tween is a handle on a shared TweenCore; each kind of core has an
 * Apply that writes the value for a moment and, where needed, a Capture that reads the starting
 * state once the delay has passed. Makers list the core at once, and RunPass moves it on from a
 * later frame: it adds the delta to position, then Step calls GoTo, which works out delay, loop
 * and direction. A sequence is itself a core whose Apply drives its children, and these are no
 * longer stepped on their own.
 */
#include "engine/time/tween.h"

#include "engine/render/canvas.h"
#include "engine/scene/world_state.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace eng {

namespace detail {

using Callbacks = std::vector<std::function<void()>>;

// Callbacks added during the run wait for the next one; iterating the live vector would break if
// it grew.
void RunAll(const Callbacks& list, const char* where) {
    auto copy = list; // a callback may add more
    for (auto& fn : copy)
        Guarded(where, fn);
}

struct TweenCore {
    virtual ~TweenCore() = default;

    // settings
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::shared_ptr<const Curve> curve;
    bool unscaled = false;
    bool snap = false;
    bool relative = false;
    InstanceId targetId = 0;
    std::shared_ptr<const Liveness> target;
    Callbacks onStart, onUpdate, onStep, onComplete, onKill;
    std::function<void(int)> onWaypoint;

    // state
    double position = 0.0;
    int lastLoop = 0;
    int stepsRun = 0; // loops whose end has been reported
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool listed = false;
    bool backwards = false;      // the current loop plays in reverse
    double loopTime = 0.0;       // seconds into the current loop, as played
    TweenCore* parent = nullptr; // the sequence that drives it
    std::uint64_t madeFrame = 0;

    float Eased(float t) const { return curve ? curve->Evaluate(t) : Evaluate(ease, t); }
    virtual double LoopDuration() const { return duration; }
    // An endless tween has an infinite total, so position never reaches it. A loop of zero length
    // is over once the delay ends, whatever loops says, which keeps its total finite.
    double Total() const {
        double d = LoopDuration();
        if (d <= 0.0) return delay;
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + d * loops;
    }
    bool TargetDead() const { return target && !target->alive; }
    bool Done() const { return complete || killed; }

    virtual void Capture() {}
    // t is the time within the loop in [0, 1] with yoyo already applied; loop counts finished
    // loops for incremental tweens.
    virtual void Apply(float t, int loop) {}
    virtual void Rewound() {}

    // Puts the tween at an absolute position, forwards or back, so one call may jump over several
    // loops. Positions past the end are cut to it.
    void GoTo(double pos) {
        double total = Total();
        if (pos > total) pos = total;
        if (pos < delay) {
            // Back inside the delay, a tween that has started shows its first value again. One
            // that has not must write nothing, as it has captured nothing yet.
            if (started) {
                Apply(0.0f, 0);
                Rewound();
            }
            return;
        }
        if (!started) {
            // Capture comes before the callbacks, so what an onStart callback writes to the
            // property does not become the starting value. Restart does not clear the flag, so a
            // replay uses the values captured the first time.
            started = true;
            Capture();
            RunAll(onStart, "tween start");
        }
        double local = pos - delay;
        double d = LoopDuration();
        int loop = 0;
        float t = 1.0f;
        if (d > 0.0) {
            double whole = std::floor(local / d);
            loop = static_cast<int>(whole);
            t = static_cast<float>((local - whole * d) / d);
            // The exact end belongs to the last loop. With a duration of 2 and 3 loops, position 6
            // gives loop 3 and t 0, which becomes loop 2 and t 1; otherwise a restarting tween
            // would end on its starting value.
            if (loops >= 0 && loop >= loops) {
                loop = loops - 1;
                t = 1.0f;
            }
        } else if (loops > 0) {
            loop = loops - 1;
        }
        if (loop != lastLoop) Rewound();
        // Odd loops run in reverse, so a yoyo of two loops ends where it began.
        bool reversed = loopType == LoopType::Yoyo && (loop % 2) == 1;
        backwards = reversed;
        // Kept in seconds as a double, because a sequence places its children by it and a float t
        // would lose precision.
        double within = d > 0.0 ? std::min(d, local - static_cast<double>(loop) * d) : 0.0;
        loopTime = reversed ? d - within : within;
        Apply(reversed ? 1.0f - t : t, loopType == LoopType::Incremental ? loop : 0);
        lastLoop = loop;
        // Counts the loop ends up to this position, so a frame that crosses two of them runs
        // onStep twice. Going back lowers stepsRun, and the replayed loops report again.
        int finished = d > 0.0 ? static_cast<int>(std::floor(local / d)) : std::max(1, loops);
        if (loops >= 0) finished = std::min(finished, loops);
        if (finished < stepsRun) stepsRun = finished;
        for (; stepsRun < finished; ++stepsRun)
            RunAll(onStep, "tween step");
    }
};

// --- the registry ------------------------------------------------------------------------------

struct TweenRegistry {
    std::vector<std::shared_ptr<TweenCore>> list; // in creation order
};

TweenRegistry& Registry() {
    static TweenRegistry r;
    return r;
}

// Hooks are added on first use. The flag stays true after a world reset, so the reset hook itself
// has to add the phase hook again.
void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::AddPhaseHook(FramePhase::Tweens, &Tween::RunPass);
    // A reset world keeps its tween phase, and forgets every tween.
    World::AddResetHook([] {
        Registry() = TweenRegistry{};
        World::AddPhaseHook(FramePhase::Tweens, &Tween::RunPass);
    });
}

// A tween listed twice would advance twice per frame, hence the flag. madeFrame holds the first
// step back until a later frame, which leaves time to set options or put the tween into a
// sequence.
void List(const std::shared_ptr<TweenCore>& core) {
    EnsureHooked();
    if (core->listed || core->parent) return;
    core->listed = true;
    core->madeFrame = Time::FrameCount();
    Registry().list.push_back(core);
}

// The flag is set before the callbacks, so killing the tween from one of them only marks it and
// does not run onKill twice. onKill also follows a normal completion.
void Finish(TweenCore& c) {
    if (c.Done()) return;
    c.complete = true;
    RunAll(c.onComplete, "tween completion");
    RunAll(c.onKill, "tween kill");
}

// A getter or setter that throws kills the tween without running onComplete or onKill. The end
// test reads position, so the caller must store the new position there before the call.
void Step(TweenCore& c, double to) {
    try {
        c.GoTo(to);
        RunAll(c.onUpdate, "tween update");
    } catch (...) {
        World::ReportException("tween");
        c.killed = true;
        return;
    }
    if (c.position >= c.Total()) Finish(c);
}

// --- kinds ---------------------------------------------------------------------------------------

template <class V> V RoundWhole(V v) {
    // Under the default rounding mode nearbyint sends halves to the even neighbour: 2.5 becomes 2
    // and 3.5 becomes 4.
    if constexpr (std::is_same_v<V, float>)
        return std::nearbyint(v);
    else {
        for (int i = 0; i < V::length(); ++i)
            v[i] = std::nearbyint(v[i]);
        return v;
    }
}

// The getter is called in Capture alone. After that the value is computed from the stored end
// points, so changes made to the property from outside are overwritten on the next step.
template <class V> struct ValueCore : TweenCore {
    std::function<V()> get;
    std::function<void(V)> set;
    V given{}, from{}, to{};
    void Capture() override {
        from = get();
        // A relative target becomes absolute here: from 10 with given 5 ends at 15.
        to = relative ? from + given : given;
    }
    void Apply(float t, int loop) override {
        V span = to - from;
        // An incremental tween adds one whole span for each finished loop. From 10 to 14, halfway
        // through loop 2 with a linear ease, this gives 10 + 2 + 8 = 20.
        V v = from + span * Eased(t) + span * static_cast<float>(loop);
        set(snap ? RoundWhole(v) : v);
    }
};

// Oscillation that starts towards +1, decays to 0 at the end; swings below 0 are scaled.
float Punch(float t, int vibrato, float elasticity) {
    constexpr float kPi = 3.14159265358979f;
    // vibrato counts half waves, so 10 gives five swings up and five down.
    float wave = std::sin(t * kPi * static_cast<float>(std::max(1, vibrato)));
    // With vibrato 2, elasticity 0.5 and t 0.75 the sine is -1, scaled to -0.5, and the decay
    // factor of 0.25 leaves -0.125. Elasticity 0 removes the downward swings.
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return wave * (1.0f - t);
}

// The offset is added to the captured value, not to the last one written, so no error builds up
// and the property comes back to where it was.
struct PunchCore : TweenCore {
    std::function<glm::vec3()> get;
    std::function<void(glm::vec3)> set;
    glm::vec3 punch{0.0f}, from{0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;
    void Capture() override { from = get(); }
    void Apply(float t, int) override {
        glm::vec3 v = from + punch * Punch(Eased(t), vibrato, elasticity);
        set(snap ? RoundWhole(v) : v);
    }
};

struct ShakeCore : TweenCore {
    Ref<Object> object;
    // Needs at least two entries, since Apply subtracts 2 from the size; ShakePosition puts in
    // four or more.
    std::vector<glm::vec2> offsets; // starts and ends at zero
    glm::vec3 from{0.0f};
    void Capture() override {
        if (object) from = object->LocalPosition();
    }
    void Apply(float t, int) override {
        if (!object) return;
        // Spreads the offsets evenly over the loop and blends between neighbours. With four
        // offsets and a linear ease, t 0.5 gives u 1.5, halfway between offsets 1 and 2. The cap
        // on i keeps i + 1 in range at t 1, where u is 3.
        float u = Eased(t) * static_cast<float>(offsets.size() - 1);
        auto i = std::min(static_cast<std::size_t>(u), offsets.size() - 2);
        float f = u - static_cast<float>(i);
        glm::vec2 o = offsets[i] + (offsets[i + 1] - offsets[i]) * f;
        glm::vec3 v = from + glm::vec3(o, 0.0f);
        if (snap) v = RoundWhole(v);
        object->SetLocalPosition(v);
    }
};

// Rises from 0 to 1, fast at first: 0.5 gives 0.75. Read backwards, it is the falling half of a
// jump.
float OutQuadCurve(float u) { return 1.0f - (1.0f - u) * (1.0f - u); }

struct JumpCore : TweenCore {
    Ref<Object> object;
    bool local = false;
    glm::vec3 from{0.0f}, to{0.0f};
    float power = 1.0f;
    int jumps = 1;
    glm::vec3 Read() const { return local ? object->LocalPosition() : object->Position(); }
    void Capture() override {
        if (object) from = Read();
    }
    void Apply(float t, int) override {
        if (!object) return;
        float u = Eased(t);
        glm::vec3 v = from + (to - from) * u;
        // Splits the way into equal hops. With 2 jumps and u 0.75, seg is 1.5, k is 1 and w is
        // 0.5, the top of the second hop. Capping k means that an ease going past 1 does not begin
        // another hop.
        float seg = u * static_cast<float>(jumps);
        float k = std::min(std::floor(seg), static_cast<float>(jumps - 1));
        float w = seg - k;
        float arc = power * (w <= 0.5f ? OutQuadCurve(2.0f * w) : OutQuadCurve(2.0f - 2.0f * w));
        // Replaces the straight-line height: the arc rides on a climb towards to.y that is already
        // three quarters done at u 0.5.
        v.y = from.y + arc + (to.y - from.y) * OutQuadCurve(u);
        if (snap) v = RoundWhole(v);
        if (local)
            object->SetLocalPosition(v);
        else
            object->SetPosition(v);
    }
};

// Follows a polyline by distance rather than by sample number, so speed does not depend on how far
// apart the samples lie. The path is built at Capture, with the object's position at that moment
// as its first point.
struct PathCore : TweenCore {
    Ref<Object> object;
    bool local = false;
    PathType type = PathType::Linear;
    PathOrient orient = PathOrient::None;
    int resolution = 10;
    std::vector<glm::vec3> waypoints;
    // Sampled polyline with cumulative lengths; waypointSample[i] is the sample of waypoint i.
    std::vector<glm::vec3> samples;
    std::vector<float> lengths;
    std::vector<std::pair<float, int>> marks; // path length at each waypoint, its index
    int reached = -1;                         // marks passed in this loop

    glm::vec3 Read() const { return local ? object->LocalPosition() : object->Position(); }

    void Build(glm::vec3 start) {
        samples = {start};
        marks.clear();
        int n = std::max(1, resolution);
        auto add = [&](auto point) {
            // Starts at 1, since the end of the previous piece is already in samples and is point
            // 0 of this one.
            for (int s = 1; s <= n; ++s)
                samples.push_back(point(static_cast<float>(s) / static_cast<float>(n)));
        };
        std::vector<std::pair<std::size_t, int>> sampleMarks;
        // Keeps a sample index for now, because lengths are known only when the whole path has
        // been sampled.
        auto mark = [&](int waypoint) { sampleMarks.emplace_back(samples.size() - 1, waypoint); };
        switch (type) {
        case PathType::Linear:
            for (std::size_t i = 0; i < waypoints.size(); ++i) {
                samples.push_back(waypoints[i]);
                mark(static_cast<int>(i));
            }
            break;
        case PathType::CatmullRom: {
            std::vector<glm::vec3> p = {start};
            p.insert(p.end(), waypoints.begin(), waypoints.end());
            for (std::size_t i = 0; i + 1 < p.size(); ++i) {
                // Each piece needs a neighbour on both sides; at the two ends of the path the end
                // point itself is used twice.
                glm::vec3 p0 = i > 0 ? p[i - 1] : p[i], p1 = p[i], p2 = p[i + 1];
                glm::vec3 p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
                add([&](float t) {
                    float t2 = t * t, t3 = t2 * t;
                    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
                });
                samples.back() = p2; // exactly through each waypoint
                mark(static_cast<int>(i));
            }
            break;
        }
        case PathType::QuadraticBezier:
            // Waypoints are taken in pairs, a control point and then an end point, and a leftover
            // one is ignored. Marks carry the index of the end point, so four waypoints give 1 and
            // 3.
            for (std::size_t i = 0; i + 1 < waypoints.size(); i += 2) {
                glm::vec3 a = samples.back(), c = waypoints[i], b = waypoints[i + 1];
                add([&](float t) { return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b; });
                samples.back() = b;
                mark(static_cast<int>(i + 1));
            }
            break;
        case PathType::CubicBezier:
            // Taken in threes, two control points and an end point, so six waypoints give marks 2
            // and 5.
            for (std::size_t i = 0; i + 2 < waypoints.size(); i += 3) {
                glm::vec3 a = samples.back(), c1 = waypoints[i], c2 = waypoints[i + 1], b = waypoints[i + 2];
                add([&](float t) {
                    float u = 1 - t;
                    return u * u * u * a + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * b;
                });
                samples.back() = b;
                mark(static_cast<int>(i + 2));
            }
            break;
        }
        lengths.assign(samples.size(), 0.0f);
        for (std::size_t i = 1; i < samples.size(); ++i)
            lengths[i] = lengths[i - 1] + glm::length(samples[i] - samples[i - 1]);
        for (auto [sample, waypoint] : sampleMarks)
            marks.emplace_back(lengths[sample], waypoint);
    }

    void Capture() override {
        if (object) Build(Read());
    }
    // Called when the loop changes or the tween returns to its start, so the next forward loop
    // reports its waypoints anew.
    void Rewound() override { reached = -1; }

    void Apply(float t, int) override {
        if (!object || samples.empty()) return;
        float total = lengths.empty() ? 0.0f : lengths.back();
        float d = Eased(t) * total;
        std::size_t i = 1;
        // Finds the piece that holds distance d. With lengths 0, 3 and 7, t 0.5 under a linear
        // ease gives d 3.5, so i is 2 and f is 0.125.
        while (i + 1 < samples.size() && lengths[i] < d)
            ++i;
        glm::vec3 v = samples.back();
        glm::vec3 dir{1.0f, 0.0f, 0.0f};
        if (samples.size() > 1) {
            float seg = lengths[i] - lengths[i - 1];
            // A piece of zero length would divide by zero, so it counts as passed. The clamp holds
            // an ease that overshoots at the ends of the path.
            float f = seg > 0.0f ? std::clamp((d - lengths[i - 1]) / seg, 0.0f, 1.0f) : 1.0f;
            v = samples[i - 1] + (samples[i] - samples[i - 1]) * f;
            dir = samples[i] - samples[i - 1];
        }
        if (snap) v = RoundWhole(v);
        if (local)
            object->SetLocalPosition(v);
        else
            object->SetPosition(v);
        // Turns the object along the path, to 90 degrees for a piece going straight up. dir
        // follows the order of the samples, so a backwards loop does not turn the object round. A
        // piece with no x or y extent leaves the angle alone.
        if (orient == PathOrient::Face2D && (dir.x != 0.0f || dir.y != 0.0f)) {
            glm::vec3 e = object->LocalEuler();
            e.z = std::atan2(dir.y, dir.x) * 57.2957795f;
            object->SetLocalEuler(e);
        }
        // Waypoints passed, in order (a backwards pass reports none).
        while (!backwards && reached + 1 < static_cast<int>(marks.size()) &&
               marks[reached + 1].first <= d + 1e-5f) {
            // Moved on before the callback, so a mark is reported once per loop, and several marks
            // crossed in one frame come in turn. The small margin in the test makes up for
            // rounding in the lengths.
            ++reached;
            if (onWaypoint) {
                int index = marks[reached].second;
                Guarded("tween waypoint", [&] { onWaypoint(index); });
            }
        }
    }
};

// Places its children on one time line and drives them through GoTo. They do not pass through
// Step, so their complete flag stays unset and they can play again on the next loop. A setter that
// throws in a child therefore ends the whole sequence.
struct SequenceCore : TweenCore {
    struct Child {
        std::shared_ptr<TweenCore> core;
        double start = 0.0;
        double last = -1.0; // local time last applied; -1 before it has begun
        std::function<void()> callback;
    };
    std::vector<Child> children; // kept sorted by start, stable
    double length = 0.0;
    double lastStart = 0.0;

    double LoopDuration() const override { return length; }

    void Add(double at, std::shared_ptr<TweenCore> core, std::function<void()> callback = {}) {
        Child c{std::move(core), at, -1.0, std::move(callback)};
        double end = at;
        if (c.core) {
            // From here on RunPass skips the child and drops it from the registry.
            c.core->parent = this;
            // The child's total is read now, so a delay or loop count changed after it was added
            // no longer alters the length of the sequence.
            end = at + c.core->Total();
            if (!std::isfinite(end)) {
                World::ReportException("an endless tween cannot go in a sequence; it runs once");
                c.core->loops = 1;
                end = at + c.core->Total();
            }
        }
        length = std::max(length, end);
        // upper_bound lands after equal starts, so children added for the same moment run in the
        // order they were added.
        auto pos = std::upper_bound(children.begin(), children.end(), at,
                                    [](double t, const Child& ch) { return t < ch.start; });
        children.insert(pos, std::move(c));
    }

    void Apply(float t, int) override {
        // The ends are taken exactly, since rounding in loopTime could stop just short of length
        // and leave out a callback placed at the very end.
        double s = t <= 0.0f ? 0.0 : t >= 1.0f ? length : loopTime;
        // What lies after the play head goes back to its start, latest first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            // The order matters when two children move the same property: the earlier one is
            // rewound last, so its starting value is the one that stays. Setting last to -1 lets
            // callbacks fire and tweens complete again when the play head returns.
            if (s >= it->start || it->last < 0.0) continue;
            if (it->core && !it->core->killed) it->core->GoTo(0.0);
            it->last = -1.0;
        }
        for (auto& c : children) {
            if (s < c.start) continue;
            if (!c.core) {
                if (c.last < 0.0) Guarded("sequence callback", c.callback);
                c.last = 0.0;
                continue;
            }
            if (c.core->killed) continue;
            double local = std::min(s - c.start, c.core->Total());
            // A finished child keeps the same local time, so it stops writing and leaves the
            // property to later children.
            if (local == c.last) continue;
            double total = c.core->Total();
            // Completion is reported only on the step that crosses the end. A child of zero length
            // works too: last goes from -1 to 0, which reaches its total of 0.
            bool wasDone = c.last >= total;
            c.core->GoTo(local);
            c.last = local;
            RunAll(c.core->onUpdate, "tween update");
            if (!wasDone && local >= total) {
                RunAll(c.core->onComplete, "tween completion");
            }
        }
    }
};

} // namespace detail

using detail::TweenCore;

namespace {

template <class V>
Tween MakeValue(const Lifetime* target, std::function<V()> get, std::function<void(V)> set, V to,
                float seconds) {
    auto core = std::make_shared<detail::ValueCore<V>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->given = to;
    core->duration = std::max(0.0f, seconds);
    // Without a target, no object's death ends the tween until SetTarget gives it one.
    if (target) {
        core->targetId = target->Id();
        core->target = target->Token();
    }
    detail::List(core);
    return Tween(core);
}

template <class Core> std::shared_ptr<Core> MakeCore(const Lifetime& target, float seconds) {
    auto core = std::make_shared<Core>();
    core->duration = std::max(0.0f, seconds);
    core->targetId = target.Id();
    core->target = target.Token();
    return core;
}

glm::vec4 V4(Color c) { return {c.r, c.g, c.b, c.a}; }
Color C4(glm::vec4 v) { return {v.r, v.g, v.b, v.a}; }

using GetV3 = std::function<glm::vec3()>;
using SetV3 = std::function<void(glm::vec3)>;
using GetF = std::function<float()>;
using SetF = std::function<void(float)>;

// One component of a vector property, as a float property.
template <int Axis> Tween Axis3(Object& o, GetV3 get, SetV3 set, float to, float seconds) {
    // The setter reads the vector afresh and changes one axis, so an X tween and a Y tween on the
    // same object can run side by side.
    return MakeValue<float>(
        &o, [get] { return get()[Axis]; },
        [get, set](float v) {
            glm::vec3 p = get();
            p[Axis] = v;
            set(p);
        },
        to, seconds);
}

// This getter and those below hold a Ref and test it on each call. Once the object is gone they
// give a fixed value, and the matching setters write nothing.
GetV3 LocalPos(Ref<Object> r) {
    return [r] { return r ? r->LocalPosition() : glm::vec3(0.0f); };
}
SetV3 SetLocalPos(Ref<Object> r) {
    return [r](glm::vec3 v) {
        if (r) r->SetLocalPosition(v);
    };
}
GetV3 WorldPos(Ref<Object> r) {
    return [r] { return r ? r->Position() : glm::vec3(0.0f); };
}
SetV3 SetWorldPos(Ref<Object> r) {
    return [r](glm::vec3 v) {
        if (r) r->SetPosition(v);
    };
}
GetV3 LocalScaleOf(Ref<Object> r) {
    return [r] { return r ? r->LocalScale() : glm::vec3(1.0f); };
}
SetV3 SetLocalScaleOf(Ref<Object> r) {
    return [r](glm::vec3 v) {
        if (r) r->SetLocalScale(v);
    };
}
GetV3 EulerOf(Ref<Object> r) {
    return [r] { return r ? r->LocalEuler() : glm::vec3(0.0f); };
}
SetV3 SetEulerOf(Ref<Object> r) {
    return [r](glm::vec3 v) {
        if (r) r->SetLocalEuler(v);
    };
}

Tween MakePunch(Object& o, GetV3 get, SetV3 set, glm::vec3 punch, float seconds, int vibrato,
                float elasticity) {
    auto core = MakeCore<detail::PunchCore>(o, seconds);
    core->get = std::move(get);
    core->set = std::move(set);
    core->punch = punch;
    core->vibrato = vibrato;
    core->elasticity = elasticity;
    // Linear, because Punch already shapes the motion; another ease would bend the timing of the
    // swings.
    core->ease = Ease::Linear;
    detail::List(core);
    return Tween(core);
}

} // namespace

// --- settings ------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // Eased prefers a curve when there is one, so an earlier curve has to go before the named
        // ease can take effect.
        core_->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(Curve curve) {
    if (core_) core_->curve = std::make_shared<const Curve>(std::move(curve));
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // The delay is part of position, so Elapsed counts it too: a delay of 1 and a duration of 2
    // end at position 3.
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count means endless, and 0 is raised to 1.
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetSnapping(bool snap) {
    if (core_) core_->snap = snap;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}
Tween& Tween::SetTarget(const Lifetime& target) {
    if (core_) {
        // Changes whose death ends the tween and which target KillTarget finds it by; the property
        // it writes stays the same.
        core_->targetId = target.Id();
        core_->target = target.Token();
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart.push_back(std::move(fn));
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate.push_back(std::move(fn));
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStep.push_back(std::move(fn));
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete.push_back(std::move(fn));
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill.push_back(std::move(fn));
    return *this;
}
Tween& Tween::OnWaypoint(std::function<void(int)> fn) {
    if (core_) core_->onWaypoint = std::move(fn);
    return *this;
}

// --- control -------------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    if (core_->complete) {
        core_->killed = true; // no replay after this
        return;
    }
    // Completing already runs onKill by way of Finish, so the code below must not run it again.
    if (complete) {
        Complete();
        return;
    }
    core_->killed = true;
    detail::RunAll(core_->onKill, "tween kill");
}

void Tween::Complete() {
    // A child of a sequence is left alone, as its time belongs to the sequence. Any other live
    // tween jumps to its end, and GoTo still captures, starts and reports the loops that were
    // skipped.
    if (!core_ || core_->Done() || core_->parent) return;
    auto& c = *core_;
    double end = c.Total();
    if (!std::isfinite(end)) {
        // An endless tween completes at the end of its current loop.
        double d = c.LoopDuration();
        // With a delay of 1, loops of 2 s and position 6, local is 5, so the third loop is playing
        // and ends at 7. Setting loops to 3 makes the total finite, which lets Step finish the
        // tween.
        double local = std::max(0.0, c.position - c.delay);
        end = c.delay + (std::floor(local / d) + 1.0) * d;
        c.loops = static_cast<int>(std::floor(local / d)) + 1;
    }
    c.position = end;
    detail::Step(c, end);
    detail::Finish(c);
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}

void Tween::Restart() {
    if (!core_ || core_->killed) return;
    auto& c = *core_;
    // Goes back to position 0 before the counters are cleared. A setter that throws is reported,
    // and the restart carries on.
    if (c.started) {
        try {
            c.GoTo(0.0);
        } catch (...) {
            World::ReportException("tween restart");
        }
    }
    c.position = 0.0;
    c.lastLoop = 0;
    c.stepsRun = 0;
    c.complete = false;
    c.paused = false;
    c.Rewound();
    if (!c.parent) {
        // Waits for a later frame like a new tween. One that had completed may have left the
        // registry, so it is listed again.
        c.madeFrame = Time::FrameCount();
        detail::List(core_);
    }
}

// A dead target counts at once, even before RunPass has marked the tween as killed.
bool Tween::IsActive() const { return core_ && !core_->Done() && !core_->TargetDead(); }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
float Tween::Duration(bool withLoops) const {
    if (!core_) return 0.0f;
    // With loops, the result includes the delay and is infinite for an endless tween; without them
    // it is one loop alone.
    return static_cast<float>(withLoops ? core_->Total() : core_->LoopDuration());
}
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->position) : 0.0f; }

// --- makers ----------------------------------------------------------------------------------------

Tween Tween::LocalMove(Object& o, glm::vec3 to, float s) {
    return MakeValue<glm::vec3>(&o, LocalPos(o), SetLocalPos(o), to, s);
}
Tween Tween::LocalMoveX(Object& o, float to, float s) {
    return Axis3<0>(o, LocalPos(o), SetLocalPos(o), to, s);
}
Tween Tween::LocalMoveY(Object& o, float to, float s) {
    return Axis3<1>(o, LocalPos(o), SetLocalPos(o), to, s);
}
Tween Tween::LocalMoveZ(Object& o, float to, float s) {
    return Axis3<2>(o, LocalPos(o), SetLocalPos(o), to, s);
}
Tween Tween::Move(Object& o, glm::vec3 to, float s) {
    return MakeValue<glm::vec3>(&o, WorldPos(o), SetWorldPos(o), to, s);
}
Tween Tween::MoveX(Object& o, float to, float s) { return Axis3<0>(o, WorldPos(o), SetWorldPos(o), to, s); }
Tween Tween::MoveY(Object& o, float to, float s) { return Axis3<1>(o, WorldPos(o), SetWorldPos(o), to, s); }
Tween Tween::MoveZ(Object& o, float to, float s) { return Axis3<2>(o, WorldPos(o), SetWorldPos(o), to, s); }
Tween Tween::Scale(Object& o, float uniform, float s) { return Scale(o, glm::vec3(uniform), s); }
Tween Tween::Scale(Object& o, glm::vec3 to, float s) {
    return MakeValue<glm::vec3>(&o, LocalScaleOf(o), SetLocalScaleOf(o), to, s);
}
Tween Tween::ScaleX(Object& o, float to, float s) {
    return Axis3<0>(o, LocalScaleOf(o), SetLocalScaleOf(o), to, s);
}
Tween Tween::ScaleY(Object& o, float to, float s) {
    return Axis3<1>(o, LocalScaleOf(o), SetLocalScaleOf(o), to, s);
}
Tween Tween::ScaleZ(Object& o, float to, float s) {
    return Axis3<2>(o, LocalScaleOf(o), SetLocalScaleOf(o), to, s);
}
// Blends the plain angle with no wrapping: from 350 to 10 it turns back through 340 degrees, not
// on through 20.
Tween Tween::Rotate(Object& o, float z, float s) { return Axis3<2>(o, EulerOf(o), SetEulerOf(o), z, s); }
Tween Tween::LocalRotate(Object& o, glm::vec3 euler, float s) {
    return MakeValue<glm::vec3>(&o, EulerOf(o), SetEulerOf(o), euler, s);
}
Tween Tween::WorldRotate(Object& o, float z, float s) {
    Ref<Object> r(o);
    // The world angle is the local one plus the parents' turn.
    return MakeValue<float>(
        &o, [r] { return r ? r->WorldRotation() : 0.0f; },
        [r](float v) {
            if (!r) return;
            // Read on each step, so the world angle is right even while the parent turns: 90 under
            // a parent at 30 writes 60.
            float parent = r->Parent() ? r->Parent()->WorldRotation() : 0.0f;
            glm::vec3 e = r->LocalEuler();
            e.z = v - parent;
            r->SetLocalEuler(e);
        },
        z, s);
}
Tween Tween::Turn(Object& o, float by, float s) {
    // The angle is added to the one read when the tween starts: a turn by 90 from 30 ends at 120.
    Tween t = Axis3<2>(o, EulerOf(o), SetEulerOf(o), by, s);
    t.SetRelative();
    return t;
}

Tween Tween::AnchorPos(Object& o, glm::vec2 to, float s) {
    Ref<Object> r(o);
    return MakeValue<glm::vec2>(
        &o, [r] { return r ? r->Rect().anchoredPosition : glm::vec2(0.0f); },
        [r](glm::vec2 v) {
            if (r) r->Rect().anchoredPosition = v;
        },
        to, s);
}
Tween Tween::AnchorPosX(Object& o, float to, float s) {
    Ref<Object> r(o);
    return MakeValue<float>(
        &o, [r] { return r ? r->Rect().anchoredPosition.x : 0.0f; },
        [r](float v) {
            // Writes x alone, so it can run beside a tween of y.
            if (r) r->Rect().anchoredPosition.x = v;
        },
        to, s);
}
Tween Tween::AnchorPosY(Object& o, float to, float s) {
    Ref<Object> r(o);
    return MakeValue<float>(
        &o, [r] { return r ? r->Rect().anchoredPosition.y : 0.0f; },
        [r](float v) {
            if (r) r->Rect().anchoredPosition.y = v;
        },
        to, s);
}

Tween Tween::Fade(CanvasGroup& group, float alpha, float s) {
    Ref<CanvasGroup> g(group);
    return MakeValue<float>(
        &group, [g] { return g ? g->alpha : 0.0f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        alpha, s);
}

Tween Tween::PunchPosition(Object& o, glm::vec3 punch, float s, int vibrato, float elasticity) {
    return MakePunch(o, LocalPos(o), SetLocalPos(o), punch, s, vibrato, elasticity);
}
Tween Tween::PunchScale(Object& o, glm::vec3 punch, float s, int vibrato, float elasticity) {
    return MakePunch(o, LocalScaleOf(o), SetLocalScaleOf(o), punch, s, vibrato, elasticity);
}
Tween Tween::PunchRotation(Object& o, glm::vec3 punch, float s, int vibrato, float elasticity) {
    return MakePunch(o, EulerOf(o), SetEulerOf(o), punch, s, vibrato, elasticity);
}

Tween Tween::ShakePosition(Object& o, float s, glm::vec2 strength, int vibrato, float randomness,
                           bool fadeOut) {
    auto core = MakeCore<detail::ShakeCore>(o, s);
    core->object = o;
    core->ease = Ease::Linear;
    // One offset per swing: a vibrato of 20 over 0.5 s gives 10.
    int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * s)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    core->offsets.push_back({0.0f, 0.0f});
    // The random draws all happen while the tween is made, n of them, so a shake moves the shared
    // random stream on by n, and each of its loops repeats the same offsets.
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        // Each swing goes to roughly the opposite side, off by at most randomness degrees; 0 gives
        // a straight back and forth.
        if (i > 0) angle += 180.0f + Random::Range(-randomness, randomness);
        // Fades in equal steps: for n 4 the factors are 1, 0.75, 0.5 and 0.25.
        float fall = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        float rad = angle * 0.0174532925f;
        core->offsets.push_back({std::cos(rad) * strength.x * fall, std::sin(rad) * strength.y * fall});
    }
    core->offsets.push_back({0.0f, 0.0f});
    detail::List(core);
    return Tween(core);
}

Tween Tween::Jump(Object& o, glm::vec3 to, float power, int jumps, float s, bool local) {
    auto core = MakeCore<detail::JumpCore>(o, s);
    core->object = o;
    core->local = local;
    core->to = to;
    core->power = power;
    core->jumps = std::max(1, jumps);
    detail::List(core);
    return Tween(core);
}

Tween Tween::Path(Object& o, std::vector<glm::vec3> waypoints, float s, PathType type, bool local,
                  PathOrient orient, int resolution) {
    auto core = MakeCore<detail::PathCore>(o, s);
    core->object = o;
    core->local = local;
    core->type = type;
    core->orient = orient;
    core->resolution = resolution;
    core->waypoints = std::move(waypoints);
    detail::List(core);
    return Tween(core);
}

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float s,
                const Lifetime* owner) {
    return MakeValue<float>(owner, std::move(get), std::move(set), to, s);
}
Tween Tween::ToInt(std::function<int()> get, std::function<void(int)> set, int to, float s,
                   const Lifetime* owner) {
    // Runs as a float tween and rounds on the way out, so set is called on a step even when the
    // whole number has not changed.
    return MakeValue<float>(
        owner, [get = std::move(get)] { return static_cast<float>(get()); },
        [set = std::move(set)](float v) { set(static_cast<int>(std::nearbyint(v))); }, static_cast<float>(to),
        s);
}
Tween Tween::ToColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float s,
                     const Lifetime* owner) {
    return MakeValue<glm::vec4>(
        owner, [get = std::move(get)] { return V4(get()); },
        [set = std::move(set)](glm::vec4 v) { set(C4(v)); }, V4(to), s);
}
Tween Tween::Value(float from, float to, float s, std::function<void(float)> onValue, const Lifetime* owner) {
    // The getter returns the given start, so Capture takes that instead of reading any outside
    // value.
    return MakeValue<float>(owner, [from] { return from; }, std::move(onValue), to, s);
}
Tween Tween::IntValue(int from, int to, float s, std::function<void(int)> onValue, const Lifetime* owner) {
    return ToInt([from] { return from; }, std::move(onValue), to, s, owner);
}
Tween Tween::Delay(float s, const Lifetime* owner) {
    // The base core's Apply does nothing, so this tween acts through its callbacks alone.
    auto core = std::make_shared<TweenCore>();
    core->duration = std::max(0.0f, s);
    if (owner) {
        core->targetId = owner->Id();
        core->target = owner->Token();
    }
    detail::List(core);
    return Tween(core);
}

// --- every tween -------------------------------------------------------------------------------------

int Tween::KillTarget(const Lifetime& target, bool complete) {
    // A copy, since callbacks may list new tweens, which are then spared. Tweens inside a sequence
    // are passed over even when they move this target; the sequence is found only by a target of
    // its own.
    auto list = detail::Registry().list;
    int n = 0;
    for (auto& c : list)
        if (!c->Done() && !c->parent && c->targetId == target.Id()) {
            Tween(c).Kill(complete);
            ++n;
        }
    return n;
}

int Tween::CompleteTarget(const Lifetime& target) { return KillTarget(target, true); }

bool Tween::IsTweening(const Lifetime& target) {
    for (auto& c : detail::Registry().list)
        if (!c->Done() && !c->parent && c->targetId == target.Id()) return true;
    return false;
}

std::size_t Tween::ActiveCount() {
    std::size_t n = 0;
    for (auto& c : detail::Registry().list)
        n += (!c->Done() && !c->parent && !c->TargetDead()) ? 1 : 0;
    return n;
}

void Tween::KillAll() {
    auto list = detail::Registry().list;
    for (auto& c : list)
        Tween(c).Kill();
}

void Tween::RunPass() {
    auto& reg = detail::Registry();
    auto frame = Time::FrameCount();
    // The copy keeps the cores alive and the loop valid while callbacks add or kill tweens.
    auto snapshot = reg.list;
    for (auto& c : snapshot) {
        if (c->Done() || c->paused || c->parent || c->madeFrame == frame) continue;
        if (c->TargetDead()) {
            c->killed = true; // ends silently
            continue;
        }
        // Unscaled time is not capped: after a 2 s stall an unscaled tween moves on by 2 s, a
        // scaled one by a third of a second at scale 1.
        c->position += c->unscaled ? Time::UnscaledDelta() : Time::Delta();
        detail::Step(*c, c->position);
    }
    std::erase_if(reg.list, [](const std::shared_ptr<TweenCore>& c) {
        bool drop = c->Done() || c->parent;
        // Cleared so that a later Restart can list the tween again.
        if (drop) c->listed = false;
        return drop;
    });
}

// --- sequences -----------------------------------------------------------------------------------------

Sequence Sequence::Create() {
    // An empty sequence has zero length, so the first pass of a later frame would complete it. It
    // has to be filled in the frame that makes it.
    auto core = std::make_shared<detail::SequenceCore>();
    detail::List(core);
    return Sequence(core);
}

namespace {
detail::SequenceCore* Seq(const std::shared_ptr<TweenCore>& c) {
    // The cast is unchecked and relies on the core being the kind that Create makes.
    return static_cast<detail::SequenceCore*>(c.get());
}

bool Adopt(const std::shared_ptr<TweenCore>& seq, const Tween& t, const std::shared_ptr<TweenCore>& child) {
    if (!seq || !child) return false;
    // A started tween has already captured its values, and one with two parents would be moved by
    // both. Comparing with seq stops a sequence from holding itself.
    if (child->parent || child == seq || child->started) {
        World::ReportException("a tween already running or in a sequence cannot join another");
        return false;
    }
    return true;
}
} // namespace

Sequence& Sequence::Append(Tween t) {
    if (!Adopt(core_, t, t.core_)) return *this;
    auto* s = Seq(core_);
    // Remembers where this tween begins, so that Join can run beside it. Append 2 s, join 3 s,
    // append again: the starts are 0, 0 and 3.
    s->lastStart = s->length;
    s->Add(s->length, t.core_);
    return *this;
}
Sequence& Sequence::Join(Tween t) {
    if (!Adopt(core_, t, t.core_)) return *this;
    auto* s = Seq(core_);
    s->Add(s->lastStart, t.core_);
    return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
    if (!Adopt(core_, t, t.core_)) return *this;
    auto* s = Seq(core_);
    // lastStart is left as it was, so a later Join still lines up with the last appended tween.
    s->Add(std::max(0.0f, at), t.core_);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves. The next Append starts after the gap, while a Join still goes beside the
    // last appended tween.
    if (core_) Seq(core_)->length += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (!core_) return *this;
    auto* s = Seq(core_);
    double d = std::max(0.0f, seconds);
    // The starts all move by the same amount, so the children stay sorted. lastStart moves with
    // them to keep Join in line.
    for (auto& c : s->children)
        c.start += d;
    s->length += d;
    s->lastStart += d;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core_) Seq(core_)->Add(Seq(core_)->length, nullptr, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    // A callback placed past the end makes the sequence longer: at 5 in a 3 s sequence, the length
    // becomes 5.
    if (core_) Seq(core_)->Add(std::max(0.0f, at), nullptr, std::move(fn));
    return *this;
}

} // namespace eng
