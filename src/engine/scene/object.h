#pragma once
// Objects in a tree, each with a transform and components. Depth is local z summed down the
// tree, smaller is nearer. Rotation about z turns in the plane; a turn about y narrows and
// mirrors (180 degrees is a mirror); a turn about x only orients 3D particles, so it is ignored.
#include "engine/scene/lifetime.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class Component;
class Object;
namespace detail {
struct Lifecycle;
}

// Layout of a UI object inside its parent's rectangle (canvas units).
struct RectTransform {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

// The scene an object belongs to; 0 is the kept set that survives scene loads.
using SceneId = std::uint32_t;
inline constexpr SceneId kKeptScene = 0;

class Object final : public Lifetime {
public:
    // Creates an object under `parent`, or as a root of the active (or loading) scene.
    static Object* Create(std::string name, Object* parent = nullptr);
    // Builds an object from a registered template; a missing template is an error (returns null).
    static Object* Instantiate(std::string_view templateName, Object* parent = nullptr);
    // Destroys now: hooks run, handles test as none; memory is released at the end of the frame.
    static void Destroy(Object* object);
    void Destroy() { Destroy(this); }
    // Moves a root object (or the root of this one) into the kept set.
    void DontDestroyOnLoad();

    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    SceneId Scene() const;
    bool IsDestroyed() const { return !IsAlive(); }

    // --- hierarchy -------------------------------------------------------------------------
    Object* Parent() const { return parent_; }
    // Re-parenting keeps LOCAL values unless keepWorld is set.
    void SetParent(Object* parent, bool keepWorld = false);
    std::size_t ChildCount() const { return children_.size(); }
    Object* Child(std::size_t index) const { return children_[index].get(); }
    // A direct child by name, or a path "a/b/c"; null when absent.
    Object* Find(std::string_view path) const;
    // Like Find, but a missing child is reported as an error.
    Object* Require(std::string_view path) const;
    // Depth-first search of the whole subtree by name.
    Object* FindDeep(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Object* ancestor) const;

    // --- activity --------------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- components ------------------------------------------------------------------------
    template <class T, class... Args> T* Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned), typeid(T));
        return raw;
    }
    template <class T> T* Get() const;
    template <class T> T* GetInChildren(bool includeInactive = false) const;
    template <class T> T* GetInParent() const;
    template <class T> void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t i) const { return components_[i].get(); }
    void RemoveComponent(Component* component);

    // --- transform (local) -----------------------------------------------------------------
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(glm::vec3 p);
    void SetLocalPosition(float x, float y) { SetLocalPosition({x, y, LocalPosition().z}); }
    glm::vec3 LocalScale() const { return scale_; }
    void SetLocalScale(glm::vec3 s) { scale_ = s; }
    void SetLocalScale(float uniform) { scale_ = {uniform, uniform, uniform}; }
    // Degrees about x, y and z.
    glm::vec3 LocalEuler() const { return euler_; }
    void SetLocalEuler(glm::vec3 degrees) { euler_ = degrees; }

    // --- transform (world) -----------------------------------------------------------------
    glm::mat3 LocalMatrix() const;
    glm::mat3 WorldMatrix() const;
    glm::vec3 Position() const;        // world x, y and summed z
    void SetPosition(glm::vec3 world); // keeps the parent, changes the local position
    void SetPosition(float x, float y) { SetPosition({x, y, Position().z}); }
    float WorldZ() const;
    glm::vec2 LossyScale() const;
    float WorldRotation() const; // degrees in the plane
    glm::vec2 TransformPoint(glm::vec2 local) const;
    glm::vec2 InverseTransformPoint(glm::vec2 world) const;

    // --- UI rectangle ------------------------------------------------------------------------
    bool HasRect() const { return rect_ != nullptr; }
    RectTransform& Rect(); // adds a rectangle on first use
    const RectTransform* RectOrNull() const { return rect_.get(); }
    glm::vec2 RectSize() const;       // size in local units (0 without a rectangle)
    void SetRectSize(glm::vec2 size); // changes sizeDelta so that RectSize() == size
    // Corners of the rectangle in this object's local space (pivot at the origin).
    glm::vec2 RectMin() const;
    glm::vec2 RectMax() const { return RectMin() + RectSize(); }

    // Creation order, for stable tie-breaks.
    std::uint64_t Serial() const { return serial_; }

private:
    friend class World;
    friend class Component;
    friend struct detail::Lifecycle;
    explicit Object(std::string name);
    void AttachComponent(std::unique_ptr<Component> component, std::type_index type);
    void RefreshActive(bool parentActive);
    glm::vec2 ParentRectReference() const;

    std::string name_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<RectTransform> rect_;
    glm::vec3 position_{0.0f};
    glm::vec3 scale_{1.0f};
    glm::vec3 euler_{0.0f};
    SceneId scene_ = kKeptScene;
    std::uint64_t serial_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

// Behaviour attached to an object. Hooks run in this order: OnCreated (inside Add or Instantiate,
// or at first activation of an object that starts hidden), OnEnable, OnStart (once, later, before
// the first frame it is active in), then each frame OnFixedUpdate*, OnUpdate, OnLateUpdate.
class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    Object& GetObject() const { return *object_; }
    Object* ObjectPtr() const { return object_; }
    const std::string& Name() const { return object_->Name(); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const {
        return enabled_ && object_ && object_->ActiveInHierarchy() && IsAlive();
    }
    bool HasStarted() const { return started_; }
    template <class T> T* Get() const { return object_->Get<T>(); }

    // Lower values update earlier in a frame; equal values go in creation order.
    virtual int UpdateOrder() const { return 0; }

protected:
    friend class Object;
    friend class World;
    friend struct detail::Lifecycle;
    virtual void OnCreated() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroyed() {}
    virtual void OnFocus(bool focused) {}
    virtual void OnPause(bool paused) {}
    virtual void OnQuit() {}

private:
    Object* object_ = nullptr;
    std::type_index type_ = typeid(void);
    std::uint64_t serial_ = 0;
    int order_ = 0;
    bool listed_ = false;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

template <class T> T* Object::Get() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
}
template <class T> T* Object::GetInChildren(bool includeInactive) const {
    if (auto* t = Get<T>()) return t;
    for (auto& child : children_)
        if (includeInactive || child->activeSelf_)
            if (auto* t = child->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T> T* Object::GetInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->Get<T>()) return t;
    return nullptr;
}
template <class T> void Object::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    for (auto& child : children_)
        if (includeInactive || child->activeSelf_) child->GetAllInChildren<T>(out, includeInactive);
}

} // namespace eng
