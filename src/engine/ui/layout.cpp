/*
 * Lays out UI subtrees in two passes: fitters resize objects from the leaves up, then groups place
 * their children from the root down. Measuring and placing share the same member filter, child
 * sizes and column count, so both work from the same figures. The component hooks start a pass
 * only where IsLayoutRoot holds, which leaves nested groups to the pass of an ancestor.
 */
#include "engine/ui/layout.h"

#include "engine/render/label.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

glm::vec2 AlignFraction(Align a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f}; // x from left, y from top
}

bool TakesPart(const Object& child) {
    if (!child.ActiveSelf() || !child.IsAlive()) return false;
    // A disabled LayoutElement counts as absent, so its ignoreLayout has no effect.
    auto* e = child.Get<LayoutElement>();
    return !(e && e->IsActiveAndEnabled() && e->ignoreLayout);
}

glm::vec2 ChildSize(const Object& child) {
    glm::vec2 size = child.RectSize();
    if (auto* e = child.Get<LayoutElement>(); e && e->IsActiveAndEnabled()) {
        // The axes are independent: a preferred width can go with the rectangle's own height.
        if (e->preferredSize.x >= 0.0f) size.x = e->preferredSize.x;
        if (e->preferredSize.y >= 0.0f) size.y = e->preferredSize.y;
    }
    return size;
}

std::vector<Object*> Members(const Object& o) {
    std::vector<Object*> out;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (TakesPart(*o.Child(i))) out.push_back(o.Child(i));
    return out;
}

// Places a child by its top-left corner, measured from the parent's top-left, y downwards.
void Place(Object& child, float x, float y, glm::vec2 size) {
    RectTransform& r = child.Rect();
    // With both anchors on one point, sizeDelta is the full size rather than a difference from the
    // parent's.
    r.anchorMin = r.anchorMax = {0.0f, 1.0f};
    r.sizeDelta = size;
    // Moves from the corner to the pivot and flips y: a 100 x 40 child at (10, 20) with a centred
    // pivot gets (60, -40).
    r.anchoredPosition = {x + r.pivot.x * size.x, -(y + (1.0f - r.pivot.y) * size.y)};
}

int GridColumns(const LayoutGroup& g, float width, std::size_t n) {
    if (g.columns > 0) return g.columns;
    float avail = width - g.padding.left - g.padding.right;
    // One spacing is added because n columns have n - 1 gaps: width 320, cells of 100 and spacing
    // 10 give 330 / 110 = 3.
    int fit = static_cast<int>(std::floor((avail + g.spacing.x) / (g.cellSize.x + g.spacing.x)));
    // At least 1, since callers divide by the result.
    return std::max(1, std::min(fit, static_cast<int>(std::max<std::size_t>(n, 1))));
}

bool DrivenByParent(const Object& o) {
    const Object* p = o.Parent();
    if (!p) return false;
    auto* g = p->Get<LayoutGroup>();
    return g && g->IsActiveAndEnabled() && TakesPart(o);
}

void FitTree(Object& o) {
    // Children go first because a fitter measures their rectangles.
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i)->ActiveSelf()) FitTree(*o.Child(i));
    if (auto* f = o.Get<ContentSizeFitter>(); f && f->IsActiveAndEnabled()) f->Fit();
}

void ArrangeTree(Object& o) {
    // The group goes before its children because Arrange may resize them, and their own groups
    // then read the new size.
    if (auto* g = o.Get<LayoutGroup>(); g && g->IsActiveAndEnabled()) g->Arrange();
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i)->ActiveSelf()) ArrangeTree(*o.Child(i));
}

// Layout of a subtree is done once, from its topmost driven object.
bool IsLayoutRoot(const Object& o) {
    return !DrivenByParent(o) && !(o.Parent() && o.Parent()->Get<ContentSizeFitter>());
}

} // namespace

glm::vec2 LayoutGroup::PreferredSize() const {
    auto members = Members(GetObject());
    glm::vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    if (members.empty()) return pad;
    if (kind == LayoutKind::Grid) {
        int cols = GridColumns(*this, GetObject().RectSize().x, members.size());
        // A fixed column count may exceed the members; unused columns add no width.
        int used = std::min(cols, static_cast<int>(members.size()));
        // Rounds up: 7 members in 3 columns give 9 / 3 = 3 rows.
        int rows = static_cast<int>((members.size() + cols - 1) / cols);
        return pad + glm::vec2(used * cellSize.x + (used - 1) * spacing.x,
                               rows * cellSize.y + (rows - 1) * spacing.y);
    }
    int main = kind == LayoutKind::Vertical ? 1 : 0, cross = 1 - main;
    glm::vec2 size{0.0f};
    for (Object* c : members) {
        glm::vec2 s = ChildSize(*c);
        size[main] += s[main];
        size[cross] = std::max(size[cross], s[cross]);
    }
    size[main] += spacing[main] * static_cast<float>(members.size() - 1);
    return pad + size;
}

void LayoutGroup::Arrange() {
    Object& o = GetObject();
    auto members = Members(o);
    if (members.empty()) return;
    glm::vec2 avail = o.RectSize() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 need = PreferredSize() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 align = AlignFraction(childAlignment);
    // The leftover space is shared out by alignment: 300 available and 200 needed, centred, shifts
    // by 50. When the children need more than there is, the shift is negative and centred content
    // overflows both sides equally.
    glm::vec2 origin{padding.left + (avail.x - need.x) * align.x, padding.top + (avail.y - need.y) * align.y};

    if (kind == LayoutKind::Grid) {
        int cols = GridColumns(*this, o.RectSize().x, members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            int r = static_cast<int>(i) / cols, c = static_cast<int>(i) % cols;
            Place(*members[i], origin.x + c * (cellSize.x + spacing.x),
                  origin.y + r * (cellSize.y + spacing.y), cellSize);
        }
        return;
    }
    int main = kind == LayoutKind::Vertical ? 1 : 0, cross = 1 - main;
    bool stretch = cross == 0 ? controlChildWidth : controlChildHeight;
    float at = origin[main];
    for (Object* c : members) {
        glm::vec2 s = ChildSize(*c);
        // A stretched child leaves no leftover, so alignment has no effect on this axis.
        if (stretch) s[cross] = avail[cross];
        glm::vec2 pos;
        pos[main] = at;
        // Aligns by the child's own size, not the group's largest, so origin is used on the main
        // axis alone.
        pos[cross] = padding.left * (cross == 0) + padding.top * (cross == 1) +
                     (avail[cross] - s[cross]) * align[cross];
        Place(*c, pos.x, pos.y, s);
        at += s[main] + spacing[main];
    }
}

void LayoutGroup::OnLateUpdate() {
    if (IsLayoutRoot(GetObject())) LayoutNow(GetObject());
}
void LayoutGroup::OnEnable() {
    if (IsLayoutRoot(GetObject())) LayoutNow(GetObject());
}

void ContentSizeFitter::Fit() {
    Object& o = GetObject();
    glm::vec2 want = o.RectSize();
    glm::vec2 preferred = want;
    // An enabled group wins over a label; with neither, the size stays as it is.
    if (auto* g = o.Get<LayoutGroup>(); g && g->IsActiveAndEnabled())
        preferred = g->PreferredSize();
    else if (auto* l = o.Get<Label>())
        preferred = l->PreferredSize();
    if (horizontal == FitMode::Preferred) want.x = preferred.x;
    if (vertical == FitMode::Preferred) want.y = preferred.y;
    if (want != o.RectSize()) o.SetRectSize(want);
}

void ContentSizeFitter::OnLateUpdate() {
    Object& o = GetObject();
    // With a group on the same object, the group's hook starts the pass, and that pass calls Fit
    // here.
    if (!o.Get<LayoutGroup>() && IsLayoutRoot(o)) LayoutNow(o);
}

void LayoutNow(Object& root) {
    FitTree(root);
    ArrangeTree(root);
}

} // namespace eng
