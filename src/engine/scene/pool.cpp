/*
 * Keeps template instances alive between uses and hands them out again, tracking each by object id
 * in instances_ and each waiting one in idle_. Make creates an instance hidden and records it,
 * Spawn takes an idle one or calls Make, and DespawnNow puts it back. The queries and Spawn call
 * Prune first, because an object can be destroyed outside the pool. The Pools functions keep pools
 * by name and find the one an object is out from by asking each in turn.
 */
#include "engine/scene/pool.h"

#include "engine/scene/world.h"
#include "engine/scene/world_state.h"
#include "engine/time/tween.h"

namespace eng {

Pool::Pool(std::string name, Object& group)
    : name_(std::move(name))
    , group_(group)
    , token_(std::make_shared<bool>(true)) {}

Pool::~Pool() = default;

// Const because both maps are mutable, which lets the counting queries call it. Clearing both maps
// together keeps the rule that an idle handle has a record, on which the lookup with at() in Spawn
// relies.
void Pool::Prune() const {
    std::erase_if(instances_, [](const auto& kv) { return !kv.second.object; });
    for (auto& [name, list] : idle_)
        std::erase_if(list, [](const Ref<Object>& r) { return !r; });
}

Pool::Instance* Pool::Track(const Object* object) const {
    if (!object || !object->IsAlive()) return nullptr;
    auto it = instances_.find(object->Id());
    return it == instances_.end() ? nullptr : &it->second;
}

Object* Pool::Make(std::string_view templateName) {
    if (!group_) {
        World::ReportException("pool \"" + name_ + "\" has lost its group object");
        return nullptr;
    }
    // Made hidden, so that what plays on showing (a burst, say) plays where the spawn puts it, not
    // at the group; its creation hooks still run now.
    Object* o = nullptr;
    {
        // Creation hooks of the new components wait until this scope closes. Hiding the object
        // inside it makes the closing scope pass them over, and CreateHidden deals with them
        // afterwards.
        World::ConstructionScope scope;
        o = Object::Instantiate(templateName, group_.Get());
        if (o) o->SetActive(false);
    }
    if (!o) return nullptr; // reported by Instantiate
    detail::Lifecycle::CreateHidden(*o);
    Instance inst;
    inst.object = o;
    inst.templateName = std::string(templateName);
    // Taken before anyone can turn the object, since Spawn puts this rotation back at each use.
    inst.euler = o->LocalEuler();
    instances_[o->Id()] = std::move(inst);
    return o;
}

void Pool::Preload(std::string_view templateName, int count) {
    Prune();
    // Counts instances that are out as well as idle ones: with count 5, two idle and one out, two
    // more are made.
    int have = 0;
    for (auto& [id, inst] : instances_)
        have += inst.templateName == templateName ? 1 : 0;
    for (; have < count; ++have) {
        Object* o = Make(templateName);
        if (!o) return;
        idle_[std::string(templateName)].push_back(o);
    }
}

Object* Pool::Spawn(std::string_view templateName, Object* parent, glm::vec3 localPosition) {
    Prune();
    Object* o = nullptr;
    auto it = idle_.find(templateName);
    if (it != idle_.end() && !it->second.empty()) {
        o = it->second.back().Get();
        it->second.pop_back();
    } else {
        o = Make(templateName);
        if (!o) return nullptr;
    }
    Instance& inst = instances_.at(o->Id());
    Object* home = parent ? parent : group_.Get();
    if (home && o->Parent() != home) o->SetParent(home);
    o->SetLocalEuler(inst.euler);
    o->SetLocalPosition(localPosition);
    // The record is marked and the object placed before it is shown, so an enable hook that asks
    // IsSpawned or calls Despawn sees it as out and in its final place.
    inst.spawned = true;
    ++inst.spawns;
    o->SetActive(true);
    return o;
}

void Pool::DespawnNow(Instance& inst, const DespawnOptions& options) {
    // A copy of the handle, because hooks run by SetActive may destroy the object and a Prune may
    // then erase inst. After the hide only r is used.
    Ref<Object> r = inst.object;
    inst.spawned = false;
    if (options.killTweens) Tween::KillTarget(*r);
    idle_[inst.templateName].push_back(r);
    r->SetActive(false); // hooks may run here; the record is already idle
    if (r && options.reparentToGroup && group_ && r->Parent() != group_.Get()) r->SetParent(group_.Get());
}

bool Pool::Despawn(Object* object, float delay, DespawnOptions options) {
    Instance* inst = Track(object);
    if (!inst || !inst->spawned) return false;
    if (delay <= 0.0f) {
        DespawnNow(*inst, options);
        return true;
    }
    // The timer may outlive the pool, so the callback checks this token before it touches this.
    std::weak_ptr<bool> alive = token_;
    Ref<Object> r(object);
    // If spawn 1 asks for a delayed despawn, is despawned early and goes out again as spawn 2, the
    // timer finds 2 instead of 1 and leaves the object alone.
    auto spawns = inst->spawns;
    TimerOptions timer;
    timer.owner = object; // nothing to do once the object is gone
    Timers::After(
        delay,
        [this, alive, r, spawns, options] {
            if (alive.expired() || !r) return;
            Instance* now = Track(r.Get());
            // Only the spawn that asked: not one that came after a despawn in between.
            if (now && now->spawned && now->spawns == spawns) DespawnNow(*now, options);
        },
        timer);
    // True means scheduled: the object still counts as spawned until the timer fires.
    return true;
}

bool Pool::IsSpawned(const Object* object) const {
    Instance* inst = Track(object);
    return inst && inst->spawned;
}

std::size_t Pool::SpawnedCount() const {
    Prune();
    std::size_t n = 0;
    for (auto& [id, inst] : instances_)
        n += inst.spawned ? 1 : 0;
    return n;
}

std::size_t Pool::IdleCount(std::string_view templateName) const {
    Prune();
    auto it = idle_.find(templateName);
    return it == idle_.end() ? 0 : it->second.size();
}

std::size_t Pool::InstanceCount() const {
    Prune();
    return instances_.size();
}

// --- the registry ----------------------------------------------------------------------------------

namespace {
// The transparent std::less<> allows lookup by string_view without building a string.
std::map<std::string, std::unique_ptr<Pool>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools;
    return pools;
}
} // namespace

Pool& Pools::Create(std::string name, Object& group) {
    // Set once per process and never cleared, because World::ResetAll keeps its reset hooks.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook(&Pools::Reset);
    }
    // The name is copied here and only moved on the next line, where it becomes the key.
    auto pool = std::make_unique<Pool>(name, group);
    auto& slot = Registry()[std::move(name)];
    // Destroys any earlier pool of this name, which expires its token and so cancels its pending
    // delayed despawns.
    slot = std::move(pool);
    return *slot;
}

Pool* Pools::Find(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    return it == reg.end() ? nullptr : it->second.get();
}

Pool* Pools::Require(std::string_view name) {
    Pool* p = Find(name);
    if (!p || !p->Group()) {
        World::ReportException("missing pool \"" + std::string(name) + "\"");
        return nullptr;
    }
    return p;
}

void Pools::Remove(std::string_view name) {
    auto& reg = Registry();
    if (auto it = reg.find(name); it != reg.end()) reg.erase(it);
}

Pool* Pools::Owner(const Object* object) {
    for (auto& [name, pool] : Registry())
        if (pool->IsSpawned(object)) return pool.get();
    return nullptr;
}

// False when no pool has the object out, which covers null and objects already idle.
bool Pools::Despawn(Object* object, float delay, DespawnOptions options) {
    Pool* p = Owner(object);
    return p && p->Despawn(object, delay, options);
}

void Pools::Reset() { Registry().clear(); }

} // namespace eng
