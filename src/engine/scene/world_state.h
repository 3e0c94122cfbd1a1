#pragma once
// The world's private state, shared by the scene sources only.
#include "engine/scene/world.h"

#include <array>
#include <map>
#include <optional>
#include <unordered_map>

namespace eng::detail {

struct WorldState {
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::vector<Component*> updatables; // sorted by (UpdateOrder, serial)
    std::vector<Component*> pendingUpdatables;
    std::vector<Component*> pendingStarts;
    std::vector<Component*> pendingCreated; // inside a construction scope
    int constructionDepth = 0;
    std::unordered_map<std::type_index, std::vector<Component*>> byType;
    std::map<std::string, World::SceneBuilder, std::less<>> scenes;
    std::map<std::string, World::TemplateBuilder, std::less<>> templates;
    std::string activeName;
    SceneId active = 1;
    SceneId loading = 0;
    SceneId lastScene = 1;
    std::optional<std::string> pendingLoad;
    std::vector<std::function<void(const std::string&)>> sceneLoaded;
    std::array<std::vector<std::function<void()>>, 4> hooks;
    std::vector<std::function<void()>> resetHooks;
    std::uint64_t serial = 0;
    double fixedAccumulator = 0.0;
    bool quitting = false;
};

WorldState& State();

// Calls `fn`, reporting anything it throws.
template <class F> void Guarded(std::string_view where, F&& fn) {
    try {
        fn();
    } catch (...) {
        World::ReportException(where);
    }
}

// The steps of a component's life, in one place with access to its flags.
struct Lifecycle {
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void QueueUpdatable(Component* c);
    static void CreateAndEnable(Component* c);
    // Runs the creation hooks of a hidden tree's components; their enable hooks wait for its showing.
    static void CreateHidden(Object& root);
    static void RunStarts();
    static void MergeUpdatables();
    static void FixedPass();
    static void UpdatePass();
    static void LateUpdatePass();
    static void Broadcast(void (*hook)(Component*, bool), bool value);
};

SceneId SceneForNewRoot();

} // namespace eng::detail
