#pragma once
// Identity and liveness shared by objects, components and their weak handles.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace eng {

using InstanceId = std::uint64_t;

// One cell per living thing; handles keep the cell, never the thing.
struct Liveness {
    InstanceId id = 0;
    bool alive = true;
};

class Lifetime {
public:
    Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime();

    // Ids are never reused within a process, so maps keyed by them stay sound after deaths.
    InstanceId Id() const { return life_->id; }
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<const Liveness>& Token() const { return token_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Liveness> life_;
    std::shared_ptr<const Liveness> token_;
};

// Thrown when code reaches through a handle whose target is gone; the frame loop logs it and goes on.
class DeadReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A checked weak handle. `if (ref)` is false once the target is destroyed; `IsAssigned()` is the
// plain test in which a destroyed target still counts as present.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p)
        : ptr_(p) {
        if (p) token_ = p->Token();
    }
    Ref(T& p)
        : Ref(&p) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other)
        : ptr_(other.Unchecked())
        , token_(other.TokenPtr()) {}

    explicit operator bool() const { return ptr_ && token_->alive; }
    bool IsAssigned() const { return ptr_ != nullptr; }
    T* Get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    InstanceId Id() const { return token_ ? token_->id : 0; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Identity: two handles are equal when they name the same instance, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a.token_ == b.token_; }
    friend bool operator==(const Ref& a, const T* b) { return a.ptr_ == b && (!b || a.token_ == b->Token()); }

    // For casts between handle types; never dereference without checking.
    T* Unchecked() const { return ptr_; }
    const std::shared_ptr<const Liveness>& TokenPtr() const { return token_; }

private:
    T& Checked() const {
        if (!*this) throw DeadReference(ptr_ ? "handle to a destroyed instance" : "empty handle");
        return *ptr_;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<const Liveness> token_;
};

template <class T, class U> Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(r ? dynamic_cast<T*>(r.Get()) : nullptr);
}

} // namespace eng
