#pragma once
// Process-wide managers. `Singleton<T>` finds the first active T or creates a kept one;
// `PopupSingleton<T>` only finds. Destroying any T clears the slot; after the app has begun to
// quit, Instance() answers none for good. Every slot is cleared by World::ResetAll.
#include "engine/scene/static.h"
#include "engine/scene/world.h"
#include "game/framework/log.h"
#include "game/framework/type_name.h"

namespace game {

template <class T> class Singleton : public eng::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            SharedLog::WriteUntagged(LogLevel::Info,
                                     FullName<T>() +
                                         " [Singleton] is already destroyed. Returning null. Please check "
                                         "HasInstance first before accessing instance in destructor.");
            return nullptr;
        }
        if (!instance_) instance_ = eng::World::FindActive<T>();
        if (!instance_) {
            eng::World::ConstructionScope scope; // the slot is filled before T's creation hook runs
            eng::Object* object = eng::Object::Create(FullName<T>());
            T* made = object->Add<T>();
            object->DontDestroyOnLoad();
            instance_ = made;
        }
        return instance_.Get();
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }
    static bool IsDestroyed() { return !HasInstance(); }

protected:
    void OnDestroyed() override {
        instance_.Reset();
        SharedLog::WriteUntagged(LogLevel::Info,
                                 FullName<T>() + " [Singleton] instance destroyed with its object.");
    }
    void OnQuit() override {
        instance_.Reset();
        applicationIsQuitting = true;
        SharedLog::WriteUntagged(LogLevel::Info,
                                 FullName<T>() + " [Singleton] instance destroyed on application quit.");
    }

    static inline eng::Static<bool> applicationIsQuitting{false};

private:
    static inline eng::Static<eng::Ref<T>> instance_;
};

template <class T> class PopupSingleton : public eng::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            SharedLog::WriteUntagged(LogLevel::Warning,
                                     "[Singleton] Instance '" + FullName<T>() +
                                         "' already destroyed on application quit. Won't create "
                                         "again - returning null.");
            return nullptr;
        }
        if (!instance_) {
            auto all = eng::World::FindAllActive<T>();
            if (!all.empty()) instance_ = all.front();
            if (all.size() > 1)
                SharedLog::WriteUntagged(LogLevel::Error,
                                         "[Singleton] Something went really wrong  - there should "
                                         "never be more than 1 singleton! Reopening the scene might "
                                         "fix it.");
        }
        return instance_.Get();
    }

protected:
    void OnQuit() override { applicationIsQuitting = true; }

private:
    static inline eng::Static<eng::Ref<T>> instance_;
    static inline eng::Static<bool> applicationIsQuitting{false};
};

// Keeps its object across scene loads from its first activation.
class DontDestroy : public eng::Component {
protected:
    void OnStart() override { GetObject().DontDestroyOnLoad(); }
};

// Keeps its object across scene loads from its creation; the restart spares only those whose
// names begin with "DoNotDestroyObjects_Init".
class DoNotDestroyObjects : public eng::Component {
protected:
    void OnCreated() override { GetObject().DontDestroyOnLoad(); }
};

} // namespace game
