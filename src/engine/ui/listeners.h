#pragma once
// A widget's listener list: callbacks with identity, never added twice, withdrawn by identity, and
// called on a snapshot so that a listener may add or remove listeners (itself too) while it runs.
// A listener that throws is reported and the others still run.
#include "engine/scene/callback.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <vector>

namespace eng {

template <class... Args> class Listeners {
public:
    // Returns false when an equal callback is already listed.
    bool Add(Callback<Args...> callback) {
        if (!callback.IsSet() || Contains(callback)) return false;
        list_.push_back(std::move(callback));
        return true;
    }
    bool Remove(const Callback<Args...>& callback) {
        auto it = std::find(list_.begin(), list_.end(), callback);
        if (it == list_.end()) return false;
        list_.erase(it);
        return true;
    }
    bool Contains(const Callback<Args...>& callback) const {
        return std::find(list_.begin(), list_.end(), callback) != list_.end();
    }
    void Clear() { list_.clear(); }
    std::size_t Count() const { return list_.size(); }
    bool Empty() const { return list_.empty(); }

    void Invoke(Args... args) const {
        auto snapshot = list_;
        for (auto& cb : snapshot) {
            if (!Contains(cb)) continue; // withdrawn by an earlier listener of this call
            try {
                cb(args...);
            } catch (...) {
                World::ReportException("UI listener");
            }
        }
    }

private:
    std::vector<Callback<Args...>> list_;
};

} // namespace eng
