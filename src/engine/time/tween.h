#pragma once
// Tweens: values driven over time by an ease, advanced once a frame after the timers.
//
//   Tween::LocalMoveX(*block, 2.0f, 0.3f).SetEase(Ease::OutCirc).OnComplete([r = Ref(block)] { ... });
//
// Rules the game relies on:
// - The default ease is OutQuad. Game time (scaled) unless SetUnscaled.
// - A tween made during a frame first advances in the next frame, so tweens of equal length made
//   in one frame end in one frame, and a new tween never moves in the frame it is made.
// - A zero-length tween (and an empty sequence) completes in its first update, the next frame.
// - Several tweens on one property all run, applied in creation order: the later one wins.
// - A tween whose target (object or component) is destroyed ends silently: no callbacks.
// - Tweens run on hidden objects too; their completions fire without a window.
// - OnComplete adds a callback: a tween may carry several, run in the order added.
// - Start values are read when the tween first advances (after its delay).
// - A finished tween can be replayed through its handle with Restart; Kill ends it for good.
#include "engine/render/graphic.h"
#include "engine/scene/object.h"
#include "engine/time/tween_ease.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace eng {

class CanvasGroup;

enum class LoopType {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop plays backwards
    Incremental, // each loop goes on from where the last one ended
};
enum class PathType {
    Linear,          // straight segments through the waypoints
    CatmullRom,      // a smooth curve through the waypoints
    QuadraticBezier, // waypoints in pairs: control, end
    CubicBezier,     // waypoints in triples: control 1, control 2, end
};
enum class PathOrient {
    None,   // rotation untouched
    Face2D, // local z rotation follows the direction of travel (0 degrees = +x)
};

namespace detail {
struct TweenCore;
}

class Tween {
public:
    Tween() = default;

    // --- settings (chainable) ---------------------------------------------------------------
    Tween& SetEase(Ease ease);
    Tween& SetEase(Curve curve); // an authored curve over [0, 1]
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart); // -1: endless
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetSnapping(bool snap = true);     // values rounded to whole units (halves to even)
    Tween& SetRelative(bool relative = true); // the end value is an offset from the start value
    // Names the tween for KillTarget / CompleteTarget; also ends it silently when that dies.
    Tween& SetTarget(const Lifetime& target);
    Tween& OnStart(std::function<void()> fn);        // when it first advances, after the delay
    Tween& OnUpdate(std::function<void()> fn);       // after each advance
    Tween& OnStepComplete(std::function<void()> fn); // after each loop
    Tween& OnComplete(std::function<void()> fn);     // adds: several may be carried
    Tween& OnKill(std::function<void()> fn);         // when it ends for good (killed or completed)
    // Path tweens: called with the index of each waypoint reached, in order.
    Tween& OnWaypoint(std::function<void(int)> fn);

    // --- control ------------------------------------------------------------------------------
    void Kill(bool complete = false); // without completion unless asked
    void Complete();                  // jumps to the end and runs the completions
    void Pause();
    void Play();
    void Restart();         // back to the start values, playing from the start (next frame)
    bool IsActive() const;  // neither killed nor finished
    bool IsPlaying() const; // active and not paused
    bool IsComplete() const;
    float Duration(bool withLoops = true) const; // with loops -1: infinity
    float Elapsed() const;
    bool IsSet() const { return core_ != nullptr; }

    // --- makers: objects ------------------------------------------------------------------------
    static Tween LocalMove(Object& o, glm::vec3 to, float seconds);
    static Tween LocalMoveX(Object& o, float to, float seconds);
    static Tween LocalMoveY(Object& o, float to, float seconds);
    static Tween LocalMoveZ(Object& o, float to, float seconds);
    static Tween Move(Object& o, glm::vec3 to, float seconds); // world position
    static Tween MoveX(Object& o, float to, float seconds);
    static Tween MoveY(Object& o, float to, float seconds);
    static Tween MoveZ(Object& o, float to, float seconds);
    static Tween Scale(Object& o, float uniform, float seconds);
    static Tween Scale(Object& o, glm::vec3 to, float seconds);
    static Tween ScaleX(Object& o, float to, float seconds);
    static Tween ScaleY(Object& o, float to, float seconds);
    static Tween ScaleZ(Object& o, float to, float seconds);
    static Tween Rotate(Object& o, float zDegrees, float seconds);       // local z, to an angle
    static Tween LocalRotate(Object& o, glm::vec3 euler, float seconds); // local Euler angles
    static Tween WorldRotate(Object& o, float zDegrees, float seconds);  // world angle in the plane
    static Tween Turn(Object& o, float byDegrees, float seconds);        // additive "turn by" about z
    static Tween AnchorPos(Object& o, glm::vec2 to, float seconds);      // UI anchored position
    static Tween AnchorPosX(Object& o, float to, float seconds);
    static Tween AnchorPosY(Object& o, float to, float seconds);
    static Tween Fade(CanvasGroup& group, float alpha, float seconds);
    // The alpha or colour of a graphic (anything with a `Color color` member: sprites, labels).
    template <class G> static Tween Fade(G& graphic, float alpha, float seconds);
    template <class G> static Tween ColorTo(G& graphic, Color to, float seconds);

    // Oscillates about the start value and comes back to it; elasticity 0..1 is how far it swings
    // back past the start.
    static Tween PunchPosition(Object& o, glm::vec3 punch, float seconds, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Object& o, glm::vec3 punch, float seconds, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Object& o, glm::vec3 punch, float seconds, int vibrato = 10,
                               float elasticity = 1.0f);
    // Random jolts of the local position within `strength` (per axis, x and y), about `vibrato`
    // per second; randomness 0..180 degrees; it returns to the start. Draws from eng::Random.
    static Tween ShakePosition(Object& o, float seconds, glm::vec2 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    // Hops to `to` (world, or local), `jumps` arcs of height `power`.
    static Tween Jump(Object& o, glm::vec3 to, float power, int jumps, float seconds, bool local = false);
    // From the current position through the waypoints, at constant speed along the curve with a
    // linear ease. `resolution` is the number of samples per curved segment.
    static Tween Path(Object& o, std::vector<glm::vec3> waypoints, float seconds,
                      PathType type = PathType::Linear, bool local = false,
                      PathOrient orient = PathOrient::None, int resolution = 10);

    // --- makers: values ---------------------------------------------------------------------------
    // Through a getter and a setter; `owner`, when given, is the target.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float seconds,
                    const Lifetime* owner = nullptr);
    // Integers: the eased value rounded to the nearest integer, halves to even.
    static Tween ToInt(std::function<int()> get, std::function<void(int)> set, int to, float seconds,
                       const Lifetime* owner = nullptr);
    static Tween ToColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds,
                         const Lifetime* owner = nullptr);
    static Tween Value(float from, float to, float seconds, std::function<void(float)> onValue,
                       const Lifetime* owner = nullptr);
    static Tween IntValue(int from, int to, float seconds, std::function<void(int)> onValue,
                          const Lifetime* owner = nullptr);
    // Nothing but time: for a delayed completion.
    static Tween Delay(float seconds, const Lifetime* owner = nullptr);

    // --- every tween --------------------------------------------------------------------------
    // Ends every running tween whose target is `target`; returns how many.
    static int KillTarget(const Lifetime& target, bool complete = false);
    static int CompleteTarget(const Lifetime& target);
    static bool IsTweening(const Lifetime& target);
    static std::size_t ActiveCount();
    static void KillAll();
    // The frame-loop entry point (registered as the world's tween phase).
    static void RunPass();

    // For the makers; the core is private to the tween module.
    explicit Tween(std::shared_ptr<detail::TweenCore> core)
        : core_(std::move(core)) {}

protected:
    std::shared_ptr<detail::TweenCore> core_;
    friend class Sequence;
};

// Tweens placed on one timeline, driven as one tween. A sequence's children are no longer run on
// their own. An empty sequence completes in its first update like a zero-length tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();
    Sequence& Append(Tween t);           // after everything so far
    Sequence& Join(Tween t);             // with the last appended one
    Sequence& Insert(float at, Tween t); // at a time
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core)
        : Tween(std::move(core)) {}
};

template <class G> Tween Tween::Fade(G& graphic, float alpha, float seconds) {
    Ref<G> g(graphic);
    return To([g] { return g ? g->color.a : 0.0f; },
              [g](float a) {
                  if (g) g->color.a = a;
              },
              alpha, seconds, &graphic);
}

template <class G> Tween Tween::ColorTo(G& graphic, Color to, float seconds) {
    Ref<G> g(graphic);
    return ToColor([g] { return g ? g->color : Color{}; },
                   [g](Color c) {
                       if (g) g->color = c;
                   },
                   to, seconds, &graphic);
}

} // namespace eng
