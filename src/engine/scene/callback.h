#pragma once
// Callbacks with identity: a receiver and an operation. Two callbacks made from the same receiver
// and method (or the same receiver and operation name) compare equal, so lists can refuse
// duplicates and withdraw them. The receiver is held weakly: a call to a dead receiver does
// nothing, and `ReceiverAlive()` tells.
#include "engine/scene/lifetime.h"

#include <array>
#include <cstring>
#include <functional>
#include <string_view>

namespace eng {

struct CallbackId {
    InstanceId receiver = 0;
    std::array<std::uintptr_t, 2> operation{};
    friend bool operator==(const CallbackId&, const CallbackId&) = default;
};

template <class... Args> class Callback {
public:
    Callback() = default;

    // A method of a receiver that derives from Lifetime.
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    Callback(C* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(id_.operation));
        std::memcpy(id_.operation.data(), &method, sizeof(M));
        id_.receiver = receiver->Id();
        owner_ = receiver->Token();
        fn_ = [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); };
    }

    // Any callable, named by its owner and an operation name.
    template <class F>
    Callback(const Lifetime* owner, std::string_view operation, F&& f)
        : fn_(std::forward<F>(f)) {
        id_.operation[0] = std::hash<std::string_view>{}(operation);
        id_.operation[1] = 1;
        if (owner) {
            id_.receiver = owner->Id();
            owner_ = owner->Token();
        }
    }

    // A callable with no receiver, named by its operation alone.
    template <class F> static Callback Free(std::string_view operation, F&& f) {
        return Callback(nullptr, operation, std::forward<F>(f));
    }

    bool IsSet() const { return static_cast<bool>(fn_); }
    bool HasReceiver() const { return id_.receiver != 0; }
    bool ReceiverAlive() const { return !HasReceiver() || (owner_ && owner_->alive); }
    const CallbackId& Id() const { return id_; }

    // Does nothing when unset or when the receiver is gone.
    void operator()(Args... args) const {
        if (fn_ && ReceiverAlive()) fn_(std::forward<Args>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b) { return a.id_ == b.id_; }

private:
    CallbackId id_;
    std::shared_ptr<const Liveness> owner_;
    std::function<void(Args...)> fn_;
};

} // namespace eng
