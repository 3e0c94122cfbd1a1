#pragma once
// Object pools.
//
// Named pools of template instances, process-wide: a pool has a group object, under which its
// idle instances wait hidden and to which a spawn without a parent returns its object. Pools
// reset nothing: a despawned object keeps all its fields and components and stays a valid
// object (handles to it still test as present); a re-spawn only re-parents it, restores the
// template's rotation, places it and shows it. Instances are made hidden: their components'
// creation hooks run once, at instantiation, and their enable hooks at each spawn, once placed.
//
// Idle instances are reused last-in first-out, so an object despawned and spawned again within
// one call is the same object. Re-use order changes game results: keep it.
#include "engine/scene/object.h"
#include "engine/time/timer.h"

#include <algorithm>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct DespawnOptions {
    bool killTweens = false;     // end the tweens that target the object (without completion)
    bool reparentToGroup = true; // move it back under the pool's group
};

class Pool {
public:
    Pool(std::string name, Object& group);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& Name() const { return name_; }
    Object* Group() const { return group_.Get(); }

    // Makes idle instances until `count` of this template are idle or out.
    void Preload(std::string_view templateName, int count);
    // An idle instance of the template (or a new one), under `parent` or else under the group, at
    // `localPosition`, shown. A missing template is an error: null.
    Object* Spawn(std::string_view templateName, Object* parent = nullptr,
                  glm::vec3 localPosition = glm::vec3(0.0f));
    Object* Spawn(std::string_view templateName, glm::vec3 localPosition) {
        return Spawn(templateName, nullptr, localPosition);
    }
    // Hides the object and keeps it for re-use. Not spawned from this pool (or already back):
    // nothing happens, false. With a delay, a timer does it later, and only if the object has not
    // been despawned and spawned again meanwhile.
    bool Despawn(Object* object, float delay = 0.0f, DespawnOptions options = {});
    bool IsSpawned(const Object* object) const;
    std::size_t SpawnedCount() const;
    std::size_t IdleCount(std::string_view templateName) const;
    std::size_t InstanceCount() const; // idle and spawned, alive

private:
    struct Instance {
        Ref<Object> object;
        std::string templateName;
        glm::vec3 euler{0.0f};    // the template's rotation
        std::uint64_t spawns = 0; // how often it was handed out
        bool spawned = false;
    };
    Instance* Track(const Object* object) const;
    void Prune() const;
    Object* Make(std::string_view templateName);
    void DespawnNow(Instance& inst, const DespawnOptions& options);

    std::string name_;
    Ref<Object> group_;
    mutable std::unordered_map<InstanceId, Instance> instances_;
    mutable std::map<std::string, std::vector<Ref<Object>>, std::less<>> idle_; // per template, LIFO
    std::shared_ptr<bool> token_; // lets a pending delayed despawn know the pool is gone
};

// The process-wide registry of named pools; ResetAll empties it.
class Pools {
public:
    // A new pool (replacing one of the same name).
    static Pool& Create(std::string name, Object& group);
    static Pool* Find(std::string_view name);
    // Like Find, but a missing pool (or one whose group is gone) is reported as an error.
    static Pool* Require(std::string_view name);
    static void Remove(std::string_view name);
    // The pool that spawned this object, if it is out.
    static Pool* Owner(const Object* object);
    static bool IsSpawned(const Object* object) { return Owner(object) != nullptr; }
    static bool Despawn(Object* object, float delay = 0.0f, DespawnOptions options = {});
    static void Reset();
};

// A plain pool for things that are not scene objects. Get hands out the most recently released
// item first (last in, first out), else a new one from the factory; the pool owns every item.
template <class T> class ObjectPool {
public:
    explicit ObjectPool(
        std::function<std::unique_ptr<T>()> make = [] { return std::make_unique<T>(); },
        std::function<void(T&)> onGet = {}, std::function<void(T&)> onRelease = {})
        : make_(std::move(make))
        , onGet_(std::move(onGet))
        , onRelease_(std::move(onRelease)) {}

    T* Get() {
        T* item;
        if (!free_.empty()) {
            item = free_.back();
            free_.pop_back();
        } else {
            all_.push_back(make_());
            item = all_.back().get();
        }
        if (onGet_) onGet_(*item);
        return item;
    }
    // Returns false (and does nothing) for an item that is not out.
    bool Release(T* item) {
        if (!item || IsFree(item) || !Owns(item)) return false;
        if (onRelease_) onRelease_(*item);
        free_.push_back(item);
        return true;
    }
    void Preload(std::size_t count) {
        while (all_.size() < count) {
            all_.push_back(make_());
            free_.push_back(all_.back().get());
        }
    }
    std::size_t CountAll() const { return all_.size(); }
    std::size_t CountFree() const { return free_.size(); }
    std::size_t CountOut() const { return all_.size() - free_.size(); }

private:
    bool IsFree(const T* item) const { return std::find(free_.begin(), free_.end(), item) != free_.end(); }
    bool Owns(const T* item) const {
        for (auto& p : all_)
            if (p.get() == item) return true;
        return false;
    }
    std::function<std::unique_ptr<T>()> make_;
    std::function<void(T&)> onGet_, onRelease_;
    std::vector<std::unique_ptr<T>> all_;
    std::vector<T*> free_;
};

} // namespace eng
