#pragma once
// The process-wide tree of objects, the scenes it is cut into, and the order of one frame.
//
// One frame, always in this order:
//   1. input: touches gathered, UI presses dispatched (before any game routine reads input)
//   2. a finished scene load takes effect; queued OnStart hooks run
//   3. fixed steps (0.02 s of game time each) for active objects
//   4. one-shot and repeating timers, in due-time order; then tweens; then routines
//   5. network completions, then the file writer's
//   6. OnUpdate by UpdateOrder, then OnLateUpdate
//   7. (drawing, by the app) then end-of-frame waits, and destroyed objects are freed
#include "engine/scene/object.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

enum class FramePhase {
    Input,   // gather touches, dispatch UI events
    Tweens,  // advance tweens (after timers, before routines)
    Network, // deliver completed requests
    Draw,    // between late update and the end of the frame
};

class World {
public:
    using SceneBuilder = std::function<void()>;
    using TemplateBuilder = std::function<void(Object& root)>;

    // --- scenes ----------------------------------------------------------------------------
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    // The switch takes effect at the start of the next frame; until then the old scene is active.
    static void LoadScene(std::string_view name);
    static const std::string& ActiveSceneName();
    static SceneId ActiveScene();
    static bool IsSceneLoading();
    // Runs after each load has finished, with the new scene's name.
    static void AddSceneLoadedListener(std::function<void(const std::string&)> listener);

    // --- templates ---------------------------------------------------------------------------
    // Each name has one owner: registering a name that is already registered is an error, and
    // the first builder stays.
    static void RegisterTemplate(std::string name, TemplateBuilder builder);
    // A module that puts its own builder in place of another's says so: the name must already be
    // registered (an error otherwise, and the builder is registered all the same).
    static void ReplaceTemplate(std::string name, TemplateBuilder builder);
    static bool HasTemplate(std::string_view name);

    // --- lookup --------------------------------------------------------------------------------
    // The first active-and-enabled component of exactly this type, in creation order.
    template <class T> static T* FindActive() { return static_cast<T*>(FindActiveOfType(typeid(T))); }
    template <class T> static std::vector<T*> FindAllActive() {
        std::vector<T*> out;
        for (Component* c : AllOfType(typeid(T)))
            if (c->IsActiveAndEnabled()) out.push_back(static_cast<T*>(c));
        return out;
    }
    // An active object anywhere in the tree by name.
    static Object* FindObject(std::string_view name);
    static std::size_t RootCount();
    static Object* Root(std::size_t index);

    // --- the frame -----------------------------------------------------------------------------
    // One frame of logic; `realSeconds` is the wall time since the last frame.
    static void Frame(float realSeconds);
    // End-of-frame waits run and destroyed objects are freed; the app draws between the two.
    static void EndFrame();
    static void AddPhaseHook(FramePhase phase, std::function<void()> hook);

    // --- application events -----------------------------------------------------------------
    static void SendFocus(bool focused);
    static void SendPause(bool paused);
    // Runs every quit hook while all objects still live, then waits for the file writer to put
    // what they saved on disk; the app then stops.
    static void SendQuit();
    static bool IsQuitting();

    // Creation hooks of objects made inside a scope run when the outermost scope closes, so a
    // builder can set fields first. Scene and template builders run inside one.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };

    // Destroys every object without hooks and clears all engine state; reset hooks follow.
    static void ResetAll();
    static void AddResetHook(std::function<void()> hook);

    // Reports an exception thrown by a hook or callback and lets the frame go on.
    // Outside an exception handler it reports `where` alone, as an error line.
    static void ReportException(std::string_view where);
    static void SetErrorSink(std::function<void(std::string_view)> sink);

private:
    friend class Object;
    friend class Component;
    static Component* FindActiveOfType(std::type_index type);
    static const std::vector<Component*>& AllOfType(std::type_index type);
};

} // namespace eng
