/*
 * Holds the process-wide table of broker subscriber lists, keyed by message type, and ties
 * subscriptions to an object's visibility through a watching component that marks their shared
 * state as ended.
 */
#include "engine/scene/reactive.h"

#include "engine/scene/world.h"

#include <unordered_map>

namespace eng {

namespace {

std::unordered_map<std::type_index, std::unique_ptr<Broker::Base>>& Lists() {
    static std::unordered_map<std::type_index, std::unique_ptr<Broker::Base>> lists;
    return lists;
}

// Ends its subscriptions when its object is hidden or destroyed.
class HideWatch : public Component {
public:
    std::vector<std::weak_ptr<detail::SubscriptionState>> states;

protected:
    void OnDisable() override { EndAll(); }
    void OnDestroyed() override { EndAll(); }

private:
    void EndAll() {
        for (auto& w : states)
            if (auto s = w.lock()) s->ended = true;
        states.clear();
    }
};

} // namespace

void detail::EndOnHide(Object& object, std::weak_ptr<SubscriptionState> state) {
    // An object already hidden may send no further disable event, so the subscription ends at
    // once.
    if (!object.ActiveInHierarchy()) {
        if (auto s = state.lock()) s->ended = true;
        return;
    }
    auto* watch = object.Get<HideWatch>();
    if (!watch) watch = object.Add<HideWatch>();
    // Forgets subscriptions that no longer exist, so the list does not keep growing on a
    // long-lived object.
    std::erase_if(watch->states, [](auto& w) { return w.expired(); });
    watch->states.push_back(std::move(state));
}

Broker::Base* Broker::Find(std::type_index type) {
    auto& lists = Lists();
    auto it = lists.find(type);
    return it == lists.end() ? nullptr : it->second.get();
}

void Broker::Store(std::type_index type, std::unique_ptr<Base> list) {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook(&Broker::Reset);
    }
    Lists()[type] = std::move(list);
}

// Frees the entries too, so a handle kept across the reset finds its weak pointer expired.
void Broker::Reset() { Lists().clear(); }

} // namespace eng
