/*
 * Keeps the listeners of every dispatcher in one shared map, keyed by the event type followed by
 * the dispatcher's Id(), so "hit" on Id 12 is stored under "hit12". Adding, removing, dispatching
 * and asking all build that same key.
 */
#include "engine/scene/static.h"
#include "game/framework/signals.h"

#include <algorithm>

namespace game {

namespace {
std::map<std::string, std::vector<EventDispatcher::Listener>>& SharedListeners() {
    static eng::Static<std::map<std::string, std::vector<EventDispatcher::Listener>>> listeners;
    return listeners;
}
} // namespace

std::string EventDispatcher::GetEventType(const std::string& type) const {
    return type + std::to_string(Id());
}

void EventDispatcher::AddEventListener(const std::string& type, Listener listener) {
    auto& entry = SharedListeners()[GetEventType(type)];
    // Adding an equal listener again has no effect, so it is called once per event.
    if (std::find(entry.begin(), entry.end(), listener) == entry.end()) entry.push_back(std::move(listener));
}

void EventDispatcher::RemoveEventListener(const std::string& type, const Listener& listener) {
    auto& map = SharedListeners();
    auto it = map.find(GetEventType(type));
    if (it == map.end()) return;
    auto found = std::find(it->second.begin(), it->second.end(), listener);
    if (found != it->second.end()) it->second.erase(found);
    // HasEventListener only tests for the key, so an emptied entry has to go.
    if (it->second.empty()) map.erase(it);
}

void EventDispatcher::DispatchEvent(const std::string& type) {
    currentTarget = &GetObject();
    auto& map = SharedListeners();
    auto it = map.find(GetEventType(type));
    if (it == map.end()) return;
    // Listeners may add or remove listeners while running, which would invalidate iterators into
    // the live vector. One removed meanwhile is still called this round, and one added waits for
    // the next.
    auto snapshot = it->second;
    for (auto& listener : snapshot)
        listener(type);
}

bool EventDispatcher::HasEventListener(const std::string& type) const {
    return SharedListeners().contains(GetEventType(type));
}

} // namespace game
