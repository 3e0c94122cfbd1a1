/*
 * Turns the touches, mouse hover and wheel of one frame into calls on handler components. Process
 * raycasts each touch against a list of graphics, then runs hover, press, drag and release in that
 * order on a PointerState kept per finger id between frames. Events go through Send to the object
 * that FindHandler picked by walking up from the hit. One static EventState holds the pointers,
 * the selection and the collected graphics, which are shared within a pass and gathered afresh for
 * queries outside it.
 */
#include "engine/ui/event_system.h"

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/scene/world.h"
#include "engine/ui/input.h"

#include <glm/geometric.hpp>
#include <map>

namespace eng {

namespace {

struct PointerState {
    Ref<Object> press{};       // gets the up event
    Ref<Object> clickTarget{}; // gets the click, if the finger is lifted over it
    Ref<Object> drag{};        // would get drag events
    Ref<Object> hover{};       // has had an enter event
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
};

struct EventState {
    std::map<int, PointerState> pointers;
    Ref<Object> selected;
    float dragThreshold = 10.0f;
    std::vector<GraphicEntry> graphics;
    bool collected = false;
    bool inPass = false;
};

// Built on first use, so it does not depend on the order in which other statics are initialised.
EventState& S() {
    static EventState s;
    return s;
}

template <class H> H* HandlerOn(Object* o) {
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) return h;
    }
    return nullptr;
}

// The nearest object, from `from` up, with an enabled handler of this kind.
template <class H> Object* FindHandler(Object* from) {
    for (Object* o = from; o; o = o->Parent())
        if (o->IsAlive() && HandlerOn<H>(o)) return o;
    return nullptr;
}

// Calls every enabled handler of this kind on the object, on a snapshot of its components.
template <class H, class F> void Send(const Ref<Object>& target, F call) {
    if (!target) return;
    // A handler may add or remove components, which would upset a loop over the live list. Each
    // entry is checked again just before its call, so one that an earlier handler disabled is
    // skipped.
    std::vector<Ref<Component>> handlers;
    Object* o = target.Get();
    for (std::size_t i = 0; i < o->ComponentCount(); ++i)
        if (dynamic_cast<H*>(o->ComponentAt(i))) handlers.emplace_back(o->ComponentAt(i));
    for (auto& c : handlers) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        // A throwing handler is reported and the remaining handlers still get the event.
        try {
            call(*dynamic_cast<H*>(c.Get()));
        } catch (...) {
            World::ReportException("UI event handler");
        }
    }
}

// The object's own group counts as well as those above it, and a single enabled group with
// `blocksRaycasts` off is enough to let the touch pass through.
bool GroupsLetThrough(const Object& o) {
    for (const Object* p = &o; p; p = p->Parent())
        for (std::size_t i = 0; i < p->ComponentCount(); ++i)
            if (auto* g = dynamic_cast<CanvasGroup*>(p->ComponentAt(i)); g && g->IsActiveAndEnabled())
                if (!g->blocksRaycasts) return false;
    return true;
}

bool InsideQuad(const std::vector<glm::vec2>& q, glm::vec2 p) {
    // Convex quad, either winding: the point is on the same side of all four edges.
    int sign = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        glm::vec2 a = q[i], b = q[(i + 1) % q.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        int s = cross > 0.0f ? 1 : cross < 0.0f ? -1 : 0;
        // A point on an edge's line has no side, so points on the border count as inside. For the
        // square (0, 0) to (10, 10), the point (5, 5) gives 50 on each edge, while (15, 5) gives a
        // negative value on the right edge and fails.
        if (s == 0) continue;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

bool InsideMasks(const Object& o, glm::vec2 p) {
    // Starts at the parent, so a mask does not cut off touches on its own object. With nested
    // masks the point must lie inside each of them.
    for (const Object* m = o.Parent(); m; m = m->Parent()) {
        auto* mask = m->Get<RectMask>();
        if (mask && mask->IsActiveAndEnabled() && m->HasRect() && !InsideQuad(RectScreenQuad(*m), p))
            return false;
    }
    return true;
}

const Canvas* RootCanvasOf(const Object& o) {
    const Canvas* c = o.GetInParent<Canvas>();
    return c ? c->RootCanvas() : nullptr;
}

void RefreshCanvases() {
    for (Canvas* c : World::FindAllActive<Canvas>())
        if (c->IsRoot()) c->Refresh();
}

void Collect() {
    auto& s = S();
    if (s.collected) return;
    s.collected = true;
    s.graphics.clear();
    CollectGraphics(s.graphics);
}

void UpdateHover(PointerState& st, Object* hit, const PointerEvent& e) {
    Object* target = hit ? FindHandler<PointerEnterHandler>(hit) : nullptr;
    // An object that handles only the exit event can still be hovered, but only if nothing up the
    // tree handles enter.
    if (!target) target = hit ? FindHandler<PointerExitHandler>(hit) : nullptr;
    if (st.hover == target) return;
    Ref<Object> old = st.hover;
    // Stored before the events go out, so a handler that asks for the hovered object sees the new
    // one.
    st.hover = Ref<Object>(target);
    Send<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    Send<PointerEnterHandler>(st.hover, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void Select(Object* object) {
    auto& s = S();
    if (s.selected == object && (object == nullptr || s.selected)) return;
    Ref<Object> old = s.selected;
    // Changed before notifying, so both OnDeselect and OnSelect see the new selection.
    s.selected = Ref<Object>(object);
    Send<SelectHandler>(old, [](SelectHandler& h) { h.OnDeselect(); });
    Send<SelectHandler>(s.selected, [](SelectHandler& h) { h.OnSelect(); });
}

void Press(PointerState& st, Object* hit, const PointerEvent& e) {
    // Clears whatever the previous press left behind but keeps the hover, which still owes its
    // object an exit event.
    st = PointerState{.hover = st.hover};
    st.pressed = true;
    st.pressPosition = e.position;
    st.last = e.position;
    st.eligibleForClick = true;
    if (!hit) {
        Select(nullptr);
        return;
    }
    st.clickTarget = Ref<Object>(FindHandler<PointerClickHandler>(hit));
    Object* down = FindHandler<PointerDownHandler>(hit);
    // With no down handler in the chain, the click target stands in, so Pressed still reports it
    // and it can get the up event.
    st.press = down ? Ref<Object>(down) : st.clickTarget;
    st.drag = Ref<Object>(FindHandler<DragHandler>(hit));
    Object* select = FindHandler<SelectHandler>(hit);
    // A press clears a selection held elsewhere but does not make a new one; that takes a call to
    // SetSelected.
    if (S().selected && S().selected != select) Select(nullptr);
    Send<PointerDownHandler>(st.press, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void Drag(PointerState& st, PointerEvent& e) {
    if (!st.drag) return;
    if (!st.dragging) {
        // Measured from where the press began, so slow movement adds up over frames. With a
        // threshold of 10, an offset of (6, 7) is still a press and (6, 8) starts the drag.
        if (glm::distance(e.position, st.pressPosition) < S().dragThreshold) return;
        st.dragging = true;
        e.dragging = true;
        Send<DragHandler>(st.drag, [&](DragHandler& h) { h.OnBeginDrag(e); });
        // When another object takes the drag, such as a parent of the pressed one, the pressed
        // object is let go now. Resetting `press` keeps Release from sending it a second up event.
        // If both are the same object, its up event waits for the release.
        if (st.press != st.drag) {
            Send<PointerUpHandler>(st.press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
            st.press.Reset();
            st.eligibleForClick = false;
        }
        st.clickTarget.Reset();
        st.eligibleForClick = false;
        Send<DragHandler>(st.drag, [&](DragHandler& h) { h.OnDrag(e); });
        return;
    }
    e.dragging = true;
    // A finger held still during a drag sends nothing.
    if (e.delta.x != 0.0f || e.delta.y != 0.0f)
        Send<DragHandler>(st.drag, [&](DragHandler& h) { h.OnDrag(e); });
}

void Release(PointerState& st, Object* hit, PointerEvent& e) {
    e.dragging = st.dragging;
    Send<PointerUpHandler>(st.press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // The handler under the finger now must be the one found at press time. Sliding off and back
    // still clicks, provided no drag began. The order is up, click, then end of drag.
    Object* clickNow = hit ? FindHandler<PointerClickHandler>(hit) : nullptr;
    if (st.eligibleForClick && st.clickTarget && st.clickTarget == clickNow)
        Send<PointerClickHandler>(st.clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (st.dragging) Send<DragHandler>(st.drag, [&](DragHandler& h) { h.OnEndDrag(e); });
    Ref<Object> hover = st.hover;
    st = PointerState{.hover = hover};
}

} // namespace

float EventSystem::DragThreshold() { return S().dragThreshold; }
// A threshold of 0 makes a drag start even without movement, since the distance is then not below
// it.
void EventSystem::SetDragThreshold(float pixels) { S().dragThreshold = pixels < 0.0f ? 0.0f : pixels; }

Graphic* EventSystem::Raycast(glm::vec2 p) {
    // Outside a pass the list may be stale, so it is rebuilt; inside one, all touches share it.
    if (!S().inPass) S().collected = false;
    Collect();
    auto& list = S().graphics;
    // Walks the list backwards to meet the topmost graphic first. The enabled flags are read again
    // for each query, so a graphic disabled by an earlier touch's handler no longer takes later
    // ones.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!it->canvas || !g->IsActiveAndEnabled() || !g->raycastTarget) continue;
        if (!GroupsLetThrough(g->GetObject()) || !InsideMasks(g->GetObject(), p)) continue;
        if (g->HitTest(p)) return g;
    }
    return nullptr;
}

Object* EventSystem::Pressed(int pointerId) {
    auto& m = S().pointers;
    auto it = m.find(pointerId);
    return it == m.end() ? nullptr : it->second.press.Get();
}

Object* EventSystem::Hovered(int pointerId) {
    auto& m = S().pointers;
    auto it = m.find(pointerId);
    return it == m.end() ? nullptr : it->second.hover.Get();
}

Object* EventSystem::Selected() { return S().selected.Get(); }
void EventSystem::SetSelected(Object* object) { Select(object); }

void EventSystem::Process() {
    auto& s = S();
    // One collection serves every touch of this pass; outside it, each query collects afresh,
    // since the tree may have changed since.
    struct Fresh {
        // Runs on each way out, including the early return and an exception, so later queries do
        // not reuse this pass's list.
        ~Fresh() {
            S().inPass = false;
            S().collected = false;
            S().graphics.clear();
        }
    } fresh;
    s.collected = false;
    s.inPass = true;
    const auto& touches = Input::Touches();
    bool hover = Input::HasHover();
    float wheel = Input::ScrollDelta();
    // Known pointers keep an otherwise idle frame going, because the clean-up at the end may still
    // have to drop them.
    if (touches.empty() && !hover && wheel == 0.0f && s.pointers.empty()) return;
    RefreshCanvases();

    for (const Touch& t : touches) {
        PointerState& st = s.pointers[t.fingerId];
        Graphic* g = Raycast(t.position);
        Object* hit = g ? g->ObjectPtr() : nullptr;
        PointerEvent e;
        e.pointerId = t.fingerId;
        e.position = t.position;
        e.pressPosition = t.pressPosition;
        e.hit = Ref<Object>(hit);
        e.canvas = hit ? RootCanvasOf(*hit) : nullptr;
        if (t.began) {
            e.delta = {0.0f, 0.0f};
            UpdateHover(st, hit, e);
            Press(st, hit, e);
        }
        // Press has just set `last` to this position, so a new touch starts with a zero delta.
        e.delta = t.position - st.last;
        st.last = t.position;
        // A touch that begins and ends in the same frame skips the drag step, so it stays a tap
        // even with a zero threshold.
        if (st.pressed && !(t.began && t.ended)) Drag(st, e);
        if (!t.began) UpdateHover(st, hit, e);
        if (t.ended) {
            Release(st, hit, e);
            // A finger leaves the screen; the mouse stays where it is.
            if (t.fingerId != 0 || !hover) UpdateHover(st, nullptr, e);
        }
    }

    if (touches.empty() && (hover || wheel != 0.0f)) {
        glm::vec2 p = Input::PointerPosition();
        Graphic* g = Raycast(p);
        Object* hit = g ? g->ObjectPtr() : nullptr;
        PointerEvent e;
        e.position = p;
        e.hit = Ref<Object>(hit);
        e.canvas = hit ? RootCanvasOf(*hit) : nullptr;
        e.scroll = wheel;
        // The mouse shares pointer id 0 with the first touch, so hover carries over between moving
        // and pressing.
        UpdateHover(s.pointers[0], hit, e);
        if (wheel != 0.0f && hit)
            Send<ScrollHandler>(Ref<Object>(FindHandler<ScrollHandler>(hit)),
                                [&](ScrollHandler& h) { h.OnScroll(e); });
    }

    // Pointers with nothing left to track are forgotten.
    std::erase_if(s.pointers, [&](auto& kv) {
        auto& st = kv.second;
        bool live = std::any_of(touches.begin(), touches.end(),
                                [&](const Touch& t) { return t.fingerId == kv.first && !t.ended; });
        // An entry stays while its finger is down, while it hovers something or while it is
        // pressed, so that the matching exit or up event can still be sent.
        return !live && !st.hover && !st.pressed;
    });
}

// Drops all state without sending up, exit or deselect events, and puts the drag threshold back to
// 10.
void EventSystem::Reset() { S() = EventState{}; }

// Uses the root canvas if there is one, then the main camera; with neither, screen pixels are
// taken as world units.
glm::vec2 ScreenToLocal(const Object& object, glm::vec2 screen) {
    glm::vec2 world = screen;
    if (const Canvas* root = RootCanvasOf(object))
        world = root->ScreenToWorld(screen);
    else if (Camera* cam = Camera::Main())
        world = cam->ScreenToWorld(screen);
    return object.InverseTransformPoint(world);
}

std::vector<glm::vec2> RectScreenQuad(const Object& object) {
    glm::vec2 lo = object.RectMin(), hi = object.RectMax();
    // The corners run around the rectangle in order, as InsideQuad needs. Each is transformed on
    // its own, so a rotated object gives a rotated quad and not its bounding box.
    std::vector<glm::vec2> q{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    const Canvas* root = RootCanvasOf(object);
    Camera* cam = root ? nullptr : Camera::Main();
    for (auto& p : q) {
        glm::vec2 w = object.TransformPoint(p);
        p = root ? root->WorldToScreen(w) : cam ? cam->WorldToScreen(w) : w;
    }
    return q;
}

} // namespace eng
