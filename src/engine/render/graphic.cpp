/*
 * Maps objects to screen pixels, tests points against graphics and masks, and gathers the active
 * graphics in draw order. LocalToScreenMatrix picks the camera or the overlay mapping, and the
 * quads built with it serve hit tests and masks alike. CollectGraphics walks the tree with a
 * Collector: Walk handles the world and hands a canvas subtree to WalkCanvas, and the two
 * resulting lists are sorted and joined, world before overlay. The matrices read the camera and
 * Screen size at the call, so both must be up to date.
 */
#include "engine/render/graphic.h"

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/view.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

namespace eng {

// --- view ------------------------------------------------------------------------------------

View CurrentView() {
    View v;
    if (const Camera* cam = Camera::Main()) {
        glm::vec3 p = cam->GetObject().Position();
        v.center = {p.x, p.y};
        v.pixelsPerUnit = cam->PixelsPerUnit();
        v.pixelsPerUnitX = cam->PixelsPerUnitX();
        // Depth of the near plane; Walk leaves out world items whose z is below it.
        v.eyeZ = p.z + cam->nearZ;
    } else {
        static const Camera fallback;
        v.pixelsPerUnit = fallback.PixelsPerUnit();
        v.pixelsPerUnitX = fallback.PixelsPerUnitX();
        v.eyeZ = fallback.nearZ;
    }
    return v;
}

glm::mat3 WorldToScreenMatrix() {
    View v = CurrentView();
    glm::mat3 m(1.0f);
    m[0] = {v.pixelsPerUnitX, 0.0f, 0.0f};
    m[1] = {0.0f, -v.pixelsPerUnit, 0.0f};
    // Moves the camera's centre to the middle of the screen. At 1920x1080, 100 pixels a unit and
    // centre (2, 1) this column is (760, 640), so world (2, 1) lands at (200 + 760, -100 + 640) =
    // (960, 540).
    m[2] = {Screen::Width() * 0.5f - v.center.x * v.pixelsPerUnitX,
            Screen::Height() * 0.5f + v.center.y * v.pixelsPerUnit, 1.0f};
    return m;
}

glm::mat3 OverlayToScreenMatrix() {
    glm::mat3 m(1.0f);
    // One overlay unit is one pixel, counted up from the bottom edge: on a 1080-pixel screen y 0
    // lands at 1080 and y 1080 at 0.
    m[1] = {0.0f, -1.0f, 0.0f};
    m[2] = {0.0f, static_cast<float>(Screen::Height()), 1.0f};
    return m;
}

namespace {
bool IsOverlay(const Canvas* canvas) {
    const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    return root && root->mode == CanvasMode::Overlay;
}
} // namespace

glm::mat3 LocalToScreenMatrix(const Object& object, const Canvas* canvas) {
    glm::mat3 base = IsOverlay(canvas) ? OverlayToScreenMatrix() : WorldToScreenMatrix();
    return base * object.WorldMatrix();
}

namespace {
std::array<glm::vec2, 4> RectQuad(const Object& o, const Canvas* canvas) {
    glm::mat3 m = LocalToScreenMatrix(o, canvas);
    glm::vec2 lo = o.RectMin(), hi = o.RectMax();
    return {Apply(m, lo), Apply(m, {hi.x, lo.y}), Apply(m, hi), Apply(m, {lo.x, hi.y})};
}
bool Masks(const Object& o) {
    const RectMask* mask = o.Get<RectMask>();
    return mask && mask->Enabled() && o.HasRect();
}
} // namespace

void MasksAbove(const Object& object, const Canvas* canvas, std::vector<MaskArea>& out) {
    out.clear();
    for (const Object* o = &object; o; o = o->Parent()) {
        // The walk starts at the object itself, so a mask also clips graphics on its own object.
        if (Masks(*o)) out.push_back({RectQuad(*o, canvas), false});
        // A link applies a mask from elsewhere in the tree; its quad is mapped through this
        // graphic's canvas, not the mask's own.
        if (const MaskLink* link = o->Get<MaskLink>();
            link && link->Enabled() && link->mask && Masks(*link->mask))
            out.push_back({RectQuad(*link->mask, canvas), link->outside});
    }
}

// --- graphic ---------------------------------------------------------------------------------

const Canvas* Graphic::DrawingCanvas() const {
    for (const Object* o = ObjectPtr(); o; o = o->Parent())
        if (const Canvas* c = o->Get<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

glm::mat3 Graphic::LocalToScreen() const { return LocalToScreenMatrix(GetObject(), DrawingCanvas()); }

void Graphic::LocalBounds(glm::vec2& min, glm::vec2& max) const {
    if (GetObject().HasRect()) {
        min = GetObject().RectMin();
        max = GetObject().RectMax();
    } else {
        // A box without size collapses ScreenQuad to a point, which InsideQuad rejects, so such a
        // graphic takes no hits.
        min = max = {0.0f, 0.0f};
    }
}

std::array<glm::vec2, 4> Graphic::ScreenQuad() const {
    glm::vec2 lo, hi;
    LocalBounds(lo, hi);
    glm::mat3 m = LocalToScreen();
    return {Apply(m, lo), Apply(m, {hi.x, lo.y}), Apply(m, hi), Apply(m, {lo.x, hi.y})};
}

namespace {
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Inside a convex quad of either winding (edges included).
bool InsideQuad(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        // The sign tells the side of the edge, and a point with both signs is outside. For the
        // unit square, (0.5, 0.5) gives 0.5 four times; (2, 0.5) gives 0.5 on the first edge and
        // -1 on the second.
        float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        if (c > 1e-4f) pos = true;
        if (c < -1e-4f) neg = true;
    }
    // A collapsed quad gives cross products near zero for far points too, so without this check a
    // graphic scaled to nothing would be hit everywhere.
    bool degenerate = std::abs(Cross(q[1] - q[0], q[3] - q[0])) < 1e-6f;
    return !degenerate && !(pos && neg);
}
} // namespace

bool Graphic::InsideMasks(glm::vec2 screenPoint) const {
    std::vector<MaskArea> masks;
    MasksAbove(GetObject(), DrawingCanvas(), masks);
    // An ordinary mask fails points outside it, a mask kept outside fails points within it. A
    // collapsed mask therefore blocks everything in the first case and nothing in the second.
    for (const MaskArea& m : masks)
        if (InsideQuad(m.quad, screenPoint) == m.outside) return false;
    return true;
}

bool Graphic::HitTest(glm::vec2 screenPoint) const {
    return InsideQuad(ScreenQuad(), screenPoint) && InsideMasks(screenPoint);
}

float Graphic::EffectiveAlpha() const {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The graphic's own color.a is not part of
    // the result.
    float a = 1.0f;
    for (const Object* o = ObjectPtr(); o; o = o->Parent())
        for (std::size_t i = 0; i < o->ComponentCount(); ++i)
            if (auto* g = dynamic_cast<const CanvasGroup*>(o->ComponentAt(i));
                g && g->Enabled() && g->IsAlive())
                a *= std::clamp(g->alpha, 0.0f, 1.0f);
    return a;
}

// --- draw order ------------------------------------------------------------------------------

namespace {

struct Batch {
    int order;
    std::size_t seq;
    std::vector<GraphicEntry> entries;
};

// Sorted as one unit: the graphics of a single object, or a whole world canvas already flattened
// into its final order.
struct WorldItem {
    float z;
    std::size_t seq;
    std::vector<GraphicEntry> entries;
};

struct Collector {
    std::vector<WorldItem> world;
    std::vector<Batch> overlay;
    std::size_t seq = 0;
    float eyeZ = 0.0f;
};

// By sorting order; equal orders keep tree order (seq is unique and rises along the tree).
void SortBatches(std::vector<Batch>& batches) {
    std::sort(batches.begin(), batches.end(),
              [](auto& a, auto& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
}

const Canvas* EnabledCanvas(const Object& o) {
    const Canvas* c = o.Get<Canvas>();
    return c && c->Enabled() ? c : nullptr;
}

void AddGraphics(const Object& o, const Canvas* canvas, std::vector<GraphicEntry>& out) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i)); g && g->IsAlive() && g->Enabled())
            out.push_back({g, canvas});
}

// Inside a canvas: tree order; a nested canvas that overrides sorting opens its own batch.
void WalkCanvas(const Object& o, const Canvas* canvas, std::size_t batch, std::vector<Batch>& batches,
                std::size_t& seq) {
    // The batch is passed as an index because the push_back below can move the vector's elements.
    AddGraphics(o, canvas, batches[batch].entries);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        const Object& child = *o.Child(i);
        if (!child.ActiveInHierarchy() || !child.IsAlive()) continue;
        const Canvas* nested = EnabledCanvas(child);
        if (nested && nested->overrideSorting) {
            // The number is taken before descending, so at equal orders an outer batch stays below
            // the ones nested in it. The list is flat: a batch nested two levels down is sorted
            // against the outermost canvas's batches too.
            batches.push_back({nested->sortingOrder, seq++, {}});
            WalkCanvas(child, nested, batches.size() - 1, batches, seq);
        } else {
            WalkCanvas(child, nested ? nested : canvas, batch, batches, seq);
        }
    }
}

void Walk(const Object& o, Collector& c) {
    if (!o.ActiveInHierarchy() || !o.IsAlive()) return;
    if (Canvas* canvas = const_cast<Canvas*>(EnabledCanvas(o))) {
        canvas->Refresh();
        std::vector<Batch> batches;
        batches.push_back({canvas->sortingOrder, c.seq++, {}});
        WalkCanvas(o, canvas, 0, batches, c.seq);
        if (canvas->mode == CanvasMode::Overlay) {
            // Left unsorted here: CollectGraphics sorts the batches of the overlay canvases
            // together, so a nested batch can land between two other canvases.
            for (auto& b : batches)
                c.overlay.push_back(std::move(b));
            return;
        }
        // A world canvas sorts its batches among themselves and then takes a single depth from its
        // object, so its sorting order does not compete with other world items.
        SortBatches(batches);
        WorldItem item{o.WorldZ(), c.seq++, {}};
        if (item.z < c.eyeZ) return;
        for (auto& b : batches)
            item.entries.insert(item.entries.end(), b.entries.begin(), b.entries.end());
        c.world.push_back(std::move(item));
        return;
    }
    std::vector<GraphicEntry> own;
    AddGraphics(o, nullptr, own);
    if (!own.empty()) {
        float z = o.WorldZ();
        // Children are still visited when this object is too near, as they are checked by their
        // own depth.
        if (z >= c.eyeZ) c.world.push_back({z, c.seq++, std::move(own)});
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Walk(*o.Child(i), c);
}

} // namespace

void CollectGraphics(std::vector<GraphicEntry>& out) {
    out.clear();
    Collector c;
    c.eyeZ = CurrentView().eyeZ;
    for (std::size_t i = 0; i < World::RootCount(); ++i)
        Walk(*World::Root(i), c);
    // Farther first; equal depth keeps tree order, so later siblings draw on top.
    std::sort(c.world.begin(), c.world.end(),
              [](auto& a, auto& b) { return a.z != b.z ? a.z > b.z : a.seq < b.seq; });
    for (auto& item : c.world)
        out.insert(out.end(), item.entries.begin(), item.entries.end());
    SortBatches(c.overlay);
    for (auto& b : c.overlay)
        out.insert(out.end(), b.entries.begin(), b.entries.end());
}

} // namespace eng
