/*
 * Runs the world: it advances each frame through a fixed order of phases, loads scenes, drives
 * component hooks and resets everything between runs. All of it works on the single WorldState
 * returned by State(). A new component waits in pendingCreated until the outermost
 * ConstructionScope closes, then gets its creation and enable hooks, waits in pendingStarts for
 * RunStarts, and joins the sorted updatables list before the next pass. Frame must be followed by
 * EndFrame, which clears dead components out of the lists and then frees them. Hooks can create,
 * hide or destroy objects while they run, so most walks here use a moved or copied list.
 */
#include "engine/scene/world.h"

#include "engine/io/file_writer.h"
#include "engine/scene/static.h"
#include "engine/scene/world_state.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/time/routine.h"
#include "engine/time/timer.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace eng {

namespace detail {

WorldState& State() {
    static WorldState state;
    return state;
}

SceneId SceneForNewRoot() {
    auto& st = State();
    // While a scene builder runs, loading is nonzero and new roots belong to the incoming scene;
    // zero means no load is under way.
    return st.loading ? st.loading : st.active;
}

void Lifecycle::Register(Component* c) { State().byType[c->type_].push_back(c); }

void Lifecycle::Unregister(Component* c) {
    auto& list = State().byType[c->type_];
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

void Lifecycle::QueueUpdatable(Component* c) {
    // The flag keeps a component from being listed twice, which would update it twice per pass.
    if (c->listed_) return;
    c->listed_ = true;
    // Stored once on listing, so the sorted list stays in order even if UpdateOrder later returns
    // something else.
    c->order_ = c->UpdateOrder();
    State().pendingUpdatables.push_back(c);
}

// Can be called again for the same component: the flags let each hook run only when it is due.
// They are set before the hook, so a nested call does not repeat it.
void Lifecycle::CreateAndEnable(Component* c) {
    if (!c->created_) {
        c->created_ = true;
        Guarded("OnCreated", [c] { c->OnCreated(); });
    }
    if (c->IsActiveAndEnabled() && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        Guarded("OnEnable", [c] { c->OnEnable(); });
    }
    // Asked again because OnCreated or OnEnable may have hidden or disabled the component.
    if (!c->IsActiveAndEnabled()) return;
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        State().pendingStarts.push_back(c);
    }
    QueueUpdatable(c);
}

void Lifecycle::RunStarts() {
    auto& st = State();
    // OnStart may queue more components. They land in the emptied list and are started by the next
    // turn of this loop, in the same call.
    while (!st.pendingStarts.empty()) {
        auto batch = std::move(st.pendingStarts);
        st.pendingStarts.clear();
        for (Component* c : batch) {
            if (!c->IsAlive()) continue;
            // Cleared even when the start is skipped below, so that enabling the component later
            // can queue it again.
            c->startQueued_ = false;
            if (c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            Guarded("OnStart", [c] { c->OnStart(); });
        }
    }
}

namespace {
// Compares order first, then serial: {0, 7} comes before {0, 9}, and both before {5, 1}.
struct OrderKey {
    int order;
    std::uint64_t serial;
    auto operator<=>(const OrderKey&) const = default;
};
} // namespace

// Sorts only the newcomers and merges them into the list, which is already sorted, so a frame with
// few new components costs no full sort.
void Lifecycle::MergeUpdatables() {
    auto& st = State();
    if (st.pendingUpdatables.empty()) return;
    auto less = [](const Component* a, const Component* b) {
        return OrderKey{a->order_, a->serial_} < OrderKey{b->order_, b->serial_};
    };
    std::vector<Component*> fresh;
    fresh.reserve(st.pendingUpdatables.size());
    for (Component* c : st.pendingUpdatables)
        if (c->IsAlive())
            fresh.push_back(c);
        else
            c->listed_ = false;
    st.pendingUpdatables.clear();
    std::sort(fresh.begin(), fresh.end(), less);
    std::vector<Component*> merged;
    merged.reserve(st.updatables.size() + fresh.size());
    std::merge(st.updatables.begin(), st.updatables.end(), fresh.begin(), fresh.end(),
               std::back_inserter(merged), less);
    st.updatables = std::move(merged);
}

namespace {
// Calls `hook` on every listed component that is active, enabled and started; drops the rest.
template <class F> void EachUpdatable(const char* where, F hook) {
    // The only point where the list takes in new components. Those enabled during a pass wait in
    // pendingUpdatables, so the list does not grow under the loop.
    Lifecycle::MergeUpdatables();
    auto& list = State().updatables;
    bool dropped = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (!c->IsActiveAndEnabled()) {
            // Clears listed_ through the caller's lambda, so that QueueUpdatable accepts the
            // component when it is enabled again.
            hook(c, false);
            // Blanked rather than erased, to keep the indices of the loop valid; the gaps are
            // closed after it.
            list[i] = nullptr;
            dropped = true;
            continue;
        }
        // Stays listed: its OnStart is still to come.
        if (!c->HasStarted()) continue;
        Guarded(where, [&] { hook(c, true); });
    }
    if (dropped) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}
} // namespace

void Lifecycle::FixedPass() {
    EachUpdatable("OnFixedUpdate", [](Component* c, bool live) {
        if (live)
            c->OnFixedUpdate();
        else
            c->listed_ = false;
    });
}

void Lifecycle::UpdatePass() {
    EachUpdatable("OnUpdate", [](Component* c, bool live) {
        if (live)
            c->OnUpdate();
        else
            c->listed_ = false;
    });
}

void Lifecycle::LateUpdatePass() {
    EachUpdatable("OnLateUpdate", [](Component* c, bool live) {
        if (live)
            c->OnLateUpdate();
        else
            c->listed_ = false;
    });
}

void Lifecycle::Broadcast(void (*hook)(Component*, bool), bool value) {
    // Handles rather than raw pointers, since one hook may destroy a component that comes later.
    // Sorting by id makes the order independent of how byType groups them.
    std::vector<Ref<Component>> all;
    for (auto& [type, list] : State().byType)
        for (Component* c : list)
            all.emplace_back(c);
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.Id() < b.Id(); });
    for (auto& c : all)
        if (c && c->IsActiveAndEnabled()) Guarded("application event", [&] { hook(c.Get(), value); });
}

} // namespace detail

using detail::Guarded;
using detail::Lifecycle;
using detail::State;

namespace {

void RunHooks(FramePhase phase) {
    // A copy, so a hook may add hooks; those run from the next time this phase comes round.
    auto hooks = State().hooks[static_cast<std::size_t>(phase)];
    for (auto& h : hooks)
        Guarded("frame hook", h);
}

void FinishLoad() {
    auto& st = State();
    std::string name = std::move(*st.pendingLoad);
    // Cleared before the builder runs, so a LoadScene call from the builder or a listener is kept
    // as a new request for a later frame.
    st.pendingLoad.reset();
    auto it = st.scenes.find(name);
    if (it == st.scenes.end()) {
        World::ReportException("missing scene \"" + name + "\"");
        // The current scene stays as it was when the name is unknown.
        return;
    }
    SceneId old = st.active;
    // Collected first, so that destroying objects cannot disturb the walk over roots. Roots that
    // belong to another scene id survive the load.
    std::vector<Object*> doomed;
    for (auto& root : st.roots)
        if (root->Scene() == old) doomed.push_back(root.get());
    for (Object* o : doomed)
        Object::Destroy(o);
    Timers::EndScene(old);
    st.loading = ++st.lastScene;
    auto builder = it->second;
    {
        // Holds back creation hooks until the builder has finished, so they see the whole scene.
        // The scope closes while loading is still set, so roots made by those hooks join the new
        // scene too.
        World::ConstructionScope scope;
        Guarded(name, builder);
    }
    st.active = st.loading;
    st.loading = 0;
    st.activeName = name;
    auto listeners = st.sceneLoaded;
    for (auto& l : listeners)
        Guarded("scene loaded", [&] { l(name); });
}

} // namespace

// --- scenes ------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    State().scenes[std::move(name)] = std::move(builder);
}
bool World::HasScene(std::string_view name) { return State().scenes.contains(name); }
// Only records the request; Frame carries it out after its input hooks. A second call before then
// replaces the first.
void World::LoadScene(std::string_view name) { State().pendingLoad = std::string(name); }
const std::string& World::ActiveSceneName() { return State().activeName; }
SceneId World::ActiveScene() { return State().active; }
bool World::IsSceneLoading() { return State().pendingLoad.has_value(); }
void World::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    State().sceneLoaded.push_back(std::move(listener));
}

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
    auto& templates = State().templates;
    if (templates.contains(name)) {
        ReportException("template \"" + name + "\" registered twice");
        // The first registration stays in force.
        return;
    }
    templates.emplace(std::move(name), std::move(builder));
}

void World::ReplaceTemplate(std::string name, TemplateBuilder builder) {
    auto& templates = State().templates;
    if (!templates.contains(name))
        ReportException("template \"" + name + "\" replaced before it was registered");
    // Stored even after the report above, so the new builder is used either way.
    templates[std::move(name)] = std::move(builder);
}
bool World::HasTemplate(std::string_view name) { return State().templates.contains(name); }

// --- lookup ------------------------------------------------------------------------------------

Component* World::FindActiveOfType(std::type_index type) {
    auto& map = State().byType;
    auto it = map.find(type);
    if (it == map.end()) return nullptr;
    for (Component* c : it->second)
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// Returns the live list, which changes as components register and unregister. An unknown type gets
// an empty list, so there is always something to refer to.
const std::vector<Component*>& World::AllOfType(std::type_index type) { return State().byType[type]; }

namespace {
// Depth first, a parent before its children. A hidden object rules out its whole subtree.
Object* FindActiveIn(Object* o, std::string_view name) {
    if (!o->ActiveInHierarchy() || !o->IsAlive()) return nullptr;
    if (o->Name() == name) return o;
    for (std::size_t i = 0; i < o->ChildCount(); ++i)
        if (Object* found = FindActiveIn(o->Child(i), name)) return found;
    return nullptr;
}
} // namespace

Object* World::FindObject(std::string_view name) {
    auto& roots = State().roots;
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (Object* found = FindActiveIn(roots[i].get(), name)) return found;
    return nullptr;
}

std::size_t World::RootCount() { return State().roots.size(); }
// The index must be below RootCount(); it is not checked.
Object* World::Root(std::size_t index) { return State().roots[index].get(); }

// --- frame -------------------------------------------------------------------------------------

void World::Frame(float realSeconds) {
    auto& st = State();
    Time::Advance(realSeconds);
    RunHooks(FramePhase::Input);
    if (st.pendingLoad) FinishLoad();
    // Components of a scene loaded just above get OnStart before the first fixed step.
    Lifecycle::RunStarts();

    st.fixedAccumulator += Time::Delta();
    int steps = 0;
    constexpr int kMaxSteps = 25;
    // The small tolerance lets a sum that rounding left just short of a step still count as one.
    // With a step of 0.02, for instance, 0.05 gives two passes and carries 0.01 over.
    while (st.fixedAccumulator + 1e-9 >= Time::kFixedDelta && steps < kMaxSteps) {
        st.fixedAccumulator -= Time::kFixedDelta;
        ++steps;
        Lifecycle::FixedPass();
    }
    // After a long stall the remaining time is dropped, so the next frames do not have to catch up
    // on it.
    if (steps == kMaxSteps) st.fixedAccumulator = 0.0;

    Timers::RunDue();
    RunHooks(FramePhase::Tweens);
    routines::RunPass();
    RunHooks(FramePhase::Network);
    FileWriter::Deliver();
    // Starts what timers, tweens, routines and network hooks have just made, so it can take part
    // in this frame's update.
    Lifecycle::RunStarts();
    Lifecycle::UpdatePass();
    Lifecycle::LateUpdatePass();
}

void World::EndFrame() {
    auto& st = State();
    RunHooks(FramePhase::Draw);
    routines::RunEndOfFrame();
    // Dead components must leave every list before their memory goes.
    auto alive = [](Component* c) { return c && c->IsAlive(); };
    std::erase_if(st.updatables, [&](Component* c) { return !alive(c); });
    std::erase_if(st.pendingUpdatables, [&](Component* c) { return !alive(c); });
    std::erase_if(st.pendingStarts, [&](Component* c) { return !alive(c); });
    std::erase_if(st.pendingCreated, [&](Component* c) { return !alive(c); });
    // Safe to free only after the sweeps above, which still read IsAlive from the dead components.
    st.graveyard.clear();
    st.deadComponents.clear();
}

void World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    State().hooks[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void World::SendFocus(bool focused) {
    Lifecycle::Broadcast([](Component* c, bool v) { c->OnFocus(v); }, focused);
}
void World::SendPause(bool paused) {
    Lifecycle::Broadcast([](Component* c, bool v) { c->OnPause(v); }, paused);
}
void World::SendQuit() {
    if (State().quitting) return;
    // Set before the broadcast, so a quit hook that calls SendQuit again does nothing.
    State().quitting = true;
    Lifecycle::Broadcast([](Component* c, bool) { c->OnQuit(); }, true);
    // What the quit saved is on disk before the app stops.
    FileWriter::Drain();
}
bool World::IsQuitting() { return State().quitting; }

World::ConstructionScope::ConstructionScope() { ++State().constructionDepth; }

World::ConstructionScope::~ConstructionScope() {
    auto& st = State();
    // Only the outermost scope goes on: closing an inner one takes the depth from 2 to 1 and
    // leaves its components waiting.
    if (--st.constructionDepth > 0) return;
    // Moved out because creation hooks may open scopes of their own, which fill and empty
    // pendingCreated again.
    auto batch = std::move(st.pendingCreated);
    st.pendingCreated.clear();
    for (Component* c : batch)
        if (c->IsAlive() && c->ObjectPtr()->ActiveInHierarchy()) Lifecycle::CreateAndEnable(c);
}

void World::ResetAll() {
    auto& st = State();
    // Set aside because the assignment below wipes the state. They are put back at the end, as
    // Pools and Broker register theirs only once per process.
    auto resetHooks = std::move(st.resetHooks);
    // Objects go first, while the rest of the state is still there for whatever their teardown
    // looks up.
    st.roots.clear();
    st.graveyard.clear();
    st.deadComponents.clear();
    // Scenes, templates, phase hooks and listeners go as well, so they must be registered again
    // after a reset.
    st = detail::WorldState{};
    Timers::Reset();
    routines::Reset();
    Time::Reset();
    Random::Reset();
    FileWriter::Reset();
    StaticSlot::ResetEvery();
    for (auto& h : resetHooks)
        h();
    st.resetHooks = std::move(resetHooks);
}

void World::AddResetHook(std::function<void()> hook) { State().resetHooks.push_back(std::move(hook)); }

namespace {
std::function<void(std::string_view)>& ErrorSink() {
    // Kept outside WorldState, so an installed sink stays in place when the state is replaced.
    static std::function<void(std::string_view)> sink;
    return sink;
}
} // namespace

void World::ReportException(std::string_view where) {
    std::string text(where);
    // Works inside and outside a catch block. While a std::runtime_error("bad") is being handled,
    // "OnStart" becomes "OnStart: bad"; with no exception the text stays as given.
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            text += ": ";
            text += ex.what();
        } catch (...) {
            text += ": unknown exception";
        }
    }
    if (ErrorSink())
        ErrorSink()(text);
    else
        std::fprintf(stderr, "[engine] %s\n", text.c_str());
}

// An empty function brings back output to stderr.
void World::SetErrorSink(std::function<void(std::string_view)> sink) { ErrorSink() = std::move(sink); }

} // namespace eng
