#pragma once
// Observable values and a typed message broker.
//
//   Observable<int> moveCount{20};
//   moveCount.Subscribe(*this, [this](int n) { ShowMoves(n); }); // called at once with 20
//   moveCount = 19;                                              // called again, synchronously
//
//   Broker::Receive<LevelEnded>(*this, [](const LevelEnded& e) { ... });
//   Broker::Publish(LevelEnded{3});
//
// Delivery runs over a snapshot of the subscribers: one may end itself or others while being
// called; one ended during a delivery is not called after that, one added is first called on the
// next change. A subscription tied to an owner ends when the owner is destroyed (and, when asked,
// when its object is hidden); a handle ends it at any time.
#include "engine/scene/lifetime.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

class Object;

namespace detail {
struct SubscriptionState {
    bool ended = false;
    std::shared_ptr<const Liveness> owner; // ends with it
    bool Live() const { return !ended && (!owner || owner->alive); }
};
// Ends the given subscription when `object` is hidden or destroyed.
void EndOnHide(Object& object, std::weak_ptr<SubscriptionState> state);
} // namespace detail

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionState> s)
        : state_(std::move(s)) {}
    void End() {
        if (auto s = state_.lock()) s->ended = true;
    }
    bool IsActive() const {
        auto s = state_.lock();
        return s && s->Live();
    }
    // Ties it to an owner's life.
    Subscription& AddTo(const Lifetime& owner) {
        if (auto s = state_.lock()) s->owner = owner.Token();
        return *this;
    }
    // Also ends it when the object (or an ancestor) is hidden.
    Subscription& EndOnHide(Object& object) {
        detail::EndOnHide(object, state_);
        return *this;
    }

private:
    std::weak_ptr<detail::SubscriptionState> state_;
};

// Subscribers of one kind of value, in subscription order, each ended by its handle or owner.
template <class... Args> class Subscribers {
public:
    Subscription Add(std::function<void(Args...)> fn, const Lifetime* owner = nullptr) {
        auto entry = std::make_shared<Entry>();
        entry->fn = std::move(fn);
        if (owner) entry->owner = owner->Token();
        entries_.push_back(entry);
        return Subscription(entry);
    }
    void Call(const Args&... args) {
        std::erase_if(entries_, [](const auto& e) { return !e->Live(); });
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->Live()) e->fn(args...);
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : entries_)
            n += e->Live() ? 1 : 0;
        return n;
    }
    void Clear() {
        for (auto& e : entries_)
            e->ended = true;
        entries_.clear();
    }

private:
    struct Entry : detail::SubscriptionState {
        std::function<void(Args...)> fn;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

template <class T> class Observable {
public:
    Observable() = default;
    explicit Observable(T value)
        : value_(std::move(value)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& Value() const { return value_; }
    operator const T&() const { return value_; }
    // Notifies only when the value changes.
    void Set(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        listeners_.Call(value_);
    }
    Observable& operator=(T value) {
        Set(std::move(value));
        return *this;
    }
    // Notifies with the current value even when unchanged.
    void Notify() { listeners_.Call(value_); }

    // The new subscriber is called at once with the current value.
    Subscription Subscribe(std::function<void(const T&)> fn) { return Subscribe(nullptr, std::move(fn)); }
    Subscription Subscribe(const Lifetime& owner, std::function<void(const T&)> fn) {
        return Subscribe(&owner, std::move(fn));
    }
    std::size_t SubscriberCount() const { return listeners_.Count(); }

private:
    Subscription Subscribe(const Lifetime* owner, std::function<void(const T&)> fn) {
        auto call = fn;
        Subscription s = listeners_.Add(std::move(fn), owner);
        call(value_);
        return s;
    }
    T value_{};
    Subscribers<const T&> listeners_;
};

// Messages by type, process-wide; ResetAll forgets every subscriber.
class Broker {
public:
    template <class T> static void Publish(const T& message) {
        auto* list = Find(typeid(T));
        if (list) static_cast<Typed<T>*>(list)->listeners.Call(message);
    }
    template <class T> static Subscription Receive(const Lifetime& owner, std::function<void(const T&)> fn) {
        return Get<T>().listeners.Add(std::move(fn), &owner);
    }
    // Without an owner: ends only through its handle.
    template <class T> static Subscription Receive(std::function<void(const T&)> fn) {
        return Get<T>().listeners.Add(std::move(fn), nullptr);
    }
    template <class T> static std::size_t ReceiverCount() {
        auto* list = Find(typeid(T));
        return list ? static_cast<Typed<T>*>(list)->listeners.Count() : 0;
    }
    static void Reset();

    // The type-erased list of one message type.
    struct Base {
        virtual ~Base() = default;
    };

private:
    template <class T> struct Typed : Base {
        Subscribers<const T&> listeners;
    };
    static Base* Find(std::type_index type);
    static void Store(std::type_index type, std::unique_ptr<Base> list);
    template <class T> static Typed<T>& Get() {
        if (auto* list = Find(typeid(T))) return *static_cast<Typed<T>*>(list);
        auto fresh = std::make_unique<Typed<T>>();
        auto* raw = fresh.get();
        Store(typeid(T), std::move(fresh));
        return *raw;
    }
};

} // namespace eng
