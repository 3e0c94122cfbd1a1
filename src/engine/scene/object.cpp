/*
 * Keeps the object tree, derives transforms from it, and runs component hooks as objects are
 * shown, hidden, moved and destroyed. An object in the tree is owned by one list, its parent's
 * children_ or the roots in State(), and parent_ is only a back pointer. Destroyed objects and
 * removed components are marked dead at once but parked in State(), so raw pointers further up the
 * call stack stay valid. Hooks may change the tree in mid-walk, so loops that run them go by index
 * or over a snapshot.
 */
#include "engine/scene/object.h"

#include "engine/scene/world_state.h"
#include "engine/time/routine.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace eng {

using detail::State;

namespace {

// Hands ownership to the caller and keeps the order of the rest. Null means the list does not hold
// the object, and callers then leave the tree alone.
std::unique_ptr<Object> TakeFrom(std::vector<std::unique_ptr<Object>>& list, const Object* o) {
    auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}

// Parents come before their descendants. Callers walk this copy, so hooks can add or move children
// without upsetting the loop.
void CollectTree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (std::size_t i = 0; i < o->ChildCount(); ++i)
        CollectTree(o->Child(i), out);
}

float Radians(float degrees) { return degrees * 3.14159265358979f / 180.0f; }

} // namespace

Object::Object(std::string name)
    : name_(std::move(name)) {
    // Components draw from the same counter in AttachComponent, so serials order objects and
    // components together.
    serial_ = ++State().serial;
}

Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent) {
    auto* raw = new Object(std::move(name));
    std::unique_ptr<Object> owned(raw);
    // A dead parent counts as none, so the new object becomes a root.
    if (parent && parent->IsAlive()) {
        raw->parent_ = parent;
        // Copied directly, without RefreshActive: there are no components yet whose hooks would
        // need to run.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        raw->scene_ = detail::SceneForNewRoot();
        State().roots.push_back(std::move(owned));
    }
    return raw;
}

// Reaches components that activation has not created yet, whether or not their objects are active.
// The size is read again on each pass, so components added by a hook are covered too.
void detail::Lifecycle::CreateHidden(Object& root) {
    std::vector<Object*> tree;
    CollectTree(&root, tree);
    for (Object* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->IsAlive() && !c->created_) CreateAndEnable(c);
        }
}

Object* Object::Instantiate(std::string_view templateName, Object* parent) {
    auto& templates = State().templates;
    auto it = templates.find(templateName);
    if (it == templates.end()) {
        World::ReportException(std::string("missing template \"") + std::string(templateName) + "\"");
        return nullptr;
    }
    World::ConstructionScope scope;
    Object* root = Create(std::string(templateName), parent);
    auto builder = it->second; // the builder may register templates itself
    detail::Guarded(templateName, [&] { builder(*root); });
    return root;
}

void Object::Destroy(Object* o) {
    // The destroying_ test stops a hook from destroying the same object, or one below it, a second
    // time.
    if (!o || !o->IsAlive() || o->destroying_) return;
    std::vector<Object*> tree;
    // The whole tree is flagged before the first hook runs. RefreshActive then computes false for
    // each of these objects, so a hook cannot show one again.
    CollectTree(o, tree);
    for (Object* t : tree)
        t->destroying_ = true;
    // Disable hooks for what was showing, then destroy hooks, then the handles die.
    for (Object* t : tree) {
        if (!t->activeInHierarchy_) continue;
        t->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < t->components_.size(); ++i) {
            Component* c = t->components_[i].get();
            if (c->enabledCalled_) {
                // Cleared before the call, so a hook that disables its own component does not run
                // OnDisable twice.
                c->enabledCalled_ = false;
                detail::Guarded("OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    // A separate pass, so that OnDestroyed runs when the whole tree has been disabled but its
    // handles still work. Components that were never created get no OnDestroyed.
    for (Object* t : tree)
        for (std::size_t i = 0; i < t->components_.size(); ++i) {
            Component* c = t->components_[i].get();
            if (c->created_ && c->IsAlive()) detail::Guarded("OnDestroyed", [c] { c->OnDestroyed(); });
        }
    for (Object* t : tree) {
        StopRoutines(*t);
        for (auto& c : t->components_) {
            if (!c->IsAlive()) continue;
            detail::Lifecycle::Unregister(c.get());
            c->MarkDead();
        }
        t->MarkDead();
    }
    auto& st = State();
    // Only the top object moves; its descendants stay owned through children_ and go with it.
    // parent_ is read here, after the hooks, because they may have re-parented the object.
    auto owned = o->parent_ ? TakeFrom(o->parent_->children_, o) : TakeFrom(st.roots, o);
    if (owned) st.graveyard.push_back(std::move(owned));
}

void Object::DontDestroyOnLoad() {
    Object* root = this;
    while (root->parent_)
        root = root->parent_;
    root->scene_ = kKeptScene;
}

// Only a root's scene_ counts. The value in a child may be out of date, so it must not be read
// directly.
SceneId Object::Scene() const {
    const Object* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->scene_;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_ || !IsAlive()) return;
    // Refuses a parent inside this object's own subtree, which would close a loop and make every
    // walk up parent_ endless.
    if (parent && (parent == this || parent->IsChildOf(this))) return;
    // All four values depend on the old parent chain, so they must be read before parent_ changes.
    glm::vec3 world = Position();
    glm::vec2 worldScale = LossyScale();
    float worldRotation = WorldRotation();
    SceneId scene = Scene();
    auto& st = State();
    auto owned = parent_ ? TakeFrom(parent_->children_, this) : TakeFrom(st.roots, this);
    if (!owned) return;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        // A child that becomes a root stays in the scene of its former root.
        scene_ = scene;
        st.roots.push_back(std::move(owned));
    }
    // Local values are worked out against the new parent: a world rotation of 90 under a parent at
    // 30 stores 60, and a world scale of 2 under 4 stores 0.5. A parent scale of 0 cannot be
    // divided out, so that axis keeps its local scale.
    if (keepWorld) {
        glm::vec2 parentScale = parent ? parent->LossyScale() : glm::vec2(1.0f);
        float parentRotation = parent ? parent->WorldRotation() : 0.0f;
        scale_.x = parentScale.x != 0.0f ? worldScale.x / parentScale.x : scale_.x;
        scale_.y = parentScale.y != 0.0f ? worldScale.y / parentScale.y : scale_.y;
        euler_.z = worldRotation - parentRotation;
        SetPosition(world);
    }
    // Comes last because it can run hooks, which must see the finished move. A root counts as
    // having an active parent.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

// Takes the first live child that matches each part and never backs up: if the first "a" has no
// "b", "a/b" gives null even when a second "a" has one. An empty path also gives null.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& child : at->children_)
            if (child->IsAlive() && child->name_ == part) {
                next = child.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

// Still returns null after reporting, so callers must check the result.
Object* Object::Require(std::string_view path) const {
    Object* found = Find(path);
    if (!found) World::ReportException("missing child \"" + std::string(path) + "\" under \"" + name_ + "\"");
    return found;
}

// Does not test this object itself. A match deep under the first child wins over a direct second
// child, and dead children are skipped with their subtrees.
Object* Object::FindDeep(std::string_view name) const {
    for (auto& child : children_) {
        if (!child->IsAlive()) continue;
        if (child->name_ == name) return child.get();
        if (Object* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

int Object::SiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : State().roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : State().roots;
    auto owned = TakeFrom(list, this);
    if (!owned) return;
    // Clamped after removal, so the index refers to the list without this object. Moving A to 1 in
    // A, B, C gives B, A, C; an index of 7 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : State().roots.size()));
}

// Strict: an object is not a child of itself, which is why SetParent tests that case separately.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// Under a hidden parent this only records the choice; RefreshActive finds no change, and the flag
// takes effect when the parent is shown.
void Object::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroying_;
    // Children depend on this object only through this value, so if it is unchanged the whole
    // subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        bool deferred = State().constructionDepth > 0;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->IsAlive()) continue;
            if (deferred && !c->created_) continue; // the scope's end runs it
            detail::Lifecycle::CreateAndEnable(c);
            // The nested call has already passed the hidden state to the children, so they need no
            // further visit here.
            if (!activeInHierarchy_) return; // a hook hid us again
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->enabledCalled_ && c->IsAlive()) {
                c->enabledCalled_ = false;
                detail::Guarded("OnDisable", [c] { c->OnDisable(); });
            }
        }
        StopRoutines(*this);
    }
    // Passes the current field and not `now`, since a hook above may have changed it.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActive(activeInHierarchy_);
}

void Object::AttachComponent(std::unique_ptr<Component> component, std::type_index type) {
    Component* c = component.get();
    c->object_ = this;
    c->type_ = type;
    c->serial_ = ++State().serial;
    components_.push_back(std::move(component));
    detail::Lifecycle::Register(c);
    // Inside a construction scope, creation waits even on an active object, so hooks do not meet a
    // half-built one. Outside it, an inactive object's component waits for RefreshActive.
    if (State().constructionDepth > 0)
        State().pendingCreated.push_back(c);
    else if (activeInHierarchy_)
        detail::Lifecycle::CreateAndEnable(c);
}

void Object::RemoveComponent(Component* component) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == component; });
    if (it == components_.end() || !component->IsAlive()) return;
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        detail::Guarded("OnDisable", [component] { component->OnDisable(); });
    }
    if (component->created_) detail::Guarded("OnDestroyed", [component] { component->OnDestroyed(); });
    detail::Lifecycle::Unregister(component);
    component->MarkDead();
    // Searched again because the hooks may have added or removed components, which invalidates the
    // earlier iterator.
    it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == component; });
    if (it == components_.end()) return;
    // Parked, not freed: the component may be the caller, with its own method still running.
    State().deadComponents.push_back(std::move(*it));
    components_.erase(it);
}

// --- transform -------------------------------------------------------------------------------

glm::vec2 Object::ParentRectReference() const {
    // Finds the point in the parent's local space from which anchoredPosition is measured. With a
    // 200 by 100 parent, pivot 0.5 and both anchors at (1, 1), it is (-100, -50) + (200, 100) =
    // (100, 50), the top-right corner.
    if (!rect_ || !parent_ || !parent_->rect_) return {0.0f, 0.0f};
    glm::vec2 size = parent_->RectSize();
    glm::vec2 anchor = rect_->anchorMin + (rect_->anchorMax - rect_->anchorMin) * rect_->pivot;
    return parent_->RectMin() + size * anchor;
}

glm::vec3 Object::LocalPosition() const {
    if (!rect_) return position_;
    glm::vec2 xy = ParentRectReference() + rect_->anchoredPosition;
    // With a rectangle, x and y are derived on each call and so follow the parent's size; only z
    // still comes from position_.
    return {xy.x, xy.y, position_.z};
}

void Object::SetLocalPosition(glm::vec3 p) {
    position_ = p;
    if (rect_) rect_->anchoredPosition = glm::vec2(p.x, p.y) - ParentRectReference();
}

glm::mat3 Object::LocalMatrix() const {
    glm::vec3 p = LocalPosition();
    float angle = Radians(euler_.z);
    float c = std::cos(angle), s = std::sin(angle);
    // A turn about y becomes a factor on the x axis: 60 degrees halves the width and 180 gives -1,
    // a mirror.
    float sx = scale_.x * std::cos(Radians(euler_.y));
    float sy = scale_.y;
    glm::mat3 m(1.0f);
    m[0] = {c * sx, s * sx, 0.0f};
    m[1] = {-s * sy, c * sy, 0.0f};
    m[2] = {p.x, p.y, 1.0f};
    return m;
}

glm::mat3 Object::WorldMatrix() const {
    glm::mat3 m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the innermost transform
    // first.
    for (const Object* p = parent_; p; p = p->parent_)
        m = p->LocalMatrix() * m;
    return m;
}

glm::vec3 Object::Position() const {
    glm::mat3 m = WorldMatrix();
    return {m[2].x, m[2].y, WorldZ()};
}

void Object::SetPosition(glm::vec3 world) {
    float parentZ = parent_ ? parent_->WorldZ() : 0.0f;
    glm::vec2 local =
        parent_ ? parent_->InverseTransformPoint({world.x, world.y}) : glm::vec2(world.x, world.y);
    // Depth is a plain sum that scale does not touch: world z 5 under a parent at 3 stores 2.
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float Object::WorldZ() const {
    float z = 0.0f;
    for (const Object* o = this; o; o = o->parent_)
        z += o->position_.z;
    return z;
}

// Multiplies axis by axis and ignores rotation, so under a turned, unevenly scaled parent it can
// differ from the scale in WorldMatrix().
glm::vec2 Object::LossyScale() const {
    glm::vec2 s(1.0f);
    for (const Object* o = this; o; o = o->parent_)
        s *= glm::vec2(o->scale_.x * std::cos(Radians(o->euler_.y)), o->scale_.y);
    return s;
}

// Not wrapped to a full turn: 270 under 180 gives 450.
float Object::WorldRotation() const {
    float r = 0.0f;
    for (const Object* o = this; o; o = o->parent_)
        r += o->euler_.z;
    return r;
}

glm::vec2 Object::TransformPoint(glm::vec2 local) const {
    glm::vec3 w = WorldMatrix() * glm::vec3(local, 1.0f);
    return {w.x, w.y};
}

glm::vec2 Object::InverseTransformPoint(glm::vec2 world) const {
    glm::mat3 m = WorldMatrix();
    float det = glm::determinant(m);
    // A zero scale anywhere in the chain flattens the matrix, which then has no inverse; the local
    // origin is returned instead.
    if (det == 0.0f) return {0.0f, 0.0f};
    glm::vec3 l = glm::inverse(m) * glm::vec3(world, 1.0f);
    return {l.x, l.y};
}

RectTransform& Object::Rect() {
    if (!rect_) {
        glm::vec3 p = position_;
        rect_ = std::make_unique<RectTransform>();
        // Turns the old position into an anchoredPosition, so that adding a rectangle does not
        // move the object.
        SetLocalPosition(p);
    }
    return *rect_;
}

glm::vec2 Object::RectSize() const {
    if (!rect_) return {0.0f, 0.0f};
    glm::vec2 parentSize = parent_ ? parent_->RectSize() : glm::vec2(0.0f);
    // Anchors that coincide leave sizeDelta as the size. Anchors from 0 to 1 stretch with the
    // parent: width 200 and a sizeDelta of -20 give 180.
    return parentSize * (rect_->anchorMax - rect_->anchorMin) + rect_->sizeDelta;
}

void Object::SetRectSize(glm::vec2 size) {
    RectTransform& r = Rect();
    glm::vec2 parentSize = parent_ ? parent_->RectSize() : glm::vec2(0.0f);
    r.sizeDelta = size - parentSize * (r.anchorMax - r.anchorMin);
}

glm::vec2 Object::RectMin() const { return -RectSize() * (rect_ ? rect_->pivot : glm::vec2(0.5f)); }

// --- component -------------------------------------------------------------------------------

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || !IsAlive()) return;
    enabled_ = enabled;
    // On a hidden object only the flag changes, and no hook runs.
    if (!object_ || !object_->ActiveInHierarchy()) return;
    if (enabled) {
        // A component not yet created, such as one waiting for a construction scope to end, is
        // left to that later step.
        if (created_) detail::Lifecycle::CreateAndEnable(this);
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        detail::Guarded("OnDisable", [this] { OnDisable(); });
    }
}

} // namespace eng
