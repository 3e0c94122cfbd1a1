#pragma once
// A named slot for a function that a higher layer fills when it builds a scene. Every slot is on
// a process-wide list while it lives, so that a check of the whole program can name each one
// left empty, as it would a missing sprite. World::ResetAll empties every slot still alive.
#include "engine/scene/static.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class HookSlot : public StaticSlot {
public:
    std::string_view Name() const { return name_; }
    virtual bool IsSet() const = 0;
    // Every slot alive now, static or a member of a live object, in the order they were made.
    static std::vector<const HookSlot*> All();

protected:
    explicit HookSlot(const char* name);
    // A copy is a slot of its own under the same name; assignment keeps each slot's name.
    HookSlot(const HookSlot& other);
    HookSlot& operator=(const HookSlot&) { return *this; }
    ~HookSlot();

private:
    const char* name_;
};

template <class Signature> class Hook;

// Assigned and called as the std::function it holds: `hook = [] {...}`, `hook = nullptr`,
// `if (hook) hook(...)`.
template <class R, class... Args> class Hook<R(Args...)> final : public HookSlot {
public:
    using Function = std::function<R(Args...)>;

    explicit Hook(const char* name)
        : HookSlot(name) {}
    Hook(const Hook&) = default;
    Hook& operator=(const Hook& other) {
        function_ = other.function_;
        return *this;
    }
    Hook& operator=(Function function) {
        function_ = std::move(function);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(function_); }
    bool IsSet() const override { return static_cast<bool>(function_); }
    R operator()(Args... args) const { return function_(std::forward<Args>(args)...); }
    const Function& Get() const { return function_; }

private:
    void ResetState() override { function_ = nullptr; }
    Function function_;
};

} // namespace eng
