/*
 * Moves a content rectangle under a viewport in answer to drags, the wheel and code, and lets it
 * coast or spring back in the late update. Limits go through Offset, which compares both
 * rectangles in the viewport's space and gives the correction that closes a gap at an edge. Drag
 * events set the position directly, while the late update derives the velocity from the movement
 * between frames, so a release carries on at the drag's speed. Listeners are notified from the
 * late update, whatever moved the content.
 */
#include "engine/ui/scroll_view.h"

#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// How far a drag past the edge shows: it slows the further it goes and never passes the view size.
float Rubber(float overStretch, float viewSize) {
    // An empty view would divide by zero. In a view of 100, a pull of 100 shows as (1 - 1 / 1.55)
    // * 100, about 35.5.
    if (viewSize <= 0.0f) return 0.0f;
    float a = std::abs(overStretch);
    return (1.0f - 1.0f / (a * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped approach to a target (position, velocity in-out).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the step has passed the target from either side; it then lands there and stops.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}
} // namespace

Object* ScrollView::View() const { return viewport ? viewport.Get() : ObjectPtr(); }

ScrollView::Bounds ScrollView::ViewBounds() const {
    Object* v = View();
    return {v->RectMin(), v->RectMax()};
}

// The content rectangle in the viewport's local space.
ScrollView::Bounds ScrollView::ContentBounds() const {
    Object* v = View();
    Object& c = *content;
    glm::vec2 lo = c.RectMin(), hi = c.RectMax();
    // Four corners are needed because a rotated or scaled content has a different box in the
    // viewport's space.
    glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (auto p : corners) {
        glm::vec2 l = v->InverseTransformPoint(c.TransformPoint(p));
        b.min = glm::min(b.min, l);
        b.max = glm::max(b.max, l);
    }
    // Content smaller than the view is held as if it filled the view, around its pivot.
    Bounds view = ViewBounds();
    glm::vec2 pivot = c.HasRect() ? c.RectOrNull()->pivot : glm::vec2(0.5f);
    for (int i = 0; i < 2; ++i) {
        float excess = view.Size()[i] - b.Size()[i];
        if (excess > 0.0f) {
            // View 100, content 60 and pivot 1 on y: the missing 40 goes below, so the content
            // rests against the top edge.
            b.min[i] -= excess * pivot[i];
            b.max[i] += excess * (1.0f - pivot[i]);
        }
    }
    return b;
}

glm::vec2 ScrollView::Offset(glm::vec2 delta) const {
    Bounds view = ViewBounds(), cb = ContentBounds();
    cb.min += delta;
    cb.max += delta;
    glm::vec2 offset{0.0f};
    bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        // ContentBounds is at least as large as the view, so one edge at most is open per axis.
        // View 0 to 100 and content 20 to 220 give -20, the move that closes the gap.
        if (cb.min[i] > view.min[i])
            offset[i] = view.min[i] - cb.min[i];
        else if (cb.max[i] < view.max[i])
            offset[i] = view.max[i] - cb.max[i];
    }
    return offset;
}

glm::vec2 ScrollView::ContentPosition() const { return content->Rect().anchoredPosition; }

void ScrollView::SetContentPosition(glm::vec2 p) {
    glm::vec2 cur = ContentPosition();
    // A locked axis keeps its position here, so callers may compute both axes freely.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    content->Rect().anchoredPosition = p;
}

glm::vec2 ScrollView::NormalizedPosition() const {
    if (!content) return {0.0f, 0.0f};
    Bounds view = ViewBounds(), cb = ContentBounds();
    glm::vec2 out{0.0f};
    for (int i = 0; i < 2; ++i) {
        float range = cb.Size()[i] - view.Size()[i];
        // With nothing to scroll the answer is 0, or 1 if the content sits below the view's
        // minimum. Otherwise view 0 to 100 and content -50 to 150 give 50 / 100 = 0.5.
        out[i] = range <= 0.0f ? (cb.min[i] < view.min[i] - 0.001f ? 1.0f : 0.0f)
                               : (view.min[i] - cb.min[i]) / range;
    }
    return out;
}

void ScrollView::SetNormalizedPosition(glm::vec2 n) {
    if (!content) return;
    Bounds view = ViewBounds(), cb = ContentBounds();
    glm::vec2 p = ContentPosition();
    for (int i = 0; i < 2; ++i) {
        float range = cb.Size()[i] - view.Size()[i];
        float want = view.min[i] - std::clamp(n[i], 0.0f, 1.0f) * std::max(range, 0.0f);
        // Adds the shift of the lower edge to the anchored position: at 0.25 of a range of 200,
        // that edge belongs 50 below the view's.
        p[i] += want - cb.min[i];
    }
    SetContentPosition(p);
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {0.0f, 0.0f};
    pointerStart_ = ScreenToLocal(*View(), e.position);
    contentStart_ = ContentPosition();
    // Without this, movement from before the drag would enter the first velocity sample.
    prevPosition_ = contentStart_;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return;
    glm::vec2 local = ScreenToLocal(*View(), e.position);
    // Measured from the start of the drag rather than the last event, so errors and clamping don't
    // accumulate.
    glm::vec2 target = contentStart_ + (local - pointerStart_);
    glm::vec2 offset = Offset(target - ContentPosition());
    // Clamps to the edge first; an elastic view then gives back the damped part of the pull, as
    // offset points inwards and is subtracted.
    target += offset;
    Bounds view = ViewBounds();
    for (int i = 0; i < 2; ++i)
        if (offset[i] != 0.0f && elastic) target[i] -= Rubber(offset[i], view.Size()[i]);
    SetContentPosition(target);
}

// The velocity stays, for the late update to coast on.
void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnScroll(const PointerEvent& e) {
    if (!content) return;
    StopMovement();
    glm::vec2 d{0.0f};
    // One wheel axis: it scrolls vertically, or horizontally in a horizontal-only view.
    if (vertical)
        d.y = -e.scroll * scrollSensitivity;
    else
        d.x = e.scroll * scrollSensitivity;
    glm::vec2 p = ContentPosition() + d;
    // The wheel stops at the edge even in an elastic view.
    p += Offset(p - ContentPosition());
    SetContentPosition(p);
}

void ScrollView::OnLateUpdate() {
    if (!content) return;
    float dt = Time::UnscaledDelta();
    glm::vec2 offset = Offset({0.0f, 0.0f});
    glm::vec2 p = ContentPosition();
    if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        for (int i = 0; i < 2; ++i) {
            if (elastic && offset[i] != 0.0f) {
                float v = velocity_[i];
                p[i] = SmoothDamp(p[i], p[i] + offset[i], v, elasticity, dt);
                if (std::abs(v) < 1.0f) v = 0.0f;
                velocity_[i] = v;
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second.
                velocity_[i] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[i]) < 1.0f) velocity_[i] = 0.0f;
                p[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0.0f;
            }
        }
        // Without elastic edges, coasting ends at the limit.
        if (!elastic) p += Offset(p - ContentPosition());
        SetContentPosition(p);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        glm::vec2 v = (p - prevPosition_) / dt;
        // Blends towards the measured speed, by a fifth at dt 0.02, which evens out jerky input;
        // the cap prevents overshoot on long frames.
        velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Taken after this frame's move, so the next difference holds what happened since.
    prevPosition_ = ContentPosition();
    glm::vec2 n = NormalizedPosition();
    if (n != lastNotified_) {
        // Stored before the call, so the comparison is already up to date while listeners run.
        lastNotified_ = n;
        onValueChanged.Invoke(n);
    }
}

} // namespace eng
