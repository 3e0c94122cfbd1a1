#pragma once
// Named signals carrying one value, and string events sent by one object to its own listeners.
// Both deliver synchronously, on the listener list of the moment of sending.
#include "engine/scene/callback.h"
#include "engine/scene/object.h"
#include "engine/scene/static.h"

#include <map>
#include <string>
#include <vector>

namespace game {

struct SignalTypes {
    static constexpr const char* OPEN_SLOT_WINDOW = "Open_slot_window";
    static constexpr const char* CLOSE_SLOT_WINDOW = "Close_slot_window";
    static constexpr const char* UPDATE_GOAL_BLOCK_DISPLAY = "Update_goal_block_display";
    static constexpr const char* LOCK_SPAWNER = "lock_spawner";
};

struct GoalCollectingData {
    std::string code;
    int decreaseCount = 0;
};

template <class T> class SignalManager {
public:
    using Listener = eng::Callback<const T&>;

    // Listeners whose receiver is gone are dropped here: a receiver that was never woken has no
    // destruction hook to withdraw itself with.
    static void AddListener(const std::string& name, Listener listener) {
        auto& list = Signals()[name];
        std::erase_if(list, [](const Listener& l) { return !l.ReceiverAlive(); });
        list.push_back(std::move(listener));
    }
    // Removes every subscription of an equal listener.
    static void RemoveListener(const std::string& name, const Listener& listener) {
        auto it = Signals().find(name);
        if (it == Signals().end()) return;
        std::erase(it->second, listener);
    }
    static void RemoveAllListener(const std::string& name) {
        auto it = Signals().find(name);
        if (it != Signals().end()) it->second.clear();
    }
    static void Notify(const std::string& name, const T& value) {
        auto it = Signals().find(name);
        if (it == Signals().end()) return;
        auto snapshot = it->second;
        for (auto& listener : snapshot)
            listener(value);
    }
    static bool HasSignal(const std::string& name) { return Signals().contains(name); }

private:
    static std::map<std::string, std::vector<Listener>>& Signals() {
        static eng::Static<std::map<std::string, std::vector<Listener>>> signals;
        return signals;
    }
};

// A scene component that sends string events to listeners subscribed to it alone. The shared
// map is keyed by the type followed by the dispatcher's instance id; ids are never reused, so
// the entries of a destroyed dispatcher stay unreachable rather than reaching a newcomer.
class EventDispatcher : public eng::Component {
public:
    using Listener = eng::Callback<const std::string&>;
    static constexpr const char* CLOSE = "close";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SELECT = "select";

    std::string GetEventType(const std::string& type) const;
    void AddEventListener(const std::string& type, Listener listener);
    void RemoveEventListener(const std::string& type, const Listener& listener);
    void DispatchEvent(const std::string& type);
    bool HasEventListener(const std::string& type) const;

    eng::Ref<eng::Object> currentTarget;
};

} // namespace game
